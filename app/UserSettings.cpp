#include "UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QtDebug>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "FileReading.h"
#include "SettingsText.h"

namespace usersettings {
namespace {

using settingstext::Values;

// Far above any settings file the program writes; a runaway file is refused, not read.
constexpr std::uintmax_t kMaxSettingsBytes = 1u << 20;
// Changes that come close together (a held F6) are written once.
constexpr int kWriteDelayMs = 300;

std::filesystem::path NativePath(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

struct WriteJob {
  QString path;
  QByteArray text;
  Values changes;  // this run's changes the text holds
};

struct WriteResult {
  QString path;
  Values changes;
  bool ok;
  QString reason;
};

// Replaces the file with the text, or says why not. Never writes through a link
// or over anything that is not a regular file.
WriteResult Write(const WriteJob& job) {
  WriteResult result{job.path, job.changes, false, {}};
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(NativePath(job.path), error);
  if (!error && std::filesystem::is_symlink(status)) {
    result.reason = QString::fromUtf8("o arquivo de preferências é um link simbólico");
    return result;
  }
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    result.reason = QString::fromUtf8("o arquivo de preferências não é um arquivo comum");
    return result;
  }
  const QString folder = QFileInfo(job.path).absolutePath();
  if (!QDir().mkpath(folder)) {
    result.reason = QString::fromUtf8("a pasta %1 não pôde ser criada").arg(QDir::toNativeSeparators(folder));
    return result;
  }
  QSaveFile file(job.path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly) || file.write(job.text) != job.text.size() || !file.commit()) {
    result.reason = file.errorString();
    file.cancelWriting();
    return result;
  }
  result.ok = true;
  return result;
}

// The settings of this run: what the file holds, with the changes not yet on
// disk over it, and the one thread that writes the file.
class Store {
 public:
  static Store& Get() {
    static Store store;
    return store;
  }

  ~Store() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
  }

  std::optional<std::string> Value(const char* key) {
    Follow();
    if (auto changed = unsaved_.find(key); changed != unsaved_.end()) return changed->second;
    const std::optional<Values> stored = ReadFile();
    if (!stored) return std::nullopt;
    if (auto value = stored->find(key); value != stored->end()) return value->second;
    return std::nullopt;
  }

  void Set(const char* key, std::string value) {
    Follow();
    unsaved_[key] = std::move(value);
    if (unreadable_) return;  // kept for this run only; that was said
    if (!timer_) {
      timer_ = new QTimer(QCoreApplication::instance());
      timer_->setSingleShot(true);
      timer_->setInterval(kWriteDelayMs);
      QObject::connect(timer_, &QTimer::timeout, [this] { HandOver(); });
    }
    timer_->start();
  }

  void Flush() {
    if (timer_) timer_->stop();
    WaitForWriter();
    ApplyResults();
    if (std::optional<WriteJob> job = Compose()) Apply(Write(*job));
  }

  void SetProblemHandler(std::function<void(Problem, const QString&)> handler) { handler_ = std::move(handler); }

 private:
  // A new file path (a test's own folder) starts afresh: nothing of the old one is written.
  void Follow() {
    const QString path = FilePath();
    if (path == path_) return;
    if (timer_) timer_->stop();
    WaitForWriter();
    {
      std::lock_guard lock(mutex_);
      done_.clear();
    }
    path_ = path;
    unsaved_.clear();
    unreadable_ = false;
    saidNotRead_ = false;
    saidNotSaved_ = false;
  }

  // What the file holds now; a missing file holds nothing. Nothing when it cannot be read.
  std::optional<Values> ReadFile() {
    try {
#ifdef _WIN32
      const std::string path = path_.toLocal8Bit().toStdString();
#else
      const std::string path = QFile::encodeName(path_).toStdString();
#endif
      return settingstext::Parse(ReadRegularFile(path, kMaxSettingsBytes));
    } catch (const InOutError& failure) {
      if (failure.code() == kErrorFileNotFound || failure.code() == kErrorPathNotFound) return Values{};
      unreadable_ = true;
      Tell(Problem::NotRead, QString::fromStdString(failure.reason()));
      return std::nullopt;
    }
  }

  // The whole file as it is to be: what it holds with this run's changes over it.
  std::optional<WriteJob> Compose() {
    if (unsaved_.empty() || unreadable_) return std::nullopt;
    std::optional<Values> values = ReadFile();
    if (!values) return std::nullopt;
    for (const auto& [key, value] : unsaved_) (*values)[key] = value;
    return WriteJob{path_, QByteArray::fromStdString(settingstext::Format(*values)), unsaved_};
  }

  void HandOver() {
    std::optional<WriteJob> job = Compose();
    if (!job) return;
    {
      std::lock_guard lock(mutex_);
      job_ = std::move(job);
      if (!writer_.joinable()) writer_ = std::thread([this] { WriteInTurn(); });
    }
    wake_.notify_all();
  }

  // The writer's thread: one file at a time; each result goes back to the main thread.
  void WriteInTurn() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || job_; });
      if (quit_) return;
      const WriteJob job = std::move(*job_);
      job_.reset();
      busy_ = true;
      lock.unlock();
      WriteResult result = Write(job);
      lock.lock();
      done_.push_back(std::move(result));
      busy_ = false;
      idle_.notify_all();
      if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { Store::Get().ApplyResults(); }, Qt::QueuedConnection);
    }
  }

  void WaitForWriter() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !job_ && !busy_; });
  }

  void ApplyResults() {
    std::vector<WriteResult> done;
    {
      std::lock_guard lock(mutex_);
      done.swap(done_);
    }
    for (const WriteResult& result : done) Apply(result);
  }

  void Apply(const WriteResult& result) {
    if (result.path != path_) return;
    if (!result.ok) return Tell(Problem::NotSaved, result.reason);
    // What is on disk now needs no keeping; a change made since stays to be written.
    for (const auto& [key, value] : result.changes)
      if (auto changed = unsaved_.find(key); changed != unsaved_.end() && changed->second == value)
        unsaved_.erase(changed);
  }

  void Tell(Problem problem, const QString& reason) {
    bool& said = problem == Problem::NotRead ? saidNotRead_ : saidNotSaved_;
    if (said || (problem == Problem::NotSaved && saidNotRead_)) return;  // a file not read is not written either
    said = true;
    if (handler_) return handler_(problem, reason);
    qWarning("vozinda: settings file %s: %s", qUtf8Printable(QDir::toNativeSeparators(path_)),
             qUtf8Printable(reason));
  }

  QString path_;
  Values unsaved_;           // this run's changes not yet on disk
  bool unreadable_ = false;  // the file could not be read: this run writes nothing over it
  bool saidNotRead_ = false;
  bool saidNotSaved_ = false;
  std::function<void(Problem, const QString&)> handler_;
  QPointer<QTimer> timer_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<WriteJob> job_;
  bool busy_ = false;
  bool quit_ = false;
  std::vector<WriteResult> done_;
  std::thread writer_;
};

}  // namespace

QString FilePath() {
#ifdef _WIN32
  QString folder = qEnvironmentVariable("APPDATA");
  if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/AppData/Roaming");
  folder = QDir::fromNativeSeparators(folder);
#else
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
  return folder + QStringLiteral("/vozinda/vozinda.ini");
}

bool ReadBool(const char* key, bool fallback) {
  const std::optional<std::string> value = Store::Get().Value(key);
  const std::optional<bool> yes = value ? settingstext::AsBool(*value) : std::nullopt;
  return yes.value_or(fallback);
}

void WriteBool(const char* key, bool value) { Store::Get().Set(key, settingstext::FromBool(value)); }

int ReadInt(const char* key, int fallback) {
  const std::optional<std::string> value = Store::Get().Value(key);
  const std::optional<long long> number = value ? settingstext::AsInt(*value) : std::nullopt;
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(*number);
}

void WriteInt(const char* key, int value) { Store::Get().Set(key, settingstext::FromInt(value)); }

double ReadDouble(const char* key, double fallback) {
  const std::optional<std::string> value = Store::Get().Value(key);
  return (value ? settingstext::AsDouble(*value) : std::nullopt).value_or(fallback);
}

void WriteDouble(const char* key, double value) { Store::Get().Set(key, settingstext::FromDouble(value)); }

QString ReadString(const char* key, const QString& fallback) {
  const std::optional<std::string> value = Store::Get().Value(key);
  return value ? QString::fromStdString(*value) : fallback;
}

void WriteString(const char* key, const QString& value) { Store::Get().Set(key, value.toStdString()); }

void Flush() { Store::Get().Flush(); }

void SetProblemHandler(std::function<void(Problem, const QString&)> handler) {
  Store::Get().SetProblemHandler(std::move(handler));
}

}  // namespace usersettings
