// The talking editor: its announcement, menu and shortcuts, the echo of typed
// keys, spelling of the last word, the clipboard commands, and keys and
// commands arriving inside its chains of prompts.
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "EditorFixture.h"
#include "Unit1.h"
#include "Unit3.h"

namespace {

// The first list is taken by value, so the function can append to its own copy and return it;
// constants such as kAnnouncement stay unchanged and calls can be nested.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Recordings are named by character code, letters by their capital's: A 65, Q 81, U 85, I 73, then
// 46 for each of the three full stops. The line break that ends the initial text has no entry,
// because spelling passes over it in silence.
const std::vector<std::string> kAqui = {"65.mp3", "81.mp3", "85.mp3", "73.mp3", "46.mp3", "46.mp3", "46.mp3"};

}  // namespace

// Everything to be observed is put on the fake clock first, because OpenEditor returns only once
// the editor has closed. The six prompts start at 1000 to 6000 and last a second each, so at 7000
// the announcement is over and focus and caret can be read.
TEST_F(EditorTest, OpensWithItsAnnouncementAndTheCaretOnTheEmptySecondLine) {
  bool memoFocused = false;
  // The starting values differ from the expected 26 and 0, so the test fails if the probe at 7000
  // does not run.
  std::size_t selStart = 0, selLength = 99;
  clock.At(7000, [&] {
    memoFocused = QApplication::focusWidget() == Texto->Memo1;
    selStart = Texto->SelStart();
    selLength = Texto->SelLength();
  });
  OpenEditor(10000);
  EXPECT_EQ(EditorFiles(), kAnnouncement);
  const auto plays = EditorPlaysFrom(0);
  for (std::size_t i = 0; i < plays.size(); ++i) {
    // With six prompts this gives 1000 for the first and 6000 for the last: each starts as the one
    // before it ends, with no gap and no overlap.
    EXPECT_EQ(plays[i].start, 1000 + 1000 * i) << plays[i].file;
    EXPECT_FALSE(plays[i].cutAt) << plays[i].file;
  }
  EXPECT_TRUE(memoFocused);
  EXPECT_EQ(Texto->Text(), kInitialText);
  // The first line has 24 characters and its line break counts as two (CR and LF), so the empty
  // second line starts at 26.
  EXPECT_EQ(selStart, 26u);
  EXPECT_EQ(selLength, 0u);
  EXPECT_EQ(Texto->windowTitle(), "Editor de Textos - Vozinda");
  EXPECT_EQ(Texto->Memo1->accessibleName(), "Texto");
  EXPECT_FALSE(leftScreenOpen);
}

TEST_F(EditorTest, TheFieldAndTitleBarAreAsDrawn) {
  QPlainTextEdit* memo = Texto->Memo1;
  EXPECT_EQ(memo->parentWidget(), Texto->Client());
  EXPECT_EQ(memo->geometry(), QRect(8, 8, 985, 665));
  EXPECT_EQ(memo->font().family(), "Arial");
  EXPECT_EQ(memo->font().pixelSize(), 35);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  const Qt::WindowFlags flags = Texto->windowFlags();  // the system menu and close button only
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(EditorTest, TheMenuHasItsItemsInOrderWithTheirCaptions) {
  // Actions are compared by object name, so order and captions are checked separately. The
  // separator N1 is an action too and takes its place in the list.
  auto names = [](const QList<QAction*>& actions) {
    QStringList list;
    for (QAction* action : actions) list << action->objectName();
    return list;
  };
  EXPECT_EQ(names(Texto->MainMenu1()->actions()),
            QStringList({"Arquivo1", "Editar1", "Soletrar1", "Enviarporemail1", "Repetir1"}));
  EXPECT_EQ(names(Texto->MenuAction("Arquivo1")->menu()->actions()), QStringList({"Novo1", "Abrir1", "Salvar1", "N1", "Fechar1"}));
  EXPECT_EQ(names(Texto->MenuAction("Editar1")->menu()->actions()), QStringList({"Copiar1", "Colar1", "Recortar1"}));
  EXPECT_TRUE(Texto->MenuAction("N1")->isSeparator());
  // In these captions "&" marks the access letter and the tab sets off the shortcut text. Copiar
  // and Colar both begin with C, so Colar takes the "o". The "v" of "En&viar" is what lets Alt+V
  // open the address screen in other tests.
  const std::vector<std::pair<const char*, const char*>> captions = {
      {"Arquivo1", "&Arquivo"},   {"Novo1", "&Novo\tCtrl+N"},         {"Fechar1", "&Fechar\tCtrl+F"},
      {"Abrir1", "&Abrir\tCtrl+A"}, {"Salvar1", "&Salvar\tCtrl+B"},
      {"Editar1", "&Editar"},     {"Copiar1", "&Copiar\tCtrl+C"},     {"Colar1", "C&olar\tCtrl+V"},
      {"Recortar1", "&Recortar\tCtrl+X"}, {"Soletrar1", "&Soletrar"}, {"Enviarporemail1", "En&viar por e-mail"},
      {"Repetir1", "&Repetir"}};
  for (const auto& [name, caption] : captions) EXPECT_EQ(Texto->MenuAction(name)->text(), caption) << name;
}

// One shortcut pressed after the announcement, and all it should leave behind. An empty spoken
// list means that the command makes no sound. textAfter has CR LF line breaks as Text() gives
// them, while clipboardAfter has a bare LF.
struct ShortcutCase {
  const char* what;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::vector<std::string> spoken;  // after the announcement
  std::string textAfter;
  const char* clipboardAfter;
  bool closes;
};
// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. A failing case is then shown by its description and not as raw bytes.
void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.what; }

// EditorTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class EditorShortcutTest : public EditorTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(EditorShortcutTest, RunsTheMenuCommandAndNeverReachesTheField) {
  const ShortcutCase& c = GetParam();
  // A known clipboard text shows both ways: commands that should leave the clipboard alone must
  // still have "colado" at the end, and copy and cut must have replaced it.
  QGuiApplication::clipboard()->setText("colado");
  bool openAfter = false;
  clock.At(10000, [&] { Press(c.key, c.modifiers); });
  // The longest case spells seven characters from 10000 to 17000, so by 20000 each command has
  // finished. openAfter starts as false, which is also the right answer if the editor has closed
  // before this moment.
  clock.At(20000, [&] { openAfter = Texto->IsShowing(); });
  OpenEditor(25000);
  EXPECT_EQ(EditorFiles(), Concat(kAnnouncement, c.spoken));
  if (!c.spoken.empty()) {
    EXPECT_EQ(EditorPlaysFrom(10000).front().start, 10000u);
  }
  EXPECT_EQ(Texto->Text(), c.textAfter);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboardAfter);
  EXPECT_EQ(openAfter, !c.closes);
}

// A shortcut handled by both the menu and the field would show here: Ctrl+V would leave
// "coladocolado". Ctrl+S spells although the caption of Soletrar shows no shortcut. Ctrl+Shift+N
// matches no command, so the field gets it: N is the 14th letter, its control character has code
// 14, and that is echoed without being typed.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorShortcutTest,
    ::testing::Values(
        ShortcutCase{"Ctrl+N empties", Qt::Key_N, Qt::ControlModifier, {"Novo.mp3"}, "", "colado", false},
        ShortcutCase{"Ctrl+C copies the whole text", Qt::Key_C, Qt::ControlModifier, {"Copiar.mp3"}, kInitialText,
                     "Digite Seu Texto Aqui...\n", false},
        ShortcutCase{"Ctrl+V pastes once at the caret", Qt::Key_V, Qt::ControlModifier, {"Colar.mp3"},
                     kInitialText + "colado", "colado", false},
        ShortcutCase{"Ctrl+X cuts the whole text", Qt::Key_X, Qt::ControlModifier, {"Recortar.mp3"}, "",
                     "Digite Seu Texto Aqui...\n", false},
        ShortcutCase{"Ctrl+S spells", Qt::Key_S, Qt::ControlModifier, kAqui, kInitialText, "colado", false},
        ShortcutCase{"Alt+R repeats the menu",
                     Qt::Key_R,
                     Qt::AltModifier,
                     {"Arquivo.mp3", "Editar.mp3", "Soletrar.mp3", "Email.mp3", "Repetir.mp3"},
                     kInitialText,
                     "colado",
                     false},
        ShortcutCase{"Ctrl+F closes silently", Qt::Key_F, Qt::ControlModifier, {}, kInitialText, "colado", true},
        ShortcutCase{"Ctrl+Shift+N is no shortcut: echoed as code 14", Qt::Key_N,
                     Qt::ControlModifier | Qt::ShiftModifier, {"14.mp3"}, kInitialText, "colado", false},
        ShortcutCase{"Alt+S, the access letter of Soletrar", Qt::Key_S, Qt::AltModifier, kAqui, kInitialText,
                     "colado", false}));

// One key press: a character typed with QTest, a key, or a character sent as its own event.
struct EchoCase {
  const char* what;
  // The three ways to send a key are tried in the order utf8, character, key. A case with utf8 may
  // therefore set key as well, which goes along in the same event, but its modifiers are not used.
  char character;        // typed with Type() when not 0
  Qt::Key key;           // pressed with Press() when character is 0 and utf8 is null
  Qt::KeyboardModifiers modifiers;
  const char* utf8;      // sent as a key event with this text
  // A null pointer makes the test demand that nothing at all is played from the key press on; it
  // isn't the same as an empty file name.
  const char* echo;      // nullptr: nothing is echoed
  std::string textAfter;
};
void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.what; }

class EditorEchoTest : public EditorTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(EditorEchoTest, EchoesTheUpperCasedCharacterAtOnceAndTypesIt) {
  const EchoCase& c = GetParam();
  clock.At(10000, [&] {
    if (c.utf8)
      TypeCharacter(QString::fromUtf8(c.utf8), c.key);
    else if (c.character)
      Type(c.character, c.modifiers);
    else
      Press(c.key, c.modifiers);
  });
  OpenEditor(12000);
  const auto plays = EditorPlaysFrom(10000);
  if (c.echo) {
    // Asserted rather than expected, because the next lines index the first play. Exactly one play
    // also rules out an echo said twice.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, c.echo);
    EXPECT_EQ(plays[0].start, 10000u);
  } else {
    EXPECT_TRUE(plays.empty());
  }
  // Text() gives one byte per character, so an accented letter is compared as a single byte
  // ("\xE9") although the case sends it as two bytes of UTF-8.
  EXPECT_EQ(Texto->Text(), c.textAfter);
}

constexpr auto kNone = Qt::NoModifier;

// Only plain letters are raised to capitals for the echo: "b" plays 66, but "é" plays its own 233
// and not the 201 of "É". A character with no Windows-1252 code is turned into "?", so it is both
// typed and echoed as 63. Backspace at the end removes CR and LF together and says one 13. Up has
// no character to echo, and what is heard is the text of the line it reaches.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorEchoTest,
    ::testing::Values(
        EchoCase{"lower-case letter", 'b', Qt::Key_unknown, kNone, nullptr, "66.mp3", kInitialText + "b"},
        EchoCase{"Shift+letter", 'B', Qt::Key_unknown, Qt::ShiftModifier, nullptr, "66.mp3", kInitialText + "B"},
        EchoCase{"Caps Lock letter", 'B', Qt::Key_unknown, kNone, nullptr, "66.mp3", kInitialText + "B"},
        EchoCase{"digit", '7', Qt::Key_unknown, kNone, nullptr, "55.mp3", kInitialText + "7"},
        EchoCase{"space", ' ', Qt::Key_unknown, kNone, nullptr, "32.mp3", kInitialText + " "},
        EchoCase{"Enter types a line break", 0, Qt::Key_Return, kNone, nullptr, "13.mp3", kInitialText + "\r\n"},
        EchoCase{"Backspace deletes the line break and says it", 0, Qt::Key_Backspace, kNone, nullptr, "13.mp3",
                 "Digite Seu Texto Aqui..."},
        EchoCase{"control code Ctrl+G", 0, Qt::Key_G, Qt::ControlModifier, nullptr, "7.mp3", kInitialText},
        EchoCase{"Esc", 0, Qt::Key_Escape, kNone, nullptr, "27.mp3", kInitialText},
        EchoCase{"accented letter", 0, Qt::Key_Eacute, kNone, "\xC3\xA9", "233.mp3", kInitialText + "\xE9"},
        EchoCase{"accented capital", 0, Qt::Key_Ccedilla, kNone, "\xC3\x87", "199.mp3", kInitialText + "\xC7"},
        EchoCase{"outside Windows-1252", 0, Qt::Key_unknown, kNone, "\xC5\x91", "63.mp3", kInitialText + "?"},
        EchoCase{"Up types nothing and says the line above", 0, Qt::Key_Up, kNone, nullptr, "Digite Seu Texto Aqui...",
                 kInitialText},
        EchoCase{"function key types nothing", 0, Qt::Key_F13, kNone, nullptr, nullptr, kInitialText},
        EchoCase{"Tab is not typed", 0, Qt::Key_Tab, kNone, nullptr, nullptr, kInitialText}));

TEST_F(EditorTest, EchoesEachKeyOfAWordAndTheWordLandsOnTheSecondLine) {
  // All three letters arrive in the same instant, and Enter and "b" follow within 200 ms, far less
  // than one recording lasts. The list still names all five, since a play that is cut off counts
  // as a play.
  clock.At(10000, [] { TypeText("Ola"); });
  clock.At(10100, [] { Press(Qt::Key_Return); });
  clock.At(10200, [] { Type('b'); });
  OpenEditor(12000);
  EXPECT_EQ(Names(EditorPlaysFrom(10000)), (std::vector<std::string>{"79.mp3", "76.mp3", "65.mp3", "13.mp3", "66.mp3"}));
  EXPECT_EQ(Texto->Text(), kInitialText + "Ola\r\nb");
  // Caret position 32: 26 for the first line and its break, 3 for "Ola", 2 for the break typed
  // with Enter and 1 for "b".
  EXPECT_EQ(Texto->SelStart(), 26u + 3 + 2 + 1);  // each line break counts two
}

TEST_F(EditorTest, AKeyDuringTheAnnouncementCutsThePromptAndTheChainKeepsItsTimes) {
  // "Arquivo.mp3" sounds from 2000 to 3000, so the key lands inside it. Its echo gets the 700 ms
  // that are left of that prompt's time, as the chain doesn't wait for it.
  clock.At(2300, [] { Type('a'); });
  OpenEditor(10000);
  const auto& plays = media.plays();
  ASSERT_EQ(EditorFiles(), (std::vector<std::string>{"Editor de Texto.mp3", "Arquivo.mp3", "65.mp3", "Editar.mp3",
                                                     "Soletrar.mp3", "Email.mp3", "Repetir.mp3"}));
  EXPECT_EQ(plays[1].cutAt, 2300u);
  EXPECT_EQ(plays[2].start, 2300u);
  EXPECT_EQ(plays[2].cutAt, 3000u);  // the chain starts "Editar.mp3" when "Arquivo.mp3" would have ended
  EXPECT_EQ(plays[3].start, 3000u);
  EXPECT_EQ(Texto->Text(), kInitialText + "a");
}

struct SpellCase {
  const char* what;
  // Null and empty differ: null leaves the text the editor starts with, while "" really empties
  // the field and must spell nothing.
  const char* text;  // nullptr: the untouched initial text
  std::vector<std::string> spelled;
  std::string selectedAfter;
};
void PrintTo(const SpellCase& c, std::ostream* os) { *os << c.what; }

class EditorSpellTest : public EditorTest, public ::testing::WithParamInterface<SpellCase> {};

TEST_P(EditorSpellTest, SpellsTheLastWordLetterByLetterAndLeavesItSelected) {
  const SpellCase& c = GetParam();
  // The text is set before the editor opens, and opening must keep it. The same step in the
  // spelling tests below relies on this too.
  if (c.text) Texto->Memo1->setPlainText(QString::fromUtf8(c.text));
  clock.At(10000, [] { Press(Qt::Key_S, Qt::ControlModifier); });
  OpenEditor(30000);
  const auto plays = EditorPlaysFrom(10000);
  EXPECT_EQ(Names(plays), c.spelled);
  for (std::size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].start, 10000 + 1000 * i) << plays[i].file;
    EXPECT_FALSE(plays[i].cutAt) << plays[i].file;
  }
  EXPECT_EQ(Texto->SelText(), c.selectedAfter);
  // The selection has to reach the very end of the text. For "abc def" it starts at 4 and is 3
  // long, which makes 7. Both sides count a line break as two, so the sum also holds across lines.
  EXPECT_EQ(Texto->SelStart() + Texto->SelLength(), Texto->Text().size());
}

// The word starts after the last space that has something other than spaces after it: "abc def "
// gives "def ", with the trailing space spelled as 32. A line break doesn't end a word, so "abc
// de" followed by "fg" on the next line is spelled D, E, F, G, with the break selected but not
// said. Without a space the whole text is spelled.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditorSpellTest,
    ::testing::Values(
        SpellCase{"untouched initial text", nullptr, kAqui, "Aqui...\r\n"},
        SpellCase{"two words", "abc def", {"68.mp3", "69.mp3", "70.mp3"}, "def"},
        SpellCase{"trailing space", "abc def ", {"68.mp3", "69.mp3", "70.mp3", "32.mp3"}, "def "},
        SpellCase{"word over a line break", "abc de\nfg", {"68.mp3", "69.mp3", "70.mp3", "71.mp3"}, "de\r\nfg"},
        SpellCase{"single word", "Vozinda",
                  {"86.mp3", "79.mp3", "90.mp3", "73.mp3", "78.mp3", "68.mp3", "65.mp3"}, "Vozinda"},
        SpellCase{"single character", "x", {"88.mp3"}, "x"},
        SpellCase{"lines without a space", "um\ndois", {"85.mp3", "77.mp3", "68.mp3", "79.mp3", "73.mp3", "83.mp3"},
                  "um\r\ndois"},
        SpellCase{"accented word", "ol\xC3\xA1 a\xC3\xA7\xC3\xA3o", {"65.mp3", "231.mp3", "227.mp3", "79.mp3"},
                  "a\xE7\xE3o"},
        SpellCase{"empty text", "", {}, ""}));

TEST_F(EditorTest, AfterSpellingTheNextKeyReplacesTheSpelledPart) {
  Texto->Memo1->setPlainText("abc def");
  clock.At(10000, [] { Press(Qt::Key_S, Qt::ControlModifier); });
  clock.At(14000, [] { Type('x'); });
  // The echo of "x" sounds from 14000 to 15000 and the selection message from 15000 on. Closing at
  // 16000 leaves time for both; closing a second earlier could lose the last play.
  OpenEditor(16000);
  EXPECT_EQ(Texto->Text(), "abc x");
  EXPECT_EQ(EditorFiles().back(), "Selecao apagada.mp3");  // after the key's echo
}

TEST_F(EditorTest, AKeyDuringSpellingCutsTheLetterAndTheSpellingGoesOnOnceTheKeyIsHeard) {
  Texto->Memo1->setPlainText("abc def");
  clock.At(10000, [] { Press(Qt::Key_S, Qt::ControlModifier); });
  // E and F are still spelled after "x" has replaced "def", so the chain works on the letters as
  // they were when the command began. The key's two recordings take 10300 to 12300, and the rest
  // of the spelling moves back by that much.
  clock.At(10300, [] { Type('x'); });
  OpenEditor(20000);
  const auto plays = EditorPlaysFrom(10000);
  // The key replaced the spelled word, still selected: its echo, then that the selection
  // went, and only then the next letter, so nothing the key said is cut off.
  ASSERT_EQ(Names(plays),
            (std::vector<std::string>{"68.mp3", "88.mp3", "Selecao apagada.mp3", "69.mp3", "70.mp3"}));
  EXPECT_EQ(plays[0].cutAt, 10300u);
  EXPECT_EQ(plays[1].start, 10300u);
  EXPECT_EQ(plays[2].start, 11300u);
  EXPECT_EQ(plays[3].start, 12300u);
  EXPECT_EQ(plays[4].start, 13300u);
  for (std::size_t i = 1; i < plays.size(); ++i) EXPECT_FALSE(plays[i].cutAt) << plays[i].file;
  EXPECT_EQ(Texto->Text(), "abc x");
}

TEST_F(EditorTest, ACommandDuringSpellingRunsInsideItsChain) {
  Texto->Memo1->setPlainText("abc def");
  clock.At(10000, [] { Press(Qt::Key_S, Qt::ControlModifier); });
  // Novo empties the field, yet E and F follow it: the spelling under way doesn't go back to the
  // text for its next letter.
  clock.At(10500, [] { Press(Qt::Key_N, Qt::ControlModifier); });
  OpenEditor(20000);
  const auto plays = EditorPlaysFrom(10000);
  ASSERT_EQ(Names(plays), (std::vector<std::string>{"68.mp3", "Novo.mp3", "69.mp3", "70.mp3"}));
  EXPECT_EQ(plays[1].start, 11000u);  // Novo waits for the letter to end
  EXPECT_EQ(plays[2].start, 11000u);  // and the chain's next letter cuts it at once
  EXPECT_EQ(Texto->Text(), "");
}

TEST_F(EditorTest, CopyLeavesTheWholeTextSelectedSoTheNextKeyReplacesIt) {
  QGuiApplication::clipboard()->setText("antes");
  Texto->SetSelection(0, 6);  // a part selected: the command still copies everything
  std::string selected;
  clock.At(10000, [] { Press(Qt::Key_C, Qt::ControlModifier); });
  clock.At(10500, [&] { selected = Texto->SelText(); });
  clock.At(11000, [] { Type('z'); });
  // The echo of "z" begins at 11000 and lasts a second, so the editor closes just as it ends. That
  // is why the list below has no "Selecao apagada.mp3"; with a later closing time it would have to
  // be added.
  OpenEditor(12000);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Digite Seu Texto Aqui...\n");
  EXPECT_EQ(selected, kInitialText);
  EXPECT_EQ(Texto->Text(), "z");
  EXPECT_EQ(Names(EditorPlaysFrom(10000)), (std::vector<std::string>{"Copiar.mp3", "90.mp3"}));
}

TEST_F(EditorTest, CutEmptiesTheFieldAndPasteBringsTheTextBackAtTheCaret) {
  QGuiApplication::clipboard()->setText("antes");
  // The placeholder can't be mistaken for the empty text the test expects, so a probe that didn't
  // run is noticed.
  std::string afterCut = "?";
  clock.At(10000, [] { Press(Qt::Key_X, Qt::ControlModifier); });
  clock.At(10500, [&] { afterCut = Texto->Text(); });
  clock.At(11000, [] { TypeText("ab"); });
  clock.At(12000, [] { Press(Qt::Key_Left); });
  // Left has put the caret between "a" and "b", so the paste must split them. The clipboard's bare
  // LF is read back from the field as CR LF, which makes the pasted part equal to kInitialText
  // again.
  clock.At(13000, [] { Press(Qt::Key_V, Qt::ControlModifier); });
  OpenEditor(15000);
  EXPECT_EQ(afterCut, "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Digite Seu Texto Aqui...\n");
  EXPECT_EQ(Texto->Text(), "a" + kInitialText + "b");
  EXPECT_EQ(Texto->SelStart(), 1 + kInitialText.size());  // the caret after the pasted text
  EXPECT_EQ(Texto->SelLength(), 0u);
  // Left says the "B" it lands before.
  EXPECT_EQ(Names(EditorPlaysFrom(10000)),
            (std::vector<std::string>{"Recortar.mp3", "65.mp3", "66.mp3", "66.mp3", "Colar.mp3"}));
}

TEST_F(EditorTest, PasteReplacesTheSelectionAndTakesLineBreaksAsCrLf) {
  QGuiApplication::clipboard()->setText("Meu\r\nnovo");
  Texto->SetSelection(7, 3);  // "Seu"
  clock.At(10000, [] { Press(Qt::Key_V, Qt::ControlModifier); });
  OpenEditor(12000);
  EXPECT_EQ(Texto->Text(), "Digite Meu\r\nnovo Texto Aqui...\r\n");
  // The selection started at 7; "Meu" adds 3, the line break 2 and "novo" 4, which gives 16.
  EXPECT_EQ(Texto->SelStart(), 16u);  // the caret after the pasted text
}

TEST_F(EditorTest, ClipboardCommandsWithNothingToWorkOnOnlySpeak) {
  QGuiApplication::clipboard()->setText("guardado");
  Texto->Memo1->clear();
  clock.At(10000, [] { Press(Qt::Key_C, Qt::ControlModifier); });
  clock.At(11000, [] { Press(Qt::Key_X, Qt::ControlModifier); });
  clock.At(12000, [] { QGuiApplication::clipboard()->clear(); });
  // One millisecond after the clipboard is emptied, so the paste is sure to find it empty.
  clock.At(12001, [] { Press(Qt::Key_V, Qt::ControlModifier); });
  std::string clipboardBeforeClear;
  // The clock goes by time and not by the order of these calls: this runs after the copy and the
  // cut but before the clipboard is emptied. An empty field must not have overwritten "guardado".
  clock.At(11500, [&] { clipboardBeforeClear = QGuiApplication::clipboard()->text().toStdString(); });
  OpenEditor(14000);
  EXPECT_EQ(clipboardBeforeClear, "guardado");
  EXPECT_EQ(Texto->Text(), "");
  EXPECT_EQ(Names(EditorPlaysFrom(10000)), (std::vector<std::string>{"Copiar.mp3", "Recortar.mp3", "Colar.mp3"}));
}

TEST_F(EditorTest, PastingAnEmptyClipboardLeavesTheSelectedTextAlone) {
  // With a selection in place, a paste that put in an empty text would delete "Seu". The command
  // has to speak and change nothing.
  Texto->SetSelection(7, 3);  // "Seu"
  QGuiApplication::clipboard()->clear();
  clock.At(10000, [] { Press(Qt::Key_V, Qt::ControlModifier); });
  OpenEditor(12000);
  EXPECT_EQ(Texto->Text(), "Digite Seu Texto Aqui...\r\n");
  EXPECT_EQ(Names(EditorPlaysFrom(10000)), std::vector<std::string>{"Colar.mp3"});
}

// A paragraph long enough to be held in pieces: what goes to the clipboard is its
// text, never the field's soft breaks between the pieces.
TEST_F(EditorTest, RecortarPutsALongParagraphOnTheClipboardWithoutItsPiecesBreaks) {
  QString paragraph;
  // Each word carries its own number, so a piece that was lost, repeated or out of order would
  // change the text and not just its length.
  for (int i = 1; paragraph.size() < 12000; ++i) paragraph += QStringLiteral("palavra%1 ").arg(i);
  Texto->Memo1->SetText(paragraph);
  // Without this the test could pass on a paragraph held in one block, which has no soft breaks to
  // leave out.
  ASSERT_GT(Texto->Memo1->blockCount(), 1);  // held in pieces
  QGuiApplication::clipboard()->setText("antes");
  clock.At(10000, [] { Press(Qt::Key_X, Qt::ControlModifier); });
  OpenEditor(12000);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), paragraph);
  EXPECT_EQ(Texto->Text(), "");
}

TEST_F(EditorTest, NovoSpeaksFirstAndEmptiesOnceItHasStarted) {
  // The five prompts of Alt+R start at 9000, 10000, 11000, 12000 and 13000. With this length the
  // last one ends at 13400, so Ctrl+N at 13100 has to wait 300 ms, and the probe at 13300 falls
  // inside that wait.
  media.SetLength("Repetir.mp3", 400);
  std::string textAtNovo = "?";
  clock.At(9000, [] { Press(Qt::Key_R, Qt::AltModifier); });  // ends with "Repetir.mp3" at 13000
  clock.At(13100, [] { Press(Qt::Key_N, Qt::ControlModifier); });
  clock.At(13300, [&] { textAtNovo = Texto->Text(); });
  OpenEditor(15000);
  // Counting from 13100 leaves out "Repetir.mp3", which started at 13000 and is still sounding.
  const auto plays = EditorPlaysFrom(13100);
  ASSERT_EQ(Names(plays), std::vector<std::string>{"Novo.mp3"});
  EXPECT_EQ(plays[0].start, 13400u);  // after "Repetir.mp3" has ended
  EXPECT_EQ(textAtNovo, kInitialText);  // still waiting for its turn to speak
  EXPECT_EQ(Texto->Text(), "");
}

TEST_F(EditorTest, CtrlFDuringTheAnnouncementClosesTheEditorOnceItHasEnded) {
  bool openAt5000 = false;
  // The key arrives during "Arquivo.mp3". The close takes effect after the chain has started its
  // remaining prompts, so all six are in the list and none is cut off.
  clock.At(2500, [] { Press(Qt::Key_F, Qt::ControlModifier); });
  clock.At(5000, [&] { openAt5000 = Texto->IsShowing(); });
  OpenEditor(30000);
  EXPECT_TRUE(openAt5000);
  EXPECT_EQ(clock.Now(), 6000u);  // closed as the chain started its last prompt
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_EQ(EditorFiles(), kAnnouncement);
  for (const auto& play : media.plays()) EXPECT_FALSE(play.cutAt) << play.file;
}

TEST_F(EditorTest, TheTextSurvivesClosingAndReopening) {
  clock.At(10000, [] { TypeText("ab"); });
  clock.At(11000, [] { Press(Qt::Key_Left); });
  OpenEditor(12000);
  // The second opening has its own announcement, from 13000 to 19000, so at 20000 the key meets
  // silence. "x" lands between "a" and "b", which shows that the caret is kept along with the
  // text.
  clock.At(20000, [] { Type('x'); });
  OpenEditor(21000);
  EXPECT_EQ(Texto->Text(), kInitialText + "axb");
  EXPECT_EQ(EditorFiles(),
            Concat(Concat(Concat(kAnnouncement, {"65.mp3", "66.mp3", "66.mp3"}), kAnnouncement), {"88.mp3"}));
}

TEST_F(EditorTest, TOnTheMainMenuOpensTheEditorAndTheAddressScreenLeadsBackToTheMenu) {
  // A fixed hour keeps the test independent of the time of day at which it is run.
  main().HourNow = [] { return 9; };
  bool emailOpen = false;
  clock.At(20000, [] { Type('t'); });
  clock.At(30000, [] { Type('a'); });
  clock.At(31000, [] { Press(Qt::Key_V, Qt::AltModifier); });
  clock.At(32000, [&] { emailOpen = QApplication::activeModalWidget() == email; });
  clock.At(33000, [] { Press(Qt::Key_Return); });
  StartProgram();
  EXPECT_TRUE(emailOpen);
  EXPECT_FALSE(Texto->IsShowing());
  EXPECT_FALSE(email->IsShowing());
  EXPECT_EQ(QApplication::activeWindow(), &main());
  const auto plays = EditorPlaysFrom(0);
  ASSERT_EQ(Names(plays), Concat(kAnnouncement, {"65.mp3"}));
  EXPECT_EQ(plays[0].start, 20000u);
  EXPECT_EQ(plays.back().start, 30000u);
  // Seven of the plays are the editor's: its six prompts and the echo of "a". The other eight are
  // from other players, and any screen that spoke again on the way back would raise the total.
  EXPECT_EQ(media.plays().size(), 8u + 7u);  // nothing else spoke: not the menu, the editor nor the address screen
  EXPECT_FALSE(leftScreenOpen);
}

TEST_F(EditorTest, AMissingCharacterRecordingPlaysTheErrorRecording) {
  // Only the recording for "B" is taken away, so the announcement still plays whole. The key must
  // be typed all the same, with the error recording in place of its echo.
  audio->Remove("Texto", "66.mp3");
  clock.At(10000, [] { Type('b'); });
  OpenEditor(12000);
  EXPECT_EQ(EditorFiles().back(), "erro.mp3");
  EXPECT_EQ(Texto->Text(), kInitialText + "b");
  EXPECT_EQ(failureBoxes, 0);
}
