#include "MailLink.h"

#include <algorithm>

namespace maillink {
namespace {

// RFC 5321 allows a forward path of 256 octets, two of them the angle brackets.
constexpr qsizetype kMaxAddressLength = 254;

bool IsRefused(QChar c) {
  // Separators a mail program could read as a second recipient or a display name are no part of one
  // address; everything else is made harmless by the percent-encoding.
  static const QString kSeparators = QStringLiteral(",;<>()[]\\\":");
  return c.isSpace() || c.category() == QChar::Other_Control || kSeparators.contains(c);
}

}  // namespace

QString ClipboardBody() {
  return QString::fromUtf8(
      "O texto desta mensagem foi copiado para a área de transferência. Cole-o aqui com Control V. "
      "Ele também continua no editor do Vozinda.");
}

QString TrimmedAddress(const QString& typed) {
  // QString::trimmed takes every Unicode space off the ends, U+00A0 included.
  return typed.trimmed();
}

bool IsEmailAddress(const QString& address) {
  if (address.size() > kMaxAddressLength) return false;
  const qsizetype at = address.indexOf(u'@');
  if (at <= 0 || at + 1 == address.size()) return false;
  if (address.indexOf(u'@', at + 1) >= 0) return false;
  return std::none_of(address.begin(), address.end(), IsRefused);
}

QByteArray MailtoUrl(const QString& address, const QString& body) {
  return "mailto:" + address.toUtf8().toPercentEncoding("@") + "?body=" + body.toUtf8().toPercentEncoding();
}

Message ComposeMessage(const QString& address, const QString& text) {
  QByteArray whole = MailtoUrl(address, text);
  if (whole.size() <= kMaxLinkLength) return {whole, false};
  return {MailtoUrl(address, ClipboardBody()), true};
}

}  // namespace maillink
