// The host's clipboard, as text: what another program (a second zelh among
// them) can paste. Reached only through a window; headless runs have none.
#ifndef ZEL_PLATFORM_CLIPBOARD_H
#define ZEL_PLATFORM_CLIPBOARD_H

#include <string>

// Puts text on the host's clipboard; false when there is no clipboard.
bool I_SetClipboardText(const std::string &text);
// The host's clipboard's text; false when it holds none or there is none.
bool I_GetClipboardText(std::string *text);

#endif
