#include "Unit2.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "CharPrompts.h"
#include "MemoText.h"
#include "Unit3.h"

TTexto* Texto = nullptr;

namespace {
const FontSpec kMemoFont{"Arial", 35};

// The field's paragraph and line separators as "\n".
QString WithLineFeeds(QString text) {
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

// A selection's text with its paragraph separators as "\n".
QString PlainSelection(const QTextCursor& cursor) { return WithLineFeeds(cursor.selectedText()); }
}  // namespace

TTexto::TTexto(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Editor de Textos - Vozinda"), TitleButtons::SystemMenuOnly),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Texto, services.pump, services.speech) {
  setObjectName("Texto");
  SetPromptPlayer(prompts_, MediaPlayer1);
  Memo1 = AddMemo(Client(), "Memo1", {8, 8, 985, 665}, kMemoFont);
  Memo1->setAccessibleName("Texto");
  Memo1->setAccessibleDescription(QString::fromUtf8("Cada tecla digitada é falada; Control S soletra a última palavra"));
  Memo1->setPlainText("Digite Seu Texto Aqui...\n");
  Memo1->moveCursor(QTextCursor::End);  // the caret waits at the start of the empty second line
  SetKeyPressHandler(Memo1, [this](std::uint8_t& key) { Memo1KeyPress(key); });
  Memo1->installEventFilter(this);

  SetMainMenu({
      {"Arquivo1", "&Arquivo", 0, nullptr,
       {{"Novo1", "&Novo", 16462, [this] { Novo1Click(); }, {}},
        {"N1", "-", 0, nullptr, {}},
        {"Fechar1", "&Fechar", 16454, [this] { Fechar1Click(); }, {}}}},
      {"Editar1", "&Editar", 0, nullptr,
       {{"Copiar1", "&Copiar", 16451, [this] { Copiar1Click(); }, {}},
        {"Colar1", "C&olar", 16470, [this] { Colar1Click(); }, {}},
        {"Recortar1", "&Recortar", 16472, [this] { Recortar1Click(); }, {}}}},
      {"Soletrar1", "&Soletrar", 16467, [this] { Soletrar1Click(); }, {}},
      {"Enviarporemail1", "En&viar por e-mail", 0, [this] { Enviarporemail1Click(); }, {}},
      {"Repetir1", "&Repetir", 32850, [this] { Repetir1Click(); }, {}},
  });
}

void TTexto::FormActivate() {
  prompts_.PlayPrompts(
      {"Editor de Texto.mp3", "Arquivo.mp3", "Editar.mp3", "Soletrar.mp3", "Email.mp3", "Repetir.mp3"}, MediaPlayer1);
}

void TTexto::Memo1KeyPress(std::uint8_t& key) {
  prompts_.PlayPromptNow(CharPromptName(UpperCaseChar(key)), MediaPlayer1);
}

void TTexto::Novo1Click() {
  prompts_.PlayPrompt("Novo.mp3", MediaPlayer1);
  Memo1->clear();
}

void TTexto::Fechar1Click() { Close(); }

void TTexto::Copiar1Click() {
  prompts_.PlayPrompt("Copiar.mp3", MediaPlayer1);
  Memo1->selectAll();
  const QTextCursor cursor = Memo1->textCursor();
  if (cursor.hasSelection()) QGuiApplication::clipboard()->setText(PlainSelection(cursor));
}

void TTexto::Colar1Click() {
  prompts_.PlayPrompt("Colar.mp3", MediaPlayer1);
  const QString text = QGuiApplication::clipboard()->text();
  if (!text.isEmpty()) Memo1->paste();  // replaces the selection, if any; kept to Windows-1252 by the field
}

void TTexto::Recortar1Click() {
  prompts_.PlayPrompt("Recortar.mp3", MediaPlayer1);
  Memo1->selectAll();
  QTextCursor cursor = Memo1->textCursor();
  if (!cursor.hasSelection()) return;
  QGuiApplication::clipboard()->setText(PlainSelection(cursor));
  cursor.removeSelectedText();
  Memo1->setTextCursor(cursor);
}

void TTexto::Soletrar1Click() { SpellLastWord(); }

void TTexto::Enviarporemail1Click() {
  email->ShowModal();
  Close();
}

void TTexto::Repetir1Click() {
  prompts_.PlayPrompts({"Arquivo.mp3", "Editar.mp3", "Soletrar.mp3", "Email.mp3", "Repetir.mp3"}, MediaPlayer1);
}

void TTexto::SpellLastWord() {
  Memo1->selectAll();
  const std::string text = Text();
  const std::size_t start = memotext::LastWordStart(text);
  SetSelection(start, text.size() - start);
  prompts_.ReadAloud(text.substr(start), MediaPlayer1);
}

bool TTexto::eventFilter(QObject* watched, QEvent* event) {
  // Tab belongs to focus navigation, and Memo1 is the only control to move to: it is never typed.
  if (watched == Memo1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return true;
  }
  return Screen::eventFilter(watched, event);
}

std::u16string TTexto::FieldText() const {
  // The raw text keeps non-breaking spaces; blocks are joined by U+2029.
  return Memo1->document()->toRawText().toStdU16String();
}

std::string TTexto::Text() const { return memotext::ToWindows(FieldText()); }

std::string TTexto::TextUtf8() const {
  QString text = WithLineFeeds(QString::fromStdU16String(FieldText()));
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text.toStdString();
}

std::size_t TTexto::SelStart() const {
  return memotext::ToWindowsOffset(FieldText(), static_cast<std::size_t>(Memo1->textCursor().selectionStart()));
}

std::size_t TTexto::SelLength() const {
  const std::u16string field = FieldText();
  const QTextCursor cursor = Memo1->textCursor();
  return memotext::ToWindowsOffset(field, static_cast<std::size_t>(cursor.selectionEnd())) -
         memotext::ToWindowsOffset(field, static_cast<std::size_t>(cursor.selectionStart()));
}

std::string TTexto::SelText() const { return Text().substr(SelStart(), SelLength()); }

void TTexto::SetSelection(std::size_t start, std::size_t length) {
  const std::u16string field = FieldText();
  QTextCursor cursor = Memo1->textCursor();
  cursor.setPosition(static_cast<int>(memotext::ToFieldPosition(field, start)));
  cursor.setPosition(static_cast<int>(memotext::ToFieldPosition(field, start + length)), QTextCursor::KeepAnchor);
  Memo1->setTextCursor(cursor);
}
