#pragma once
// What every screen is given at creation: the sound device, the prompt wait,
// the program-wide control of speech, and the speech engine (none: the keys
// that read texts aloud play the error recording).
#include "EventPump.h"
#include "MediaDevice.h"
#include "SpeechControl.h"
#include "SpeechEngine.h"

struct Services {
  MediaDevice& media;
  EventPump& pump;
  SpeechControl& speech;
  SpeechEngine* synthesizer = nullptr;
};
