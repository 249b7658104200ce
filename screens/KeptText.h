#pragma once
// Keeps the editor's text, caret and document name between runs in the user's
// data folder (texto.txt), written whole with QSaveFile once changes have
// paused, or at once when asked. A kept file that cannot be read or is not
// whole is moved aside, never overwritten. What the editor shows and says of
// it, and when it asks, is the editor's business.
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "DocumentText.h"

class TextKeeper : public QObject {
  Q_OBJECT
 public:
  // A change is written once no other change has come for this long, and
  // never later than this after the first change not yet written, so that
  // steady typing is kept as well.
  static constexpr int kDelayMs = 2000;

  // The kept file, in the user's data folder (QStandardPaths::AppDataLocation).
  static QString KeptFilePath();

  // What there is to keep, asked for at each write; the millisecond ticks the delay counts in.
  TextKeeper(std::function<documenttext::Kept()> current, std::function<std::uint32_t()> ticks,
             QObject* parent = nullptr);

  // What a start finds: the kept text, or nothing (the first run, or a kept file
  // that could not be read, which failure then describes).
  struct Found {
    std::optional<documenttext::Kept> kept;
    QString failure;
  };
  // Reads the kept file. One that cannot be read or is not whole is renamed
  // with the date ("texto 2026-12-21 19-50-03.txt"); when even that fails,
  // nothing is written over it during this run.
  Found Load();

  // The text or caret changed: restarts the single timer of the delayed write,
  // or writes at once when the first change not yet written is kDelayMs old.
  void Changed();
  // Writes at once if a change waits to be written. Returns false when the write failed.
  bool KeepNow();
  // What the timer does when it fires (tests call it to stand for the wait).
  void WriteDue() { KeepNow(); }
  bool WritePending() const { return pending_; }
  const QTimer& Timer() const { return timer_; }

  // Called once when writing starts to fail, with the reason; again only after a
  // write has succeeded and a later one fails. A failed write is tried again at the next change.
  std::function<void(const QString& message)> onWriteFailed;

 private:
  bool Write();

  std::function<documenttext::Kept()> current_;
  std::function<std::uint32_t()> ticks_;
  QTimer timer_;
  std::uint32_t firstPending_ = 0;  // when the first change not yet written came
  bool pending_ = false;
  bool failing_ = false;
  bool blocked_ = false;  // an unreadable kept file could not be moved aside
  bool tellLater_ = false;  // a failure of this write is told from the event loop
};
