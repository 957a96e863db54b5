// The two answers to the Windows calls: a real window through FLTK, and a
// headless one that takes the user's part from a script.
#ifndef SETUP_BACKENDS_H
#define SETUP_BACKENDS_H

#include <cstdio>

#include "win.h"

// Screen size and font base units of the headless backend: 640 x 480 and
// the 6 x 13 of an 8-point sans serif font at 96 dots per inch.
enum { HEADLESS_SCREEN_W = 640, HEADLESS_SCREEN_H = 480, HEADLESS_BASE_X = 6, HEADLESS_BASE_Y = 13 };
// The headless main window's caption and menu bar heights.
enum { HEADLESS_CAPTION_H = 20, HEADLESS_MENU_H = 19 };

// Script lines (one answer a line; a line whose first non-blank character
// is "#" is a comment):
//   fail RegisterClass | fail CreateWindow     that call fails
//   menu NAME                  the main window's command (Configure, 1050, ...)
//   close                      the main window's close box
//   dialog ID text FIELD TEXT  types TEXT (to the line's end, trailing blanks
//                              dropped) into a field
//   dialog ID check FIELD on|off
//   dialog ID button ID        pushes a button
//   dialog ID close            the dialog's close box
//   box "CAPTION" ok|yes|no    answers the message box titled CAPTION
//   file "TITLE" PATH|cancel   answers the open-file dialog titled TITLE
// Each line must fit what is on the screen at that moment; one that does
// not, or a script that ends while an answer is awaited, ends the program
// with exit code 3 and a message on standard error. What is shown is
// written to out, one line each.
WinBackend *NewHeadlessBackend(const char *script_path, FILE *out);

// nullptr when no display can be opened.
WinBackend *NewFltkBackend();

#endif
