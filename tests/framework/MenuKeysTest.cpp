// The screens' menus from the keyboard: a lone Alt never takes the keyboard away
// from the field, and the field gets the focus back at the next opening.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTranslator>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "Unit5.h"

namespace {

const std::string kEditorText = "Digite Seu Texto Aqui...\r\n";

}  // namespace

class MenuKeysTest : public ScreenTest {
 protected:
  // Alt pressed and released with no other key between, as a keyboard sends it.
  static void LoneAlt() {
    QTest::simulateEvent(KeyTarget(), true, Qt::Key_Alt, Qt::AltModifier, QString(), false);
    QTest::simulateEvent(KeyTarget(), false, Qt::Key_Alt, Qt::NoModifier, QString(), false);
  }
  // The editor holding "ab" with the caret between, "x" on the clipboard, nothing heard yet.
  void PrepareFieldWithClipboard() {
    QApplication::clipboard()->setText("x");
    Texto->Memo1->setPlainText("ab");
    QTextCursor cursor = Texto->Memo1->textCursor();
    cursor.setPosition(1);
    Texto->Memo1->setTextCursor(cursor);
    media.ClearHistory();
  }
};

TEST_F(MenuKeysTest, ALoneAltLeavesTheEditorTypingAcrossAClosingAndReopening) {
  clock.At(20000, [] { Type('t'); });
  clock.At(40000, [] { TypeText("abc"); });
  clock.At(41000, [] { LoneAlt(); });
  clock.At(42000, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  clock.At(50000, [] { Type('t'); });
  clock.At(70000, [&] {
    media.ClearHistory();
    TypeText("casa nova");
  });
  clock.At(80000, [] { Texto->Close(); });
  clock.At(90000, [this] { main().Close(); });
  StartProgram();
  EXPECT_EQ(Texto->Text(), kEditorText + "abccasa nova");
  EXPECT_EQ(FilesOf(Texto->MediaPlayer1), (std::vector<std::string>{"67.mp3", "65.mp3", "83.mp3", "65.mp3", "32.mp3",
                                                                    "78.mp3", "79.mp3", "86.mp3", "65.mp3"}));
}

// After a menu's opening and Esc, keys type into the field again; a menu bar
// holding the focus at a closing is not what the next opening focuses.
TEST_F(MenuKeysTest, TheFieldKeepsTheKeysAfterAMenuAndAtTheNextOpening) {
  clock.At(20000, [] { Type('t'); });
  clock.At(40000, [] { Press(Qt::Key_A, Qt::AltModifier); });
  clock.At(40500, [] { Press(Qt::Key_Escape); });
  clock.At(41000, [] { TypeText("xy"); });
  clock.At(42000, [] {
    Texto->MainMenu1()->setFocus();
    Texto->Close();
  });
  clock.At(50000, [] { Type('t'); });
  clock.At(70000, [] { TypeText("z"); });
  clock.At(71000, [] { Texto->Close(); });
  clock.At(90000, [this] { main().Close(); });
  StartProgram();
  EXPECT_EQ(Texto->Text(), kEditorText + "xyz");
  EXPECT_TRUE(Texto->Memo1->hasFocus() || !Texto->IsShowing());
}

// The calculator and the about screen after a lone Alt and Esc: Enter
// calculates (it runs no menu item), and the about screen's keys answer.
TEST_F(MenuKeysTest, AfterALoneAltAndEscEveryKeyAnswersAsBefore) {
  clock.At(20000, [] { Type('c'); });
  clock.At(40000, [] { TypeText("7*6"); });
  clock.At(41000, [] { LoneAlt(); });
  clock.At(41200, [] { Press(Qt::Key_Escape); });
  clock.At(41500, [] { Press(Qt::Key_Return); });
  clock.At(50000, [] { Type('f'); });
  clock.At(60000, [] { Type('s'); });
  clock.At(80000, [] { LoneAlt(); });
  clock.At(80500, [] { Press(Qt::Key_Escape); });
  clock.At(81000, [] { Type('f'); });
  clock.At(95000, [this] { main().Close(); });
  StartProgram();
  EXPECT_EQ(Form4->Edit1->text(), "7*6");
  EXPECT_EQ(Form4->Edit2->text(), "42");
  EXPECT_FALSE(Form5->IsShowing());
  EXPECT_FALSE(leftScreenOpen);
}

namespace {

using MenuStep = std::function<void()>;

struct MenuCase {
  const char* name;
  bool calculator;                  // else the editor
  std::vector<MenuStep> steps;      // one each 3 s, from the field holding "ab"
  std::vector<std::string> heard;   // on the screen's player from the first step on
  const char* text;                 // the field afterwards
  QStringList clipboard = {};       // the clipboard afterwards, when it matters
};
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

MenuStep Tap(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return [=] { QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                 : QApplication::focusWidget(),
                               key, modifiers); };
}
MenuStep Letter(char c) {
  return [=] { QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                 : QApplication::focusWidget(),
                               c); };
}
// Where the window system sends keys: an open menu, else the focused field.
QWidget* KeysGoTo() {
  return QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
}
// Alt held with a letter; the releases go where the keys go once its menu is open.
MenuStep AltLetter(Qt::Key key) {
  return [=] {
    const QString text(QChar(key).toLower());
    QTest::simulateEvent(KeysGoTo(), true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
    QTest::simulateEvent(KeysGoTo(), true, key, Qt::AltModifier, text, false);
    QTest::simulateEvent(KeysGoTo(), false, key, Qt::AltModifier, text, false);
    QTest::simulateEvent(KeysGoTo(), false, Qt::Key_Alt, Qt::AltModifier, QString(), false);
  };
}
// A key held down: its press, one repeat of it and its release, each where the keys go then.
MenuStep Held(Qt::Key key) {
  return [=] {
    QTest::simulateEvent(KeysGoTo(), true, key, Qt::NoModifier, QString(), false);
    QTest::simulateEvent(KeysGoTo(), true, key, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(KeysGoTo(), false, key, Qt::NoModifier, QString(), false);
  };
}
MenuStep Alt() {
  return [] {
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    QTest::simulateEvent(target, true, Qt::Key_Alt, Qt::AltModifier, QString(), false);
    QTest::simulateEvent(target, false, Qt::Key_Alt, Qt::NoModifier, QString(), false);
  };
}

const MenuCase kMenuCases[] = {
    // A menu that opens says its name, then its highlighted item; a move says the item.
    {"LoneAltOpensTheFirstMenu", false, {Alt()}, {"Arquivo.mp3", "Novo.mp3"}, "ab"},
    {"DownSaysTheNextItem", false, {Alt(), Tap(Qt::Key_Down)}, {"Arquivo.mp3", "Novo.mp3", "Abrir.mp3"}, "ab"},
    {"AMoveBeforeTheNameIsSaidSaysOnlyTheNewItem", false, {[] { Alt()(); Tap(Qt::Key_Down)(); }},
     {"Arquivo.mp3", "Abrir.mp3"}, "ab"},
    {"AltLetterOpensThatMenu", false, {AltLetter(Qt::Key_E)}, {"Editar.mp3", "Copiar.mp3"}, "ab"},
    {"RightGoesAlongTheBar", false, {Alt(), Tap(Qt::Key_Right), Tap(Qt::Key_Right), Tap(Qt::Key_Right)},
     {"Arquivo.mp3", "Novo.mp3", "Editar.mp3", "Copiar.mp3", "Soletrar.mp3", "Enviar por e-mail"}, "ab"},
    {"LeftFromTheFirstGoesToTheLast", false, {Alt(), Tap(Qt::Key_Left)}, {"Arquivo.mp3", "Novo.mp3", "Repetir.mp3"}, "ab"},
    // Esc or a second lone Alt leaves the menus silently; the field has the keys again.
    {"EscGivesTheKeysBackToTheField", false, {Alt(), Tap(Qt::Key_Escape), Letter('x')},
     {"Arquivo.mp3", "Novo.mp3", "88.mp3"}, "axb"},
    {"ASecondAltLeavesTheMenus", false, {Alt(), Alt(), Letter('x')}, {"Arquivo.mp3", "Novo.mp3", "88.mp3"}, "axb"},
    {"EscOnTheBarGivesTheKeysBack", true, {Alt(), Tap(Qt::Key_Escape), Letter('5')}, {"Limpar.mp3", "53.mp3"}, "a5b"},
    // F10 is the menu bar's key too, as on Windows: it goes there and back as a lone Alt,
    // and leaves an open menu.
    {"F10OpensTheFirstMenu", false, {Tap(Qt::Key_F10), Tap(Qt::Key_Down)}, {"Arquivo.mp3", "Novo.mp3", "Abrir.mp3"}, "ab"},
    {"F10InAMenuGivesTheKeysBack", false, {Tap(Qt::Key_F10), Tap(Qt::Key_F10), Letter('x')},
     {"Arquivo.mp3", "Novo.mp3", "88.mp3"}, "axb"},
    {"AHeldF10OpensTheMenuOnce", false, {Held(Qt::Key_F10), Tap(Qt::Key_Down)},
     {"Arquivo.mp3", "Novo.mp3", "Abrir.mp3"}, "ab"},
    {"F10OnTheBarGivesTheKeysBack", true, {Tap(Qt::Key_F10), Tap(Qt::Key_F10), Letter('5')}, {"Limpar.mp3", "53.mp3"}, "a5b"},
    // A key a menu cannot use is the error sound, and the menu stays.
    {"ADigitInAMenuIsAnError", false, {Alt(), Letter('5'), Tap(Qt::Key_Down)},
     {"Arquivo.mp3", "Novo.mp3", "erro.mp3", "Abrir.mp3"}, "ab"},
    {"ADigitOnTheBarIsAnError", true, {Alt(), Letter('5'), Tap(Qt::Key_Backspace)},
     {"Limpar.mp3", "erro.mp3", "erro.mp3"}, "ab"},
    {"ALetterNoItemHasIsAnError", true, {Alt(), Letter('z'), Tap(Qt::Key_Right)},
     {"Limpar.mp3", "erro.mp3", "Copiar.mp3"}, "ab"},
    // The bar's items run as on Windows: Enter or the access letter.
    {"EnterRunsTheHighlightedItem", true, {Alt(), Tap(Qt::Key_Right), Tap(Qt::Key_Right), Tap(Qt::Key_Return)},
     {"Limpar.mp3", "Copiar.mp3", "Colar.mp3", "Colar.mp3"}, "axb"},
    {"AnAccessLetterOnTheBarRunsItsItem", true, {Alt(), Letter('a')}, {"Limpar.mp3", "Colar.mp3"}, "axb"},
    {"EnterInAMenuRunsItsItem", false, {AltLetter(Qt::Key_E), Tap(Qt::Key_Down), Tap(Qt::Key_Return)},
     {"Editar.mp3", "Copiar.mp3", "Colar.mp3", "Colar.mp3"}, "axb"},
    // A shortcut leaves the menus and runs its command.
    {"AShortcutInAMenuRunsItsCommand", false, {Alt(), Tap(Qt::Key_V, Qt::ControlModifier)},
     {"Arquivo.mp3", "Novo.mp3", "Colar.mp3"}, "axb"},
};

}  // namespace

class MenuCaseTest : public MenuKeysTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuCaseTest, IsHeardAndLeavesTheFieldAsOnWindows) {
  const MenuCase& c = GetParam();
  Screen* screen = c.calculator ? static_cast<Screen*>(Form4) : Texto;
  MediaPlayer& player = c.calculator ? Form4->MediaPlayer1 : Texto->MediaPlayer1;
  constexpr std::uint32_t kQuiet = 20000;
  clock.At(kQuiet, [&] {
    QApplication::clipboard()->setText("x");
    if (c.calculator) {
      Form4->Edit1->setText("ab");
      Form4->Edit1->setCursorPosition(1);
    } else {
      Texto->Memo1->setPlainText("ab");
      QTextCursor cursor = Texto->Memo1->textCursor();
      cursor.setPosition(1);
      Texto->Memo1->setTextCursor(cursor);
    }
    media.ClearHistory();
  });
  std::uint32_t at = kQuiet + 100;
  // Each step comes after the one before has been said.
  for (const MenuStep& step : c.steps) {
    clock.At(at, step);
    at += 5000;
  }
  clock.At(at + 5000, [screen] { screen->Close(); });
  screen->ShowModal();
  EXPECT_EQ(FilesOf(player), c.heard);
  const QString text = c.calculator ? Form4->Edit1->text() : Texto->Memo1->toPlainText();
  EXPECT_EQ(text, QString::fromUtf8(c.text));
  EXPECT_FALSE(QApplication::activePopupWidget());
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuCaseTest, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shift+F10 in a field opens the field's own menu, as the Menu key does.
TEST_F(MenuKeysTest, ShiftF10OpensTheFieldsMenu) {
  std::unique_ptr<QTranslator> portuguese(app().LoadQtTranslation());
  ASSERT_TRUE(portuguese);
  clock.At(20000, [&] { PrepareFieldWithClipboard(); });
  clock.At(20100, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier); });
  clock.At(25000, [] { QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return); });
  clock.At(30000, [] { Texto->Close(); });
  Texto->ShowModal();
  EXPECT_EQ(FilesOf(Texto->MediaPlayer1), (std::vector<std::string>{"Menu de contexto", "Colar.mp3"}));
  EXPECT_EQ(Texto->Memo1->toPlainText(), "axb");
  EXPECT_FALSE(QApplication::activePopupWidget());
  QCoreApplication::removeTranslator(portuguese.get());
}

// The Menu key in a field: only the field's own commands (it has no redo and
// no select-all key), heard as the menus are, and it acts on the field.
TEST_F(MenuKeysTest, TheMenuKeysMenuHoldsOnlyWhatTheFieldDoesAndIsHeard) {
  std::unique_ptr<QTranslator> portuguese(app().LoadQtTranslation());  // its items say "Colar", as the program's do
  ASSERT_TRUE(portuguese);
  QStringList items;
  clock.At(20000, [&] {
    PrepareFieldWithClipboard();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {10, 10}, Texto->Memo1->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(Texto->Memo1, &menuKey);
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
      for (QAction* action : menu->actions())
        if (!action->isSeparator()) items << action->objectName();
  });
  clock.At(25000, [] { QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return); });
  clock.At(30000, [] { Texto->Close(); });
  Texto->ShowModal();
  EXPECT_EQ(items, (QStringList{"edit-undo", "edit-cut", "edit-copy", "edit-paste", "edit-delete"}));
  EXPECT_EQ(FilesOf(Texto->MediaPlayer1), (std::vector<std::string>{"Menu de contexto", "Colar.mp3"}));
  EXPECT_EQ(Texto->Memo1->toPlainText(), "axb");
  EXPECT_FALSE(QApplication::activePopupWidget());
  QCoreApplication::removeTranslator(portuguese.get());
}
