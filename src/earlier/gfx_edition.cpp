// How zel opens graphics mode: the video driver the user names, in the
// mode the user names, or else the 16-colour 640 x 480 mode; the map is
// drawn about the screen's centre.
#include <strings.h>

#include <cstring>

#include "earlier/edition.h"
#include "gfx/gfx.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "core/zel.h"

namespace earlier {

namespace {

// The mode of the open screen: the user's driver in VideoMode (the width
// and height it gave), or the 16-colour mode.
struct OpenMode {
  bool user_driver = false;
  int width = 640, height = 480;
};
OpenMode open_mode;

// Drivers our screen can stand in for; each has the 256-colour modes of
// GfxModeSize.
const char *const kDrivers[] = {"VESA", "VGA256"};

int16_t OpenZelScreen(bool first) {
  if (first) {
    open_mode = OpenMode();
    int width, height;
    if (VideoMode > 0 && DriverInstalls(BGIDriver) && GfxModeSize(VideoMode, &width, &height) &&
        I_OpenScreen(width, height) == 0) {
      open_mode.user_driver = true;
      open_mode.width = width;
      open_mode.height = height;
    }
  }
  if (!first || !open_mode.user_driver) {
    int code = I_OpenScreen(open_mode.width, open_mode.height);
    if (code != 0) ProgError("graphics error: %s", I_ScreenErrorText(code));
  }
  if (open_mode.user_driver) {
    SetDoomPalette(0);
    return (int16_t)-VideoMode;
  }
  UseStandardColours();
  return 2;
}

void SetZelGeometry() {
  ScrCenterX = (int16_t)(ScrMaxX / 2);
  ScrCenterY = (int16_t)(ScrMaxY / 2);
  MapViewTop = 0;
  MapViewRightMargin = MapViewBottomMargin = 0;
}

// No box: a second's pause, and back to text mode for the message.
void ZelFatalScreen(const char *) {
  if (!GfxMode) return;
  I_Sleep(1);
  TermGfx();
}

}  // namespace

bool DriverInstalls(const char *name) {
  if (!name) return false;
  const char *base = name;
  for (const char *p = name; *p; p++)
    if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
  size_t len = strlen(base);
  if (len > 4 && strcasecmp(base + len - 4, ".BGI") == 0) len -= 4;
  for (const char *driver : kDrivers)
    if (strlen(driver) == len && strncasecmp(base, driver, len) == 0) return true;
  return false;
}

const GfxEdition ZelGfx = {OpenZelScreen, SetZelGeometry, ZelFatalScreen};

}  // namespace earlier
