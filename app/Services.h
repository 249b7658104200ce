#pragma once
// What every screen is given at creation: the sound device, the prompt wait and
// the speech engine (none: the speaking keys play the error recording).
#include "EventPump.h"
#include "MediaDevice.h"
#include "SpeechEngine.h"

struct Services {
  MediaDevice& media;
  EventPump& pump;
  SpeechEngine* speech = nullptr;
};
