/*
 * Maps backslash paths to the system's form and looks up files and folders through error codes, so
 * a path that cannot be examined counts as absent instead of throwing.
 */
#include "ProgramPath.h"

#include <filesystem>

std::string systemPath(const std::string& programPath) {
#ifdef _WIN32
  return programPath;
#else
  std::string path = programPath;
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
#endif
}

bool fileExists(const std::string& programPath) {
  std::error_code error;
  return std::filesystem::is_regular_file(systemPath(programPath), error);
}

std::string promptLibraryRoot(const std::string& workingFolder, const std::string& programFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (const fs::path& root : {fs::path(workingFolder), fs::path(programFolder) / ".." / "share" / "vozinda"}) {
    // Normalising folds the ".." away as text: "/opt/v/bin" gives "/opt/v/share/vozinda".
    if (fs::is_directory(root / "Audio" / "Comandos", error)) return root.lexically_normal().string();
  }
  return {};
}
