// libFuzzer target: any settings file's text is read without fault, and what is
// read, written again, reads back the same; any values written read back whole.
#include "SettingsText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s:\n%s\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const settingstext::Values read = settingstext::Parse(text);
  const std::string written = settingstext::Format(read);
  if (settingstext::Parse(written) != read) Fail("read, written and read again differs", written);

  // The same bytes as values of the program's own kind of keys ("group/name"):
  // each value a piece of the input up to a byte 0xFF.
  settingstext::Values values;
  std::size_t start = 0;
  for (int n = 0; start <= text.size(); ++n) {
    const std::size_t end = std::min(text.find('\xFF', start), text.size());
    values["g" + std::to_string(n % 3) + "/k" + std::to_string(n)] = text.substr(start, end - start);
    start = end + 1;
  }
  const std::string stored = settingstext::Format(values);
  if (settingstext::Parse(stored) != values) Fail("written values read back otherwise", stored);
  return 0;
}
