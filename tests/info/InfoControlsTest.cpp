// The controls of the about and help screens as drawn: window titles and
// title-bar buttons, texts, places, sizes and fonts, and the about menu.
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "ScreenTest.h"
#include "Unit5.h"
#include "Unit6.h"

namespace {

struct ControlCase {
  Screen* (*screen)();
  const char* name;
  const char* text;  // UTF-8; a label's text, nullptr for the about text field
  QPoint place;
  QSize size;  // labels size themselves to their text; an empty size is not compared
  const char* face;
  int pixels;
};

Screen* About() { return Form5; }
Screen* Help() { return Form6; }

const ControlCase kControls[] = {
    {About, "Label1", "VOZINDA - Versão 1.0", {32, 24}, {}, "Arial Black", 77},
    {About, "Memo1", nullptr, {32, 144}, {953, 521}, "Arial", 43},
    {Help, "Label2", "VOZINDA - Ajuda", {123, 48}, {}, "Arial Black", 77},
    {Help, "Label3", "Você está ouvindo a sessão de ajuda.", {168, 344}, {}, "Arial", 37},
    {Help, "Label1", "Pressione F para fechar", {464, 600}, {}, "Arial", 37},
};

}  // namespace

class InfoControlsTest : public ScreenTest {};

TEST_F(InfoControlsTest, ControlsAreAsDrawn) {
  for (const ControlCase& c : kControls) {
    Screen* screen = c.screen();
    SCOPED_TRACE(screen->objectName().toStdString() + "." + c.name);
    auto* control = screen->Client()->findChild<QWidget*>(c.name, Qt::FindDirectChildrenOnly);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->pos(), c.place);
    if (!c.size.isEmpty()) {
      EXPECT_EQ(control->size(), c.size);
    }
    EXPECT_EQ(control->font().family(), c.face);
    EXPECT_EQ(control->font().pixelSize(), c.pixels);
    if (c.text) {
      auto* label = qobject_cast<QLabel*>(control);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
      EXPECT_TRUE(label->isVisibleTo(screen));
    }
  }
  // The about text field only shows: no focus, no input, no scroll bars.
  EXPECT_FALSE(Form5->Memo1->isEnabled());
  EXPECT_EQ(Form5->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(Form5->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(InfoControlsTest, TitlesTitleBarsAndMenus) {
  struct Titled {
    Screen* screen;
    const char* title;
    QStringList menu;
  };
  for (const Titled& t : {Titled{Form5, "Sobre - VOZINDA", {"&Repetir", "&Fechar"}},
                          Titled{Form6, "Ajuda - Vozinda", {}}}) {
    SCOPED_TRACE(t.screen->objectName().toStdString());
    EXPECT_EQ(t.screen->windowTitle(), QString::fromUtf8(t.title));
    const Qt::WindowFlags flags = t.screen->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    QStringList captions;
    if (t.screen->MainMenu1())
      for (QAction* action : t.screen->MainMenu1()->actions()) captions << action->text();
    EXPECT_EQ(captions, t.menu);
  }
}
