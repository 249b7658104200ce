/*
 * Converts between INI text and a map from full keys to unescaped values. Parse goes line by line,
 * remembers the current section, and passes keys through UnescapedKey and NormalizedKey and values
 * through UnescapedValue and PlainValue. Format goes the other way with EscapedKey and
 * EscapedValue, so an escape added to the writer must be one the reader undoes. The As and From
 * functions convert single values between text and type, and nothing is kept between calls.
 */
#include "SettingsText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Utf8.h"

namespace settingstext {
namespace {

// Line breaks are not listed: Parse has already split on them, and EscapedValue writes them as
// escapes.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// The result is a view into the argument and is valid only as long as that text.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}


// Up to `most` hex digits from position i on; i moves past them.
std::uint32_t ReadHex(std::string_view s, std::size_t& i, std::size_t most) {
  std::uint32_t value = 0;
  // Stops at the first character that is no hex digit; with none, i stays put and the result is 0.
  // Callers ask for at most 6 digits, which fit in 32 bits.
  for (std::size_t n = 0; n < most && i < s.size() && HexDigit(s[i]) >= 0; ++n, ++i)
    value = value * 16 + static_cast<std::uint32_t>(HexDigit(s[i]));
  return value;
}

// A full key with its groups separated by single slashes, none at either end, as Qt's reader keeps it.
std::string NormalizedKey(std::string_view key) {
  std::string out;
  for (const char c : key) {
    // Dropping a slash at the start or after another turns "/a//b/" into "a/b/"; at most one slash
    // can then be left at the end, so a single pop_back is enough.
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

// A key as written: "%XX" is a byte, "%UXXXX" a character, a backslash a group separator.
std::string UnescapedKey(std::string_view s) {
  std::string key;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\\') {
      key += '/';
      ++i;
    } else if (c == '%' && i + 1 < s.size() && s[i + 1] == 'U') {
      std::size_t j = i + 2;
      const std::size_t start = j;
      const std::uint32_t code = ReadHex(s, j, 4);
      // Exactly four digits are needed. With fewer, the "%" is kept as text and reading goes on
      // from the "U".
      if (j - start == 4) {
        utf8::Append(key, code);
        i = j;
      } else {
        key += c;
        ++i;
      }
    } else if (c == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      // "%41" is 4 * 16 + 1 = 65, the letter A.
      key += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 3;
    } else {
      key += c;
      ++i;
    }
  }
  return key;
}

// The section of ungrouped keys, in any case; a group of that name is written with a "%" before it.
bool IsGeneral(std::string_view name) {
  static const std::string_view kGeneral = "general";
  if (name.size() != kGeneral.size()) return false;
  // Setting bit 0x20 makes an ASCII capital small and leaves small letters alone; no other byte
  // turns into a letter by it.
  for (std::size_t i = 0; i < name.size(); ++i)
    if ((name[i] | 0x20) != kGeneral[i]) return false;
  return true;
}

bool IsPlainKeyChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

// A key or section name as written: unsafe bytes as "%XX", so no "=", "]" or line break can end it.
std::string EscapedKey(std::string_view key) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : key) {
    // Bytes of 0x80 and up may be negative as char, which would make the shifted index into kHex
    // negative. As unsigned, "é" becomes "%C3%A9".
    const auto c = static_cast<unsigned char>(ch);
    if (c == '/') {
      out += '\\';
    } else if (IsPlainKeyChar(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// A value as written: spaces around it dropped, quoted parts kept as they are,
// backslash escapes of C and "\xHHHH" characters, octal "\ooo".
std::string UnescapedValue(std::string_view s) {
  // Trimmed while the quotes are still in place, so spaces inside them survive.
  s = Trimmed(s);
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    // A backslash at the very end has nothing to escape and is kept as a character.
    if (c != '\\' || i + 1 == s.size()) {
      out += c;
      ++i;
      continue;
    }
    const char e = s[i + 1];
    i += 2;
    switch (e) {
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      case 'x': utf8::Append(out, ReadHex(s, i, 6)); break;
      default:
        if (e >= '0' && e <= '7') {
          std::uint32_t code = static_cast<std::uint32_t>(e - '0');
          // At most two more octal digits follow the first: "\101" is 64 + 0 + 1 = 65, the letter
          // A.
          for (int n = 0; n < 2 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++n, ++i)
            code = code * 8 + static_cast<std::uint32_t>(s[i] - '0');
          utf8::Append(out, code);
        } else {
          out += e;  // \" \\ \' \? and any other: the character itself
        }
        break;
    }
  }
  return out;
}

std::string EscapedValue(const std::string& value) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  // Without quotes, the reader's Trimmed would drop these outer spaces.
  bool needsQuotes = !value.empty() && (IsSpace(value.front()) || IsSpace(value.back()));
  bool hexBefore = false;  // a hex escape just written: a hex digit after it must be escaped too
  if (!value.empty() && value.front() == '@') out += '@';  // "@..." would be read as a typed value
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ';' || c == ',' || c == '=' || c == '#') needsQuotes = true;
    // The reader takes up to six hex digits after "\x", so byte 1 followed by "a" written as
    // "\x01a" would come back as the one character 0x1A. The continue leaves hexBefore set, so a
    // whole run of hex digits is escaped.
    if (hexBefore && HexDigit(ch) >= 0) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      continue;
    }
    hexBefore = false;
    switch (ch) {
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '"':
      case '\\': out += '\\'; out += ch; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
          hexBefore = true;
        } else {
          out += ch;  // UTF-8 as it is
        }
    }
  }
  return needsQuotes ? '"' + out + '"' : out;
}

// A value that says what kind it is ("@Invalid()", "@Variant(...)") is no text of ours; "@@" is one "@".
std::optional<std::string> PlainValue(std::string value) {
  // Must be tested before the single "@", or text that EscapedValue wrote with a doubled "@" would
  // be refused.
  if (value.rfind("@@", 0) == 0) return value.substr(1);
  if (!value.empty() && value.front() == '@') return std::nullopt;
  return value;
}

}  // namespace

Values Parse(std::string_view text) {
  Values values;
  std::string section;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  std::size_t i = 0;
  // When the last line ends at text.size(), i becomes one more and the loop stops. A "\r\n" pair
  // yields an extra empty line, which is skipped.
  while (i <= text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", i), text.size());
    const std::string_view line = Trimmed(text.substr(i, end - i));
    i = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A header with no "]" is passed over, and the section before it stays in force.
      if (close == std::string_view::npos) continue;
      const std::string_view name = Trimmed(line.substr(1, close - 1));
      if (IsGeneral(name)) {
        section.clear();
      } else if (!name.empty() && name.front() == '%' && IsGeneral(name.substr(1))) {
        // The "%" marks a real group called general; it is dropped here because UnescapedKey would
        // keep it, "Ge" being no hex pair.
        section = name.substr(1);
      } else {
        section = UnescapedKey(name);
      }
      continue;
    }
    // The first "=" ends the key: EscapedKey writes one inside a key as "%3D", while a value may
    // hold more of them.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // Section "speech" and key "rate" give "speech/rate". With no section the join starts with a
    // slash, which NormalizedKey removes.
    const std::string full = NormalizedKey(section + '/' + UnescapedKey(Trimmed(line.substr(0, equals))));
    if (full.empty()) continue;
    if (std::optional<std::string> value = PlainValue(UnescapedValue(line.substr(equals + 1)))) {
      values[full] = std::move(*value);
    } else {
      // The last line for a key counts even when its value is refused, so an earlier plain value
      // goes too.
      values.erase(full);
    }
  }
  return values;
}

std::string Format(const Values& values) {
  // Each section's lines, the ungrouped keys' section first.
  std::map<std::string, std::string> sections;
  std::vector<std::string> order;
  auto add = [&](const std::string& section, const std::string& line) {
    // try_emplace reports whether the section is new, so order gets its name once, at first sight.
    auto [it, fresh] = sections.try_emplace(section);
    if (fresh) order.push_back(section);
    it->second += line;
  };
  // A pass of its own, because the map sorts "speech/rate" before an ungrouped "volume" and
  // [General] has to be added first.
  for (const auto& [key, value] : values)
    if (key.find('/') == std::string::npos) add("", EscapedKey(key) + '=' + EscapedValue(value) + '\n');
  for (const auto& [key, value] : values) {
    const std::size_t slash = key.find('/');
    if (slash == std::string::npos) continue;
    // Splits at the first slash only: "a/b/c" goes into [a] as "b\c", which Parse joins back to
    // "a/b/c".
    add(key.substr(0, slash), EscapedKey(key.substr(slash + 1)) + '=' + EscapedValue(value) + '\n');
  }
  std::string text;
  for (const std::string& section : order) {
    if (!text.empty()) text += '\n';
    if (section.empty()) {
      text += "[General]\n";
    } else if (IsGeneral(section)) {
      text += "[%" + section + "]\n";
    } else {
      text += '[' + EscapedKey(section) + "]\n";
    }
    text += sections[section];
  }
  return text;
}

std::optional<bool> AsBool(const std::string& value) {
  if (value == "true") return true;
  if (value == "false") return false;
  return std::nullopt;
}

std::string FromBool(bool value) { return value ? "true" : "false"; }

std::optional<long long> AsInt(const std::string& value) {
  const std::string_view text = Trimmed(value);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts "-" but not "+", so one plus is skipped by hand. In "+-5" it stays and the
  // text is refused.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  long long number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  // Refuses trailing text such as "12px", an empty value, and a number too large for long long.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return number;
}

std::string FromInt(long long value) { return std::to_string(value); }

std::optional<double> AsDouble(const std::string& value) {
  const std::string_view text = Trimmed(value);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  double number = 0;
  const auto [end, error] = std::from_chars(first, last, number, std::chars_format::general);
  // from_chars also reads "inf" and "nan", hence the finite test.
  if (error != std::errc() || end != last || first == last || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::string FromDouble(double value) {
  char buffer[64];
  // to_chars ignores the locale, so the decimal sign is a point. It writes no closing zero, so the
  // string is built up to end.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace settingstext
