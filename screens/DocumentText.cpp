/*
 * Converts between file bytes, the editor's UTF-16 text and the names shown for documents. Decode
 * checks the whole input with IsUtf8 before it chooses an encoding, and both walk the bytes
 * through NextUtf8. ToUtf8 and FormatKept encode through Utf8Of, while ParseKept goes back through
 * Utf16Of. The functions share no state, so the order of calls matters only inside ParseKept,
 * whose helpers consume the input line by line.
 */
#include "DocumentText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "Cp1252.h"
#include "Utf8.h"

namespace documenttext {

namespace {

constexpr char16_t kReplacement = u'?';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// ParseKept accepts only this exact first line, so changing it makes files already kept
// unreadable.
constexpr std::string_view kKeptFormat = "vozinda texto 1";
// A name of five long words stays well below the 255 bytes file systems allow.
constexpr std::size_t kLongestName = 80;
constexpr int kNameWords = 5;

bool IsLineBreak(char32_t c) { return c == 0x85 || c == 0x2028 || c == 0x2029; }

// Appends one decoded character, a line break as "\n", anything Windows-1252 lacks as "?".
void Append(Decoded& out, char32_t c) {
  if (IsLineBreak(c)) {
    out.text += u'\n';
    return;
  }
  const auto byte = cp1252::fromUnicode(c);
  if (byte && cp1252::isDefined(*byte)) {
    // Every character Windows-1252 has lies below U+10000, so one UTF-16 unit is enough.
    out.text += static_cast<char16_t>(c);
  } else {
    out.text += kReplacement;
    out.replaced = true;
  }
}

// The next character of valid UTF-8 at i, advancing i; nothing for an invalid sequence.
std::optional<char32_t> NextUtf8(std::string_view bytes, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length;
  char32_t c;
  char32_t least;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // Checked before the loop, so a sequence cut off by the end of the input is invalid instead of
  // read past it.
  if (i + length > bytes.size()) return std::nullopt;
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // The smallest value for each length rules out overlong forms: C0 80 decodes to 0, below 0x80.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += length;
  return c;
}


// The UTF-8 of a UTF-16 text; an unpaired surrogate becomes "?".
std::string Utf8Of(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The increment inside the expression
      // skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // One unit replaces one unit, so a caret counted in UTF-16 units still points to the same
      // place after a round trip through the kept file.
      c = kReplacement;
    }
    utf8::Append(out, c);
  }
  return out;
}

// Valid UTF-8 as UTF-16, or nothing.
std::optional<std::u16string> Utf16Of(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = NextUtf8(bytes, i);
    if (!c) return std::nullopt;
    if (*c >= 0x10000) {
      // The reverse of Utf8Of's pairing: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D
      // give D83D and whose lower ten bits 0x200 give DE00.
      out += static_cast<char16_t>(0xD800 + ((*c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((*c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(*c);
    }
  }
  return out;
}

// A letter of Windows-1252 folded to its capital without accent, for the list's letter keys.
char16_t Folded(char16_t c) {
  // The two strings are matched by position, and the assertion checks only their lengths: a letter
  // added to one needs its capital at the same place in the other. Letters in neither, such as Œ,
  // come back unchanged.
  constexpr std::u16string_view kAccented = u"ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖØòóôõöøÙÚÛÜùúûüÝýÿŸŠšŽž";
  constexpr std::u16string_view kPlain = u"AAAAAAAAAAAACCEEEEEEEEIIIIIIIINNOOOOOOOOOOOOUUUUUUUUYYYYSSZZ";
  static_assert(kAccented.size() == kPlain.size());
  if (const auto at = kAccented.find(c); at != std::u16string_view::npos) return kPlain[at];
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  return c;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();)
    if (!NextUtf8(bytes, i)) return false;
  return true;
}

Decoded Decode(std::string_view bytes) {
  Decoded out;
  out.text.reserve(bytes.size());
  const bool utf8 = IsUtf8(bytes);
  // The mark goes only when everything is valid UTF-8; in front of other bytes it is decoded as
  // three Windows-1252 characters.
  if (utf8 && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  for (std::size_t i = 0; i < bytes.size();) {
    // The dereference relies on IsUtf8 having accepted the whole input, and removing the mark
    // leaves the index at a character boundary.
    const char32_t c = utf8 ? *NextUtf8(bytes, i) : cp1252::toUnicode(static_cast<std::uint8_t>(bytes[i++]));
    if (c == u'\r') {
      out.text += u'\n';
      if (i < bytes.size() && bytes[i] == '\n') ++i;  // CR LF is one break
    } else if (!utf8 && c == 0x85) {
      out.text += u'\u2026';  // byte 0x85 of Windows-1252 is the ellipsis, not a line break
    } else {
      Append(out, c);
    }
  }
  return out;
}

std::string ToUtf8(const std::u16string& text, std::string_view lineBreak) {
  std::string out;
  std::size_t from = 0;
  // Each round copies the text up to a break, and the tail follows the loop. "a\n" therefore ends
  // with the line break and an empty tail, so a final break is kept.
  for (std::size_t at = text.find(u'\n'); at != std::u16string::npos; at = text.find(u'\n', from)) {
    out += Utf8Of(std::u16string_view(text).substr(from, at - from));
    out += lineBreak;
    from = at + 1;
  }
  out += Utf8Of(std::u16string_view(text).substr(from));
  return out;
}

bool IsLetterOrDigit(char16_t c) {
  if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;  // Latin-1's letters, without × and ÷
  return std::u16string_view(u"ŠšŒœŽžŸƒªºµ").find(c) != std::u16string_view::npos;
}

std::u16string NameFromText(const std::u16string& text, int year, int month, int day) {
  std::u16string words;
  int count = 0;
  for (std::size_t i = 0; i < text.size() && count < kNameWords;) {
    // Whatever is not a letter or digit separates words, hyphens and apostrophes too: "Oi, Ana!"
    // on 21 December 2026 becomes "Oi Ana 2026-12-21".
    if (!IsLetterOrDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsLetterOrDigit(text[end])) ++end;
    if (!words.empty()) words += u' ';
    words.append(text, i, end - i);
    ++count;
    i = end;
  }
  // Cut before the date is added, so the date stays whole. The letters accepted take at most two
  // bytes in UTF-8, so 80 units are at most 160 bytes, and the date and ".txt" add 15.
  if (words.size() > kLongestName) words.resize(kLongestName);
  if (words.empty()) words = u"Texto";
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
  words += u' ';
  for (const char* c = date; *c; ++c) words += static_cast<char16_t>(*c);
  return words;
}

std::u16string NumberedFileName(const std::u16string& name, int n) {
  std::u16string file = name;
  if (n > 1) {
    file += u" (";
    for (char c : std::to_string(n)) file += static_cast<char16_t>(c);
    file += u')';
  }
  return file + u".txt";
}

std::u16string ShownName(const std::u16string& fileName) {
  const std::u16string_view extension = u".txt";
  // Strictly longer, so that a file called just ".txt" keeps its name instead of being shown as
  // nothing.
  if (fileName.size() > extension.size()) {
    std::u16string tail = fileName.substr(fileName.size() - extension.size());
    // Folding to capitals makes ".txt", ".Txt" and ".TXT" compare alike.
    for (char16_t& c : tail) c = Folded(c);
    if (tail == u".TXT") return fileName.substr(0, fileName.size() - extension.size());
  }
  return fileName;
}

std::u16string NameAndPlace(const std::u16string& name, std::size_t place, std::size_t count) {
  std::u16string said = name + u", ";
  for (char c : std::to_string(place)) said += static_cast<char16_t>(c);
  said += u" de ";
  for (char c : std::to_string(count)) said += static_cast<char16_t>(c);
  return said;
}

std::optional<std::size_t> NextStartingWith(const std::vector<std::u16string>& names, std::size_t current,
                                            char16_t letter) {
  const char16_t wanted = Folded(letter);
  for (std::size_t step = 1; step <= names.size(); ++step) {
    // With four names and current 3, the first step looks at 0 and the last comes back to 3, so
    // current is tried after the others. An empty list never enters the loop, so the remainder
    // never divides by zero.
    const std::size_t at = (current + step) % names.size();
    if (!names[at].empty() && Folded(names[at][0]) == wanted) return at;
  }
  return std::nullopt;
}

std::string FormatKept(const Kept& kept) {
  const std::string text = Utf8Of(kept.text);
  // A line break in the name would shift the header lines that ParseKept reads in order; an empty
  // name is written instead, which reads back as a new text.
  const bool nameFits = kept.document.find_first_of(u"\r\n") == std::u16string::npos;
  std::string out(kKeptFormat);
  out += "\ncursor=" + std::to_string(kept.caret);
  out += "\ndocumento=" + (nameFits ? Utf8Of(kept.document) : std::string());
  out += std::string("\nalterado=") + (kept.modified ? "1" : "0");
  // Counts UTF-8 bytes, so "é" adds 2, while the caret above counts UTF-16 units.
  out += "\ntamanho=" + std::to_string(text.size());
  out += "\n\n";
  return out + text;
}

std::optional<Kept> ParseKept(std::string_view bytes) {
  // Each header line in turn: its key, "=", its value.
  const auto line = [&bytes]() -> std::optional<std::string_view> {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view got = bytes.substr(0, end);
    // Shortens the view itself, so after the header has been read, bytes holds just the text.
    bytes.remove_prefix(end + 1);
    return got;
  };
  const auto value = [&line](std::string_view key) -> std::optional<std::string_view> {
    const auto got = line();
    // The key must be followed directly by "=". "documento=" passes and gives an empty value, as
    // for a new text.
    if (!got || got->size() <= key.size() || got->substr(0, key.size()) != key || (*got)[key.size()] != '=')
      return std::nullopt;
    return got->substr(key.size() + 1);
  };
  const auto number = [](std::optional<std::string_view> text) -> std::optional<std::size_t> {
    if (!text || text->empty()) return std::nullopt;
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), n);
    // The digits must fill the whole value: "12x" stops early, and a sign, a space or a number too
    // large fails as well.
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return n;
  };

  if (line() != kKeptFormat) return std::nullopt;
  // Each of these calls takes one line, so their order must match the one FormatKept writes.
  const auto caret = number(value("cursor"));
  const auto document = value("documento");
  const auto modified = value("alterado");
  const auto size = number(value("tamanho"));
  if (!caret || !document || !modified || (*modified != "0" && *modified != "1") || !size) return std::nullopt;
  // A missing line gives no value, which differs from an empty line, so both a missing and a
  // filled separator are refused.
  if (line() != std::string_view()) return std::nullopt;
  if (bytes.size() != *size) return std::nullopt;  // cut or grown: not the text written
  auto text = Utf16Of(bytes);
  auto name = Utf16Of(*document);
  if (!text || !name) return std::nullopt;
  Kept kept;
  kept.text = std::move(*text);
  kept.caret = std::min(*caret, kept.text.size());
  kept.document = std::move(*name);
  kept.modified = *modified == "1";
  return kept;
}

}  // namespace documenttext
