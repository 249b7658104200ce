#pragma once
// What one screen has said, kept so the user can hear it again: the last
// entries, each the sounds one handler run started on the screen, in order
// (an announcement, an echo, a spelling, a result, a reading). It plays
// nothing and knows no screen. No Qt.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace spoken {

// One sound as it was started: a recording by the path it was opened with, or
// a Windows-1252 text given to the speech engine, with the pause that ends a
// sentence or without (a piece of a longer text, the rest following at once).
struct Sound {
  enum class Kind { Recording, Speech };
  Kind kind = Kind::Recording;
  std::string what;
  bool pauseAtEnd = true;
  bool operator==(const Sound&) const = default;
};

using Entry = std::vector<Sound>;

class History {
 public:
  static constexpr std::size_t kCapacity = 20;

  // A sound started by the handler run numbered run: it joins what that run has
  // said already, or begins the newest entry (the oldest beyond kCapacity goes).
  // Sounds of a run that is saying an entry again are not kept.
  void Said(std::uint64_t run, Sound sound);

  // The entry a repeat says: the newest first; each next call, with nothing new
  // said in between, the one before it; nothing once the oldest has been said.
  std::optional<Entry> StepBack();

  // While a run says an entry again, its own sounds are not kept.
  void BeginRepeat(std::uint64_t run) { repeatRuns_.push_back(run); }
  void EndRepeat() { repeatRuns_.pop_back(); }

  std::size_t Size() const { return entries_.size(); }

 private:
  struct Kept {
    std::uint64_t run;
    Entry sounds;
  };
  std::deque<Kept> entries_;     // oldest first
  std::size_t steppedBack_ = 0;  // entries already said again since something new was said
  std::vector<std::uint64_t> repeatRuns_;
};

}  // namespace spoken
