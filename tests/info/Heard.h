#pragma once
// What one player sounded, for comparing with an expected list in one line.
#include <string>
#include <vector>

#include "FakeMediaDevice.h"
#include "MediaPlayer.h"

// Each play on the player's channel as "file@start", with " cut@t" when it was cut off.
inline std::vector<std::string> Heard(const FakeMediaDevice& media, const MediaPlayer& player) {
  std::vector<std::string> heard;
  for (const auto& p : media.plays()) {
    if (p.channel != player.Channel()) continue;
    std::string entry = p.file + "@" + std::to_string(p.start);
    if (p.cutAt) entry += " cut@" + std::to_string(*p.cutAt);
    heard.push_back(entry);
  }
  return heard;
}
