#include "Unit5.h"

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

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}
}  // namespace

TForm5::TForm5(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Sobre - VOZINDA"), TitleButtons::MinimizeMaximize),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Sobre, services.pump, services.speech),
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
  // Each line of the file stays a line of its own.
  const std::string text = JoinLines(ReadTextLines(AboutFilePath()));
  Memo1->SetText(QString::fromStdString(cp1252::toUtf8(text)));
  prompts_.PlayPrompt("Sobre este software.mp3", MediaPlayer1);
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
  // Long lines are said in pieces; blank lines are skipped, and a blank text is said to be so.
  std::vector<std::string> pieces;
  // The field shows each line of the file as a paragraph of its own.
  for (auto line = memoparagraphs::Paragraph::First(*Memo1->document()); line.IsValid(); line = line.Next())
    for (std::string& piece : readingtext::Pieces(cp1252::fromUtf8(line.Text().toStdString()), 160))
      pieces.push_back(std::move(piece));
  if (pieces.empty()) pieces.push_back("em branco");
  std::size_t next = 0;
  speech_.SayInTurn(
      [&]() -> std::optional<Speech::Part> {
        if (next == pieces.size()) return std::nullopt;
        return Speech::Part{pieces[next++], nullptr};
      },
      MediaPlayer1, nullptr);
}
