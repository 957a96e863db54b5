// An X server of its own for a test that needs a real window: Xvfb picks a
// free display number itself and says when it takes connections, so tests
// run side by side never share a screen or race for a number.
#ifndef ZEL_TESTS_XVFB_H
#define ZEL_TESTS_XVFB_H

#include <string>

#include "processes.h"

class XServer {
 public:
  // Starts Xvfb with one screen of the geometry ("1600x1200x24") and waits
  // until it is ready, up to a generous bound; Running() tells whether it is.
  explicit XServer(const std::string &screen);
  ~XServer() { server_.Kill(15); }
  XServer(const XServer &) = delete;
  XServer &operator=(const XServer &) = delete;

  bool Running() const { return !display_.empty(); }
  const std::string &Display() const { return display_; }
  // The environment entry that points a program at this server.
  std::string Env() const { return "DISPLAY=" + display_; }
  // A shell command (xdotool, import, ...) run against this server: its
  // standard output without the trailing line end.
  std::string Run(const std::string &command) const;
  // The id of the last window whose name matches the regular expression,
  // waiting up to seconds for one to appear; "" when none did.
  std::string WaitForWindow(const std::string &name, double seconds) const;

 private:
  ChildProcess server_;
  std::string display_;
};

#endif
