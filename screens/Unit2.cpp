#include "Unit2.h"

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "Application.h"
#include "CharPrompts.h"
#include "Cp1252.h"
#include "Documents.h"
#include "Fields.h"
#include "MemoParagraphs.h"
#include "MemoText.h"
#include "PhoneticSpelling.h"
#include "ReadingText.h"
#include "Unit3.h"
#include "Unit7.h"
#include "UserSettings.h"

TTexto* Texto = nullptr;

namespace {
const FontSpec kMemoFont{"Arial", 35};
const char* const kCaption = "Editor de Textos - Vozinda";
const char* const kInitialText = "Digite Seu Texto Aqui...\n";
// Texts are synthesised whole before they sound: a piece this long takes a few
// milliseconds, the first piece of a reading about one.
constexpr std::size_t kPieceBytes = 160;
constexpr std::size_t kFirstPieceBytes = 60;
const char* const kWordEchoKey = "editor/wordEcho";
// A run of letters longer than this is no word to say.
constexpr int kLongestWord = 100;

// A paragraph of the field and its text, in the field's form and in Windows form.
struct ReadParagraph {
  explicit ReadParagraph(memoparagraphs::Paragraph at)
      : paragraph(at), text(at.IsValid() ? at.Text().toStdU16String() : std::u16string()),
        windows(memotext::ToWindows(text)),
        // One byte for each unit, as in nearly every paragraph (a pair of surrogates gives one byte):
        // offsets then map one to one, with no scan from the paragraph's start.
        oneToOne(windows.size() == text.size() &&
                 std::none_of(text.begin(), text.end(), [](char16_t u) { return u >= 0xD800 && u <= 0xDFFF; })) {}
  // Where a Windows offset of the paragraph stands in the field.
  int FieldPosition(std::size_t offset) const {
    return paragraph.FieldPosition(static_cast<int>(oneToOne ? offset : memotext::ToFieldPosition(text, offset)));
  }
  // The Windows offset of an offset of the field's text of the paragraph.
  std::size_t WindowsOffset(std::size_t offset) const {
    return oneToOne ? std::min(offset, windows.size()) : memotext::ToWindowsOffset(text, offset);
  }
  memoparagraphs::Paragraph paragraph;
  std::u16string text;
  std::string windows;
  bool oneToOne;
};

// True when nothing but blanks stands in the field from a position to its paragraph's end;
// looks at the field's blocks themselves, so the end of a long paragraph costs nothing.
bool OnlyBlanksToParagraphEnd(const QTextDocument& document, int position) {
  QTextBlock block = document.findBlock(position);
  for (int from = position - block.position(); block.isValid(); block = block.next(), from = 0) {
    const QString text = block.text();
    for (int i = std::max(from, 0); i < text.size(); ++i)
      if (!readingtext::IsBlankUnit(text[i].unicode())) return false;
    if (!memoparagraphs::ContinuesParagraph(block.next())) break;
  }
  return true;
}
}  // namespace

TTexto::TTexto(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8(kCaption), TitleButtons::SystemMenuOnly),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Texto, services.pump, services.speech),
      speech_(services.synthesizer, prompts_, services.pump),
      keeper_([this] { return KeptNow(); }, [&pump = services.pump] { return pump.clock().Ticks(); }) {
  setObjectName("Texto");
  setAccessibleName("Editor de texto");
  SetPromptPlayer(prompts_, MediaPlayer1, speech_);
  Memo1 = AddMemo(Client(), "Memo1", {8, 8, 985, 665}, kMemoFont);
  Memo1->setAccessibleName("Texto");
  Memo1->setAccessibleDescription(QString::fromUtf8("Cada tecla digitada é falada; Control S soletra a última palavra; F2 lê o texto a partir do cursor, F3 a linha, F4 liga o eco de palavras"));
  RestoreKeptText();
  SetKeyPressHandler(Memo1, [this](std::uint8_t& key) { Memo1KeyPress(key); });
  Memo1->installEventFilter(this);
  // A reading ends when the text or the caret changes under it.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { userActed_ = true; });
  connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (!movingCaret_) userActed_ = true;
  });
  // Every change of the text or the caret is kept, once changes pause.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { keeper_.Changed(); });
  connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] { keeper_.Changed(); });
  connect(Memo1, &MemoField::Undone, this, [this] { DocumentStepsUndone(); });
  connect(Memo1->document(), &QTextDocument::modificationChanged, this, [this] {
    UpdateTitle();
    keeper_.Changed();
  });
  keeper_.onWriteFailed = [this](const QString& message) {
    if (quietFailures_) {
      std::fprintf(stderr, "vozinda: %s\n", message.toLocal8Bit().constData());
      return;
    }
    prompts_.PlayPromptNow("Texto nao guardado.mp3", MediaPlayer1);
    Application::ShowFailure(message);
  };
  wordEcho_ = usersettings::ReadBool(kWordEchoKey, false);

  SetMainMenu({
      {"Arquivo1", "&Arquivo", 0, nullptr,
       {{"Novo1", "&Novo", 16462, [this] { Novo1Click(); }, {}},
        {"Abrir1", "&Abrir", 16449, [this] { Abrir1Click(); }, {}},
        {"Salvar1", "&Salvar", 16450, [this] { Salvar1Click(); }, {}},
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
  if (!keptFailure_.isEmpty()) {
    const QString failure = std::exchange(keptFailure_, QString());  // told once
    prompts_.PlayPromptNow("Texto guardado ilegivel.mp3", MediaPlayer1);
    Application::ShowFailure(failure);
  }
  prompts_.PlayPrompts(
      {"Editor de Texto.mp3", "Arquivo.mp3", "Editar.mp3", "Soletrar.mp3", "Email.mp3", "Repetir.mp3"}, MediaPlayer1);
}

void TTexto::Memo1KeyPress(std::uint8_t& key) {
  // The key has been echoed already, upper-cased, by the screen's key path (see Screen::TypeCharacters).
  // The character is typed after this handler, at the selection's start: the word before it is the one it ends.
  if (wordEcho_ && readingtext::EndsWord(key)) EchoWordBefore();
}

void TTexto::Novo1Click() {
  prompts_.PlayPrompt("Novo.mp3", MediaPlayer1);
  ReplaceDocument(QString(), QString());  // one undo step: Ctrl+Z brings the text back, a new text of no document yet
}

void TTexto::Abrir1Click() {
  prompts_.PlayPrompt("Abrir.mp3", MediaPlayer1);
  Documentos->ShowModal();
  if (const auto chosen = Documentos->TakeChosen()) OpenDocument(*chosen);
}

void TTexto::Salvar1Click() {
  prompts_.PlayPrompt("Salvar.mp3", MediaPlayer1);
  const QString text = Memo1->Text();
  const QString file = document_.isEmpty() ? documents::NewFileName(text, QDate::currentDate()) : document_;
  const QString failure = documents::Save(file, text);
  if (!failure.isEmpty()) {
    prompts_.PlayPromptNow("Documento nao salvo.mp3", MediaPlayer1);
    Application::ShowFailure(QString::fromUtf8("O documento %1 não pôde ser salvo: %2")
                                 .arg(QDir::toNativeSeparators(QDir(documents::Folder()).filePath(file)), failure));
    return;
  }
  SetDocument(file);
  Memo1->document()->setModified(false);
  SayAfterPrompt(u"Salvo como " + DocumentName().toStdU16String());
}

void TTexto::Fechar1Click() { Close(); }

void TTexto::Copiar1Click() {
  prompts_.PlayPrompt("Copiar.mp3", MediaPlayer1);
  Memo1->selectAll();
  if (Memo1->textCursor().hasSelection()) QGuiApplication::clipboard()->setText(Memo1->SelectedText());
}

void TTexto::Colar1Click() {
  prompts_.PlayPrompt("Colar.mp3", MediaPlayer1);
  const editspeech::FieldState before = editspeech::Kept(Memo1->State());
  Memo1->paste();  // replaces the selection, if any; kept to Windows-1252 by the field
  SayPaste(Memo1, before);
}

void TTexto::Recortar1Click() {
  prompts_.PlayPrompt("Recortar.mp3", MediaPlayer1);
  Memo1->selectAll();
  QTextCursor cursor = Memo1->textCursor();
  if (!cursor.hasSelection()) return;
  QGuiApplication::clipboard()->setText(Memo1->SelectedText());
  cursor.removeSelectedText();
  Memo1->setTextCursor(cursor);
}

void TTexto::Soletrar1Click() {
  if (Application::instance()->SecondPress(16467))
    SpellLastWordPhonetically();
  else
    SpellLastWord();
}

void TTexto::Enviarporemail1Click() {
  email->ShowModal();
  Close();
}

void TTexto::Repetir1Click() {
  prompts_.PlayPrompts({"Arquivo.mp3", "Editar.mp3", "Soletrar.mp3", "Email.mp3", "Repetir.mp3"}, MediaPlayer1);
}

std::string TTexto::SelectLastWord() {
  Memo1->selectAll();
  const std::string text = Text();
  const std::size_t start = memotext::LastWordStart(text);
  SetSelection(start, text.size() - start);
  return text.substr(start);
}

void TTexto::SpellLastWord() {
  const unsigned mine = ++spelling_;
  prompts_.ReadAloud(SelectLastWord(), MediaPlayer1, [this, mine] { return spelling_ == mine; });
}

void TTexto::SpellLastWordPhonetically() {
  const unsigned mine = ++spelling_;  // the letter-by-letter spelling under way ends here
  const auto goesOn = [this, mine] { return spelling_ == mine && !prompts_.Dropped(); };
  bool engine = true;
  bool started = false;  // the first sound cuts off what the player sounds; each next one follows
  for (const phonetic::Part& part : phonetic::Spelling(SelectLastWord())) {
    if (!part.recording && engine) {
      if (started) prompts_.WaitUntilSilent(MediaPlayer1);
      if (!goesOn()) return;
      try {
        speech_.SayNow(cp1252::fromUtf8(part.text), MediaPlayer1);
        started = true;
        continue;
      } catch (const SpeechError&) {
        engine = false;  // without the engine every letter is said by its recording
      }
    }
    for (char letter : part.letters) {
      if (started) prompts_.WaitUntilSilent(MediaPlayer1);
      if (!goesOn()) return;
      prompts_.PlayPromptNow(CharPromptName(UpperCaseChar(static_cast<std::uint8_t>(letter))), MediaPlayer1);
      started = true;
    }
  }
}

void TTexto::ProgramKeyPress(ProgramCommand command) {
  switch (command) {
    case ProgramCommand::ReadAll: ReadWithSpeech([this] { ReadAll(); }); return;
    case ProgramCommand::ReadLine: ReadWithSpeech([this] { ReadLine(); }); return;
    case ProgramCommand::WordEcho: ToggleWordEcho(); return;
    default: Screen::ProgramKeyPress(command); return;
  }
}

void TTexto::ReadAll() {
  // The text is taken a paragraph at a time from the caret on, never whole,
  // so a long text starts to sound as soon as a short one.
  using memoparagraphs::Paragraph;
  const QTextDocument& document = *Memo1->document();
  const int caret = Memo1->textCursor().selectionStart();
  // Each paragraph read is taken in Windows form once: a long one costs a single pass.
  const Paragraph atCaret = Paragraph::At(document, caret);
  std::optional<ReadParagraph> found;
  std::size_t next = 0;
  if (OnlyBlanksToParagraphEnd(document, caret)) {
    Paragraph after = atCaret.Next();
    while (after.IsValid() && after.Text().trimmed().isEmpty()) after = after.Next();
    if (after.IsValid()) {
      found.emplace(after);  // the reading goes on in the paragraphs after the caret's
    } else {
      found.emplace(Paragraph::First(document));  // nothing but blanks after the caret: the whole text
    }
  } else {
    found.emplace(atCaret);
    next = readingtext::WordStart(found->windows,
                                  found->WindowsOffset(static_cast<std::size_t>(atCaret.Offset(caret))));
  }
  ReadParagraph paragraph = std::move(*found);

  std::vector<std::string> pieces;  // the rest of the sentence being read, last first
  bool first = true;
  userActed_ = false;
  const bool readToEnd = speech_.SayInTurn(
      [&]() -> std::optional<Speech::Part> {
        if (!pieces.empty()) {
          Speech::Part part{std::move(pieces.back()), nullptr};
          pieces.pop_back();
          return part;
        }
        auto sentence = readingtext::NextSentence(paragraph.windows, next);
        while (!sentence) {
          const Paragraph after = paragraph.paragraph.Next();
          if (!after.IsValid()) {
            if (!first) return std::nullopt;
            first = false;  // a text of nothing but blanks
            return Speech::Part{"em branco", nullptr};
          }
          paragraph = ReadParagraph(after);
          sentence = readingtext::NextSentence(paragraph.windows, 0);
        }
        next = sentence->end;
        // The first sentence goes in shorter pieces, so the first sound comes at once.
        pieces = readingtext::Pieces(
            std::string_view(paragraph.windows).substr(sentence->start, sentence->end - sentence->start),
            first ? kFirstPieceBytes : kPieceBytes);
        first = false;
        std::reverse(pieces.begin(), pieces.end());
        const int start = paragraph.FieldPosition(sentence->start);
        Speech::Part part{std::move(pieces.back()), [this, start] { MoveCaretForReading(start); }};
        pieces.pop_back();
        return part;
      },
      MediaPlayer1, [this] { return !userActed_; });
  if (readToEnd) MoveCaretForReading(document.characterCount() - 1);
}

void TTexto::ReadLine() {
  // The line as shown: where the caret's row of the wrapped text starts and ends.
  QTextCursor line = Memo1->textCursor();
  line.clearSelection();
  line.movePosition(QTextCursor::StartOfLine);
  line.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
  const std::string text =
      memotext::ToWindows(Memo1->TextBetween(line.selectionStart(), line.selectionEnd()).toStdU16String());
  std::vector<std::string> pieces = readingtext::Pieces(text, kPieceBytes);
  if (pieces.empty()) pieces.push_back("em branco");
  std::reverse(pieces.begin(), pieces.end());
  userActed_ = false;
  speech_.SayInTurn(
      [&]() -> std::optional<Speech::Part> {
        if (pieces.empty()) return std::nullopt;
        Speech::Part part{std::move(pieces.back()), nullptr};
        pieces.pop_back();
        return part;
      },
      MediaPlayer1, [this] { return !userActed_; });
}

void TTexto::ToggleWordEcho() {
  wordEcho_ = !wordEcho_;
  usersettings::WriteBool(kWordEchoKey, wordEcho_);
  prompts_.PlayPromptNow(wordEcho_ ? "Eco de Palavras Ligado.mp3" : "Eco de Palavras Desligado.mp3", MediaPlayer1);
}

void TTexto::EchoWordBefore() {
  // The word ends where the character is about to be typed: the selection's start, in its line.
  const int position = Memo1->textCursor().selectionStart();
  const QString paragraph = memoparagraphs::TextBefore(*Memo1->document(), position, kLongestWord + 1);
  const std::string before = memotext::ToWindows(paragraph.toStdU16String());
  const std::string word = readingtext::WordBefore(before, before.size());
  if (word.empty() || word.size() > kLongestWord) return;
  SpeechSound sound;
  try {
    sound = speech_.Synthesize(word);
  } catch (const SpeechError&) {
    return;  // without a speech engine the echo of the key is all there is
  }
  // Said from the event loop, once the key's character is in the field and its echo has ended,
  // as part of the key's own chain: a stop or a closing after the key silences it too.
  QMetaObject::invokeMethod(
      this,
      [this, echo = MediaPlayer1.Opens(), key = prompts_.speech().Current(), word, sound = std::move(sound)] {
        SpeechControl::Chain chain(prompts_.speech(), key);
        speech_.PlayAfter(echo, word, sound, MediaPlayer1, [this] { return IsShowing(); });
      },
      Qt::QueuedConnection);
}

void TTexto::MoveCaretForReading(int position) {
  QTextCursor cursor = Memo1->textCursor();
  cursor.setPosition(position);
  movingCaret_ = true;
  Memo1->setTextCursor(cursor);
  movingCaret_ = false;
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

orientation::Place TTexto::WhereAmI() const {
  orientation::Place place = Screen::WhereAmI();
  const std::u16string field = FieldText();
  const std::size_t caret =
      memotext::ToWindowsOffset(field, static_cast<std::size_t>(Memo1->TextPosition(Memo1->textCursor().position())));
  place.editor = orientation::PlaceInText(memotext::ToWindows(field), caret);
  if (!document_.isEmpty()) {
    place.editor->document = DocumentName().toStdString();  // the place's texts are UTF-8
    place.editor->modified = Modified();
  }
  return place;
}

void TTexto::OpenDocument(const QString& fileName) {
  const documents::Read read = documents::ReadDocument(fileName);
  if (!read.failure.isEmpty()) {
    prompts_.PlayErrorNow(MediaPlayer1);
    Application::ShowFailure(read.failure);
    return;
  }
  ReplaceDocument(read.text, fileName);  // one undo step; the file itself changes only when saved
  SayAfterPrompt(DocumentName().toStdU16String());
  if (read.replaced) prompts_.PlayPrompt("Caracteres trocados.mp3", MediaPlayer1);
}

void TTexto::SayAfterPrompt(const std::u16string& text) {
  const std::string said = memotext::ToWindows(text);
  try {
    const SpeechSound sound = speech_.Synthesize(said);
    speech_.PlayAfter(MediaPlayer1.Opens(), said, sound, MediaPlayer1, [this] { return IsShowing(); });
  } catch (const SpeechError&) {
    // without a speech engine the command's prompt is all there is
  }
}

void TTexto::RestoreKeptText() {
  TextKeeper::Found found = keeper_.Load();
  keptFailure_ = found.failure;
  // An empty kept text (after Novo) starts as the first run does.
  if (!found.kept || found.kept->text.empty()) {
    Memo1->SetText(QString::fromUtf8(kInitialText));
    Memo1->moveCursor(QTextCursor::End);  // the caret waits at the start of the empty second line
    return;
  }
  const QString text = WindowsText(QString::fromStdU16String(found.kept->text));
  Memo1->SetText(text);
  QTextCursor caret = Memo1->textCursor();
  caret.setPosition(Memo1->FieldPosition(static_cast<int>(std::min<std::size_t>(found.kept->caret, text.size()))));
  Memo1->setTextCursor(caret);
  document_ = QString::fromStdU16String(found.kept->document);
  Memo1->document()->setModified(found.kept->modified);
  UpdateTitle();
}

documenttext::Kept TTexto::KeptNow() const {
  return {Memo1->Text().toStdU16String(), static_cast<std::size_t>(Memo1->TextPosition(Memo1->textCursor().position())),
          document_.toStdU16String(), Memo1->document()->isModified()};
}

void TTexto::ReplaceDocument(const QString& text, const QString& fileName) {
  DocumentStep before{0, document_, Modified()};
  Memo1->ReplaceText(text);
  before.undoHeight = Memo1->document()->availableUndoSteps();
  documentSteps_.push_back(before);
  SetDocument(fileName);
  Memo1->document()->setModified(false);
}

void TTexto::DocumentStepsUndone() {
  const int height = Memo1->document()->availableUndoSteps();
  while (!documentSteps_.empty() && documentSteps_.back().undoHeight > height) {
    // Saving now must not write the text brought back over the document it replaced.
    const DocumentStep step = documentSteps_.back();
    documentSteps_.pop_back();
    SetDocument(step.document);
    Memo1->document()->setModified(step.modified);
  }
}

void TTexto::SetDocument(const QString& fileName) {
  document_ = fileName;
  UpdateTitle();
  keeper_.Changed();
}

void TTexto::UpdateTitle() {
  const QString caption = QString::fromUtf8(kCaption);
  if (document_.isEmpty()) {
    setWindowTitle(caption);
    return;
  }
  setWindowTitle(DocumentName() + (Modified() ? QStringLiteral("*") : QString()) + QStringLiteral(" - ") + caption);
}

QString TTexto::DocumentName() const {
  return QString::fromStdU16String(documenttext::ShownName(document_.toStdU16String()));
}

bool TTexto::Modified() const { return Memo1->document()->isModified(); }

void TTexto::KeepText(bool quietly) {
  quietFailures_ = quietly;
  keeper_.KeepNow();
  quietFailures_ = false;
}

void TTexto::hideEvent(QHideEvent* event) {
  KeepText();
  Screen::hideEvent(event);
}

std::u16string TTexto::FieldText() const { return Memo1->Text().toStdU16String(); }

std::string TTexto::Text() const { return memotext::ToWindows(FieldText()); }

std::string TTexto::TextUtf8() const {
  QString text = Memo1->Text();
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text.toStdString();
}

std::size_t TTexto::SelStart() const {
  return memotext::ToWindowsOffset(FieldText(),
                                   static_cast<std::size_t>(Memo1->TextPosition(Memo1->textCursor().selectionStart())));
}

std::size_t TTexto::SelLength() const {
  const std::u16string field = FieldText();
  const QTextCursor cursor = Memo1->textCursor();
  return memotext::ToWindowsOffset(field, static_cast<std::size_t>(Memo1->TextPosition(cursor.selectionEnd()))) -
         memotext::ToWindowsOffset(field, static_cast<std::size_t>(Memo1->TextPosition(cursor.selectionStart())));
}

std::string TTexto::SelText() const { return Text().substr(SelStart(), SelLength()); }

void TTexto::SetSelection(std::size_t start, std::size_t length) {
  const std::u16string field = FieldText();
  QTextCursor cursor = Memo1->textCursor();
  cursor.setPosition(Memo1->FieldPosition(static_cast<int>(memotext::ToFieldPosition(field, start))));
  cursor.setPosition(Memo1->FieldPosition(static_cast<int>(memotext::ToFieldPosition(field, start + length))),
                     QTextCursor::KeepAnchor);
  Memo1->setTextCursor(cursor);
}
