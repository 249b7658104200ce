#include "Unit4.h"

#include <QLineEdit>

#include "Cp1252.h"
#include "Fields.h"
#include "Evaluator.h"
#include "NumberWords.h"
#include "ReadingText.h"

TForm4* Form4 = nullptr;

namespace {
const FontSpec kFieldFont{"Arial", 48};
// The longest piece of a reading synthesised at once.
constexpr std::size_t kPieceBytes = 160;

std::string TextOf(const QString& text) { return cp1252::fromUtf8(text.toStdString()); }
QString WidgetText(const std::string& text) { return QString::fromStdString(cp1252::toUtf8(text)); }
}  // namespace

TForm4::TForm4(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Calculadora - VOZINDA - Versão 1.0"), TitleButtons::SystemMenuOnly),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Calculadora, services.pump, services.speech),
      speech_(services.synthesizer, prompts_, services.pump) {
  setObjectName("Form4");
  setAccessibleName("Calculadora");
  SetPromptPlayer(prompts_, MediaPlayer1, speech_);
  QWidget* client = Client();
  Edit1 = AddEdit(client, "Edit1", {32, 88, 617, 63}, "", kFieldFont);
  Edit2 = AddEdit(client, "Edit2", {32, 184, 617, 63}, "", kFieldFont);
  // The expression is echoed as typed, not upper-cased; keys typed into the result are not echoed.
  SetFieldVoice(Edit1, {editspeech::Echo::AsTyped, &prompts_, &MediaPlayer1, &speech_});
  SetFieldVoice(Edit2, FieldVoice{});
  Edit1->setAccessibleName(QString::fromUtf8("Expressão"));
  Edit2->setAccessibleName(QStringLiteral("Resultado"));
  Edit1->setAccessibleDescription(QString::fromUtf8(
      "Digite uma operação com dois números, como 7 vezes 6, e tecle Enter para ouvir o resultado"));
  Edit2->setAccessibleDescription(QString::fromUtf8("O resultado da última operação; F2 lê o resultado por extenso"));
  SetMainMenu({
      {"Limpar1", "&Limpar", 76, [this] { Limpar1Click(); }, {}},
      {"Copiar1", "&Copiar", 67, [this] { Copiar1Click(); }, {}},
      {"Colar1", "Col&ar", 65, [this] { Colar1Click(); }, {}},
      {"Repetir1", "&Repetir", 82, [this] { Repetir1Click(); }, {}},
      {"Fechar1", "&Fechar", 70, [this] { Fechar1Click(); }, {}},
  });
  SetKeyPressHandler(Edit1, [this](std::uint8_t& key) { Edit1KeyPress(key); });
}

void TForm4::FormActivate() {
  prompts_.PlayPrompts({"Calculadora.mp3", "Limpar.mp3", "Copiar.mp3", "Colar.mp3", "Repetir.mp3", "Fechar.mp3"},
                        MediaPlayer1);
}

void TForm4::Edit1KeyPress(std::uint8_t& key) {
  if (key != 13) return;  // echoed as typed by the screen's key path (see Screen::TypeCharacters)
  // An overflow leaves this handler here: the result field keeps its text and nothing is said.
  const std::string result = Evaluate(TextOf(Edit1->text()));
  Edit2->setText(WidgetText(result));
  const std::string shown = TextOf(Edit2->text());
  if (shown == kUnknownOperationText) {
    prompts_.PlayPrompt("Operacao Desconhecida.mp3", MediaPlayer1);
  } else if (shown == kDivisionByZeroText) {
    prompts_.PlayPrompt("Divisao por Zero.mp3", MediaPlayer1);
  } else if (shown == kInvalidCharactersText) {
    prompts_.PlayPrompt("Caracteres Invalidos.mp3", MediaPlayer1);
  } else {
    Edit2->selectAll();
    // ReadAloud reads its own copy: an Enter pressed meanwhile cannot change what it goes on reading.
    prompts_.ReadAloud(TextOf(Edit2->selectedText()), MediaPlayer1);
  }
}

void TForm4::Limpar1Click() {
  Edit1->clear();
  Edit2->clear();
  prompts_.PlayPrompt("Limpar.mp3", MediaPlayer1);
}

void TForm4::Copiar1Click() {
  Edit2->selectAll();
  Edit2->copy();
  Edit2->setCursorPosition(0);  // no selection left; the caret at the start where the selection began
  prompts_.PlayPrompt("Copiar.mp3", MediaPlayer1);
}

void TForm4::Colar1Click() {
  const editspeech::FieldState before = editspeech::Kept(static_cast<LineField*>(Edit1)->State());
  Edit1->paste();
  prompts_.PlayPrompt("Colar.mp3", MediaPlayer1);
  SayPaste(Edit1, before);
}

void TForm4::Repetir1Click() {
  prompts_.PlayPrompts({"Limpar.mp3", "Copiar.mp3", "Colar.mp3", "Repetir.mp3", "Fechar.mp3"}, MediaPlayer1);
}

void TForm4::Fechar1Click() {
  prompts_.PlayPrompt("Fechar.mp3", MediaPlayer1);
  // During the opening prompts the next one would cut "Fechar" off at once.
  if (IsActivating()) prompts_.WaitUntilSilent(MediaPlayer1);
  Close();
}

void TForm4::ProgramKeyPress(ProgramCommand command) {
  if (command != ProgramCommand::ReadAll) return Screen::ProgramKeyPress(command);
  ReadWithSpeech([this] { ReadResult(); });
}

keyhelp::Place TForm4::KeyPlace() const {
  return focusWidget() == Edit2 ? keyhelp::Place::CalculatorResult : keyhelp::Place::CalculatorExpression;
}

orientation::Place TForm4::WhereAmI() const {
  orientation::Place place = Screen::WhereAmI();
  place.calculator = orientation::CalculatorPlace{Edit1->text().toStdString(), Edit2->text().toStdString()};
  return place;
}

void TForm4::ReadResult() {
  const std::string shown = TextOf(Edit2->text());
  // The words come in UTF-8; the speech takes the field's own code page. An error
  // text, or whatever the user typed into the field, is read as it stands.
  const auto words = numberwords::NumberText(shown);
  std::string text = words ? cp1252::fromUtf8(*words) : shown;
  if (readingtext::OnlyBlanksFrom(text, 0)) text = "em branco";
  // A piece at a time, the next synthesised while one sounds: a field of any
  // length starts at once, and a key waits at most for the piece sounding.
  readingtext::TextPieces pieces(text, kPieceBytes);
  speech_.SayInTurn(
      [&]() -> std::optional<Speech::Part> {
        auto piece = pieces.Next();
        if (!piece) return std::nullopt;
        return Speech::Part{std::move(*piece), nullptr};
      },
      MediaPlayer1, nullptr);
}
