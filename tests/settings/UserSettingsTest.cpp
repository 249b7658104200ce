// The settings file on disk: what stands in its place (a FIFO, a link, a
// folder, a runaway file, a stale lock), a folder that cannot be written, the
// changes written later and whole, problems told once, and the INI form Qt's
// own reader and writer share with earlier versions of the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "UserSettings.h"

namespace fs = std::filesystem;
using usersettings::Problem;

namespace {

struct Told {
  Problem problem;
  QString reason;
};

// A configuration folder of the test's own, and what the settings told.
class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    usersettings::SetProblemHandler([this](Problem problem, const QString& reason) { told.push_back({problem, reason}); });
    ASSERT_EQ(usersettings::FilePath(), file());
  }
  void TearDown() override {
    usersettings::Flush();
    usersettings::SetProblemHandler(nullptr);
    chmod(folder().toLocal8Bit().constData(), 0700);
  }

  QString folder() const { return config.path() + "/vozinda"; }
  QString file() const { return folder() + "/vozinda.ini"; }
  std::string path() const { return file().toStdString(); }
  void MakeFolder() const { ASSERT_TRUE(QDir().mkpath(folder())); }
  void WriteFile(const QByteArray& text) const {
    MakeFolder();
    QFile out(file());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
  }
  QByteArray FileText() const {
    QFile in(file());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>");
  }
  std::vector<Problem> Problems() const {
    std::vector<Problem> problems;
    for (const Told& t : told) problems.push_back(t.problem);
    return problems;
  }

  QTemporaryDir config;
  std::vector<Told> told;
};

TEST_F(UserSettingsTest, AChangeIsWrittenLaterAndWholeWithWhatTheFileHeld) {
  WriteFile("[editor]\nwordEcho=true\n\n[other]\nkept=yes\n");
  usersettings::WriteInt("speech/volume", 30);
  usersettings::WriteDouble("speech/rate", 2.5);
  // The key's handler does not wait for the disk: nothing is written yet.
  EXPECT_EQ(FileText(), "[editor]\nwordEcho=true\n\n[other]\nkept=yes\n");
  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 30);  // the change counts at once
  usersettings::Flush();
  EXPECT_EQ(FileText(), "[editor]\nwordEcho=true\n\n[other]\nkept=yes\n\n[speech]\nrate=2.5\nvolume=30\n");
  EXPECT_TRUE(told.empty());
  // Once written, the file is what counts: a change made to it from outside is read.
  WriteFile("[speech]\nvolume=70\n");
  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 70);
}

TEST_F(UserSettingsTest, TheFileQtsIniWriterKeepsIsReadAndWhatIsWrittenQtReads) {
  const QString tricky = QString::fromUtf8(" ação, \"x\"; y=z \\ @ \t\n fim ");
  {
    QSettings qt(QSettings::IniFormat, QSettings::UserScope, "vozinda", "vozinda");
    qt.setValue("editor/wordEcho", true);
    qt.setValue("speech/rate", 1.25);
    qt.setValue("speech/volume", 40);
    qt.setValue("view/text", tricky);
    qt.setValue("view/at", "@home");
    qt.setValue("zoom", 3);
  }
  EXPECT_TRUE(usersettings::ReadBool("editor/wordEcho", false));
  EXPECT_EQ(usersettings::ReadDouble("speech/rate", 1.0), 1.25);
  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 40);
  EXPECT_EQ(usersettings::ReadString("view/text", {}), tricky);
  EXPECT_EQ(usersettings::ReadString("view/at", {}), "@home");
  EXPECT_EQ(usersettings::ReadInt("zoom", 1), 3);

  usersettings::WriteString("view/text", tricky + "!");
  usersettings::WriteString("view/at", "@work");
  usersettings::WriteDouble("speech/rate", 0.75);
  usersettings::WriteBool("editor/wordEcho", false);
  usersettings::WriteInt("zoom", -2);
  usersettings::Flush();
  const QSettings qt(QSettings::IniFormat, QSettings::UserScope, "vozinda", "vozinda");
  EXPECT_EQ(qt.value("view/text").toString(), tricky + "!");
  EXPECT_EQ(qt.value("view/at").toString(), "@work");
  EXPECT_EQ(qt.value("speech/rate").toDouble(), 0.75);
  EXPECT_EQ(qt.value("speech/volume").toInt(), 40);
  EXPECT_EQ(qt.value("editor/wordEcho").toBool(), false);
  EXPECT_EQ(qt.value("zoom").toInt(), -2);
}

TEST_F(UserSettingsTest, AValueOfTheWrongKindGivesTheFallback) {
  WriteFile("[a]\nyes=sim\nnumber=2.5\nbig=99999999999\ntext=12\n");
  EXPECT_TRUE(usersettings::ReadBool("a/yes", true));
  EXPECT_EQ(usersettings::ReadInt("a/number", 7), 7);
  EXPECT_EQ(usersettings::ReadInt("a/big", 7), 7);  // beyond an int
  EXPECT_EQ(usersettings::ReadDouble("a/missing", 1.5), 1.5);
  EXPECT_EQ(usersettings::ReadString("a/text", "x"), "12");
  EXPECT_TRUE(told.empty());  // a bad value is no problem with the file
}

TEST_F(UserSettingsTest, AStaleLockFileIsNeitherWaitedOnNorTouched) {
  WriteFile("[speech]\nvolume=50\n");
  QFile lock(file() + ".lock");
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.close();
  usersettings::WriteInt("speech/volume", 60);
  usersettings::Flush();
  EXPECT_EQ(FileText(), "[speech]\nvolume=60\n");
  EXPECT_TRUE(QFile::exists(file() + ".lock"));  // no lock was taken or cleared
  EXPECT_TRUE(told.empty());
}

// What stands in the file's place instead of a regular file: never read, never
// written over; the defaults count, and it is told once.
struct InPlaceCase {
  const char* what;
  void (*make)(const std::string& file);
};
void PrintTo(const InPlaceCase& c, std::ostream* os) { *os << c.what; }

class SettingsInPlaceTest : public UserSettingsTest, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(SettingsInPlaceTest, GivesTheDefaultsAndIsToldOnceAndLeftAsItWas) {
  MakeFolder();
  GetParam().make(path());
  std::error_code ignored;
  const fs::file_status before = fs::symlink_status(path(), ignored);
  const std::uintmax_t sizeBefore = fs::is_regular_file(before) ? fs::file_size(path()) : 0;

  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 100);
  EXPECT_FALSE(usersettings::ReadBool("editor/wordEcho", false));
  usersettings::WriteInt("speech/volume", 30);
  usersettings::Flush();
  usersettings::WriteInt("speech/volume", 40);
  usersettings::Flush();

  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 40);  // kept for this run
  EXPECT_EQ(Problems(), std::vector<Problem>{Problem::NotRead});
  const fs::file_status after = fs::symlink_status(path(), ignored);
  EXPECT_EQ(after.type(), before.type());
  if (fs::is_regular_file(after)) EXPECT_EQ(fs::file_size(path()), sizeBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsInPlaceTest,
    ::testing::Values(
        InPlaceCase{"Fifo", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        InPlaceCase{"LinkToDevZero", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }},
        InPlaceCase{"LinkToAFifo",
                    [](const std::string& f) {
                      ASSERT_EQ(::mkfifo((f + ".fifo").c_str(), 0600), 0);
                      fs::create_symlink(f + ".fifo", f);
                    }},
        InPlaceCase{"Folder", [](const std::string& f) { fs::create_directory(f); }},
        InPlaceCase{"RunawayFile", [](const std::string& f) {
                      std::FILE* out = std::fopen(f.c_str(), "w");
                      std::fclose(out);
                      fs::resize_file(f, 100u << 20);  // sparse: 100 MB of nothing
                    }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UserSettingsTest, ALinkLoopIsToldWithTheSystemsReason) {
  MakeFolder();
  fs::create_symlink(path() + ".other", path());
  fs::create_symlink(path(), path() + ".other");
  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 100);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].reason.toStdString(), std::error_code(ELOOP, std::generic_category()).message());
}

TEST_F(UserSettingsTest, ALinkToARegularFileIsReadButNeverWrittenThrough) {
  MakeFolder();
  const std::string target = config.path().toStdString() + "/elsewhere.ini";
  std::FILE* out = std::fopen(target.c_str(), "w");
  std::fputs("[speech]\nvolume=50\n", out);
  std::fclose(out);
  fs::create_symlink(target, path());

  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 50);
  usersettings::WriteInt("speech/volume", 60);
  usersettings::Flush();
  usersettings::WriteInt("speech/volume", 70);
  usersettings::Flush();
  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 70);  // kept for this run
  EXPECT_TRUE(fs::is_symlink(path()));
  QFile in(QString::fromStdString(target));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), "[speech]\nvolume=50\n");
  EXPECT_EQ(Problems(), std::vector<Problem>{Problem::NotSaved});
}

// A folder that cannot be written, or cannot even be made: the changes last for
// this run, and that is told once however many follow.
TEST_F(UserSettingsTest, AFolderThatCannotBeWrittenIsToldOnce) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  WriteFile("[speech]\nvolume=50\n");
  ASSERT_EQ(chmod(folder().toLocal8Bit().constData(), 0500), 0);
  for (int volume : {60, 70, 80}) {
    usersettings::WriteInt("speech/volume", volume);
    usersettings::Flush();
  }
  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 80);
  EXPECT_EQ(FileText(), "[speech]\nvolume=50\n");
  ASSERT_EQ(Problems(), std::vector<Problem>{Problem::NotSaved});
  EXPECT_FALSE(told[0].reason.isEmpty());
}

TEST_F(UserSettingsTest, AFolderThatCannotBeMadeIsToldOnce) {
  QFile blocker(folder());  // a file where the program's folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 100);
  usersettings::WriteInt("speech/volume", 60);
  usersettings::Flush();
  usersettings::WriteInt("speech/volume", 70);
  usersettings::Flush();
  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 70);
  EXPECT_EQ(Problems(), std::vector<Problem>{Problem::NotSaved});
}

TEST_F(UserSettingsTest, AMissingFileIsAFirstRunAndNoProblem) {
  EXPECT_EQ(usersettings::ReadInt("speech/volume", 100), 100);
  usersettings::WriteBool("editor/wordEcho", true);
  usersettings::Flush();
  EXPECT_EQ(FileText(), "[editor]\nwordEcho=true\n");
  EXPECT_TRUE(told.empty());
}

}  // namespace
