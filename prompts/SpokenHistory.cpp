#include "SpokenHistory.h"

#include <algorithm>

namespace spoken {

void History::Said(std::uint64_t run, Sound sound) {
  if (std::find(repeatRuns_.begin(), repeatRuns_.end(), run) != repeatRuns_.end()) return;
  // A run that waits while a later one speaks (an announcement a key cut into) goes on in its own entry.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->run == run) {
      it->sounds.push_back(std::move(sound));
      return;
    }
  }
  entries_.push_back({run, {std::move(sound)}});
  if (entries_.size() > kCapacity) entries_.pop_front();
  steppedBack_ = 0;
}

std::optional<Entry> History::StepBack() {
  if (steppedBack_ >= entries_.size()) return std::nullopt;
  ++steppedBack_;
  return entries_[entries_.size() - steppedBack_].sounds;
}

}  // namespace spoken
