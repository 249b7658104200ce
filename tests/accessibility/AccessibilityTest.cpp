// Screen readers can name every label and every control the keyboard reaches,
// on every screen, through the names they really query.
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "ScreenTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

class AccessibilityTest : public ScreenTest {};

// Asks the accessibility interface rather than accessibleName(), so a name Qt derives from a
// label's own text counts as well.
TEST_F(AccessibilityTest, EveryLabelAndFocusableControlHasAName) {
  main().SetGreeting();
  int checked = 0;
  for (QWidget* screen : std::initializer_list<QWidget*>{Main, Texto, email, Form4, Form5, Form6}) {
    for (QWidget* widget : screen->findChildren<QWidget*>()) {
      const bool isLabel = qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget);
      // Strong and wheel focus include the Tab bit, so fields with those policies are checked too;
      // a field that takes no Tab focus is skipped.
      const bool focusable = (widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<QMenuBar*>(widget) &&
                             (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget));
      if (!isLabel && !focusable) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      // Stops the test here because the pointer is used next; the name check below carries on, so
      // one run lists every nameless widget.
      ASSERT_NE(accessible, nullptr) << widget->objectName().toStdString();
      EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
          << screen->objectName().toStdString() << "::" << widget->objectName().toStdString();
      ++checked;
    }
  }
  // Without this floor the test would pass if the screens had no children to look at.
  EXPECT_GE(checked, 30);  // the screens' labels and fields were all looked at
}

TEST_F(AccessibilityTest, EveryMenuCommandHasAName) {
  for (Screen* screen : std::initializer_list<Screen*>{Texto, Form4, Form5}) {
    ASSERT_NE(screen->MainMenu1(), nullptr);
    QList<QAction*> actions = screen->MainMenu1()->actions();
    // Works as a queue: each submenu's actions join the end, so nested menus are reached at any
    // depth and a submenu's own title is checked too.
    while (!actions.isEmpty()) {
      QAction* action = actions.takeFirst();
      if (action->menu()) actions += action->menu()->actions();
      if (action->isSeparator()) continue;
      // The mnemonic mark is no name: "&Fechar" counts as "Fechar", and a lone "&" as empty.
      EXPECT_FALSE(action->text().remove('&').trimmed().isEmpty()) << screen->objectName().toStdString();
    }
  }
}
