#include "SdlMediaDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "LongSound.h"
#include "TimeStretch.h"
#include "Underruns.h"

namespace fs = std::filesystem;

namespace {

// The audio thread packs a channel's progress into one word so the user-interface
// thread reads both halves consistently: bytes mixed (high half) and the time of
// the last mix in microseconds (low half, wrapping).
constexpr std::uint64_t pack(std::uint32_t bytes, std::uint32_t micros) {
  return (std::uint64_t{bytes} << 32) | micros;
}
constexpr std::uint32_t packedBytes(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 32); }
constexpr std::uint32_t packedMicros(std::uint64_t word) { return static_cast<std::uint32_t>(word); }

std::uint32_t nowMicros() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// A file's sound at a rate and a pitch, each kept to a thousandth.
std::string cacheKey(const std::string& path, double rate, double pitch = 1.0) {
  return path + '\n' + std::to_string(static_cast<int>(rate * 1000 + 0.5)) + '\n' +
         std::to_string(static_cast<int>(pitch * 1000 + 0.5));
}

std::string openFailure(const std::string& programPath, const std::string& reason) {
  return "Não foi possível abrir o arquivo \"" + programPath + "\": " + reason;
}

std::string tooBig() {
  return "a gravação é grande demais (mais de " + std::to_string(SdlMediaDevice::kMaxRecordingBytes >> 20) + " MB).";
}

std::string tooLong() { return "a gravação é longa demais (mais de uma hora)."; }

// A chunk over samples in the mixer's format that owns their buffer (allocated
// with SDL_malloc): Mix_FreeChunk frees both. The buffer is freed on failure too.
std::shared_ptr<Mix_Chunk> ownedChunk(Uint8* buffer, std::size_t bytes) {
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(bytes));
  if (chunk == nullptr) {
    SDL_free(buffer);
    throw MediaError(std::string("O som não pôde ser preparado: ") + Mix_GetError());
  }
  chunk->allocated = 1;
  return {chunk, Mix_FreeChunk};
}

// A chunk over another one's samples from offset bytes on, keeping that one
// alive; freeing it frees only itself.
std::shared_ptr<Mix_Chunk> viewOf(std::shared_ptr<Mix_Chunk> whole, std::size_t offset) {
  Mix_Chunk* view = Mix_QuickLoad_RAW(whole->abuf + offset, static_cast<Uint32>(whole->alen - offset));
  if (view == nullptr) throw MediaError(std::string("O som não pôde ser preparado: ") + Mix_GetError());
  return {view, [whole](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); }};
}

// The failure of a file that did not decode. A file that cannot even be read
// (no permission, too many open files) is told with the system's own reason.
MediaError undecodable(const std::string& path, const std::string& programPath, const std::string& decoderReason) {
  if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
    std::fclose(probe);
    return MediaError(openFailure(programPath, "o som não pôde ser decodificado (" + decoderReason + ")."));
  }
  return MediaError(openFailure(programPath, std::string("o arquivo não pôde ser lido (") + std::strerror(errno) + ")."));
}

// How long a WAV file's sound lasts, by its header (the data it claims, up to the
// file's end), or nothing when it is no WAV file or its header does not tell.
std::optional<double> wavSeconds(const std::string& path, std::uintmax_t fileSize) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;  // the decoder tells why
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
  auto read = [file](unsigned char* bytes, std::size_t count) { return std::fread(bytes, 1, count, file) == count; };
  auto little = [](const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
  };
  unsigned char head[12] = {};
  if (!read(head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::uint32_t sampleRate = 0, blockAlign = 0;
  std::uintmax_t at = 12;
  unsigned char chunk[8];
  for (int chunks = 0; chunks < 64 && read(chunk, 8); ++chunks) {
    const std::uint32_t size = little(chunk + 4, 4);
    const std::uintmax_t next = at + 8 + size + (size & 1);
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (sampleRate == 0 || blockAlign == 0) return std::nullopt;
      const std::uintmax_t bytes = std::min<std::uintmax_t>(size, fileSize > at + 8 ? fileSize - at - 8 : 0);
      return static_cast<double>(bytes / blockAlign) / sampleRate;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char format[16];
      if (!read(format, 16)) return std::nullopt;
      sampleRate = little(format + 4, 4);
      blockAlign = little(format + 12, 2);
    }
    if (next > fileSize || std::fseek(file, static_cast<long>(next), SEEK_SET) != 0) return std::nullopt;
    at = next;
  }
  return std::nullopt;
}

// The rate the sound server or card runs at when SDL can tell, so nothing resamples.
int outputRate() {
  SDL_AudioSpec spec;
  SDL_zero(spec);
  if (SDL_GetDefaultAudioInfo(nullptr, &spec, 0) == 0 && spec.freq >= 8000 && spec.freq <= 192000) return spec.freq;
  return SdlMediaDevice::kFrequency;
}

double secondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlMediaDevice::SdlMediaDevice(std::size_t cacheBytes, BufferChoice buffer)
    : bufferChoice_(buffer),
      wantedFrames_(buffer.frames != 0 ? buffer.frames : kDefaultBufferFrames),
      cacheLimit_(cacheBytes) {
  SDL_SetMainReady();  // Qt owns main(); SDL must not replace it
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only for the audio thread's news of a lost output; no window events are read here.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  if (!startOutput(false) && !startOutput(true)) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw MediaError("Não foi possível iniciar o som: " + reason);
  }
}

SdlMediaDevice::~SdlMediaDevice() {
  Mix_HaltChannel(-1);
  longSounds_.clear();  // stops the threads making sounds before the sounds are freed
  for (auto& channel : channels_) {
    channel->chunk.reset();
    channel->plain.reset();
  }
  cacheIndex_.clear();
  cache_.clear();  // frees the chunks, which needs the mixer still open
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_Quit();
}

bool SdlMediaDevice::startOutput(bool silent) {
  // No sound card or sound server: play silently, with the same timing.
  if (silent)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // back to what SDL_AUDIODRIVER says, or SDL's own choice
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool dummy = driver != nullptr && SDL_strcmp(driver, "dummy") == 0;
  // The first output sets the format every decoded sound is kept in; a later
  // one (the output back after a loss) gets the same, converted by SDL if need be.
  const int frequency = frequency_ != 0 ? frequency_ : dummy ? kFrequency : outputRate();
  // The silent output's timer ticks in whole milliseconds: a short buffer there
  // would only make prompts run fast, and nothing is heard.
  const int frames = dummy && bufferChoice_.frames == 0 ? kLargestBufferFrames : wantedFrames_;
  if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, frames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  silent_ = dummy;
  bufferFrames_ = frames;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &outputChannels_);
  bytesPerFrame_ = SDL_AUDIO_BITSIZE(format) / 8 * outputChannels_;
  afterOpen();
  return true;
}

void SdlMediaDevice::afterOpen() {
  // Opening the mixer starts it with eight channels and no effects.
  if (!channels_.empty()) Mix_AllocateChannels(static_cast<int>(channels_.size()));
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
    Mix_Volume(channel, volume_ * MIX_MAX_VOLUME / 100);
  detector_ = std::make_unique<UnderrunDetector>(static_cast<double>(bufferFrames_) / frequency_);
  Mix_RegisterEffect(MIX_CHANNEL_POST, countUnderruns, nullptr, this);
}

void SdlMediaDevice::countUnderruns(int, void*, int, void* udata) {
  auto& device = *static_cast<SdlMediaDevice*>(udata);
  if (device.detector_->Mixed(secondsNow())) device.underruns_.fetch_add(1, std::memory_order_relaxed);
}

void SdlMediaDevice::closeOutput() {
  Mix_HaltChannel(-1);
  for (auto& channel : channels_) channel->played = false;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMediaDevice::betweenPrompts() {
  // The audio thread posts it when the sound server or card went away, or a write to it failed.
  SDL_Event event;
  bool removed = false;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_AUDIODEVICEREMOVED, SDL_AUDIODEVICEREMOVED) > 0)
    removed = removed || event.adevice.iscapture == 0;
  if (removed && !silent_) {
    // Go on silently with the same timing, and try the output again now and then.
    closeOutput();
    startOutput(true);
    lost_ = true;
    lossToTell_ = true;
    lastRetry_ = secondsNow();
    return;
  }
  if (Mix_Playing(-1) != 0) return;  // never in the middle of a sound
  if (lost_) {
    if (secondsNow() - lastRetry_ < kRetrySeconds) return;
    lastRetry_ = secondsNow();
    closeOutput();
    if (startOutput(false))
      lost_ = false;
    else
      startOutput(true);
    return;
  }
  if (bufferChoice_.fixed || bufferFrames_ >= kLargestBufferFrames) return;
  if (growth_.Note(underruns_.load(std::memory_order_relaxed), secondsNow())) {
    closeOutput();
    wantedFrames_ = NextBufferSize(bufferFrames_);
    if (!startOutput(false)) {
      lost_ = true;
      lossToTell_ = true;
      lastRetry_ = secondsNow();
      startOutput(true);
      return;
    }
    if (onBufferGrown) onBufferGrown(bufferFrames_);
  }
}

void SdlMediaDevice::tellLoss() {
  if (!lossToTell_) return;
  lossToTell_ = false;
  throw MediaError(
      "A saída de áudio foi perdida: nada pode ser ouvido agora. O Vozinda volta a falar quando ela voltar.");
}

int SdlMediaDevice::createChannel() {
  const int index = static_cast<int>(channels_.size());
  if (index >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(index + 1);
  Mix_Volume(index, volume_ * MIX_MAX_VOLUME / 100);
  channels_.push_back(std::make_unique<Channel>());
  return index;
}

SdlMediaDevice::Channel& SdlMediaDevice::channelAt(int channel) const {
  return *channels_.at(static_cast<std::size_t>(channel));
}

void SdlMediaDevice::open(int channel, const std::string& path) { openFile(channel, path, 1.0); }

void SdlMediaDevice::openPitched(int channel, const std::string& path, double pitch) {
  openFile(channel, path, std::clamp(pitch, 0.5, 2.0));
}

void SdlMediaDevice::openFile(int channel, const std::string& programPath, double pitch) {
  close(channel);
  betweenPrompts();
  tellLoss();
  Decoded decoded = decode(programPath, pitch);
  Channel& ch = channelAt(channel);
  ch.chunk = std::move(decoded.chunk);
  ch.plain = std::move(decoded.plain);
  ch.path = systemPath(programPath);
  ch.rate = rate_;
  ch.pitch = pitch;
}

void SdlMediaDevice::openSamples(int channel, const std::string& name, const std::vector<std::int16_t>& samples,
                                 int sampleRate) {
  close(channel);
  betweenPrompts();
  tellLoss();
  Uint16 format = 0;
  int frequency = 0, channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  SDL_AudioCVT cvt;
  if (sampleRate <= 0 || SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sampleRate, format, static_cast<Uint8>(channels),
                                           frequency) < 0)
    throw MediaError("Não foi possível converter a fala \"" + name + "\": " + SDL_GetError());
  const int bytes = static_cast<int>(samples.size() * sizeof(std::int16_t));
  cvt.len = bytes;
  cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) * cvt.len_mult + 1));
  if (cvt.buf == nullptr) throw MediaError("Memória insuficiente para a fala \"" + name + "\".");
  if (bytes > 0) SDL_memcpy(cvt.buf, samples.data(), static_cast<std::size_t>(bytes));
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    SDL_free(cvt.buf);
    throw MediaError("Não foi possível converter a fala \"" + name + "\": " + SDL_GetError());
  }
  const std::size_t converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes);
  channelAt(channel).chunk = ownedChunk(cvt.buf, converted / bytesPerFrame_ * bytesPerFrame_);
}

void SdlMediaDevice::close(int channel) {
  Channel& ch = channelAt(channel);
  Mix_HaltChannel(channel);
  ch.chunk.reset();
  ch.played = false;
  ch.path.clear();
  ch.plain.reset();
  ch.rate = 1.0;
  ch.pitch = 1.0;
  ch.firstFrame = 0;
  ch.bytesBefore = 0;
}

void SdlMediaDevice::play(int channel) {
  Channel& ch = channelAt(channel);
  if (!ch.chunk) return;
  Mix_HaltChannel(channel);
  ch.bytesBefore = 0;  // after a change of rate, what plays again is the rest made then
  start(channel, ch);
}

void SdlMediaDevice::start(int channel, Channel& ch) {
  Mix_UnregisterAllEffects(channel);  // a play that failed to start left its hook behind
  ch.progress.store(0);
  ch.played = true;
  // The hook goes on before the sound starts, so it sees every mixed byte; the
  // mixer drops it again when the channel ends or is halted.
  Mix_RegisterEffect(channel, countMixed, nullptr, &ch);
  Mix_PlayChannel(channel, ch.chunk.get(), 0);  // a failure to start is not reported
}

void SdlMediaDevice::countMixed(int, void*, int len, void* udata) {
  auto& progress = static_cast<Channel*>(udata)->progress;
  const std::uint32_t bytes = packedBytes(progress.load(std::memory_order_relaxed)) + static_cast<std::uint32_t>(len);
  progress.store(pack(bytes, nowMicros()), std::memory_order_release);
}

void SdlMediaDevice::stopAll() { Mix_HaltChannel(-1); }

void SdlMediaDevice::setRate(double rate) {
  // Stretching works on 16-bit samples, the format the mixer is opened with.
  if (bytesPerFrame_ == 2 * outputChannels_) rate_ = std::clamp(rate, 0.25, 4.0);
}

void SdlMediaDevice::changeRate(int channel, double rate) {
  Channel& ch = channelAt(channel);
  if (bytesPerFrame_ != 2 * outputChannels_) return;  // stretching works on 16-bit samples
  rate = std::clamp(rate, 0.25, 4.0);
  if (!ch.chunk || ch.path.empty() || !ch.played || rate == ch.rate || Mix_Playing(channel) == 0) return;
  collectLongSounds();
  // The rest is made from where the mixing has got to, then started where the
  // old sound has got to once it is halted, so nothing is heard twice or lost.
  const std::size_t begun = packedBytes(ch.progress.load(std::memory_order_acquire)) / bytesPerFrame_;
  const auto from = ch.firstFrame + static_cast<std::size_t>(static_cast<double>(begun) * ch.rate);
  ChunkPtr rest;
  try {
    rest = restFrom(ch, from, rate);
  } catch (const MediaError&) {
    return;  // the file is gone or unreadable now: it goes on at its old rate
  }
  if (!rest || Mix_Playing(channel) == 0) return;
  Mix_HaltChannel(channel);
  const std::size_t mixed = packedBytes(ch.progress.load(std::memory_order_acquire)) / bytesPerFrame_;
  const auto skip = static_cast<std::size_t>(static_cast<double>(mixed - begun) * ch.rate / rate);
  if (skip * bytesPerFrame_ >= rest->alen) return;  // it came to its end meanwhile
  ch.bytesBefore += std::uint64_t{mixed} * static_cast<std::uint64_t>(bytesPerFrame_);
  ch.firstFrame = from + static_cast<std::size_t>(static_cast<double>(skip) * rate);
  ch.rate = rate;
  ch.chunk = skip == 0 ? rest : viewOf(rest, skip * bytesPerFrame_);
  start(channel, ch);
}

SdlMediaDevice::ChunkPtr SdlMediaDevice::restFrom(Channel& ch, std::size_t frame, double rate) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(ch.path, error);
  if (error) throw MediaError(openFailure(ch.path, error.message() + "."));
  if (!ch.plain && !LongSound::IsFor(ch.path, size)) {
    // A short sound whose own-rate sound has left the cache: decoded again, at once.
    Mix_Chunk* raw = Mix_LoadWAV(ch.path.c_str());
    if (raw == nullptr) throw MediaError(openFailure(ch.path, Mix_GetError()));
    ch.plain = ChunkPtr(raw, Mix_FreeChunk);
  }
  if (ch.plain) {
    const std::size_t frames = ch.plain->alen / static_cast<std::size_t>(bytesPerFrame_);
    if (frame >= frames) return nullptr;
    if (rate == 1.0 && ch.pitch == 1.0) return viewOf(ch.plain, frame * bytesPerFrame_);
    const auto* samples = reinterpret_cast<const std::int16_t*>(ch.plain->abuf) + frame * outputChannels_;
    return openLong({}, std::make_unique<LongSound>(samples, frames - frame, frequency_, outputChannels_, rate, ch.pitch),
                    ch.path, ch.plain);
  }
  std::unique_ptr<LongSound> sound;
  try {
    sound = std::make_unique<LongSound>(ch.path, frequency_, outputChannels_, rate, ch.pitch, frame);
  } catch (const std::exception& failure) {
    throw MediaError(openFailure(ch.path, failure.what()));
  }
  if (sound->TotalBytes() == 0) return nullptr;
  return openLong({}, std::move(sound), ch.path);
}

void SdlMediaDevice::setVolume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  // Per channel, so whatever sounds on a player's channel gets it.
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
    Mix_Volume(channel, volume_ * MIX_MAX_VOLUME / 100);
}

bool SdlMediaDevice::isPlaying(int channel) const {
  return channelAt(channel).chunk && Mix_Playing(channel) != 0;
}

std::uint32_t SdlMediaDevice::lengthMs(int channel) const {
  const Channel& ch = channelAt(channel);
  return ch.chunk ? bytesToMs(ch.bytesBefore + ch.chunk->alen) : 0;
}

std::uint32_t SdlMediaDevice::positionMs(int channel) const {
  const Channel& ch = channelAt(channel);
  if (!ch.chunk || !ch.played) return 0;
  if (Mix_Playing(channel) == 0) return lengthMs(channel);  // played to its end
  const std::uint64_t progress = ch.progress.load(std::memory_order_acquire);
  const std::uint64_t mixed = packedBytes(progress);
  if (mixed == 0) return bytesToMs(ch.bytesBefore);
  // The last mixed buffer is being heard now: count it from the moment it was
  // mixed. Every buffer but the sound's last one is mixed whole.
  const std::uint64_t sinceMix = nowMicros() - packedMicros(progress);
  const std::uint64_t heardInBuffer = sinceMix * frequency_ / 1000000 * bytesPerFrame_;
  const std::uint64_t buffer = std::uint64_t(bufferFrames_) * bytesPerFrame_;
  const std::uint64_t before = (mixed - 1) / buffer * buffer;
  return bytesToMs(ch.bytesBefore + std::min(before + heardInBuffer, mixed));
}

std::uint32_t SdlMediaDevice::bytesToMs(std::uint64_t bytes) const {
  const std::uint64_t rate = std::uint64_t(frequency_) * bytesPerFrame_;
  return static_cast<std::uint32_t>((bytes * 1000 + rate / 2) / rate);
}

SdlMediaDevice::Decoded SdlMediaDevice::decode(const std::string& programPath, double pitch) {
  const std::string path = systemPath(programPath);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Only a missing file is "not there": a link loop or a folder that cannot be entered has the system's reason.
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
    throw MediaError(openFailure(programPath, error.message() + "."));
  if (!fs::exists(status)) throw MediaError(openFailure(programPath, "o arquivo não existe."));
  if (!fs::is_regular_file(status)) throw MediaError(openFailure(programPath, "não é um arquivo."));
  // Read before decoding, so a file changed meanwhile is decoded again next time.
  const fs::file_time_type modified = fs::last_write_time(path, error);
  const std::uintmax_t size = error ? 0 : fs::file_size(path, error);
  if (error) throw MediaError(openFailure(programPath, "o arquivo não pôde ser lido."));
  // Bounds before anything is decoded: a huge or lying file would cost seconds and gigabytes.
  if (size > kMaxRecordingBytes) throw MediaError(openFailure(programPath, tooBig()));
  if (const auto seconds = wavSeconds(path, size); seconds && *seconds > kMaxRecordingSeconds)
    throw MediaError(openFailure(programPath, tooLong()));

  const double rate = rate_;
  const bool asRecorded = rate == 1.0 && pitch == 1.0;
  const std::string key = cacheKey(path, rate, pitch);
  collectLongSounds();
  const std::string plainKey = cacheKey(path, 1.0);
  if (ChunkPtr hit = cached(key, modified, size)) return {hit, asRecorded ? hit : cached(plainKey, modified, size)};
  if (ChunkPtr making = beingMade(key, modified, size))
    return {making, asRecorded ? nullptr : cached(plainKey, modified, size)};
  ChunkPtr plain = asRecorded ? nullptr : cached(plainKey, modified, size);
  if (!plain) {
    if (LongSound::IsFor(path, size)) {
      std::unique_ptr<LongSound> sound;
      try {
        sound = std::make_unique<LongSound>(path, frequency_, outputChannels_, rate, pitch);
      } catch (const std::exception& failure) {
        throw undecodable(path, programPath, failure.what());
      }
      if (sound->TotalBytes() * rate / (static_cast<double>(frequency_) * bytesPerFrame_) > kMaxRecordingSeconds)
        throw MediaError(openFailure(programPath, tooLong()));
      return {openLong({key, modified, size, nullptr}, std::move(sound), programPath), nullptr};
    }
    Mix_Chunk* raw = Mix_LoadWAV(path.c_str());
    if (raw == nullptr) throw undecodable(path, programPath, Mix_GetError());
    plain = ChunkPtr(raw, Mix_FreeChunk);  // freed once no channel and no cache entry holds it
    if (plain->alen / (static_cast<double>(frequency_) * bytesPerFrame_) > kMaxRecordingSeconds)
      throw MediaError(openFailure(programPath, tooLong()));
    insertInCache({plainKey, modified, size, plain});
    if (asRecorded) return {plain, plain};
  }
  // A long sound is stretched piece by piece ahead of its playback, so it starts at once.
  if (plain->alen > static_cast<Uint32>(kWholeStretchSeconds * frequency_ * bytesPerFrame_)) {
    auto sound = std::make_unique<LongSound>(reinterpret_cast<const std::int16_t*>(plain->abuf),
                                             plain->alen / bytesPerFrame_, frequency_, outputChannels_, rate, pitch);
    return {openLong({key, modified, size, nullptr}, std::move(sound), programPath, plain), plain};
  }
  ChunkPtr stretched = stretch(*plain, rate, pitch);
  insertInCache({key, modified, size, stretched});
  return {stretched, plain};
}

SdlMediaDevice::ChunkPtr SdlMediaDevice::openLong(CacheEntry entry, std::unique_ptr<LongSound> sound,
                                                  const std::string& programPath, ChunkPtr source) {
  const std::size_t bytes = sound->TotalBytes();
  auto* buffer = static_cast<Uint8*>(SDL_calloc(1, std::max<std::size_t>(bytes, 1)));
  if (buffer == nullptr) throw MediaError(openFailure(programPath, "memória insuficiente para o som."));
  entry.chunk = ownedChunk(buffer, bytes);
  // A fifth of a second is there before it plays; the thread stays far ahead after that.
  sound->Start(buffer, static_cast<std::size_t>(frequency_ / 5) * bytesPerFrame_);
  ChunkPtr playable = entry.chunk;
  longSounds_.push_back({std::move(entry), std::move(source), std::move(sound)});
  return playable;
}

void SdlMediaDevice::collectLongSounds() {
  // Only a whole sound goes into the cache: one still being made is found among these.
  for (auto making = longSounds_.begin(); making != longSounds_.end();) {
    // A rest at another rate that no channel sounds any more is dropped, its thread first.
    if (making->entry.key.empty() && making->entry.chunk.use_count() == 1) {
      making = longSounds_.erase(making);
      continue;
    }
    if (!making->sound->Done()) {
      ++making;
      continue;
    }
    if (!making->entry.key.empty() && making->entry.chunk->alen <= cacheLimit_)
      insertInCache(std::move(making->entry));
    making = longSounds_.erase(making);
  }
}

std::size_t SdlMediaDevice::soundsBeingMade() const {
  return static_cast<std::size_t>(std::count_if(longSounds_.begin(), longSounds_.end(),
                                                [](const LongMaking& making) { return !making.sound->Done(); }));
}

SdlMediaDevice::ChunkPtr SdlMediaDevice::beingMade(const std::string& key, fs::file_time_type modified,
                                                   std::uintmax_t size) const {
  for (const LongMaking& making : longSounds_)
    if (making.entry.key == key && making.entry.modified == modified && making.entry.size == size)
      return making.entry.chunk;
  return nullptr;
}

SdlMediaDevice::ChunkPtr SdlMediaDevice::cached(const std::string& key, fs::file_time_type modified,
                                                std::uintmax_t size) {
  const auto found = cacheIndex_.find(key);
  if (found == cacheIndex_.end()) return nullptr;
  auto entry = found->second;
  if (entry->modified == modified && entry->size == size) {
    cache_.splice(cache_.begin(), cache_, entry);
    return entry->chunk;
  }
  cachedBytes_ -= entry->chunk->alen;  // the file changed: decode it again
  cacheIndex_.erase(found);
  cache_.erase(entry);
  return nullptr;
}

SdlMediaDevice::ChunkPtr SdlMediaDevice::stretch(const Mix_Chunk& plain, double rate, double pitch) const {
  const std::size_t frames = plain.alen / static_cast<std::size_t>(bytesPerFrame_);
  const std::vector<std::int16_t> samples = Stretch(reinterpret_cast<const std::int16_t*>(plain.abuf), frames,
                                                    frequency_, outputChannels_, rate, pitch);
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  auto* buffer = static_cast<Uint8*>(SDL_malloc(std::max<std::size_t>(bytes, 1)));
  if (buffer == nullptr) throw MediaError("Memória insuficiente para o som.");
  std::memcpy(buffer, samples.data(), bytes);
  return ownedChunk(buffer, bytes);
}

void SdlMediaDevice::insertInCache(CacheEntry entry) {
  cachedBytes_ += entry.chunk->alen;
  cache_.push_front(std::move(entry));
  cacheIndex_[cache_.front().key] = cache_.begin();
  // Dropping an entry only drops the cache's hold: a channel still using it keeps it.
  while (cachedBytes_ > cacheLimit_ && !cache_.empty()) {
    cachedBytes_ -= cache_.back().chunk->alen;
    cacheIndex_.erase(cache_.back().key);
    cache_.pop_back();
  }
}
