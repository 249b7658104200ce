/*
 * Converts between positions in the document and in the text it stands for. A boolean property on
 * a block's format marks it as continuing the block before; the separator ahead of such a block
 * takes one field position and no text position, and the mapping rests on that. Paragraph and the
 * free functions walk the blocks at each call, while SoftBreakIndex keeps sorted arrays of the
 * breaks and searches them. SoftBreakOffsets only proposes where to cut; the marks come from
 * SoftBreakFormat.
 */
#include "MemoParagraphs.h"

#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace memoparagraphs {
namespace {

constexpr int kSoftBreakProperty = QTextFormat::UserProperty + 1;
// Text laid out past a piece's end, so the line that starts the next piece wraps as it would unbroken.
constexpr int kLookAhead = 500;

// Qt counts the block's separator in length(), so an empty block has length 1 and text length 0.
int TextLength(const QTextBlock& block) { return block.length() - 1; }

bool NextContinues(const QTextBlock& block) { return ContinuesParagraph(block.next()); }

}  // namespace

QTextBlockFormat SoftBreakFormat() {
  QTextBlockFormat format;
  format.setProperty(kSoftBreakProperty, true);
  return format;
}

bool ContinuesParagraph(const QTextBlock& block) {
  return block.isValid() && block.blockFormat().boolProperty(kSoftBreakProperty);
}

bool InPieces(const QTextBlock& block) { return ContinuesParagraph(block) || NextContinues(block); }

bool AtSoftBreak(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  return block.isValid() && position == block.position() + TextLength(block) && NextContinues(block);
}

Paragraph Paragraph::At(const QTextDocument& document, int position) {
  QTextBlock block = document.findBlock(position);
  while (ContinuesParagraph(block)) block = block.previous();
  return Paragraph(block);
}

Paragraph Paragraph::First(const QTextDocument& document) { return Paragraph(document.begin()); }

Paragraph Paragraph::Next() const {
  QTextBlock block = first_.next();
  while (ContinuesParagraph(block)) block = block.next();
  return Paragraph(block);
}

QString Paragraph::Text() const {
  QString text = first_.text();
  for (QTextBlock block = first_.next(); ContinuesParagraph(block); block = block.next()) text += block.text();
  return text;
}

int Paragraph::FieldPosition(int offset) const {
  QTextBlock block = first_;
  // Moves on at a soft break: with pieces of 2000 and 1500 characters from field position 0,
  // offset 2000 gives 2001, and offset 4000 stops at the paragraph's end, 3501.
  while (offset > TextLength(block) || (offset == TextLength(block) && NextContinues(block))) {
    if (!NextContinues(block)) return block.position() + TextLength(block);  // past the paragraph's end
    offset -= TextLength(block);
    block = block.next();
  }
  return block.position() + std::max(offset, 0);
}

// Both sides of a soft break give one offset: with a first piece of 2000 characters at 0,
// positions 2000 and 2001 both give 2000. Positions outside the paragraph are clamped to its ends.
int Paragraph::Offset(int position) const {
  int offset = 0;
  QTextBlock block = first_;
  while (NextContinues(block) && position >= block.next().position()) {
    offset += TextLength(block);
    block = block.next();
  }
  return offset + std::clamp(position - block.position(), 0, TextLength(block));
}

QString Text(const QTextDocument& document) {
  QString text;
  text.reserve(document.characterCount());
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin() && !ContinuesParagraph(block)) text += u'\n';
    text += block.text();
  }
  return text;
}

QString TextBetween(const QTextDocument& document, int from, int to) {
  QString text;
  if (to <= from) return text;
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
    // A line break counts only when it lies inside the range: for lines "ab" and "cd", from 2 to 3
    // gives just the break.
    if (block.position() > from && !ContinuesParagraph(block)) text += u'\n';
    const int start = std::max(from - block.position(), 0);
    const int end = std::min(to - block.position(), TextLength(block));
    if (end > start) text += block.text().mid(start, end - start);
  }
  return text;
}

QString TextBefore(const QTextDocument& document, int position, int maxLength) {
  QTextBlock block = document.findBlock(position);
  if (!block.isValid()) return {};
  QString text = block.text().left(position - block.position());
  while (text.size() < maxLength && ContinuesParagraph(block)) {
    block = block.previous();
    text.prepend(block.text());
  }
  return text.right(maxLength);
}

int TextPosition(const QTextDocument& document, int position) {
  int softBreaks = 0;
  for (QTextBlock block = document.begin().next(); block.isValid() && block.position() <= position;
       block = block.next())
    if (ContinuesParagraph(block)) ++softBreaks;
  return position - softBreaks;
}

int FieldPosition(const QTextDocument& document, int textPosition) {
  int blockText = 0;  // where the block's text starts in the text
  QTextBlock block = document.begin();
  for (;;) {
    const int length = TextLength(block);
    const QTextBlock next = block.next();
    const bool last = !next.isValid();
    // At a line break the block's end is the answer; at a soft break the loop goes on, since the
    // next block starts at the same text position. The last block takes anything beyond, clamped.
    if (textPosition < blockText + length || last || (textPosition == blockText + length && !ContinuesParagraph(next)))
      return block.position() + std::clamp(textPosition - blockText, 0, length);
    blockText += length + (ContinuesParagraph(next) ? 0 : 1);
    block = next;
  }
}

void SoftBreakIndex::Find(const QTextDocument& document) {
  starts_.clear();
  textAt_.clear();
  // Blocks of one format share its index: each format is looked at once.
  int plainFormat = -1, softFormat = -1;
  for (QTextBlock block = document.begin().next(); block.isValid(); block = block.next()) {
    const int format = block.blockFormatIndex();
    if (format == plainFormat) continue;
    if (format != softFormat) {
      if (!ContinuesParagraph(block)) {
        plainFormat = format;
        continue;
      }
      softFormat = format;
    }
    // Takes off this break and those already stored, so it must run before starts_ grows: pieces
    // starting at 2001 and 4002 give 2000 and 4000.
    textAt_.push_back(block.position() - 1 - static_cast<int>(starts_.size()));
    starts_.push_back(block.position());
  }
  blockCount_ = document.blockCount();
  characterCount_ = document.characterCount();
  known_ = true;
}

int SoftBreakIndex::TextPosition(const QTextDocument& document, int position) {
  // The counts reveal an edit that changes either of them; a change of format alone leaves both as
  // they were, so it still needs Forget.
  if (!known_ || blockCount_ != document.blockCount() || characterCount_ != document.characterCount()) Find(document);
  return position - static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin());
}

int SoftBreakIndex::FieldPosition(const QTextDocument& document, int textPosition) {
  if (!known_ || blockCount_ != document.blockCount() || characterCount_ != document.characterCount()) Find(document);
  // upper_bound includes a break at the position itself, so text position 2000 at a first break
  // there becomes 2001.
  const auto before = std::upper_bound(textAt_.begin(), textAt_.end(), textPosition) - textAt_.begin();
  return std::clamp(textPosition + static_cast<int>(before), 0, document.characterCount() - 1);
}

std::vector<int> SoftBreakOffsets(QStringView text, const LineMeasure& measure) {
  std::vector<int> offsets;
  int start = 0;
  // A cut takes at most 2000 characters, so more than 2000 remain for the last piece. With no
  // width, 9000 characters are cut at 2000, 4000 and 6000.
  while (text.size() - start > kLongestBlock) {
    int cut = kPieceLength;
    if (measure.width > 0) {
      QTextLayout layout(text.mid(start, kPieceLength + kLookAhead).toString(), measure.font);
      layout.setTextOption(measure.option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(measure.width);
        if (line.textStart() > kPieceLength) break;
        // The last line start up to 2000 wins; if only 0 is found, the plain cut at 2000 stays, so
        // each pass moves forward.
        if (line.textStart() > 0) cut = line.textStart();
      }
      layout.endLayout();
    }
    start += cut;
    offsets.push_back(start);
  }
  return offsets;
}

}  // namespace memoparagraphs
