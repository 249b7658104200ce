#pragma once
// Paths as the program writes them (".\Audio\Comandos\Main\x.mp3") and in the
// system's own form; no Qt.
#include <string>

// The program's path form (backslashes, leading ".\") in the system's form.
std::string systemPath(const std::string& programPath);

// True only for an existing regular file, not for a folder.
bool fileExists(const std::string& programPath);
