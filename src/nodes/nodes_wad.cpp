#include "nodes/nodes_wad.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/zel.h"
#include "level/levels.h"
#include "level/savetemp.h"
#include "level/swapmem.h"
#include "nodes/nodes.h"
#include "nodes/nodes_progress.h"
#include "nodes/nodes_threads.h"
#include "platform/tempfiles.h"
#include "platform/termsignals.h"
#include "wad/levelnames.h"
#include "wad/wads.h"

namespace {

struct Entry {
  std::string name;
  int32_t start, size;
};

struct WadBytes {
  std::string data;
  std::vector<Entry> entries;
};

int32_t Get32(const std::string &d, size_t at) {
  uint32_t v = (uint8_t)d[at] | (uint8_t)d[at + 1] << 8 | (uint8_t)d[at + 2] << 16 | (uint32_t)(uint8_t)d[at + 3] << 24;
  return (int32_t)v;
}

void Put32(std::string &d, int32_t v) {
  for (int k = 0; k < 4; k++) d += (char)((uint32_t)v >> (8 * k));
}

// The file's bytes and directory; why not in *why.
bool ReadWad(const std::string &path, WadBytes *wad, std::string *why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = "cannot be opened";
    return false;
  }
  wad->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const std::string &d = wad->data;
  if (d.size() < 12 || (d.compare(0, 4, "IWAD") != 0 && d.compare(0, 4, "PWAD") != 0)) {
    *why = "is not a WAD file";
    return false;
  }
  const int32_t count = Get32(d, 4), dir = Get32(d, 8);
  if (count < 0 || dir < 0 || (uint64_t)dir + 16ull * (uint64_t)count > d.size()) {
    *why = "has a damaged directory";
    return false;
  }
  for (int32_t i = 0; i < count; i++) {
    const size_t e = (size_t)dir + 16u * (size_t)i;
    Entry entry{std::string(d.data() + e + 8, strnlen(d.data() + e + 8, 8)), Get32(d, e), Get32(d, e + 4)};
    if (entry.start < 0 || entry.size < 0 || (uint64_t)entry.start + (uint64_t)entry.size > d.size()) {
      *why = "has an entry past its end (" + entry.name + ")";
      return false;
    }
    wad->entries.push_back(entry);
  }
  return true;
}

// The entries after a marker that belong to its level.
bool IsLevelLump(const std::string &name) {
  for (int k = 0; k < 10; k++)
    if (name == LevelLumpNames[k]) return true;
  return false;
}

// The level an entry's name marks, in the form the builder numbers levels.
bool LevelOf(const std::string &name, int16_t *episode, int16_t *mission) {
  char padded[8] = {0};
  for (size_t k = 0; k < 8 && k < name.size(); k++) padded[k] = name[k];
  if (!IsMapMarkerName(padded) && !IsEpisodeMarkerName(padded)) return false;
  return ParseLevelName(name.c_str(), episode, mission);
}

// A child's reporter: silent but for what a designer must know of the
// level, told with its name.
std::string child_level;
void ChildBegin(int16_t, int16_t) {}
void ChildLine(int16_t, const char *text) {
  if (strncmp(text, "extended nodes written", 22) == 0 || strncmp(text, "blockmap lists shared", 21) == 0)
    fprintf(stderr, "zelbsp: %s: %s\n", child_level.c_str(), text);
}
int16_t ChildStep(uint32_t, uint32_t) { return bsp_stop_request ? 0 : 1; }
void ChildSaved(const char *) {}
void ChildFailed(const char *message) { fprintf(stderr, "zelbsp: %s: %s\n", child_level.c_str(), message); }
const BspReporter ChildReporter = {ChildBegin, ChildLine, ChildStep, ChildSaved, ChildFailed};

// In the child: opens the WADs as a one-level rebuild does and builds the
// level into temp. Never returns.
[[noreturn]] void BuildInChild(const WadRebuild &job, int16_t episode, int16_t mission, const std::string &temp) {
  int status = 1;
  // What loading prints on the way is not this run's to show.
  FILE *quiet = freopen("/dev/null", "w", stdout);
  (void)quiet;
  {
    FatalErrorTrap trap;
    try {
      InitSwap();
      OpenMainWad(job.main_wad.c_str());
      for (const std::string &name : job.patches) OpenPatchWad(name.c_str());
      CloseUnusedWadFiles();
      ReadLevelData(episode, mission);
      bsp_reporter = &ChildReporter;
      status = BSP_BuildPWAD(episode, mission, temp.c_str()) == 0 ? 0 : 1;
      ForgetLevelData();
      CloseWadFiles();
    } catch (const FatalError &e) {
      fprintf(stderr, "zelbsp: %s: %s\n", child_level.c_str(), e.what());
    }
  }
  fflush(stdout);
  fflush(stderr);
  _exit(status);
}

}  // namespace

int RebuildWadLevels(const WadRebuild &job) {
  std::vector<std::string> inputs = job.patches;
  if (inputs.empty()) inputs.push_back(job.main_wad);
  std::vector<WadBytes> wads(inputs.size());
  for (size_t i = 0; i < inputs.size(); i++) {
    std::string why;
    if (!ReadWad(inputs[i], &wads[i], &why)) {
      fprintf(stderr, "zelbsp: \"%s\" %s\n", inputs[i].c_str(), why.c_str());
      return 1;
    }
  }
  // Each level once, in the order first met; the master directory decides
  // which copy is built when several files hold it.
  std::vector<std::string> levels;
  for (const WadBytes &w : wads)
    for (const Entry &e : w.entries) {
      int16_t episode, mission;
      if (LevelOf(e.name, &episode, &mission) && std::find(levels.begin(), levels.end(), e.name) == levels.end())
        levels.push_back(e.name);
    }
  if (levels.empty()) {
    fprintf(stderr, "zelbsp: no level in %s\n", inputs.size() == 1 ? inputs[0].c_str() : "the patch WADs");
    return 1;
  }

  // The run's files beside the output carry the temporary files' mark and
  // this run's process id, so that a later start removes those of a run
  // that was killed before it could.
  const std::string folder = SaveDirectoryOf(job.output.c_str());
  const std::string base = folder + I_TempFilePrefix() + job.output.substr(folder.size());
  std::map<std::string, std::string> built;  // level -> its one-level file
  std::vector<std::string> failed;
  std::map<pid_t, std::string> running;
  auto reap = [&](pid_t pid, int status) {
    const std::string level = running[pid];
    running.erase(pid);
    std::string temp = base;
    temp += '.';
    temp += level;
    temp += ".tmp";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      built[level] = temp;
    } else {
      if (!WIFEXITED(status)) fprintf(stderr, "zelbsp: %s: the build ended abnormally\n", level.c_str());
      remove(temp.c_str());
      I_ForgetTempFile(temp.c_str());
      failed.push_back(level);
    }
  };
  // Several levels at once, each on one thread of its own.
  const int jobs = job.jobs > 1 ? job.jobs : 1;
  if (jobs > 1) SetBspThreads(1);
  fflush(stdout);
  fflush(stderr);
  for (const std::string &level : levels) {
    while ((int)running.size() >= jobs) {
      int status;
      pid_t pid = wait(&status);
      if (pid > 0) reap(pid, status);
    }
    int16_t episode, mission;
    LevelOf(level, &episode, &mission);
    std::string temp = base;
    temp += '.';
    temp += level;
    temp += ".tmp";
    // A signal that ends the run removes the file, before it exists too.
    I_WatchTempFile(temp.c_str());
    pid_t pid = fork();
    if (pid == 0) {
      // A build outlives no parent stopped by a signal: its file would stay.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() == 1) _exit(1);
      child_level = level;
      BuildInChild(job, episode, mission, temp);
    }
    if (pid < 0) {
      fprintf(stderr, "zelbsp: %s: no process could be started for it\n", level.c_str());
      failed.push_back(level);
      continue;
    }
    running[pid] = level;
  }
  while (!running.empty()) {
    int status;
    pid_t pid = wait(&status);
    if (pid > 0) reap(pid, status);
  }

  auto clean = [&] {
    for (const auto &b : built) {
      remove(b.second.c_str());
      I_ForgetTempFile(b.second.c_str());
    }
  };
  if (!failed.empty() && job.strict) {
    fprintf(stderr, "zelbsp: %zu of %zu levels failed; nothing written (--strict)\n", failed.size(), levels.size());
    clean();
    return 1;
  }

  // The output: every entry of the inputs in order, a built level's eleven
  // from its one-level file in place of its marker and lumps.
  std::string body;
  std::vector<Entry> directory;
  auto add = [&](const std::string &name, const char *data, int32_t size) {
    directory.push_back({name, 12 + (int32_t)body.size(), size});
    body.append(data, (size_t)size);
  };
  for (const WadBytes &w : wads) {
    for (size_t i = 0; i < w.entries.size(); i++) {
      const Entry &e = w.entries[i];
      auto it = built.find(e.name);
      int16_t episode, mission;
      if (it != built.end() && LevelOf(e.name, &episode, &mission)) {
        WadBytes level;
        std::string why;
        if (!ReadWad(it->second, &level, &why) || level.entries.size() != 11) {
          fprintf(stderr, "zelbsp: %s: the built level could not be read back\n", e.name.c_str());
          clean();
          return 1;
        }
        for (const Entry &l : level.entries) add(l.name, level.data.data() + l.start, l.size);
        while (i + 1 < w.entries.size() && IsLevelLump(w.entries[i + 1].name)) i++;
        continue;
      }
      add(e.name, w.data.data() + e.start, e.size);
    }
  }
  clean();
  // One input keeps its kind; several make a patch WAD.
  std::string file = wads.size() == 1 ? wads[0].data.substr(0, 4) : "PWAD";
  Put32(file, (int32_t)directory.size());
  Put32(file, 12 + (int32_t)body.size());
  file += body;
  for (const Entry &e : directory) {
    Put32(file, e.start);
    Put32(file, e.size);
    // An 8-byte name field, padded with NULs but not terminated when full.
    char name[8] = {0};
    memcpy(name, e.name.data(), e.name.size() < 8 ? e.name.size() : 8);  // NOLINT(bugprone-not-null-terminated-result)
    file.append(name, 8);
  }
  // Written beside the target and renamed over it: a failure leaves the
  // target as it was.
  const std::string temp = base + ".tmp";
  {
    I_WatchTempFile(temp.c_str());
    FILE *out = fopen(temp.c_str(), "wb");
    bool ok = out && fwrite(file.data(), 1, file.size(), out) == file.size();
    if (out && fclose(out) != 0) ok = false;
    if (!ok || rename(temp.c_str(), job.output.c_str()) != 0) {
      fprintf(stderr, "zelbsp: could not write \"%s\"\n", job.output.c_str());
      remove(temp.c_str());
      I_ForgetTempFile(temp.c_str());
      return 1;
    }
    I_ForgetTempFile(temp.c_str());
  }
  if (!failed.empty()) {
    fprintf(stderr, "zelbsp: %zu of %zu levels failed and keep their old lumps:", failed.size(), levels.size());
    for (const std::string &l : failed) fprintf(stderr, " %s", l.c_str());
    fprintf(stderr, "\n");
    return 1;
  }
  return 0;
}
