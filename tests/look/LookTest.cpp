// The screens at the user's zoom and in the user's colours: the keys and what
// they say, every control and font grown by each step and back exactly at 100 %,
// the colours of every control, menu and box with their contrast, the caret and
// the focus frame, the long paragraph's pieces at a new width, and the look kept
// in the settings file.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTextBlock>
#include <QTextLayout>
#include <set>

#include "Documents.h"
#include "Fields.h"
#include "LookStyle.h"
#include "MemoParagraphs.h"
#include "ScreenLook.h"
#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "UserSettings.h"

using screenlook::Look;
using screenlook::SchemeId;

namespace {

constexpr std::uint32_t kQuiet = 20000;  // every screen's announcement has ended

// Read from the screens' globals on each call rather than kept in a list, because the settings
// tests replace the screens in the middle of a test.
std::vector<Screen*> AllScreens() { return {Main, Texto, email, Form4, Form5, Form6, Documentos}; }

// The controls a screen's table lists: the client area's labels, group boxes and
// fields, and those inside its group boxes.
std::vector<QWidget*> ControlsOf(Screen* screen) {
  std::vector<QWidget*> controls;
  for (QWidget* w : screen->Client()->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QPlainTextEdit*>(w);
    QWidget* parent = w->parentWidget();
    // findChildren searches the whole tree, so the parent is checked too. Without that, labels and
    // edits that are inner parts of some other widget would be counted as controls of the screen.
    if (control && (parent == screen->Client() || qobject_cast<QGroupBox*>(parent))) controls.push_back(w);
  }
  return controls;
}

// A menu is a popup and so its own window: its name comes out twice, as "Name.Name", while a
// control gets "Screen.Control".
std::string NameOf(QWidget* w) { return (w->window()->objectName() + "." + w->objectName()).toStdString(); }

// A disabled field does not count. The about text is one, so it must scale exactly like a group
// box and is not fitted to the visible area.
bool TakesInput(QWidget* w) {
  return (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) && w->isEnabled();
}

// Drops the alpha, which the contrast formula has no use for.
screenlook::Colour ColourOf(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

// A control's place and font at 100 %, kept as the base that scaled values are worked out from and
// that the return to 100 % must match.
struct Drawn {
  QRect geometry;
  QFont font;
};

}  // namespace

class LookTest : public ScreenTest {
 protected:
  // Sets both halves of the look. A call with just a zoom also puts the colours back to yellow on
  // black, whatever they were before.
  void SetLook(int zoom, SchemeId scheme = SchemeId::YellowOnBlack) { app().SetLook(Look{zoom, scheme}); }

  // The last recording started on a player, with its folder.
  std::string LastPathOn(const MediaPlayer& player) const {
    // Later plays overwrite earlier ones, so the last on the channel wins. If the player sounded
    // nothing the path stays empty, and the comparison fails with a readable message.
    std::string path;
    for (const auto& play : media.plays())
      if (play.channel == player.Channel()) path = play.path;
    return path;
  }
};

// --- The keys ---------------------------------------------------------------

// The fixture's key presses, for the table of cases.
class Keys : public ScreenTest {
 public:
  using ScreenTest::Press;
  using ScreenTest::Type;
};

// The table of cases is built before a fixture has made the screens. Screens and players are
// therefore reached through functions called while the test runs, not through pointers or
// references stored here.
struct KeyCase {
  const char* name;
  void (*open)();  // what opens the screen the keys go to, or nullptr for the main menu
  MediaPlayer& (*player)();
  std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
  const char* said;  // the last confirmation, in the Voz folder
  Look look;
};

// Lets googletest show a case by its name instead of dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
// Qt marks keys of the numeric keypad with a modifier of their own, so Ctrl and keypad plus arrive
// as a different combination from Ctrl and the main plus.
constexpr Qt::KeyboardModifiers kCtrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;

class LookKeysTest : public LookTest, public ::testing::WithParamInterface<KeyCase> {};

// Opens the screen at 10 s, presses the keys at 20 s and closes at 30 s of the test clock. What
// the steps see is stored in locals and compared after the run.
TEST_P(LookKeysTest, SayTheNewSizeOrColoursOnTheScreenInFront) {
  const KeyCase& c = GetParam();
  // A fixed hour keeps the run from depending on the time of day it is started.
  main().HourNow = [] { return 9; };
  if (c.open) clock.At(kQuiet - 10000, c.open);
  QString textBefore;
  clock.At(kQuiet, [&] {
    // Filled in only when the editor's text has the focus. On the other screens both strings stay
    // empty and compare equal, so the check that nothing was typed has force for the editor cases
    // alone.
    if (QApplication::focusWidget() == Texto->Memo1) textBefore = Texto->Memo1->Text();
    // The target is asked for again at each key, so a press goes to whatever holds the focus at
    // that moment.
    for (const auto& [key, modifiers] : c.keys) QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(key), modifiers);
  });
  QString textAfter;
  clock.At(kQuiet + 10000, [&] {
    if (QApplication::focusWidget() == Texto->Memo1) textAfter = Texto->Memo1->Text();
    // Two passes, because the e-mail screen lies over the editor: the first closes the e-mail
    // screen, the second the editor. With no modal screen open the cast gives null and the pass
    // does nothing.
    for (int i = 0; i < 2; ++i)
      if (auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget())) screen->Close();
  });
  // Runs the steps set on the clock above, so the checks on their results must come after it.
  StartProgram();
  EXPECT_EQ(LastPathOn(c.player()), std::string(".\\Audio\\Comandos\\Voz\\") + c.said);
  EXPECT_EQ(app().look(), c.look);
  EXPECT_EQ(textAfter, textBefore);  // the keys type nothing into a field
  EXPECT_EQ(failureBoxes, 0);
}

MediaPlayer& MainPlayer() { return Main->MediaPlayer1; }
MediaPlayer& EditorPlayer() { return Texto->MediaPlayer1; }
MediaPlayer& CalculatorPlayer() { return Form4->MediaPlayer1; }
MediaPlayer& AboutPlayer() { return Form5->MediaPlayer1; }
MediaPlayer& HelpPlayer() { return Form6->MediaPlayer1; }

// The cases trace the steps. Up from 100 % comes 125, then 150; seven presses run past the top, so
// the zoom stays at 300 and the last press says the limit. Down, the first press reaches 75 and
// the second meets the limit. One colour press gives white on black, three give black on yellow,
// and the fourth is back at yellow on black.
INSTANTIATE_TEST_SUITE_P(
    Screens, LookKeysTest,
    ::testing::Values(
        KeyCase{"MainCtrlEquals", nullptr, MainPlayer, {{Qt::Key_Equal, kCtrl}}, "Tamanho 125 por cento.mp3",
                {125, SchemeId::YellowOnBlack}},
        KeyCase{"EditorCtrlShiftPlusTwice", [] { Keys::Type('t'); }, EditorPlayer,
                {{Qt::Key_Plus, kCtrlShift}, {Qt::Key_Plus, kCtrlShift}}, "Tamanho 150 por cento.mp3",
                {150, SchemeId::YellowOnBlack}},
        KeyCase{"CalculatorKeypadPlusToTheTop", [] { Keys::Type('c'); }, CalculatorPlayer,
                std::vector<std::pair<int, Qt::KeyboardModifiers>>(7, {Qt::Key_Plus, kCtrlKeypad}), "Limite.mp3",
                {300, SchemeId::YellowOnBlack}},
        KeyCase{"AboutCtrlMinusToTheBottom", [] { Form5->ShowModal(); }, AboutPlayer,
                {{Qt::Key_Minus, kCtrl}, {Qt::Key_Minus, kCtrl}}, "Limite.mp3", {75, SchemeId::YellowOnBlack}},
        KeyCase{"HelpUpThenCtrlZero", [] { Form6->ShowModal(); }, HelpPlayer,
                {{Qt::Key_Equal, kCtrl}, {Qt::Key_Equal, kCtrl}, {Qt::Key_0, kCtrl}}, "Tamanho 100 por cento.mp3",
                {100, SchemeId::YellowOnBlack}},
        KeyCase{"EditorKeypadMinus", [] { Keys::Type('t'); }, EditorPlayer, {{Qt::Key_Minus, kCtrlKeypad}},
                "Tamanho 75 por cento.mp3", {75, SchemeId::YellowOnBlack}},
        KeyCase{"EditorCtrlShiftC", [] { Keys::Type('t'); }, EditorPlayer, {{Qt::Key_C, kCtrlShift}},
                "Branco sobre preto.mp3", {100, SchemeId::WhiteOnBlack}},
        KeyCase{"MainCtrlShiftCRoundToTheStart", nullptr, MainPlayer,
                std::vector<std::pair<int, Qt::KeyboardModifiers>>(4, {Qt::Key_C, kCtrlShift}),
                "Amarelo sobre preto.mp3", {100, SchemeId::YellowOnBlack}},
        KeyCase{"CalculatorCtrlShiftCThrice", [] { Keys::Type('c'); }, CalculatorPlayer,
                std::vector<std::pair<int, Qt::KeyboardModifiers>>(3, {Qt::Key_C, kCtrlShift}),
                "Preto sobre amarelo.mp3", {100, SchemeId::BlackOnYellow}},
        // The silent e-mail screen confirms on the editor's player under it.
        KeyCase{"EmailZoomsOnTheEditorsPlayer",
                [] {
                  Keys::Type('t');
                  // Alt+V is a key of the editor, so the T that opens the editor has to come
                  // first.
                  Keys::Press(Qt::Key_V, Qt::AltModifier);
                },
                EditorPlayer, {{Qt::Key_Equal, kCtrl}}, "Tamanho 125 por cento.mp3", {125, SchemeId::YellowOnBlack}}),
    [](const auto& info) { return std::string(info.param.name); });

// A low-vision user sizes the screen while it speaks: the help recording (or a
// reading, an announcement) goes on, and the notices are said over it, each
// replacing the one before.
TEST_F(LookTest, TheHelpRecordingGoesOnUnderTheSizeAndColourNotices) {
  // Long enough to be still sounding when the screen closes at 9 s. A short recording would end by
  // itself and could not show that the notices leave it alone.
  media.SetLength("help_file.mp3", 120000);
  // The notice begun at 5 s would last until 7 s, so the colour notice at 6 s falls inside it and
  // has to cut it.
  media.SetLength("Tamanho 125 por cento.mp3", 2000);
  clock.At(5000, [] { QTest::keyClick(Form6, Qt::Key_Equal, kCtrl); });
  clock.At(6000, [] { QTest::keyClick(Form6, Qt::Key_C, kCtrlShift); });
  clock.At(9000, [] { Form6->Close(); });
  // Comes back when the step at 9 s closes the screen, so the checks below see the finished list
  // of plays.
  Form6->ShowModal();
  const auto& plays = media.plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].file, "help_file.mp3");
  EXPECT_EQ(plays[0].channel, Form6->MediaPlayer1.Channel());
  // The message is evaluated only when the check fails, which is when cutAt holds a value, so
  // reading it here is valid.
  EXPECT_FALSE(plays[0].cutAt) << "cut off at " << *plays[0].cutAt;
  EXPECT_EQ(plays[1].file, "Tamanho 125 por cento.mp3");
  EXPECT_EQ(plays[2].file, "Branco sobre preto.mp3");
  EXPECT_NE(plays[1].channel, Form6->MediaPlayer1.Channel());
  // Both notices share one channel, apart from the help player's. Sharing is what makes the second
  // replace the first, and being apart is what lets the recording go on.
  EXPECT_EQ(plays[1].channel, plays[2].channel);
  EXPECT_EQ(plays[1].cutAt, std::optional<std::uint32_t>(6000)) << "one notice replaces the other";
  EXPECT_EQ(app().look(), (Look{125, SchemeId::WhiteOnBlack}));
}

// --- Sizes -----------------------------------------------------------------

class ZoomStepTest : public LookTest, public ::testing::WithParamInterface<int> {};

// Measures everything at 100 %, applies the step, compares with the scaled measures, then goes
// back to 100 % and compares with the first measures again. The maps are keyed by widget pointers,
// which holds because the screens are not remade in between.
TEST_P(ZoomStepTest, ScalesEveryControlAndFontAndComesBackExactly) {
  const int zoom = GetParam();
  std::map<QWidget*, Drawn> atNormal;
  std::map<QWidget*, int> menuFonts;
  for (Screen* screen : AllScreens()) {
    for (QWidget* control : ControlsOf(screen)) atNormal[control] = {control->geometry(), control->font()};
    if (QMenuBar* bar = screen->MainMenu1()) {
      menuFonts[bar] = bar->font().pixelSize();
      // Menus without a name are left out, as they are not among those a screen defines.
      for (QMenu* menu : bar->findChildren<QMenu*>())
        if (!menu->objectName().isEmpty()) menuFonts[menu] = menu->font().pixelSize();  // the menus of the screen
    }
  }
  // The checks below are loops over these maps and would pass on empty ones. The lower bounds make
  // sure there is something to compare.
  ASSERT_GE(atNormal.size(), 25u);
  for (Screen* screen : AllScreens()) screen->resize(1024, 768);  // as maximized on a screen of that size
  ASSERT_GE(menuFonts.size(), 5u);

  SetLook(zoom);
  for (const auto& [control, drawn] : atNormal) {
    SCOPED_TRACE(NameOf(control));
    // Leaves the rounding to the program's own function, so the test sets no second rule: a width
    // of 617 at 150 % is 925.5, and which way that goes is decided in one place.
    const auto scaled = [zoom](int v) { return screenlook::Scaled(v, zoom); };
    EXPECT_EQ(control->font().pixelSize(), scaled(drawn.font.pixelSize()));
    EXPECT_EQ(control->font().family(), drawn.font.family());
    EXPECT_EQ(control->pos(), QPoint(scaled(drawn.geometry.x()), scaled(drawn.geometry.y())));
    const QSize size(scaled(drawn.geometry.width()), scaled(drawn.geometry.height()));
    if (qobject_cast<QLabel*>(control)) {
      // A label sizes itself to its text in its new font: about the scaled size.
      EXPECT_NEAR(control->width(), size.width(), size.width() * 0.12 + 2);
      // Glyph sizes do not grow evenly with the font, so the slack follows the size: a label with
      // a scaled height of 100 may be off by 14 pixels. The fixed 2 pixels give small labels some
      // room.
      EXPECT_NEAR(control->height(), size.height(), size.height() * 0.12 + 2);
    } else if (TakesInput(control) && zoom != screenlook::kNormalZoom) {
      // A field that takes input stays inside the visible area, never larger than scaled.
      const QRect visible(QPoint(0, 0), static_cast<Screen*>(control->window())->ClientView()->size());
      EXPECT_LE(control->width(), size.width());
      EXPECT_LE(control->geometry().right(), visible.right());
      // Just the multi-line fields are held to the bottom edge; for a one-line field the width
      // alone is checked against the view.
      if (qobject_cast<QPlainTextEdit*>(control)) EXPECT_LE(control->geometry().bottom(), visible.bottom());
      // Keeps fields from being narrowed without need. A field at x 32 and 617 wide becomes 40 and
      // 771 at 125 %; with the same margin on the right it takes 851, which fits a window 1024
      // wide, so it must have its full width. At 200 % it would take 64 + 1234 + 64 = 1362 and may
      // be narrower.
      if (size.width() + 2 * control->x() <= visible.width()) EXPECT_EQ(control->width(), size.width());
    } else {
      // Reached by group boxes and disabled fields, and at 100 % by the input fields as well,
      // which must then be just as drawn.
      EXPECT_EQ(control->size(), size);
    }
  }
  for (const auto& [menu, pixels] : menuFonts)
    EXPECT_EQ(menu->font().pixelSize(), screenlook::Scaled(pixels, zoom)) << NameOf(menu);

  // Now labels and input fields must match exactly too. A look that scaled the present size back,
  // instead of starting from the one at 100 %, would drift by its rounding.
  SetLook(screenlook::kNormalZoom);
  for (const auto& [control, drawn] : atNormal) {
    EXPECT_EQ(control->geometry(), drawn.geometry) << NameOf(control);
    EXPECT_EQ(control->font(), drawn.font) << NameOf(control);
  }
  for (const auto& [menu, pixels] : menuFonts) EXPECT_EQ(menu->font().pixelSize(), pixels) << NameOf(menu);
}

INSTANTIATE_TEST_SUITE_P(Steps, ZoomStepTest, ::testing::ValuesIn(screenlook::kZoomSteps));

// Covers a control the look has not met before, and one moved while zoomed. New places count as
// 100 % values, whatever the zoom is when they are set.
TEST_F(LookTest, AControlAddedOrMovedByItsScreenIsPlacedFromWhereTheScreenPutIt) {
  SetLook(200);
  auto* late = new QLabel("Tarde", Form4->Client());  // at 100 %, as a screen gives it
  late->setObjectName("Late");
  late->setFont(Screen::MakeFont({"Arial", 20}));
  late->setGeometry(10, 300, 100, 30);
  // Takes in the new label: what it has now is its 100 % base, so 10, 300, 100, 30 doubles to 20,
  // 600, 200, 60.
  Form4->ApplyLook();
  EXPECT_EQ(late->geometry(), QRect(20, 600, 200, 60));
  EXPECT_EQ(late->font().pixelSize(), 40);
  late->move(50, 310);  // the screen moves it, in its own 100 % terms
  SetLook(150);
  // The new place 50, 310 becomes 75, 465. The size still comes from the base of 100 by 30 and
  // gives 150 by 45; taking the label's present 200 by 60 as a base would give 300 by 90.
  EXPECT_EQ(late->geometry(), QRect(75, 465, 150, 45));
  SetLook(100);
  EXPECT_EQ(late->geometry(), QRect(50, 310, 100, 30));
  EXPECT_EQ(late->font().pixelSize(), 20);
}

TEST_F(LookTest, TheCaretStaysInViewAfterTypingAtTheEndOfALongTextAt300) {
  main().HourNow = [] { return 9; };
  clock.At(kQuiet - 5000, [] { Type('t'); });
  // Measured inside the clock step, while the editor is open and laid out, and checked after the
  // run has closed it.
  QRect caret, viewport, onScreen, visible, memoPlace;
  int caretWidth = 0;
  clock.At(kQuiet, [&] {
    MemoField* memo = Texto->Memo1;
    QString text;
    // Enough lines to overflow the field at any size, so the caret at the end is in view only if
    // the field scrolls to it.
    for (int i = 0; i < 120; ++i) text += QString("Linha %1 de um texto bem comprido para rolar.\n").arg(i);
    memo->SetText(text);
    memo->moveCursor(QTextCursor::End);
    // Five presses take the zoom from 100 to 300 %. They come after the caret is at the end, so
    // the growing text pushes it down and the field must follow.
    for (int i = 0; i < 5; ++i) QTest::keyClick(KeyTarget(), Qt::Key_Equal, kCtrl);
    TypeText("fim do texto e mais palavras para quebrar a linha");
    caret = memo->cursorRect();
    viewport = memo->viewport()->rect();
    caretWidth = memo->cursorWidth();
    // Two areas can hide the caret: the field's own viewport and the screen's scrolled view. The
    // caret is given in the field's coordinates, so it is mapped to the view to be checked against
    // that as well.
    onScreen = QRect(memo->viewport()->mapTo(Texto->ClientView()->viewport(), caret.topLeft()), caret.size());
    visible = Texto->ClientView()->viewport()->rect();
    memoPlace = memo->geometry();
  });
  clock.At(kQuiet + 30000, [] { Texto->Close(); });
  StartProgram();
  EXPECT_EQ(app().look().zoom, 300);
  EXPECT_TRUE(viewport.contains(caret)) << caret.x() << "," << caret.y() << " in " << viewport.width() << "x"
                                        << viewport.height();
  EXPECT_TRUE(visible.contains(onScreen)) << onScreen.x() << "," << onScreen.y();
  // The caret is 4 pixels wide at 100 %, and three times that here.
  EXPECT_EQ(caretWidth, 12);
  // The field fills the screen, and no part of it is out of sight.
  EXPECT_LE(memoPlace.right(), visible.right());
  EXPECT_LE(memoPlace.bottom(), visible.bottom());
  // The field must also use the room there is: the view less the same margin on both sides, with
  // one pixel allowed for rounding.
  EXPECT_GE(memoPlace.width(), visible.width() - 2 * memoPlace.x() - 1);
  EXPECT_GE(memoPlace.height(), visible.height() - 2 * memoPlace.y() - 1);
}

// The e-mail address field at 300 %: the whole field in sight once the screen opens, from
// its start (its selected text's caret lies beyond its right edge before it is laid out).
TEST_F(LookTest, TheEmailFieldIsWhollyInSightAt300) {
  // Set before the screen is opened, so the field is first laid out at this size and not resized
  // while in view.
  SetLook(300);
  main().HourNow = [] { return 9; };
  clock.At(kQuiet - 10000, [] { Type('t'); });
  QRect onScreen, visible;
  clock.At(kQuiet, [] { Press(Qt::Key_V, Qt::AltModifier); });
  // Two seconds after the key, to measure the place where the view has settled and not a passing
  // state.
  clock.At(kQuiet + 2000, [&] {
    QLineEdit* field = email->Edit4;
    // Mapped to the view, the corner gets a negative x if the view has scrolled to the right, and
    // the check for containment then fails.
    onScreen = QRect(field->mapTo(email->ClientView()->viewport(), QPoint(0, 0)), field->size());
    visible = email->ClientView()->viewport()->rect();
    email->Close();
  });
  clock.At(kQuiet + 4000, [] { Texto->Close(); });
  StartProgram();
  EXPECT_TRUE(visible.contains(onScreen)) << onScreen.x() << "," << onScreen.y() << " " << onScreen.width() << "x"
                                          << onScreen.height() << " in " << visible.width() << "x" << visible.height();
}

// The documents list is larger than the screen at 300 %: the document each key
// chooses is scrolled into sight, highlighted where the user can see it.
TEST_F(LookTest, TheChosenDocumentStaysInSightAt300) {
  QDir().mkpath(documents::Folder());
  // Eight names that sort as they are numbered, so that row 0 is "Carta 0" and row 7 "Carta 7".
  for (int i = 0; i < 8; ++i) {
    QFile file(QDir(documents::Folder()).filePath(QString("Carta %1.txt").arg(i)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("uma carta");
  }
  SetLook(300);
  main().HourNow = [] { return 9; };
  clock.At(kQuiet - 10000, [] { Type('t'); });
  std::vector<std::pair<int, bool>> inSight;  // the row chosen, and whether it is in sight
  const auto note = [&] {
    QListWidget* list = Documentos->ListBox1;
    // The start of its name: the row itself is as wide as the list, wider than the screen.
    QRect place = list->visualItemRect(list->currentItem());
    place.setWidth(std::min(place.width(), 300));
    const QRect onScreen(list->viewport()->mapTo(Documentos->ClientView()->viewport(), place.topLeft()), place.size());
    // The row must be inside both the list's own viewport and the screen's view, since either of
    // them can have it scrolled away.
    inSight.emplace_back(list->currentRow(), Documentos->ClientView()->viewport()->rect().contains(onScreen) &&
                                                 list->viewport()->rect().contains(place));
  };
  clock.At(kQuiet, [] { QTest::keyClick(KeyTarget(), Qt::Key_A, kCtrl); });
  clock.At(kQuiet + 8000, [&] {
    note();
    QTest::keyClick(KeyTarget(), Qt::Key_End);
    note();
    QTest::keyClick(KeyTarget(), Qt::Key_Up);
    note();
    QTest::keyClick(KeyTarget(), Qt::Key_Home);
    note();
    Documentos->Close();
  });
  clock.At(kQuiet + 10000, [] { Texto->Close(); });
  StartProgram();
  // The row numbers show that End, Up and Home did move the choice. Without them, a list that
  // ignored the keys would still report its first row in sight.
  EXPECT_EQ(inSight, (std::vector<std::pair<int, bool>>{{0, true}, {7, true}, {6, true}, {0, true}}));
}

// The field holds a very long paragraph as several blocks, parted by soft breaks that are not in
// the text. After a zoom the lines wrap elsewhere, so the breaks must move while text, caret and
// undo stay as they were for the user.
TEST_F(LookTest, ALongParagraphsPiecesArePlacedAgainWhereItsLinesWrapAtTheNewWidth) {
  main().HourNow = [] { return 9; };
  clock.At(kQuiet - 5000, [] { Type('t'); });
  QString paragraph;
  // One paragraph of at least 30000 characters with no line break of its own, so the breaks found
  // in the document are those the field put in.
  for (int i = 0; paragraph.size() < 30000; ++i) paragraph += QString("palavra%1 e mais ").arg(i % 97);
  std::vector<int> breaksAtNormal, breaksZoomed, lineStarts;
  QString textZoomed, afterUndo;
  int caretBefore = -1, caretZoomed = -2;
  clock.At(kQuiet, [&] {
    MemoField* memo = Texto->Memo1;
    memo->SetText(paragraph);
    QTextCursor at = memo->textCursor();
    // Soft breaks take up positions in the document, so an offset in the text has to be converted
    // before the cursor is set. TextPosition converts the other way, which makes the caret
    // comparable before and after the breaks move.
    at.setPosition(memo->FieldPosition(15000));
    memo->setTextCursor(at);
    TypeText("X");
    caretBefore = memo->TextPosition(memo->textCursor().position());
    const auto softBreaks = [memo] {
      std::vector<int> offsets;
      const auto whole = memoparagraphs::Paragraph::First(*memo->document());
      // Begins at the second block, because the first starts the paragraph and no break comes
      // before it. Offsets are counted in the whole paragraph, so lists taken at two widths can be
      // compared.
      for (QTextBlock b = memo->document()->begin().next(); b.isValid(); b = b.next())
        offsets.push_back(whole.Offset(b.position()));
      return offsets;
    };
    breaksAtNormal = softBreaks();
    QTest::keyClick(KeyTarget(), Qt::Key_Equal, kCtrl);
    QTest::keyClick(KeyTarget(), Qt::Key_Equal, kCtrl);  // 150 %
    breaksZoomed = softBreaks();
    textZoomed = memo->Text();
    caretZoomed = memo->TextPosition(memo->textCursor().position());
    // Where the lines of the unbroken paragraph start at the field's new width.
    QTextLayout layout(textZoomed, memo->document()->defaultFont());
    // Font, wrapping options and width must all be the document's own; with any of them different,
    // the lines would start elsewhere and the comparison would mean nothing.
    layout.setTextOption(memo->document()->defaultTextOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The document keeps its margin on both sides of the text, so the lines have the viewport's
      // width less twice that.
      line.setLineWidth(memo->viewport()->width() - 2 * memo->document()->documentMargin());
      lineStarts.push_back(line.textStart());
    }
    layout.endLayout();
    // Pressed once: if moving the pieces had made an undo step of its own, this would take that
    // back and the X would still be there.
    QTest::keyClick(KeyTarget(), Qt::Key_Z, kCtrl);  // undoes the typed X, not the move of the pieces
    afterUndo = memo->Text();
  });
  clock.At(kQuiet + 30000, [] { Texto->Close(); });
  StartProgram();
  QString typed = paragraph;
  typed.insert(15000, u'X');
  EXPECT_EQ(textZoomed, typed);
  EXPECT_EQ(caretZoomed, caretBefore);
  ASSERT_GT(breaksZoomed.size(), 5u);
  // Shows that the zoom moved the breaks at all; the check against the line starts is there to say
  // they moved to the right places.
  EXPECT_NE(breaksZoomed, breaksAtNormal);
  const std::set<int> starts(lineStarts.begin(), lineStarts.end());
  // A break inside a line would show as a line ending short in the middle of the paragraph.
  for (int offset : breaksZoomed) EXPECT_TRUE(starts.count(offset)) << "a soft break inside a line at " << offset;
  EXPECT_EQ(afterUndo, paragraph);
}

// --- Colours ---------------------------------------------------------------

class SchemeTest : public LookTest, public ::testing::WithParamInterface<screenlook::Scheme> {};

TEST_P(SchemeTest, ColoursEveryControlMenuAndTheFailureBoxWithEnoughContrast) {
  const screenlook::Scheme& scheme = GetParam();
  const QColor text = ToQColor(scheme.text);
  const QColor back = ToQColor(scheme.background);
  SetLook(200, scheme.id);
  // Checks the palette a widget ends up with. The ground is left out for widgets that show what
  // lies behind them, where their own background role says nothing about what is seen.
  const auto expectPair = [&](QWidget* w, QPalette::ColorRole fore, QPalette::ColorRole ground, bool checkGround) {
    // These screens have not been shown, and Qt gives a widget its style's final look no later
    // than its first showing. Without this call the palette could still be the default one.
    w->ensurePolished();
    SCOPED_TRACE(NameOf(w));
    const QPalette& palette = w->palette();
    EXPECT_EQ(palette.color(fore), text);
    if (checkGround) {
      EXPECT_EQ(palette.color(ground), back);
      EXPECT_GE(screenlook::ContrastRatio(ColourOf(palette.color(fore)), ColourOf(palette.color(ground))),
                screenlook::kLeastContrast);
    }
  };
  for (Screen* screen : AllScreens()) {
    screen->ensurePolished();
    EXPECT_EQ(screen->palette().color(QPalette::Window), back) << NameOf(screen);
    for (QWidget* control : ControlsOf(screen)) {
      if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)) {
        expectPair(control, QPalette::Text, QPalette::Base, true);
        // The selection in reverse colours.
        EXPECT_EQ(control->palette().color(QPalette::Highlight), text) << NameOf(control);
        EXPECT_EQ(control->palette().color(QPalette::HighlightedText), back) << NameOf(control);
      } else {
        expectPair(control, QPalette::WindowText, QPalette::Window, false);  // drawn on the screen's background
      }
    }
    if (QMenuBar* bar = screen->MainMenu1()) {
      expectPair(bar, QPalette::ButtonText, QPalette::Button, false);
      for (QMenu* menu : bar->findChildren<QMenu*>()) expectPair(menu, QPalette::WindowText, QPalette::Window, true);
    }
  }
  // The failure box, as the application builds it over a screen.
  QMessageBox box(QMessageBox::Critical, Application::kTitle, "Falhou.", QMessageBox::Ok, Texto);
  box.ensurePolished();
  EXPECT_EQ(box.palette().color(QPalette::Window), back);
  for (QLabel* label : box.findChildren<QLabel*>()) {
    label->ensurePolished();
    // Labels without text are passed over, as the box's icon is a label too and has no text colour
    // to check.
    if (!label->text().isEmpty()) expectPair(label, QPalette::WindowText, QPalette::Window, false);
  }
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  ok->ensurePolished();
  EXPECT_EQ(ok->palette().color(QPalette::ButtonText), back);  // the button in reverse colours
  EXPECT_EQ(ok->palette().color(QPalette::Button), text);
}

INSTANTIATE_TEST_SUITE_P(Schemes, SchemeTest, ::testing::ValuesIn(screenlook::Schemes()),
                         [](const auto& info) {
                           std::string name = info.param.settingName;
                           // Test names may hold letters, digits and underscores but no hyphens,
                           // so "black-on-white" becomes "blackonwhite".
                           std::erase(name, '-');
                           return name;
                         });

// --- Caret and focus ----------------------------------------------------------

TEST_F(LookTest, TheFocusedFieldIsFramedInTheTextColourAndTheCaretIsWide) {
  main().HourNow = [] { return 9; };
  clock.At(kQuiet - 5000, [] { Type('c'); });
  struct Seen {
    QWidget* field;
    QRect frame;
    QColor colour;
    bool shown;
    int caret;
  };
  std::vector<Seen> seen;
  // Notes the frame and its field at the moment of the call. Without a framed field the caret
  // counts as 0, so the style is not asked about a null widget.
  const auto look = [&] {
    const FocusFrame* frame = Form4->FocusFrameOf();
    QWidget* field = frame->Field();
    seen.push_back({field, frame->geometry(), frame->Colour(), frame->isVisible(),
                    field ? field->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, field) : 0});
  };
  clock.At(kQuiet, [&] {
    look();
    Press(Qt::Key_Tab);
    look();
    QTest::keyClick(KeyTarget(), Qt::Key_Equal, kCtrl);
    QTest::keyClick(KeyTarget(), Qt::Key_Equal, kCtrl);
    QTest::keyClick(KeyTarget(), Qt::Key_Equal, kCtrl);  // 200 %
    QTest::keyClick(KeyTarget(), Qt::Key_C, kCtrlShift);  // white on black
    look();
  });
  clock.At(kQuiet + 20000, [] { Form4->Close(); });
  StartProgram();
  ASSERT_EQ(seen.size(), 3u);
  const QRect edit1(32, 88, 617, 63), edit2(32, 184, 617, 63);
  EXPECT_EQ(seen[0].field, Form4->Edit1);
  // The frame stands 4 pixels outside the field on each side: 32, 88, 617, 63 gives 28, 84, 625,
  // 71.
  EXPECT_EQ(seen[0].frame, edit1.adjusted(-4, -4, 4, 4));
  EXPECT_EQ(seen[0].colour, QColor(255, 255, 0));
  EXPECT_TRUE(seen[0].shown);
  EXPECT_EQ(seen[0].caret, 4);
  EXPECT_EQ(seen[1].field, Form4->Edit2);
  EXPECT_EQ(seen[1].frame, edit2.adjusted(-4, -4, 4, 4));
  EXPECT_EQ(seen[2].field, Form4->Edit2);
  // The frame's distance doubles with the zoom. It is compared with the field's present geometry,
  // not with doubled numbers, because an input field may be narrowed to fit the view.
  EXPECT_EQ(seen[2].frame, Form4->Edit2->geometry().adjusted(-8, -8, 8, 8));
  EXPECT_EQ(seen[2].colour, QColor(255, 255, 255));
  EXPECT_EQ(seen[2].caret, 8);
  // The editor was not opened in this run, yet its caret has grown too: the look reaches all the
  // screens, not just the one in front.
  EXPECT_EQ(Texto->Memo1->cursorWidth(), 8);
}

// --- Kept between runs -----------------------------------------------------------

TEST_F(LookTest, TheLookIsKeptAndComesBackAtTheNextStart) {
  SetLook(200, SchemeId::BlackOnWhite);
  {
    // Written out first, since the settings are read back below through a separate QSettings
    // object.
    usersettings::Flush();
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, "vozinda", "vozinda");
    EXPECT_EQ(settings.value("view/zoom").toString(), "200");
    EXPECT_EQ(settings.value("view/scheme").toString(), "black-on-white");
  }
  // The order makes this a new start: the old screens go, then the application's state, and then
  // new screens are made, which brings the kept look back.
  screens_.reset();
  app().ResetState();  // as a new run: the default look until the settings are read
  // Proves the look was really forgotten. If it had stayed in memory, the next check would pass
  // without the settings being read.
  EXPECT_EQ(app().look(), Look{});
  screens_ = std::make_unique<ScreenSet>(services);
  EXPECT_EQ(app().look(), (Look{200, SchemeId::BlackOnWhite}));
  // The field's font is 35 pixels at 100 %.
  EXPECT_EQ(Texto->Memo1->font().pixelSize(), 70);
  Texto->Memo1->ensurePolished();
  EXPECT_EQ(Texto->Memo1->palette().color(QPalette::Base), QColor(255, 255, 255));
}

TEST_F(LookTest, ABadKeptValueGivesTheDefault) {
  // The two values are judged apart, so a bad one does not spoil the other: "abc" gives 100 % but
  // keeps black on yellow. 110 is a number but no zoom step, and scheme names must match in case,
  // so "BLACK-ON-WHITE" gives the default colours.
  const struct {
    const char* zoom;
    const char* scheme;
    Look look;
  } cases[] = {
      {"150", "white-on-black", {150, SchemeId::WhiteOnBlack}},
      {"abc", "black-on-yellow", {100, SchemeId::BlackOnYellow}},
      {"110", "purple", {100, SchemeId::YellowOnBlack}},
      {"-300", "", {100, SchemeId::YellowOnBlack}},
      {"75", "BLACK-ON-WHITE", {75, SchemeId::YellowOnBlack}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zoom) + " " + c.scheme);
    usersettings::WriteString("view/zoom", c.zoom);
    usersettings::WriteString("view/scheme", c.scheme);
    // Both keys are written anew and flushed before the screens are remade, so a case reads its
    // own values and nothing from the one before.
    usersettings::Flush();
    screens_.reset();
    app().ResetState();
    screens_ = std::make_unique<ScreenSet>(services);
    EXPECT_EQ(app().look(), c.look);
  }
}
