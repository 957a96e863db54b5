// The host's clipboard through the backend's window.
#include "platform/clipboard.h"

#include "platform/backend.h"

bool I_SetClipboardText(const std::string &text) { return I_Backend().set_clipboard(text.c_str()); }

bool I_GetClipboardText(std::string *text) { return I_Backend().get_clipboard(text); }
