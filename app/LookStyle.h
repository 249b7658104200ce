#pragma once
// The look of the screens as Qt takes it: the style sheets of a zoom and colour
// scheme, the frame drawn around the focused field, and the style that sets a
// single-line field's caret width. Which zoom and scheme are chosen, and where
// controls go, belong to the application and the screens.
#include <QColor>
#include <QPointer>
#include <QProxyStyle>
#include <QString>
#include <QWidget>

#include "ScreenLook.h"

QColor ToQColor(screenlook::Colour colour);

// Every screen's style sheet: text and background in the scheme's colours, the
// selection in reverse colours, borders and paddings grown with the zoom.
QString ScreenStyleSheet(const screenlook::Look& look);
// The application's style sheet, for its message boxes (the failure box).
QString BoxStyleSheet(const screenlook::Look& look);

// A frame in the scheme's text colour drawn just outside a field, above the
// controls around it. It takes no input and no focus.
class FocusFrame : public QWidget {
  Q_OBJECT
 public:
  explicit FocusFrame(QWidget* parent);
  // Frames the field (a control of the frame's parent), or hides when there is none.
  void Frame(QWidget* field, int width, const QColor& colour);
  QWidget* Field() const { return field_; }
  int Width() const { return width_; }
  QColor Colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QWidget> field_;
  int width_ = 0;
  QColor colour_;
};

// A single-line field's caret as wide as asked; everything else as the application's style.
class CaretStyle : public QProxyStyle {
  Q_OBJECT
 public:
  CaretStyle() : QProxyStyle(nullptr) {}
  void SetCaretWidth(int width) { caretWidth_ = width; }
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

 private:
  int caretWidth_ = 4;
};
