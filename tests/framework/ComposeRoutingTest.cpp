// Dead keys and the Compose key as the screens route them, with a compose
// table written here and the active layout the test names: the layout read at
// each dead key decides whose rules apply, and a switch between keys is followed.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "Application.h"
#include "ScreenTest.h"
#include "Unit2.h"

#if VOZINDA_LOCALE_COMPOSE
namespace {

constexpr char kComposeFile[] = R"(
<dead_acute> <space>         : "'"
<dead_acute> <c>             : "ç"
<dead_acute> <e>             : "é"
<dead_diaeresis> <space>     : "\""
<Multi_key> <apostrophe> <e> : "é"
)";

constexpr char kBr[] = "Portuguese (Brazil)";
constexpr char kIntl[] = "English (US, intl., with dead keys)";

// One key: the layout active when it is pressed, and the key (a Qt dead key or the Compose key, or a character).
struct LayoutKey {
  const char* layout;
  int key;
  char character = 0;
};

struct ComposeRouteCase {
  const char* name;
  std::vector<LayoutKey> keys;
  const char* memoText;  // Memo1 afterwards, from "ab" with the caret between the letters
  std::vector<std::string> memoPrompts;
};

void PrintTo(const ComposeRouteCase& c, std::ostream* out) { *out << c.name; }

const ComposeRouteCase kCases[] = {
    {"IntlAcuteThenSpaceIsAnApostrophe", {{kIntl, Qt::Key_Dead_Acute}, {kIntl, 0, ' '}}, "a'b", {"39.mp3"}},
    {"IntlDiaeresisThenSpaceIsAQuote", {{kIntl, Qt::Key_Dead_Diaeresis}, {kIntl, 0, ' '}}, "a\"b", {"34.mp3"}},
    {"IntlAcuteThenCIsCCedilla", {{kIntl, Qt::Key_Dead_Acute}, {kIntl, 0, 'c'}}, "açb", {"231.mp3"}},
    {"IntlAcuteThenXGivesBoth", {{kIntl, Qt::Key_Dead_Acute}, {kIntl, 0, 'x'}}, "a´xb", {"180.mp3", "88.mp3"}},
    {"BrAcuteThenSpaceIsTheAccent", {{kBr, Qt::Key_Dead_Acute}, {kBr, 0, ' '}}, "a´b", {"180.mp3"}},
    {"BrAcuteThenCGivesBoth", {{kBr, Qt::Key_Dead_Acute}, {kBr, 0, 'c'}}, "a´cb", {"180.mp3", "67.mp3"}},
    {"ComposeApostropheEOnBr", {{kBr, Qt::Key_Multi_key}, {kBr, 0, '\''}, {kBr, 0, 'e'}}, "aéb", {"233.mp3"}},
    {"ComposeApostropheEOnUs", {{"English (US)", Qt::Key_Multi_key}, {"English (US)", 0, '\''}, {"English (US)", 0, 'e'}},
     "aéb", {"233.mp3"}},
    {"SwitchFromBrToIntl",
     {{kBr, Qt::Key_Dead_Acute}, {kBr, 0, ' '}, {kIntl, Qt::Key_Dead_Acute}, {kIntl, 0, ' '}}, "a´'b",
     {"180.mp3", "39.mp3"}},
};

constexpr std::uint32_t kQuiet = 10000;  // the editor's announcement has ended

class ComposeRoutingTest : public ScreenTest, public ::testing::WithParamInterface<ComposeRouteCase> {
 protected:
  void TearDown() override {
    // Back to no table and the platform's layout (none offscreen): the program's own rules.
    Application::instance()->SetComposeSource(localecompose::Table{}, nullptr);
    ScreenTest::TearDown();
  }
};

TEST_P(ComposeRoutingTest, TypesWhatTheActiveLayoutPromises) {
  std::string layout;
  Application::instance()->SetComposeSource(localecompose::Table::FromText(kComposeFile),
                                            [&layout] { return std::optional<std::string>(layout); });
  QPlainTextEdit* memo = Texto->Memo1;
  clock.At(kQuiet, [&] {
    memo->setPlainText("ab");
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(1);
    memo->setTextCursor(cursor);
    for (const LayoutKey& key : GetParam().keys) {
      layout = key.layout;
      if (key.character) {
        QTest::keyClick(memo, key.character);
      } else {
        QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, QString());
        QApplication::sendEvent(memo, &press);
        QKeyEvent release(QEvent::KeyRelease, key.key, Qt::NoModifier, QString());
        QApplication::sendEvent(memo, &release);
      }
    }
  });
  clock.At(kQuiet + 8000, [this] { Texto->Close(); });
  Texto->ShowModal();
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8(GetParam().memoText));
  std::vector<std::string> files;
  for (const auto& play : media.plays())
    if (play.channel == Texto->MediaPlayer1.Channel() && play.start >= kQuiet) files.push_back(play.file);
  EXPECT_EQ(files, GetParam().memoPrompts);
}

INSTANTIATE_TEST_SUITE_P(Keys, ComposeRoutingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif
