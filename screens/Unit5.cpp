#include "Unit5.h"

#include <algorithm>

#include "AboutText.h"
#include "CharPrompts.h"
#include "Cp1252.h"
#include "Fields.h"
#include "MemoParagraphs.h"
#include "ReadingText.h"

TForm5* Form5 = nullptr;

namespace {
const FontSpec kTitleFont{"Arial Black", 77};
const FontSpec kTextFont{"Arial", 43};
// The longest piece of a reading synthesised at once.
constexpr std::size_t kPieceBytes = 160;
// The bytes of the about file read and shown at once, between two looks at the keys.
constexpr std::size_t kReadPieceBytes = 64 * 1024;

}  // namespace

TForm5::TForm5(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Sobre - VOZINDA"), TitleButtons::MinimizeMaximize),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Sobre, services.pump, services.speech),
      pump_(services.pump),
      speech_(services.synthesizer, prompts_, services.pump) {
  setObjectName("Form5");
  setAccessibleName("Sobre este software");
  SetPromptPlayer(prompts_, MediaPlayer1, speech_);
  SetMainMenu({{"Repetir1", "&Repetir", 82, [this] { Repetir1Click(); }, {}},
               {"Fechar1", "&Fechar", 70, [this] { Fechar1Click(); }, {}}});
  QWidget* client = Client();
  Label1 = AddLabel(client, "Label1", {32, 24, 955, 109}, QString::fromUtf8("VOZINDA - Versão 1.0"), kTitleFont);
  Label1->setAccessibleName(QString::fromUtf8("Título: VOZINDA - Versão 1.0"));
  Memo1 = AddMemo(client, "Memo1", {32, 144, 953, 521}, kTextFont);
  Memo1->setEnabled(false);  // shows the text only: no focus, no input, no scrolling
  Memo1->setAccessibleName(QString::fromUtf8("Texto sobre o Vozinda"));
}

std::string TForm5::AboutFilePath() { return PromptSettings::Sobre.folder + "sobre.txt"; }

void TForm5::FormActivate() {
  Memo1->clear();
  // The file is read a piece at a time. One that cannot be opened, or whose first
  // piece cannot be read, is shown in the box and nothing plays; a short file
  // is all in its first piece. Each line of the file stays a line of its own.
  TextLineReader reader(AboutFilePath());
  std::string piece = reader.Next(kReadPieceBytes);
  // The recording starts before the text goes into the field, which takes a
  // while when the text is long: the screen is heard at once.
  prompts_.PlayPrompt("Sobre este software.mp3", MediaPlayer1);
  for (;;) {
    Memo1->AppendText(QString::fromStdString(cp1252::toUtf8(piece)));
    if (reader.AtEnd()) break;
    // Keys are answered between two pieces; "F" ends the reading.
    pump_.WaitPumping(0);
    if (IsClosePending() || !IsShowing()) return;
    piece = reader.Next(kReadPieceBytes);
  }
  prompts_.PlayPrompt("Sobre.mp3", MediaPlayer1);
}

void TForm5::FormKeyPress(std::uint8_t& key) {
  switch (UpperCaseChar(key)) {
    case 'F': Fechar1Click(); break;
    case 'R': prompts_.PlayPrompt("Sobre.mp3", MediaPlayer1); break;
    default: prompts_.PlayPrompt("erro.mp3", MediaPlayer1); break;
  }
}

void TForm5::Repetir1Click() { prompts_.PlayPrompt("Sobre.mp3", MediaPlayer1); }

void TForm5::Fechar1Click() {
  prompts_.PlayPrompt("Fechar.mp3", MediaPlayer1);
  // During the opening prompts the next one would cut "Fechar" off at once.
  if (IsActivating()) prompts_.WaitUntilSilent(MediaPlayer1);
  Close();
}

void TForm5::ProgramKeyPress(ProgramCommand command) {
  if (command != ProgramCommand::ReadAll) return Screen::ProgramKeyPress(command);
  ReadWithSpeech([this] { ReadText(); });
}

void TForm5::ReadText() {
  // A line of the file at a time, cut into pieces as it is reached, so a long text
  // starts at once; blank lines are skipped, and a blank text is said to be so.
  auto line = memoparagraphs::Paragraph::First(*Memo1->document());
  std::vector<std::string> pieces;  // the rest of the line being read, last first
  bool said = false;
  speech_.SayInTurn(
      [&]() -> std::optional<Speech::Part> {
        while (pieces.empty() && line.IsValid()) {
          // The field shows each line of the file as a paragraph of its own.
          pieces = readingtext::Pieces(cp1252::fromUtf8(line.Text().toStdString()), kPieceBytes);
          std::reverse(pieces.begin(), pieces.end());
          line = line.Next();
        }
        if (pieces.empty()) {
          if (said) return std::nullopt;
          pieces.push_back("em branco");
        }
        said = true;
        Speech::Part part{std::move(pieces.back()), nullptr};
        pieces.pop_back();
        return part;
      },
      MediaPlayer1, nullptr);
}
