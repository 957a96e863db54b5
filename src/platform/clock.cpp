// Time and delays: real in the sdl backend (the window is kept alive while
// waiting), virtual in headless so that delays cost nothing.
#include "platform/clock.h"

#include <chrono>
#include <thread>

#include "platform/backend.h"

namespace {
uint32_t virtual_ms = 0;

uint32_t RealTime() {
  static const auto start = std::chrono::steady_clock::now();
  return (uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
      .count();
}
}  // namespace

uint32_t I_GetTime() { return I_Backend().virtual_clock ? virtual_ms : RealTime(); }

void I_Delay(int ms) {
  if (ms <= 0) return;
  if (I_Backend().virtual_clock) {
    virtual_ms += (uint32_t)ms;
    return;
  }
  uint32_t end = RealTime() + (uint32_t)ms;
  for (;;) {
    I_Backend().pump_events();
    uint32_t now = RealTime();
    if ((int32_t)(end - now) <= 0) break;
    uint32_t left = end - now;
    std::this_thread::sleep_for(std::chrono::milliseconds(left < 5 ? left : 5));
  }
}

void I_Sleep(int seconds) {
  if (seconds > 0) I_Delay(seconds * 1000);
}
