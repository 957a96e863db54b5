/*
 * Waits through the backend, then pumps at once so that the new input is taken in.
 */
#include "platform/inputwait.h"

#include "platform/backend.h"
#include "platform/events.h"

void I_WaitForInput(int ms) {
  const Backend &backend = I_Backend();
  if (ms <= 0 || backend.virtual_clock || I_ScriptActive() || !backend.window_open()) return;
  backend.wait_event(ms);
  backend.pump_events();
}
