#include "engine_frame.h"

#include <chrono>

#include "processes.h"
#include "wad_builder.h"
#include "xvfb.h"

namespace {

const char kEngine[] = "/usr/games/chocolate-doom";

// Version 1.9 demo: skill 3 (2 counted from 0), no monsters, player 1 only.
// Tic 0 stands still so that the player's view height is set; tic 1 presses
// pause; the rest keeps the demo (and so the engine) running paused.
std::string PauseDemo(int episode, int map) {
  const unsigned char header[] = {109, 2, (unsigned char)episode, (unsigned char)map, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  std::string demo(reinterpret_cast<const char *>(header), sizeof header);
  demo += std::string(4, '\0');
  demo += std::string("\0\0\0\x81", 4);
  for (int t = 0; t < 35 * 120; t++) demo += std::string(4, '\0');
  demo += (char)0x80;
  return demo;
}

}  // namespace

bool EngineFrameAvailable() { return FileExists(kEngine) && HaveProgram("Xvfb") && HaveProgram("import"); }

bool EngineStartFrame(const std::string &dir, const std::string &iwad, int episode, int map, PngImage *frame,
                      std::string *why) {
  XServer x("640x480x24");
  if (!x.Running()) {
    *why = "Xvfb did not start";
    return false;
  }
  WriteFileBytes(dir + "/pause.lmp", PauseDemo(episode, map));
  WriteFileBytes(dir + "/default.cfg", "screenblocks 11\ndetaillevel 0\nusegamma 0\nshow_messages 0\n");
  WriteFileBytes(dir + "/chocolate.cfg",
                 "fullscreen 0\naspect_ratio_correct 0\nwindow_width 320\nwindow_height 200\n"
                 "integer_scaling 0\nstartup_delay 0\ngrabmouse 0\nshow_endoom 0\n");
  ChildProcess engine;
  if (!engine.Start({kEngine, "-iwad", iwad, "-playdemo", dir + "/pause.lmp", "-config", dir + "/default.cfg",
                     "-extraconfig", dir + "/chocolate.cfg", "-nosound", "-nomusic", "-nograbmouse", "-window"},
                    {x.Env(), "HOME=" + dir, "SDL_AUDIODRIVER=dummy"}, dir + "/engine.log")) {
    *why = "the engine did not start";
    return false;
  }
  std::string id = x.WaitForWindow("Chocolate Doom", 60);
  if (id.empty()) {
    *why = "the engine opened no window";
    return false;
  }
  // The screen melts into the level first; the paused frame then stays.
  // Under load the melt may stall for a while, so the frame must stay the
  // same over several captures and three seconds.
  std::string last, shot = dir + "/engine.png";
  int unchanged = 0;
  auto since = std::chrono::steady_clock::now();
  bool steady = WaitFor(
      [&] {
        // A capture can hang on a loaded X server; it is tried again.
        x.Run("timeout 20 import -window " + id + " png:" + shot);
        std::string now = ReadFileBytes(shot);
        if (now.empty() || now != last) {
          unchanged = 0;
          since = std::chrono::steady_clock::now();
        } else {
          unchanged++;
        }
        last = now;
        if (unchanged < 8 || std::chrono::steady_clock::now() - since < std::chrono::seconds(3)) return false;
        // A window still blank while the engine loads is not the frame.
        PngImage img;
        if (!ReadPng(shot, &img)) return false;
        for (size_t i = 3; i < img.rgb.size(); i++)
          if (img.rgb[i] != img.rgb[i % 3]) return true;
        return false;
      },
      120);
  engine.Kill();
  if (!steady || !ReadPng(shot, frame)) {
    *why = "the engine's window never stood still";
    return false;
  }
  if (frame->width != 320 || frame->height != 200) {
    *why = "the engine's window is not 320 x 200";
    return false;
  }
  return true;
}
