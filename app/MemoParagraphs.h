#pragma once
// A multi-line field's paragraphs, held in blocks of a few thousand characters.
// Qt lays out a whole block again on every key typed into it, which in one
// paragraph of a megabyte takes a fifth of a second; so a long paragraph is
// kept as several blocks joined by soft breaks, placed where its wrapped lines
// already end. A soft break is no part of the text: it is never read, copied,
// spelled or sent. This file maps between the field's positions (which count
// the soft breaks) and the text's; it does not edit, that is the field's part.
#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextOption>
#include <vector>

class QTextDocument;

namespace memoparagraphs {

// A block longer than this (in characters) is cut into pieces of about kPieceLength.
inline constexpr int kLongestBlock = 4000;
inline constexpr int kPieceLength = 2000;

// The block format of a block that continues the paragraph of the block before it.
QTextBlockFormat SoftBreakFormat();
// True when a soft break, not a line break, stands before this block.
bool ContinuesParagraph(const QTextBlock& block);
// True when the block is one of several that hold a paragraph.
bool InPieces(const QTextBlock& block);
// True when the position is at a soft break: the end of a block that the next continues.
bool AtSoftBreak(const QTextDocument& document, int position);

// One paragraph: its first block and the blocks that continue it.
class Paragraph {
 public:
  // The paragraph that holds a position of the field.
  static Paragraph At(const QTextDocument& document, int position);
  static Paragraph First(const QTextDocument& document);

  bool IsValid() const { return first_.isValid(); }
  Paragraph Next() const;
  // Its text, without soft breaks or the line break that ends it.
  QString Text() const;
  // Where an offset of Text() stands in the field; at a soft break, the start of the block after it.
  int FieldPosition(int offset) const;
  // The offset in Text() of a position of the field within the paragraph.
  int Offset(int position) const;

 private:
  explicit Paragraph(QTextBlock first) : first_(first) {}
  QTextBlock first_;
};

// The whole text, each line break "\n", and the text between two positions of the field.
QString Text(const QTextDocument& document);
QString TextBetween(const QTextDocument& document, int from, int to);
// The last maxLength characters of the paragraph before a position.
QString TextBefore(const QTextDocument& document, int position, int maxLength);
// A position of the field as a position in Text(), and back; a text position at a
// soft break maps to the start of the block after it.
int TextPosition(const QTextDocument& document, int position);
int FieldPosition(const QTextDocument& document, int textPosition);

// The same mapping in a few steps, for a field that maps often between changes:
// the soft breaks are found once, at the first use after Forget, which the field
// calls at every change of its document (text or block format).
class SoftBreakIndex {
 public:
  void Forget() { known_ = false; }
  int TextPosition(const QTextDocument& document, int position);
  int FieldPosition(const QTextDocument& document, int textPosition);

 private:
  void Find(const QTextDocument& document);

  bool known_ = false;
  int blockCount_ = 0;
  int characterCount_ = 0;
  std::vector<int> starts_;     // the field position of each block that continues a paragraph
  std::vector<int> textAt_;     // the text position of each of those soft breaks
};

// How a field lays out its lines: what its soft breaks must follow.
struct LineMeasure {
  QFont font;
  QTextOption option;
  qreal width = 0;
};

// Where soft breaks go in a paragraph's text, which starts a line: at the start of
// a wrapped line about every kPieceLength characters, so that the text shows as if
// unbroken; none when the text is no longer than kLongestBlock.
std::vector<int> SoftBreakOffsets(QStringView text, const LineMeasure& measure);

}  // namespace memoparagraphs
