// What the key describer says for the keys of every screen: the command's
// recording where one names it, else the text for the speech engine, and the
// character a key would type. Cases follow each screen's keys: its menu, its
// field's typing and editing keys, its own letters, and the program-wide keys.
#include <gtest/gtest.h>

#include <string>

#include "KeyDescriptions.h"

using namespace winkeys;
using keyhelp::Description;
using keyhelp::Key;
using keyhelp::Place;

namespace {

// A key with its modifiers, as the keyboard gives it.
Key K(std::uint16_t vk, bool shift = false, bool ctrl = false, bool alt = false, char32_t typed = 0) {
  // A typed value of 0 means the key gives no character, as for arrows and function keys. The
  // empty optional is the place for a dead key's accent, which Dead fills; the last flag is set
  // only by AltKeypad.
  return Key{KeyStroke{vk, shift, ctrl, alt, typed}, std::nullopt, false};
}
// A character key: a letter's key code, Shift for a capital.
Key Char(char32_t c) {
  // Stays 0 for characters outside the plain letters, digits and space, such as é, ? or €, so
  // those cases can be described only from the character itself.
  std::uint16_t vk = 0;
  // Windows letter key codes are the ASCII capitals, so 'a' (97) becomes 65, the code of the A
  // key.
  if (c >= U'a' && c <= U'z') vk = static_cast<std::uint16_t>(c - 32);
  if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ') vk = static_cast<std::uint16_t>(c);
  // Shift is set for A to Z only. An accented capital such as Ç comes with Shift off and key code
  // 0, so its "maiúscula" has to be found from the character and not from the modifier.
  return K(vk, c >= U'A' && c <= U'Z', false, false, c);
}
// No character is passed, so a shortcut must be recognised by its key code and modifiers alone.
// Letters and digits can be given as 'C' or '0' because their key codes equal those ASCII values.
Key Ctrl(std::uint16_t vk, bool shift = false) { return K(vk, shift, true, false); }
Key Alt(std::uint16_t vk) { return K(vk, false, false, true); }
Key Shift(std::uint16_t vk) { return K(vk, true); }
// Key code and character are both 0: the accent is all there is to go by. With ctrl set the same
// key must give no command.
Key Dead(Accent accent, bool ctrl = false) { return Key{KeyStroke{0, false, ctrl, false, 0}, accent, false}; }
// Takes a digit from 0 to 9. The last flag sets this apart from Alt with a digit of the main row,
// which the editor cases expect to be no command.
Key AltKeypad(int digit) { return Key{KeyStroke{static_cast<std::uint16_t>(VK_NUMPAD0 + digit), false, false, true, 0}, std::nullopt, true}; }

// An empty prompt stands for no recording, so the text is what is to be spoken; the empty last
// member says that the key types nothing.
Description Says(const std::string& text) { return {"", text, std::nullopt}; }
Description Plays(const char* prompt, const char* text) { return {prompt, text, std::nullopt}; }
// The character is expected as a single byte in the Windows-1252 code page, not as Unicode: é is
// 0xE9 in both, but € is 0x80 there and U+20AC in the key that is passed in.
Description Types(const char* text, std::uint8_t c) { return {"", text, c}; }
// Taken from the describer's own constant, so a new wording of that message does not break the
// cases. A key with no command must also have no recording and no typed character.
const Description kNone = Says(keyhelp::kNoCommand);

// Counts from 1, as on the keyboard: F(1) is VK_F1 itself and F(12) is VK_F1 + 11. It relies on
// the Windows codes for these keys being consecutive.
constexpr std::uint16_t F(int n) { return static_cast<std::uint16_t>(VK_F1 + n - 1); }

// The name becomes part of the test's name, so it may hold only letters and digits and must be
// unique within its group. The same name can return in another group, as "Enter" does, because the
// group's prefix keeps the tests apart.
struct DescribeCase {
  const char* name;
  Place place;
  Key key;
  Description said;
};

// Without this a failing case would be printed as raw bytes; the name leads straight to its row.
void PrintTo(const DescribeCase& c, std::ostream* out) { *out << c.name; }

class KeyDescriptionTest : public ::testing::TestWithParam<DescribeCase> {};

// The three parts are checked one by one with EXPECT, so a failure tells which of recording, text
// or typed character is off, and the remaining ones are still checked.
TEST_P(KeyDescriptionTest, SaysWhatTheKeyWouldDoThere) {
  const Description said = keyhelp::Describe(GetParam().place, GetParam().key);
  EXPECT_EQ(said.prompt, GetParam().said.prompt);
  EXPECT_EQ(said.text, GetParam().said.text);
  EXPECT_EQ(said.typed, GetParam().said.typed);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramWide, KeyDescriptionTest,
    ::testing::Values(
        DescribeCase{"F1", Place::MainMenu, K(F(1)),
                     Says("liga ou desliga a ajuda de teclado")},
        DescribeCase{"F2InTheEditor", Place::Editor, K(F(2)), Says("lê o texto a partir do cursor")},
        DescribeCase{"F2InTheCalculator", Place::CalculatorResult, K(F(2)), Says("lê o resultado por extenso")},
        DescribeCase{"F2OnAbout", Place::About, K(F(2)), Says("lê o texto da tela")},
        DescribeCase{"F2OnTheMainMenu", Place::MainMenu, K(F(2)), kNone},
        DescribeCase{"F3InTheEditor", Place::Editor, K(F(3)), Says("lê a linha do cursor")},
        DescribeCase{"F3InTheCalculator", Place::CalculatorExpression, K(F(3)), kNone},
        DescribeCase{"F4InTheEditor", Place::Editor, K(F(4)), Says("liga ou desliga o eco de palavras")},
        DescribeCase{"F4OnDocuments", Place::Documents, K(F(4)), kNone},
        DescribeCase{"F5", Place::MainMenu, K(F(5)), Says("fala mais devagar")},
        DescribeCase{"F6", Place::Other, K(F(6)), Says("fala mais rápido")},
        DescribeCase{"F7", Place::Help, K(F(7)), Says("diminui o volume")},
        DescribeCase{"F8", Place::EmailAddress, K(F(8)), Says("aumenta o volume")},
        DescribeCase{"F9", Place::Help, K(F(9)), Says("repete a última fala desta tela")},
        DescribeCase{"F10GoesToTheMenuBar", Place::Editor, K(F(10)), Says("abre o menu")},
        DescribeCase{"F10WithNoMenu", Place::MainMenu, K(F(10)), kNone},
        DescribeCase{"F11", Place::EmailAddress, K(F(11)), Says("diz onde você está")},
        DescribeCase{"F12", Place::Documents, K(F(12)), Says("diz a hora; duas vezes seguidas, a data")},
        DescribeCase{"ShiftF5IsNoCommand", Place::Editor, Shift(F(5)), kNone},
        DescribeCase{"CtrlPlus", Place::Editor, Ctrl(VK_OEM_PLUS), Says("aumenta o tamanho da tela")},
        DescribeCase{"CtrlKeypadMinus", Place::CalculatorExpression, Ctrl(VK_SUBTRACT), Says("diminui o tamanho da tela")},
        DescribeCase{"CtrlZero", Place::About, Ctrl('0'), Says("volta ao tamanho normal")},
        DescribeCase{"CtrlShiftCIsTheColoursNotCopy", Place::Editor, Ctrl('C', true), Says("troca as cores")},
        DescribeCase{"BareCtrl", Place::Help, K(keyhelp::VK_CONTROL), Says("cala a fala")},
        DescribeCase{"LoneAltWithAMenu", Place::Editor, K(keyhelp::VK_MENU), Says("abre o menu")},
        DescribeCase{"LoneAltWithNoMenu", Place::MainMenu, K(keyhelp::VK_MENU), kNone},
        DescribeCase{"AltF4OnTheMainMenu", Place::MainMenu, Alt(keyhelp::VK_F4), Says("fecha o Vozinda")},
        DescribeCase{"AltF4ElsewhereClosesTheScreen", Place::Documents, Alt(keyhelp::VK_F4), Says("fecha esta tela")},
        DescribeCase{"WindowsKeyIsTheSystems", Place::Editor, Key{KeyStroke{'E', false, false, false, U'e', true}, {}, false}, kNone},
        DescribeCase{"AltWithKeypadDigitsTypesByCode", Place::Editor, AltKeypad(1),
                     Says("com Alt, os números do teclado numérico digitam o caractere do seu código ao soltar o Alt")},
        DescribeCase{"AnyKeyOnAScreenWithNoKeys", Place::Other, Char(U'a'), kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// The menu has no field, so a letter is either an option or nothing and no case expects a typed
// character. Shift makes no difference, but Ctrl and Alt do: Char(U't') and Ctrl('T') carry the
// same key code, so matching on the code alone would wrongly offer the editor for Ctrl+T. Enter,
// Tab and the arrows have no command here, as there is no selection to move or confirm.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, KeyDescriptionTest,
    ::testing::Values(
        DescribeCase{"T", Place::MainMenu, Char(U't'), Says("abre o editor de texto")},
        DescribeCase{"ShiftT", Place::MainMenu, Char(U'T'), Says("abre o editor de texto")},
        DescribeCase{"C", Place::MainMenu, Char(U'c'), Says("abre a calculadora")},
        DescribeCase{"A", Place::MainMenu, Char(U'a'), Says("abre a ajuda")},
        DescribeCase{"S", Place::MainMenu, Char(U's'), Says("abre a tela sobre este software")},
        DescribeCase{"R", Place::MainMenu, Char(U'r'), Says("repete as opções")},
        DescribeCase{"F", Place::MainMenu, Char(U'f'), Says("fecha o Vozinda")},
        DescribeCase{"OtherLetter", Place::MainMenu, Char(U'x'), kNone},
        DescribeCase{"Enter", Place::MainMenu, K(VK_RETURN), kNone},
        DescribeCase{"CtrlTIsNoT", Place::MainMenu, Ctrl('T'), kNone},
        DescribeCase{"AltTTypesNothing", Place::MainMenu, Alt('T'), kNone},
        DescribeCase{"Arrow", Place::MainMenu, K(VK_DOWN), kNone},
        DescribeCase{"DeadKey", Place::MainMenu, Dead(Accent::Acute), kNone},
        DescribeCase{"Tab", Place::MainMenu, K(VK_TAB), kNone}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Editor, KeyDescriptionTest,
    ::testing::Values(
        DescribeCase{"CtrlN", Place::Editor, Ctrl('N'), Plays("Novo.mp3", "Novo")},
        DescribeCase{"CtrlA", Place::Editor, Ctrl('A'), Plays("Abrir.mp3", "Abrir")},
        DescribeCase{"CtrlB", Place::Editor, Ctrl('B'), Plays("Salvar.mp3", "Salvar")},
        DescribeCase{"CtrlF", Place::Editor, Ctrl('F'), Says("fecha o editor")},
        DescribeCase{"CtrlC", Place::Editor, Ctrl('C'), Plays("Copiar.mp3", "Copiar")},
        DescribeCase{"CtrlV", Place::Editor, Ctrl('V'), Plays("Colar.mp3", "Colar")},
        DescribeCase{"CtrlX", Place::Editor, Ctrl('X'), Plays("Recortar.mp3", "Recortar")},
        DescribeCase{"CtrlS", Place::Editor, Ctrl('S'), Plays("Soletrar.mp3", "Soletrar")},
        DescribeCase{"AltR", Place::Editor, Alt('R'), Plays("Repetir.mp3", "Repetir")},
        DescribeCase{"AltV", Place::Editor, Alt('V'), Plays("Email.mp3", "Enviar por e-mail")},
        DescribeCase{"AltAOpensArquivo", Place::Editor, Alt('A'), Plays("Arquivo.mp3", "Arquivo")},
        DescribeCase{"AltEOpensEditar", Place::Editor, Alt('E'), Plays("Editar.mp3", "Editar")},
        DescribeCase{"AltS", Place::Editor, Alt('S'), Plays("Soletrar.mp3", "Soletrar")},
        DescribeCase{"AltWithNoAccessLetter", Place::Editor, Alt('Q'), kNone},
        DescribeCase{"AltBackspaceUndoes", Place::Editor, Alt(VK_BACK), Says("desfaz")},
        DescribeCase{"CtrlZUndoes", Place::Editor, Ctrl('Z'), Says("desfaz")},
        DescribeCase{"CtrlShiftVPastesInTheField", Place::Editor, Ctrl('V', true), Says("cola")},
        DescribeCase{"CtrlKDoesNothing", Place::Editor, Ctrl('K'), kNone},
        DescribeCase{"Letter", Place::Editor, Char(U'a'), Types("digita a letra", 'a')},
        DescribeCase{"CapitalLetter", Place::Editor, Char(U'A'), Types("digita a letra maiúscula", 'A')},
        DescribeCase{"AccentedLetter", Place::Editor, Char(U'é'), Types("digita a letra", 0xE9)},
        DescribeCase{"AccentedCapital", Place::Editor, Char(U'Ç'), Types("digita a letra maiúscula", 0xC7)},
        DescribeCase{"Digit", Place::Editor, Char(U'7'), Types("digita o número", '7')},
        DescribeCase{"Space", Place::Editor, Char(U' '), Types("digita", ' ')},
        DescribeCase{"Sign", Place::Editor, Char(U'?'), Types("digita", '?')},
        DescribeCase{"EuroSign", Place::Editor, Char(U'€'), Types("digita", 0x80)},
        DescribeCase{"Enter", Place::Editor, K(VK_RETURN), Says("começa uma nova linha")},
        DescribeCase{"CtrlEnter", Place::Editor, Ctrl(VK_RETURN), Says("começa uma nova linha")},
        DescribeCase{"Backspace", Place::Editor, K(VK_BACK), Says("apaga o caractere à esquerda")},
        DescribeCase{"Delete", Place::Editor, K(VK_DELETE), Says("apaga o caractere à direita")},
        DescribeCase{"ShiftDelete", Place::Editor, Shift(VK_DELETE), Says("recorta o texto selecionado")},
        DescribeCase{"CtrlDelete", Place::Editor, Ctrl(VK_DELETE), Says("apaga até o fim da palavra")},
        DescribeCase{"ShiftInsert", Place::Editor, Shift(VK_INSERT), Says("cola")},
        DescribeCase{"CtrlInsert", Place::Editor, Ctrl(VK_INSERT), Says("copia o texto selecionado")},
        DescribeCase{"Insert", Place::Editor, K(VK_INSERT), kNone},
        DescribeCase{"Left", Place::Editor, K(VK_LEFT), Says("move o cursor um caractere para a esquerda")},
        DescribeCase{"ShiftLeft", Place::Editor, Shift(VK_LEFT), Says("seleciona o caractere à esquerda")},
        DescribeCase{"CtrlLeft", Place::Editor, Ctrl(VK_LEFT), Says("vai para a palavra anterior")},
        DescribeCase{"CtrlShiftRight", Place::Editor, Ctrl(VK_RIGHT, true), Says("seleciona até a próxima palavra")},
        DescribeCase{"Up", Place::Editor, K(VK_UP), Says("sobe uma linha")},
        DescribeCase{"ShiftDown", Place::Editor, Shift(VK_DOWN), Says("seleciona até a linha de baixo")},
        DescribeCase{"Home", Place::Editor, K(VK_HOME), Says("vai para o início da linha")},
        DescribeCase{"End", Place::Editor, K(VK_END), Says("vai para o fim da linha")},
        DescribeCase{"CtrlHome", Place::Editor, Ctrl(VK_HOME), Says("vai para o início do texto")},
        DescribeCase{"CtrlShiftEnd", Place::Editor, Ctrl(VK_END, true), Says("seleciona até o fim do texto")},
        DescribeCase{"PageDown", Place::Editor, K(VK_NEXT), Says("desce uma página")},
        DescribeCase{"Esc", Place::Editor, K(VK_ESCAPE), kNone},
        DescribeCase{"Tab", Place::Editor, K(VK_TAB), kNone},
        DescribeCase{"MenuKey", Place::Editor, K(keyhelp::VK_APPS), Says("abre o menu do campo")},
        DescribeCase{"ShiftF10IsTheMenuKey", Place::Editor, Shift(F(10)), Says("abre o menu do campo")},
        DescribeCase{"DeadAcute", Place::Editor, Dead(Accent::Acute), Says("acento agudo: acentua a próxima letra")},
        DescribeCase{"DeadTilde", Place::Editor, Dead(Accent::Tilde), Says("til: acentua a próxima letra")},
        DescribeCase{"CtrlWithADeadKey", Place::Editor, Dead(Accent::Acute, true), kNone},
        DescribeCase{"AltWithAMainRowDigit", Place::Editor, Alt('1'), kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// The same keys as in the editor, but in a field of one line and a screen with no menu. Ctrl+C,
// Ctrl+V and Ctrl+X therefore fall to the field and are told by text, not by a recording, and
// Alt+V, Ctrl+N and a lone Alt do nothing. Up has no line to go to, and Home and End are worded
// for the whole text instead of the line. Enter sends the message here, where in the editor it
// starts a new line.
INSTANTIATE_TEST_SUITE_P(
    EmailAddress, KeyDescriptionTest,
    ::testing::Values(
        DescribeCase{"Letter", Place::EmailAddress, Char(U'x'), Types("digita a letra", 'x')},
        DescribeCase{"At", Place::EmailAddress, Char(U'@'), Types("digita", '@')},
        DescribeCase{"Enter", Place::EmailAddress, K(VK_RETURN),
                     Says("envia o texto do editor por e-mail para este endereço")},
        DescribeCase{"Backspace", Place::EmailAddress, K(VK_BACK), Says("apaga o caractere à esquerda")},
        DescribeCase{"CtrlVPastes", Place::EmailAddress, Ctrl('V'), Says("cola")},
        DescribeCase{"CtrlCCopies", Place::EmailAddress, Ctrl('C'), Says("copia o texto selecionado")},
        DescribeCase{"CtrlXCuts", Place::EmailAddress, Ctrl('X'), Says("recorta o texto selecionado")},
        DescribeCase{"CtrlZUndoes", Place::EmailAddress, Ctrl('Z'), Says("desfaz")},
        DescribeCase{"UpMovesNothingInOneLine", Place::EmailAddress, K(VK_UP), kNone},
        DescribeCase{"Home", Place::EmailAddress, K(VK_HOME), Says("vai para o início do texto")},
        DescribeCase{"ShiftEnd", Place::EmailAddress, Shift(VK_END), Says("seleciona até o fim do texto")},
        DescribeCase{"AltVHasNoMenuHere", Place::EmailAddress, Alt('V'), kNone},
        DescribeCase{"CtrlNHasNoMenuHere", Place::EmailAddress, Ctrl('N'), kNone},
        DescribeCase{"LoneAlt", Place::EmailAddress, K(keyhelp::VK_MENU), kNone},
        DescribeCase{"Tab", Place::EmailAddress, K(VK_TAB), kNone},
        DescribeCase{"F2", Place::EmailAddress, K(F(2)), kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain letters are commands although the screen has fields, and Shift is what makes them type.
// Caps Lock shows why Shift has to decide and not the character: both L cases carry a capital 'L',
// but without Shift it clears and with Shift it is typed. Ctrl+C is the field's copy of the
// selection, apart from the C command. Tab and Shift+Tab lead to the same place because there are
// two fields to go between. Enter calculates only from the expression. The keypad's times sign
// passes its character by hand, since Char would leave the key code at 0.
INSTANTIATE_TEST_SUITE_P(
    Calculator, KeyDescriptionTest,
    ::testing::Values(
        DescribeCase{"L", Place::CalculatorExpression, Char(U'l'), Plays("Limpar.mp3", "Limpar")},
        DescribeCase{"LWithCapsLock", Place::CalculatorExpression, K('L', false, false, false, U'L'),
                     Plays("Limpar.mp3", "Limpar")},
        DescribeCase{"ShiftLTypes", Place::CalculatorExpression, Char(U'L'), Types("digita a letra maiúscula", 'L')},
        DescribeCase{"C", Place::CalculatorExpression, Char(U'c'), Plays("Copiar.mp3", "Copiar")},
        DescribeCase{"A", Place::CalculatorExpression, Char(U'a'), Plays("Colar.mp3", "Colar")},
        DescribeCase{"R", Place::CalculatorExpression, Char(U'r'), Plays("Repetir.mp3", "Repetir")},
        DescribeCase{"F", Place::CalculatorExpression, Char(U'f'), Plays("Fechar.mp3", "Fechar")},
        DescribeCase{"AltF", Place::CalculatorExpression, Alt('F'), Plays("Fechar.mp3", "Fechar")},
        DescribeCase{"CtrlCCopiesTheSelection", Place::CalculatorExpression, Ctrl('C'), Says("copia o texto selecionado")},
        DescribeCase{"Digit", Place::CalculatorExpression, Char(U'7'), Types("digita o número", '7')},
        DescribeCase{"KeypadTimes", Place::CalculatorExpression, K(VK_MULTIPLY, false, false, false, U'*'),
                     Types("digita", '*')},
        DescribeCase{"Enter", Place::CalculatorExpression, K(VK_RETURN), Says("calcula a conta e lê o resultado")},
        DescribeCase{"Tab", Place::CalculatorExpression, K(VK_TAB), Says("passa para o campo Resultado")},
        DescribeCase{"ShiftTab", Place::CalculatorExpression, Shift(VK_TAB), Says("passa para o campo Resultado")},
        DescribeCase{"CtrlEnter", Place::CalculatorExpression, Ctrl(VK_RETURN), kNone},
        DescribeCase{"Down", Place::CalculatorExpression, K(VK_DOWN), kNone},
        DescribeCase{"LoneAlt", Place::CalculatorExpression, K(keyhelp::VK_MENU), Says("abre o menu")},
        DescribeCase{"EnterInTheResult", Place::CalculatorResult, K(VK_RETURN), kNone},
        DescribeCase{"DigitInTheResult", Place::CalculatorResult, Char(U'4'), Types("digita o número", '4')},
        DescribeCase{"TabInTheResult", Place::CalculatorResult, K(VK_TAB), Says("passa para o campo Expressão")},
        DescribeCase{"LInTheResult", Place::CalculatorResult, Char(U'l'), Plays("Limpar.mp3", "Limpar")}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing to type into, Shift does not change a letter here, unlike in the calculator: R and
// Shift+R give the same answer. Alt+R does too, while on the main menu Alt with an option's letter
// gives none. F is told by its recording and R by text alone. This screen has a menu, so a lone
// Alt opens it.
INSTANTIATE_TEST_SUITE_P(
    About, KeyDescriptionTest,
    ::testing::Values(
        DescribeCase{"R", Place::About, Char(U'r'), Says("repete a apresentação")},
        DescribeCase{"ShiftR", Place::About, Char(U'R'), Says("repete a apresentação")},
        DescribeCase{"AltR", Place::About, Alt('R'), Says("repete a apresentação")},
        DescribeCase{"F", Place::About, Char(U'f'), Plays("Fechar.mp3", "Fechar")},
        DescribeCase{"ShiftF", Place::About, Char(U'F'), Plays("Fechar.mp3", "Fechar")},
        DescribeCase{"OtherLetter", Place::About, Char(U'x'), kNone},
        DescribeCase{"Enter", Place::About, K(VK_RETURN), kNone},
        DescribeCase{"LoneAlt", Place::About, K(keyhelp::VK_MENU), Says("abre o menu")}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing is told by text here, not by the "Fechar" recording that the About and calculator
// screens use. This screen has no menu for a lone Alt, and F2 has nothing to read, though F7 and
// F9 are answered here in the program-wide cases.
INSTANTIATE_TEST_SUITE_P(
    Help, KeyDescriptionTest,
    ::testing::Values(
        DescribeCase{"F", Place::Help, Char(U'f'), Says("fecha a ajuda")},
        DescribeCase{"ShiftF", Place::Help, Char(U'F'), Says("fecha a ajuda")},
        DescribeCase{"OtherLetter", Place::Help, Char(U'x'), kNone},
        DescribeCase{"Enter", Place::Help, K(VK_RETURN), kNone},
        DescribeCase{"F2", Place::Help, K(F(2)), kNone},
        DescribeCase{"LoneAlt", Place::Help, K(keyhelp::VK_MENU), kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// A letter or digit jumps to the next document that begins with it, and the character is put into
// the sentence itself: Char(U'3') gives "começa com 3". It counts as a command, so no typed
// character is expected. ç shows that the character must be written as UTF-8 and not as a single
// byte. F is taken for closing, so it cannot be used to jump, and a sign such as - does nothing.
// Ctrl is ignored with the arrows, but Alt makes them no command.
INSTANTIATE_TEST_SUITE_P(
    Documents, KeyDescriptionTest,
    ::testing::Values(
        DescribeCase{"Up", Place::Documents, K(VK_UP), Says("vai para o documento anterior")},
        DescribeCase{"Down", Place::Documents, K(VK_DOWN), Says("vai para o próximo documento")},
        DescribeCase{"CtrlDown", Place::Documents, Ctrl(VK_DOWN), Says("vai para o próximo documento")},
        DescribeCase{"AltDown", Place::Documents, Alt(VK_DOWN), kNone},
        DescribeCase{"Home", Place::Documents, K(VK_HOME), Says("vai para o primeiro documento")},
        DescribeCase{"End", Place::Documents, K(VK_END), Says("vai para o último documento")},
        DescribeCase{"Enter", Place::Documents, K(VK_RETURN), Says("abre o documento escolhido no editor")},
        DescribeCase{"F", Place::Documents, Char(U'f'), Says("fecha a lista sem abrir um documento")},
        DescribeCase{"Letter", Place::Documents, Char(U'q'), Says("vai para o próximo documento que começa com q")},
        DescribeCase{"Digit", Place::Documents, Char(U'3'), Says("vai para o próximo documento que começa com 3")},
        DescribeCase{"AccentedLetter", Place::Documents, Char(U'ç'), Says("vai para o próximo documento que começa com ç")},
        DescribeCase{"Sign", Place::Documents, Char(U'-'), kNone},
        DescribeCase{"Tab", Place::Documents, K(VK_TAB), kNone}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
