// libFuzzer target: any file's bytes decode into the field's form (only "\n"
// breaks, only characters Windows-1252 defines), text in that form comes back
// the same through its UTF-8, and the kept-text file reads back what was kept.
#include "DocumentText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Cp1252.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool InFieldForm(const std::u16string& text) {
  for (const char16_t c : text) {
    if (c == u'\n') continue;
    const auto byte = cp1252::fromUnicode(c);
    if (!byte || !cp1252::isDefined(*byte) || c == u'\r') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const documenttext::Decoded decoded = documenttext::Decode(bytes);
  if (!InFieldForm(decoded.text)) Fail("a decoded text holds what the field cannot");
  const std::string utf8 = documenttext::ToUtf8(decoded.text);
  if (!documenttext::IsUtf8(utf8)) Fail("the text's UTF-8 is not valid UTF-8");
  const documenttext::Decoded again = documenttext::Decode(utf8);
  if (again.text != decoded.text || again.replaced) Fail("a text in the field's form does not come back the same");

  // Whatever reads as a kept file writes and reads back the same.
  if (const auto kept = documenttext::ParseKept(bytes)) {
    const auto back = documenttext::ParseKept(documenttext::FormatKept(*kept));
    if (!back || !(*back == *kept)) Fail("a kept text read, written and read again differs");
  }
  // The decoded text, kept, reads back whole.
  const documenttext::Kept kept{decoded.text, decoded.text.size() / 2, u"doc", size % 2 == 1};
  const auto back = documenttext::ParseKept(documenttext::FormatKept(kept));
  if (!back || !(*back == kept)) Fail("a kept text does not read back");
  return 0;
}
