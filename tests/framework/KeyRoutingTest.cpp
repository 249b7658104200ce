// What is typed is what is heard: every kind of key and input-method text, in
// a multi-line field (the editor's Memo1, echoed upper-cased) and a single-line
// field (the calculator's Edit1, echoed as typed). Each case starts with the
// field holding "ab", the caret between the two letters and "x" on the
// clipboard, and checks the field's text and the prompts played afterwards.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTranslator>

#include "Fields.h"
#include "ScreenTest.h"
#include "Unit2.h"
#include "Unit4.h"
#include "Unit5.h"

namespace {

using Step = std::function<void(QWidget*)>;

Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return [=](QWidget* w) { QTest::keyClick(w, key, modifiers); };
}
Step Char(char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return [=](QWidget* w) { QTest::keyClick(w, c, modifiers); };
}
// A key press carrying text QTest cannot type (outside Latin-1, or none at all).
Step Event(int key, const char* utf8, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return [=](QWidget* w) {
    const QString text = QString::fromUtf8(utf8);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
  };
}
Step Dead(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { return Event(key, "", modifiers); }
// Alt held while keypad keys are typed, then let go, as a keyboard sends them.
Step AltKeypad(std::vector<Qt::Key> keys) {
  return [=](QWidget* w) {
    const auto held = Qt::AltModifier | Qt::KeypadModifier;
    QTest::simulateEvent(w, true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
    for (Qt::Key key : keys) {
      const QString text = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(key)) : QString();
      QTest::simulateEvent(w, true, key, held, text, false);
      QTest::simulateEvent(w, false, key, held, text, false);
    }
    QTest::simulateEvent(w, false, Qt::Key_Alt, Qt::AltModifier, QString(), false);
  };
}
// What an input method sends: text it shows while composing, and text it commits.
Step Commit(const char* commit, const char* preedit = "") {
  return [=](QWidget* w) {
    QInputMethodEvent event(QString::fromUtf8(preedit), {});
    event.setCommitString(QString::fromUtf8(commit));
    QApplication::sendEvent(w, &event);
  };
}

struct RouteCase {
  const char* name;
  std::vector<Step> steps;
  const char* memoText;  // Memo1 afterwards, "\n" for a line break
  std::vector<std::string> memoPrompts;
  const char* editText;  // Edit1 afterwards
  std::vector<std::string> editPrompts;
};

void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kEditorCommands = {"Arquivo.mp3", "Editar.mp3", "Soletrar.mp3", "Email.mp3",
                                                  "Repetir.mp3"};
const std::vector<std::string> kCalculatorCommands = {"Limpar.mp3", "Copiar.mp3", "Colar.mp3", "Repetir.mp3",
                                                      "Fechar.mp3"};
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const RouteCase kCases[] = {
    // Dead keys compose as on Windows.
    {"DeadAcuteThenE", {Dead(Qt::Key_Dead_Acute), Char('e')}, "aéb", {"233.mp3"}, "aéb", {"233.mp3"}},
    {"DeadCircumflexThenShiftO", {Dead(Qt::Key_Dead_Circumflex, Qt::ShiftModifier), Char('O', Qt::ShiftModifier)},
     "aÔb", {"212.mp3"}, "aÔb", {"212.mp3"}},
    // In the calculator "a" is the Colar command: the shortcut acts on key-down and the accent waits on.
    {"DeadTildeThenA", {Dead(Qt::Key_Dead_Tilde), Char('a')}, "aãb", {"227.mp3"}, "axb", {"Colar.mp3"}},
    {"DeadAcuteThenSpaceIsTheAccent", {Dead(Qt::Key_Dead_Acute), Key(Qt::Key_Space)}, "a´b", {"180.mp3"}, "a´b",
     {"180.mp3"}},
    {"DeadAcuteThenXGivesBoth", {Dead(Qt::Key_Dead_Acute), Char('x')}, "a´xb", {"180.mp3", "88.mp3"}, "a´xb",
     {"180.mp3", "120.mp3"}},
    {"DeadKeyTwiceGivesTwoAccents", {Dead(Qt::Key_Dead_Tilde), Dead(Qt::Key_Dead_Tilde)}, "a~~b",
     {"126.mp3", "126.mp3"}, "a~~b", {"126.mp3", "126.mp3"}},
    {"DeadKeyAloneTypesNothing", {Dead(Qt::Key_Dead_Acute)}, "ab", {}, "ab", {}},
    {"DeadKeyWaitsThroughAnArrow", {Dead(Qt::Key_Dead_Grave), Key(Qt::Key_Right), Char('e')}, "abè",
     {"Fim do texto.mp3", "232.mp3"}, "abè", {"Fim do texto.mp3", "232.mp3"}},
    // Input methods: only committed text enters, each character handled in turn.
    {"CommittedAccentedLetter", {Commit("é")}, "aéb", {"233.mp3"}, "aéb", {"233.mp3"}},
    {"PreeditThenCommit", {Commit("", "´"), Commit("é")}, "aéb", {"233.mp3"}, "aéb", {"233.mp3"}},
    {"PreeditAloneNeverEnters", {Commit("", "´")}, "ab", {}, "ab", {}},
    {"CommitOfTwoCharacters", {Commit("´x")}, "a´xb", {"180.mp3", "88.mp3"}, "a´xb", {"180.mp3", "120.mp3"}},
    {"CommitAfterADeadKey", {Dead(Qt::Key_Dead_Acute), Commit("e")}, "aéb", {"233.mp3"}, "aéb", {"233.mp3"}},
    // Outside Windows-1252: "?" is shown as it is heard.
    {"CommitOutsideWindows1252", {Commit("ő")}, "a?b", {"63.mp3"}, "a?b", {"63.mp3"}},
    {"KeyOutsideWindows1252", {Event(Qt::Key_unknown, "ő")}, "a?b", {"63.mp3"}, "a?b", {"63.mp3"}},
    {"Emoji", {Event(Qt::Key_unknown, "😀")}, "a?b", {"63.mp3"}, "a?b", {"63.mp3"}},
    // Alt with a key that is no command types nothing; commands keep working.
    {"AltQ", {Key(Qt::Key_Q, Qt::AltModifier)}, "ab", {}, "ab", {}},
    {"Alt3", {Key(Qt::Key_3, Qt::AltModifier)}, "ab", {}, "ab", {}},
    {"AltX", {Key(Qt::Key_X, Qt::AltModifier)}, "ab", {}, "ab", {}},
    {"AltPlus", {Key(Qt::Key_Plus, Qt::AltModifier)}, "ab", {}, "ab", {}},
    {"AltRIsRepetir", {Key(Qt::Key_R, Qt::AltModifier)}, "ab", kEditorCommands, "ab", kCalculatorCommands},
    // Alt with a number on the keypad types the character it names, echoed.
    {"Alt0233", {AltKeypad({Qt::Key_0, Qt::Key_2, Qt::Key_3, Qt::Key_3})}, "aéb", {"233.mp3"}, "aéb", {"233.mp3"}},
    {"Alt130IsTheDosPage", {AltKeypad({Qt::Key_1, Qt::Key_3, Qt::Key_0})}, "aéb", {"233.mp3"}, "aéb", {"233.mp3"}},
    {"Alt130WithNumLockOff", {AltKeypad({Qt::Key_End, Qt::Key_PageDown, Qt::Key_Insert})}, "aéb", {"233.mp3"}, "aéb",
     {"233.mp3"}},
    {"AltKeypadAfterADeadKey", {Dead(Qt::Key_Dead_Acute), AltKeypad({Qt::Key_1, Qt::Key_0, Qt::Key_1})}, "aéb",
     {"233.mp3"}, "aéb", {"233.mp3"}},
    // Keys Windows never hands a program: Ctrl+Alt with a key that is no AltGr
    // character, and anything with the Windows key (Super+A would be Colar, Super+C Copiar).
    {"CtrlAlt1", {Key(Qt::Key_1, Qt::ControlModifier | Qt::AltModifier)}, "ab", {}, "ab", {}},
    {"CtrlAltE", {Key(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier)}, "ab", {}, "ab", {}},
    {"SuperA", {Key(Qt::Key_A, Qt::MetaModifier)}, "ab", {}, "ab", {}},
    {"SuperShiftC", {Key(Qt::Key_C, Qt::MetaModifier | Qt::ShiftModifier)}, "ab", {}, "ab", {}},
    {"SuperAlone", {Key(Qt::Key_Super_L)}, "ab", {}, "ab", {}},
    {"AltGrCharacter", {Event(Qt::Key_Slash, "/", Qt::GroupSwitchModifier)}, "a/b", {"47.mp3"}, "a/b", {"47.mp3"}},
    // Qt's editing keys a Windows field lacks: echoed by their code, and nothing more.
    {"CtrlK", {Key(Qt::Key_K, Qt::ControlModifier)}, "ab", {"11.mp3"}, "ab", {"11.mp3"}},
    {"CtrlU", {Key(Qt::Key_U, Qt::ControlModifier)}, "ab", {"21.mp3"}, "ab", {"21.mp3"}},
    {"CtrlD", {Key(Qt::Key_D, Qt::ControlModifier)}, "ab", {"4.mp3"}, "ab", {"4.mp3"}},
    {"CtrlEMovesNothing", {Key(Qt::Key_E, Qt::ControlModifier), Char('x')}, "axb", {"5.mp3", "88.mp3"}, "axb",
     {"5.mp3", "120.mp3"}},
    // In the editor Ctrl+A is the Abrir command: with no documents it opens nothing, and selects nothing.
    {"CtrlASelectsNothing", {Key(Qt::Key_A, Qt::ControlModifier), Char('x')}, "axb", {"Abrir.mp3", "88.mp3"}, "axb",
     {"1.mp3", "120.mp3"}},
    {"CtrlShiftA", {Key(Qt::Key_A, kCtrlShift)}, "ab", {"1.mp3"}, "ab", {"1.mp3"}},
    {"CtrlBackspace", {Key(Qt::Key_Backspace, Qt::ControlModifier)}, "ab", {"127.mp3"}, "ab", {"127.mp3"}},
    {"CtrlYRedoesNothing",
     {Char('x'), Key(Qt::Key_Z, Qt::ControlModifier), Key(Qt::Key_Y, Qt::ControlModifier)},
     "ab", {"88.mp3", "Desfeito.mp3", "25.mp3"}, "ab", {"120.mp3", "Desfeito.mp3", "25.mp3"}},
    {"AltShiftBackspaceRedoesNothing",
     {Char('x'), Key(Qt::Key_Z, Qt::ControlModifier), Key(Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier)},
     "ab", {"88.mp3", "Desfeito.mp3", "ab"}, "ab", {"120.mp3", "Desfeito.mp3", "ab"}},
    {"DesktopUndoKeyF14", {Char('x'), Key(Qt::Key_F14)}, "axb", {"88.mp3"}, "axb", {"120.mp3"}},
    {"CtrlShiftInsert", {Key(Qt::Key_Insert, kCtrlShift)}, "ab", {}, "ab", {}},
    // Control characters a Windows field acts on.
    {"CtrlHDeletesBack", {Key(Qt::Key_H, Qt::ControlModifier)}, "b", {"65.mp3"}, "b", {"97.mp3"}},
    {"CtrlEnterBreaksTheLine", {Key(Qt::Key_Return, Qt::ControlModifier)}, "a\nb", {"10.mp3"}, "ab", {"10.mp3"}},
    {"CtrlJBreaksTheLine", {Key(Qt::Key_J, Qt::ControlModifier)}, "a\nb", {"10.mp3"}, "ab", {"10.mp3"}},
    {"CtrlITypesATab", {Key(Qt::Key_I, Qt::ControlModifier)}, "a\tb", {"9.mp3"}, "ab", {"9.mp3"}},
    {"CtrlSpaceTypesASpace", {Key(Qt::Key_Space, Qt::ControlModifier)}, "a b", {"32.mp3"}, "a b", {"32.mp3"}},
    {"CtrlShift2", {Key(Qt::Key_At, kCtrlShift)}, "ab", {"0.mp3"}, "ab", {"0.mp3"}},
    {"CtrlShift6", {Key(Qt::Key_AsciiCircum, kCtrlShift)}, "ab", {"30.mp3"}, "ab", {"30.mp3"}},
    {"CtrlShiftMinus", {Key(Qt::Key_Underscore, kCtrlShift)}, "ab", {"31.mp3"}, "ab", {"31.mp3"}},
    // Undo says so, then the line it leaves.
    {"CtrlZUndoes", {Char('x'), Key(Qt::Key_Z, Qt::ControlModifier)}, "ab", {"88.mp3", "Desfeito.mp3", "ab"}, "ab",
     {"120.mp3", "Desfeito.mp3", "ab"}},
    {"AltBackspaceUndoes", {Char('x'), Key(Qt::Key_Backspace, Qt::AltModifier)}, "ab",
     {"88.mp3", "Desfeito.mp3", "ab"}, "ab", {"120.mp3", "Desfeito.mp3", "ab"}},
    // The clipboard keys of a Windows field: the moves around them speak, pasting and copying say
    // nothing (the next key cuts off "Selecionado" before it is said).
    {"ShiftInsertPastes", {Key(Qt::Key_Insert, Qt::ShiftModifier)}, "axb", {}, "axb", {}},
    {"ShiftDeleteCutsTheSelection", {Key(Qt::Key_Right, Qt::ShiftModifier), Key(Qt::Key_Delete, Qt::ShiftModifier),
                                     Key(Qt::Key_Home), Key(Qt::Key_Insert, Qt::ShiftModifier)},
     "ba", {"66.mp3", "Fim do texto.mp3", "65.mp3"}, "ba", {"98.mp3", "Fim do texto.mp3", "97.mp3"}},
    {"CtrlInsertCopies", {Key(Qt::Key_Left, Qt::ShiftModifier), Key(Qt::Key_Insert, Qt::ControlModifier),
                          Key(Qt::Key_End), Key(Qt::Key_Insert, Qt::ShiftModifier)},
     "aba", {"65.mp3", "Fim do texto.mp3"}, "aba", {"97.mp3", "Fim do texto.mp3"}},
};

constexpr std::uint32_t kQuiet = 10000;  // both screens' announcements have ended

class KeyRoutingTest : public ScreenTest, public ::testing::WithParamInterface<RouteCase> {
 protected:
  // Runs the case's steps on a field of a screen opened modally, then closes it.
  void Run(Screen* screen, QWidget* field, const std::function<void()>& prepare) {
    clock.At(kQuiet, [&] {
      QApplication::clipboard()->setText("x");
      prepare();
      for (const Step& step : GetParam().steps) step(field);
    });
    clock.At(kQuiet + 8000, [screen] { screen->Close(); });
    screen->ShowModal();
  }
  std::vector<std::string> FilesFrom(const MediaPlayer& player, std::uint32_t ms) const {
    std::vector<std::string> files;
    for (const auto& play : media.plays())
      if (play.channel == player.Channel() && play.start >= ms) files.push_back(play.file);
    return files;
  }
};

TEST_P(KeyRoutingTest, InAMultiLineField) {
  QPlainTextEdit* memo = Texto->Memo1;
  Run(Texto, memo, [memo] {
    memo->setPlainText("ab");
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(1);
    memo->setTextCursor(cursor);
  });
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8(GetParam().memoText));
  EXPECT_EQ(FilesFrom(Texto->MediaPlayer1, kQuiet), GetParam().memoPrompts);
}

TEST_P(KeyRoutingTest, InASingleLineField) {
  QLineEdit* edit = Form4->Edit1;
  Run(Form4, edit, [edit] {
    edit->setText("ab");
    edit->setCursorPosition(1);
  });
  EXPECT_EQ(edit->text(), QString::fromUtf8(GetParam().editText));
  EXPECT_EQ(FilesFrom(Form4->MediaPlayer1, kQuiet), GetParam().editPrompts);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRoutingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt's bindings of the Linux desktops a Windows field lacks never reach Qt's
// editing; the offscreen platform of these tests carries the Windows bindings,
// so the table above meets the Linux ones only here (and in the desktop test).
TEST(WindowsEditingKeyTest, OnlyTheKeysOfAWindowsFieldReachQtsEditing) {
  struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool windows;
  };
  const KeyCase cases[] = {
      {Qt::Key_Left, Qt::NoModifier, true},           {Qt::Key_Right, Qt::ShiftModifier, true},
      {Qt::Key_Left, Qt::ControlModifier, true},      {Qt::Key_End, kCtrlShift, true},
      {Qt::Key_Home, Qt::KeypadModifier, true},       {Qt::Key_PageDown, Qt::ShiftModifier, true},
      {Qt::Key_Delete, Qt::NoModifier, true},         {Qt::Key_Delete, Qt::ShiftModifier, true},
      {Qt::Key_Delete, Qt::ControlModifier, true},    {Qt::Key_Insert, Qt::ShiftModifier, true},
      {Qt::Key_Insert, Qt::ControlModifier, true},
      {Qt::Key_K, Qt::ControlModifier, false},        {Qt::Key_U, Qt::ControlModifier, false},
      {Qt::Key_E, Qt::ControlModifier, false},        {Qt::Key_D, Qt::ControlModifier, false},
      {Qt::Key_A, kCtrlShift, false},                 {Qt::Key_Z, kCtrlShift, false},
      {Qt::Key_Insert, kCtrlShift, false},            {Qt::Key_Insert, Qt::NoModifier, false},
      {Qt::Key_F14, Qt::NoModifier, false},           {Qt::Key_F16, Qt::NoModifier, false},
      {Qt::Key_F18, Qt::NoModifier, false},           {Qt::Key_F20, Qt::NoModifier, false},
      {Qt::Key_Left, Qt::AltModifier, false},         {Qt::Key_Backspace, Qt::ControlModifier, false},
      {Qt::Key_Delete, kCtrlShift, false},
  };
  for (const KeyCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(IsWindowsEditingKey(event), c.windows) << QKeySequence(c.key | c.modifiers).toString().toStdString();
  }
}

// Every field holds text of any length, kept to Windows-1252 however it arrives.
TEST_F(ScreenTest, FieldsHoldAnyLengthOfWindows1252Text) {
  const QString digits(40000, u'1');
  Form4->Edit1->setText(digits);
  EXPECT_EQ(Form4->Edit1->text().size(), 40000);
  QApplication::clipboard()->setText(QString::fromUtf8("ő€😀é\u0081"));
  Form4->Edit1->clear();
  Form4->Edit1->paste();
  EXPECT_EQ(Form4->Edit1->text(), QString::fromUtf8("?€?é?"));
  Texto->Memo1->clear();
  Texto->Memo1->paste();
  EXPECT_EQ(Texto->Memo1->toPlainText(), QString::fromUtf8("?€?é?"));
}

// Text put into a single-line field by a paste or the program is kept to
// Windows-1252, and the caret stays after what was pasted: a pair of UTF-16
// units that becomes one "?" before it moves it back by one.
TEST_F(ScreenTest, ASingleLineFieldKeepsTheCaretAfterThePastedText) {
  struct Case {
    const char* name;
    const char16_t* pasted;
    const char16_t* text;
    int caret;
  };
  const Case cases[] = {
      {"plain", u"xy", u"axyb", 3},
      {"a pair", u"\U0001F600", u"a?b", 2},
      {"two pairs and a letter", u"\U0001F600\U0001F601z", u"a??zb", 4},
      {"a lone surrogate", u"\xD83D", u"a?b", 2},
      {"outside Windows-1252", u"\u0151\u20AC", u"a?\u20ACb", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit* field = Form4->Edit1;
    field->setText("ab");
    field->setCursorPosition(1);
    QApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
    field->paste();
    EXPECT_EQ(field->text(), QString::fromUtf16(c.text));
    EXPECT_EQ(field->cursorPosition(), c.caret);
  }
}

// A word longer than any line is broken anywhere either way; only while the
// text holds such a run does the whole text wrap anywhere, which spares the
// search for a word boundary that made a 1 MB word take minutes.
TEST_F(ScreenTest, MultiLineFieldsWrapAtWordsUnlessARunOutgrowsEveryLine) {
  for (QPlainTextEdit* memo : {Texto->Memo1, Form5->Memo1}) {
    SCOPED_TRACE(memo->window()->objectName().toStdString());
    memo->setPlainText("Digite Seu Texto Aqui...\n");
    EXPECT_EQ(memo->document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->appendPlainText(QString(1001, u'1'));
    EXPECT_EQ(memo->document()->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 500);
    cursor.insertText(" ");  // two runs, each short enough
    EXPECT_EQ(memo->document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setPlainText(QString(2000, u'x'));
    EXPECT_EQ(memo->document()->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
    memo->clear();
    EXPECT_EQ(memo->document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  }
}

TEST_F(ScreenTest, QtsOwnTextsArePortuguese) {
  QTranslator* translator = app().LoadQtTranslation();
  ASSERT_NE(translator, nullptr) << "Qt's Brazilian Portuguese translation (qt6-translations-l10n) is missing";
  QMenu* menu = Form4->Edit1->createStandardContextMenu();
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text();
  delete menu;
  QCoreApplication::removeTranslator(translator);
  delete translator;
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_TRUE(texts.first().startsWith("&Desfazer")) << texts.join(", ").toStdString();
  EXPECT_FALSE(texts.join(" ").contains("Undo")) << texts.join(", ").toStdString();
}

}  // namespace
