/*
 * Copies rate and volume between a SpeechControl and the user settings, using the same two keys
 * for loading and saving so that a stored value is found again.
 */
#include "SpeechSettings.h"

#include "SpeechControl.h"
#include "UserSettings.h"

namespace {
const char* const kRateKey = "speech/rate";
const char* const kVolumeKey = "speech/volume";
}  // namespace

void LoadSpeechSettings(SpeechControl& speech) {
  speech.SetRate(usersettings::ReadDouble(kRateKey, 1.0));
  speech.SetVolume(usersettings::ReadInt(kVolumeKey, 100));
}

void SaveSpeechSettings(const SpeechControl& speech) {
  usersettings::WriteDouble(kRateKey, speech.Rate());
  usersettings::WriteInt(kVolumeKey, speech.VolumePercent());
}
