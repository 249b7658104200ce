// The editor's text kept between runs, undo that survives every command, and
// documents saved and opened by voice, on the fake device and clock. Each test
// has its own home, data and settings folders (see AudioTree).
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>

#include "Documents.h"
#include "DocumentText.h"
#include "EditorFixture.h"
#include "KeptText.h"
#include "Unit7.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const QString& path) {
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << bytes;
}

QString Today() { return QDate::currentDate().toString(Qt::ISODate); }

// A step that presses a key, or types a text, into whatever has the keyboard now.
QWidget* KeyTargetNow() {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}
std::function<void()> Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  return [key, modifiers] { QTest::keyClick(KeyTargetNow(), key, modifiers); };
}
std::function<void()> Typed(const QString& text) {
  return [text] { QTest::keyClicks(KeyTargetNow(), text); };
}

class DocumentsTest : public EditorTest {
 protected:
  // Ends the program as F does and starts it again on the same folders.
  void Restart() {
    Texto->KeepText();
    screens_.reset();
    screens_ = std::make_unique<ScreenSet>(services);
    email->SetMailDesktop(mail);
  }

  // Opens the editor, runs the steps from 10 s on, one a second, and closes it a second after the last.
  void InEditor(const std::vector<std::function<void()>>& steps) {
    std::uint32_t at = clock.Now() + 10000;
    for (const auto& step : steps) {
      clock.At(at, step);
      at += 1000;
    }
    OpenEditor(at);
  }


  static QString KeptPath() { return TextKeeper::KeptFilePath(); }
  static QString DocumentPath(const QString& name) { return QDir(documents::Folder()).filePath(name); }
  static std::optional<documenttext::Kept> Kept() { return documenttext::ParseKept(ReadBytes(KeptPath())); }

  // Files beside the kept file that hold a kept text put aside.
  static QStringList PutAside() {
    return QDir(QFileInfo(KeptPath()).absolutePath()).entryList({"texto 2*.txt"}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
  }

  // Makes a document whose modification time is ageSeconds in the past.
  static void MakeDocument(const QString& name, const std::string& bytes, int ageSeconds) {
    WriteBytes(DocumentPath(name), bytes);
    const fs::path path = QFile::encodeName(DocumentPath(name)).toStdString();
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
  }

  std::vector<std::string> DocumentsFiles() const { return FilesOf(Documentos->MediaPlayer1); }
};

// ---- The text kept between runs

TEST_F(DocumentsTest, TheTextAndCaretComeBackAfterARestart) {
  InEditor({Typed("Querida Maria"), Key(Qt::Key_Left, Qt::NoModifier), Key(Qt::Key_Left, Qt::NoModifier)});
  // Closing the editor wrote it at once, with no wait for the timer.
  ASSERT_TRUE(Kept().has_value());
  EXPECT_EQ(Kept()->text, u"Digite Seu Texto Aqui...\nQuerida Maria");
  Restart();
  EXPECT_EQ(Texto->Text(), kInitialText + "Querida Maria");
  EXPECT_EQ(Texto->SelStart(), Texto->Text().size() - 2);
  EXPECT_EQ(Texto->SelLength(), 0u);
}

TEST_F(DocumentsTest, ChangesAreWrittenByOneTimerRestartedByEachChange) {
  const TextKeeper& keeper = Texto->Keeper();
  EXPECT_FALSE(keeper.WritePending());  // nothing is written for an untouched first run
  bool pendingBeforeTimer = false, fileBeforeTimer = true;
  InEditor({Typed("a"),
            [&] {
              EXPECT_TRUE(keeper.Timer().isActive());
              EXPECT_TRUE(keeper.Timer().isSingleShot());
              EXPECT_EQ(keeper.Timer().interval(), 2000);
              pendingBeforeTimer = keeper.WritePending();
              fileBeforeTimer = QFileInfo::exists(KeptPath());
              Texto->Keeper().WriteDue();  // the timer fires
              EXPECT_FALSE(keeper.Timer().isActive());
            },
            Typed("b"), [&] { EXPECT_TRUE(keeper.Timer().isActive()); }});
  EXPECT_TRUE(pendingBeforeTimer);
  EXPECT_FALSE(fileBeforeTimer);
  EXPECT_EQ(Kept()->text, u"Digite Seu Texto Aqui...\nab");
}

TEST_F(DocumentsTest, SteadyTypingIsWrittenNoLaterThanTheDelayAfterItsFirstChange) {
  std::vector<int> intervals;
  std::u16string keptAfterTwoSeconds;
  const auto type = [&](const char* text) {
    return [&, text] {
      Typed(text)();
      intervals.push_back(Texto->Keeper().Timer().interval());
    };
  };
  // One change a second: each restarts the timer, to end where the first change's
  // delay ends; the third comes when it has ended and is written at once, and the
  // caret's change after it starts the next delay, which the fourth does not move.
  InEditor({type("a"), type("b"), [&] {
              type("c")();
              keptAfterTwoSeconds = Kept()->text;
            },
            type("d")});
  EXPECT_EQ(intervals, (std::vector<int>{2000, 1000, 2000, 1000}));
  EXPECT_EQ(keptAfterTwoSeconds, u"Digite Seu Texto Aqui...\nabc");
}

// Changes that never pause keep a real event loop too busy to run a due timer:
// a change every 25 ms for 5 s, with no event loop between them, is still
// written two seconds after the first change not yet written.
TEST_F(DocumentsTest, ChangesThatNeverPauseAreWrittenWhileTheyComeWithoutTheTimer) {
  std::uint32_t now = 0;
  std::vector<std::uint32_t> writes;
  TextKeeper keeper(
      [&] {
        writes.push_back(now);
        return documenttext::Kept{u"mudança " + QString::number(now).toStdU16String(), 3, {}, true};
      },
      [&] { return now; });
  for (now = 0; now <= 5000; now += 25) keeper.Changed();
  EXPECT_EQ(writes, (std::vector<std::uint32_t>{2000, 4025}));
  EXPECT_TRUE(keeper.WritePending());  // the changes since 4050 wait for the timer
  ASSERT_TRUE(Kept().has_value());
  EXPECT_EQ(Kept()->text, u"mudança 4025");
}

// Such a write that fails is told once, from the event loop, never from inside the change.
TEST_F(DocumentsTest, AnOverdueWriteThatFailsIsToldFromTheEventLoop) {
  WriteBytes(QFileInfo(KeptPath()).absolutePath(), "x");  // a file where the data folder should be
  std::uint32_t now = 0;
  TextKeeper keeper([] { return documenttext::Kept{u"a", 1, {}, true}; }, [&] { return now; });
  std::vector<QString> told;
  keeper.onWriteFailed = [&](const QString& message) { told.push_back(message); };
  for (now = 0; now <= 4500; now += 25) keeper.Changed();
  EXPECT_TRUE(told.empty());
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].startsWith(QString::fromUtf8("O texto não pôde ser guardado em "))) << told[0].toStdString();
}

TEST_F(DocumentsTest, AnEmptyKeptTextStartsWithTheInitialText) {
  InEditor({Key(Qt::Key_N)});
  EXPECT_EQ(Kept()->text, u"");
  Restart();
  EXPECT_EQ(Texto->Text(), kInitialText);
}

TEST_F(DocumentsTest, AFailedWriteIsHeardAndShownOnceAndTheTextStays) {
  // A file where the data folder should be: nothing can be written there.
  const QString folder = QFileInfo(KeptPath()).absolutePath();
  WriteBytes(folder, "x");
  std::vector<std::pair<std::size_t, int>> heardAndShown;  // after each due write
  const auto due = [&] {
    Texto->Keeper().WriteDue();
    const auto files = EditorFiles();
    heardAndShown.emplace_back(std::count(files.begin(), files.end(), "Texto nao guardado.mp3"), failureBoxes);
  };
  InEditor({Typed("a"), due, Typed("b"), due,
            [&] { QFile::remove(folder); },  // the folder can be made again
            Typed("c"), due});
  EXPECT_EQ(heardAndShown, (std::vector<std::pair<std::size_t, int>>{{1, 1}, {1, 1}, {1, 1}}));
  ASSERT_EQ(failureTexts.size(), 1);
  EXPECT_TRUE(failureTexts[0].contains("texto.txt")) << failureTexts[0].toStdString();
  EXPECT_EQ(Texto->Text(), kInitialText + "abc");
  EXPECT_EQ(Kept()->text, u"Digite Seu Texto Aqui...\nabc");  // retried at the next change
}

struct DamagedCase {
  const char* what;
  std::function<void(const QString& path)> make;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedKeptFileTest : public DocumentsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedKeptFileTest, IsMovedAsideAndReportedOnceNeverOverwritten) {
  GetParam().make(KeptPath());
  const QFileInfo before(KeptPath());
  const std::string bytes = before.isFile() ? ReadBytes(KeptPath()) : std::string();
  Restart();
  EXPECT_EQ(Texto->Text(), kInitialText);
  ASSERT_EQ(PutAside().size(), 1) << PutAside().join(", ").toStdString();
  const QString aside = QDir(QFileInfo(KeptPath()).absolutePath()).filePath(PutAside()[0]);
  EXPECT_TRUE(PutAside()[0].startsWith("texto " + Today()));
  EXPECT_EQ(failureBoxes, 0);  // told when the editor opens
  InEditor({Typed("novo")});
  EXPECT_EQ(failureBoxes, 1);
  EXPECT_EQ(EditorFiles().front(), "Texto guardado ilegivel.mp3");
  InEditor({});
  EXPECT_EQ(failureBoxes, 1);  // once
  if (before.isFile()) EXPECT_EQ(ReadBytes(aside), bytes);
  EXPECT_EQ(Kept()->text, u"Digite Seu Texto Aqui...\nnovo");
}

INSTANTIATE_TEST_SUITE_P(
    Kept, DamagedKeptFileTest,
    ::testing::Values(
        DamagedCase{"another file", [](const QString& path) { WriteBytes(path, "Querida Maria"); }},
        DamagedCase{"cut",
                    [](const QString& path) {
                      const std::string whole = documenttext::FormatKept({u"Querida Maria", 3, u"", false});
                      WriteBytes(path, whole.substr(0, whole.size() - 4));
                    }},
        DamagedCase{"not utf8",
                    [](const QString& path) {
                      std::string whole = documenttext::FormatKept({u"Querida Maria", 3, u"", false});
                      whole.back() = '\xE9';
                      WriteBytes(path, whole);
                    }},
        DamagedCase{"a folder", [](const QString& path) { QDir().mkpath(path); }},
        DamagedCase{"17 MB",
                    [](const QString& path) {
                      WriteBytes(path, documenttext::FormatKept({std::u16string(17u << 20, u'a'), 0, u"", false}));
                    }}
#ifndef _WIN32
        ,
        DamagedCase{"a fifo",
                    [](const QString& path) {
                      QDir().mkpath(QFileInfo(path).absolutePath());
                      ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                    }}
#endif
        ),
    [](const auto& info) {
      std::string name;
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// ---- Undo

struct UndoCase {
  const char* what;
  std::vector<std::function<void()>> steps;  // from the text "abc def" with "def" selected
  std::string textAfter;                     // before Ctrl+Z
};
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.what; }

class UndoTest : public DocumentsTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoTest, CtrlZBringsTheTextBack) {
  MakeDocument("Carta.txt", "uma carta", 0);
  QGuiApplication::clipboard()->setText("colado");
  std::string textAfter;
  std::vector<std::function<void()>> steps = {[] {
    // The user's own text: typed, so that it has its own undo history.
    Texto->Memo1->ReplaceText(QString());
    Typed("abc def")();
    Texto->SetSelection(4, 3);
  }};
  for (const auto& step : GetParam().steps) steps.push_back(step);
  steps.push_back([&] { textAfter = Texto->Text(); });
  steps.push_back(Key(Qt::Key_Z));
  InEditor(steps);
  EXPECT_EQ(textAfter, GetParam().textAfter);
  EXPECT_EQ(Texto->Text(), "abc def");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UndoTest,
    ::testing::Values(UndoCase{"Novo", {Key(Qt::Key_N)}, ""},
                      UndoCase{"Recortar", {Key(Qt::Key_X)}, ""},
                      UndoCase{"Colar over the selection", {Key(Qt::Key_V)}, "abc colado"},
                      UndoCase{"opening a document", {Key(Qt::Key_A), Key(Qt::Key_Return, Qt::NoModifier)},
                               "uma carta"}),
    [](const auto& info) {
      std::string name;
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Undoing a command that changed the document gives the text back its own: a
// save after it never writes the text brought back over the other document.
struct DocumentUndoCase {
  const char* what;
  std::vector<std::function<void()>> steps;  // then Ctrl+Z and Ctrl+B
  QString documentAfterUndo;
  QString titleAfterUndo;
  std::string cartaAfter;  // after the Ctrl+B
};
void PrintTo(const DocumentUndoCase& c, std::ostream* os) { *os << c.what; }

class DocumentUndoTest : public DocumentsTest, public ::testing::WithParamInterface<DocumentUndoCase> {};

TEST_P(DocumentUndoTest, CtrlZBringsBackTheTextsDocumentAndSalvarKeepsTheOtherWhole) {
  MakeDocument("Carta.txt", "uma carta", 0);
  MakeDocument("Bilhete.txt", "um bilhete", 100);
  QString documentAfterUndo, titleAfterUndo;
  std::vector<std::function<void()>> steps = GetParam().steps;
  steps.push_back(Key(Qt::Key_Z));
  steps.push_back([&] {
    documentAfterUndo = Texto->DocumentName();
    titleAfterUndo = Texto->windowTitle();
  });
  steps.push_back(Key(Qt::Key_B));
  InEditor(steps);
  EXPECT_EQ(documentAfterUndo, GetParam().documentAfterUndo);
  EXPECT_EQ(titleAfterUndo, GetParam().titleAfterUndo);
  EXPECT_EQ(ReadBytes(DocumentPath("Bilhete.txt")), "um bilhete");
  EXPECT_EQ(ReadBytes(DocumentPath("Carta.txt")), GetParam().cartaAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DocumentUndoTest,
    ::testing::Values(
        DocumentUndoCase{"opening_over_a_new_text",
                         {Key(Qt::Key_A), Key(Qt::Key_Down, Qt::NoModifier), Key(Qt::Key_Return, Qt::NoModifier)},
                         "",
                         "Editor de Textos - Vozinda",
                         "uma carta"},
        DocumentUndoCase{"opening_over_a_changed_document",
                         {Key(Qt::Key_A), Key(Qt::Key_Return, Qt::NoModifier), Typed("!"), Key(Qt::Key_A),
                          Key(Qt::Key_Down, Qt::NoModifier), Key(Qt::Key_Return, Qt::NoModifier)},
                         "Carta",
                         "Carta* - Editor de Textos - Vozinda",
                         "!uma carta"},
        DocumentUndoCase{"novo_after_opening",
                         {Key(Qt::Key_A), Key(Qt::Key_Return, Qt::NoModifier), [] {}, Key(Qt::Key_N), [] {}},
                         "Carta",
                         "Carta - Editor de Textos - Vozinda",
                         "uma carta"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- Salvar

TEST_F(DocumentsTest, SalvarNamesANewTextAndSavesAnOpenedOneToItself) {
  const QString name = "Digite Seu Texto Aqui Querida " + Today();
  QString titleAfterSave, titleAfterChange;
  InEditor({Typed("Querida Maria"), Key(Qt::Key_B), [&] { titleAfterSave = Texto->windowTitle(); }, Typed("!"),
            [&] { titleAfterChange = Texto->windowTitle(); }, Key(Qt::Key_B)});
  EXPECT_EQ(QDir(documents::Folder()).entryList(QDir::Files), QStringList{name + ".txt"});
  EXPECT_EQ(ReadBytes(DocumentPath(name + ".txt")), "Digite Seu Texto Aqui...\nQuerida Maria!");
  EXPECT_EQ(titleAfterSave, name + " - Editor de Textos - Vozinda");
  EXPECT_EQ(titleAfterChange, name + "* - Editor de Textos - Vozinda");
  EXPECT_EQ(Texto->windowTitle(), titleAfterSave);
  EXPECT_EQ(Texto->DocumentName(), name);
  EXPECT_FALSE(Texto->Modified());
  const std::string said = "Salvo como " + name.toStdString();
  EXPECT_EQ(engine.texts, (std::vector<std::string>{said, said}));
  const auto files = EditorFiles();
  EXPECT_EQ(std::count(files.begin(), files.end(), "Salvar.mp3"), 2);

  // After a restart the text still belongs to that document.
  Restart();
  EXPECT_EQ(Texto->DocumentName(), name);
  InEditor({Typed("?"), Key(Qt::Key_B)});
  EXPECT_EQ(QDir(documents::Folder()).entryList(QDir::Files).size(), 1);
  EXPECT_EQ(ReadBytes(DocumentPath(name + ".txt")), "Digite Seu Texto Aqui...\nQuerida Maria!?");
}

TEST_F(DocumentsTest, SalvarNumbersANameTaken) {
  InEditor({Key(Qt::Key_N), Typed("Oi"), Key(Qt::Key_B), Key(Qt::Key_N), Typed("Oi."), Key(Qt::Key_B),
            Key(Qt::Key_N), Typed("Oi!"), Key(Qt::Key_B)});
  QStringList files = QDir(documents::Folder()).entryList(QDir::Files);
  files.sort();
  EXPECT_EQ(files, QStringList({"Oi " + Today() + " (2).txt", "Oi " + Today() + " (3).txt", "Oi " + Today() + ".txt"}));
  EXPECT_EQ(ReadBytes(DocumentPath("Oi " + Today() + " (2).txt")), "Oi.");
}

TEST_F(DocumentsTest, AFailedSaveIsHeardAndShownAndChangesNothing) {
  WriteBytes(documents::Folder(), "a file where the folder should be");
  InEditor({Typed("Oi"), Key(Qt::Key_B)});
  EXPECT_EQ(failureBoxes, 1);
  EXPECT_EQ(EditorFiles().back(), "Documento nao salvo.mp3");
  EXPECT_EQ(Texto->DocumentName(), "");
  EXPECT_EQ(Texto->windowTitle(), "Editor de Textos - Vozinda");
  EXPECT_EQ(ReadBytes(documents::Folder()), "a file where the folder should be");
  EXPECT_EQ(Texto->Text(), kInitialText + "Oi");
}

TEST_F(DocumentsTest, ASaveThatFailsLeavesTheDocumentOnDiskWhole) {
  MakeDocument("Carta.txt", "uma carta", 0);
  InEditor({Key(Qt::Key_A), Key(Qt::Key_Return, Qt::NoModifier), Typed("!"), [] {
              // The document's folder refuses new files: the whole new file cannot be made.
              fs::permissions(QFile::encodeName(documents::Folder()).toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
            },
            Key(Qt::Key_B), [] {
              fs::permissions(QFile::encodeName(documents::Folder()).toStdString(), fs::perms::owner_all);
            }});
  if (failureBoxes == 0) GTEST_SKIP() << "the folder's permissions do not hold for this user (root)";
  EXPECT_EQ(ReadBytes(DocumentPath("Carta.txt")), "uma carta");
  EXPECT_TRUE(Texto->Modified());
}

// ---- Abrir and the documents screen

TEST_F(DocumentsTest, AbrirListsNewestFirstSaysNamesAndPlacesAndOpensWithEnter) {
  MakeDocument("Antiga.txt", "a mais antiga", 300);
  MakeDocument("Querida Maria.txt", "Querida Maria,\r\ntudo bem?", 10);
  MakeDocument("Bilhete.txt", "o mais novo", 0);
  MakeDocument("notas.md", "not a text document", 0);
  QStringList listed;
  InEditor({Key(Qt::Key_A), [&] {
              for (int i = 0; i < Documentos->ListBox1->count(); ++i) listed << Documentos->ListBox1->item(i)->text();
            },
            Key(Qt::Key_Down, Qt::NoModifier), Key(Qt::Key_Down, Qt::NoModifier), Key(Qt::Key_Down, Qt::NoModifier),
            Key(Qt::Key_Home, Qt::NoModifier), Key(Qt::Key_End, Qt::NoModifier), Key(Qt::Key_Up, Qt::NoModifier),
            Typed("b"), Typed("q"), Key(Qt::Key_Return, Qt::NoModifier)});
  EXPECT_EQ(listed, QStringList({"Bilhete", "Querida Maria", "Antiga"}));
  EXPECT_EQ(engine.texts, (std::vector<std::string>{
                              "Bilhete, 1 de 3", "Querida Maria, 2 de 3", "Antiga, 3 de 3", "Antiga, 3 de 3",
                              "Bilhete, 1 de 3", "Antiga, 3 de 3", "Querida Maria, 2 de 3", "Bilhete, 1 de 3",
                              "Querida Maria, 2 de 3",
                              "Querida Maria",  // the editor names what it opened
                          }));
  EXPECT_EQ(DocumentsFiles().front(), "Documentos.mp3");
  EXPECT_FALSE(Documentos->IsShowing());
  EXPECT_EQ(Texto->Text(), "Querida Maria,\r\ntudo bem?");
  EXPECT_EQ(Texto->DocumentName(), "Querida Maria");
  EXPECT_EQ(Texto->windowTitle(), "Querida Maria - Editor de Textos - Vozinda");
  EXPECT_EQ(Texto->SelStart(), 0u);
}

TEST_F(DocumentsTest, EscOrFClosesTheListWithNothingOpened) {
  MakeDocument("Carta.txt", "uma carta", 0);
  for (auto close : {Key(Qt::Key_Escape, Qt::NoModifier), Typed("f")}) {
    InEditor({Key(Qt::Key_A), close});
    EXPECT_FALSE(Documentos->IsShowing());
    EXPECT_EQ(Texto->Text(), kInitialText);
    EXPECT_EQ(Texto->DocumentName(), "");
    EXPECT_EQ(DocumentsFiles().back(), "Fechar.mp3");
  }
}

TEST_F(DocumentsTest, AnEmptyFolderSaysNenhumDocumentoAndCloses) {
  bool openAfter = true;
  InEditor({Key(Qt::Key_A), [&] { openAfter = Documentos->IsShowing(); }});
  EXPECT_FALSE(openAfter);
  EXPECT_EQ(DocumentsFiles(), (std::vector<std::string>{"Nenhum documento.mp3"}));
  EXPECT_EQ(Texto->Text(), kInitialText);
}

TEST_F(DocumentsTest, ALetterNoNameStartsWithIsTheErrorSound) {
  MakeDocument("Carta.txt", "uma carta", 0);
  InEditor({Key(Qt::Key_A), Typed("z"), Key(Qt::Key_Escape, Qt::NoModifier)});
  EXPECT_EQ(DocumentsFiles(), (std::vector<std::string>{"Documentos.mp3", "erro.mp3", "Fechar.mp3"}));
}

TEST_F(DocumentsTest, CharactersTheFieldCannotHoldAreReplacedAndTold) {
  MakeDocument("Carta.txt", "o\xC5\x91 \xF0\x9F\x98\x80!", 0);
  const auto wait = [] {};
  InEditor({Key(Qt::Key_A), Key(Qt::Key_Return, Qt::NoModifier), wait, wait, wait});
  EXPECT_EQ(Texto->Text(), "o? ?!");
  EXPECT_EQ(EditorFiles().back(), "Caracteres trocados.mp3");
  EXPECT_EQ(ReadBytes(DocumentPath("Carta.txt")), "o\xC5\x91 \xF0\x9F\x98\x80!");  // unchanged until saved
}

// ---- Reading a document's file

struct ReadCase {
  const char* what;
  std::string bytes;
  QString text;
  bool replaced;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class ReadDocumentTest : public DocumentsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadDocumentTest, GivesTheFieldsText) {
  MakeDocument("doc.txt", GetParam().bytes, 0);
  const documents::Read read = documents::ReadDocument("doc.txt");
  EXPECT_EQ(read.failure, "");
  EXPECT_EQ(read.text, GetParam().text);
  EXPECT_EQ(read.replaced, GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadDocumentTest,
    ::testing::Values(ReadCase{"utf8", "ol\xC3\xA1\n", QString::fromUtf8("olá\n"), false},
                      ReadCase{"bom", "\xEF\xBB\xBFol\xC3\xA1", QString::fromUtf8("olá"), false},
                      ReadCase{"windows1252", "ol\xE1 \x80", QString::fromUtf8("olá €"), false},
                      ReadCase{"crlf_lf_cr", "a\r\nb\nc\rd", "a\nb\nc\nd", false},
                      ReadCase{"outside1252", "\xC5\x91", "?", true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DocumentsTest, AFileThatIsNoRegularFileOrTooLargeIsRefused) {
  // Said by the speech engine in Portuguese: the reason too, never the platform's English message.
  const auto refusal = [](const QString& name, const char* why) {
    return QString::fromUtf8("O documento %1 não pôde ser lido: %2.")
        .arg(QDir::toNativeSeparators(DocumentPath(name)), QString::fromUtf8(why));
  };
  MakeDocument("grande.txt", std::string((17u << 20), 'a'), 0);
  EXPECT_EQ(documents::ReadDocument("grande.txt").failure, refusal("grande.txt", "o arquivo tem mais de 16 MB"));
  EXPECT_EQ(documents::ReadDocument("sumiu.txt").failure, refusal("sumiu.txt", "o arquivo não existe"));
#ifndef _WIN32
  ASSERT_EQ(::mkfifo(QFile::encodeName(DocumentPath("fifo.txt")).constData(), 0600), 0);
  EXPECT_EQ(documents::ReadDocument("fifo.txt").failure, refusal("fifo.txt", "não é um arquivo comum"));  // and it did not block
  EXPECT_FALSE(documents::List().contains("fifo.txt"));
#endif
  // Opened through the list, the failure is heard and shown, and the text stays.
  InEditor({Key(Qt::Key_A), Key(Qt::Key_Return, Qt::NoModifier)});
  EXPECT_EQ(failureBoxes, 1);
  EXPECT_EQ(EditorFiles().back(), "erro.mp3");
  EXPECT_EQ(Texto->Text(), kInitialText);
}

}  // namespace
