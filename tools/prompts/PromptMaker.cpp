/*
 * Turns one table entry into one finished library file by running outside programs in sequence.
 * The entry's kind chooses how a scratch file is produced: converted text, synthesised speech, or
 * a tone or silence from sox. Sounds whose name ends in .mp3 then pass through the encoder, and
 * the result is moved to its target last. Any step that fails throws MakeError or a filesystem
 * error before that move, so a half-made scratch file does not reach the library.
 */
#include "PromptMaker.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Cp1252.h"

// Handed to posix_spawnp so that the tools inherit this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Sound format of every recording: 22.05 kHz mono, 16-bit before encoding.
const char* const kRate = "22050";

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the subtraction would wrap for a string shorter than the
  // tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The Debian package that brings a program, for the message when it is missing.
std::string packageOf(const std::string& program) {
  // Only the last path part counts, so "/usr/bin/sox" still names the package sox. Other programs
  // give an empty string, and the message then leaves out the install hint.
  std::string name = fs::path(program).filename().string();
  return name == "espeak-ng" || name == "lame" || name == "sox" ? name : std::string();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Stream writes are buffered, so without the flush a full disk could go unnoticed here.
  if (!out.flush()) throw MakeError("cannot write " + path);
}

// A scratch-file stem unique to one library file, so parallel runs never meet.
std::string scratchStem(const std::string& workFolder, const prompttable::Entry& entry) {
  // Folder and file both go in, since the same file name may occur in several folders. "Main" with
  // "Bom Dia.mp3" gives "Main_Bom_Dia.mp3", and suffixes such as ".raw.wav" are added after that.
  std::string stem = entry.folder + "_" + entry.file;
  for (char& c : stem)
    if (c == ' ' || c == '/' || c == '\\') c = '_';
  return (fs::path(workFolder) / stem).string();
}

}  // namespace

PromptMaker::PromptMaker(SoundTools tools, std::string outRoot, std::string workFolder)
    : tools_(std::move(tools)), outRoot_(std::move(outRoot)), workFolder_(std::move(workFolder)) {}

void PromptMaker::run(const std::vector<std::string>& argv) const {
  std::vector<char*> args;
  // The pointers refer to the strings in argv, which outlive the call. No shell is involved, so
  // spaces and quotes in an argument need no escaping.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // The name is searched for in PATH. The error comes back as the return value, not through errno.
  int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (err != 0) {
    std::string package = packageOf(argv[0]);
    throw MakeError("cannot run " + argv[0] + ": " + std::strerror(err) +
                    (package.empty() ? "" : "; install the Debian package " + package +
                                                " (apt-get install " + package + ")"));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal may interrupt the wait while the child still runs, so EINTR just waits again.
    if (errno != EINTR) throw MakeError("lost track of " + argv[0] + ": " + std::strerror(errno));
  }
  // A tool killed by a signal counts as failed, as does one with a nonzero exit code.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string command;
    for (const std::string& a : argv) command += (command.empty() ? "" : " ") + a;
    throw MakeError("failed: " + command);
  }
}

// The text as 16-bit WAV at scratch + ".wav": silence trimmed at both ends and
// a short pause kept after it, loudness evened out across recordings.
void PromptMaker::speak(const std::string& text, const std::string& scratch) const {
  writeFile(scratch + ".in.txt", text);
  // The text travels in a file, so one that starts with a dash is not taken for an option. "-b 1"
  // declares it as UTF-8.
  run({tools_.espeak, "-v", tools_.voice, "-s", std::to_string(tools_.rate), "-b", "1", "-f", scratch + ".in.txt",
       "-w", scratch + ".raw.wav"});
  // The silence effect trims only the start of a sound, so the audio is reversed, trimmed again
  // and turned back. The padding has to come last, or the trimming would remove it: 0.02 s before
  // and 0.06 s after.
  run({tools_.sox, "-V1", scratch + ".raw.wav", "-r", kRate, "-c", "1", "-b", "16", scratch + ".wav",
       "silence", "1", "0.001", "0.05%", "reverse", "silence", "1", "0.001", "0.05%", "reverse",
       "gain", "-n", "-1", "pad", "0.02", "0.06"});
}

void PromptMaker::make(const prompttable::Entry& entry) const {
  using prompttable::Kind;
  fs::create_directories(workFolder_);
  fs::path target = fs::path(outRoot_) / entry.folder / entry.file;
  fs::create_directories(target.parent_path());
  std::string scratch = scratchStem(workFolder_, entry);
  std::string made;  // the finished scratch file, moved into place at the end

  switch (entry.kind) {
    case Kind::Text:
      made = scratch + ".out.txt";
      writeFile(made, textFileBytes(entry.text));
      break;
    case Kind::Speech:
      speak(entry.text, scratch);
      made = scratch + ".wav";
      break;
    case Kind::ErrorSound:  // two short low beeps
      made = scratch + ".wav";
      // One beep is 0.12 s of tone plus 0.08 s of silence; "repeat 1" plays it once more, 0.4 s in
      // all. The short fades avoid clicks at the edges.
      run({tools_.sox, "-V1", "-n", "-r", kRate, "-c", "1", "-b", "16", made, "synth", "0.12", "square", "196",
           "gain", "-14", "fade", "0.005", "0.12", "0.02", "pad", "0", "0.08", "repeat", "1"});
      break;
    case Kind::Silence:
      made = scratch + ".wav";
      // The null input has no end of its own, so the trim is what makes this half a second long.
      run({tools_.sox, "-V1", "-n", "-r", kRate, "-c", "1", "-b", "16", made, "trim", "0", "0.5"});
      break;
  }
  // Names with another ending, such as "erro.wav", keep the WAV as it is.
  if (entry.kind != Kind::Text && endsWith(entry.file, ".mp3")) {
    // 64 kbit/s frames are large enough to carry the encoder-delay record, so decoders trim the lead-in.
    run({tools_.lame, "--quiet", "-m", "m", "-b", "64", made, scratch + ".mp3"});
    made = scratch + ".mp3";
  }

  std::error_code moved;
  fs::rename(made, target, moved);
  // A rename cannot cross file systems, so a work folder on another one needs a copy. This
  // overload throws if the copy fails too.
  if (moved) fs::copy_file(made, target, fs::copy_options::overwrite_existing);
  // Each kind leaves a different set of scratch files; removing one that is not there is no error.
  for (const char* left : {".in.txt", ".raw.wav", ".wav", ".mp3", ".out.txt"}) fs::remove(scratch + left, moved);
}

std::string PromptMaker::textFileBytes(const std::string& utf8Text) {
  std::string bytes;
  std::size_t start = 0;
  int number = 1;
  for (;;) {
    std::size_t end = utf8Text.find('\n', start);
    std::string line = utf8Text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string converted = cp1252::fromUtf8(line);
    // Converting back and comparing detects characters that Windows-1252 cannot hold, so they stop
    // the run rather than being changed silently.
    if (cp1252::toUtf8(converted) != line)
      throw MakeError("text line " + std::to_string(number) + " holds a character outside Windows-1252");
    bytes += converted;
    if (end == std::string::npos) break;
    // An empty line gets no space, and a line already ending in one gets no second. "A\nB" becomes
    // "A \r\nB\r\n": the last line leaves the loop above, before the space is added.
    if (!converted.empty() && converted.back() != ' ') bytes += ' ';
    bytes += "\r\n";
    start = end + 1;
    ++number;
  }
  return bytes + "\r\n";
}
