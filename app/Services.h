#pragma once
// What every screen is given at creation: the sound device, the prompt wait
// and the program-wide control of speech.
#include "EventPump.h"
#include "MediaDevice.h"
#include "SpeechControl.h"

struct Services {
  MediaDevice& media;
  EventPump& pump;
  SpeechControl& speech;
};
