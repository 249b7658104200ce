/*
 * Turns a key stroke and the place it is pressed in into a Description: a Portuguese phrase, for
 * some commands a recording's name too, and for a typed printable character its Windows-1252 code.
 * Describe asks its helpers in a fixed order and the first answer wins: program-wide commands,
 * then a few window keys, then InField or OnScreen. An empty optional passes the key on, while
 * Nothing() is a final answer. The code runs no command, so its phrases must be kept in step with
 * the handlers that do. Only the constant menu tables outlive a call.
 */
#include "KeyDescriptions.h"

#include <vector>

#include "Cp1252.h"
#include "ProgramKeys.h"

namespace keyhelp {

const char* const kNoCommand = "nenhum comando nesta tela";

namespace {

using winkeys::KeyStroke;

// Leaves the recording's name empty and gives no character, so the phrase is all the Description
// carries.
Description Said(const char* text) { return {"", text, std::nullopt}; }
Description Named(const char* prompt, const char* text) { return {prompt, text, std::nullopt}; }
Description Nothing() { return Said(kNoCommand); }

// Decides in Describe between InField and OnScreen, so a new place with a text field must be added
// here or its typing is described as screen commands.
bool IsField(Place place) {
  return place == Place::Editor || place == Place::EmailAddress || place == Place::CalculatorExpression ||
         place == Place::CalculatorResult;
}
bool IsCalculator(Place place) { return place == Place::CalculatorExpression || place == Place::CalculatorResult; }
// Has to agree with MenuOf: the places named here are the ones whose table there is not empty. A
// place added to one alone would announce a menu without items, or have items and no key that
// opens the menu.
bool HasMenu(Place place) { return place == Place::Editor || IsCalculator(place) || place == Place::About; }

// One item of a screen's menu: its shortcut value (0 for none), its access letter, and how it is named.
struct MenuEntry {
  std::uint16_t shortcut;
  // Compared directly with the stroke's key code, so it must be an ASCII capital: Windows gives
  // letter keys the codes of their capitals, and a small letter here would match the wrong key or
  // none.
  char accessLetter;
  const char* prompt;
  const char* text;
};

// The tables are built on the first call and live until the program ends, so the returned
// reference stays valid after the function returns.
const std::vector<MenuEntry>& MenuOf(Place place) {
  static const std::vector<MenuEntry> editor = {
      {0, 'A', "Arquivo.mp3", "Arquivo"},
      {16462, 0, "Novo.mp3", "Novo"},
      {16449, 0, "Abrir.mp3", "Abrir"},
      {16450, 0, "Salvar.mp3", "Salvar"},
      {16454, 0, "", "fecha o editor"},
      {0, 'E', "Editar.mp3", "Editar"},
      {16451, 0, "Copiar.mp3", "Copiar"},
      {16470, 0, "Colar.mp3", "Colar"},
      {16472, 0, "Recortar.mp3", "Recortar"},
      {16467, 'S', "Soletrar.mp3", "Soletrar"},
      {0, 'V', "Email.mp3", "Enviar por e-mail"},
      {32850, 'R', "Repetir.mp3", "Repetir"},
  };
  // The letter stands in both columns, so an item can be matched by its shortcut value or, with
  // Alt, by its access letter.
  static const std::vector<MenuEntry> calculator = {
      {'L', 'L', "Limpar.mp3", "Limpar"},   {'C', 'C', "Copiar.mp3", "Copiar"},
      {'A', 'A', "Colar.mp3", "Colar"},     {'R', 'R', "Repetir.mp3", "Repetir"},
      {'F', 'F', "Fechar.mp3", "Fechar"},
  };
  // The about screen's own recording is what Repetir plays, so it names nothing.
  static const std::vector<MenuEntry> about = {
      {'R', 'R', "", "repete a apresentação"},
      {'F', 'F', "Fechar.mp3", "Fechar"},
  };
  // Places without a menu get this empty table, so MenuCommand's loops simply find nothing for
  // them.
  static const std::vector<MenuEntry> none;
  switch (place) {
    case Place::Editor: return editor;
    case Place::CalculatorExpression: case Place::CalculatorResult: return calculator;
    case Place::About: return about;
    default: return none;
  }
}

// A menu shortcut or an access letter (Alt with the letter), as the screen matches them.
std::optional<Description> MenuCommand(Place place, const KeyStroke& key) {
  // The value is compared whole with the tables' numbers, so the modifiers need no separate test
  // in the first loop.
  const std::uint16_t value = winkeys::shortcutValue(key);
  // Shortcuts of the whole table are tried before any access letter. A stroke without a key code,
  // or an item whose shortcut is 0, cannot match.
  for (const MenuEntry& item : MenuOf(place))
    if (key.vk != 0 && item.shortcut != 0 && item.shortcut == value) return Named(item.prompt, item.text);
  // Ctrl must be up because Windows reports AltGr as Ctrl with Alt, and such a stroke may type a
  // character instead of opening a menu item.
  if (key.alt && !key.ctrl)
    for (const MenuEntry& item : MenuOf(place))
      if (item.accessLetter != 0 && key.vk == static_cast<std::uint16_t>(item.accessLetter))
        return Named(item.prompt, item.text);
  return std::nullopt;
}

// An empty result means the key is not program-wide and the search goes on. Nothing() means that
// it is, but has no effect in this place, and it ends the search: ReadLine outside the editor is
// answered here and is not looked up again as a screen key.
std::optional<Description> ProgramWide(Place place, const KeyStroke& key) {
  if (key.vk == VK_CONTROL) return Said("cala a fala");
  if (key.vk == VK_MENU) return HasMenu(place) ? Said("abre o menu") : Nothing();
  const auto command = ProgramCommandForKey(key);
  if (!command) return std::nullopt;
  switch (*command) {
    case ::ProgramCommand::StopSpeech: return Said("cala a fala");
    case ::ProgramCommand::KeyHelp: return Said("liga ou desliga a ajuda de teclado");
    case ::ProgramCommand::ReadAll:
      if (place == Place::Editor) return Said("lê o texto a partir do cursor");
      if (IsCalculator(place)) return Said("lê o resultado por extenso");
      if (place == Place::About) return Said("lê o texto da tela");
      return Nothing();
    case ::ProgramCommand::ReadLine: return place == Place::Editor ? Said("lê a linha do cursor") : Nothing();
    case ::ProgramCommand::WordEcho:
      return place == Place::Editor ? Said("liga ou desliga o eco de palavras") : Nothing();
    case ::ProgramCommand::Slower: return Said("fala mais devagar");
    case ::ProgramCommand::Faster: return Said("fala mais rápido");
    case ::ProgramCommand::Softer: return Said("diminui o volume");
    case ::ProgramCommand::Louder: return Said("aumenta o volume");
    case ::ProgramCommand::Repeat: return Said("repete a última fala desta tela");
    case ::ProgramCommand::MenuBar: return HasMenu(place) ? Said("abre o menu") : Nothing();
    case ::ProgramCommand::FieldMenu: return IsField(place) ? Said("abre o menu do campo") : Nothing();
    case ::ProgramCommand::WhereAmI: return Said("diz onde você está");
    case ::ProgramCommand::Time: return Said("diz a hora; duas vezes seguidas, a data");
    case ::ProgramCommand::ZoomIn: return Said("aumenta o tamanho da tela");
    case ::ProgramCommand::ZoomOut: return Said("diminui o tamanho da tela");
    case ::ProgramCommand::ZoomNormal: return Said("volta ao tamanho normal");
    case ::ProgramCommand::NextColours: return Said("troca as cores");
  }
  // Reached only for a command without a case above; Describe then treats the stroke as an
  // ordinary key.
  return std::nullopt;
}

const char* AccentName(winkeys::Accent accent) {
  switch (accent) {
    case winkeys::Accent::Grave: return "acento grave: acentua a próxima letra";
    case winkeys::Accent::Acute: return "acento agudo: acentua a próxima letra";
    case winkeys::Accent::Circumflex: return "acento circunflexo: acentua a próxima letra";
    case winkeys::Accent::Tilde: return "til: acentua a próxima letra";
    case winkeys::Accent::Diaeresis: return "trema: acentua a próxima letra";
    case winkeys::Accent::Ring: return "anel: acentua a próxima letra";
    case winkeys::Accent::Cedilla: return "cedilha: acentua a próxima letra";
    case winkeys::Accent::Caron: return "caron: acentua a próxima letra";
    case winkeys::Accent::Macron: return "mácron: acentua a próxima letra";
    case winkeys::Accent::Other: break;
  }
  // Serves Accent::Other, and any value without a case, with a phrase that names no particular
  // accent.
  return "acento: acentua a próxima letra";
}

// Letters of Windows-1252: the ASCII ones, Latin-1's (without × and ÷) and Š Œ Ž Ÿ ƒ ª º µ with their small forms.
bool IsCapitalLetter(std::uint8_t c) {
  // 0xD7 is the multiplication sign in the middle of Latin-1's capitals. For example 0xC1 (Á) lies
  // in the range and counts as a capital, while 0xD7 does not.
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C || c == 0x8E ||
         c == 0x9F;
}
bool IsLetter(std::uint8_t c) {
  // The small Latin-1 letters run from 0xDF (ß) to 0xFF (ÿ), with the division sign 0xF7 left out.
  return IsCapitalLetter(c) || (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7) || c == 0x9A || c == 0x9C ||
         c == 0x9E || c == 0x83 || c == 0xAA || c == 0xBA || c == 0xB5;
}
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// A printable character typed into a field: said, then its own recording.
Description Typing(std::uint8_t c) {
  // Capitals must be tested first, since IsLetter accepts them too. So 0xC1 gives the capital's
  // phrase, 0xE1 the plain letter's, '7' the number's and '+' the bare verb.
  const char* text = IsCapitalLetter(c) ? "digita a letra maiúscula"
                     : IsLetter(c)      ? "digita a letra"
                     : IsDigit(c)       ? "digita o número"
                                        : "digita";
  return {"", text, c};
}

// A character a field's key handler and the field act on.
Description FieldCharacter(Place place, std::uint8_t c) {
  // Enter is split off because its effect depends on the field; in the calculator's result field
  // it does nothing.
  if (c == 13) {
    switch (place) {
      case Place::Editor: return Said("começa uma nova linha");
      case Place::EmailAddress: return Said("envia o texto do editor por e-mail para este endereço");
      case Place::CalculatorExpression: return Said("calcula a conta e lê o resultado");
      default: return Nothing();
    }
  }
  // These are the control codes that Ctrl with a letter types, numbered by the letter's place in
  // the alphabet: 3 is Ctrl+C, 22 Ctrl+V, 24 Ctrl+X and 26 Ctrl+Z. Code 8 is Backspace and 10 is
  // Ctrl+Enter.
  switch (c) {
    case 8: return Said("apaga o caractere à esquerda");
    case 3: return Said("copia o texto selecionado");
    case 22: return Said("cola");
    case 24: return Said("recorta o texto selecionado");
    case 26: return Said("desfaz");
    case 10: return place == Place::Editor ? Said("começa uma nova linha") : Nothing();
    default: break;
  }
  // Must come after the switch, which has already answered the control codes that do act; Typing
  // then receives only codes from 32 up, without 127.
  if (c < 32 || c == 127) return Nothing();  // other control characters do nothing in a field
  return Typing(c);
}

// A caret move in a field, and the same with Shift, which selects.
struct Move {
  const char* moves;
  const char* selects;
};

// Gives both phrases of a move and leaves the choice by Shift to EditingKey. Ctrl changes Left,
// Right, Home and End, but not the line and page keys.
std::optional<Move> MoveOf(const KeyStroke& key, bool multiLine) {
  const bool word = key.ctrl;
  switch (key.vk) {
    case winkeys::VK_LEFT:
      if (word) return Move{"vai para a palavra anterior", "seleciona até a palavra anterior"};
      return Move{"move o cursor um caractere para a esquerda", "seleciona o caractere à esquerda"};
    case winkeys::VK_RIGHT:
      if (word) return Move{"vai para a próxima palavra", "seleciona até a próxima palavra"};
      return Move{"move o cursor um caractere para a direita", "seleciona o caractere à direita"};
    case winkeys::VK_HOME:
      // Without lines to move by, Home in a single-line field reaches the start of the text with
      // or without Ctrl; End below works the same way.
      if (word || !multiLine) return Move{"vai para o início do texto", "seleciona até o início do texto"};
      return Move{"vai para o início da linha", "seleciona até o início da linha"};
    case winkeys::VK_END:
      if (word || !multiLine) return Move{"vai para o fim do texto", "seleciona até o fim do texto"};
      return Move{"vai para o fim da linha", "seleciona até o fim da linha"};
    default: break;
  }
  if (!multiLine) return std::nullopt;  // a single-line field has no lines or pages to move by
  switch (key.vk) {
    case winkeys::VK_UP: return Move{"sobe uma linha", "seleciona até a linha de cima"};
    case winkeys::VK_DOWN: return Move{"desce uma linha", "seleciona até a linha de baixo"};
    case winkeys::VK_PRIOR: return Move{"sobe uma página", "seleciona até a página de cima"};
    case winkeys::VK_NEXT: return Move{"desce uma página", "seleciona até a página de baixo"};
    default: return std::nullopt;
  }
}

// The editing keys a Windows field has: caret moves and selection, Delete and Insert.
std::optional<Description> EditingKey(Place place, const KeyStroke& key) {
  // InField has already dealt with Alt alone, so from there this stops only Ctrl with Alt.
  if (key.alt) return std::nullopt;
  if (key.vk == winkeys::VK_DELETE) {
    if (key.shift && key.ctrl) return std::nullopt;
    if (key.shift) return Said("recorta o texto selecionado");
    if (key.ctrl) return Said("apaga até o fim da palavra");
    return Said("apaga o caractere à direita");
  }
  if (key.vk == winkeys::VK_INSERT) {
    // Equal flags mean neither or both are held, and Insert then has no editing action. Past this
    // line exactly one is down, so testing Shift is enough to tell paste from copy.
    if (key.shift == key.ctrl) return std::nullopt;
    return Said(key.shift ? "cola" : "copia o texto selecionado");
  }
  // The editor is the only place treated as multi-line, so Up, Down and the page keys give no move
  // in the other fields.
  const auto move = MoveOf(key, place == Place::Editor);
  if (!move) return std::nullopt;
  return Said(key.shift ? move->selects : move->moves);
}

// The order decides the answer: a stroke that matches a menu item is described as that command
// even if it would also type a character, and the editing keys are tried only when no character
// comes of the stroke.
Description InField(Place place, const Key& key) {
  const KeyStroke& stroke = key.stroke;
  if (stroke.vk == VK_APPS) return Said("abre o menu do campo");
  if (auto command = MenuCommand(place, stroke)) return *command;
  if (stroke.alt && !stroke.ctrl) {
    if (stroke.vk == winkeys::VK_BACK) return Said("desfaz");
    return Nothing();  // Alt with a key that is no command types nothing
  }
  // Tested before the character lookup because a dead key types nothing by itself: it waits for
  // the next letter.
  if (key.deadKey) return stroke.ctrl ? Nothing() : Said(AccentName(*key.deadKey));
  if (const auto c = winkeys::windowsCharFor(stroke)) return FieldCharacter(place, *c);
  if (auto editing = EditingKey(place, stroke)) return *editing;
  return Nothing();
}

Description OnMainMenu(std::uint8_t c) {
  switch (c) {
    case 't': case 'T': return Said("abre o editor de texto");
    case 'c': case 'C': return Said("abre a calculadora");
    case 'a': case 'A': return Said("abre a ajuda");
    case 's': case 'S': return Said("abre a tela sobre este software");
    case 'r': case 'R': return Said("repete as opções");
    case 'f': case 'F': return Said("fecha o Vozinda");
    default: return Nothing();  // the error sound
  }
}

// Changes only ASCII letters: 'f' (102) becomes 'F' (70), while an accented letter comes back
// unchanged.
std::uint8_t Upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c; }

Description InDocuments(const KeyStroke& key) {
  if (!key.alt) {
    // Shift and Ctrl are not looked at, so Ctrl+Home is described like Home.
    switch (key.vk) {
      case winkeys::VK_UP: return Said("vai para o documento anterior");
      case winkeys::VK_DOWN: return Said("vai para o próximo documento");
      case winkeys::VK_HOME: return Said("vai para o primeiro documento");
      case winkeys::VK_END: return Said("vai para o último documento");
      default: break;
    }
  }
  const auto c = winkeys::windowsCharFor(key);
  if (!c) return Nothing();
  if (*c == 13) return Said("abre o documento escolhido no editor");
  // Comes before the letter search, so F closes the list and cannot jump to a document whose name
  // starts with it.
  if (*c == 27 || Upper(*c) == 'F') return Said("fecha a lista sem abrir um documento");
  if (IsLetter(*c) || IsDigit(*c)) {
    // The character is one Windows-1252 byte and is converted to UTF-8 before it joins the phrase,
    // since a code above 127 such as 0xC1 takes two bytes there. Its case is kept as typed.
    return {"", "vai para o próximo documento que começa com " + cp1252::toUtf8(std::string(1, static_cast<char>(*c))),
            std::nullopt};
  }
  return Nothing();
}

Description OnScreen(Place place, const Key& key) {
  const KeyStroke& stroke = key.stroke;
  // Menu items come first, so on the about screen the character tests further down see F and R
  // only when no item matched the stroke.
  if (auto command = MenuCommand(place, stroke)) return *command;
  if (place == Place::Documents) return InDocuments(stroke);
  if (key.deadKey) return Nothing();
  const auto c = winkeys::windowsCharFor(stroke);
  if (!c) return Nothing();
  switch (place) {
    case Place::MainMenu: return OnMainMenu(*c);
    case Place::About:
      if (Upper(*c) == 'F') return Named("Fechar.mp3", "Fechar");
      if (Upper(*c) == 'R') return Said("repete a apresentação");
      return Nothing();
    case Place::Help: return Upper(*c) == 'F' ? Said("fecha a ajuda") : Nothing();
    default: return Nothing();
  }
}

}  // namespace

// Each test relies on those before it: with the system key ruled out, program-wide commands win
// over whatever the place itself would do with the stroke.
Description Describe(Place place, const Key& key) {
  const KeyStroke& stroke = key.stroke;
  if (stroke.super) return Nothing();  // the system's keys, never the program's
  if (auto command = ProgramWide(place, stroke)) return *command;
  if (stroke.alt && !stroke.ctrl && stroke.vk == VK_F4)
    return Said(place == Place::MainMenu ? "fecha o Vozinda" : "fecha esta tela");
  // Shift is not tested, because with two calculator fields going forward or back reaches the same
  // one. Tab is answered here for every place, so no field describes it as a typed character.
  if (stroke.vk == winkeys::VK_TAB && !stroke.ctrl && !stroke.alt) {
    if (place == Place::CalculatorExpression) return Said("passa para o campo Resultado");
    if (place == Place::CalculatorResult) return Said("passa para o campo Expressão");
    return Nothing();
  }
  // Must precede InField, whose Alt branch would answer that such a key does nothing.
  if (key.keypadDigit && stroke.alt && !stroke.ctrl)
    return Said("com Alt, os números do teclado numérico digitam o caractere do seu código ao soltar o Alt");
  // An unlisted place still gets the answers above, but has no keys of its own to describe.
  if (place == Place::Other) return Nothing();
  return IsField(place) ? InField(place, key) : OnScreen(place, key);
}

}  // namespace keyhelp
