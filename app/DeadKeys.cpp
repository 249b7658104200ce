/*
 * Turns accent keys and typed characters into the Windows-1252 bytes to put into the text, keeping
 * one waiting accent as the only state between calls. The first accent is stored and answered with
 * an empty result; the next key takes it out again. That key's answer comes from a search of the
 * composite table or, where no row matches, from the accent's standalone character. Keys must
 * arrive in typing order, since each answer depends on what the previous call left waiting.
 */
#include "DeadKeys.h"

namespace winkeys {
namespace {

struct Composite {
  winkeys::Accent accent;
  char base;
  std::uint8_t letter;
};

// Every accented letter of Windows-1252 with the accent and base letter it is typed with.
constexpr Composite kComposites[] = {
    {Accent::Grave, 'A', 0xC0}, {Accent::Grave, 'E', 0xC8}, {Accent::Grave, 'I', 0xCC},
    {Accent::Grave, 'O', 0xD2}, {Accent::Grave, 'U', 0xD9}, {Accent::Grave, 'a', 0xE0},
    {Accent::Grave, 'e', 0xE8}, {Accent::Grave, 'i', 0xEC}, {Accent::Grave, 'o', 0xF2},
    {Accent::Grave, 'u', 0xF9},
    {Accent::Acute, 'A', 0xC1}, {Accent::Acute, 'E', 0xC9}, {Accent::Acute, 'I', 0xCD},
    {Accent::Acute, 'O', 0xD3}, {Accent::Acute, 'U', 0xDA}, {Accent::Acute, 'Y', 0xDD},
    {Accent::Acute, 'a', 0xE1}, {Accent::Acute, 'e', 0xE9}, {Accent::Acute, 'i', 0xED},
    {Accent::Acute, 'o', 0xF3}, {Accent::Acute, 'u', 0xFA}, {Accent::Acute, 'y', 0xFD},
    {Accent::Circumflex, 'A', 0xC2}, {Accent::Circumflex, 'E', 0xCA}, {Accent::Circumflex, 'I', 0xCE},
    {Accent::Circumflex, 'O', 0xD4}, {Accent::Circumflex, 'U', 0xDB}, {Accent::Circumflex, 'a', 0xE2},
    {Accent::Circumflex, 'e', 0xEA}, {Accent::Circumflex, 'i', 0xEE}, {Accent::Circumflex, 'o', 0xF4},
    {Accent::Circumflex, 'u', 0xFB},
    {Accent::Tilde, 'A', 0xC3}, {Accent::Tilde, 'N', 0xD1}, {Accent::Tilde, 'O', 0xD5},
    {Accent::Tilde, 'a', 0xE3}, {Accent::Tilde, 'n', 0xF1}, {Accent::Tilde, 'o', 0xF5},
    {Accent::Diaeresis, 'A', 0xC4}, {Accent::Diaeresis, 'E', 0xCB}, {Accent::Diaeresis, 'I', 0xCF},
    {Accent::Diaeresis, 'O', 0xD6}, {Accent::Diaeresis, 'U', 0xDC}, {Accent::Diaeresis, 'Y', 0x9F},
    {Accent::Diaeresis, 'a', 0xE4}, {Accent::Diaeresis, 'e', 0xEB}, {Accent::Diaeresis, 'i', 0xEF},
    {Accent::Diaeresis, 'o', 0xF6}, {Accent::Diaeresis, 'u', 0xFC}, {Accent::Diaeresis, 'y', 0xFF},
    {Accent::Ring, 'A', 0xC5}, {Accent::Ring, 'a', 0xE5},
    {Accent::Cedilla, 'C', 0xC7}, {Accent::Cedilla, 'c', 0xE7},
    {Accent::Caron, 'S', 0x8A}, {Accent::Caron, 's', 0x9A}, {Accent::Caron, 'Z', 0x8E},
    {Accent::Caron, 'z', 0x9E},
};

}  // namespace

// Ring, Caron and Other have no case and fall to the default, so Ring followed by 'x' types "?x".
std::uint8_t SpacingAccent(winkeys::Accent accent) {
  switch (accent) {
    case Accent::Grave: return '`';
    case Accent::Acute: return 0xB4;
    case Accent::Circumflex: return '^';
    case Accent::Tilde: return '~';
    case Accent::Diaeresis: return 0xA8;
    case Accent::Cedilla: return 0xB8;
    case Accent::Macron: return 0xAF;
    default: return '?';
  }
}

// Scans the table for an exact match, so case matters: Acute with 'e' gives 0xE9, with 'E' 0xC9.
// Acute with 'n' has no row and gives nullopt, as does Macron or Other with any base.
std::optional<std::uint8_t> Compose(winkeys::Accent accent, std::uint8_t base) {
  for (const Composite& c : kComposites)
    if (c.accent == accent && static_cast<std::uint8_t>(c.base) == base) return c.letter;
  return std::nullopt;
}

std::vector<std::uint8_t> DeadKeys::AccentKey(winkeys::Accent accent) {
  if (!pending_) {
    pending_ = accent;
    return {};
  }
  // A second accent key types both accents and leaves none pending.
  const winkeys::Accent first = *pending_;
  pending_.reset();
  return {SpacingAccent(first), SpacingAccent(accent)};
}

// With Circumflex waiting, 'a' gives the single byte 0xE2 and 'x' gives '^' then 'x'. With nothing
// waiting, c comes back unchanged.
std::vector<std::uint8_t> DeadKeys::CharacterKey(std::uint8_t c) {
  if (!pending_) return {c};
  const winkeys::Accent accent = *pending_;
  // Cleared before the three outcomes below, so the accent is used up whichever one is taken.
  pending_.reset();
  // No table row has a space as its base, so without this test a space would type the accent and a
  // space.
  if (c == ' ') return {SpacingAccent(accent)};
  if (const auto letter = Compose(accent, c)) return {*letter};
  return {SpacingAccent(accent), c};
}

std::vector<std::uint8_t> DeadKeys::TypePending() {
  if (!pending_) return {};
  const winkeys::Accent accent = *pending_;
  pending_.reset();
  return {SpacingAccent(accent)};
}

}  // namespace winkeys
