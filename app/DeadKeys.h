#pragma once
// Dead keys as a Windows keyboard composes them: an accent key types nothing
// by itself and waits for the next character. A letter the accent combines
// with becomes one accented letter; a space gives the accent itself; any other
// character, or a second accent key, gives both characters in turn. Only
// letters Windows-1252 holds are composed. No Qt: the Qt side tells which key
// is an accent key.
#include <cstdint>
#include <optional>
#include <vector>

namespace winkeys {

enum class Accent { Grave, Acute, Circumflex, Tilde, Diaeresis, Ring, Cedilla, Caron, Macron, Other };

// The accent on its own (what the accent key and a space type): "`", "´",
// "^", "~", "¨", "¸", "¯"; "?" for accents Windows-1252 has no character for.
std::uint8_t SpacingAccent(Accent accent);

// The Windows-1252 letter the accent makes of base, if there is one ("é" of ´ and e).
std::optional<std::uint8_t> Compose(Accent accent, std::uint8_t base);

// The keyboard's one pending accent, fed every accent key and every typed
// character in order; each call answers the characters typed by that key.
class DeadKeys {
 public:
  std::vector<std::uint8_t> AccentKey(Accent accent);
  std::vector<std::uint8_t> CharacterKey(std::uint8_t c);
  // The pending accent typed by itself and no longer pending (nothing when none is).
  std::vector<std::uint8_t> TypePending();
  bool Pending() const { return pending_.has_value(); }
  void Reset() { pending_.reset(); }

 private:
  std::optional<Accent> pending_;
};

}  // namespace winkeys
