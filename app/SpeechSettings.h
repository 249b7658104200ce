#pragma once
// Keeps the speech rate and volume between runs in the program's settings file
// (the user's configuration folder, INI format). Bad values fall back silently.
class SpeechControl;

// Sets the control from the settings file: a missing, unreadable or
// out-of-range value gives 1.0 and 100 %.
void LoadSpeechSettings(SpeechControl& speech);
// Writes the control's rate and volume to the settings file.
void SaveSpeechSettings(const SpeechControl& speech);
