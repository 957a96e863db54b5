// Time: milliseconds since start and busy-wait delays. The headless backend
// keeps a virtual clock that only delays advance, so they cost no time.
#ifndef ZEL_PLATFORM_CLOCK_H
#define ZEL_PLATFORM_CLOCK_H

#include <cstdint>

// Milliseconds since the program started (virtual in headless).
uint32_t I_GetTime();
// Waits ms milliseconds (keeps the window alive); in headless it only
// advances the virtual clock.
void I_Delay(int ms);
// Waits whole seconds, as I_Delay.
void I_Sleep(int seconds);

#endif
