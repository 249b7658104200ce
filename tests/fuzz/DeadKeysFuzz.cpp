// libFuzzer target: any run of accent keys and typed characters gives what a
// Windows keyboard types: nothing for the first accent, the one letter it makes
// with a character it combines with, the accent itself before a space, and
// both characters in turn otherwise; at most one accent is ever pending.
#include "DeadKeys.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using winkeys::Accent;

namespace {

constexpr int kAccents = 10;  // Grave to Other

[[noreturn]] void Fail(const char* what, std::size_t at) {
  std::fprintf(stderr, "%s at event %zu\n", what, at);
  std::abort();
}

}  // namespace

// Each byte is an event: 0xF0 and up an accent key (its low bits choose which),
// any other byte a typed character.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  winkeys::DeadKeys keys;
  std::optional<Accent> pending;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t event = data[i];
    std::vector<std::uint8_t> typed;
    std::vector<std::uint8_t> expected;
    if (event >= 0xF0) {
      const auto accent = static_cast<Accent>((event - 0xF0) % kAccents);
      typed = keys.AccentKey(accent);
      if (pending) expected = {winkeys::SpacingAccent(*pending), winkeys::SpacingAccent(accent)};
      pending = pending ? std::nullopt : std::optional<Accent>(accent);
    } else {
      typed = keys.CharacterKey(event);
      if (!pending) {
        expected = {event};
      } else if (event == ' ') {
        expected = {winkeys::SpacingAccent(*pending)};
      } else if (const auto letter = winkeys::Compose(*pending, event)) {
        // A composed letter is another letter than its base, and never a control character.
        if (*letter == event || *letter < 0x80) Fail("a composed letter that is no accented letter", i);
        expected = {*letter};
      } else {
        expected = {winkeys::SpacingAccent(*pending), event};
      }
      pending.reset();
    }
    if (typed != expected) Fail("typed characters differ from the keyboard's rule", i);
    if (keys.Pending() != pending.has_value()) Fail("the pending accent is lost or kept wrongly", i);
  }
  return 0;
}
