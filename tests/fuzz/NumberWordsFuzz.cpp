// libFuzzer target: any text given as a number gives no words or words alone
// (letters and spaces, no digits, valid UTF-8), and leading zeros of a whole
// number change nothing.
#include "NumberWords.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& input, const std::string& words) {
  std::fprintf(stderr, "input \"%s\" gave \"%s\"\n", input.c_str(), words.c_str());
  std::abort();
}

// Lower-case letters (with the accented ones of Portuguese, two bytes of UTF-8 each) and single spaces.
bool AreWords(const std::string& words) {
  if (words.empty() || words.front() == ' ' || words.back() == ' ') return false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto c = static_cast<unsigned char>(words[i]);
    if (c >= 'a' && c <= 'z') continue;
    if (c == ' ') {
      if (words[i + 1] == ' ') return false;
      continue;
    }
    if (c == 0xC3 && i + 1 < words.size() && (static_cast<unsigned char>(words[i + 1]) & 0xC0) == 0x80) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (const auto words = numberwords::NumberText(input); words && !AreWords(*words)) Fail(input, *words);
  const auto whole = numberwords::WholeNumber(input);
  if (whole && !AreWords(*whole)) Fail(input, *whole);
  if (!input.empty() && input.size() < 40) {
    const auto padded = numberwords::WholeNumber("0" + input);
    if (padded != whole) Fail("0" + input, padded.value_or("<none>"));
  }
  return 0;
}
