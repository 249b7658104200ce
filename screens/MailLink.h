#pragma once
// The hand-over of a message to the desktop's mail program: whether a text is
// an e-mail address, and the mailto: link for a new message. It sends nothing
// itself. No Qt.
#include <string>

namespace maillink {

// One "@" with text on both sides, and no spaces, control characters or
// separators that could name a second recipient (",", ";", "<"...).
bool IsEmailAddress(const std::string& utf8);

// "mailto:<address>?body=<body>" with both parts percent-encoded as UTF-8:
// every byte but letters, digits, "-", ".", "_", "~" (and the address's "@")
// is written %XX, so no text can add a recipient or a header.
std::string MailtoUrl(const std::string& addressUtf8, const std::string& bodyUtf8);

}  // namespace maillink
