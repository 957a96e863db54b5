// In-process fixtures for the program's globals: the edition, the settings,
// the open WAD files, and the capture of standard output.
#ifndef ZEL_TESTS_ZEL_FIXTURE_H
#define ZEL_TESTS_ZEL_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Sets the edition to zelh and every setting to its default; closes WAD files.
void ResetProgramState();

// Runs fn with standard output captured and returns what it printed.
template <typename Fn>
std::string CapturedOutput(Fn fn) {
  fflush(stdout);
  testing::internal::CaptureStdout();
  fn();
  fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// The message of the fatal error that fn raises, or "" when it returns.
template <typename Fn>
std::string FatalMessageOf(Fn fn);

// A test whose program state starts fresh and whose scratch directory is the
// working directory for the test.
class ZelTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir;  // scratch directory, the current directory during the test
 private:
  std::string old_cwd;
};

#include "core/zel.h"

template <typename Fn>
std::string FatalMessageOf(Fn fn) {
  FatalErrorTrap trap;
  try {
    fn();
  } catch (const FatalError &e) {
    return e.what();
  }
  return std::string();
}

#endif
