/*
 * Builds the header and samples in memory, then writes them out in one go and throws if the file
 * cannot be opened or written.
 */
#pragma once
// Writes 16-bit PCM WAV files made in code, for the sound tests and benchmarks.
#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// sample(frame) gives the value of every channel of that frame.
inline void writeWav(const std::string& path, int rate, int channels, int frames,
                     const std::function<std::int16_t(int)>& sample) {
  std::vector<char> bytes;
  // Low byte first, as WAV needs: 0x1234 in two bytes goes out as 34 12.
  auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  auto text = [&bytes](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * channels * 2;
  text("RIFF");
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // header make 36.
  put(36 + dataBytes, 4);
  text("WAVE");
  text("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * 2, 4);
  put(channels * 2, 2);
  put(16, 2);
  text("data");
  put(dataBytes, 4);
  for (int frame = 0; frame < frames; ++frame) {
    const auto value = static_cast<std::uint16_t>(sample(frame));
    for (int c = 0; c < channels; ++c) put(value, 2);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The product is taken in 64 bits, since 48000 * 60000 is past an int; part frames are dropped, so
// 11025 Hz for 50 ms gives 551.
inline int framesFor(int rate, int ms) { return static_cast<int>(std::int64_t{rate} * ms / 1000); }
