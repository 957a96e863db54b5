// The wait of a loop with nothing to do: until the window has new input.
#ifndef ZEL_PLATFORM_INPUTWAIT_H
#define ZEL_PLATFORM_INPUTWAIT_H

// Waits until the window has a new input event or ms milliseconds have
// passed; returns at once without a window or when input comes from a
// script (one loop iteration per poll there).
void I_WaitForInput(int ms);

#endif
