// The PC speaker stand-in: a square-wave tone of a frequency for a time.
#ifndef ZEL_PLATFORM_SPEAKER_H
#define ZEL_PLATFORM_SPEAKER_H

// Sounds hz for ms milliseconds and switches the speaker off again. Every
// tone is appended to the file named by ZEL_SOUNDLOG as "tone HZ MS".
void I_SpeakerTone(int hz, int ms);

#endif
