// F1 turns the key describer on and off on every screen. While it is on, each
// key says what it would do on that screen (the command's recording, else a
// text to the speech engine, and the character a key types by its recording)
// and nothing acts: no text changes, no screen opens or closes, no setting
// changes. F1 again or Esc leaves it, and what it said can be heard again with F9.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <sstream>

#include "Documents.h"
#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

namespace {

// The using declarations republish the fixture's key helpers as public names, so lambdas held in
// the case table, which belong to no fixture, can call them without an object.
class Keys : public ScreenTest {
 public:
  using ScreenTest::Press;
  using ScreenTest::Type;
  using ScreenTest::TypeText;
  using ScreenTest::KeyTarget;
};

// Builds the events by hand for keys that are given by code and text together: a dead key or the
// Menu key arrives with an empty text. sendEvent returns once the event is handled, so the events
// can live on the stack.
void SendKey(int key, const char* utf8, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QString text = QString::fromUtf8(utf8);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(Keys::KeyTarget(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  // The target is asked for again here: if the press moved the focus or opened a screen, the
  // release goes to whichever widget has the keys by then.
  QApplication::sendEvent(Keys::KeyTarget(), &release);
}

// Alt held while keypad digits are typed, then let go, as a keyboard sends them.
void AltKeypad(std::vector<Qt::Key> digits) {
  // One widget takes the whole sequence, so the release of Alt lands where its press did.
  QWidget* w = Keys::KeyTarget();
  const auto held = Qt::AltModifier | Qt::KeypadModifier;
  // The modifiers are those held before the event: none when Alt goes down, Alt itself when it is
  // let go. The digits in between carry Alt and the keypad flag, which tells them from the digits
  // of the main row.
  QTest::simulateEvent(w, true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
  for (Qt::Key digit : digits) {
    // Qt's codes for the digits are their character codes, so Key_2 turns into the text "2"
    // directly.
    QTest::simulateEvent(w, true, digit, held, QString(QChar(digit)), false);
    QTest::simulateEvent(w, false, digit, held, QString(QChar(digit)), false);
  }
  QTest::simulateEvent(w, false, Qt::Key_Alt, Qt::AltModifier, QString(), false);
}

// Times are milliseconds on the test's clock. Key number i, from 0, is pressed at 50000 + 10000 *
// i and owns the 10 seconds up to the next, so what it says must start within them.
constexpr std::uint32_t kOn = 40000;     // F1
constexpr std::uint32_t kFirstKey = 50000;
constexpr std::uint32_t kKeyEvery = 10000;

class KeyHelpTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Fixes the hour the main screen reads, so a run does not depend on the time of day.
    main().HourNow = [] { return 9; };
    // A known text on the clipboard: a copy that acted would replace it, and State would differ.
    QGuiApplication::clipboard()->setText("guardado");
  }
  // What was started on a player in [from, to): recordings by file name, speech by its text.
  std::vector<std::string> Said(const MediaPlayer& player, std::uint32_t from, std::uint32_t to) const {
    // Goes by the moment a sound started: one begun earlier and still playing is left out. As the
    // end is exclusive, neighbouring windows never count the same start twice.
    std::vector<std::string> files;
    for (const auto& play : media.plays())
      if (play.channel == player.Channel() && play.start >= from && play.start < to) files.push_back(play.file);
    return files;
  }
  // Everything a key could change: the screen in front and its focus, every field, the settings, the clipboard.
  std::string State() const {
    // The parts are joined into one string that is compared whole and never taken apart. Whether
    // the describer is on is not among them, so a state taken before F1 can equal one taken while
    // it is on. A setting missing here could be changed by a key without the test noticing.
    std::ostringstream state;
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* focus = QApplication::focusWidget();
    state << (modal ? modal->objectName().toStdString() : "Main") << '|'
          << (focus ? focus->objectName().toStdString() : "") << '|' << Texto->TextUtf8() << '|'
          << Texto->SelStart() << ',' << Texto->SelLength() << '|' << Form4->Edit1->text().toStdString() << '|'
          << Form4->Edit2->text().toStdString() << '|' << email->Edit4->text().toStdString() << '|'
          << Documentos->ListBox1->currentRow() << '|' << speech.Rate() << '|' << speech.VolumePercent() << '|'
          << Application::instance()->look().zoom << '|' << static_cast<int>(Application::instance()->look().scheme)
          << '|' << Texto->WordEcho() << '|' << QGuiApplication::clipboard()->text().toStdString() << '|'
          << Application::instance()->EndRequested() << '|' << Application::instance()->ModalDepth();
    return state.str();
  }
  // Asks for the front screen afresh in each round, as closing one uncovers the next: with the
  // address screen over the editor, the first round closes the address, the second the editor, and
  // the third finds no Screen and does nothing. Being static, it can be called from lambdas that
  // capture nothing.
  static void CloseScreens() {
    for (int i = 0; i < 3; ++i)
      if (auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget())) screen->Close();
  }
};

// One step of a case: press may send several events, and said lists, in order, what starts within
// the step's 10 seconds. A typed letter gives two entries, the text and then the recording of its
// character, 120.mp3 for a small x.
struct DescribedKey {
  std::function<void()> press;
  std::vector<std::string> said;
};

// The player is a function so that the screen pointer is read while the test runs, not when the
// table of cases is built.
struct DescribingCase {
  const char* name;
  std::vector<std::function<void()>> open;  // from 20 s, 7 s apart: opens the screen in front
  std::function<MediaPlayer&()> player;     // where it speaks
  std::vector<DescribedKey> keys;           // from 50 s, 10 s apart, with F1 at 40 s
};

// Lets GoogleTest name the case in its messages; the functions inside have no readable form.
void PrintTo(const DescribingCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter alone: KeyHelpTest is already a test class, and
// TestWithParam would bring in a second Test base.
class DescribingTest : public KeyHelpTest, public ::testing::WithParamInterface<DescribingCase> {};

// The whole timeline is put on the clock first, StartProgram then runs it, and the checks read the
// record of plays afterwards. With the four keys of Help: F1 at 40 s, keys at 50, 60, 70 and 80 s,
// F1 again at 90 s, screens closed at 95 s.
TEST_P(DescribingTest, EveryKeySaysWhatItWouldDoAndNothingActs) {
  const DescribingCase& c = GetParam();
  for (std::size_t i = 0; i < c.open.size(); ++i) clock.At(20000 + 7000 * static_cast<std::uint32_t>(i), c.open[i]);
  std::string before, after;
  // Taken one second before F1, when the last opening step, at 27 s at the latest, is well past.
  clock.At(kOn - 1000, [&] { before = State(); });
  clock.At(kOn, [] { Keys::Press(Qt::Key_F1); });
  for (std::size_t i = 0; i < c.keys.size(); ++i)
    clock.At(kFirstKey + kKeyEvery * static_cast<std::uint32_t>(i), c.keys[i].press);
  const std::uint32_t end = kFirstKey + kKeyEvery * static_cast<std::uint32_t>(c.keys.size());
  // The state is read before F1 turns the describer off, so it shows what the keys did while it
  // was on. The locals taken by reference are still alive, as these callbacks run inside
  // StartProgram.
  clock.At(end, [&] {
    after = State();
    Keys::Press(Qt::Key_F1);
  });
  clock.At(end + 5000, [] { CloseScreens(); });
  StartProgram();

  const MediaPlayer& player = c.player();
  // The window from F1 to the first key holds the announcement and nothing else.
  EXPECT_EQ(Said(player, kOn, kFirstKey), std::vector<std::string>{"Ajuda de teclado ligada.mp3"});
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    const std::uint32_t at = kFirstKey + kKeyEvery * static_cast<std::uint32_t>(i);
    // The lists must match exactly, so a key that also acted and was echoed would fail here even
    // if its description came first. The message counts keys from 1.
    EXPECT_EQ(Said(player, at, at + kKeyEvery), c.keys[i].said) << "key " << i + 1;
  }
  EXPECT_EQ(Said(player, end, end + 5000), std::vector<std::string>{"Ajuda de teclado desligada.mp3"});
  EXPECT_EQ(after, before);
  EXPECT_EQ(failureBoxes, 0);
}

// A named function hands back the player itself. The lambdas below have to spell out MediaPlayer&
// as their return type, since a deduced one would drop the reference and give a copy.
MediaPlayer& MainPlayer() { return Main->MediaPlayer1; }
MediaPlayer& EditorPlayer() { return Texto->MediaPlayer1; }
void OpenEditor() { Keys::Type('t'); }

// The same key is told by what it does on each screen: Ctrl+V is Colar.mp3 in the editor but the
// text "cola" in the address field, and Ctrl+F closes the editor but is no command over the
// address. Alt alone tells of the menu, while Alt around keypad digits adds nothing of its own:
// three digits, three texts. The case names become part of the test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Screens, DescribingTest,
    ::testing::Values(
        DescribingCase{"MainMenu",
                       {},
                       MainPlayer,
                       {{[] { Keys::Type('t'); }, {"abre o editor de texto"}},
                        {[] { Keys::Type('C', Qt::ShiftModifier); }, {"abre a calculadora"}},
                        {[] { Keys::Type('a'); }, {"abre a ajuda"}},
                        {[] { Keys::Type('s'); }, {"abre a tela sobre este software"}},
                        {[] { Keys::Type('r'); }, {"repete as opções"}},
                        {[] { Keys::Type('f'); }, {"fecha o Vozinda"}},
                        {[] { Keys::Type('x'); }, {"nenhum comando nesta tela"}},
                        {[] { Keys::Press(Qt::Key_F12); }, {"diz a hora; duas vezes seguidas, a data"}},
                        {[] { Keys::Press(Qt::Key_F7); }, {"diminui o volume"}},
                        {[] { Keys::Press(Qt::Key_0, Qt::ControlModifier); }, {"volta ao tamanho normal"}}}},
        DescribingCase{"Editor",
                       {OpenEditor},
                       EditorPlayer,
                       {{[] { Keys::Type('x'); }, {"digita a letra", "120.mp3"}},
                        {[] { Keys::Type('7'); }, {"digita o número", "55.mp3"}},
                        {[] { Keys::Press(Qt::Key_Backspace); }, {"apaga o caractere à esquerda"}},
                        {[] { Keys::Press(Qt::Key_Return); }, {"começa uma nova linha"}},
                        {[] { Keys::Press(Qt::Key_Left, Qt::ShiftModifier); }, {"seleciona o caractere à esquerda"}},
                        {[] { Keys::Press(Qt::Key_N, Qt::ControlModifier); }, {"Novo.mp3"}},
                        {[] { Keys::Press(Qt::Key_X, Qt::ControlModifier); }, {"Recortar.mp3"}},
                        {[] { Keys::Press(Qt::Key_V, Qt::ControlModifier); }, {"Colar.mp3"}},
                        {[] { Keys::Press(Qt::Key_Z, Qt::ControlModifier); }, {"desfaz"}},
                        {[] { Keys::Press(Qt::Key_F, Qt::ControlModifier); }, {"fecha o editor"}},
                        {[] { Keys::Press(Qt::Key_V, Qt::AltModifier); }, {"Email.mp3"}},
                        {[] { Keys::Press(Qt::Key_A, Qt::AltModifier); }, {"Arquivo.mp3"}},
                        {[] { Keys::Press(Qt::Key_Alt); }, {"abre o menu"}},
                        {[] { Keys::Press(Qt::Key_F2); }, {"lê o texto a partir do cursor"}},
                        {[] { Keys::Press(Qt::Key_F4); }, {"liga ou desliga o eco de palavras"}},
                        {[] { Keys::Press(Qt::Key_F5); }, {"fala mais devagar"}},
                        {[] { Keys::Press(Qt::Key_F9); }, {"repete a última fala desta tela"}},
                        {[] { Keys::Press(Qt::Key_Plus, Qt::ControlModifier); }, {"aumenta o tamanho da tela"}},
                        {[] { Keys::Type('C', Qt::ControlModifier | Qt::ShiftModifier); }, {"troca as cores"}},
                        {[] { SendKey(Qt::Key_Dead_Acute, ""); }, {"acento agudo: acentua a próxima letra"}},
                        {[] { AltKeypad({Qt::Key_2, Qt::Key_3, Qt::Key_3}); },
                         std::vector<std::string>(
                             3, "com Alt, os números do teclado numérico digitam o caractere do seu código ao soltar o Alt")},
                        {[] { SendKey(Qt::Key_Menu, ""); }, {"abre o menu do campo"}}}},
        DescribingCase{"EmailAddress",
                       {OpenEditor, [] { Keys::Press(Qt::Key_V, Qt::AltModifier); }},
                       EditorPlayer,
                       {{[] { Keys::Type('x'); }, {"digita a letra", "120.mp3"}},
                        {[] { Keys::Type('@', Qt::ShiftModifier); }, {"digita", "64.mp3"}},
                        {[] { Keys::Press(Qt::Key_Return); }, {"envia o texto do editor por e-mail para este endereço"}},
                        {[] { Keys::Press(Qt::Key_Backspace); }, {"apaga o caractere à esquerda"}},
                        {[] { Keys::Press(Qt::Key_V, Qt::ControlModifier); }, {"cola"}},
                        {[] { Keys::Press(Qt::Key_F, Qt::ControlModifier); }, {"nenhum comando nesta tela"}}}},
        DescribingCase{"Calculator",
                       {[] { Keys::Type('c'); },
                        [] {
                          // A worked sum is left on the screen before the describer starts, so
                          // that clearing or copying, if it acted, would have something to change.
                          Keys::TypeText("7*6");
                          Keys::Press(Qt::Key_Return);
                        }},
                       [] () -> MediaPlayer& { return Form4->MediaPlayer1; },
                       {{[] { Keys::Type('7'); }, {"digita o número", "55.mp3"}},
                        {[] { Keys::Type('*', Qt::ShiftModifier); }, {"digita", "42.mp3"}},
                        {[] { Keys::Type('l'); }, {"Limpar.mp3"}},
                        {[] { Keys::Type('c'); }, {"Copiar.mp3"}},
                        {[] { Keys::Type('a'); }, {"Colar.mp3"}},
                        {[] { Keys::Type('f'); }, {"Fechar.mp3"}},
                        {[] { Keys::Press(Qt::Key_F, Qt::AltModifier); }, {"Fechar.mp3"}},
                        {[] { Keys::Press(Qt::Key_Return); }, {"calcula a conta e lê o resultado"}},
                        {[] { Keys::Press(Qt::Key_Tab); }, {"passa para o campo Resultado"}},
                        {[] { Keys::Press(Qt::Key_V, Qt::ControlModifier); }, {"cola"}},
                        {[] { Keys::Press(Qt::Key_F2); }, {"lê o resultado por extenso"}}}},
        DescribingCase{"About",
                       {[] { Keys::Type('s'); }},
                       [] () -> MediaPlayer& { return Form5->MediaPlayer1; },
                       {{[] { Keys::Type('f'); }, {"Fechar.mp3"}},
                        {[] { Keys::Type('r'); }, {"repete a apresentação"}},
                        {[] { Keys::Press(Qt::Key_F, Qt::AltModifier); }, {"Fechar.mp3"}},
                        {[] { Keys::Press(Qt::Key_F2); }, {"lê o texto da tela"}},
                        {[] { Keys::Type('x'); }, {"nenhum comando nesta tela"}}}},
        DescribingCase{"Help",
                       {[] { Keys::Type('a'); }},
                       [] () -> MediaPlayer& { return Form6->MediaPlayer1; },
                       {{[] { Keys::Type('f'); }, {"fecha a ajuda"}},
                        {[] { Keys::Type('F', Qt::ShiftModifier); }, {"fecha a ajuda"}},
                        {[] { Keys::Press(Qt::Key_Return); }, {"nenhum comando nesta tela"}},
                        {[] { Keys::Press(Qt::Key_F6); }, {"fala mais rápido"}}}},
        DescribingCase{"Documents",
                       {[] {
                          // The documents are saved before the editor and then their list are
                          // opened, so the list has rows to move between and a move that acted can
                          // show as another current row in State.
                          documents::Save("Carta 2026-12-21.txt", "Querida Maria");
                          documents::Save("Bilhete 2026-12-20.txt", "Volto logo");
                          Keys::Type('t');
                        },
                        [] { Keys::Press(Qt::Key_A, Qt::ControlModifier); }},
                       [] () -> MediaPlayer& { return Documentos->MediaPlayer1; },
                       {{[] { Keys::Press(Qt::Key_Down); }, {"vai para o próximo documento"}},
                        {[] { Keys::Press(Qt::Key_End); }, {"vai para o último documento"}},
                        {[] { Keys::Type('b'); }, {"vai para o próximo documento que começa com b"}},
                        {[] { Keys::Press(Qt::Key_Return); }, {"abre o documento escolhido no editor"}},
                        {[] { Keys::Type('f'); }, {"fecha a lista sem abrir um documento"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every item of every screen's menu is told as a command, by its shortcut and by
// its access letter: a menu item the describer does not know says so here.
TEST_F(KeyHelpTest, EveryMenuItemIsDescribedAsACommand) {
  // A screen that gains a menu has to be added to this list by hand to be checked.
  for (Screen* screen : std::vector<Screen*>{Texto, Form4, Form5}) {
    // Stops the test on a null menu, as the next line goes through the pointer.
    ASSERT_NE(screen->MainMenu1(), nullptr);
    // findChildren also reaches the actions inside the submenus, not just those of the bar.
    for (QAction* action : screen->MainMenu1()->findChildren<QAction*>()) {
      const QString caption = action->text().section(u'\t', 0, 0);
      // An action carries its shortcut as one number: the key code in the low byte, with flag bits
      // for Shift, Ctrl and Alt. An action with no data reads as 0 and is skipped.
      const auto value = static_cast<std::uint16_t>(action->data().toUInt());
      if (value != 0) {
        winkeys::KeyStroke stroke{static_cast<std::uint16_t>(value & 0xFF), (value & winkeys::kShiftBit) != 0,
                                  (value & winkeys::kCtrlBit) != 0, (value & winkeys::kAltBit) != 0};
        // A letter without Ctrl or Alt also types a character, so the stroke must carry it as a
        // real key press would: key code 67 gives "c" (67 + 32 = 99), or "C" with Shift.
        if (stroke.vk >= 'A' && stroke.vk <= 'Z' && !stroke.ctrl && !stroke.alt)
          stroke.typed = static_cast<char32_t>(stroke.shift ? stroke.vk : stroke.vk + 32);
        // Falling back to the "no command" text means the describer does not know the item. EXPECT
        // lets the loop go on, so one run names all such items.
        EXPECT_NE(keyhelp::Describe(screen->KeyPlace(), {stroke, {}, false}).text, keyhelp::kNoCommand)
            << screen->objectName().toStdString() << " " << caption.toStdString();
      }
    }
    // The bar's items are reached with Alt and their access letter.
    for (QAction* action : screen->MainMenu1()->actions()) {
      if (action->isSeparator()) continue;
      const QString caption = action->text();
      const qsizetype mark = caption.indexOf(u'&');
      // Without this stop, a caption lacking the mark would give -1, and its first letter would be
      // tested as if it were the access letter.
      ASSERT_GE(mark, 0) << caption.toStdString();
      // Key codes of letters are those of the capitals, so "&Arquivo" and a mark before a small
      // letter both give a capital here.
      const auto letter = static_cast<std::uint16_t>(caption[mark + 1].toUpper().unicode());
      // The flags after the letter are Shift, Ctrl and Alt, so this stroke is Alt with the letter.
      EXPECT_NE(keyhelp::Describe(screen->KeyPlace(), {winkeys::KeyStroke{letter, false, false, true}, {}, false}).text,
                keyhelp::kNoCommand)
          << screen->objectName().toStdString() << " Alt+" << char(letter);
    }
  }
}

// The same x is pressed in both states: at 45 s it is described with 120.mp3, the code of the
// small letter, and at 55 s it is typed and echoed with 88.mp3, the code of the capital. Esc at 50
// s leaves the describer and not the editor, as the x and y typed afterwards reach its text.
TEST_F(KeyHelpTest, F1AgainOrEscLeavesAndTheKeysActAgain) {
  clock.At(20000, [] { Keys::Type('t'); });
  clock.At(40000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(45000, [] { Keys::Type('x'); });
  clock.At(50000, [] { Keys::Press(Qt::Key_Escape); });
  clock.At(55000, [] { Keys::Type('x'); });
  clock.At(60000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(65000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(70000, [] { Keys::Type('y'); });
  clock.At(80000, [] { CloseScreens(); });
  StartProgram();
  EXPECT_EQ(Said(Texto->MediaPlayer1, 40000, 80000),
            (std::vector<std::string>{"Ajuda de teclado ligada.mp3", "digita a letra", "120.mp3",
                                      "Ajuda de teclado desligada.mp3", "88.mp3", "Ajuda de teclado ligada.mp3",
                                      "Ajuda de teclado desligada.mp3", "89.mp3"}));
  EXPECT_EQ(Texto->Text(), "Digite Seu Texto Aqui...\r\nxy");
}

// A hold is one press, three auto-repeats and one release. If repeats counted, F1 would switch
// four times and end as it began, and the x would be described four times.
TEST_F(KeyHelpTest, AHeldKeyIsDescribedOnceAndAHeldF1TurnsItOnOrOffOnce) {
  const auto hold = [](Qt::Key key, const QString& text) {
    QWidget* w = Keys::KeyTarget();
    QTest::simulateEvent(w, true, key, Qt::NoModifier, text, false);
    // The last argument marks the event as an auto-repeat, which is what sets it apart from a new
    // press.
    for (int i = 0; i < 3; ++i) QTest::simulateEvent(w, true, key, Qt::NoModifier, text, true);
    QTest::simulateEvent(w, false, key, Qt::NoModifier, text, false);
  };
  clock.At(20000, [] { Keys::Type('t'); });
  clock.At(40000, [&] { hold(Qt::Key_F1, QString()); });
  clock.At(45000, [&] { hold(Qt::Key_X, QStringLiteral("x")); });
  clock.At(55000, [&] { hold(Qt::Key_F1, QString()); });
  clock.At(60000, [] { Keys::Type('y'); });
  clock.At(70000, [] { CloseScreens(); });
  StartProgram();
  EXPECT_EQ(Said(Texto->MediaPlayer1, 40000, 70000),
            (std::vector<std::string>{"Ajuda de teclado ligada.mp3", "digita a letra", "120.mp3",
                                      "Ajuda de teclado desligada.mp3", "89.mp3"}));
  EXPECT_EQ(Texto->Text(), "Digite Seu Texto Aqui...\r\ny");
}

// Down and Enter would move in the open menu and choose an item; here they are told as keys of the
// text field, which shows that F1 closed the menu first. Listening starts at 45 s, so what the
// menu said on opening is not counted.
TEST_F(KeyHelpTest, TurnedOnInAnOpenMenuLeavesItAndDescribesTheFieldsKeys) {
  clock.At(20000, [] { Keys::Type('t'); });
  clock.At(40000, [] { Keys::Press(Qt::Key_Alt); });  // the Arquivo menu opens
  clock.At(45000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(50000, [] { Keys::Press(Qt::Key_Down); });
  clock.At(55000, [] { Keys::Press(Qt::Key_Return); });
  clock.At(60000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(70000, [] { CloseScreens(); });
  StartProgram();
  EXPECT_EQ(Said(Texto->MediaPlayer1, 45000, 65000),
            (std::vector<std::string>{"Ajuda de teclado ligada.mp3", "desce uma linha", "começa uma nova linha",
                                      "Ajuda de teclado desligada.mp3"}));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Texto->Text(), "Digite Seu Texto Aqui...\r\n");
}

// F9 is pressed with the describer off, since it would otherwise be described itself. Each press
// goes one entry further back: the switching off, then the x with its text and recording as one
// entry, then Ctrl+N. The repeats are not entries of their own, or the second F9 would say the
// first one's sound again.
TEST_F(KeyHelpTest, F9SaysAgainWhatTheDescriberSaid) {
  clock.At(20000, [] { Keys::Type('t'); });
  clock.At(40000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(45000, [] { Keys::Press(Qt::Key_N, Qt::ControlModifier); });
  clock.At(50000, [] { Keys::Type('x'); });
  clock.At(55000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(60000, [] { Keys::Press(Qt::Key_F9); });
  clock.At(65000, [] { Keys::Press(Qt::Key_F9); });
  clock.At(70000, [] { Keys::Press(Qt::Key_F9); });
  clock.At(80000, [] { CloseScreens(); });
  StartProgram();
  const MediaPlayer& player = Texto->MediaPlayer1;
  EXPECT_EQ(Said(player, 60000, 65000), std::vector<std::string>{"Ajuda de teclado desligada.mp3"});
  EXPECT_EQ(Said(player, 65000, 70000), (std::vector<std::string>{"digita a letra", "120.mp3"}));
  EXPECT_EQ(Said(player, 70000, 75000), std::vector<std::string>{"Novo.mp3"});
  EXPECT_EQ(Texto->Text(), "Digite Seu Texto Aqui...\r\n");
}

// Two accents could reach the e typed at 60 s: the acute pressed before the describer came on and
// the tilde pressed during it. A plain e in the text, echoed with 69.mp3, shows that neither was
// kept.
TEST_F(KeyHelpTest, DeadKeysAreDescribedNotComposed) {
  clock.At(20000, [] { Keys::Type('t'); });
  clock.At(40000, [] { SendKey(Qt::Key_Dead_Acute, ""); });  // pending before the describer: forgotten
  clock.At(45000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(50000, [] { SendKey(Qt::Key_Dead_Tilde, ""); });
  clock.At(55000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(60000, [] { Keys::Type('e'); });
  clock.At(70000, [] { CloseScreens(); });
  StartProgram();
  EXPECT_EQ(Said(Texto->MediaPlayer1, 45000, 70000),
            (std::vector<std::string>{"Ajuda de teclado ligada.mp3", "til: acentua a próxima letra",
                                      "Ajuda de teclado desligada.mp3", "69.mp3"}));
  EXPECT_EQ(Texto->Text(), "Digite Seu Texto Aqui...\r\ne");
}

// With no speech engine the texts are lost and the recordings remain: x keeps 120.mp3 without
// "digita a letra", and Ctrl+N has its own Novo.mp3. Ctrl+F has a text alone, so erro.wav stands
// in for it and the key is not met with silence.
TEST_F(KeyHelpTest, WithoutAnEngineRecordingsSayWhatTheyCan) {
  engine.missing = true;
  clock.At(20000, [] { Keys::Type('t'); });
  clock.At(40000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(45000, [] { Keys::Type('x'); });
  clock.At(50000, [] { Keys::Press(Qt::Key_N, Qt::ControlModifier); });
  clock.At(55000, [] { Keys::Press(Qt::Key_F, Qt::ControlModifier); });
  bool editorOpen = false;
  // Looked at before the screens are closed at 70 s: afterwards the editor is shut in either case,
  // and a Ctrl+F that had acted could not be told from one that had not.
  clock.At(59000, [&] { editorOpen = Texto->IsShowing(); });
  clock.At(60000, [] { Keys::Press(Qt::Key_F1); });
  clock.At(70000, [] { CloseScreens(); });
  StartProgram();
  EXPECT_EQ(Said(Texto->MediaPlayer1, 40000, 65000),
            (std::vector<std::string>{"Ajuda de teclado ligada.mp3", "120.mp3", "Novo.mp3", "erro.wav",
                                      "Ajuda de teclado desligada.mp3"}));
  EXPECT_EQ(Texto->Text(), "Digite Seu Texto Aqui...\r\n");
  EXPECT_TRUE(editorOpen);
}

}  // namespace
