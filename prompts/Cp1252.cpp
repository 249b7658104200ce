/*
 * Converts between Windows-1252 and Unicode through one 32-entry table; all other bytes equal
 * their code points. The text functions walk their input and use the single-character ones for
 * each decoded character, so both directions share the same mapping.
 */
#include "Cp1252.h"

#include "Utf8.h"

namespace cp1252 {
namespace {

// 0x80..0x9F; 0 marks the undefined bytes.
constexpr char32_t kHighTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char32_t toUnicode(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F && kHighTable[byte - 0x80] != 0)
    return kHighTable[byte - 0x80];
  return byte;
}

bool isDefined(std::uint8_t byte) {
  return !(byte >= 0x80 && byte <= 0x9F && kHighTable[byte - 0x80] == 0);
}

std::optional<std::uint8_t> fromUnicode(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<std::uint8_t>(ch);
  for (int i = 0; i < 32; ++i) {
    // A C1 control maps back only where the table has a hole: U+0081 gives 0x81, but U+0080 gives
    // nothing because that byte is the euro sign.
    if (kHighTable[i] == 0 && ch == static_cast<char32_t>(0x80 + i)) return static_cast<std::uint8_t>(ch);
    if (kHighTable[i] != 0 && kHighTable[i] == ch) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

std::string fromUtf8(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    char32_t ch = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
    // i + extra is the sequence's last byte, so a sequence cut off by the end of the text is
    // rejected before its missing bytes are read.
    bool valid = extra >= 0 && i + extra < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      auto cont = static_cast<unsigned char>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) valid = false;
      ch = (ch << 6) | (cont & 0x3F);
    }
    if (!valid) {  // a stray byte of broken UTF-8 counts as one unknown character
      out += '?';
      ++i;
      continue;
    }
    i += extra + 1;
    auto byte = fromUnicode(ch);
    out += byte ? static_cast<char>(*byte) : '?';
  }
  return out;
}

std::string toUtf8(const std::string& bytes) {
  std::string out;
  // Only a size hint: characters such as the euro sign take three bytes, and the string grows if
  // needed.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) utf8::Append(out, toUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace cp1252
