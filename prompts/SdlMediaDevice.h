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
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "MediaDevice.h"
#include "Underruns.h"

struct Mix_Chunk;
class LongSound;

// The buffer size a device opens its output with: frames 0 is the default for
// the output; a fixed size never grows.
struct BufferChoice {
  int frames = 0;
  bool fixed = false;
};

class SdlMediaDevice : public MediaDevice {
 public:
  // The rate when the output does not tell its own.
  static constexpr int kFrequency = 44100;
  // Frames per mixed buffer: the first size on a sound output, and the largest
  // it grows to when the output runs dry (and the silent output's size).
  static constexpr int kDefaultBufferFrames = 256;
  static constexpr int kLargestBufferFrames = 512;
  // Recordings refused before they are decoded: files larger than this, and
  // sounds longer than an hour.
  static constexpr std::uintmax_t kMaxRecordingBytes = 64u << 20;
  static constexpr double kMaxRecordingSeconds = 3600;
  // How often a lost output is tried again, between prompts.
  static constexpr double kRetrySeconds = 2.0;
  static constexpr std::size_t kDefaultCacheBytes = 64u << 20;
  // Sounds longer than this are stretched piece by piece as they play, not whole before.
  static constexpr double kWholeStretchSeconds = 2.0;

  // Opens the sound output at its own rate, or SDL's silent "dummy" output when
  // none can be opened. Throws MediaError when not even that works.
  explicit SdlMediaDevice(std::size_t cacheBytes = kDefaultCacheBytes, BufferChoice buffer = {});
  ~SdlMediaDevice() override;
  SdlMediaDevice(const SdlMediaDevice&) = delete;
  SdlMediaDevice& operator=(const SdlMediaDevice&) = delete;

  // True when prompts play silently because no sound output could be opened
  // (or SDL was told to use its dummy driver, or the output was lost).
  bool usedSilentOutput() const { return silent_; }
  // The output went away (the sound server ended, the card was removed): the
  // device goes on silently and opens it again, between prompts, once it is back.
  // The first open after the loss throws a MediaError saying so, once.
  bool outputLost() const { return lost_; }

  // Frames per mixed buffer now, and the underruns counted since the start.
  // When the output runs dry a few times in a minute, the next open that comes
  // while nothing sounds reopens it at the next larger size (unless the size
  // is fixed), then tells onBufferGrown.
  int bufferFrames() const { return bufferFrames_; }
  std::uint64_t underruns() const { return underruns_.load(); }
  std::function<void(int frames)> onBufferGrown;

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
  // The rest is made from the file's sound at its own rate (decoded again, from
  // that point, when it is a long recording not kept whole), piece by piece
  // ahead of its playback as a long sound is; it is never cached.
  void changeRate(int channel, double rate) override;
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
    // What the chunk sounds, so its rest can go on at another rate: the file
    // (none for synthesised speech), the file's sound at its own rate when it
    // is at hand, the rate and pitch the chunk was made at, the frame of that
    // sound the chunk begins at, and the bytes heard before it at other rates.
    std::string path;
    ChunkPtr plain;
    double rate = 1.0;
    double pitch = 1.0;
    std::size_t firstFrame = 0;
    std::uint64_t bytesBefore = 0;
  };

  // A file's sound as opened, and the same at its own rate when at hand.
  struct Decoded {
    ChunkPtr chunk;
    ChunkPtr plain;
  };

  static void countMixed(int channel, void* stream, int len, void* udata);
  static void countUnderruns(int channel, void* stream, int len, void* udata);

  // Starts SDL's audio and the mixer, on the silent output or on what SDL finds.
  bool startOutput(bool silent);
  void afterOpen();
  void closeOutput();
  // Before each sound: notices a lost output, tries a lost one again, grows the
  // buffer; the last two only while nothing sounds.
  void betweenPrompts();
  void tellLoss();

  Channel& channelAt(int channel) const;
  // Opens the file's sound at the speech rate and the pitch into the channel.
  void openFile(int channel, const std::string& programPath, double pitch);
  // Starts the channel's chunk from its beginning.
  void start(int channel, Channel& ch);
  Decoded decode(const std::string& programPath, double pitch);
  // The cached sound of a file at a rate and pitch while the file is unchanged, or nothing.
  ChunkPtr cached(const std::string& key, std::filesystem::file_time_type modified, std::uintmax_t size);
  ChunkPtr stretch(const Mix_Chunk& plain, double rate, double pitch) const;
  // A long sound: playable at once while a thread makes the rest ahead of it
  // (from source, when it stretches a sound already decoded). Cached once whole.
  // An entry with no key is a piece that is never cached.
  ChunkPtr openLong(CacheEntry entry, std::unique_ptr<LongSound> sound, const std::string& programPath,
                    ChunkPtr source = nullptr);
  // The channel's sound from a frame of its file's own sound on, at rate and
  // the channel's pitch, or nothing past its end. Throws MediaError.
  ChunkPtr restFrom(Channel& ch, std::size_t frame, double rate);
  // Moves the long sounds made whole into the cache, and drops the rests made
  // at another rate that no channel sounds any more.
  void collectLongSounds();
  // The sound still being made for a key, or nothing.
  ChunkPtr beingMade(const std::string& key, std::filesystem::file_time_type modified, std::uintmax_t size) const;
  void insertInCache(CacheEntry entry);
  std::uint32_t bytesToMs(std::uint64_t bytes) const;

  double rate_ = 1.0;
  int volume_ = 100;
  bool silent_ = false;
  bool lost_ = false;
  bool lossToTell_ = false;
  double lastRetry_ = 0;
  BufferChoice bufferChoice_;
  int wantedFrames_;  // on a sound output: the size asked for, or grown to
  int bufferFrames_ = 0;
  BufferGrowth growth_;
  std::unique_ptr<UnderrunDetector> detector_;  // used on the audio thread while the mixer is open
  std::atomic<std::uint64_t> underruns_{0};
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
