#include "tape/tapewidget.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/stripscrollbar.h"
#include "platform/errors.h"
#include "platform/looks.h"
#include "platform/msgbox.h"
#include "tape/printmoduleloader.h"
#include "tape/tapeaccessible.h"

namespace tvx {

namespace {

TapeWidget::PrintDialogHook g_printHook;

constexpr int kTapeWidth = 209;
constexpr int kTapeHeight = 395;
constexpr int kTempMemoWidth = 193;
// Bold Liberation Sans at the form's 11 pixels sets as many characters on a
// line as the old "System" font did: the 209-pixel tape holds "Principal
// Balance: 6928.64", "Compounding Period: Semi-Annual" or
// "= 4.02387260077094E2567" on one line.
constexpr int kFontPixels = 11;
// While text is dragged past the top or bottom, the tape scrolls a line at
// this interval.
constexpr int kDragScrollMs = 50;

// The "System" font of the old platform: bold Liberation Sans, like every
// other caption of the program.
QFont tapeFont() { return sansFont(kFontPixels, true); }

std::string toStd(const QString& s) { return s.toStdString(); }

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// What words are made of, for double clicks and Ctrl+arrows: letters and
// digits (0), blanks and line breaks (1), signs (2).
int charKind(QChar c) {
  if (c.isLetterOrNumber()) return 0;
  return isBlank(c) || c == QLatin1Char('\n') ? 1 : 2;
}

}  // namespace

void TapeWidget::setPrintDialogHook(PrintDialogHook hook) { g_printHook = std::move(hook); }

TapeWidget::TapeWidget(QWidget* parent) : QAbstractScrollArea(parent) {
  // Before the name is set: setting it makes Qt build the accessible
  // interface, which is then kept.
  installTapeAccessible();
  setObjectName(QStringLiteral("Tape"));
  setAccessibleName(QStringLiteral("Tape"));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  TStripScrollBar::attach(verticalScrollBar());
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(1);
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &TapeWidget::pageBy);
  setFont(tapeFont());

  // Black on white, and the selection stays visible without the focus.
  QPalette pal = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Base, Qt::white);
    pal.setColor(group, QPalette::Text, Qt::black);
  }
  pal.setColor(QPalette::Inactive, QPalette::Highlight,
               pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
               pal.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(pal);
  resize(kTapeWidth, kTapeHeight);
  updateScrollBar();
}

// The hidden box that splits a selection into lines for printing.
QPlainTextEdit* TapeWidget::tempMemo() const {
  if (tempMemo_) return tempMemo_;
  auto* self = const_cast<TapeWidget*>(this);  // a child is added, nothing shown changes
  tempMemo_ = new QPlainTextEdit(self);
  tempMemo_->hide();
  tempMemo_->setObjectName(QStringLiteral("TempMemo"));
  tempMemo_->setFont(tapeFont());
  // Borderless with the tape's margin: its 193 pixels then hold a line as
  // wide as the tape's text (209 less the scroll bar and the border).
  tempMemo_->setFrameStyle(QFrame::NoFrame);
  tempMemo_->document()->setDocumentMargin(kTextMargin);
  tempMemo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  tempMemo_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  tempMemo_->setFixedWidth(kTempMemoWidth);
  return tempMemo_;
}

// ---------------------------------------------------------------------------
// Lines

void TapeWidget::appendLine(const std::string& line) {
  const QString added = QString::fromStdString(line);
  const int at = lines_.isEmpty() ? 0 : textLength() + 1;
  lineStart_.push_back(at);
  lines_.append(added);
  layOut(static_cast<int>(lines_.size()) - 1);
  updateScrollBar();
  scrollToEnd();
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleTextInsertEvent ev(this, at == 0 ? 0 : at - 1,
                                  at == 0 ? added : QLatin1Char('\n') + added);
    QAccessible::updateAccessibility(&ev);
  }
}

void TapeWidget::removeLastLine() {
  if (lines_.isEmpty()) return;
  if (lines_.size() == 1) {
    clearTape();
    return;
  }
  const int line = static_cast<int>(lines_.size()) - 1;
  const QString removed = QLatin1Char('\n') + lines_.last();
  const int from = lineStart_.back() - 1;
  rows_.resize(static_cast<std::size_t>(firstRow_.back()));
  firstRow_.pop_back();
  lineStart_.pop_back();
  lines_.removeAt(line);
  // A selection reaching into the removed line ends where the text now ends.
  const int length = textLength();
  const bool moved = position_ > length;
  const bool cut = anchor_ > length || moved;
  anchor_ = std::min(anchor_, length);
  position_ = std::min(position_, length);
  updateScrollBar();
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleTextRemoveEvent ev(this, from, removed);
    QAccessible::updateAccessibility(&ev);
  }
  if (cut) notifyAccessibility(moved, true);
}

std::vector<std::string> TapeWidget::lines() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(lines_.size()));
  for (const QString& l : lines_) out.push_back(toStd(l));
  return out;
}

void TapeWidget::clearTape() {
  const QString removed = QAccessible::isActive() ? text() : QString();
  const bool moved = position_ != 0;
  const bool unselected = anchor_ != position_;
  lines_.clear();
  lineStart_.clear();
  rows_.clear();
  firstRow_.clear();
  anchor_ = position_ = 0;
  goalX_ = -1;
  updateScrollBar();
  viewport()->update();
  if (!removed.isEmpty()) {
    QAccessibleTextRemoveEvent ev(this, 0, removed);
    QAccessible::updateAccessibility(&ev);
  }
  notifyAccessibility(moved, unselected);
}

QChar TapeWidget::charAt(int position) const {
  const int line = lineOf(position);
  const int column = position - lineStart_[line];
  const QString& text = lines_[line];
  return column < text.size() ? text[column] : QLatin1Char('\n');
}

QString TapeWidget::text() const { return lines_.join(QLatin1Char('\n')); }

int TapeWidget::textLength() const {
  return lines_.isEmpty() ? 0 : lineStart_.back() + static_cast<int>(lines_.last().size());
}

void TapeWidget::setSelection(int anchor, int position) {
  const int length = textLength();
  anchor = std::clamp(anchor, 0, length);
  position = std::clamp(position, 0, length);
  if (anchor == anchor_ && position == position_) return;
  const bool moved = position != position_;
  // An empty selection moving with the caret is no change of selection.
  const bool reselected =
      (anchor != position || anchor_ != position_) &&
      (std::min(anchor, position) != std::min(anchor_, position_) ||
       std::max(anchor, position) != std::max(anchor_, position_));
  anchor_ = anchor;
  position_ = position;
  goalX_ = -1;
  restartCaret();
  viewport()->update();
  notifyAccessibility(moved, reselected);
}

void TapeWidget::selectAll() { setSelection(0, textLength()); }

QString TapeWidget::selectedText() const {
  const int from = std::min(anchor_, position_);
  return text().mid(from, std::max(anchor_, position_) - from);
}

// A screen reader follows the caret through caret events (read out as the
// line or character reached) and the selection through selection events.
void TapeWidget::notifyAccessibility(bool moved, bool reselected) {
  if (!QAccessible::isActive()) return;
  if (reselected) {
    QAccessibleTextSelectionEvent ev(this, std::min(anchor_, position_),
                                     std::max(anchor_, position_));
    ev.setCursorPosition(position_);
    QAccessible::updateAccessibility(&ev);
  }
  if (moved) {
    QAccessibleTextCursorEvent ev(this, position_);
    QAccessible::updateAccessibility(&ev);
  }
}

void TapeWidget::copyToClipboard() {
  if (hasTapeSelection()) {
    copySelection(QClipboard::Clipboard);
    return;
  }
  // Select the whole tape, copy it and take the selection away again.
  QGuiApplication::clipboard()->setText(text());
  setSelection(textLength(), textLength());
}

void TapeWidget::copySelection(QClipboard::Mode mode) const {
  if (!hasTapeSelection()) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (mode == QClipboard::Selection && !clipboard->supportsSelection()) return;
  clipboard->setText(selectedText(), mode);
}

// ---------------------------------------------------------------------------
// Screen lines

int TapeWidget::tapeTextWidth() const {
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return qMax(1, width() - 2 * frameWidth() - bar - 2 * kTextMargin);
}

void TapeWidget::layOut(int line) {
  firstRow_.push_back(static_cast<int>(rows_.size()));
  const QString& text = lines_[line];
  if (text.isEmpty()) {
    rows_.push_back({line, 0, 0});
    return;
  }
  QTextLayout layout(text, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const int width = tapeTextWidth();
  layout.beginLayout();
  for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
    l.setLineWidth(width);
    rows_.push_back({line, l.textStart(), l.textLength()});
  }
  layout.endLayout();
  if (firstRow_.back() == static_cast<int>(rows_.size())) rows_.push_back({line, 0, 0});
}

void TapeWidget::relayOut() {
  laidOutWidth_ = tapeTextWidth();
  rows_.clear();
  firstRow_.clear();
  for (int i = 0; i < lines_.size(); ++i) layOut(i);
  updateScrollBar();
  viewport()->update();
}

// As the edit box's line: ascent and descent, the leading included, rounded
// up to a whole pixel.
double TapeWidget::rowHeight() const {
  const QFontMetricsF fm(font());
  return std::ceil(fm.ascent() + fm.descent() + std::max(0.0, fm.leading()));
}

// The box scrolls by screen lines; the top one stands at the margin when the
// box is scrolled to the top and at the border otherwise.
double TapeWidget::rowTop(int row) const {
  const int top = topScreenLine();
  return (top == 0 ? kTextMargin : 0) + (row - top) * rowHeight();
}

int TapeWidget::rowAt(double y) const {
  if (rows_.empty()) return -1;
  const int top = topScreenLine();
  const double offset = y - (top == 0 ? kTextMargin : 0);
  const int row = top + static_cast<int>(std::floor(offset / rowHeight()));
  return std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
}

int TapeWidget::topScreenLine() const { return verticalScrollBar()->value(); }

int TapeWidget::screenLinesOf(int line) const {
  if (line < 0 || line >= lines_.size()) return 0;
  const int next = line + 1 < lines_.size() ? firstRow_[line + 1] : static_cast<int>(rows_.size());
  return next - firstRow_[line];
}

// The scroll bar counts screen lines: its value is the top one and a page is
// as many as the box shows whole, so that the last line of a page becomes the
// first one cut off.
void TapeWidget::updateScrollBar() {
  const int rows = std::max(1, static_cast<int>(rows_.size()));
  // The margin above the first line and below the last, as the edit box
  // keeps them, and a pixel.
  const int fit = static_cast<int>(std::floor((viewHeight() - 2 * kTextMargin - 1) / rowHeight()));
  const int shown = std::clamp(fit, 0, rows);
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(0, rows - shown));
  bar->setPageStep(shown);
}

// A click on the bar's page moves by whole screen lines, as the edit box's
// does: down, the first line cut off at the bottom becomes the top one; up,
// the top one becomes the first cut off at the bottom.
void TapeWidget::pageBy(int action) {
  if (action != QAbstractSlider::SliderPageStepAdd && action != QAbstractSlider::SliderPageStepSub)
    return;
  QScrollBar* bar = verticalScrollBar();
  const int top = bar->value();
  const int whole = wholeRows(top == 0);
  bar->setSliderPosition(action == QAbstractSlider::SliderPageStepAdd ? top + whole : top - whole);
}

int TapeWidget::viewHeight() const { return height() - 2 * frameWidth(); }

int TapeWidget::wholeRows(bool atTop) const {
  const int above = atTop ? kTextMargin : 0;
  return std::max(1, static_cast<int>(std::floor((viewHeight() - above) / rowHeight())));
}

void TapeWidget::scrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

int TapeWidget::lineOf(int position) const {
  const auto it = std::upper_bound(lineStart_.begin(), lineStart_.end(), position);
  return std::max(0, static_cast<int>(it - lineStart_.begin()) - 1);
}

// The screen line showing a position: at a wrap, the position between two
// screen lines belongs to the lower one.
int TapeWidget::rowOf(int position) const {
  if (rows_.empty()) return -1;
  const int line = lineOf(position);
  const int column = position - lineStart_[line];
  const int first = firstRow_[line];
  int row = first;
  const int count = screenLinesOf(line);
  while (row + 1 < first + count && rows_[row + 1].start <= column) ++row;
  return row;
}

int TapeWidget::rowStartPosition(int row) const {
  return lineStart_[rows_[row].line] + rows_[row].start;
}

int TapeWidget::rowEndPosition(int row) const {
  const Row& r = rows_[row];
  int length = r.length;
  const bool lastOfLine = row + 1 >= static_cast<int>(rows_.size()) || rows_[row + 1].line != r.line;
  if (!lastOfLine) {
    const QString& text = lines_[r.line];
    while (length > 0 && isBlank(text[r.start + length - 1])) --length;
    // A piece broken inside a word ends where the next one starts: its end
    // is shown at the start of the next screen line.
    if (length == r.length && length > 0) {
      --length;
      if (length > 0 && text[r.start + length].isLowSurrogate()) --length;
    }
  }
  return lineStart_[r.line] + r.start + length;
}

QString TapeWidget::rowText(int row) const {
  const Row& r = rows_[row];
  return lines_[r.line].mid(r.start, r.length);
}

double TapeWidget::xOf(int row, int column) const {
  if (column <= 0) return kTextMargin;
  return kTextMargin + QFontMetricsF(font()).horizontalAdvance(rowText(row).left(column));
}

// The character boundary nearest to x on a screen line.
int TapeWidget::columnAt(int row, double x) const {
  const QString text = rowText(row);
  const int last = rowEndPosition(row) - rowStartPosition(row);
  const QFontMetricsF fm(font());
  int best = 0;
  double bestDistance = std::abs(x - kTextMargin);
  for (int column = 1; column <= last; ++column) {
    if (column < text.size() && text[column].isLowSurrogate()) continue;
    const double distance = std::abs(x - kTextMargin - fm.horizontalAdvance(text.left(column)));
    if (distance < bestDistance) {
      best = column;
      bestDistance = distance;
    }
  }
  return best;
}

int TapeWidget::positionAt(const QPoint& viewportPoint) const {
  const int row = rowAt(viewportPoint.y());
  if (row < 0) return 0;
  return rowStartPosition(row) + columnAt(row, viewportPoint.x());
}

QRect TapeWidget::characterRect(int position) const {
  const int height = static_cast<int>(rowHeight());
  const int row = rowOf(std::clamp(position, 0, textLength()));
  if (row < 0) return QRect(kTextMargin, kTextMargin, 1, height);
  const int column = position - rowStartPosition(row);
  const int left = static_cast<int>(std::lround(xOf(row, column)));
  const QString text = rowText(row);
  int right = left + 1;
  if (column < text.size()) right = static_cast<int>(std::lround(xOf(row, column + 1)));
  return QRect(left, static_cast<int>(rowTop(row)), std::max(1, right - left), height);
}

bool TapeWidget::screenLineRange(int position, int offset, int* start, int* end) const {
  const int here = rowOf(std::clamp(position, 0, textLength()));
  const int row = here + offset;
  if (here < 0 || row < 0 || row >= static_cast<int>(rows_.size())) return false;
  *start = rowStartPosition(row);
  *end = *start + rows_[row].length;
  const bool lastOfLine = row + 1 >= static_cast<int>(rows_.size()) || rows_[row + 1].line != rows_[row].line;
  if (lastOfLine && *end < textLength()) ++*end;
  return true;
}

void TapeWidget::ensureVisible(int position) {
  const int row = rowOf(std::clamp(position, 0, textLength()));
  if (row < 0) return;
  // Seen when the whole screen line is inside the box; otherwise scrolled
  // just far enough, to the top or to the bottom.
  QScrollBar* bar = verticalScrollBar();
  if (rowTop(row) < 0) {
    bar->setValue(row);
  } else if (rowTop(row) + rowHeight() > viewHeight()) {
    bar->setValue(row - wholeRows(false) + 1);
  }
}

// ---------------------------------------------------------------------------
// Painting

void TapeWidget::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  p.setFont(font());
  const QPalette& pal = palette();
  const QFontMetricsF fm(font());
  const double height = rowHeight();
  const int selFrom = std::min(anchor_, position_);
  const int selTo = std::max(anchor_, position_);
  const QRect area = e->rect();
  const int first = rowAt(area.top());
  for (int row = std::max(0, first); first >= 0 && row < static_cast<int>(rows_.size()); ++row) {
    const double top = rowTop(row);
    if (top > area.bottom()) break;
    const QString text = rowText(row);
    const QPointF baseline(kTextMargin, top + fm.ascent());
    const int start = rowStartPosition(row);
    const int end = start + rows_[row].length;
    QRectF selected;
    if (selFrom < selTo && selFrom <= end && selTo > start) {
      const int from = std::max(selFrom, start) - start;
      const int to = std::min(selTo, end) - start;
      double left = std::round(xOf(row, from));
      double right = std::round(xOf(row, to));
      // The line break, when selected, shows as a blank's width.
      const bool lastOfLine =
          row + 1 >= static_cast<int>(rows_.size()) || rows_[row + 1].line != rows_[row].line;
      if (lastOfLine && selTo > end) right += std::round(fm.horizontalAdvance(QLatin1Char(' ')));
      if (right > left) selected = QRectF(left, top, right - left, height);
    }
    if (!selected.isEmpty()) p.fillRect(selected, pal.brush(QPalette::Highlight));
    p.setPen(pal.color(QPalette::Text));
    p.drawText(baseline, text);
    if (!selected.isEmpty()) {
      p.save();
      p.setClipRect(selected);
      p.setPen(pal.color(QPalette::HighlightedText));
      p.drawText(baseline, text);
      p.restore();
    }
  }
  if (caretOn_ && hasFocus()) {
    const QRect cell = characterRect(position_);
    p.fillRect(QRect(cell.left(), cell.top(), 1, cell.height()), pal.color(QPalette::Text));
  }
}

// ---------------------------------------------------------------------------
// Events

bool TapeWidget::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
      relayOut();
      break;
    default:
      break;
  }
  return QAbstractScrollArea::event(e);
}

void TapeWidget::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  if (tapeTextWidth() != laidOutWidth_) {
    relayOut();
  } else {
    updateScrollBar();
  }
}

void TapeWidget::scrollContentsBy(int, int) { viewport()->update(); }

void TapeWidget::moveTo(int position, bool keepAnchor) {
  position = std::clamp(position, 0, textLength());
  setSelection(keepAnchor ? anchor_ : position, position);
  ensureVisible(position);
}

void TapeWidget::keyPressEvent(QKeyEvent* e) {
  if (e == QKeySequence::Copy) {
    copySelection(QClipboard::Clipboard);
    return;
  }
  if (e == QKeySequence::SelectAll) {
    selectAll();
    copySelection(QClipboard::Selection);
    return;
  }
  const int length = textLength();
  const int row = rowOf(position_);
  // Up and down keep the place across where they started, over short lines.
  const double goal = goalX_ >= 0 || row < 0 ? goalX_ : xOf(row, position_ - rowStartPosition(row));
  auto vertical = [&](int rowsDown) {
    if (row < 0) return position_;
    const double x = goal;
    const int target = std::clamp(row + rowsDown, 0, static_cast<int>(rows_.size()) - 1);
    if (target == row) return rowsDown < 0 ? 0 : length;
    return rowStartPosition(target) + columnAt(target, x);
  };
  // Ctrl+arrows: to the start of the next word, or of this or the last one.
  auto word = [&](bool forward) {
    auto kind = [&](int i) { return charKind(charAt(i)); };
    int p = position_;
    if (forward) {
      if (p < length && kind(p) != 1) {
        const int k = kind(p);
        while (p < length && kind(p) == k) ++p;
      }
      while (p < length && kind(p) == 1) ++p;
    } else {
      while (p > 0 && kind(p - 1) == 1) --p;
      if (p > 0) {
        const int k = kind(p - 1);
        while (p > 0 && kind(p - 1) == k) --p;
      }
    }
    return p;
  };
  auto step = [&](int by) {
    int p = std::clamp(position_ + by, 0, length);
    if (p > 0 && p < length && charAt(p).isLowSurrogate()) p += by > 0 ? 1 : -1;
    return p;
  };
  // The page keys turn the page as a click on the bar's page does and take
  // the caret along by as many lines; at the top or the end, where the view
  // cannot move, the caret goes a page's worth of lines.
  auto pageCaret = [&](bool down) {
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd
                            : QAbstractSlider::SliderPageStepSub);
    const int moved = bar->value() - before;
    const int page = std::max(1, bar->pageStep());
    return vertical(moved != 0 ? moved : (down ? page : -page));
  };
  enum class To { NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine,
                  NextPage, PreviousPage, LineStart, LineEnd, Start, End };
  struct Move {
    QKeySequence::StandardKey move, select;
    To to;
  };
  static const Move kMoves[] = {
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, To::NextChar},
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, To::PreviousChar},
      {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, To::NextWord},
      {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, To::PreviousWord},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, To::NextLine},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, To::PreviousLine},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, To::NextPage},
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, To::PreviousPage},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, To::LineStart},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, To::LineEnd},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, To::Start},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, To::End},
  };
  for (const Move& m : kMoves) {
    const bool select = e->matches(m.select);
    if (!select && !e->matches(m.move)) continue;
    int target = position_;
    bool upOrDown = false;
    switch (m.to) {
      case To::NextChar: target = step(1); break;
      case To::PreviousChar: target = step(-1); break;
      case To::NextWord: target = word(true); break;
      case To::PreviousWord: target = word(false); break;
      case To::NextLine: upOrDown = true; target = vertical(1); break;
      case To::PreviousLine: upOrDown = true; target = vertical(-1); break;
      case To::NextPage: upOrDown = true; target = pageCaret(true); break;
      case To::PreviousPage: upOrDown = true; target = pageCaret(false); break;
      case To::LineStart: target = row < 0 ? 0 : rowStartPosition(row); break;
      case To::LineEnd: target = row < 0 ? 0 : rowEndPosition(row); break;
      case To::Start: target = 0; break;
      case To::End: target = length; break;
    }
    moveTo(target, select);
    if (upOrDown) goalX_ = goal;
    if (select) copySelection(QClipboard::Selection);
    return;
  }
  // Space pages down and Shift+Space up, as in a read-only edit box.
  if (e->key() == Qt::Key_Space && (e->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
    verticalScrollBar()->triggerAction(e->modifiers() & Qt::ShiftModifier
                                           ? QAbstractSlider::SliderPageStepSub
                                           : QAbstractSlider::SliderPageStepAdd);
    return;
  }
  e->ignore();
}

void TapeWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    e->ignore();
    return;
  }
  const QPoint at = e->position().toPoint();
  // A third click soon after a double click, where it was: the whole line.
  const QStyleHints* hints = QGuiApplication::styleHints();
  if (tripleClick_.isValid() && tripleClick_.elapsed() < hints->mouseDoubleClickInterval() &&
      (at - triplePoint_).manhattanLength() < hints->startDragDistance() && !lines_.isEmpty()) {
    tripleClick_.invalidate();
    const int line = lineOf(positionAt(at));
    setSelection(lineStart_[line], lineStart_[line] + static_cast<int>(lines_[line].size()));
    copySelection(QClipboard::Selection);
    return;
  }
  tripleClick_.invalidate();
  moveTo(positionAt(at), e->modifiers() & Qt::ShiftModifier);
  dragging_ = true;
  dragPoint_ = at;
}

void TapeWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
  dragPoint_ = e->position().toPoint();
  const int h = viewport()->height();
  if (dragPoint_.y() < 0 || dragPoint_.y() >= h) {
    if (!dragTimer_.isActive()) dragTimer_.start(kDragScrollMs, this);
  } else {
    dragTimer_.stop();
  }
  dragSelect();
}

// While dragging, the selection runs to the place under the mouse, or above
// or below the box to the first or last line seen whole; only the timer
// scrolls, a line at a time.
void TapeWidget::dragSelect() {
  if (rows_.empty()) return;
  const int top = topScreenLine();
  const int last = static_cast<int>(rows_.size()) - 1;
  int row = rowAt(dragPoint_.y());
  if (dragPoint_.y() < 0) row = top;
  if (dragPoint_.y() >= viewHeight()) row = std::min(top + wholeRows(top == 0) - 1, last);
  setSelection(anchor_, rowStartPosition(row) + columnAt(row, dragPoint_.x()));
}

void TapeWidget::dragScroll() {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + (dragPoint_.y() < 0 ? -1 : 1));
  dragSelect();
}

void TapeWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !dragging_) {
    e->ignore();
    return;
  }
  dragging_ = false;
  dragTimer_.stop();
  copySelection(QClipboard::Selection);
}

void TapeWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    e->ignore();
    return;
  }
  selectWordAt(positionAt(e->position().toPoint()));
  copySelection(QClipboard::Selection);
  tripleClick_.start();
  triplePoint_ = e->position().toPoint();
}

// A double click selects the word under the mouse, or the run of blanks or
// signs between words.
void TapeWidget::selectWordAt(int position) {
  if (lines_.isEmpty()) return;
  const int line = lineOf(position);
  const QString& text = lines_[line];
  if (text.isEmpty()) return;
  int column = std::min(position - lineStart_[line], static_cast<int>(text.size()) - 1);
  auto kind = [&](int c) { return charKind(text[c]); };
  const int k = kind(column);
  int from = column;
  int to = column + 1;
  while (from > 0 && kind(from - 1) == k) --from;
  while (to < text.size() && kind(to) == k) ++to;
  setSelection(lineStart_[line] + from, lineStart_[line] + to);
}

void TapeWidget::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("&Copy"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(hasTapeSelection());
  menu.addSeparator();
  QAction* all = menu.addAction(tr("Select All"));
  all->setShortcut(QKeySequence::SelectAll);
  all->setEnabled(textLength() > 0);
  connect(copy, &QAction::triggered, this, [this] { copySelection(QClipboard::Clipboard); });
  connect(all, &QAction::triggered, this, [this] {
    selectAll();
    copySelection(QClipboard::Selection);
  });
  menu.exec(e->globalPos());
}

// With the focus the tape shows a blinking caret, as a read-only edit box
// whose text can be selected with the keyboard does.
void TapeWidget::restartCaret() {
  if (!hasFocus()) return;
  caretOn_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash >= 2) {
    caretTimer_.start(flash / 2, this);
  } else {
    caretTimer_.stop();
  }
  viewport()->update();
}

void TapeWidget::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  restartCaret();
}

void TapeWidget::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  caretTimer_.stop();
  caretOn_ = false;
  viewport()->update();
}

void TapeWidget::timerEvent(QTimerEvent* e) {
  if (e->timerId() == caretTimer_.timerId()) {
    caretOn_ = !caretOn_;
    viewport()->update();
  } else if (e->timerId() == dragTimer_.timerId()) {
    dragScroll();
  } else {
    QAbstractScrollArea::timerEvent(e);
  }
}

// ---------------------------------------------------------------------------
// Printing

QStringList TapeWidget::wrapLines(const QString& text, const QFont& font, int width) {
  QStringList out;
  QString normalized = text;
  normalized.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
  for (const QString& par : paragraphs) {
    if (par.isEmpty()) {
      out << QString();
      continue;
    }
    QTextLayout layout(par, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QPair<int, int>> pieces;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      pieces.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    for (int i = 0; i < pieces.size(); ++i) {
      QString piece = par.mid(pieces[i].first, pieces[i].second);
      // The blank at which a line was broken belongs to neither piece.
      if (i + 1 < pieces.size()) {
        while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
      }
      out << piece;
    }
  }
  return out;
}

int TapeWidget::tempMemoTextWidth() const {
  const int margin = static_cast<int>(tempMemo()->document()->documentMargin());
  return qMax(1, kTempMemoWidth - 2 * tempMemo()->frameWidth() - 2 * margin);
}

QStringList TapeWidget::printLines() const {
  QStringList out;
  const int w = tapeTextWidth();
  for (const QString& line : lines_) out << wrapLines(line, font(), w);
  return out;
}

QStringList TapeWidget::selectionLines() const {
  if (!hasTapeSelection()) return {};
  tempMemo()->setPlainText(selectedText());
  return wrapLines(tempMemo()->toPlainText(), tempMemo()->font(), tempMemoTextWidth());
}

void TapeWidget::mainWindowActivated() {
  printToFile_ = false;
  tapeFile_.noteSize();
}

bool TapeWidget::runPrintDialog(TapePrintModule& module, PrintRequest& request) {
  if (g_printHook) return g_printHook(request);
  return module.runDialog(request.printer, window(), request);
}

void TapeWidget::printTape() {
  std::string why;
  TapePrintModule* module = tapePrintModule(&why);
  if (!module) {
    errorBox(this, QString::fromStdString(why), QStringLiteral("Error"));
    return;
  }
  PrintRequest request;
  request.printToFile = printToFile_;
  request.selectionAvailable = hasTapeSelection();
  request.selectionRange = request.selectionAvailable;
  // The printer is the module's: made and freed there.
  struct FreePrinter {
    TapePrintModule* module;
    void operator()(QPrinter* p) const { module->deletePrinter(p); }
  };
  const std::unique_ptr<QPrinter, FreePrinter> printer(
      module->newPrinter(QStringLiteral("Tivadex tape"), request.selectionRange),
      FreePrinter{module});
  request.printer = printer.get();

  if (!runPrintDialog(*module, request)) return;
  printToFile_ = request.printToFile;

  if (request.printToFile) {
    // The file path goes by whether a selection exists.
    const QStringList lines = hasTapeSelection() ? selectionLines() : printLines();
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const QString& l : lines) out.push_back(toStd(l));
    const TapeFile::Result r = tapeFile_.append(out);
    if (r != TapeFile::Result::Written)
      errorBox(this, QString::fromStdString(TapeFile::message(r)), QStringLiteral("Error"));
    return;
  }
  // The printer path goes by the range chosen in the dialog.
  printOn(*printer, request.selectionRange ? selectionLines() : printLines());
}

void TapeWidget::printOn(QPrinter& printer, const QStringList& lines) const {
  std::string why;
  TapePrintModule* module = tapePrintModule(&why);
  if (!module) throw Error(why);
  // The tape's font at its size on paper (its pixels are 1/96 inch).
  QFont paperFont = font();
  paperFont.setPointSizeF(kFontPixels * 72.0 / 96.0);
  if (!module->printLines(printer, paperFont, lines)) throw Error("The tape could not be printed");
}

}  // namespace tvx
