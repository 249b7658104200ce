// Editing by ear with real key events, in each kind of talking field: the
// editor's multi-line field, the calculator's expression and the e-mail
// address (heard on the editor's player). Each key is pressed well after the
// one before, so what it says is heard whole; a play is written as its file
// (or its text, for speech), "^" when it was played higher, "~" when cut off.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>

#include "CharPrompts.h"
#include "EditorFixture.h"
#include "Fields.h"
#include "MemoParagraphs.h"
#include "Unit4.h"

namespace {

using Step = std::function<void()>;

// The fixture's key presses, for the steps below.
struct Keys : ScreenTest {
  using ScreenTest::KeyTarget;
  using ScreenTest::Press;
  using ScreenTest::Type;
};

Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return [=] { Keys::Press(key, modifiers); };
}
Step Char(char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return [=] { Keys::Type(c, modifiers); };
}
// Caps Lock as X11 hands it over: the modifiers as they were before the key, the lock bit among them.
Step CapsLock(bool wasOn) {
  return [=] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier, 66, 0xFFE5, wasOn ? 0x2 : 0x0);
    QApplication::sendEvent(Keys::KeyTarget(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier, 66, 0xFFE5, wasOn ? 0x0 : 0x2);
    QApplication::sendEvent(Keys::KeyTarget(), &release);
  };
}
Step BareCtrl() {
  return [] {
    QTest::keyPress(Keys::KeyTarget(), Qt::Key_Control);
    QTest::keyRelease(Keys::KeyTarget(), Qt::Key_Control);
  };
}

constexpr std::uint32_t kQuiet = 10000;  // the editor's and the calculator's announcements have ended
constexpr std::uint32_t kStep = 3000;    // longer than anything one key says here

class EditingByEarTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    engine.defaultLengthMs = 1500;
  }

  // Runs the steps one kStep apart from kQuiet on the screen's focused field, with
  // prepare run first; returns what the player played from kQuiet on.
  std::vector<std::string> Run(Screen* screen, MediaPlayer& player, const std::function<void()>& prepare,
                               const std::vector<Step>& steps) {
    clock.At(kQuiet, prepare);
    std::uint32_t at = kQuiet + 100;
    for (const Step& step : steps) {
      clock.At(at, step);
      at += kStep;
    }
    clock.At(at, [screen] {
      for (int i = 0; i < 2; ++i)
        if (auto* open = qobject_cast<Screen*>(QApplication::activeModalWidget())) open->Close();
      (void)screen;
    });
    screen->ShowModal();
    std::vector<std::string> heard;
    for (const auto& play : media.plays()) {
      if (play.channel != player.Channel() || play.start < kQuiet) continue;
      heard.push_back(play.file + (play.pitch > 1.0 ? "^" : "") + (play.cutAt ? "~" : ""));
    }
    return heard;
  }

  static void SetMemo(const QString& text, int caret) {
    Texto->Memo1->SetText(text);
    QTextCursor cursor = Texto->Memo1->textCursor();
    cursor.setPosition(caret);
    Texto->Memo1->setTextCursor(cursor);
  }
};

TEST_F(EditingByEarTest, TheEditorSaysEachMoveDeletionAndSelectionAndCapitalsAreHigher) {
  // From the end of the first line: "Ab" typed, the caret moved, the "A" deleted,
  // the line before the caret selected and typed over.
  const auto heard = Run(Texto, Texto->MediaPlayer1, [] { SetMemo("Digite Seu Texto Aqui...", 24); },
                         {Char('A', Qt::ShiftModifier), Char('b'), Key(Qt::Key_Left), Key(Qt::Key_Left),
                          Key(Qt::Key_Right), Key(Qt::Key_Backspace), Key(Qt::Key_Home, Qt::ShiftModifier),
                          Char('x')});
  EXPECT_EQ(heard, (std::vector<std::string>{"65.mp3^", "66.mp3", "66.mp3", "65.mp3^", "66.mp3", "65.mp3^",
                                             "Digite Seu Texto Aqui...", "Selecionado.mp3", "88.mp3",
                                             "Selecao apagada.mp3"}));
  EXPECT_EQ(Texto->Text(), "xb");
}

TEST_F(EditingByEarTest, TheEditorSaysLinesBlankLinesTheEndsUndoAndCapsLock) {
  const auto heard = Run(Texto, Texto->MediaPlayer1, [] { SetMemo("um\ndois\n\ntres", 0); },
                         {Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Down),
                          Key(Qt::Key_Home, Qt::ControlModifier), Key(Qt::Key_Left), Char('x'),
                          Key(Qt::Key_Z, Qt::ControlModifier), Key(Qt::Key_Z, Qt::ControlModifier), CapsLock(false),
                          CapsLock(true)});
  EXPECT_EQ(heard, (std::vector<std::string>{"dois", "Em branco.mp3", "tres", "Fim do texto.mp3",
                                             "Inicio do texto.mp3", "um", "Inicio do texto.mp3", "88.mp3",
                                             "Desfeito.mp3", "um", "Nada a desfazer.mp3", "Maiusculas ligadas.mp3",
                                             "Maiusculas desligadas.mp3"}));
  EXPECT_EQ(Texto->Memo1->Text(), "um\ndois\n\ntres");
}

TEST_F(EditingByEarTest, ALongSelectionIsSaidInPartAndABareCtrlStopsWhatFollows) {
  const QString line = QString(250, u'a');
  clock.At(kQuiet + 100 + 500, BareCtrl());  // while the selected text is being said
  const auto heard = Run(Texto, Texto->MediaPlayer1, [&] { SetMemo(line, 0); },
                         {Key(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier)});
  EXPECT_EQ(heard, (std::vector<std::string>{line.left(200).toStdString() + "~"}));
  EXPECT_EQ(Texto->SelLength(), 250u);
}

TEST_F(EditingByEarTest, ALongTextIsSaidFirstWordsFirstAndItsRestFollowsWithoutAGap) {
  // Cut after a comma: the comma's pause stays. Cut between words: the first piece has
  // no pause of its own, the rest is made while it sounds, and F9 says it again so.
  const std::string clauses = "Uma frase longa, feita para ser dita em duas partes sem pausa entre elas";
  const std::string words = "O editor fala cada tecla digitada e a leitura segue o cursor ate o fim";
  engine.defaultLengthMs = 900;  // both pieces and "Selecionado" within a step
  std::size_t madeByFirstSound = 0;
  clock.At(kQuiet + 100 + 1, [&] { madeByFirstSound = engine.texts.size(); });
  const auto heard = Run(Texto, Texto->MediaPlayer1,
                         [&] {
                           SetMemo(QString::fromStdString(clauses), 0);
                           engine.texts.clear();
                           engine.pausesAtEnd.clear();
                         },
                         {Key(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier),
                          [&] { SetMemo(QString::fromStdString(words), 0); },
                          Key(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier), Key(Qt::Key_F9)});
  const std::vector<std::string> wordsSaid = {"O editor fala cada tecla digitada e a",
                                              "leitura segue o cursor ate o fim", "Selecionado.mp3"};
  std::vector<std::string> expected = {"Uma frase longa,", "feita para ser dita em duas partes sem pausa entre elas",
                                       "Selecionado.mp3"};
  expected.insert(expected.end(), wordsSaid.begin(), wordsSaid.end());
  expected.insert(expected.end(), wordsSaid.begin(), wordsSaid.end());
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(engine.pausesAtEnd, (std::vector<bool>{true, true, false, true, false, true}));
  EXPECT_EQ(madeByFirstSound, 2u);
  std::vector<std::uint32_t> starts;
  for (const auto& play : media.plays())
    if (play.channel == Texto->MediaPlayer1.Channel() && play.start > kQuiet) starts.push_back(play.start);
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[1], starts[0] + engine.defaultLengthMs);
}

TEST_F(EditingByEarTest, ABareCtrlBeforeTheRestOfWhatAKeySaysIsUnderWaySilencesTheRestToo) {
  const auto heard = Run(Texto, Texto->MediaPlayer1,
                         [] { SetMemo("O editor fala cada tecla digitada e a leitura segue o cursor ate o fim", 0); },
                         {[] {
                           Keys::Press(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
                           BareCtrl()();  // before the event loop has run again
                         }});
  EXPECT_EQ(heard, (std::vector<std::string>{"O editor fala cada tecla digitada e a~"}));
}

TEST_F(EditingByEarTest, ACharacterIsFoundAcrossTheSoftBreaksOfALongParagraph) {
  // A paragraph this long is held in pieces; the text and its positions leave the breaks out.
  QString paragraph;
  while (paragraph.size() < 3 * memoparagraphs::kLongestBlock) paragraph += QStringLiteral("abcdefghi ");
  int softBreak = 0;
  const auto heard = Run(Texto, Texto->MediaPlayer1,
                         [&] {
                           SetMemo(paragraph, 0);
                           const QTextBlock second = Texto->Memo1->document()->begin().next();
                           ASSERT_TRUE(memoparagraphs::ContinuesParagraph(second));
                           softBreak = Texto->Memo1->TextPosition(second.position());
                           QTextCursor cursor = Texto->Memo1->textCursor();
                           cursor.setPosition(second.position());
                           Texto->Memo1->setTextCursor(cursor);
                         },
                         {Key(Qt::Key_Left), Key(Qt::Key_Right), Key(Qt::Key_Backspace)});
  const auto at = [&](int position) { return CharPromptName(UpperCaseChar(paragraph.at(position).toLatin1())); };
  EXPECT_EQ(heard, (std::vector<std::string>{at(softBreak - 1), at(softBreak), at(softBreak - 1)}));
  EXPECT_EQ(Texto->Memo1->Text(), paragraph.left(softBreak - 1) + paragraph.mid(softBreak));
}

TEST_F(EditingByEarTest, WithoutASpeechEngineALinePlaysTheErrorRecordingAndRecordingsStillSpeak) {
  engine.missing = true;
  const auto heard = Run(Texto, Texto->MediaPlayer1, [] { SetMemo("um\ndois", 0); },
                         {Key(Qt::Key_Down), Key(Qt::Key_Left), Key(Qt::Key_Home, Qt::ControlModifier)});
  EXPECT_EQ(heard, (std::vector<std::string>{"erro.mp3", "13.mp3", "Inicio do texto.mp3", "erro.mp3"}));
}

TEST_F(EditingByEarTest, TheExpressionSpeaksAsTypedAndTheResultStaysSilent) {
  const auto heard = Run(Form4, Form4->MediaPlayer1,
                         [] {
                           Form4->Edit1->setFocus();
                           Form4->Edit1->setText("7*X");
                           Form4->Edit2->setText("42");
                         },
                         {Key(Qt::Key_Home), Key(Qt::Key_Right), Key(Qt::Key_Right), Key(Qt::Key_Right),
                          Key(Qt::Key_Backspace), Char('x'), Key(Qt::Key_Up), Key(Qt::Key_Left, Qt::ShiftModifier),
                          Key(Qt::Key_Tab), Key(Qt::Key_Left), Key(Qt::Key_End), Key(Qt::Key_Backspace)});
  EXPECT_EQ(heard, (std::vector<std::string>{"55.mp3", "42.mp3", "88.mp3^", "Fim do texto.mp3", "88.mp3^",
                                             "120.mp3", "Inicio do texto.mp3", "120.mp3", "Selecionado.mp3"}));
  EXPECT_EQ(Form4->Edit1->text(), "7*x");
  EXPECT_EQ(Form4->Edit2->text(), "4");  // keys typed there are neither echoed nor said
}

TEST_F(EditingByEarTest, TheAddressEchoesAndSpeaksItsMovesOnTheEditorsPlayer) {
  // The address screen opens from the editor with its own text selected.
  const auto heard = Run(Texto, Texto->MediaPlayer1, [] { Press(Qt::Key_V, Qt::AltModifier); },
                         {Char('a'), Char('@'), Key(Qt::Key_Left), Key(Qt::Key_Home), Key(Qt::Key_End),
                          Key(Qt::Key_Backspace), Key(Qt::Key_Z, Qt::ControlModifier)});
  EXPECT_EQ(heard, (std::vector<std::string>{"65.mp3", "Selecao apagada.mp3", "64.mp3", "64.mp3", "65.mp3",
                                             "Fim do texto.mp3", "64.mp3", "Desfeito.mp3", "a@"}));
  EXPECT_EQ(email->Edit4->text(), "a@");
}

}  // namespace
