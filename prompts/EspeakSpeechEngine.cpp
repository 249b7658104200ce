#include "EspeakSpeechEngine.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdint>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace {
// Where the callback puts the samples of the text being synthesised: synthesis is
// synchronous and on the calling thread, so one buffer per thread is enough.
thread_local std::vector<std::int16_t>* collecting = nullptr;

int Collect(short* samples, int count, espeak_EVENT*) {
  if (collecting && samples && count > 0) collecting->insert(collecting->end(), samples, samples + count);
  return 0;  // go on
}

// The library is set up once per process and left up: ending it and setting it up
// again can hang its own thread. Returns its sample rate, or 0 or less on failure.
int LibrarySampleRate() {
  // DONT_EXIT: a missing data folder must not end the program.
  static const int rate = [] {
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (r > 0) espeak_SetSynthCallback(Collect);
    return r;
  }();
  return rate;
}

const char* const kDamaged = "Os dados do sintetizador de voz estão danificados.";
const char* const kNoLibraryText = "O sintetizador de voz não pôde ser iniciado.";
std::string NoVoiceText(const std::string& voice) { return "A voz \"" + voice + "\" do sintetizador não está instalada."; }

#ifndef _WIN32
// How long the proof may take before the engine counts as broken (a hang is a failure too).
constexpr int kProbeTimeoutMs = 10000;

// The child's answers besides a count of samples.
constexpr std::int64_t kNoLibrary = -1;
constexpr std::int64_t kNoVoice = -2;

// The child is this same program started again with this variable naming the voice:
// a fresh process, since a fork of a program with threads (a sanitizer's, Qt's) can
// hang in the child on a lock another thread held.
constexpr const char* kProofVariable = "VOZINDA_PROVE_SPEECH_VOICE";

// In the child: sets the library up, synthesises the probe text and writes on its
// standard output how many samples came back, or why it could not. Never returns.
[[noreturn]] void ProveInChild(const std::string& voice) {
  std::int64_t count = 0;
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) {
    count = kNoLibrary;
  } else if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
    count = kNoVoice;
  } else {
    std::vector<std::int16_t> samples;
    collecting = &samples;
    espeak_SetSynthCallback(Collect);
    const std::string text = EspeakSpeechEngine::kProbeText;
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakENDPAUSE, nullptr,
                     nullptr) == EE_OK)
      count = static_cast<std::int64_t>(samples.size());
  }
  [[maybe_unused]] const auto written = write(STDOUT_FILENO, &count, sizeof count);
  _exit(0);
}

// Started as the child, the program proves the engine before anything else of it runs.
[[maybe_unused]] const bool kStartedAsProof = [] {
  if (const char* voice = getenv(kProofVariable)) ProveInChild(voice);
  return false;
}();

// Starts the child proving voice, answering on answer; its pid, or -1.
pid_t StartProof(const std::string& voice, int answer) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable)
    if (std::string(*variable).rfind(std::string(kProofVariable) + "=", 0) != 0) variables.emplace_back(*variable);
  variables.push_back(std::string(kProofVariable) + "=" + voice);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  char program[] = "/proc/self/exe";
  char* argv[] = {program, nullptr};

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, answer, STDOUT_FILENO);
  pid_t pid = -1;
  if (posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}
#endif
}  // namespace

EspeakSpeechEngine::EspeakSpeechEngine(const std::string& voice) : voice_(voice) {
#ifndef _WIN32
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;  // no proof possible: the library is used unproved
  if (pipeEnds[1] <= STDERR_FILENO) {  // a program started with its standard output closed
    const int moved = fcntl(pipeEnds[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(pipeEnds[1]);
    pipeEnds[1] = moved;
  }
  if (pipeEnds[1] < 0) {
    close(pipeEnds[0]);
    return;
  }
  const pid_t pid = StartProof(voice_, pipeEnds[1]);
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    return;
  }
  probePid_ = pid;
  probeAnswer_ = pipeEnds[0];
#endif
}

EspeakSpeechEngine::~EspeakSpeechEngine() {
#ifndef _WIN32
  if (probePid_ > 0) {
    kill(probePid_, SIGKILL);
    waitpid(probePid_, nullptr, 0);
  }
  if (probeAnswer_ >= 0) close(probeAnswer_);
#endif
}

void EspeakSpeechEngine::Prepare() {
  if (prepared_) return;
  prepared_ = true;
#ifndef _WIN32
  if (probePid_ > 0) {
    std::int64_t count = 0;
    pollfd answer{probeAnswer_, POLLIN, 0};
    const bool answered = poll(&answer, 1, kProbeTimeoutMs) == 1 &&
                          read(probeAnswer_, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
    if (!answered) kill(probePid_, SIGKILL);
    int status = 0;
    waitpid(probePid_, &status, 0);
    probePid_ = -1;
    close(probeAnswer_);
    probeAnswer_ = -1;
    // A child that died, hung or synthesised nothing proves the data broken.
    if (answered && WIFEXITED(status) && count == kNoLibrary) {
      failure_ = kNoLibraryText;
      return;
    }
    if (answered && WIFEXITED(status) && count == kNoVoice) {
      failure_ = NoVoiceText(voice_);
      return;
    }
    if (!answered || !WIFEXITED(status) || count <= 0) {
      failure_ = kDamaged;
      return;
    }
  }
#endif
  sampleRate_ = LibrarySampleRate();
  if (sampleRate_ <= 0) {
    failure_ = kNoLibraryText;
    return;
  }
  if (espeak_SetVoiceByName(voice_.c_str()) != EE_OK) failure_ = NoVoiceText(voice_);
}

SpeechSound EspeakSpeechEngine::Synthesize(const std::string& utf8Text, double rate, bool pauseAtEnd) {
  Prepare();
  if (!failure_.empty()) throw SpeechError(failure_);
  // The engine's own rate keeps the pitch; it goes past its nominal 450 words a minute
  // (3.0 times the library's 160) by speeding its sound up.
  const int wordsPerMinute = std::clamp(static_cast<int>(kLibraryRate * rate + 0.5), espeakRATE_MINIMUM, 3 * espeakRATE_MAXIMUM);
  espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
  SpeechSound sound;
  sound.sampleRate = sampleRate_;
  collecting = &sound.samples;
  // The library ends its text at a NUL: a NUL in the text is read as the space it stands for.
  std::string text = utf8Text;
  std::replace(text.begin(), text.end(), '\0', ' ');
  // With the end pause, a text ending in a comma ends with a comma's pause, one ending in a word with a full stop's.
  const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8 | (pauseAtEnd ? espeakENDPAUSE : 0), nullptr, nullptr);
  collecting = nullptr;
  if (result != EE_OK) throw SpeechError("O sintetizador de voz falhou.");
  // The voice opens some words with silence (about 50 ms before "casa"): drop it, so the word is heard at once.
  // A text with nothing to say (punctuation alone) keeps its silence.
  auto& samples = sound.samples;
  const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
  if (first != samples.end()) samples.erase(samples.begin(), first);
  return sound;
}

std::unique_ptr<SpeechEngine> MakeSpeechEngine() { return std::make_unique<EspeakSpeechEngine>(); }
