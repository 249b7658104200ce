// libFuzzer target: any run of dead keys, Compose keys and typed characters, on
// either kind of layout, loses nothing and swallows nothing for good: a typed
// character types nothing only while a sequence is still pending, a character
// with nothing pending types itself, and on the Brazilian layout a dead key and
// the next character type what the program's own rules type.
#include "LocaleCompose.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr char kComposeFile[] = R"(
<dead_acute> <space>               : "'"
<dead_acute> <e>                   : "é"
<dead_acute> <c>                   : "ç"
<dead_acute> <dead_acute>          : "´"
<dead_acute> <dead_diaeresis> <space> : "΅"
<dead_diaeresis> <space>           : "\""
<dead_tilde> <a>                   : "ã"
<dead_circumflex> <dead_tilde> <o> : "ỗ"
<Multi_key> <apostrophe> <e>       : "é"
<Multi_key> <minus> <minus> <minus> : "—"
<Multi_key> <minus> <minus> <period> : "–"
<Multi_key> <o> <e>                : oe
<Multi_key> <dead_acute> <e>       : "é"
<Multi_key> <Multi_key>            : ""
)";

constexpr xkb_keysym_t kComposeKeys[] = {XKB_KEY_dead_grave,      XKB_KEY_dead_acute,     XKB_KEY_dead_circumflex,
                                         XKB_KEY_dead_tilde,      XKB_KEY_dead_diaeresis, XKB_KEY_dead_abovering,
                                         XKB_KEY_dead_caron,      XKB_KEY_dead_macron,    XKB_KEY_dead_stroke,
                                         XKB_KEY_dead_belowdot,   XKB_KEY_Multi_key};
constexpr std::size_t kComposeKeyCount = sizeof kComposeKeys / sizeof kComposeKeys[0];

[[noreturn]] void Fail(const char* what, std::size_t at) {
  std::fprintf(stderr, "%s at event %zu\n", what, at);
  std::abort();
}

}  // namespace

// Each byte is an event: 0xE0 and up a dead key or the Compose key (its low
// bits choose which, bit 4 the layout), any other byte a typed character.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const localecompose::Table table = localecompose::Table::FromText(kComposeFile);
  localecompose::Composer composer(table);
  std::optional<winkeys::Accent> brazilianAccent;  // a dead key the Brazilian rules hold, with nothing before it
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t event = data[i];
    if (event >= 0xE0) {
      const xkb_keysym_t keysym = kComposeKeys[(event & 0x0F) % kComposeKeyCount];
      const auto layout = (event & 0x10) ? localecompose::Layout::Brazilian : localecompose::Layout::Other;
      const bool fresh = !composer.Pending();
      composer.ComposeKey(keysym, layout);
      const auto accent = localecompose::AccentOf(keysym);
      brazilianAccent = fresh && accent && layout == localecompose::Layout::Brazilian ? accent : std::nullopt;
      continue;
    }
    const bool pending = composer.Pending();
    const std::vector<std::uint8_t> typed = composer.CharacterKey(event);
    if (!pending && typed != std::vector<std::uint8_t>{event}) Fail("a character with nothing pending is not itself", i);
    if (typed.empty() != composer.Pending()) Fail("a character was swallowed with nothing pending", i);
    if (brazilianAccent) {
      winkeys::DeadKeys own;
      own.AccentKey(*brazilianAccent);
      if (typed != own.CharacterKey(event)) Fail("the Brazilian layout's dead key differs from the program's rules", i);
    }
    brazilianAccent.reset();
  }
  return 0;
}
