#pragma once
// The user's settings kept between runs: one INI file for the whole program
// (the user's configuration folder, "vozinda/vozinda.ini"). A value that cannot
// be read falls back to its default without a word. Which settings there are
// belongs to their users (the speech control, the editor).
#include <QSettings>

namespace usersettings {

// The program's settings file.
QSettings Open();

bool ReadBool(const char* key, bool fallback);
void WriteBool(const char* key, bool value);

}  // namespace usersettings
