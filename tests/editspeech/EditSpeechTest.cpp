// What every key pressed in a field says, over the editor's multi-line field, the
// calculator's expression and the e-mail address: each row a field before the
// key, the key, the field after it, and what is said. In a row's text "|" is the
// caret, "^" the selection's other end, and "~" the end of a wrapped row that is
// no character of the text (a soft break, or where a long line wraps).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "EditSpeech.h"

using namespace editspeech;
using namespace winkeys;

namespace {

// Editor is the only multi-line field; Expression is the only one whose letters are echoed in the
// case typed.
enum class Field { Editor, Expression, Address };

// A field's state from a marked text.
FieldState StateOf(const std::string& marked, Field field, bool canUndo) {
  // Shared, because the read function stored in the state uses the text after StateOf has
  // returned; copies of the state share it too.
  auto text = std::make_shared<std::string>();
  std::optional<std::size_t> caret, anchor;
  // Starts run one ahead of ends while the text is read; the push after the loop closes the last
  // row, so that both lists have the same length and one index serves both.
  std::vector<std::size_t> rowStarts{0};
  std::vector<std::size_t> rowEnds;
  for (char c : marked) {
    if (c == '|') {
      // Marks are never added to the text, so its size so far is the position of the mark.
      caret = text->size();
    } else if (c == '^') {
      anchor = text->size();
    } else if (c == '~') {
      // At a soft break the row ends where the next one starts, since no character lies between:
      // "abc~def" has the rows 0 to 3 and 3 to 6.
      rowEnds.push_back(text->size());
      rowStarts.push_back(text->size());
    } else {
      if (c == '\n') {
        // Taken before the break is added: the row ends in front of it and the next begins one
        // past it, so "ab\ncd" has the rows 0 to 2 and 3 to 5.
        rowEnds.push_back(text->size());
        rowStarts.push_back(text->size() + 1);
      }
      *text += c;
    }
  }
  rowEnds.push_back(text->size());
  FieldState state;
  state.length = text->size();
  // Without "|" the caret stands at the end; without "^" the anchor equals the caret, which means
  // no selection.
  state.caret = caret.value_or(text->size());
  state.anchor = anchor.value_or(state.caret);
  state.multiLine = field == Field::Editor;
  state.canUndo = canUndo;
  // Made from the text alone, so two states built separately agree when only the caret moved and
  // differ, barring a hash collision, when the text changed.
  state.revision = std::hash<std::string>()(*text);
  if (state.multiLine) {
    // Picks the last row that starts at or before the caret. A caret on a soft break thus belongs
    // to the lower row, and "|~" and "~|" give the same state: in "abc |~def" the caret is at 4
    // and the line is 4 to 7.
    std::size_t row = 0;
    while (row + 1 < rowStarts.size() && rowStarts[row + 1] <= state.caret) ++row;
    state.line = {rowStarts[row], rowEnds[row]};
  } else {
    state.line = {0, state.length};
  }
  // Takes a from and a to, the end not included, whereas substr wants a count.
  state.read = [text](std::size_t from, std::size_t to) { return text->substr(from, to - from); };
  return state;
}

// Puts one utterance into the form used in the tables: "say:" before spoken text, or the
// recording's file name with "^" after it when played higher. This "^" has nothing to do with the
// selection mark in a field's text. The pitch of spoken text is not shown, so no row checks it.
std::string Shown(const Said& said) {
  if (said.kind == Said::Kind::Text) return "say:" + said.what;
  return said.what + (said.raisedPitch ? "^" : "");
}

// A key that produces no character byte, such as an arrow; the missing byte is what sets it apart
// from the keys made by Typed and Control.
Key Press(std::uint16_t vk, bool shift = false, bool ctrl = false, bool alt = false) {
  return {KeyStroke{vk, shift, ctrl, alt, 0}, std::nullopt};
}
// Has no virtual key, and shift stays false even for a capital: the case comes from the character
// itself. The cast through unsigned char keeps codes above 127 from turning into huge values.
Key Typed(char c) {
  return {KeyStroke{0, false, false, false, static_cast<char32_t>(static_cast<unsigned char>(c))},
          static_cast<std::uint8_t>(c)};
}
// Takes an upper-case letter and gives its control code: "V" is 22 and "C" is 3, the numbers of
// the recordings expected for Ctrl+V and Ctrl+C.
Key Control(char letter) {
  return {KeyStroke{static_cast<std::uint16_t>(letter), false, true, false, 0},
          static_cast<std::uint8_t>(letter - 'A' + 1)};
}
// The third member holds whether Caps Lock is now on; the other helpers leave it out.
Key CapsLock(bool on) { return {KeyStroke{kVkCapital, false, false, false, 0}, std::nullopt, on}; }

const Key kLeft = Press(VK_LEFT), kRight = Press(VK_RIGHT), kHome = Press(VK_HOME), kEnd = Press(VK_END);
const Key kUp = Press(VK_UP), kDown = Press(VK_DOWN), kPageUp = Press(VK_PRIOR), kPageDown = Press(VK_NEXT);
const Key kCtrlLeft = Press(VK_LEFT, false, true), kCtrlRight = Press(VK_RIGHT, false, true);
const Key kCtrlHome = Press(VK_HOME, false, true), kCtrlEnd = Press(VK_END, false, true);
const Key kShiftLeft = Press(VK_LEFT, true), kShiftRight = Press(VK_RIGHT, true);
const Key kShiftHome = Press(VK_HOME, true), kShiftEnd = Press(VK_END, true);
const Key kShiftUp = Press(VK_UP, true), kShiftDown = Press(VK_DOWN, true);
const Key kShiftCtrlRight = Press(VK_RIGHT, true, true), kShiftCtrlEnd = Press(VK_END, true, true);
const Key kDelete = Press(VK_DELETE), kAltBackspace = Press(VK_BACK, false, false, true);
const Key kShiftInsert = Press(VK_INSERT, true), kCtrlInsert = Press(VK_INSERT, false, true);
// Backspace and Enter carry their control codes, 8 and 13, unlike kDelete and kAltBackspace, which
// carry none.
const Key kBackspace{KeyStroke{VK_BACK, false, false, false, 0}, 8};
const Key kEnter{KeyStroke{VK_RETURN, false, false, false, 0}, 13};
const Key kF9 = Press(0x78);

// The 250 letters exceed both kLongestWord and kLongestSaid. The rows that expect "e mais 50
// caracteres" depend on kLongestSaid being 200, so changing either number changes those texts.
const std::string kLong(250, 'a');

// One key press. The list said is in speaking order and must match completely; an empty list means
// that the key stays silent.
struct EditCase {
  const char* what;
  std::string before;
  Key key;
  std::string after;  // "=" : the field as before
  std::vector<std::string> said;
  Field field = Field::Editor;
  // Whether the field could undo before the key was pressed.
  bool canUndo = false;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.what; }

class EditSpeechTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditSpeechTest, SaysWhatTheKeyDid) {
  const EditCase& c = GetParam();
  // Upper-casing makes "x" play 88.mp3, the code of "X"; as typed it plays 120.mp3. A real capital
  // is told apart by the higher pitch.
  const Echo echo = c.field == Field::Expression ? Echo::AsTyped : Echo::UpperCased;
  const FieldState before = StateOf(c.before, c.field, c.canUndo);
  // The state after the key gets canUndo false in every row, so the answer to an undo has to come
  // from the state before it.
  const FieldState after = StateOf(c.after == "=" ? c.before : c.after, c.field, false);
  // The field keeps only what it needs of the text before the key: the text itself is gone by now.
  std::vector<std::string> said;
  for (const Said& s : SaidFor(Kept(before), after, c.key, echo)) said.push_back(Shown(s));
  EXPECT_EQ(said, c.said);
}

// Recordings are named by character code, so "c" upper-cased is 67. The character announced is the
// one the caret now stands before: a line break gives 13, and a soft break, being no character,
// gives the first one of the next row. A selection is only collapsed by Left, as in "a^bc|d",
// which lands on "b", 66. Accented small letters are not upper-cased: "é" stays 233, while "É" is
// 201 played higher. The multiplication sign, D7, sits among the accented capitals and must not be
// taken for one.
INSTANTIATE_TEST_SUITE_P(
    CaretMoves, EditSpeechTest,
    ::testing::Values(
        EditCase{"Right says the character now at the caret", "a|bc", kRight, "ab|c", {"67.mp3"}},
        EditCase{"Left onto a capital plays it higher", "A|b", kLeft, "|Ab", {"65.mp3^"}},
        EditCase{"Left at the start cannot go further", "|abc", kLeft, "=", {"Inicio do texto.mp3"}},
        EditCase{"Right onto the end", "ab|c", kRight, "abc|", {"Fim do texto.mp3"}},
        EditCase{"Right at the end cannot go further", "abc|", kRight, "=", {"Fim do texto.mp3"}},
        EditCase{"Left onto a line break says Enter", "ab\n|cd", kLeft, "ab|\ncd", {"13.mp3"}},
        EditCase{"Right across a line break", "ab|\ncd", kRight, "ab\n|cd", {"67.mp3"}},
        EditCase{"Left across a soft break", "abc~|def", kLeft, "ab|c~def", {"67.mp3"}},
        EditCase{"Right up to a soft break", "ab|c~def", kRight, "abc~|def", {"68.mp3"}},
        EditCase{"Left with a selection goes to its start", "a^bc|d", kLeft, "a|bcd", {"66.mp3"}},
        EditCase{"Left at the start with a selection there", "|ab^c", kLeft, "|abc", {"65.mp3"}},
        EditCase{"Home on the second line", "ab\ncd|e", kHome, "ab\n|cde", {"67.mp3"}},
        EditCase{"Home at the start of the text", "|abc", kHome, "=", {"Inicio do texto.mp3"}},
        EditCase{"End of the last line", "ab\n|cde", kEnd, "ab\ncde|", {"Fim do texto.mp3"}},
        EditCase{"End of a line before a break", "a|b\ncd", kEnd, "ab|\ncd", {"13.mp3"}},
        EditCase{"End of a wrapped row", "a|bc ~def", kEnd, "abc |~def", {"68.mp3"}},
        EditCase{"the expression keeps letters as typed", "7*|x", kLeft, "7|*x", {"42.mp3"}, Field::Expression},
        EditCase{"the expression's lower-case letter", "7|*x", kRight, "7*|x", {"120.mp3"}, Field::Expression},
        EditCase{"the expression's capital", "7|*X", kRight, "7*|X", {"88.mp3^"}, Field::Expression},
        EditCase{"the address upper-cases", "a|@b", kRight, "a@|b", {"66.mp3"}, Field::Address},
        EditCase{"Home onto an accented capital", "\xC9l|e", kHome, "|\xC9le", {"201.mp3^"}},
        EditCase{"onto a capital with a caron", "\x8A|", kHome, "|\x8A", {"138.mp3^"}},
        EditCase{"the multiplication sign is no capital", "\xD7|", kHome, "|\xD7", {"215.mp3"}},
        EditCase{"an accented small letter keeps its code", "\xE9|", kHome, "|\xE9", {"233.mp3"}}));

// What is said runs from the caret to the next blank, so "um |dois tres" gives "dois" without the
// space. A single letter uses its recording instead of speech, and a caret just before a line
// break gives 13. The long row leaves the caret where it was and is still announced, so the word
// comes from the text at the caret and not from the distance moved; it is cut at kLongestWord.
INSTANTIATE_TEST_SUITE_P(
    WordMoves, EditSpeechTest,
    ::testing::Values(
        EditCase{"Ctrl+Right to the next word", "um |dois tres", kCtrlRight, "um dois |tres", {"say:tres"}},
        EditCase{"Ctrl+Left to the word before", "um dois| tres", kCtrlLeft, "um |dois tres", {"say:dois"}},
        EditCase{"Ctrl+Right to the end", "um |dois", kCtrlRight, "um dois|", {"Fim do texto.mp3"}},
        EditCase{"Ctrl+Left at the start", "|um dois", kCtrlLeft, "=", {"Inicio do texto.mp3"}},
        EditCase{"a word of one letter by its recording", "a |b c", kCtrlRight, "a b |c", {"67.mp3"}},
        EditCase{"a word runs to the next blank", "|um, dois", kCtrlRight, "um, |dois", {"say:dois"}},
        EditCase{"Ctrl+Right across a line break", "um|\ndois", kCtrlRight, "um\n|dois", {"say:dois"}},
        EditCase{"Ctrl+Right across a soft break", "u|m ~dois", kCtrlRight, "um ~|dois", {"say:dois"}},
        EditCase{"Ctrl+Left onto a line break", "um\n|dois", kCtrlLeft, "um|\ndois", {"13.mp3"}},
        EditCase{"a word longer than any is cut", "|" + kLong, kCtrlRight, "=", {"say:" + kLong.substr(0, kLongestWord)}}));

// The whole row reached is read, wherever in it the caret lands, without its line break but with
// the blank that ends a wrapped row, as in "abc ". A row that is empty or all spaces says "Em
// branco". Up or Page Up from the first row says the start of the text even if the caret moves
// within the row, and no line follows. Ctrl+Home and Ctrl+End say the edge first and then the
// line. A line of 250 characters is read up to 200, followed by the count of the other 50.
INSTANTIATE_TEST_SUITE_P(
    LineMoves, EditSpeechTest,
    ::testing::Values(
        EditCase{"Down to the next line", "ab|c\ndef\ngh", kDown, "abc\nde|f\ngh", {"say:def"}},
        EditCase{"Up to the line before", "abc\nde|f", kUp, "ab|c\ndef", {"say:abc"}},
        EditCase{"Up on the first line", "a|bc\ndef", kUp, "=", {"Inicio do texto.mp3"}},
        EditCase{"Up on the first line moving to its start", "a|bc\ndef", kUp, "|abc\ndef", {"Inicio do texto.mp3"}},
        EditCase{"Down on the last line", "abc\nd|ef", kDown, "=", {"Fim do texto.mp3"}},
        EditCase{"Down onto an empty line", "ab|c\n\ndef", kDown, "abc\n|\ndef", {"Em branco.mp3"}},
        EditCase{"Down onto a line of spaces", "ab|c\n   \nd", kDown, "abc\n |  \nd", {"Em branco.mp3"}},
        EditCase{"Down across a soft break reads the wrapped row", "abc d|ef ~ghi jkl", kDown, "abc def ~gh|i jkl",
                 {"say:ghi jkl"}},
        EditCase{"Up across a soft break", "abc ~de|f", kUp, "ab|c ~def", {"say:abc "}},
        EditCase{"Page Down to the last line", "a|b\ncd\nef", kPageDown, "ab\ncd\ne|f", {"say:ef"}},
        EditCase{"Page Up to the first line", "ab\ncd\ne|f", kPageUp, "a|b\ncd\nef", {"say:ab"}},
        EditCase{"Page Up on the first line", "a|b\ncd", kPageUp, "|ab\ncd", {"Inicio do texto.mp3"}},
        EditCase{"Down with a selection leaves it", "a^b|c\ndef", kDown, "abc\nde|f", {"say:def"}},
        EditCase{"Up in a single-line field", "7|*6", kUp, "=", {"Inicio do texto.mp3"}, Field::Expression},
        EditCase{"Down in a single-line field", "a|@b", kDown, "=", {"Fim do texto.mp3"}, Field::Address},
        EditCase{"Ctrl+Home says the start, then the line", "ab\ncd|", kCtrlHome, "|ab\ncd",
                 {"Inicio do texto.mp3", "say:ab"}},
        EditCase{"Ctrl+End says the end, then the line", "|ab\ncd", kCtrlEnd, "ab\ncd|",
                 {"Fim do texto.mp3", "say:cd"}},
        EditCase{"Ctrl+End onto an empty last line", "|ab\n", kCtrlEnd, "ab\n|", {"Fim do texto.mp3", "Em branco.mp3"}},
        EditCase{"Ctrl+Home in an empty field", "|", kCtrlHome, "=", {"Inicio do texto.mp3", "Em branco.mp3"}},
        EditCase{"a long line is said in part", "|" + kLong, kCtrlEnd, kLong + "|",
                 {"Fim do texto.mp3", "say:" + kLong.substr(0, kLongestSaid), "say:e mais 50 caracteres"},
                 Field::Address},
        EditCase{"Ctrl+End in the expression", "|7*6", kCtrlEnd, "7*6|", {"Fim do texto.mp3", "say:7*6"},
                 Field::Expression}));

// Backspace names what it removes, which is gone afterwards: in "ab|c" it says "b", 66. Delete
// names what has moved up to the caret: "a|bc" gives "c", 67. Joining two lines shows the
// contrast, 13 for Backspace and the next letter for Delete. One selected character is treated
// like an ordinary deletion. With more, Backspace plays its own code, 8, and Delete the character
// now at the caret, and then both add "Selecao apagada".
INSTANTIATE_TEST_SUITE_P(
    Deletions, EditSpeechTest,
    ::testing::Values(
        EditCase{"Backspace says the character it deletes", "ab|c", kBackspace, "a|c", {"66.mp3"}},
        EditCase{"Backspace at the end", "abc|", kBackspace, "ab|", {"67.mp3"}},
        EditCase{"Backspace at the start has nothing to delete", "|abc", kBackspace, "=", {"Inicio do texto.mp3"}},
        EditCase{"Backspace deletes a capital, played higher", "aB|", kBackspace, "a|", {"66.mp3^"}},
        EditCase{"Backspace joins two lines", "ab\n|cd", kBackspace, "ab|cd", {"13.mp3"}},
        EditCase{"Backspace after a soft break", "abc~|def", kBackspace, "ab~|def", {"67.mp3"}},
        EditCase{"Backspace deletes a selected character", "a^b|c", kBackspace, "a|c", {"66.mp3"}},
        EditCase{"Backspace deletes a selection", "^abc|d", kBackspace, "|d", {"8.mp3", "Selecao apagada.mp3"}},
        EditCase{"Backspace in the expression", "7x|", kBackspace, "7|", {"120.mp3"}, Field::Expression},
        EditCase{"Delete says the character now at the caret", "a|bc", kDelete, "a|c", {"67.mp3"}},
        EditCase{"Delete at the start", "|abc", kDelete, "|bc", {"66.mp3"}},
        EditCase{"Delete of the last character", "ab|c", kDelete, "ab|", {"Fim do texto.mp3"}},
        EditCase{"Delete at the end has nothing to delete", "abc|", kDelete, "=", {"Fim do texto.mp3"}},
        EditCase{"Delete joins two lines", "ab|\ncd", kDelete, "ab|cd", {"67.mp3"}},
        EditCase{"Delete before a soft break", "ab|c~def", kDelete, "ab|~def", {"68.mp3"}},
        EditCase{"Delete of a selected character", "a^b|c", kDelete, "a|c", {"67.mp3"}},
        EditCase{"Delete of a selection", "a^bc|d", kDelete, "a|d", {"68.mp3", "Selecao apagada.mp3"}},
        EditCase{"Delete in the address", "|x@y", kDelete, "|@y", {"64.mp3"}, Field::Address}));

// What is said is the stretch between the old caret and the new, then whether it was selected or
// released. Crossing the anchor makes two stretches: from "ab^c|d", Shift+Home releases "c" and
// then selects "ab". Line breaks inside a stretch are read as spaces, so "b\nc" is "b c", and soft
// breaks add nothing. One space plays 32, but several blanks say "Em branco". At 201 characters
// the remainder is 1 and takes the singular. A key that moves nothing names the edge of the text,
// or stays silent at the edge of a mere line.
INSTANTIATE_TEST_SUITE_P(
    Selections, EditSpeechTest,
    ::testing::Values(
        EditCase{"Shift+Right selects a character", "a|bc", kShiftRight, "a^b|c", {"66.mp3", "Selecionado.mp3"}},
        EditCase{"Shift+Left takes it back", "a^b|c", kShiftLeft, "a|bc", {"66.mp3", "Desmarcado.mp3"}},
        EditCase{"Shift+Home selects to the line's start", "abc|", kShiftHome, "|abc^",
                 {"say:abc", "Selecionado.mp3"}},
        EditCase{"Shift+End from the middle", "ab|cd\nef", kShiftEnd, "ab^cd|\nef", {"say:cd", "Selecionado.mp3"}},
        EditCase{"Shift+Right over a line break", "ab|\ncd", kShiftRight, "ab^\n|cd", {"13.mp3", "Selecionado.mp3"}},
        EditCase{"Shift+Down across a line", "a|b\ncd", kShiftDown, "a^b\nc|d", {"say:b c", "Selecionado.mp3"}},
        EditCase{"Shift+Down across a soft break", "ab|c ~def", kShiftDown, "ab^c ~de|f",
                 {"say:c de", "Selecionado.mp3"}},
        EditCase{"Shift+Up takes a line back", "a^b\nc|d", kShiftUp, "a|b\ncd", {"say:b c", "Desmarcado.mp3"}},
        EditCase{"Shift+Home across the anchor", "ab^c|d", kShiftHome, "|ab^cd",
                 {"67.mp3", "Desmarcado.mp3", "say:ab", "Selecionado.mp3"}},
        EditCase{"Shift+Ctrl+Right selects a word", "|um dois", kShiftCtrlRight, "^um |dois",
                 {"say:um ", "Selecionado.mp3"}},
        EditCase{"Shift+Right over a capital", "|Ab", kShiftRight, "^A|b", {"65.mp3^", "Selecionado.mp3"}},
        EditCase{"Shift+Right over spaces", "a|  b", kShiftRight, "a^ | b", {"32.mp3", "Selecionado.mp3"}},
        EditCase{"Shift+End over blanks", "a|  ", kShiftEnd, "a^  |", {"Em branco.mp3", "Selecionado.mp3"}},
        EditCase{"a long selection is said in part", "|" + kLong, kShiftCtrlEnd, "^" + kLong + "|",
                 {"say:" + kLong.substr(0, kLongestSaid), "say:e mais 50 caracteres", "Selecionado.mp3"}},
        EditCase{"one character over the part said", "|" + kLong.substr(0, 201), kShiftEnd,
                 "^" + kLong.substr(0, 201) + "|",
                 {"say:" + kLong.substr(0, kLongestSaid), "say:e mais 1 caractere", "Selecionado.mp3"}},
        EditCase{"Shift+Left at the start", "|abc", kShiftLeft, "=", {"Inicio do texto.mp3"}},
        EditCase{"Shift+Right at the end", "ab^c|", kShiftRight, "=", {"Fim do texto.mp3"}},
        EditCase{"Shift+Up on the first line", "a|b\ncd", kShiftUp, "=", {"Inicio do texto.mp3"}},
        EditCase{"Shift+Home at a line's start moves nothing", "ab\n|cd", kShiftHome, "=", {}},
        EditCase{"Shift+End in the expression", "7|*x", kShiftEnd, "7^*x|", {"say:*x", "Selecionado.mp3"},
                 Field::Expression}));

// The key's echo comes first; "Selecao apagada" follows only if the text changed and more than one
// character had been selected. So "^a|bc" typed over gives the echo alone, and so does Ctrl+V when
// nothing was pasted. Shift+Insert has no character code, hence no echo, and reports only the
// replaced selection. Enter is silent in the single-line fields, even over a selection, since it
// leaves their text as it was.
INSTANTIATE_TEST_SUITE_P(
    TypedOverASelection, EditSpeechTest,
    ::testing::Values(
        EditCase{"a letter is echoed", "ab|", Typed('x'), "abx|", {"88.mp3"}},
        EditCase{"a capital is echoed higher", "ab|", Typed('X'), "abX|", {"88.mp3^"}},
        EditCase{"a letter replacing a selection", "^abc|", Typed('x'), "x|", {"88.mp3", "Selecao apagada.mp3"}},
        EditCase{"a letter replacing one character", "^a|bc", Typed('x'), "x|bc", {"88.mp3"}},
        EditCase{"Enter breaks the line", "ab|", kEnter, "ab\n|", {"13.mp3"}},
        EditCase{"Enter replacing a selection", "^ab|", kEnter, "\n|", {"13.mp3", "Selecao apagada.mp3"}},
        EditCase{"Enter in a single-line field is its screen's", "7*6|", kEnter, "=", {}, Field::Expression},
        EditCase{"Enter with the address selected", "^a@b|", kEnter, "=", {}, Field::Address},
        EditCase{"the expression echoes as typed", "7|", Typed('x'), "7x|", {"120.mp3"}, Field::Expression},
        EditCase{"Ctrl+V replacing a selection", "^12|", Control('V'), "34|", {"22.mp3", "Selecao apagada.mp3"},
                 Field::Expression},
        EditCase{"Ctrl+V with nothing to paste", "^12|", Control('V'), "=", {"22.mp3"}, Field::Expression},
        EditCase{"Ctrl+C keeps the selection", "^ab|", Control('C'), "=", {"3.mp3"}, Field::Address},
        EditCase{"Ctrl+X cuts the selection", "^ab|", Control('X'), "|", {"24.mp3", "Selecao apagada.mp3"},
                 Field::Address},
        EditCase{"Shift+Insert pastes over a selection", "^ab|", kShiftInsert, "c|", {"Selecao apagada.mp3"}},
        EditCase{"Ctrl+Insert copies", "^ab|", kCtrlInsert, "=", {}},
        EditCase{"a key the field does not act on", "ab|", kF9, "=", {}}));

// Ctrl+Z is not echoed by its code, 26, as Ctrl+V is by 22; the outcome is said in its place,
// followed by the line the caret is then on. With canUndo false there is only "Nada a desfazer"
// and no line. Alt+Backspace counts as undo, but adding Shift makes it silent even though an undo
// is available. Caps Lock is reported from the key alone, the same in the editor and in the
// expression.
INSTANTIATE_TEST_SUITE_P(
    UndoAndCapsLock, EditSpeechTest,
    ::testing::Values(
        EditCase{"Ctrl+Z says so, then the line", "ab\ncdx|", Control('Z'), "ab\ncd|", {"Desfeito.mp3", "say:cd"},
                 Field::Editor, true},
        EditCase{"Ctrl+Z back to an empty line", "x|", Control('Z'), "|", {"Desfeito.mp3", "Em branco.mp3"},
                 Field::Editor, true},
        EditCase{"Ctrl+Z with nothing to undo", "ab|", Control('Z'), "=", {"Nada a desfazer.mp3"}},
        EditCase{"Alt+Backspace undoes", "7*|", kAltBackspace, "7|", {"Desfeito.mp3", "say:7"}, Field::Expression,
                 true},
        EditCase{"Alt+Backspace with nothing to undo", "a@b|", kAltBackspace, "=", {"Nada a desfazer.mp3"},
                 Field::Address},
        EditCase{"Alt+Shift+Backspace is no undo", "ab|", Press(VK_BACK, true, false, true), "=", {}, Field::Editor,
                 true},
        EditCase{"Caps Lock on", "ab|", CapsLock(true), "=", {"Maiusculas ligadas.mp3"}},
        EditCase{"Caps Lock off", "ab|", CapsLock(false), "=", {"Maiusculas desligadas.mp3"}, Field::Expression}));

TEST(EditSpeechSplit, TheEchoComesBeforeTheFieldActsAndTheRestAfter) {
  // The typed key's own echo is decided from the field before it acts; what the
  // edit did is decided after.
  const FieldState before = StateOf("^abc|", Field::Editor, false);
  const FieldState after = StateOf("x|", Field::Editor, false);
  const Key x = Typed('x');
  // Needs no state after the key, so the echo can sound without waiting for the edit.
  EXPECT_EQ(SaidAtOnce(before, x, Echo::UpperCased), (std::vector<Said>{{Said::Kind::Recording, "88.mp3", false}}));
  // The echo must not be repeated here: the three selected characters are gone, and that is all
  // there is left to say.
  EXPECT_EQ(SaidAfter(before, after, x, Echo::UpperCased),
            (std::vector<Said>{{Said::Kind::Recording, kSelectionDeleted, false}}));
  // A move has nothing to say before it is made.
  EXPECT_TRUE(SaidAtOnce(before, kLeft, Echo::UpperCased).empty());
}

}  // namespace
