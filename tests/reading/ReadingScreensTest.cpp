// Reading aloud with the speech engine on the screens: the editor's F2 (from
// the caret, a sentence at a time, the caret following), F3 (the caret's line),
// F4 (word echo, kept in the settings) and the words it echoes; the
// calculator's and the about screen's F2; a missing engine. The engine and the
// sound device are doubles, the clock is the test's.
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QSettings>
#include <QTextLayout>

#include "EditorFixture.h"
#include "MemoParagraphs.h"
#include "ReadingText.h"
#include "Unit4.h"
#include "Unit5.h"
#include "UserSettings.h"

namespace {

constexpr std::uint32_t kQuiet = 8000;  // every screen's opening announcement has ended


struct Heard {
  std::string what;
  std::uint32_t start;
  std::optional<std::uint32_t> cutAt;
  bool operator==(const Heard&) const = default;
};
void PrintTo(const Heard& h, std::ostream* os) {
  *os << '"' << h.what << "\"@" << h.start;
  if (h.cutAt) *os << " cut@" << *h.cutAt;
}

std::vector<Heard> HeardOn(const FakeMediaDevice& media, const MediaPlayer& player, std::uint32_t from) {
  std::vector<Heard> heard;
  for (const auto& play : media.plays())
    if (play.channel == player.Channel() && play.start >= from) heard.push_back({play.file, play.start, play.cutAt});
  return heard;
}

// Sentences of about 35 characters, numbered, up to a length.
QString Sentences(int length) {
  QString text;
  for (int i = 1; text.size() < length; ++i) text += QStringLiteral("Esta e a frase numero %1 do texto. ").arg(i);
  return text.trimmed();
}

// What the settings file holds once the program has written what waits.
bool StoredWordEcho() {
  usersettings::Flush();
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "vozinda", "vozinda").value("editor/wordEcho").toBool();
}

}  // namespace

class ReadingTest : public EditorTest {
 protected:
  // A bare Ctrl: stops a reading.
  static void PressStop() { Press(Qt::Key_Control); }
  // The editor's text and caret (an offset of the text in Windows form).
  void SetText(const QString& text, std::size_t caret) {
    Texto->Memo1->SetText(text);
    Texto->SetSelection(caret, 0);
  }
  std::vector<Heard> EditorHeardFrom(std::uint32_t from) const { return HeardOn(media, Texto->MediaPlayer1, from); }
};

TEST_F(ReadingTest, F2ReadsFromTheCaretASentenceAtATimeWithTheCaretFollowing) {
  engine.lengths = {{"Dois, dois.", 1500}, {"Tres!", 1200}, {"Quatro", 800}};
  std::vector<std::size_t> carets;
  clock.At(kQuiet, [&] {
    SetText("Um. Dois, dois. Tres!\nQuatro", 6);  // inside "Dois": the reading starts at that word
    Press(Qt::Key_F2);
  });
  for (std::uint32_t t : {kQuiet + 100, kQuiet + 1600, kQuiet + 2800, kQuiet + 3700})
    clock.At(t, [&] { carets.push_back(Texto->SelStart()); });
  OpenEditor();
  EXPECT_EQ(engine.texts, (std::vector<std::string>{"Dois, dois.", "Tres!", "Quatro"}));
  EXPECT_EQ(EditorHeardFrom(kQuiet), (std::vector<Heard>{{"Dois, dois.", kQuiet, {}},
                                                         {"Tres!", kQuiet + 1500, {}},
                                                         {"Quatro", kQuiet + 2700, {}}}));
  // At each sentence's start while it is read, at the end of the text once all is read.
  EXPECT_EQ(carets, (std::vector<std::size_t>{4, 16, 23, 29}));
  EXPECT_EQ(Texto->Text(), "Um. Dois, dois. Tres!\r\nQuatro");  // reading changes nothing
}

TEST_F(ReadingTest, F2StoppedHalfWayGoesOnFromThatSentenceAndFromTheEndStartsOver) {
  std::size_t caretAtStop = 0;
  clock.At(kQuiet, [&] {
    SetText("Um. Dois. Tres.", 0);
    Press(Qt::Key_F2);  // "Um." at kQuiet, "Dois." at +2000
  });
  clock.At(kQuiet + 3000, [&] {
    PressStop();
    caretAtStop = Texto->SelStart();
  });
  clock.At(kQuiet + 5000, [] { Press(Qt::Key_F2); });  // goes on: "Dois.", "Tres."
  clock.At(kQuiet + 10000, [] { Press(Qt::Key_F2); });  // the caret is at the end: all again
  OpenEditor(kQuiet + 20000);
  EXPECT_EQ(caretAtStop, 4u);
  EXPECT_EQ(EditorHeardFrom(kQuiet), (std::vector<Heard>{{"Um.", kQuiet, {}},
                                                         {"Dois.", kQuiet + 2000, kQuiet + 3000},
                                                         {"Dois.", kQuiet + 5000, {}},
                                                         {"Tres.", kQuiet + 7000, {}},
                                                         {"Um.", kQuiet + 10000, {}},
                                                         {"Dois.", kQuiet + 12000, {}},
                                                         {"Tres.", kQuiet + 14000, {}}}));
}

TEST_F(ReadingTest, TypingDuringAReadingEndsItAndTypesAtTheSentenceRead) {
  clock.At(kQuiet, [&] {
    SetText("Um. Dois.", 0);
    Press(Qt::Key_F2);
  });
  clock.At(kQuiet + 2500, [] { Type('x'); });  // during "Dois."
  OpenEditor(kQuiet + 10000);
  EXPECT_EQ(EditorHeardFrom(kQuiet), (std::vector<Heard>{{"Um.", kQuiet, {}},
                                                         {"Dois.", kQuiet + 2000, kQuiet + 2500},
                                                         {"88.mp3", kQuiet + 2500, {}}}));
  EXPECT_EQ(Texto->Text(), "Um. xDois.");
}

TEST_F(ReadingTest, F2CutsOffTheAnnouncementAndEndsWithTheEditor) {
  clock.At(1500, [&] {  // during "Editor de Texto.mp3"
    SetText("Um.", 0);
    Press(Qt::Key_F2);
  });
  clock.At(kQuiet + 4000, [&] {
    SetText("Um. Dois.", 0);
    Press(Qt::Key_F2);
  });
  clock.At(kQuiet + 5000, [] { Texto->Close(); });  // during "Um.": "Dois." is never said
  OpenEditor();
  const auto heard = EditorHeardFrom(0);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], (Heard{"Editor de Texto.mp3", 1000, 1500}));
  EXPECT_EQ(heard[1], (Heard{"Um.", 1500, {}}));
  EXPECT_EQ(EditorHeardFrom(kQuiet + 4000), (std::vector<Heard>{{"Um.", kQuiet + 4000, {}}}));
}

TEST_F(ReadingTest, MovingTheCaretEndsTheReadingAndSilencesIt) {
  clock.At(kQuiet, [&] {
    SetText("Um. Dois.", 0);
    Press(Qt::Key_F2);
  });
  clock.At(kQuiet + 1000, [] { Press(Qt::Key_Right); });
  OpenEditor();
  // Right says the character it lands before.
  EXPECT_EQ(EditorHeardFrom(kQuiet), (std::vector<Heard>{{"Um.", kQuiet, kQuiet + 1000}, {"77.mp3", kQuiet + 1000, {}}}));
  EXPECT_EQ(Texto->SelStart(), 1u);  // where the user put it
}

TEST_F(ReadingTest, TheSpeechRateAndVolumeApplyToTheReading) {
  clock.At(kQuiet, [] { Press(Qt::Key_F6); });  // 1.25 times
  clock.At(kQuiet + 1000, [] { Press(Qt::Key_F7); });  // 90 %
  clock.At(kQuiet + 2000, [&] {
    SetText("Um. Dois.", 0);
    Press(Qt::Key_F2);
  });
  OpenEditor();
  // The two confirmations, then the reading, all at the new rate.
  EXPECT_EQ(engine.texts, (std::vector<std::string>{"Velocidade 1,25", "Volume 90 por cento", "Um.", "Dois."}));
  EXPECT_EQ(engine.rates, (std::vector<double>{1.25, 1.25, 1.25, 1.25}));
  EXPECT_EQ(EditorHeardFrom(kQuiet + 2000), (std::vector<Heard>{{"Um.", kQuiet + 2000, {}}, {"Dois.", kQuiet + 3600, {}}}));
  for (const auto& play : media.plays())
    if (play.file == "Dois.") {
      EXPECT_EQ(play.volume, 71);  // 3 dB down
    }
}

TEST_F(ReadingTest, F3ReadsTheCaretsLineOrSaysItIsBlank) {
  clock.At(kQuiet, [&] {
    SetText("linha um\nlinha dois\n\nfim", 12);  // in "linha dois"
    Press(Qt::Key_F3);
  });
  clock.At(kQuiet + 3000, [&] {
    Texto->SetSelection(22, 0);  // the empty third line
    Press(Qt::Key_F3);
  });
  OpenEditor();
  EXPECT_EQ(EditorHeardFrom(kQuiet), (std::vector<Heard>{{"linha dois", kQuiet, {}}, {"em branco", kQuiet + 3000, {}}}));
  EXPECT_EQ(Texto->SelStart(), 22u);  // F3 leaves the caret alone
}

// Where F2 starts in a text with a paragraph long enough to be held in pieces.
TEST_F(ReadingTest, F2StartsAtTheCaretsWordOrAfterItInALongParagraph) {
  const QString paragraph = Sentences(9000);
  const QString text = paragraph + "  \n \nFim.";
  const std::size_t inThird = paragraph.indexOf("numero 3") + 2;  // inside "numero"
  const std::pair<std::size_t, const char*> cases[] = {
      {static_cast<std::size_t>(text.size()) + 2, "Esta e a frase numero 1 do texto."},  // the end: all of it
      {static_cast<std::size_t>(paragraph.size()) + 1, "Fim."},  // only blanks left in the long paragraph
      {inThird, "numero 3 do texto."},
  };
  std::uint32_t at = kQuiet;
  engine.defaultLengthMs = 100;
  for (const auto& [caret, first] : cases) {
    clock.At(at, [&, caret = caret] {
      SetText(text, caret);
      engine.texts.clear();
      Press(Qt::Key_F2);
    });
    clock.At(at + 50, [&, first = first] {
      ASSERT_FALSE(engine.texts.empty());
      EXPECT_EQ(engine.texts.front(), first);
      PressStop();
    });
    at += 1000;
  }
  OpenEditor(at);
}

TEST_F(ReadingTest, TheEngineIsGivenTheWrittenFormsInWords) {
  clock.At(kQuiet, [&] {
    SetText(QString::fromUtf8("O Sr. Silva chega às 8h30. Fim."), 0);
    Press(Qt::Key_F2);
  });
  OpenEditor();
  EXPECT_EQ(engine.texts, (std::vector<std::string>{"O senhor Silva chega às oito horas e trinta minutos.", "Fim."}));
  // What was said is kept as written.
  EXPECT_EQ(Names(EditorPlaysFrom(kQuiet)), (std::vector<std::string>{"O Sr. Silva chega às 8h30.", "Fim."}));
}

TEST_F(ReadingTest, F2OnAnEmptyOrBlankTextSaysItIsBlank) {
  const QString texts[] = {"", "   ", "\n \n\t\n"};
  std::uint32_t at = kQuiet;
  for (const QString& text : texts) {
    clock.At(at, [text] {
      Texto->Memo1->SetText(text);
      Texto->Memo1->moveCursor(QTextCursor::End);
      Press(Qt::Key_F2);
    });
    at += 3000;
  }
  OpenEditor(at);
  EXPECT_EQ(engine.texts, std::vector<std::string>(std::size(texts), "em branco"));
  EXPECT_EQ(Names(EditorPlaysFrom(kQuiet)), std::vector<std::string>(std::size(texts), "em branco"));
}

// With a selection, F2 reads from the selection's start, whichever end holds the caret.
TEST_F(ReadingTest, F2WithASelectionReadsFromItsStart) {
  const std::pair<std::size_t, std::size_t> selections[] = {{4, 12}, {12, 4}};  // anchor, caret: "Dois. Tr"
  std::uint32_t at = kQuiet;
  for (const auto& [anchor, caret] : selections) {
    clock.At(at, [anchor, caret] {
      Texto->Memo1->SetText("Um. Dois. Tres.");
      QTextCursor cursor = Texto->Memo1->textCursor();
      cursor.setPosition(static_cast<int>(anchor));
      cursor.setPosition(static_cast<int>(caret), QTextCursor::KeepAnchor);
      Texto->Memo1->setTextCursor(cursor);
      Press(Qt::Key_F2);
    });
    at += 10000;
  }
  OpenEditor(at);
  EXPECT_EQ(engine.texts, (std::vector<std::string>{"Dois.", "Tres.", "Dois.", "Tres."}));
}

// The word a key ends is the one before the selection it replaces, at the selection's start.
TEST_F(ReadingTest, WordEchoTakesTheWordBeforeTheSelectionsStart) {
  const std::pair<std::size_t, std::size_t> selections[] = {{4, 8}, {8, 4}};  // anchor, caret: "azul"
  std::uint32_t at = kQuiet + 2000;
  clock.At(kQuiet, [] { Press(Qt::Key_F4); });
  for (const auto& [anchor, caret] : selections) {
    clock.At(at, [anchor, caret] {
      Texto->Memo1->SetText("casaazul");
      QTextCursor cursor = Texto->Memo1->textCursor();
      cursor.setPosition(static_cast<int>(anchor));
      cursor.setPosition(static_cast<int>(caret), QTextCursor::KeepAnchor);
      Texto->Memo1->setTextCursor(cursor);
      TypeText(",");
    });
    at += 5000;
  }
  OpenEditor(at);
  EXPECT_EQ(engine.texts, (std::vector<std::string>{"casa", "casa"}));
  EXPECT_EQ(Texto->Text(), "casa,");
}

// F3 reads the caret's line as shown: one row of a paragraph that wraps, not the paragraph.
TEST_F(ReadingTest, F3ReadsTheWrappedRowOfTheCaret) {
  const QString paragraph = Sentences(400);
  int rows = 0;
  clock.At(kQuiet, [&] {
    SetText(paragraph, 200);
    rows = Texto->Memo1->document()->firstBlock().layout()->lineCount();
    Press(Qt::Key_F3);
  });
  OpenEditor();
  ASSERT_GT(rows, 2) << "the paragraph wraps";
  ASSERT_EQ(engine.texts.size(), 1u);
  const std::string row = engine.texts.front();
  const std::size_t at = paragraph.toStdString().find(row);
  ASSERT_NE(at, std::string::npos) << row;
  EXPECT_LE(at, 200u);
  EXPECT_GE(at + row.size(), 200u) << "the row holds the caret";
  EXPECT_LT(row.size(), paragraph.size() / 2) << "one row, not the paragraph";
}

TEST_F(ReadingTest, F4SwitchesWordEchoSaysSoAndKeepsItForTheNextRun) {
  EXPECT_FALSE(Texto->WordEcho());  // off at first
  bool storedAfterFirst = false;
  clock.At(kQuiet, [] { Press(Qt::Key_F4); });
  clock.At(kQuiet + 2000, [&] {
    storedAfterFirst = StoredWordEcho();
    Press(Qt::Key_F4);
  });
  OpenEditor(kQuiet + 4000);
  EXPECT_TRUE(storedAfterFirst);
  EXPECT_FALSE(StoredWordEcho());
  EXPECT_EQ(EditorHeardFrom(kQuiet), (std::vector<Heard>{{"Eco de Palavras Ligado.mp3", kQuiet, {}},
                                                         {"Eco de Palavras Desligado.mp3", kQuiet + 2000, {}}}));
  EXPECT_TRUE(engine.texts.empty());

  // A new editor reads what was stored; an unreadable value counts as off.
  const std::pair<const char*, bool> stored[] = {{"true", true}, {"false", false}, {"sim", false}, {"", false}};
  for (const auto& [value, on] : stored) {
    QSettings(QSettings::IniFormat, QSettings::UserScope, "vozinda", "vozinda").setValue("editor/wordEcho", value);
    TTexto another(services, nullptr);
    EXPECT_EQ(another.WordEcho(), on) << '"' << value << '"';
  }
}

// A long paragraph is held in pieces; none of that is heard. The whole text wraps
// anywhere here (it holds a 1,001-letter run), so pieces may end inside a word.
TEST_F(ReadingTest, ALongParagraphIsReadSpelledAndEchoedAsOne) {
  const QString run(1001, u'x');
  const QString paragraph = Sentences(9000);
  std::vector<std::string> sentences;
  for (const QString& sentence : paragraph.split(QStringLiteral(". ")))
    sentences.push_back((sentence.endsWith(u'.') ? sentence : sentence + u'.').toStdString());
  const std::size_t start = run.size() + 2;  // the paragraph's Windows offset, after "\r\n"
  engine.defaultLengthMs = 100;
  std::size_t caretAfterReading = 0;
  std::string selected;
  std::vector<std::size_t> breaks;  // Windows offsets of the soft breaks that fall inside a word
  clock.At(kQuiet, [&] {
    SetText(run + u'\n' + paragraph, start);
    Press(Qt::Key_F2);
  });
  clock.At(kQuiet + 60000, [&] {
    caretAfterReading = Texto->SelStart();
    Texto->SetSelection(start + 8000, 30);
    selected = Texto->SelText();
    for (QTextBlock block = Texto->Memo1->document()->begin(); block.isValid(); block = block.next()) {
      const int at = Texto->Memo1->TextPosition(block.position());
      if (memoparagraphs::ContinuesParagraph(block) && paragraph[at - run.size() - 2].isLetter())
        breaks.push_back(static_cast<std::size_t>(at) + 1);
    }
  });
  clock.At(kQuiet + 61000, [] { Press(Qt::Key_F4); });
  clock.At(kQuiet + 63000, [&] {
    ASSERT_FALSE(breaks.empty());
    Texto->SetSelection(breaks.front(), 0);
    TypeText(" ");
  });
  OpenEditor(kQuiet + 70000);
  EXPECT_EQ(engine.texts.size(), sentences.size() + 1);
  engine.texts.resize(std::min(engine.texts.size(), sentences.size() + 1));
  const std::string echoed = engine.texts.back();
  engine.texts.pop_back();
  EXPECT_EQ(engine.texts, sentences);  // each sentence whole, none cut where a piece ends
  EXPECT_EQ(caretAfterReading, start + paragraph.size());
  EXPECT_EQ(selected, paragraph.mid(8000, 30).toStdString());
  // The word that ends at the soft break, the end of the piece before the caret.
  const QString before = paragraph.left(static_cast<int>(breaks.front() - start));
  const QString word = before.mid(before.lastIndexOf(u' ') + 1);
  EXPECT_EQ(echoed, word.toStdString());
}

struct WordEchoCase {
  const char* what;
  bool on;
  QString word;                                          // typed a second before time 0
  std::vector<std::pair<std::uint32_t, QString>> keys;  // then these, at their times ("\r" Enter, "\b" Backspace)
  std::vector<Heard> heard;                              // from time 0 on
};
void PrintTo(const WordEchoCase& c, std::ostream* os) { *os << c.what; }

class WordEchoTest : public ReadingTest, public ::testing::WithParamInterface<WordEchoCase> {};

TEST_P(WordEchoTest, TheKeyThatEndsAWordIsEchoedThenTheWordIsSaid) {
  const auto& c = GetParam();
  constexpr std::uint32_t kZero = kQuiet + 2000;
  if (c.on) clock.At(kQuiet, [] { Press(Qt::Key_F4); });
  clock.At(kZero - 1000, [&] {
    SetText("", 0);
    for (QChar ch : c.word) ch.unicode() < 128 ? TypeText(ch) : TypeCharacter(ch);
  });
  for (const auto& [at, key] : c.keys)
    clock.At(kZero + at, [key = key] {
      if (key == "\r") Press(Qt::Key_Return);
      else if (key == "\b") Press(Qt::Key_Backspace);
      else if (key == "F2") Press(Qt::Key_F2);
      else if (key == "close") Texto->Close();
      else TypeText(key);
    });
  OpenEditor(kZero + 10000);
  std::vector<Heard> heard;
  for (auto h : EditorHeardFrom(kZero)) {
    h.start -= kZero;
    if (h.cutAt) *h.cutAt -= kZero;
    heard.push_back(h);
  }
  EXPECT_EQ(heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WordEchoTest,
    ::testing::Values(
        WordEchoCase{"space", true, "casa", {{0, " "}}, {{"32.mp3", 0, {}}, {"casa", 1000, {}}}},
        WordEchoCase{"enter", true, "casa", {{0, "\r"}}, {{"13.mp3", 0, {}}, {"casa", 1000, {}}}},
        WordEchoCase{"full stop", true, "casa", {{0, "."}}, {{"46.mp3", 0, {}}, {"casa", 1000, {}}}},
        WordEchoCase{"comma after accented letters", true, QString::fromUtf8("ação"), {{0, ","}},
                     {{"44.mp3", 0, {}}, {"ação", 1000, {}}}},
        WordEchoCase{"inside a word", true, "cas", {{0, "a"}}, {{"65.mp3", 0, {}}}},
        WordEchoCase{"backspace says what it deletes", true, "casa", {{0, "\b"}}, {{"65.mp3", 0, {}}}},
        WordEchoCase{"a blank after a blank", true, "casa ", {{1500, " "}}, {{"casa", 0, 1500}, {"32.mp3", 1500, {}}}},
        WordEchoCase{"the next key during the echo cuts both", true, "casa", {{0, " "}, {500, "b"}},
                     {{"32.mp3", 0, 500}, {"66.mp3", 500, {}}}},
        WordEchoCase{"the next key cuts the word off", true, "casa", {{0, " "}, {1500, "b"}},
                     {{"32.mp3", 0, {}}, {"casa", 1000, 1500}, {"66.mp3", 1500, {}}}},
        WordEchoCase{"off", false, "casa", {{0, " "}}, {{"32.mp3", 0, {}}}},
        // A reading started on the player is another sound: the word waits for no end of it.
        WordEchoCase{"a reading started during the echo", true, "casa", {{0, " "}, {500, "F2"}},
                     {{"32.mp3", 0, 500}, {"casa", 500, {}}}},
        // A closed editor says nothing more.
        WordEchoCase{"the editor closed during the echo", true, "casa", {{0, " "}, {500, "close"}}, {{"32.mp3", 0, {}}}},
        WordEchoCase{"a run too long to be a word", true, QString(101, u'a'), {{0, " "}}, {{"32.mp3", 0, {}}}}));

// A word echo belongs to the key that ended the word: a stop after that key, or
// before it when the key was pressed before the stop, silences the word too.
struct EchoStopCase {
  const char* what;
  std::uint64_t stopAt;    // the stop's timestamp
  std::uint64_t spaceAt;   // the space's
  bool stopFirst;          // the stop is handled before the space
};
void PrintTo(const EchoStopCase& c, std::ostream* os) { *os << c.what; }

class WordEchoStopTest : public ReadingTest, public ::testing::WithParamInterface<EchoStopCase> {};

TEST_P(WordEchoStopTest, TheWordOfAKeyBeforeAStopIsNotSaid) {
  const auto& c = GetParam();
  constexpr std::uint32_t kZero = kQuiet + 2000;
  const auto send = [](QEvent::Type type, int key, const QString& text, std::uint64_t timestamp) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(KeyTarget(), &event);
  };
  clock.At(kQuiet, [] { Press(Qt::Key_F4); });
  clock.At(kZero - 1000, [&] {
    SetText("", 0);
    TypeText("casa");
  });
  clock.At(kZero, [&] {
    const auto space = [&] { send(QEvent::KeyPress, Qt::Key_Space, " ", c.spaceAt); };
    const auto stop = [&] {
      send(QEvent::KeyPress, Qt::Key_Control, QString(), c.stopAt);
      send(QEvent::KeyRelease, Qt::Key_Control, QString(), c.stopAt);
    };
    if (c.stopFirst) stop();
    space();
    if (!c.stopFirst) stop();
  });
  OpenEditor(kZero + 10000);
  EXPECT_EQ(Names(EditorPlaysFrom(kZero)), c.stopFirst ? std::vector<std::string>{} : std::vector<std::string>{"32.mp3"});
  EXPECT_EQ(Texto->Text(), "casa ");
}

INSTANTIATE_TEST_SUITE_P(
    Stops, WordEchoStopTest,
    ::testing::Values(EchoStopCase{"a stop right after the key", 5000, 4990, false},
                      EchoStopCase{"a key pressed before the stop and handled after it", 5000, 4990, true}),
    [](const auto& info) { return std::string(info.param.stopFirst ? "HeldKey" : "StopAfterTheKey"); });

// The calculator's F2 reads the result field; its reading after Enter stays digit by digit.
struct ResultCase {
  const char* typed;
  std::vector<std::string> afterEnter;  // the character reading, unchanged
  const char* said;                     // by F2, UTF-8
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.typed; }

class CalculatorReadingTest : public ScreenTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(CalculatorReadingTest, F2ReadsTheResultInWords) {
  const auto& c = GetParam();
  clock.At(kQuiet, [&] { TypeText(c.typed); });
  clock.At(kQuiet + 1000, [] { Press(Qt::Key_Return); });
  clock.At(kQuiet + 20000, [] { Press(Qt::Key_F2); });
  clock.At(kQuiet + 30000, [] { Form4->Close(); });
  media.ClearHistory();
  Form4->ShowModal();
  std::vector<std::string> afterEnter, byF2;
  for (const auto& play : media.plays()) {
    if (play.channel != Form4->MediaPlayer1.Channel() || play.start < kQuiet + 1000) continue;
    (play.start < kQuiet + 20000 ? afterEnter : byF2).push_back(play.file);
  }
  EXPECT_EQ(afterEnter, c.afterEnter);
  EXPECT_EQ(byF2, std::vector<std::string>{c.said});
  EXPECT_EQ(engine.texts, std::vector<std::string>{c.said});
}

INSTANTIATE_TEST_SUITE_P(
    Results, CalculatorReadingTest,
    ::testing::Values(ResultCase{"7*6", {"52.mp3", "50.mp3"}, "quarenta e dois"},
                      ResultCase{"10/4", {"50.mp3", "46.mp3", "53.mp3", "48.mp3"}, "dois vírgula cinquenta"},
                      ResultCase{"0*-5", {"45.mp3", "48.mp3"}, "menos zero"},
                      ResultCase{"5/0", {"Divisao por Zero.mp3"}, "Divisão por Zero"},
                      ResultCase{"", {"Operacao Desconhecida.mp3"}, "Operação Desconhecida"}));

// The calculator's and the about screen's F2 on the whole set of screens.
class OtherScreensReadingTest : public ScreenTest {};

TEST_F(OtherScreensReadingTest, CalculatorF2WithAnEmptyResultSaysItIsBlank) {
  clock.At(kQuiet, [] { Press(Qt::Key_F2); });
  clock.At(kQuiet + 5000, [] { Form4->Close(); });
  Form4->ShowModal();
  EXPECT_EQ(engine.texts, std::vector<std::string>{"em branco"});
}

// A long result (the field takes any text) is read a piece at a time: the first
// sound comes at once, only the next piece is made ahead, and "F" waits at most
// for the piece sounding.
TEST_F(OtherScreensReadingTest, CalculatorF2ReadsALongResultAPieceAtATime) {
  engine.defaultLengthMs = 1000;
  std::size_t madeByTheSecondPiece = 0;
  clock.At(kQuiet, [] {
    Form4->Edit2->setMaxLength(100000);
    Form4->Edit2->setText(Sentences(20000));
    Press(Qt::Key_F2);
  });
  clock.At(kQuiet + 1500, [&] { madeByTheSecondPiece = engine.texts.size(); });
  clock.At(kQuiet + 2500, [] { Type('f'); });  // during the third piece
  Form4->ShowModal();
  EXPECT_EQ(madeByTheSecondPiece, 3u) << "the piece sounding and the next";
  for (const std::string& text : engine.texts) EXPECT_LE(text.size(), 160u);
  const auto heard = HeardOn(media, Form4->MediaPlayer1, kQuiet);
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0], (Heard{"Esta e a frase numero 1 do texto.", kQuiet, {}}));
  EXPECT_EQ(heard[3], (Heard{"Fechar.mp3", kQuiet + 3000, {}}));
  EXPECT_FALSE(Form4->isVisible());
}

TEST_F(OtherScreensReadingTest, AboutF2ReadsTheShownTextLineByLine) {
  audio->Add("Sobre", "sobre.txt", "Vozinda, vers\xE3o 1.0. \r\nUm programa que fala.\r\n\r\nFim\r\n");
  engine.lengths = {{"Um programa que fala.", 3000}};
  clock.At(kQuiet + 4000, [] { Press(Qt::Key_F2); });
  clock.At(kQuiet + 12000, [] { Press(Qt::Key_F2); });
  clock.At(kQuiet + 13000, [] { Type('r'); });  // another prompt ends the reading
  clock.At(kQuiet + 20000, [] { Form5->Close(); });
  Form5->ShowModal();
  EXPECT_EQ(HeardOn(media, Form5->MediaPlayer1, kQuiet + 4000),
            (std::vector<Heard>{{"Vozinda, versão 1.0.", kQuiet + 4000, {}},
                                {"Um programa que fala.", kQuiet + 6000, {}},
                                {"Fim", kQuiet + 9000, {}},
                                {"Vozinda, versão 1.0.", kQuiet + 12000, {}},
                                {"Sobre.mp3", kQuiet + 14000, {}}}));
}

TEST_F(OtherScreensReadingTest, AboutF2ReadsALongLineWhole) {
  const QString line = Sentences(9000);
  audio->Add("Sobre", "sobre.txt", line.toStdString() + "\r\nFim\r\n");
  engine.defaultLengthMs = 100;
  clock.At(kQuiet + 4000, [] { Press(Qt::Key_F2); });
  clock.At(kQuiet + 60000, [] { Form5->Close(); });
  Form5->ShowModal();
  std::vector<std::string> expected = readingtext::Pieces(line.toStdString(), 160);
  expected.push_back("Fim");
  EXPECT_EQ(engine.texts, expected);
}

TEST_F(OtherScreensReadingTest, AboutF2OnABlankTextSaysItIsBlank) {
  audio->Add("Sobre", "sobre.txt", "\r\n  \r\n");
  clock.At(kQuiet, [] { Press(Qt::Key_F2); });
  clock.At(kQuiet + 5000, [] { Form5->Close(); });
  Form5->ShowModal();
  EXPECT_EQ(engine.texts, std::vector<std::string>{"em branco"});
}

// Without a speech engine (or its voice) each speaking key plays its screen's error recording.
TEST_F(ReadingTest, AMissingEngineGivesTheErrorRecordingAndTheProgramGoesOn) {
  engine.missing = true;
  clock.At(kQuiet, [] { Press(Qt::Key_F2); });
  clock.At(kQuiet + 1000, [] { Press(Qt::Key_F3); });
  clock.At(kQuiet + 2000, [] { Press(Qt::Key_F4); });  // word echo itself needs no engine
  clock.At(kQuiet + 3000, [] { TypeText("a "); });      // its words are simply not said
  OpenEditor(kQuiet + 6000);
  EXPECT_EQ(Names(EditorPlaysFrom(kQuiet)),
            (std::vector<std::string>{"erro.mp3", "erro.mp3", "Eco de Palavras Ligado.mp3", "65.mp3", "32.mp3"}));
  EXPECT_EQ(failureBoxes, 0);

  media.ClearHistory();
  clock.At(clock.Now() + kQuiet, [] { Press(Qt::Key_F2); });
  clock.At(clock.Now() + kQuiet + 1000, [] { Form4->Close(); });
  Form4->ShowModal();
  clock.At(clock.Now() + kQuiet, [] { Press(Qt::Key_F2); });
  clock.At(clock.Now() + kQuiet + 1000, [] { Form5->Close(); });
  Form5->ShowModal();
  std::vector<std::string> paths;
  for (const auto& play : media.plays())
    if (play.file == "erro.mp3") paths.push_back(play.path);
  EXPECT_EQ(paths, (std::vector<std::string>{".\\Audio\\Comandos\\Calculadora\\erro.mp3",
                                              ".\\Audio\\Comandos\\Sobre\\erro.mp3"}));
  EXPECT_EQ(failureBoxes, 0);
}
