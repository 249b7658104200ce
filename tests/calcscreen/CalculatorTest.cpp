// The calculator screen: its announcement, key echo, evaluation and reading of
// results, the five letter commands, the fields across openings, and keys that
// arrive while it speaks.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include "CharPrompts.h"
#include "ScreenTest.h"
#include "Unit4.h"

namespace {

// Each recording in the fake timeline lasts 1000 ms, so these six prompts fill 1000 to 7000 ms:
// Calculadora.mp3 starts at 1000 and the closing Fechar.mp3 at 6000. The start times expected in
// the tests below are counted from this order and this length.
const std::vector<std::string> kAnnouncement = {"Calculadora.mp3", "Limpar.mp3",  "Copiar.mp3",
                                                "Colar.mp3",       "Repetir.mp3", "Fechar.mp3"};
// The announcement without its first prompt. The Repetir command speaks exactly this list, so a
// change to the announced commands has to be made in both constants.
const std::vector<std::string> kCommandList = {"Limpar.mp3", "Copiar.mp3", "Colar.mp3", "Repetir.mp3",
                                               "Fechar.mp3"};

// The announcement starts at 1000 ms and its last prompt ends at 7000 ms.
constexpr std::uint32_t kQuiet = 10000;

// The echo of each character of a Windows-1252 text, by its code as typed.
std::vector<std::string> Echoes(const std::string& text) {
  // Going through unsigned char keeps codes above 127 positive where char is signed: the byte for
  // é must reach CharPromptName as 233, not as -23.
  std::vector<std::string> files;
  for (unsigned char c : text) files.push_back(CharPromptName(c));
  return files;
}

// The first list is taken by value and extended, so the shared constants can be passed in without
// being changed.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Keys for the tables below, to the focused field.
void TypeKey(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), character, modifiers);
}
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
// A non-ASCII character, as a key event with its text (QTest's key clicks take ASCII).
void SendCharacter(char32_t ch) {
  // The key code is 0 and the character travels only as the event's text. The events go straight
  // to the focused widget through sendEvent, so there is no shortcut step before the field gets
  // them.
  const QString text = QString::fromUcs4(&ch, 1);
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(QApplication::focusWidget(), &press);
  QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
}

}  // namespace

class CalculatorTest : public ScreenTest {
 protected:
  TForm4& calc() { return *Form4; }

  // Plays on the calculator's player that started at or after ms.
  std::vector<FakeMediaDevice::Play> PlaysFrom(std::uint32_t ms) const {
    // Keeps the plays of this form's own channel, in the order the device recorded them, so sounds
    // from other players don't disturb the counts. The bound is inclusive: a play that starts
    // exactly at ms is kept, which is why the reopening test asks from one millisecond later.
    std::vector<FakeMediaDevice::Play> plays;
    for (const auto& play : media.plays())
      if (play.channel == Form4->MediaPlayer1.Channel() && play.start >= ms) plays.push_back(play);
    return plays;
  }
  std::vector<std::string> FilesFrom(std::uint32_t ms) const {
    std::vector<std::string> files;
    for (const auto& play : PlaysFrom(ms)) files.push_back(play.file);
    return files;
  }
  // Each play of the calculator from ms on starts when the one before ends, with none cut off.
  void ExpectBackToBack(std::uint32_t ms) const {
    // The first play must start at exactly ms and the one at index i at ms + 1000 * i; for example
    // the third play from 10000 must start at 12000. An empty list passes without a check, so
    // callers compare the list of files as well.
    const auto plays = PlaysFrom(ms);
    for (std::size_t i = 0; i < plays.size(); ++i) {
      EXPECT_EQ(plays[i].start, ms + 1000 * i) << plays[i].file;
      EXPECT_FALSE(plays[i].cutAt) << plays[i].file;
    }
  }

  void CloseAt(std::uint32_t ms) {
    // Must be scheduled before Open, because ShowModal holds the test until the form closes. Tests
    // that schedule no closing rely on the letter f to end the opening.
    clock.At(ms, [] { Form4->Close(); });
  }
  // Runs the calculator's opening with whatever the test scheduled.
  void Open() {
    // The scheduled callbacks run while ShowModal is in progress. Anything that holds only while
    // the screen is open, such as the focus, therefore has to be captured inside a callback and
    // compared after this returns.
    Form4->ShowModal();
    EXPECT_FALSE(leftScreenOpen);
  }
};

// The focus is read in a callback due at the same moment as the closing. It is scheduled first and
// has to run first, since the focus can't be read from a closed form.
TEST_F(CalculatorTest, AnnouncesItselfAndItsCommandsWithTheFocusInTheEmptyExpression) {
  QWidget* focused = nullptr;
  clock.At(kQuiet, [&] { focused = QApplication::focusWidget(); });
  CloseAt(kQuiet);
  Open();
  EXPECT_EQ(FilesOf(calc().MediaPlayer1), kAnnouncement);
  ExpectBackToBack(1000);
  EXPECT_EQ(focused, calc().Edit1);
  EXPECT_TRUE(calc().Edit1->text().isEmpty());
  EXPECT_TRUE(calc().Edit2->text().isEmpty());
}

TEST_F(CalculatorTest, ControlsAndMenuAreAsDrawn) {
  struct Field {
    QLineEdit* edit;
    QRect geometry;
    const char* accessibleName;
  };
  for (const Field& f : {Field{calc().Edit1, {32, 88, 617, 63}, "Expressão"},
                         Field{calc().Edit2, {32, 184, 617, 63}, "Resultado"}}) {
    SCOPED_TRACE(f.edit->objectName().toStdString());
    EXPECT_EQ(f.edit->parentWidget(), calc().Client());
    EXPECT_EQ(f.edit->geometry(), f.geometry);
    EXPECT_EQ(f.edit->font().family(), "Arial");
    // pixelSize() gives -1 for a font sized in points, so this also requires the size to be set in
    // pixels, independent of the screen's resolution.
    EXPECT_EQ(f.edit->font().pixelSize(), 48);
    EXPECT_EQ(f.edit->accessibleName(), Utf8(f.accessibleName));
  }
  EXPECT_EQ(calc().Edit1->nextInFocusChain(), calc().Edit2);
  QStringList captions;
  for (QAction* action : calc().MainMenu1()->actions()) captions << action->text();
  // The letter after each ampersand is the Alt mnemonic, and together they are the five command
  // letters l, c, a, r and f. Colar uses its a because c already belongs to Copiar.
  EXPECT_EQ(captions, (QStringList{"&Limpar", "&Copiar", "Col&ar", "&Repetir", "&Fechar"}));
  EXPECT_EQ(calc().windowTitle(), Utf8("Calculadora - VOZINDA - Versão 1.0"));
}

// The typed text serves twice: as Latin-1 for the field and byte by byte for the expected echoes.
// It must not contain an unshifted l, c, a, r or f, which would run a command instead of being
// typed.
struct ResultCase {
  const char* name;
  const char* typed;
  const char* shown;  // UTF-8
  std::vector<std::string> spoken;
};

class CalculatorResultTest : public CalculatorTest, public ::testing::WithParamInterface<ResultCase> {};

// Enter comes 2000 ms after the typing so that the last echo has ended and the reading can start
// at exactly kQuiet + 2000. The longest reading here has ten prompts and ends at kQuiet + 12000,
// well before the focus is checked and the form closed at kQuiet + 20000.
TEST_P(CalculatorResultTest, EnterShowsTheResultAndReadsItOrSpeaksTheError) {
  const ResultCase& c = GetParam();
  clock.At(kQuiet, [&] { TypeText(QString::fromLatin1(c.typed)); });
  clock.At(kQuiet + 2000, [] { Press(Qt::Key_Return); });
  QWidget* focused = nullptr;
  clock.At(kQuiet + 20000, [&] { focused = QApplication::focusWidget(); });
  CloseAt(kQuiet + 20000);
  Open();
  EXPECT_EQ(FilesFrom(kQuiet), Concat(Echoes(c.typed), c.spoken));
  EXPECT_EQ(FilesFrom(kQuiet + 2000), c.spoken);
  ExpectBackToBack(kQuiet + 2000);
  EXPECT_EQ(calc().Edit2->text(), Utf8(c.shown));
  EXPECT_EQ(calc().Edit1->text(), QString::fromLatin1(c.typed));  // Enter inserts nothing
  EXPECT_EQ(focused, calc().Edit1);
  EXPECT_EQ(failureBoxes, 0);
}

// Results are read one character at a time, by character code: "2.50" is 50, 46, 53, 48. Whole
// results are shown without decimals, and the sign of a negative zero is kept and spoken.
// 1e20*1e20 is 1e40, above the 2^120 (about 1.3e36) where the writing changes to exponent form;
// that form puts a space in the sign's place for positive values, so the reading begins with
// 32.mp3. Errors are spoken as one recording, whose file name has no accents.
INSTANTIATE_TEST_SUITE_P(
    Expressions, CalculatorResultTest,
    ::testing::Values(
        ResultCase{"Product", "7*6", "42", {"52.mp3", "50.mp3"}},
        ResultCase{"Quotient", "10/4", "2.50", {"50.mp3", "46.mp3", "53.mp3", "48.mp3"}},
        ResultCase{"Negative", "5-8", "-3", {"45.mp3", "51.mp3"}},
        ResultCase{"NegativeZero", "0*-5", "-0", {"45.mp3", "48.mp3"}},
        ResultCase{"ExponentForm", "1e20*1e20", " 1.0E+0040",
                   {"32.mp3", "49.mp3", "46.mp3", "48.mp3", "69.mp3", "43.mp3", "48.mp3", "48.mp3", "52.mp3",
                    "48.mp3"}},
        ResultCase{"Empty", "", "Operação Desconhecida", {"Operacao Desconhecida.mp3"}},
        ResultCase{"NoOperator", "x", "Operação Desconhecida", {"Operacao Desconhecida.mp3"}},
        ResultCase{"DivisionByZero", "8/0", "Divisão por Zero", {"Divisao por Zero.mp3"}},
        ResultCase{"InvalidCharacters", "4 + 4", "Caracteres Inválidos", {"Caracteres Invalidos.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorPromptCase {
  const char* name;
  const char* typed;
  const char* prompt;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorPromptCase. Without it a case would be printed as the raw bytes of its pointers.
void PrintTo(const ErrorPromptCase& c, std::ostream* os) { *os << c.name; }

class CalculatorErrorWaitTest : public CalculatorTest, public ::testing::WithParamInterface<ErrorPromptCase> {};

// Enter while the announcement's last prompt plays: the error prompt waits for it and cuts nothing.
TEST_P(CalculatorErrorWaitTest, TheErrorPromptWaitsForThePromptPlaying) {
  const ErrorPromptCase& c = GetParam();
  // At 6500 the last prompt, playing from 6000 to 7000, is half heard. The expression is set
  // directly because typed keys would be echoed, and an echo cuts off what is playing. The error
  // prompt must then be the seventh play and start at 7000, which ExpectBackToBack(1000) checks.
  clock.At(6500, [&] {
    calc().Edit1->setText(QString::fromLatin1(c.typed));
    Press(Qt::Key_Return);
  });
  CloseAt(kQuiet);
  Open();
  EXPECT_EQ(FilesOf(calc().MediaPlayer1), Concat(kAnnouncement, {c.prompt}));
  ExpectBackToBack(1000);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CalculatorErrorWaitTest,
    ::testing::Values(ErrorPromptCase{"UnknownOperation", "x", "Operacao Desconhecida.mp3"},
                      ErrorPromptCase{"DivisionByZero", "8/0", "Divisao por Zero.mp3"},
                      ErrorPromptCase{"InvalidCharacters", "8/x", "Caracteres Invalidos.mp3"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EchoCase {
  const char* name;
  std::function<void()> press;
  const char* before;  // UTF-8, caret at the end
  std::string echo;
  const char* after;  // UTF-8
};

class CalculatorEchoTest : public CalculatorTest, public ::testing::WithParamInterface<EchoCase> {};

// setText leaves the caret at the end and makes no echo, so the single play expected from kQuiet
// on is that of the pressed key.
TEST_P(CalculatorEchoTest, EachKeyIsEchoedAsTypedThenReachesTheField) {
  const EchoCase& c = GetParam();
  clock.At(kQuiet, [&] {
    calc().Edit1->setText(Utf8(c.before));
    c.press();
  });
  CloseAt(kQuiet + 5000);
  Open();
  EXPECT_EQ(FilesFrom(kQuiet), std::vector<std::string>{c.echo});
  EXPECT_EQ(calc().Edit1->text(), Utf8(c.after));
  EXPECT_TRUE(calc().Edit2->text().isEmpty());
}

// Backspace is echoed as the character it is about to delete: with "12" in the field it speaks
// 50.mp3, the 2, so the echo has to be chosen before the field changes. Escape is echoed by its
// control code, 27, and leaves the text alone. The euro sign shows that codes are Windows-1252
// ones: it is 128 there, while its Unicode number is 8364.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalculatorEchoTest,
    ::testing::Values(EchoCase{"Digit", [] { TypeKey('7'); }, "1+", "55.mp3", "1+7"},
                      EchoCase{"LowerCase", [] { TypeKey('x'); }, "", "120.mp3", "x"},
                      EchoCase{"ShiftUpperCase", [] { TypeKey('X', Qt::ShiftModifier); }, "", "88.mp3", "X"},
                      EchoCase{"Space", [] { PressKey(Qt::Key_Space); }, "4", "32.mp3", "4 "},
                      EchoCase{"Backspace", [] { PressKey(Qt::Key_Backspace); }, "12", "50.mp3", "1"},
                      EchoCase{"Escape", [] { PressKey(Qt::Key_Escape); }, "12", "27.mp3", "12"},
                      EchoCase{"Accented", [] { SendCharacter(U'é'); }, "", "233.mp3", "é"},
                      EchoCase{"Euro", [] { SendCharacter(U'€'); }, "", "128.mp3", "€"}),
    [](const auto& info) { return std::string(info.param.name); });

// How a command letter is pressed.
enum class Way { Bare, CapsLock, Alt };

struct CommandCase {
  char letter;  // lower case
  std::vector<std::string> spoken;
  const char* edit1;  // after the command
  const char* edit2;
  const char* clipboard;
  bool closes;
};

// The test starts with "12+3" in Edit1, "15" in Edit2 and "7" on the clipboard. Limpar empties
// both fields but not the clipboard, Copiar puts the result there, and Colar inserts the 7 at the
// caret, giving "12+37".
const CommandCase kCommandCases[] = {
    {'l', {"Limpar.mp3"}, "", "", "7", false},
    {'c', {"Copiar.mp3"}, "12+3", "15", "15", false},
    {'a', {"Colar.mp3"}, "12+37", "15", "7", false},
    {'r', kCommandList, "12+3", "15", "7", false},
    {'f', {"Fechar.mp3"}, "12+3", "15", "7", true},
};

// Builds names such as l_CapsLock_Edit2, which must be unique within the suite. The array is
// indexed by the value of Way, so its order must follow the enum's.
std::string CommandCaseName(const ::testing::TestParamInfo<std::tuple<CommandCase, Way, const char*>>& info) {
  static const char* const ways[] = {"Bare", "CapsLock", "Alt"};
  const auto& [c, way, focus] = info.param;
  return std::string(1, c.letter) + "_" + ways[static_cast<int>(way)] + "_" + focus;
}

class CalculatorCommandTest
    : public CalculatorTest,
      public ::testing::WithParamInterface<std::tuple<CommandCase, Way, const char* /*focus*/>> {};

TEST_P(CalculatorCommandTest, TheLetterRunsItsCommandBeforeAnyField) {
  const auto& [c, way, focusName] = GetParam();
  // The field is looked up by its object name, so the focus parameters must match the names set on
  // the form.
  QLineEdit* focus = calc().findChild<QLineEdit*>(focusName);
  bool visibleAfter = true;
  QWidget* focusAfter = nullptr;
  clock.At(kQuiet, [&] {
    calc().Edit1->setText("12+3");
    calc().Edit2->setText("15");
    QApplication::clipboard()->setText("7");
    focus->setFocus();
    // With Caps Lock on, a letter arrives in upper case without the Shift modifier, and it still
    // has to run the command. An upper-case letter with Shift is an ordinary key, as
    // CalculatorModifiedLetterTest checks.
    switch (way) {
      case Way::Bare: Type(c.letter); break;
      case Way::CapsLock: Type(static_cast<char>(c.letter - 'a' + 'A')); break;
      case Way::Alt: Type(c.letter, Qt::AltModifier); break;
    }
    // Read straight after the key has been handled: by then Fechar must already have hidden the
    // form, and the other commands must have left it open with the focus where it was, also after
    // Alt.
    visibleAfter = calc().isVisible();
    focusAfter = QApplication::focusWidget();
  });
  if (!c.closes) CloseAt(kQuiet + 10000);
  Open();
  EXPECT_EQ(FilesFrom(kQuiet), c.spoken);
  ExpectBackToBack(kQuiet);
  EXPECT_EQ(calc().Edit1->text(), c.edit1);
  EXPECT_EQ(calc().Edit2->text(), c.edit2);
  EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
  EXPECT_EQ(visibleAfter, !c.closes);
  if (c.closes) {
    EXPECT_EQ(clock.Now(), kQuiet);  // closed as soon as Fechar.mp3 has started
  } else {
    EXPECT_EQ(focusAfter, focus);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Letters, CalculatorCommandTest,
    ::testing::Combine(::testing::ValuesIn(kCommandCases), ::testing::Values(Way::Bare, Way::CapsLock, Way::Alt),
                       ::testing::Values("Edit1", "Edit2")),
    CommandCaseName);

struct OrderCase {
  char letter;
  const char* prompt;
  // While the prompt waits for the echo to end:
  const char* edit1;
  const char* edit2;
  const char* clipboard;
  bool closes;
};

class CalculatorOrderTest : public CalculatorTest, public ::testing::WithParamInterface<OrderCase> {};

// The 4 typed at kQuiet is echoed until kQuiet + 1000. The command key comes at +200 and its
// handler waits for the echo, so the callback at +500 runs inside that wait and sees what the
// command did before speaking. With Colar, for instance, Edit1 must already hold "12+347" although
// Colar.mp3 starts only at +1000. The form must still be visible then, even for Fechar.
TEST_P(CalculatorOrderTest, CommandsActAtOnceAndSpeakWhenThePlayerIsFreeButFecharClosesAfterSpeaking) {
  const OrderCase& c = GetParam();
  QString edit1, edit2, clipboard;
  bool visible = false;
  std::uint32_t returnedAt = 0;
  clock.At(kQuiet, [] {
    Form4->Edit1->setText("12+3");
    Form4->Edit2->setText("15");
    QApplication::clipboard()->setText("7");
    TypeKey('4');  // its echo sounds until kQuiet + 1000
  });
  clock.At(kQuiet + 200, [&] {
    TypeKey(c.letter);
    // TypeKey returns when the command's handler does, so this records how long the handler
    // waited: from +200 to +1000.
    returnedAt = clock.Now();
  });
  clock.At(kQuiet + 500, [&] {  // inside the command's wait
    edit1 = calc().Edit1->text();
    edit2 = calc().Edit2->text();
    clipboard = QApplication::clipboard()->text();
    visible = calc().isVisible();
  });
  if (!c.closes) CloseAt(kQuiet + 5000);
  Open();
  EXPECT_EQ(FilesFrom(kQuiet), (std::vector<std::string>{"52.mp3", c.prompt}));
  ExpectBackToBack(kQuiet);
  EXPECT_EQ(edit1, c.edit1);
  EXPECT_EQ(edit2, c.edit2);
  EXPECT_EQ(clipboard, c.clipboard);
  EXPECT_TRUE(visible);
  EXPECT_EQ(returnedAt, kQuiet + 1000);  // once its prompt has started
  if (c.closes) {
    EXPECT_EQ(clock.Now(), kQuiet + 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, CalculatorOrderTest,
                         ::testing::Values(OrderCase{'l', "Limpar.mp3", "", "", "7", false},
                                           OrderCase{'c', "Copiar.mp3", "12+34", "15", "15", false},
                                           OrderCase{'a', "Colar.mp3", "12+347", "15", "7", false},
                                           OrderCase{'f', "Fechar.mp3", "12+34", "15", "7", true}),
                         [](const auto& info) { return std::string(1, info.param.letter); });

// The five prompts of Repetir end at kQuiet + 5000. The 7 typed later must reach the expression
// and be echoed, so the Alt shortcut must not leave the keyboard focus in the menu bar.
TEST_F(CalculatorTest, AfterAnAltCommandKeysStillReachTheExpression) {
  clock.At(kQuiet, [] { Type('r', Qt::AltModifier); });
  clock.At(kQuiet + 10000, [] { Type('7'); });
  CloseAt(kQuiet + 12000);
  Open();
  EXPECT_EQ(FilesFrom(kQuiet), Concat(kCommandList, {"55.mp3"}));
  EXPECT_EQ(calc().Edit1->text(), "7");
}

struct ModifiedLetterCase {
  const char* name;
  std::function<void()> press;
  std::vector<std::string> said;
  const char* edit1;      // Edit1 starts as "1+2" with "+2" selected
  const char* selected;   // Edit1's selection afterwards
  const char* clipboard;  // starts as "x"
};

class CalculatorModifiedLetterTest : public CalculatorTest,
                                     public ::testing::WithParamInterface<ModifiedLetterCase> {};

// With "+2" selected, a typed letter replaces the selection, while a command or a Ctrl key that
// edits would leave a different text, selection or clipboard.
TEST_P(CalculatorModifiedLetterTest, ShiftAndCtrlMakeTheLettersOrdinaryKeys) {
  const ModifiedLetterCase& c = GetParam();
  clock.At(kQuiet, [&] {
    QApplication::clipboard()->setText("x");
    calc().Edit1->setText("1+2");
    calc().Edit1->setSelection(1, 2);
    c.press();
  });
  CloseAt(kQuiet + 5000);
  Open();
  EXPECT_EQ(FilesFrom(kQuiet), c.said);
  EXPECT_EQ(calc().Edit1->text(), c.edit1);
  EXPECT_EQ(calc().Edit1->selectedText(), c.selected);
  EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
  EXPECT_TRUE(calc().Edit2->text().isEmpty());
}

// A shifted letter is echoed by its own code and then the loss of the selection is announced. Ctrl
// with a letter is echoed by its control code, the letter's place in the alphabet: L is 12 and R
// is 18. Ctrl+C copies the field's selection, "+2", and not the result as the bare c does.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, CalculatorModifiedLetterTest,
    ::testing::Values(
        ModifiedLetterCase{"ShiftL", [] { TypeKey('L', Qt::ShiftModifier); }, {"76.mp3", "Selecao apagada.mp3"},
                           "1L", "", "x"},
        ModifiedLetterCase{"ShiftC", [] { TypeKey('C', Qt::ShiftModifier); }, {"67.mp3", "Selecao apagada.mp3"},
                           "1C", "", "x"},
        ModifiedLetterCase{"ShiftA", [] { TypeKey('A', Qt::ShiftModifier); }, {"65.mp3", "Selecao apagada.mp3"},
                           "1A", "", "x"},
        ModifiedLetterCase{"ShiftR", [] { TypeKey('R', Qt::ShiftModifier); }, {"82.mp3", "Selecao apagada.mp3"},
                           "1R", "", "x"},
        ModifiedLetterCase{"ShiftF", [] { TypeKey('F', Qt::ShiftModifier); }, {"70.mp3", "Selecao apagada.mp3"},
                           "1F", "", "x"},
        ModifiedLetterCase{"CtrlL", [] { PressKey(Qt::Key_L, Qt::ControlModifier); }, {"12.mp3"}, "1+2", "+2", "x"},
        ModifiedLetterCase{"CtrlC", [] { PressKey(Qt::Key_C, Qt::ControlModifier); }, {"3.mp3"}, "1+2", "+2", "+2"},
        // A classic Windows edit field has no select-all key: the selection stays as it was.
        ModifiedLetterCase{"CtrlA", [] { PressKey(Qt::Key_A, Qt::ControlModifier); }, {"1.mp3"}, "1+2", "+2", "x"},
        ModifiedLetterCase{"CtrlR", [] { PressKey(Qt::Key_R, Qt::ControlModifier); }, {"18.mp3"}, "1+2", "+2", "x"},
        ModifiedLetterCase{"CtrlF", [] { PressKey(Qt::Key_F, Qt::ControlModifier); }, {"6.mp3"}, "1+2", "+2", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tabbing into a QLineEdit selects its whole text, so the 9 replaces "42" and the shifted C is
// added after it. C needs Shift because the bare letter runs Copiar from this field too. Had Enter
// evaluated "7*6", Edit2 would hold "42" again instead of "9C".
TEST_F(CalculatorTest, TabMovesToTheResultWhereKeysAreNeitherEchoedNorEvaluated) {
  QWidget* afterTab = nullptr;
  QString selectedOnTab;
  QWidget* afterBacktab = nullptr;
  clock.At(kQuiet, [&] {
    calc().Edit1->setText("7*6");
    calc().Edit2->setText("42");
    Press(Qt::Key_Tab);
    afterTab = QApplication::focusWidget();
    selectedOnTab = calc().Edit2->selectedText();
    Type('9');
    Type('C', Qt::ShiftModifier);
    Press(Qt::Key_Return);
  });
  clock.At(kQuiet + 5000, [&] {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    afterBacktab = QApplication::focusWidget();
  });
  CloseAt(kQuiet + 6000);
  Open();
  EXPECT_EQ(afterTab, calc().Edit2);
  EXPECT_EQ(selectedOnTab, "42");
  EXPECT_EQ(calc().Edit2->text(), "9C");
  EXPECT_EQ(calc().Edit1->text(), "7*6");
  EXPECT_TRUE(FilesFrom(kQuiet).empty());
  EXPECT_EQ(afterBacktab, calc().Edit1);
}

struct ReopenCase {
  const char* name;
  const char* field;
  int anchor;
  int position;
};

class CalculatorReopenTest : public CalculatorTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(CalculatorReopenTest, ReopeningKeepsTheFieldsTheFocusTheCaretAndTheSelection) {
  const ReopenCase& c = GetParam();
  QLineEdit* field = calc().findChild<QLineEdit*>(c.field);
  clock.At(kQuiet, [&] {
    calc().Edit1->setText("12+34");
    calc().Edit2->setText("46");
    field->setFocus();
    // A negative length selects backwards and leaves the caret at the left end: anchor 2 and
    // position 0 select all of "46" with the caret at 0. Equal values give a caret without a
    // selection.
    field->setSelection(c.anchor, c.position - c.anchor);
    Type('f');
  });
  Open();
  ASSERT_FALSE(calc().isVisible());

  // The first opening ended as soon as Fechar.mp3 had started, so the clock still stands at that
  // play's start. Asking for plays from reopened + 1 leaves it out, and the new announcement can
  // begin at reopened + 1000, when it ends.
  const std::uint32_t reopened = clock.Now();
  QWidget* focused = nullptr;
  int cursor = -1;
  QString selected;
  clock.After(kQuiet, [&] {
    focused = QApplication::focusWidget();
    cursor = field->cursorPosition();
    selected = field->selectedText();
  });
  CloseAt(reopened + kQuiet);
  Open();
  // Announced again, once the Fechar.mp3 that closed the first opening has ended.
  EXPECT_EQ(FilesFrom(reopened + 1), kAnnouncement);
  EXPECT_EQ(PlaysFrom(reopened + 1).front().start, reopened + 1000);
  EXPECT_EQ(calc().Edit1->text(), "12+34");
  EXPECT_EQ(calc().Edit2->text(), "46");
  EXPECT_EQ(focused, field);
  EXPECT_EQ(cursor, c.position);
  // Qt returns the selected text from left to right in either direction, hence the minimum and the
  // absolute difference: anchor 1 and position 4 in "12+34" give "2+3".
  EXPECT_EQ(selected, field->text().mid(std::min(c.anchor, c.position), std::abs(c.position - c.anchor)));
}

INSTANTIATE_TEST_SUITE_P(Fields, CalculatorReopenTest,
                         ::testing::Values(ReopenCase{"CaretInExpression", "Edit1", 2, 2},
                                           ReopenCase{"SelectionInExpression", "Edit1", 1, 4},
                                           ReopenCase{"BackwardSelectionInResult", "Edit2", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorTest, FDuringTheAnnouncementSpeaksFecharAndClosesOnceTheAnnouncementEnds) {
  clock.At(1500, [] { Type('f'); });
  Open();
  // Fechar.mp3 starts when Calculadora.mp3 ends and is heard whole before the announcement goes on.
  EXPECT_EQ(FilesOf(calc().MediaPlayer1),
            (std::vector<std::string>{"Calculadora.mp3", "Fechar.mp3", "Limpar.mp3", "Copiar.mp3", "Colar.mp3",
                                      "Repetir.mp3", "Fechar.mp3"}));
  const auto plays = PlaysFrom(0);
  EXPECT_EQ(plays[1].start, 2000u);
  EXPECT_FALSE(plays[1].cutAt);
  EXPECT_EQ(plays[2].start, 3000u);
  EXPECT_FALSE(plays.back().cutAt);
  EXPECT_EQ(clock.Now(), 7000u);  // closed when the last prompt of the announcement started
  EXPECT_FALSE(calc().isVisible());
}

// Copiar takes the whole result without leaving a selection in Edit2 and puts its caret at 0. It
// must leave the selection in Edit1 alone, because the paste relies on it: "9*9" with the last 9
// selected becomes "9*42", which gives 378.
TEST_F(CalculatorTest, CopyAndPasteGoThroughTheClipboard) {
  QString copied;
  int resultCaret = -1;
  bool resultSelected = true;
  clock.At(kQuiet, [&] {
    calc().Edit2->setText("42");
    calc().Edit1->setText("9*9");
    calc().Edit1->setSelection(2, 1);
    Type('c');
    copied = QApplication::clipboard()->text();
    resultCaret = calc().Edit2->cursorPosition();
    resultSelected = calc().Edit2->hasSelectedText();
  });
  clock.At(kQuiet + 2000, [] { Type('a'); });  // replaces the selected "9"
  clock.At(kQuiet + 4000, [] { Press(Qt::Key_Return); });
  clock.At(kQuiet + 8000, [] {
    QApplication::clipboard()->setText("2.5");
    Form4->Edit1->clear();
    Type('a');
  });
  CloseAt(kQuiet + 10000);
  Open();
  EXPECT_EQ(copied, "42");
  EXPECT_EQ(resultCaret, 0);
  EXPECT_FALSE(resultSelected);
  EXPECT_EQ(calc().Edit2->text(), "378");
  EXPECT_EQ(calc().Edit1->text(), "2.5");
  EXPECT_EQ(FilesFrom(kQuiet), (std::vector<std::string>{"Copiar.mp3", "Colar.mp3", "51.mp3", "55.mp3", "56.mp3",
                                                          "Colar.mp3"}));
}

// 1e600 is far beyond the largest double, about 1.8e308. The old result is read at +3000, before
// Limpar empties the fields at +4000. That the first play after Enter starts at +4000 shows that
// the failure itself was silent.
TEST_F(CalculatorTest, OverflowKeepsTheResultSaysNothingShowsTheFailureAndStaysUsable) {
  clock.At(kQuiet, [] {
    Form4->Edit2->setText("99");
    TypeText("1e300*1e300");
  });
  clock.At(kQuiet + 2000, [] { Press(Qt::Key_Return); });
  QString resultAfterFailure;
  clock.At(kQuiet + 3000, [&] { resultAfterFailure = calc().Edit2->text(); });
  clock.At(kQuiet + 4000, [] { Type('l'); });
  clock.At(kQuiet + 6000, [] { TypeText("7*6"); });
  clock.At(kQuiet + 8000, [] { Press(Qt::Key_Return); });
  CloseAt(kQuiet + 12000);
  Open();
  EXPECT_EQ(failureTexts, QStringList{"Floating point overflow."});
  EXPECT_EQ(resultAfterFailure, "99");
  EXPECT_EQ(FilesFrom(kQuiet + 2000), Concat({"Limpar.mp3"}, Concat(Echoes("7*6"), {"52.mp3", "50.mp3"})));
  EXPECT_EQ(PlaysFrom(kQuiet + 2000).front().start, kQuiet + 4000);
  EXPECT_EQ(calc().Edit2->text(), "42");
}

// The first operand alone, about 1.1e39999, is beyond a double, so reading it overflows before the
// multiplication by 1 matters. Without its operator the text would be an unknown operation and not
// an overflow.
TEST_F(CalculatorTest, APastedFortyThousandDigitOperandOverflowsWhole) {
  // The field holds the whole paste: cut at 32,767 characters it would have lost its operator.
  const QString expression = QString(40000, u'1') + QStringLiteral("*1");
  clock.At(kQuiet, [&] {
    QApplication::clipboard()->setText(expression);
    Type('a');  // Colar
  });
  clock.At(kQuiet + 2000, [] { Press(Qt::Key_Return); });
  CloseAt(kQuiet + 4000);
  Open();
  EXPECT_EQ(calc().Edit1->text(), expression);
  EXPECT_EQ(failureTexts, QStringList{"Floating point overflow."});
  EXPECT_EQ(FilesFrom(kQuiet), std::vector<std::string>{"Colar.mp3"});
  EXPECT_TRUE(calc().Edit2->text().isEmpty());
}

TEST_F(CalculatorTest, EnterDuringAReadingReadsTheNewResultThenTheOldReadingFinishesItsOwnCopy) {
  clock.At(kQuiet, [] {
    Form4->Edit1->setText("10/4");
    Press(Qt::Key_Return);  // reads "2.50"
  });
  clock.At(kQuiet + 500, [] { Type('0'); });            // "10/40"; the echo cuts off the "2"
  clock.At(kQuiet + 600, [] { Press(Qt::Key_Return); });  // reads "0.25" inside the wait
  CloseAt(kQuiet + 20000);
  Open();
  struct Expected {
    const char* file;
    std::uint32_t start;
    std::optional<std::uint32_t> cutAt;
  };
  // The second Enter, at 10600, is handled inside the first reading's wait and waits for the echo,
  // which ends at 11500. The inner reading returns once its last prompt has started, at 14500, and
  // the outer one goes on at the same moment, cutting that prompt off. The outer reading must
  // speak ".50" from its own copy; taken from Edit2, which now holds "0.25", the rest would be
  // ".25".
  const Expected expected[] = {
      {"50.mp3", 10000, 10500},  // "2" of "2.50"
      {"48.mp3", 10500, {}},     // the echo of "0"
      {"48.mp3", 11500, {}},     // "0.25", once the echo has ended
      {"46.mp3", 12500, {}},
      {"50.mp3", 13500, {}},
      {"53.mp3", 14500, 14500},  // cut off at once by the rest of the old reading
      {"46.mp3", 14500, {}},     // ".50" of "2.50"
      {"53.mp3", 15500, {}},
      {"48.mp3", 16500, {}},
  };
  const auto plays = PlaysFrom(kQuiet);
  ASSERT_EQ(plays.size(), std::size(expected));
  for (std::size_t i = 0; i < plays.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plays[i].file, expected[i].file);
    EXPECT_EQ(plays[i].start, expected[i].start);
    EXPECT_EQ(plays[i].cutAt, expected[i].cutAt);
  }
  EXPECT_EQ(calc().Edit2->text(), "0.25");
}

// 52.mp3 is the character 4, which occurs in the result but not in the typed "7*6". The
// replacement takes its place in the reading, and the 2 still follows.
TEST_F(CalculatorTest, AMissingRecordingPlaysTheErrorRecordingInstead) {
  audio->Remove("Calculadora", "52.mp3");
  clock.At(kQuiet, [] { TypeText("7*6"); });
  clock.At(kQuiet + 2000, [] { Press(Qt::Key_Return); });
  CloseAt(kQuiet + 6000);
  Open();
  EXPECT_EQ(FilesFrom(kQuiet + 2000), (std::vector<std::string>{"erro.mp3", "50.mp3"}));
  EXPECT_EQ(failureBoxes, 0);
}

TEST_F(CalculatorTest, HeldAltRRepeatsOnlyAfterEachRepetitionAndNeverNests) {
  // Alt+R held for 10 s: one press, then an auto-repeat every 33 ms, each offered to the shortcuts first.
  clock.At(kQuiet, [] { QTest::keyPress(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier); });
  // Schedules 288 repeats, the last at kQuiet + 9971. The focused widget is looked up when each
  // one fires, not when it is scheduled.
  for (std::uint32_t t = kQuiet + 500; t < kQuiet + 10000; t += 33)
    clock.At(t, [] {
      QWidget* target = QApplication::focusWidget();
      // As with real key input, the press is first offered as a shortcut. When that consumes it,
      // no KeyPress may follow, or one repeat would be handled twice.
      if (qt_sendShortcutOverrideEvent(target, 0, Qt::Key_R, Qt::AltModifier, "r", /*autorep=*/true)) return;
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_R, Qt::AltModifier, "r", /*autorep=*/true);
      QApplication::sendEvent(target, &repeat);
    });
  clock.At(kQuiet + 10000, [] { QTest::keyRelease(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier); });
  CloseAt(kQuiet + 30000);
  // The maximum is reset just before the opening so that it covers this run alone. A depth of 2
  // leaves room for one command waiting inside the form's own loop; a repeat starting another
  // repetition within that wait would go deeper.
  pump.ResetMaxDepth();
  Open();
  EXPECT_LE(pump.MaxDepthSeen(), 2);
  // Repeats are dropped while a repetition runs: three whole ones fit in the 10 s, none cut off.
  EXPECT_EQ(FilesFrom(kQuiet), Concat(kCommandList, Concat(kCommandList, kCommandList)));
  // The fifteen plays must start at kQuiet, +1000 and so on up to +14000. The third repetition
  // begins at +10000, so the repeat that starts it has to be accepted shortly before, while the
  // last prompt of the second is still playing.
  ExpectBackToBack(kQuiet);
}
