#pragma once
// What every screen is given at creation: the sound device and the prompt wait.
#include "EventPump.h"
#include "MediaDevice.h"

struct Services {
  MediaDevice& media;
  EventPump& pump;
};
