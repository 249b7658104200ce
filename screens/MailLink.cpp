#include "MailLink.h"

#include <string_view>

#include <algorithm>

namespace maillink {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string PercentEncoded(const std::string& bytes, bool keepAt) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c) || (keepAt && c == '@')) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace

bool IsEmailAddress(const std::string& utf8) {
  const auto at = utf8.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == utf8.size()) return false;
  if (utf8.find('@', at + 1) != std::string::npos) return false;
  // Separators a mail program could read as a second recipient or a display name are no part of one
  // address; everything else is made harmless by the percent-encoding.
  return std::none_of(utf8.begin(), utf8.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c <= ' ' || c == 127 || std::string_view(",;<>()[]\\\":").find(ch) != std::string_view::npos;
  });
}

std::string MailtoUrl(const std::string& addressUtf8, const std::string& bodyUtf8) {
  return "mailto:" + PercentEncoded(addressUtf8, true) + "?body=" + PercentEncoded(bodyUtf8, false);
}

}  // namespace maillink
