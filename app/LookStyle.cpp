/*
 * Turns a look's colour scheme and zoom into Qt style sheets for screens and message boxes, drawn
 * in just two colours, text and background. Beside them stand a widget that draws a ring around a
 * field and a style that sets the text caret's width. The sheets are plain strings worked out from
 * the look passed in, so a changed look needs a new string.
 */
#include "LookStyle.h"

#include <QPainter>

using screenlook::Scaled;

QColor ToQColor(screenlook::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

namespace {

QString Name(screenlook::Colour colour) { return ToQColor(colour).name(); }

}  // namespace

QString ScreenStyleSheet(const screenlook::Look& look) {
  const screenlook::Scheme& scheme = screenlook::SchemeFor(look.scheme);
  const QString text = Name(scheme.text);
  const QString back = Name(scheme.background);
  // At least 1 pixel, so a thin border can't vanish when zoomed down.
  const auto px = [&look](int pixels) { return QString::number(std::max(1, Scaled(pixels, look.zoom))) + "px"; };
  // Selected menu items swap the two colours. The first arg call fills %1 to %9; %10 is left for
  // the second, which replaces the lowest marker remaining.
  return QStringLiteral(R"(
  Screen { background-color: %2; }
  QWidget#Client { background-color: %2; }
  QScrollArea#ClientView { background-color: %2; border: none; }
  QLabel { color: %1; background: transparent; }
  QGroupBox { color: %1; border: %3 solid %1; border-radius: %4; margin-top: 0.6em; padding-top: 0.4em; }
  QGroupBox::title { subcontrol-origin: margin; left: %5; padding: 0 %4; color: %1; }
  QLineEdit, QPlainTextEdit { background-color: %2; color: %1; border: %3 solid %1;
                              selection-background-color: %1; selection-color: %2; }
  QLineEdit:disabled, QPlainTextEdit:disabled { color: %1; border: %3 solid %1; }
  QMenuBar { background-color: %2; color: %1; border-bottom: %6 solid %1; }
  QMenuBar::item { background: transparent; padding: %3 %7; }
  QMenuBar::item:selected { background-color: %1; color: %2; }
  QMenu { background-color: %2; color: %1; border: %3 solid %1; }
  QMenu::item { padding: %4 %8; }
  QMenu::item:selected { background-color: %1; color: %2; }
  QMenu::separator { height: %3; background: %1; margin: %4 %9; }
  QScrollBar { background-color: %2; border: %6 solid %1; }
  QScrollBar:vertical { width: %10; }
  QScrollBar:horizontal { height: %10; }
  QScrollBar::handle { background-color: %1; min-width: %8; min-height: %8; }
  QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
  QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)")
      .arg(text, back, px(2), px(4), px(10), px(1), px(12), px(24), px(8))
      .arg(px(16));
}

// The button's border has its fill colour until focused, then the background's. Its width stays
// the same, so focus doesn't shift the layout.
QString BoxStyleSheet(const screenlook::Look& look) {
  const screenlook::Scheme& scheme = screenlook::SchemeFor(look.scheme);
  const QString text = Name(scheme.text);
  const QString back = Name(scheme.background);
  const auto px = [&look](int pixels) { return QString::number(Scaled(pixels, look.zoom)) + "px"; };
  // The button is filled with the text colour; focused, a ring of the background's shows inside its edge.
  return QStringLiteral(
             "QMessageBox { background-color: %2; }"
             "QMessageBox QLabel { color: %1; background: transparent; font-family: Arial; font-size: %3; }"
             "QMessageBox QPushButton { color: %2; background-color: %1; font-family: Arial; font-size: %3;"
             " min-width: %4; padding: %5 %6; border: %7 solid %1; }"
             "QMessageBox QPushButton:focus { border: %7 solid %2; }")
      .arg(text, back, px(32), px(140), px(6), px(16), px(4));
}

FocusFrame::FocusFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("FocusFrame");
  // Clicks pass through to whatever lies beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void FocusFrame::Frame(QWidget* field, int width, const QColor& colour) {
  field_ = field;
  width_ = width;
  colour_ = colour;
  // The field's geometry is in its parent's coordinates, so it fits the frame only when both share
  // that parent.
  if (!field || field->parentWidget() != parentWidget()) {
    hide();
    return;
  }
  // With width 3, a 100x30 field at (10, 20) gives a 106x36 frame at (7, 17).
  setGeometry(field->geometry().adjusted(-width, -width, width, width));
  // Only the ring around the field is drawn on; the field itself stays uncovered.
  setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(width, width, -width, -width))));
  raise();
  show();
  // Repaints even when only the colour changed and the geometry didn't.
  update();
}

void FocusFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Fills the whole rectangle; the mask set in Frame limits it to the ring.
  painter.fillRect(rect(), colour_);
}

int CaretStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  // Replaces this one metric; the others come from the base style.
  if (metric == PM_TextCursorWidth) return caretWidth_;
  return QProxyStyle::pixelMetric(metric, option, widget);
}
