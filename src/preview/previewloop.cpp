// The preview's loop. Each pass is one game tic (1/35 s): in a real window
// tics follow the clock while something moves and the loop sleeps when
// nothing does; under an event script every poll is one tic, so a script's
// key is one tic of that key held and `idle N` lets N tics pass.
#include "preview/previewloop.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "editobj/editobj.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "platform/clock.h"
#include "platform/inputwait.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "core/zel.h"
#include "nodes/nodes_memory.h"
#include "preview/camera.h"
#include "preview/movement.h"
#include "preview/renderer.h"
#include "preview/viewedits.h"
#include "preview/world.h"

// Runs the 3-D view as a modal loop around one Preview object. RunPreview builds the world and
// places the camera; each pass then gathers queued keys, held keys and the mouse into a fresh
// MoveCommand, which CameraTic applies to the camera. Edits go the other way: they act on the hit
// recorded by the last drawn frame, run through the caller's step hook, and Refresh then brings
// the world up to date. Draw therefore ties the two together, since it renders the frame and
// renews the hit that the next edit uses.
bool PreviewHighResolution = false;

namespace {

// Integer division gives 28 ms, so 35 tics take 980 ms, slightly less than a second.
const int kTicMs = 1000 / 35;
// PC scan codes of the keys held for moving.
enum {
  SC_W = 0x11,
  SC_A = 0x1E,
  SC_S = 0x1F,
  SC_D = 0x20,
  SC_UP = 0x48,
  SC_DOWN = 0x50,
  SC_LEFT = 0x4B,
  SC_RIGHT = 0x4D,
  SC_HOME = 0x47,
  SC_END = 0x4F,
  SC_COMMA = 0x33,
  SC_PERIOD = 0x34
};

// Holds a reference to the hooks, not a copy, so the caller's object must outlive it. The renderer
// stays null until the first Draw.
struct Preview {
  const PreviewHooks &hooks;
  GameGraphics graphics;
  RenderWorld world;
  SpawnOptions spawn;
  // Cleared once Build goes on to the tree in memory, and not set again; Refresh reads it to
  // decide on a rebuild.
  bool from_lumps = true;
  Camera camera;
  std::unique_ptr<PreviewRenderer> renderer;
  // The frame holds the renderer's own pixels; the image is the enlarged copy with a size header
  // that goes to the screen.
  std::vector<uint8_t> frame, image;
  ViewClipboard clipboard;
  bool captured = false;
  std::string message;  // the last edit's words, shown until the next move

  explicit Preview(const PreviewHooks &h) : hooks(h) {}

  int Top() const { return 17; }
  // The last view row lies just above the status box, which starts at ScrMaxY - 18.
  int Bottom() const { return ScrMaxY - 19; }

  // The world from the node lumps while the structure is as loaded, else
  // from a tree built in memory; "" or why the level cannot be shown.
  std::string Build() {
    // If the lumps cannot be used, their reason is dropped and the tree is tried instead, so only
    // a failure of the tree reaches the caller.
    if (Level && !MadeMapChanges) {
      std::string why = BuildWorldFromLumps(&world, graphics, spawn);
      if (why.empty()) return why;
    }
    BspTree tree;
    std::string why = BSP_BuildTree(&tree);
    if (!why.empty()) return why;
    from_lumps = false;
    return BuildWorldFromTree(&world, graphics, tree, spawn);
  }

  // After an edit: the fields again, or the whole world when the structure
  // changed (an object menu may move or delete things).
  void Refresh() {
    if (MadeMapChanges && from_lumps) {
      Build();
      return;
    }
    RefreshWorldFields(&world, graphics);
    SpawnWorldThings(&world, graphics, spawn);
  }

  void Draw() {
    int w = PreviewHighResolution ? 640 : 320, h = PreviewHighResolution ? 400 : 200;
    // Comparing widths here lets the R key just flip the flag: the next Draw sees 320 against 640
    // and makes a new renderer and frame buffer.
    if (!renderer || renderer->Width() != w) {
      renderer.reset(new PreviewRenderer(w, h));
      frame.assign((size_t)w * h, 0);
    }
    renderer->Render(world, graphics, CameraView(world, camera), frame.data());
    int aw = ScrMaxX + 1, ah = Bottom() - Top() + 1;
    // Finds the largest whole enlargement that fits. On a 640 x 480 screen the area is 640 x 444,
    // so 320 x 200 is doubled to 640 x 400 with 22 empty rows above it.
    int k = 1;
    while (w * (k + 1) <= aw && h * (k + 1) <= ah) k++;
    int ox = (aw - w * k) / 2, oy = (ah - h * k) / 2;
    // A frame larger than the area gives a negative offset; it then starts at the edge and the
    // copy loops cut its right and bottom.
    if (ox < 0) ox = 0;
    if (oy < 0) oy = 0;
    // Zero filling also blanks the border. The header is width then height, low byte first: 640 is
    // stored as 0x80, 0x02.
    image.assign(4 + (size_t)aw * ah, 0);
    image[0] = (uint8_t)(aw & 0xFF);
    image[1] = (uint8_t)(aw >> 8);
    image[2] = (uint8_t)(ah & 0xFF);
    image[3] = (uint8_t)(ah >> 8);
    for (int y = 0; y < h * k && oy + y < ah; y++) {
      // Dividing by k repeats each source pixel k times both ways; doubled, output rows 0 and 1
      // both read source row 0.
      const uint8_t *src = &frame[(size_t)(y / k) * w];
      uint8_t *dst = &image[4 + (size_t)(oy + y) * aw + ox];
      for (int x = 0; x < w * k && ox + x < aw; x++) dst[x] = src[x / k];
    }
    if (UseMouse) HideMousePointer();
    I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
    I_PutImage(0, Top(), image.data());
    // A small cross marks the centre that the status line names.
    int cx = ox + w * k / 2, cy = Top() + oy + h * k / 2;
    // The cross falls on the pixel the renderer probes by default, width / 2 and height / 2, as
    // long as the frame is not cut.
    SetColor(WHITE);
    DrawScreenLine((int16_t)(cx - 3), (int16_t)cy, (int16_t)(cx + 3), (int16_t)cy);
    DrawScreenLine((int16_t)cx, (int16_t)(cy - 3), (int16_t)cx, (int16_t)(cy + 3));
    DrawStatus();
    if (UseMouse && !captured) ShowMousePointer();
  }

  void DrawStatus() {
    DrawScreenBox3D(0, (int16_t)(ScrMaxY - 18), ScrMaxX, ScrMaxY);
    std::string what = DescribeHit(world, renderer->Probe());
    if (!message.empty()) what = message + ": " + what;
    I_SetViewport(0, 0, ScrMaxX - 9, ScrMaxY, 1);
    DrawScreenText(10, (int16_t)(ScrMaxY - 13), "3D %d,%d z %d%s  %s", camera.x >> FRACBITS, camera.y >> FRACBITS,
                   camera.z >> FRACBITS, camera.flying ? " fly" : "", what.c_str());
    I_SetViewport(0, 0, ScrMaxX, ScrMaxY, 0);
  }

  // One edit of what is in view as one undo step; a refusal beeps.
  void Edit(const std::function<bool()> &edit, const char *done) {
    bool ok = false;
    // The step hook returns nothing, so the edit's own answer is carried out through ok. A refused
    // edit leaves the world and the message as they were.
    hooks.step([&] { ok = edit(); });
    if (!ok) {
      Beep();
      return;
    }
    Refresh();
    message = done;
  }

  // Movement keys set a field of the command for this tic, while other keys act at once. The first
  // switch compares the whole key code, the second only its low byte, the character; a key that
  // neither handles ends in the beep.
  void Key(uint16_t key, uint16_t shifts, MoveCommand *cmd, bool *leave) {
    bool run = (shifts & (I_SHIFT_LEFT | I_SHIFT_RIGHT)) != 0;
    // A copy from the last drawn frame, so several keys handled in one pass all act on the same
    // hit.
    const ViewHit hit = renderer ? renderer->Probe() : ViewHit{};
    uint8_t c = (uint8_t)(key & 0xFF);
    switch (key) {
      case I_KEY_UP: cmd->forward = run ? kRunForward : kWalkForward; return;
      case I_KEY_DOWN: cmd->forward = run ? -kRunForward : -kWalkForward; return;
      case I_KEY_LEFT: cmd->turn = run ? kRunTurn : kWalkTurn; return;
      case I_KEY_RIGHT: cmd->turn = run ? -kRunTurn : -kWalkTurn; return;
      case I_KEY_HOME: cmd->up = 1; return;
      case I_KEY_END: cmd->up = -1; return;
      case I_KEY_PGUP: camera.look = std::min(camera.look + 8, 32); return;
      case I_KEY_PGDN: camera.look = std::max(camera.look - 8, -32); return;
      case I_KEY_ESC:
        // With the mouse captured, the first Esc only frees it and a second one leaves.
        if (captured) {
          Release();
          return;
        }
        *leave = true;
        return;
      case I_KEY_CTRL_Z:
      case I_KEY_CTRL_Y:
        if (!(key == I_KEY_CTRL_Z ? hooks.undo() : hooks.redo())) Beep();
        Refresh();
        message = key == I_KEY_CTRL_Z ? "Undone" : "Redone";
        return;
      case I_KEY_ENTER: {
        // Anything hit that is not a wall or a thing is treated as its sector; 0 means there is
        // nothing to edit.
        int kind = hit.kind == ViewHit::WALL      ? KIND_LINEDEF
                   : hit.kind == ViewHit::THING   ? KIND_THING
                   : hit.kind == ViewHit::NOTHING ? 0
                                                  : KIND_SECTOR;
        int obj = hit.kind == ViewHit::WALL    ? HitLinedef(world, hit)
                  : hit.kind == ViewHit::THING ? world.things[hit.thing].mapthing
                                               : hit.sector;
        if (!kind || obj < 0) {
          Beep();
          return;
        }
        // The object's window needs the pointer, so the mouse is given back first.
        Release();
        // Everything done in the window counts as one undo step. The selection is made and
        // released inside it.
        hooks.step([&] {
          SelPtr list = nullptr;
          SelectObject(&list, (int16_t)obj);
          EditObjectsInfo(0, 30, (int16_t)kind, list);
          ForgetSelection(&list);
        });
        Refresh();
        message.clear();
        return;
      }
    }
    switch (c) {
      case 'w':
      case 'W': cmd->forward = run ? kRunForward : kWalkForward; return;
      case 's':
      case 'S': cmd->forward = run ? -kRunForward : -kWalkForward; return;
      // Turns at walking pace only, because Shift+A is taken by the aligning of textures; HeldKeys
      // leaves out a held A under Shift for the same reason.
      case 'a': cmd->turn = kWalkTurn; return;
      case 'd':
      case 'D': cmd->turn = run ? -kRunTurn : -kWalkTurn; return;
      case ',': cmd->side = -kWalkSide; return;
      case '.': cmd->side = kWalkSide; return;
      case '3': *leave = true; return;
      case 'r':
      case 'R':
        PreviewHighResolution = !PreviewHighResolution;
        message = PreviewHighResolution ? "640 x 400" : "320 x 200";
        return;
      case 'g':
      case 'G':
        camera.flying = !camera.flying;
        // Vertical speed is dropped so that a fall does not carry over into flying, or a climb
        // into walking.
        camera.momz = 0;
        message = camera.flying ? "Flying through walls" : "Walking";
        return;
      // Shift gives the fine step: '=' raises by 8 and '+' by 1, as with the wheel.
      case '=': Edit([&] { return ChangeHitHeight(world, hit, 8); }, "Raised by 8"); return;
      case '+': Edit([&] { return ChangeHitHeight(world, hit, 1); }, "Raised by 1"); return;
      case '-': Edit([&] { return ChangeHitHeight(world, hit, -8); }, "Lowered by 8"); return;
      case '_': Edit([&] { return ChangeHitHeight(world, hit, -1); }, "Lowered by 1"); return;
      case ']': Edit([&] { return ChangeHitLight(world, hit, 16); }, "Light up by 16"); return;
      case '[': Edit([&] { return ChangeHitLight(world, hit, -16); }, "Light down by 16"); return;
      case 't':
      case 'T':
        // Copying changes only the clipboard, so it needs neither an undo step nor a refresh.
        if (CopyHitTexture(world, hit, &clipboard))
          message = "Copied";
        else
          Beep();
        return;
      case 'p':
      case 'P': Edit([&] { return PasteHitTexture(world, hit, clipboard); }, "Pasted"); return;
      // The result is a count, and aligning nothing counts as a refusal.
      case 'A': Edit([&] { return AlignHitRun(world, hit, graphics) > 0; }, "Aligned"); return;
    }
    Beep();
  }

  void Capture() {
    if (!UseMouse || captured) return;
    captured = true;
    HideMousePointer();
    // Mouse measures turns from this same point; without centring, the first pass would turn by
    // the distance of the click from the centre.
    SetMouseCoords((int16_t)(ScrMaxX / 2), (int16_t)((Top() + Bottom()) / 2));
  }
  // Does nothing when the mouse is free, so it can be called before a window opens and on leaving
  // without a check.
  void Release() {
    if (!captured) return;
    captured = false;
    if (UseMouse) ShowMousePointer();
  }

  // The keys held on a real keyboard add to the tic's command.
  void HeldKeys(MoveCommand *cmd) {
    // Fields are assigned, not added, so a key that is both queued and held moves the camera once.
    // With opposite keys held, the one tested later wins.
    bool run = (I_ShiftState() & (I_SHIFT_LEFT | I_SHIFT_RIGHT)) != 0;
    if (I_KeyHeld(SC_UP) || I_KeyHeld(SC_W)) cmd->forward = run ? kRunForward : kWalkForward;
    if (I_KeyHeld(SC_DOWN) || I_KeyHeld(SC_S)) cmd->forward = run ? -kRunForward : -kWalkForward;
    if (I_KeyHeld(SC_LEFT) || (I_KeyHeld(SC_A) && !run)) cmd->turn = run ? kRunTurn : kWalkTurn;
    if (I_KeyHeld(SC_RIGHT) || I_KeyHeld(SC_D)) cmd->turn = run ? -kRunTurn : -kWalkTurn;
    if (I_KeyHeld(SC_COMMA)) cmd->side = run ? -kRunSide : -kWalkSide;
    if (I_KeyHeld(SC_PERIOD)) cmd->side = run ? kRunSide : kWalkSide;
    if (I_KeyHeld(SC_HOME)) cmd->up = 1;
    if (I_KeyHeld(SC_END)) cmd->up = -1;
  }

  // The mouse: a click in the view captures it; captured, its moves turn.
  bool Mouse(MoveCommand *cmd) {
    // The result tells the loop whether the picture may have changed.
    if (!UseMouse) return false;
    int16_t x, y, buttons;
    GetMouseCoords(&x, &y, &buttons);
    // The wheel raises or lowers what is in view, 8 units a notch (Shift: 1).
    if (int notches = I_MouseWheel()) {
      // The sign of the notches gives the direction: -2 notches lower by 16, or by 2 with Shift.
      int unit = (I_ShiftState() & (I_SHIFT_LEFT | I_SHIFT_RIGHT)) ? 1 : 8;
      const ViewHit hit = renderer ? renderer->Probe() : ViewHit{};
      Edit([&] { return ChangeHitHeight(world, hit, notches * unit); }, notches > 0 ? "Raised" : "Lowered");
      return true;
    }
    if (!captured) {
      MouseMoved(x, y);
      if ((buttons & 1) && y >= Top() && y <= Bottom()) Capture();
      return false;
    }
    if (I_ShiftState() & I_SHIFT_ALT) {
      Release();
      return true;
    }
    int cx = ScrMaxX / 2, cy = (Top() + Bottom()) / 2;
    int dx = x - cx;
    if (dx == 0) return false;
    // A move to the right turns by a negative amount, as the right arrow does: 3 pixels subtract
    // 192.
    cmd->turn -= dx * 8 * 8;  // the game's mouse turn at its middle sensitivity
    // Puts the pointer back so that the next pass sees only new movement; otherwise the same
    // offset would turn the camera again and again.
    SetMouseCoords((int16_t)cx, (int16_t)cy);
    (void)cy;
    return true;
  }

  // Momentum counts too, so a slide goes on after the key is let go. The falling test covers a
  // camera at rest above a floor that an edit has just lowered, where no speed exists yet.
  bool Moving(const MoveCommand &cmd) const {
    Camera c = camera;
    fixed_t floorz = c.z, ceilingz = c.z;
    bool falling = !c.flying && CameraFits(world, c.x, c.y, c.z, &floorz, &ceilingz) && c.z > floorz;
    return cmd.forward || cmd.side || cmd.turn || cmd.up || c.momx || c.momy || c.momz || falling;
  }
};

}  // namespace

// Writes *end only when the preview has run; on failure it is left untouched.
bool RunPreview(const PreviewHooks &hooks, PreviewPlace start, PreviewPlace *end) {
  Preview p(hooks);
  LoadGameGraphics(&p.graphics);
  std::string why = p.Build();
  if (!why.empty()) {
    Notify(-1, -1, "The level cannot be shown in 3-D:", why.c_str());
    return false;
  }
  p.camera = start.inside ? CameraAt(p.world, ToFixed(start.x), ToFixed(start.y)) : CameraAtPlayerStart(p.world);
  // The caller's word that the point is inside is checked against the built world, and the player
  // start is used if no sector is found there.
  if (!start.inside || CameraSector(p.world, p.camera) < 0) p.camera = CameraAtPlayerStart(p.world);
  bool scripted = I_ScriptActive();
  bool leave = false, redraw = true;
  uint32_t next_tic = I_GetTime();
  while (!leave) {
    MoveCommand cmd;
    bool changed = false;
    if (scripted) {
      // One poll, one tic: the frame is on the screen before the poll, so a
      // shot in the script shows it.
      if (redraw) p.Draw();
      redraw = false;
      // A script that runs out here could never send the key that leaves, so it is an error
      // instead of an endless loop.
      if (I_ScriptEnded()) ProgError("The event script %s has ended while the program waits for a key", I_ScriptName());
      if (I_TestKey()) {
        uint16_t key = I_GetKey();
        p.Key(key, I_KeyShifts(), &cmd, &leave);
        changed = true;
      }
      p.Mouse(&cmd);
    } else {
      // Takes all waiting keys in one pass but stops at the one that leaves, so later keys stay
      // queued for the caller.
      while (!leave && I_TestKey()) {
        uint16_t key = I_GetKey();
        p.Key(key, I_KeyShifts(), &cmd, &leave);
        changed = true;
      }
      p.HeldKeys(&cmd);
      // Must follow HeldKeys, which assigns the turn, while the mouse subtracts from it; in the
      // other order a held key would wipe out the mouse's turn.
      changed |= p.Mouse(&cmd);
    }
    if (leave) break;
    if (scripted || p.Moving(cmd)) {
      uint32_t now = I_GetTime();
      // The signed difference stays right when the 32-bit clock wraps: 5 against 0xFFFFFFF0 gives
      // 21, so the tic is due.
      if (!scripted && (int32_t)(now - next_tic) < 0) {
        I_WaitForInput((int)(next_tic - now));
        continue;
      }
      Camera before = p.camera;
      CameraTic(p.world, &p.camera, cmd);
      // Short delays are caught up and long ones forgotten. At 60 ms late the next tic is still 32
      // ms overdue and runs at once; beyond 112 ms the schedule restarts from now.
      next_tic = (int32_t)(now - next_tic) > 4 * kTicMs ? now + kTicMs : next_tic + kTicMs;
      if (before.x != p.camera.x || before.y != p.camera.y || before.z != p.camera.z ||
          before.angle != p.camera.angle || before.look != p.camera.look) {
        changed = true;
        p.message.clear();
      }
    }
    if (changed) redraw = true;
    if (!scripted) {
      if (redraw) p.Draw();
      redraw = false;
      // At rest the loop waits up to 100 ms for input, and with the mouse captured one tic.
      // Otherwise the wait for the next due tic paces it.
      if (!p.Moving(cmd) && !p.captured)
        I_WaitForInput(100);
      else if (p.captured)
        I_WaitForInput(kTicMs);
    }
  }
  p.Release();
  end->x = (int16_t)(p.camera.x >> FRACBITS);
  end->y = (int16_t)(p.camera.y >> FRACBITS);
  end->inside = true;
  return true;
}
