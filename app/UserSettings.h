#pragma once
// The user's settings kept between runs: one INI file for the whole program
// ("vozinda/vozinda.ini" in the user's configuration folder). The file is read
// with the guard every file of the program gets (only a regular file, a FIFO
// never waited on, a size bound); a change is written a moment later, away from
// the screen's thread, by replacing the whole file (QSaveFile), so no lock is
// waited on and a kill never leaves half a file. A file that cannot be read or
// kept is told once, and this run's changes then last until the program ends.
// Which settings there are belongs to their users (the speech control, the editor...).
#include <QString>
#include <functional>

namespace usersettings {

// The settings file: $XDG_CONFIG_HOME (default ~/.config) on Linux, %APPDATA% on
// Windows, then "vozinda/vozinda.ini".
QString FilePath();

// A value missing, unreadable or not of the asked kind gives the fallback.
bool ReadBool(const char* key, bool fallback);
void WriteBool(const char* key, bool value);
int ReadInt(const char* key, int fallback);
void WriteInt(const char* key, int value);
double ReadDouble(const char* key, double fallback);
void WriteDouble(const char* key, double value);
QString ReadString(const char* key, const QString& fallback);
void WriteString(const char* key, const QString& value);

// Writes what is still waiting, now, on the calling thread: at the end of the
// program, and in tests, which never wait for the delay.
void Flush();

enum class Problem {
  NotRead,   // the file is there but could not be read: defaults, and nothing is written over it
  NotSaved,  // a change could not be written
};
// Where a problem is told, on the main thread, at most once per run for each
// kind, with the system's reason. Without a handler it goes to the log.
void SetProblemHandler(std::function<void(Problem problem, const QString& reason)> handler);

}  // namespace usersettings
