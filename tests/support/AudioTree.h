#pragma once
// A temporary working folder holding an Audio\Comandos tree of empty prompt
// files (the fake device only needs them to exist). The process works in it
// while the object lives, and its home, data and settings folders (HOME,
// XDG_DATA_HOME, XDG_CONFIG_HOME) are "home", "data" and "config" in it, so
// nothing a test keeps reaches the user's own.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AudioTree {
 public:
  AudioTree();
  ~AudioTree();
  AudioTree(const AudioTree&) = delete;
  AudioTree& operator=(const AudioTree&) = delete;

  void Add(const std::string& folder, const std::string& name, const std::string& content = "");
  void Remove(const std::string& folder, const std::string& name);
  std::filesystem::path PathOf(const std::string& folder, const std::string& name) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
  std::vector<std::pair<std::string, std::optional<std::string>>> previousEnvironment_;
};
