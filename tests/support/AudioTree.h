#pragma once
// A temporary working folder holding an Audio\Comandos tree of empty prompt
// files (the fake device only needs them to exist). The process works in it
// while the object lives.
#include <filesystem>
#include <string>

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
};
