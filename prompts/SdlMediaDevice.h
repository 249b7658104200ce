#pragma once
// The media device over SDL2_mixer: one mixer channel per player, decoded files
// kept in a bounded cache, stretched to the speech rate and pitch (and cached so)
// when they are not the recordings' own, long sounds decoded and stretched ahead
// of their playback on a thread of their own, and a volume on every channel. It does not queue
// prompts or pick files. One per process, and it must outlive the players made on it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "MediaDevice.h"

struct Mix_Chunk;
class LongSound;

class SdlMediaDevice : public MediaDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kBufferFrames = 512;
  static constexpr std::size_t kDefaultCacheBytes = 64u << 20;
  // Sounds longer than this are stretched piece by piece as they play, not whole before.
  static constexpr double kWholeStretchSeconds = 2.0;

  // Opens the sound output, or SDL's silent "dummy" output when none can be
  // opened. Throws MediaError when not even that works.
  explicit SdlMediaDevice(std::size_t cacheBytes = kDefaultCacheBytes);
  ~SdlMediaDevice() override;
  SdlMediaDevice(const SdlMediaDevice&) = delete;
  SdlMediaDevice& operator=(const SdlMediaDevice&) = delete;

  // True when prompts play silently because no sound output could be opened
  // (or SDL was told to use its dummy driver).
  bool usedSilentOutput() const { return silent_; }

  int createChannel() override;
  void open(int channel, const std::string& path) override;
  // Pitched from the decoded file (cached as it is), and cached by file, rate and pitch.
  void openPitched(int channel, const std::string& path, double pitch) override;
  // Converted with SDL's audio conversion to the mixer's format; never cached.
  void openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                   int sampleRate) override;
  void close(int channel) override;
  void play(int channel) override;
  bool isPlaying(int channel) const override;
  std::uint32_t lengthMs(int channel) const override;
  std::uint32_t positionMs(int channel) const override;
  void stopAll() override;
  void setRate(double rate) override;
  void setVolume(int percent) override;

  // The mixer's real output format, as opened.
  int frequency() const { return frequency_; }
  int outputChannels() const { return outputChannels_; }
  // Bytes of decoded sound the cache holds now (chunks still open on a channel
  // after leaving the cache are not counted).
  std::size_t cachedBytes() const { return cachedBytes_; }
  // Long sounds still being decoded or stretched on their threads.
  std::size_t soundsBeingMade() const;

 private:
  using ChunkPtr = std::shared_ptr<Mix_Chunk>;

  struct CacheEntry {
    std::string key;  // the path, and the rate and pitch it was stretched to
    std::filesystem::file_time_type modified;
    std::uintmax_t size;
    ChunkPtr chunk;
  };

  // One player's channel. Its progress (bytes mixed since play, time of the last
  // mix) is written on the audio thread by the channel's effect hook.
  struct Channel {
    ChunkPtr chunk;
    bool played = false;
    std::atomic<std::uint64_t> progress{0};
  };

  static void countMixed(int channel, void* stream, int len, void* udata);

  Channel& channelAt(int channel) const;
  ChunkPtr decode(const std::string& programPath, double pitch);
  // The cached sound of a file at a rate and pitch while the file is unchanged, or nothing.
  ChunkPtr cached(const std::string& key, std::filesystem::file_time_type modified, std::uintmax_t size);
  ChunkPtr stretch(const Mix_Chunk& plain, double rate, double pitch) const;
  // A long sound: playable at once while a thread makes the rest ahead of it
  // (from source, when it stretches a sound already decoded). Cached once whole.
  ChunkPtr openLong(CacheEntry entry, std::unique_ptr<LongSound> sound, const std::string& programPath,
                    ChunkPtr source = nullptr);
  // Moves the long sounds made whole into the cache.
  void collectLongSounds();
  // The sound still being made for a key, or nothing.
  ChunkPtr beingMade(const std::string& key, std::filesystem::file_time_type modified, std::uintmax_t size) const;
  void insertInCache(CacheEntry entry);
  std::uint32_t bytesToMs(std::uint64_t bytes) const;

  double rate_ = 1.0;
  int volume_ = 100;
  bool silent_ = false;
  int frequency_ = 0;
  int outputChannels_ = 0;
  int bytesPerFrame_ = 0;
  std::vector<std::unique_ptr<Channel>> channels_;

  // Most recently used first.
  std::size_t cacheLimit_;
  std::size_t cachedBytes_ = 0;
  std::list<CacheEntry> cache_;
  std::unordered_map<std::string, std::list<CacheEntry>::iterator> cacheIndex_;

  // Long sounds still being made, each with its cache entry, the sound it
  // stretches (if any) and its maker. The maker goes first when one is dropped.
  struct LongMaking {
    CacheEntry entry;
    ChunkPtr source;
    std::unique_ptr<LongSound> sound;
  };
  std::list<LongMaking> longSounds_;
};
