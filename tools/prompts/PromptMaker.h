#pragma once
// Makes one file of the prompt library from its table entry by running the
// speech synthesizer (espeak-ng), the MP3 encoder (lame) and sox; it decides
// nothing about which files the library holds.
#include <stdexcept>
#include <string>
#include <vector>

#include "PromptTable.h"

// A file that could not be made; the message says why, and what to install.
class MakeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SoundTools {
  std::string espeak = "espeak-ng";
  std::string lame = "lame";
  std::string sox = "sox";
  std::string voice = "pt-br";
  int rate = 160;  // words per minute
};

class PromptMaker {
 public:
  // Writes into outRoot/<folder>/<file>; scratch files go to workFolder.
  PromptMaker(SoundTools tools, std::string outRoot, std::string workFolder);

  // Makes the file; a file that was there is replaced only once the new one is whole.
  void make(const prompttable::Entry& entry) const;

  // A text in the form the about screen reads: Windows-1252, CRLF after each
  // line, and a space ending every line but the last, since the screen joins
  // lines with nothing between them.
  static std::string textFileBytes(const std::string& utf8Text);

 private:
  void run(const std::vector<std::string>& argv) const;
  void speak(const std::string& text, const std::string& scratch) const;

  SoundTools tools_;
  std::string outRoot_;
  std::string workFolder_;
};
