// Rebuilding every level of a WAD in one run: each level is built as a
// one-level rebuild builds it, in a process of its own so that several are
// built at once, and the output keeps every other entry of the input in its
// order, byte for byte.
#ifndef ZEL_NODES_WAD_H
#define ZEL_NODES_WAD_H

#include <string>
#include <vector>

struct WadRebuild {
  std::string main_wad;              // found path of the main WAD
  std::vector<std::string> patches;  // patch WADs, as given; their levels are rebuilt
  std::string output;                // host path of the file to write
  bool strict = false;               // a failed level: no output at all
  int jobs = 1;                      // levels built at once
};

// Rebuilds the levels of the patches (of the main WAD when there are none)
// and writes the output. Tells on standard error each level that failed,
// by name and why; a failed level keeps its old lumps. Returns the exit
// status: 0 when every level was built and the output written, 1 otherwise.
int RebuildWadLevels(const WadRebuild &job);

#endif
