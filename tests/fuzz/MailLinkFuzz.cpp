// libFuzzer target: for any address and text, the mailto: link holds only
// characters that cannot add a recipient or a header, gives back both parts
// whole once decoded, and stays within the link bound unless the text went
// to the clipboard.
#include "MailLink.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what, const QByteArray& url) {
  std::fprintf(stderr, "%s: %s\n", what, url.constData());
  std::abort();
}

bool IsLinkByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '%' || c == '@';
}

// The link's two parts, checked and decoded: the address and the body.
void CheckLink(const QByteArray& url, const QString& address, const QString& body) {
  static const QByteArray kStart = "mailto:", kBody = "?body=";
  if (!url.startsWith(kStart)) Fail("no mailto: at the start", url);
  const qsizetype split = url.indexOf(kBody);
  if (split < 0) Fail("no body", url);
  const QByteArray to = url.mid(kStart.size(), split - kStart.size());
  const QByteArray text = url.mid(split + kBody.size());
  for (const QByteArray& part : {to, text})
    for (const char c : part)
      if (!IsLinkByte(c)) Fail("a character a mail program could act on", url);
  if (QByteArray::fromPercentEncoding(to) != address.toUtf8()) Fail("the address does not come back", url);
  if (QByteArray::fromPercentEncoding(text) != body.toUtf8()) Fail("the body does not come back", url);
}

}  // namespace

// The input up to its first NUL byte is the address, the rest the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype nul = input.indexOf('\0');
  const QString address = QString::fromUtf8(nul < 0 ? input : input.left(nul));
  const QString text = nul < 0 ? QString() : QString::fromUtf8(input.mid(nul + 1));
  (void)maillink::IsEmailAddress(maillink::TrimmedAddress(address));
  CheckLink(maillink::MailtoUrl(address, text), address, text);
  const maillink::Message message = maillink::ComposeMessage(address, text);
  if (message.textInClipboard) {
    if (message.url != maillink::MailtoUrl(address, maillink::ClipboardBody())) Fail("the note is not the body", message.url);
  } else {
    if (message.url.size() > maillink::kMaxLinkLength) Fail("a link over the bound", message.url);
    CheckLink(message.url, address, text);
  }
  return 0;
}
