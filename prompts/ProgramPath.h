#pragma once
// Paths as the program writes them (".\Audio\Comandos\Main\x.mp3") and in the
// system's own form; no Qt.
#include <string>

// The program's path form (backslashes, leading ".\") in the system's form.
std::string systemPath(const std::string& programPath);

// True only for an existing regular file, not for a folder.
bool fileExists(const std::string& programPath);

// The folder holding the prompt library "Audio/Comandos": the working folder
// when it has one, else the installed data folder beside the program's folder
// ("../share/vozinda" from bin/). Empty when neither has it.
std::string promptLibraryRoot(const std::string& workingFolder, const std::string& programFolder);
