/*
 * Turns a compressed file or samples in memory into a buffer whose final size is fixed in the
 * constructor. Each Step fetches one piece, passes it through the stretcher if there is one and
 * appends it with Write. Start runs Steps on the calling thread until the head is filled, then the
 * worker alone uses the decoder and pipeline until it is joined. Readers follow through the
 * atomics written_ and done_, and the destructor uses stop_ to end the worker between two pieces.
 */
#include "LongSound.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "TimeStretch.h"

// What a piece goes through: the decoder's format to the mixer's, then the tempo.
struct LongSound::Pipeline {
  SDL_AudioStream* convert = nullptr;
  std::unique_ptr<TimeStretcher> stretch;  // none at the recordings' own rate
  std::vector<unsigned char> decoded;
  std::vector<std::int16_t> converted;
  std::vector<std::int16_t> stretched;
  ~Pipeline() {
    if (convert) SDL_FreeAudioStream(convert);
  }
};

bool LongSound::IsFor(const std::string& path, std::uintmax_t size) {
  if (size < kMinimumBytes) return false;
  unsigned char head[3] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(head), 3);
  if (!in) return false;
  const bool tag = std::memcmp(head, "ID3", 3) == 0;
  // An MPEG frame opens with eleven set bits: 0xFF, then a byte whose top three bits are set, so
  // FF FB passes (0xFB & 0xE0 is 0xE0) and FF 1B does not.
  const bool frame = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
  return tag || frame;
}

LongSound::LongSound(const std::string& path, int frequency, int channels, double rate, double pitch,
                     std::size_t firstFrame)
    : pipeline_(std::make_unique<Pipeline>()), channels_(channels) {
  static const int initialised = mpg123_init();  // once per process
  (void)initialised;
  int error = MPG123_OK;
  handle_ = mpg123_new(nullptr, &error);
  if (!handle_) throw std::runtime_error(mpg123_plain_strerror(error));
  mpg123_param(handle_, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  // One output encoding; the rate and channels are converted afterwards, properly.
  mpg123_format_none(handle_);
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i)
    mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  long sourceRate = 0;
  int sourceChannels = 0, encoding = 0;
  if (mpg123_open(handle_, path.c_str()) != MPG123_OK ||
      mpg123_getformat(handle_, &sourceRate, &sourceChannels, &encoding) != MPG123_OK) {
    // The message belongs to the handle, so it is copied before the handle is deleted. A throwing
    // constructor never reaches the destructor, so each failure from here on frees the handle
    // itself.
    const std::string reason = mpg123_strerror(handle_);
    mpg123_delete(handle_);
    throw std::runtime_error(reason);
  }
  off_t sourceFrames = mpg123_length(handle_);  // exact with the encoder's gapless tag, else estimated
  if (sourceFrames <= 0) {
    mpg123_close(handle_);
    mpg123_delete(handle_);
    throw std::runtime_error("duração desconhecida");
  }
  if (firstFrame > 0) {
    // firstFrame counts at the mixer's rate and the decoder at the source's: frame 96000 at 48000
    // Hz is 88200 in a 44100 Hz file.
    const auto skip = static_cast<off_t>(static_cast<double>(firstFrame) * sourceRate / frequency);
    if (skip >= sourceFrames) {
      sourceFrames = 0;
    } else if (const off_t at = mpg123_seek(handle_, skip, SEEK_SET); at >= 0) {
      sourceFrames -= at;
    } else {
      const std::string reason = mpg123_strerror(handle_);
      mpg123_close(handle_);
      mpg123_delete(handle_);
      throw std::runtime_error(reason);
    }
  }
  pipeline_->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sourceChannels), static_cast<int>(sourceRate),
                                          AUDIO_S16SYS, static_cast<Uint8>(channels), frequency);
  if (!pipeline_->convert) {
    mpg123_close(handle_);
    mpg123_delete(handle_);
    throw std::runtime_error(SDL_GetError());
  }
  // Rounds to the nearest frame: 100000 frames at 44100 Hz become 108843.54 at 48000 Hz, kept as
  // 108844.
  std::size_t frames = static_cast<std::size_t>(static_cast<double>(sourceFrames) * frequency / sourceRate + 0.5);
  if (rate != 1.0 || pitch != 1.0) {
    pipeline_->stretch = std::make_unique<TimeStretcher>(frequency, channels, rate, pitch);
    frames = TimeStretcher::OutputFrames(frames, rate);
  }
  totalBytes_ = frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
}

LongSound::LongSound(const std::int16_t* samples, std::size_t frames, int frequency, int channels, double rate,
                     double pitch)
    : samples_(samples), frames_(frames), pipeline_(std::make_unique<Pipeline>()), channels_(channels) {
  pipeline_->stretch = std::make_unique<TimeStretcher>(frequency, channels, rate, pitch);
  totalBytes_ = TimeStretcher::OutputFrames(frames, rate) * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
}

LongSound::~LongSound() {
  // The worker uses the pipeline and the decoder, so it must be joined before either is freed; the
  // wait lasts at most the piece in progress.
  stop_.store(true);
  if (worker_.joinable()) worker_.join();
  pipeline_.reset();
  if (handle_) {
    mpg123_close(handle_);
    mpg123_delete(handle_);
  }
}

void LongSound::Start(std::uint8_t* buffer, std::size_t headBytes) {
  buffer_ = buffer;
  while (written_.load() < std::min(headBytes, totalBytes_) && Step()) {
  }
  if (done_.load()) return;
  worker_ = std::thread([this] {
    while (!stop_.load() && Step()) {
    }
  });
}

bool LongSound::Step() {
  Pipeline& p = *pipeline_;
  const bool end = handle_ ? ReadFile(p.converted) : ReadMemory(p.converted);
  if (p.stretch) {
    p.stretched.clear();
    p.stretch->Put(p.converted.data(), p.converted.size() / channels_, p.stretched);
    if (end) p.stretch->Finish(p.stretched);
    Write(p.stretched.data(), p.stretched.size());
  } else {
    Write(p.converted.data(), p.converted.size());
  }
  // Set after the last Write, so a reader that sees done_ also sees the final written_.
  if (end) done_.store(true);
  return !end;
}

bool LongSound::ReadFile(std::vector<std::int16_t>& converted) {
  Pipeline& p = *pipeline_;
  p.decoded.resize(64 * 1024);
  std::size_t got = 0;
  const int result = mpg123_read(handle_, p.decoded.data(), p.decoded.size(), &got);
  const bool end = result != MPG123_OK && result != MPG123_NEW_FORMAT;  // the end, or damage: keep what came
  if (got > 0) SDL_AudioStreamPut(p.convert, p.decoded.data(), static_cast<int>(got));
  // The converter may hold samples back while resampling; the flush releases them at the end.
  // Before that a piece can yield nothing, and Step simply goes on.
  if (end) SDL_AudioStreamFlush(p.convert);
  const int available = SDL_AudioStreamAvailable(p.convert);
  converted.resize(static_cast<std::size_t>(available) / sizeof(std::int16_t));
  const int taken = SDL_AudioStreamGet(p.convert, converted.data(), available);
  converted.resize(taken > 0 ? static_cast<std::size_t>(taken) / sizeof(std::int16_t) : 0);
  return end;
}

bool LongSound::ReadMemory(std::vector<std::int16_t>& converted) {
  // About a tenth of a second at a time: small enough that the head is ready at once.
  const std::size_t count = std::min<std::size_t>(4096, frames_ - readFrames_);
  const std::int16_t* from = samples_ + readFrames_ * channels_;
  converted.assign(from, from + count * channels_);
  readFrames_ += count;
  // 10000 frames go as 4096, 4096 and 1808, the last one reporting the end in the same call.
  return readFrames_ == frames_;
}

void LongSound::Write(const std::int16_t* samples, std::size_t count) {
  // The length was known ahead: anything past it is dropped, and silence stays
  // where the decoder fell short.
  const std::size_t at = written_.load();
  // The offset never passes totalBytes_, so the subtraction cannot wrap: with 100 bytes left, 80
  // samples (160 bytes) are cut to 100.
  const std::size_t bytes = std::min(count * sizeof(std::int16_t), totalBytes_ - at);
  if (bytes > 0) std::memcpy(buffer_ + at, samples, bytes);
  // Published only after the copy, so every byte below written_ is ready for a reader on another
  // thread.
  written_.store(at + bytes);
}
