// The event script of ZEL_EVENTS: one ordered queue of key, type, shift,
// mouse, idle and shot lines that replaces keyboard and mouse input. A key
// is waiting only while a key event is at the head of the queue.
#ifndef ZEL_PLATFORM_EVENTS_H
#define ZEL_PLATFORM_EVENTS_H

#include <cstdint>

// Whether input comes from a script: ZEL_EVENTS is set, or the backend is
// headless (which then has an empty one).
bool I_ScriptActive();
// Loads the script named by ZEL_EVENTS (or an empty one); a malformed line
// stops the program through ProgError with the file and line. Called on
// first use; calling it again starts over.
void I_LoadScript();
// Loads a script from text instead of a file, named name in messages (tests).
void I_LoadScriptText(const char *text, const char *name);
// Whether input comes from a script that holds no event any more: a loop
// that polls instead of waiting for a key must then stop, or it would spin.
bool I_ScriptEnded();
// The name used in messages about the script.
const char *I_ScriptName();

// One keyboard poll: runs the shift and shot events at the head, uses up one
// idle poll, and returns the key word at the head without removing it, or 0.
uint16_t I_ScriptTestKey();
// The key word at the head as I_ScriptTestKey, but without using up an
// idle poll (the instant events at the head still run).
uint16_t I_ScriptPeekKey();
// Waits for a key: runs shift, shot and mouse events and passes idles until
// a key comes, removes and returns it; 0 when the script has ended.
uint16_t I_ScriptGetKey();
// The shift state that went with the key I_ScriptGetKey last removed: the
// shift events' state then plus the key line's own modifiers.
uint16_t I_ScriptKeyShifts();
// The shift state: the last shift event's bits, plus the modifiers of a key
// event while it is at the head of the queue.
uint16_t I_ScriptShiftState();
// One mouse poll: runs the shift and shot events at the head, uses up one
// idle poll or takes a mouse event; returns true and the new position and
// buttons when a mouse event was taken.
bool I_ScriptPollMouse(int *x, int *y, int *buttons);
// Wheel notches of the script's wheel lines passed since the last call.
int I_ScriptTakeWheel();

#endif
