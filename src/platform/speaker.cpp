// The PC speaker: a square wave through SDL audio in the sdl backend,
// silent and instant in headless; every tone is logged to ZEL_SOUNDLOG.
#include "platform/speaker.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/sdl_library.h"

namespace {

const int kRate = 44100;
SDL_AudioDeviceID device = 0;
bool audio_tried = false;
const SdlLibrary *sdl = nullptr;

// Opens the audio device once; false (silence) when there is none, or no
// libSDL2 to play it through.
bool OpenAudio() {
  if (audio_tried) return device != 0;
  audio_tried = true;
  sdl = I_SdlLibrary();
  if (!sdl) return false;
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  device = sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device) sdl->PauseAudioDevice(device, 0);
  return device != 0;
}

void LogTone(int hz, int ms) {
  const char *log = getenv("ZEL_SOUNDLOG");
  if (log && *log) {
    if (FILE *f = fopen(log, "a")) {
      fprintf(f, "tone %d %d\n", hz, ms);
      fclose(f);
    }
  }
}

}  // namespace

void I_SpeakerTone(int hz, int ms) {
  LogTone(hz, ms);
  if (!I_Backend().plays_sound) return;
  if (hz > 0 && ms > 0 && OpenAudio()) {
    std::vector<int16_t> wave((size_t)kRate * ms / 1000);
    // Half a period high, half low, as the speaker's on/off square wave.
    for (size_t i = 0; i < wave.size(); i++) wave[i] = ((i * 2 * (size_t)hz / kRate) & 1) ? -6000 : 6000;
    sdl->ClearQueuedAudio(device);
    sdl->QueueAudio(device, wave.data(), (Uint32)(wave.size() * sizeof(int16_t)));
  }
  I_Delay(ms);
}
