/*
 * Fills a list with document names and lets the keyboard move through it, each move being shown
 * and then spoken. FormActivate loads files_ and adds one row per file in the same order, so a row
 * number is also the index into files_. Arrow keys, Home and End are caught in keyPressEvent and
 * go through ListKey, while letters, Enter and Esc arrive in FormKeyPress; moves from both end in
 * MoveTo. Enter stores the file name in chosen_ before closing, and TakeChosen hands it out
 * afterwards.
 */
#include "Unit7.h"

#include <QKeyEvent>
#include <QScrollArea>

#include <algorithm>

#include "CharPrompts.h"
#include "Cp1252.h"
#include "DocumentText.h"
#include "Documents.h"
#include "MemoText.h"

TDocumentos* Documentos = nullptr;

namespace {
const FontSpec kTitleFont{"Arial Black", 60};
const FontSpec kListFont{"Arial", 43};
const char* const kListStyle =
    "QListWidget { background-color: black; color: yellow; border: 2px solid yellow; }"
    "QListWidget::item:selected { background-color: yellow; color: black; }";
}  // namespace

TDocumentos::TDocumentos(Services& services, QWidget* parent)
    : Screen(parent, QStringLiteral("Documentos - Vozinda"), TitleButtons::SystemMenuOnly),
      MediaPlayer1(services.media),
      prompts_(PromptSettings::Documentos, services.pump, services.speech),
      speech_(services.synthesizer, prompts_, services.pump) {
  setObjectName("Documentos");
  setAccessibleName("Documentos");
  SetPromptPlayer(prompts_, MediaPlayer1, speech_);
  Label1 = AddLabel(Client(), "Label1", {32, 16, 955, 90}, QStringLiteral("Documentos"), kTitleFont);
  ListBox1 = new QListWidget(Client());
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFont(MakeFont(kListFont));
  ListBox1->setGeometry(32, 120, 955, 560);
  ListBox1->setStyleSheet(kListStyle);
  ListBox1->setFocusPolicy(Qt::NoFocus);  // the screen takes the keys and says where they land
  ListBox1->setAccessibleName(QStringLiteral("Documentos"));
  ListBox1->setAccessibleDescription(
      QString::fromUtf8("Setas para cima e para baixo escolhem o documento; Enter abre; Esc fecha"));
}

void TDocumentos::FormActivate() {
  // A choice nobody took at an earlier opening must not come back at this one.
  chosen_.reset();
  keyPressed_ = false;
  files_ = documents::List();
  ListBox1->clear();
  // Leaving here keeps the rest from running without a current row, which SayCurrent needs.
  if (files_.isEmpty()) {
    prompts_.PlayPrompt("Nenhum documento.mp3", MediaPlayer1);
    Close();
    return;
  }
  for (const QString& file : files_)
    ListBox1->addItem(QString::fromStdU16String(documenttext::ShownName(file.toStdU16String())));
  ListBox1->setCurrentRow(0);
  ShowCurrent();
  prompts_.PlayPrompt("Documentos.mp3", MediaPlayer1);
  // A key handled during this wait may already have moved the row or closed the screen, hence the
  // tests that follow it.
  prompts_.WaitUntilSilent(MediaPlayer1);
  if (!keyPressed_ && IsShowing() && !prompts_.Dropped()) SayCurrent();
}

void TDocumentos::FormKeyPress(std::uint8_t& key) {
  keyPressed_ = true;
  // F closes in either case, so it never reaches the letter search below.
  const std::uint8_t upper = UpperCaseChar(key);
  if (key == 13) {
    // The name comes from files_, not from the row's text, which ShownName may have changed for
    // display.
    if (ListBox1->currentRow() >= 0) chosen_ = files_.value(ListBox1->currentRow());
    Close();
  } else if (key == 27 || upper == 'F') {
    prompts_.PlayPromptNow("Fechar.mp3", MediaPlayer1);
    Close();
  } else if (const auto letter = cp1252::toUnicode(key); documenttext::IsLetterOrDigit(static_cast<char16_t>(letter))) {
    const std::vector<std::u16string> names = ShownNames();
    // With no current row currentRow() is -1, which would turn into a huge index if cast
    // unclamped.
    const std::size_t from = static_cast<std::size_t>(std::max(ListBox1->currentRow(), 0));
    if (const auto to = documenttext::NextStartingWith(names, from, static_cast<char16_t>(letter)))
      MoveTo(static_cast<int>(*to));
    else
      prompts_.PlayErrorNow(MediaPlayer1);  // no name starts with it
  } else {
    prompts_.PlayErrorNow(MediaPlayer1);
  }
  key = 0;
}

void TDocumentos::ListKey(int key) {
  keyPressed_ = true;
  // With three documents last is 2: Down on row 2 gives min(3, 2) = 2, so the name is said again
  // instead of the move wrapping round.
  const int last = ListBox1->count() - 1;
  const int row = ListBox1->currentRow();
  switch (key) {
    case Qt::Key_Up: MoveTo(std::max(row - 1, 0)); break;
    case Qt::Key_Down: MoveTo(std::min(row + 1, last)); break;
    case Qt::Key_Home: MoveTo(0); break;
    case Qt::Key_End: MoveTo(last); break;
    default: break;
  }
}

std::optional<QString> TDocumentos::TakeChosen() {
  std::optional<QString> chosen = std::move(chosen_);
  // Moving from an optional leaves it holding a moved-from value, so only the reset makes a second
  // call return nothing.
  chosen_.reset();
  return chosen;
}

void TDocumentos::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      // With Alt held, or with an empty list, the key is dropped and does not reach the base
      // class.
      if (!event->modifiers().testFlag(Qt::AltModifier) && ListBox1->count() > 0) ListKey(event->key());
      return;
    default: Screen::keyPressEvent(event);
  }
}

void TDocumentos::MoveTo(int row) {
  if (row < 0 || row >= ListBox1->count()) return;
  ListBox1->setCurrentRow(row);
  ShowCurrent();
  SayCurrent();
}

void TDocumentos::ShowCurrent() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  ListBox1->scrollToItem(item);  // within the list first, then the list within the screen
  const QRect place = ListBox1->visualItemRect(item);
  const QPoint start = ListBox1->viewport()->mapTo(Client(), QPoint(place.left(), place.center().y()));
  // The margin reaches from the row's centre past its edges: a row 60 high gives 38, its half plus
  // 8 pixels.
  ClientView()->ensureVisible(start.x(), start.y(), 0, place.height() / 2 + 8);
}

// Needs a valid current row, as item() gives null otherwise. The spoken place counts from one: row
// 0 of 5 is passed as 1 and 5.
void TDocumentos::SayCurrent() {
  const int row = ListBox1->currentRow();
  const std::u16string said = documenttext::NameAndPlace(ListBox1->item(row)->text().toStdU16String(),
                                                         static_cast<std::size_t>(row) + 1,
                                                         static_cast<std::size_t>(ListBox1->count()));
  ReadWithSpeech([&] { speech_.SayNow(memotext::ToWindows(said), MediaPlayer1); });
}

std::vector<std::u16string> TDocumentos::ShownNames() const {
  std::vector<std::u16string> names;
  for (int i = 0; i < ListBox1->count(); ++i) names.push_back(ListBox1->item(i)->text().toStdU16String());
  return names;
}
