/*
 * Answers questions about the levels present by walking the main WAD's own directory or the master
 * directory for marker names; it changes neither.
 */
#include "wad/masterlevels.h"

#include "wad/levelnames.h"
#include "wad/wads.h"

bool MainWadIsDoom2() {
  if (!WadFileList || !WadFileList->directory) return false;
  bool maps = false;
  for (int32_t n = 0; n < WadFileList->dirsize; n++) {
    const char *name = WadFileList->directory[n].name;
    // One ExMy marker settles the answer, even after MAPxx markers were seen.
    if (IsEpisodeMarkerName(name)) return false;
    if (IsMapMarkerName(name)) maps = true;
  }
  return maps;
}

bool MasterHoldsEpisode(int episode) {
  for (MasterDirectory *dir = MasterDir; dir; dir = dir->next)
    if (IsEpisodeMarkerName(dir->dir.name) && dir->dir.name[1] - '0' == episode) return true;
  return false;
}

bool MasterHoldsLevel(int16_t episode, int16_t mission) {
  char name[9];
  LevelNameText(episode, mission, name);
  return FindMasterDir(MasterDir, name) != nullptr;
}
