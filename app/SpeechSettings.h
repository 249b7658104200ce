#pragma once
// Keeps the speech rate and volume between runs in the program's settings file
// (UserSettings). Bad values fall back silently.
class SpeechControl;

// Sets the control from the settings file: a missing, unreadable or
// out-of-range value gives 1.0 and 100 %.
void LoadSpeechSettings(SpeechControl& speech);
// Hands the control's rate and volume to the settings file, which writes them
// a moment later without holding up the screen.
void SaveSpeechSettings(const SpeechControl& speech);
