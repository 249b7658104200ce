#pragma once
// Makes a long sound piece by piece on a thread of its own, into a buffer laid
// out as the mixer plays it (16-bit, the mixer's rate and channels), staying
// ahead of its playback, so a long recording starts at once at any speed: an
// MP3 recording decoded and stretched to a speech rate (and pitch), or a sound
// already decoded in the mixer's format stretched so. It plays nothing and
// caches nothing.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct mpg123_handle_struct;

class LongSound {
 public:
  // The files this decoder is for: MP3 (by their first bytes) of at least this
  // size, about eight seconds at the library's 64 kbit/s. Decoding and stretching
  // anything longer whole would hold up its start (at half speed stretching costs
  // about 6 ms a second of sound).
  static constexpr std::uintmax_t kMinimumBytes = 64u << 10;
  static bool IsFor(const std::string& path, std::uintmax_t size);

  // Opens the file and learns its length. Throws std::runtime_error with the
  // decoder's reason when it cannot. firstFrame (at frequency) is where in the
  // recording it begins: the rest of a recording going on at a new rate.
  LongSound(const std::string& path, int frequency, int channels, double rate, double pitch = 1.0,
            std::size_t firstFrame = 0);
  // Stretches frames of sound in the mixer's format (frequency and channels),
  // which must stay unchanged and outlive this object.
  LongSound(const std::int16_t* samples, std::size_t frames, int frequency, int channels, double rate, double pitch);
  ~LongSound();  // stops the thread and waits for it
  LongSound(const LongSound&) = delete;
  LongSound& operator=(const LongSound&) = delete;

  // The whole output's size in bytes, known before it is decoded.
  std::size_t TotalBytes() const { return totalBytes_; }
  // Decodes into buffer (TotalBytes() long, zeroed) until the first headBytes
  // are there, then goes on with the rest on its own thread. The buffer must
  // outlive this object.
  void Start(std::uint8_t* buffer, std::size_t headBytes);
  // Bytes written so far, and whether all is there.
  std::size_t Written() const { return written_.load(); }
  bool Done() const { return done_.load(); }

 private:
  bool Step();  // one piece; false at the end
  // The next piece in the mixer's format into converted; true at the end.
  bool ReadFile(std::vector<std::int16_t>& converted);
  bool ReadMemory(std::vector<std::int16_t>& converted);
  void Write(const std::int16_t* samples, std::size_t count);

  mpg123_handle_struct* handle_ = nullptr;  // none when stretching sound in memory
  const std::int16_t* samples_ = nullptr;
  std::size_t frames_ = 0;
  std::size_t readFrames_ = 0;
  struct Pipeline;
  std::unique_ptr<Pipeline> pipeline_;
  int channels_;
  std::size_t totalBytes_ = 0;
  std::uint8_t* buffer_ = nullptr;
  std::atomic<std::size_t> written_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  std::thread worker_;
};
