#pragma once
// The message handed to the desktop's mail program: the address as the user
// meant it, whether it is one e-mail address, and the mailto: link for a new
// message, with the text moved to the clipboard when it is too long for a
// link. It sends nothing and starts nothing itself. Qt Core only.
#include <QByteArray>
#include <QString>

namespace maillink {

// The longest link handed over. Windows' shell takes URLs of at most 2083
// characters (INTERNET_MAX_URL_LENGTH) and mail programs there cut longer
// mailto: links; Linux refuses a program argument of 128 KiB. 2000 stays below
// both with room to spare.
constexpr qsizetype kMaxLinkLength = 2000;

// The body of a message whose text is in the clipboard instead.
QString ClipboardBody();

// The typed address without the spaces around it, non-breaking ones included.
QString TrimmedAddress(const QString& typed);

// One "@" with text on both sides, at most 254 characters, and no spaces,
// control characters or separators that could name a second recipient
// (",", ";", "<"...). Expects a trimmed address.
bool IsEmailAddress(const QString& address);

// "mailto:<address>?body=<body>" with both parts percent-encoded as UTF-8:
// every byte but letters, digits, "-", ".", "_", "~" (and the address's "@")
// is written %XX, so no text can add a recipient or a header.
QByteArray MailtoUrl(const QString& address, const QString& body);

struct Message {
  QByteArray url;
  bool textInClipboard;  // the body only says where the text is; the caller puts it there
};

// The link with the whole text as its body when it fits kMaxLinkLength;
// otherwise the link with ClipboardBody(). The text is never cut.
Message ComposeMessage(const QString& address, const QString& text);

}  // namespace maillink
