#include "KeptText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSaveFile>
#include <QStandardPaths>

#include "AboutText.h"

namespace {
// The system's path of a file for the guarded reader.
std::string ReaderPath(const QString& path) { return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString(); }
}  // namespace

QString TextKeeper::KeptFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/texto.txt");
}

TextKeeper::TextKeeper(std::function<documenttext::Kept()> current, std::function<std::uint32_t()> ticks,
                       QObject* parent)
    : QObject(parent), current_(std::move(current)), ticks_(std::move(ticks)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { WriteDue(); });
}

TextKeeper::Found TextKeeper::Load() {
  const QString path = KeptFilePath();
  std::string bytes;
  QString reason;
  try {
    bytes = ReadFileBytes(ReaderPath(path));
  } catch (const InOutError& error) {
    if (error.code() == 2 || error.code() == 3) return {};  // none yet: the first run
    reason = QString::fromStdString(ReadFailureInWords(error));
  }
  if (reason.isEmpty()) {
    if (auto kept = documenttext::ParseKept(bytes)) return {std::move(kept), {}};
    reason = QStringLiteral("o arquivo está danificado");
  }
  const QFileInfo file(path);
  const QString aside = file.dir().filePath(
      QStringLiteral("texto %1.txt").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))));
  QString message = QString::fromUtf8("O texto guardado não pôde ser lido (%1). ").arg(reason);
  if (!QFile::exists(aside) && QFile::rename(path, aside)) {
    message += QString::fromUtf8("Ele foi posto à parte em %1. O editor começa com um texto novo.")
                   .arg(QDir::toNativeSeparators(aside));
  } else {
    blocked_ = true;
    message += QString::fromUtf8("Ele não pôde ser posto à parte e fica em %1; o texto desta vez não será guardado.")
                   .arg(QDir::toNativeSeparators(path));
  }
  return {std::nullopt, message};
}

void TextKeeper::Changed() {
  const std::uint32_t now = ticks_();
  if (!pending_) firstPending_ = now;
  pending_ = true;
  const std::uint32_t waited = now - firstPending_;
  if (waited < kDelayMs) return timer_.start(static_cast<int>(kDelayMs - waited));
  // Changes that keep coming keep the event loop busy, and a busy loop may hold
  // back a due timer until they pause: an overdue write is made here and now.
  // A failure is told from the event loop, never from inside the change.
  tellLater_ = true;
  KeepNow();
  tellLater_ = false;
}

bool TextKeeper::KeepNow() {
  timer_.stop();
  if (!pending_) return true;
  if (Write()) {
    pending_ = false;
    failing_ = false;
    return true;
  }
  firstPending_ = ticks_();  // tried again at the next change, not at every key at once
  return false;
}

bool TextKeeper::Write() {
  if (blocked_) return true;  // the unreadable file stays as it is; the failure has been told at the start
  const QString path = KeptFilePath();
  QString failure;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    failure = QString::fromUtf8("a pasta %1 não pôde ser criada").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
  } else {
    QSaveFile file(path);
    const std::string bytes = documenttext::FormatKept(current_());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit())
      failure = file.errorString();
  }
  if (failure.isEmpty()) return true;
  // Tried again at the next change; told once until a write succeeds.
  const bool told = failing_;
  failing_ = true;  // before telling: the box waits, and a write due meanwhile tells nothing more
  if (told || !onWriteFailed) return false;
  const QString message =
      QString::fromUtf8("O texto não pôde ser guardado em %1: %2.").arg(QDir::toNativeSeparators(path), failure);
  if (!tellLater_) {
    onWriteFailed(message);
  } else {
    QMetaObject::invokeMethod(this, [this, message] { if (onWriteFailed) onWriteFailed(message); }, Qt::QueuedConnection);
  }
  return false;
}
