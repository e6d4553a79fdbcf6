// The tape on screen: lines wrapped at its width and scrolled into view, the
// selection shown with or without the focus, text selected with the mouse and
// the keyboard, copied, zoomed, and read through the accessibility text
// interface.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "tape/tapewidget.h"

namespace tvx {
namespace {

using Lines = std::vector<std::string>;

QImage render(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A line the 209-pixel tape wraps into three screen lines.
const char kLongLine[] =
    "Payment Period: Monthly, Number of Periods: 360, Annual Interest Rate 7.5";

class TapeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* line : {"12.5", "+", "2.5", "= 15", ""}) tape_.appendLine(line);
    tape_.appendLine(kLongLine);
    tape_.appendLine("Sqrt(9)");
    tape_.show();
    QApplication::processEvents();
  }
  int startOf(int line) const { return tape_.document()->findBlockByNumber(line).position(); }
  int textLength() const { return tape_.document()->characterCount() - 1; }
  QTextCursor cursorAt(int position) const {
    QTextCursor c(tape_.document());
    c.setPosition(position);
    return c;
  }
  // The caret's place before a character (viewport coordinates).
  QRect caretRect(int position) const { return tape_.cursorRect(cursorAt(position)); }
  // A point just inside a character's left edge, and one in its middle.
  QPoint leftOf(int position) const {
    const QRect r = caretRect(position);
    return QPoint(r.left() + 1, r.center().y());
  }
  QPoint centreOf(int position) const {
    const QRect r = caretRect(position);
    return QPoint((r.left() + caretRect(position + 1).left()) / 2, r.center().y());
  }
  void setSelection(int anchor, int position) {
    QTextCursor c = cursorAt(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    tape_.setTextCursor(c);
  }
  QString selectedText() const { return tape_.textCursor().selection().toPlainText(); }
  int anchor() const { return tape_.textCursor().anchor(); }
  int position() const { return tape_.textCursor().position(); }
  // How many screen lines a tape line takes.
  int screenLinesOf(int line) const {
    const QTextBlock b = tape_.document()->findBlockByNumber(line);
    tape_.document()->documentLayout()->blockBoundingRect(b);  // lays it out
    return b.layout()->lineCount();
  }

  TapeWidget tape_;
};

// Each new line is scrolled into view, wrapped lines included, wherever the
// caret and the selection are; they stay where they were.
TEST_F(TapeViewTest, EachNewLineScrollsToTheEnd) {
  EXPECT_EQ(screenLinesOf(5), 3);
  setSelection(0, 2);
  QScrollBar* bar = tape_.verticalScrollBar();
  for (int i = 0; i < 60; ++i) {
    tape_.appendLine(i % 10 == 9 ? std::string(kLongLine) : std::to_string(i));
    EXPECT_EQ(bar->value(), bar->maximum()) << i;
  }
  EXPECT_GT(bar->maximum(), 0);
  const QRect last = caretRect(textLength());
  EXPECT_GE(last.top(), 0);
  EXPECT_LE(last.bottom(), tape_.viewport()->height());
  EXPECT_EQ(selectedText(), "12");
  tape_.clearTape();
  EXPECT_EQ(bar->maximum(), 0);
}

// The selection shows in the highlight colours, with the focus or without;
// the rest is black on white.
TEST_F(TapeViewTest, SelectionIsPaintedInTheHighlightColoursWithoutTheFocus) {
  const QColor highlight = tape_.palette().color(QPalette::Active, QPalette::Highlight);
  tape_.clearFocus();
  ASSERT_FALSE(tape_.hasFocus());
  const QImage before = render(*tape_.viewport());
  setSelection(startOf(3), startOf(3) + 4);  // "= 15"
  const QImage selected = render(*tape_.viewport());
  // The blank after "=".
  const QPoint blank((caretRect(startOf(3) + 1).left() + caretRect(startOf(3) + 2).left()) / 2,
                     caretRect(startOf(3) + 1).center().y());
  EXPECT_EQ(selected.pixelColor(blank), highlight);
  EXPECT_EQ(before.pixelColor(blank), QColor(Qt::white));
  // Other lines are untouched.
  const QRect other = caretRect(startOf(0));
  EXPECT_EQ(selected.copy(0, other.top(), 100, other.height()),
            before.copy(0, other.top(), 100, other.height()));
  // Black text: the darkest pixel of the first line.
  int darkest = 255;
  for (int x = 0; x < 40; ++x)
    for (int y = other.top(); y <= other.bottom(); ++y)
      darkest = std::min(darkest, qGray(before.pixel(x, y)));
  EXPECT_LT(darkest, 40);
}

TEST_F(TapeViewTest, MouseDragSelectsAndShiftClickExtends) {
  QWidget* vp = tape_.viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, leftOf(startOf(1)));
  QMouseEvent move(QEvent::MouseMove, leftOf(startOf(2) + 2),
                   vp->mapToGlobal(leftOf(startOf(2) + 2)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, leftOf(startOf(2) + 2));
  EXPECT_EQ(selectedText(), "+\n2.");
  QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, leftOf(startOf(3) + 1));
  EXPECT_EQ(selectedText(), "+\n2.5\n=");
  QTest::mouseClick(vp, Qt::LeftButton, {}, leftOf(startOf(0)));
  EXPECT_FALSE(tape_.hasTapeSelection());
  EXPECT_EQ(position(), 0);
}

TEST_F(TapeViewTest, DoubleClickSelectsTheWord) {
  const int at = startOf(5) + 9;  // inside "Period:"
  QTest::mouseDClick(tape_.viewport(), Qt::LeftButton, {}, centreOf(at));
  EXPECT_EQ(selectedText(), "Period");
}

// A third click right after a double click selects the whole line with its
// line break, however many screen lines it takes; a later single click does
// not.
TEST_F(TapeViewTest, TripleClickSelectsTheLine) {
  const QPoint inLongLine = centreOf(startOf(5) + 9);
  QTest::mouseDClick(tape_.viewport(), Qt::LeftButton, {}, inLongLine);
  QTest::mousePress(tape_.viewport(), Qt::LeftButton, {}, inLongLine);
  QTest::mouseRelease(tape_.viewport(), Qt::LeftButton, {}, inLongLine);
  EXPECT_EQ(selectedText().toStdString(), std::string(kLongLine) + "\n");
  QTest::mouseClick(tape_.viewport(), Qt::LeftButton, {}, inLongLine);
  EXPECT_FALSE(tape_.hasTapeSelection());
}

// A drag held below the tape scrolls it down while the button is held, the
// selection running on from where the drag started.
TEST_F(TapeViewTest, DraggingPastTheBottomScrolls) {
  for (int i = 0; i < 60; ++i) tape_.appendLine(std::to_string(i));
  QScrollBar* bar = tape_.verticalScrollBar();
  bar->setValue(0);
  QWidget* vp = tape_.viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, leftOf(0));
  const QPoint below(10, vp->height() + 20);
  QCursor::setPos(vp->mapToGlobal(below));  // where the editor looks while it scrolls
  QMouseEvent move(QEvent::MouseMove, below, vp->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() > 2; }, 5000)) << bar->value();
  QTest::mouseRelease(vp, Qt::LeftButton, {}, below);
  const int stopped = bar->value();
  EXPECT_TRUE(tape_.hasTapeSelection());
  EXPECT_EQ(anchor(), 0);
  // That nothing moves any more can only be seen by waiting a while: a few
  // of the editor's autoscroll steps (50 ms each).
  QTest::qWait(300);
  EXPECT_EQ(bar->value(), stopped);
}

struct KeyCase {
  const char* name;
  int from;  // the caret, with no selection
  std::vector<QKeyCombination> keys;
  int anchor;
  int position;
};

// Positions: "12.5" 0-4, "+" 5-6, "2.5" 7-10, "= 15" 11-15, "" 16,
// the long line 17-89 in three screen lines, "Sqrt(9)" 91-97.
TEST_F(TapeViewTest, KeysMoveTheCaretAndSelect) {
  const int longLine = startOf(5);
  const QStringList pieces = tape_.printLines().mid(5, 3);
  ASSERT_EQ(pieces.size(), 3);
  const int secondPiece = longLine + static_cast<int>(QString(kLongLine).indexOf(pieces[1]));
  const int thirdPiece = longLine + static_cast<int>(QString(kLongLine).indexOf(pieces[2]));
  const KeyCase cases[] = {
      {"right", 0, {Qt::Key_Right}, 1, 1},
      {"left at the start", 0, {Qt::Key_Left}, 0, 0},
      {"shift right twice", 0, {Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right}, 0, 2},
      {"down keeps the column", 1, {Qt::Key_Down}, 6, 6},
      {"shift end", 7, {Qt::SHIFT | Qt::Key_End}, 7, 10},
      {"home", 13, {Qt::Key_Home}, 11, 11},
      {"ctrl end", 0, {Qt::CTRL | Qt::Key_End}, 98, 98},
      {"ctrl shift home", 98, {Qt::CTRL | Qt::SHIFT | Qt::Key_Home}, 98, 0},
      {"ctrl a", 5, {Qt::CTRL | Qt::Key_A}, 0, 98},
      {"down into a wrapped line", longLine, {Qt::Key_Down}, secondPiece, secondPiece},
      {"end of a wrapped piece", longLine, {Qt::Key_End}, secondPiece - 1, secondPiece - 1},
      {"up from the last line", 91, {Qt::Key_Up}, thirdPiece, thirdPiece},
      {"ctrl right to the next word", 17, {Qt::CTRL | Qt::Key_Right}, 25, 25},
      {"ctrl left to the word's start", 29, {Qt::CTRL | Qt::Key_Left}, 25, 25},
      {"ctrl right at a line's end", 15, {Qt::CTRL | Qt::Key_Right}, 16, 16},
      {"a letter changes nothing", 3, {Qt::Key_X}, 3, 3},
  };
  ASSERT_EQ(textLength(), 98);
  tape_.setFocus();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    setSelection(c.from, c.from);
    for (QKeyCombination k : c.keys) QTest::keyClick(&tape_, k.key(), k.keyboardModifiers());
    EXPECT_EQ(anchor(), c.anchor);
    EXPECT_EQ(position(), c.position);
  }
  EXPECT_EQ(tape_.lines().size(), 7u);
}

// Up and Down aim at the place across where they started, over an empty
// line and back.
TEST_F(TapeViewTest, UpAndDownKeepTheirPlaceAcrossOverAnEmptyLine) {
  const int endOfSum = startOf(3) + 4;  // after "= 15"
  tape_.setFocus();
  setSelection(endOfSum, endOfSum);
  QTest::keyClick(&tape_, Qt::Key_Down);
  EXPECT_EQ(position(), startOf(4));  // the empty line
  QTest::keyClick(&tape_, Qt::Key_Down);
  EXPECT_GT(position(), startOf(5));
  EXPECT_NEAR(caretRect(position()).left(), caretRect(endOfSum).left(), 6);
  QTest::keyClick(&tape_, Qt::Key_Up);
  QTest::keyClick(&tape_, Qt::Key_Up);
  EXPECT_EQ(position(), endOfSum);
  // Any other move forgets the place.
  QTest::keyClick(&tape_, Qt::Key_Home);
  QTest::keyClick(&tape_, Qt::Key_Down);
  EXPECT_EQ(position(), startOf(4));
  QTest::keyClick(&tape_, Qt::Key_Down);
  EXPECT_EQ(position(), startOf(5));
}

// The page keys turn a page and take the caret along, from the end of the
// tape (where each new line leaves the view) and from its top.
TEST_F(TapeViewTest, PageKeysTurnAPageAndTakeTheCaretAlong) {
  for (int i = 0; i < 80; ++i) tape_.appendLine(std::to_string(i));
  QScrollBar* bar = tape_.verticalScrollBar();
  const int page = bar->pageStep();
  ASSERT_GT(page, 10);
  tape_.setFocus();
  QTest::keyClick(&tape_, Qt::Key_End, Qt::ControlModifier);
  const int end = bar->value();
  const int caretTop = caretRect(position()).top();
  QTest::keyClick(&tape_, Qt::Key_PageUp);
  EXPECT_LE(bar->value(), end - page + 1);
  EXPECT_EQ(caretRect(position()).top(), caretTop);  // same place in the box
  QTest::keyClick(&tape_, Qt::Key_PageDown);
  EXPECT_EQ(bar->value(), end);

  QTest::keyClick(&tape_, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  QTest::keyClick(&tape_, Qt::Key_PageDown);
  EXPECT_GE(bar->value(), page - 1);
  // Near the top of the box, as it was before.
  EXPECT_GE(caretRect(position()).top(), 0);
  EXPECT_LT(caretRect(position()).top(), 2 * caretRect(startOf(0)).height());
}

// Space pages down and Shift+Space up, the caret staying where it is.
TEST_F(TapeViewTest, SpacePagesTheTape) {
  for (int i = 0; i < 80; ++i) tape_.appendLine(std::to_string(i));
  QScrollBar* bar = tape_.verticalScrollBar();
  tape_.setFocus();
  setSelection(3, 3);
  bar->setValue(0);
  QTest::keyClick(&tape_, Qt::Key_Space);
  EXPECT_GT(bar->value(), 20);
  QTest::keyClick(&tape_, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(position(), 3);
}

// A click places the caret where it is pressed and never scrolls the tape
// under the mouse, on the lowest line seen whole or on the one cut off at the
// bottom; a key that moves the caret then brings its line into view.
TEST_F(TapeViewTest, ClickingNeverScrollsUnderTheMouse) {
  for (int i = 0; i < 80; ++i) tape_.appendLine(std::to_string(i));
  QScrollBar* bar = tape_.verticalScrollBar();
  bar->setValue(10);
  const int view = tape_.viewport()->height();
  // The lowest line seen whole and the one below it.
  int line = 10;
  while (caretRect(startOf(line + 1)).bottom() < view) ++line;
  ASSERT_GE(caretRect(startOf(line + 1)).top(), 0);
  ASSERT_LT(caretRect(startOf(line + 1)).top(), view);  // a line is cut off below
  QTest::mouseClick(tape_.viewport(), Qt::LeftButton, {}, leftOf(startOf(line)));
  EXPECT_EQ(position(), startOf(line));
  EXPECT_EQ(bar->value(), 10);
  QTest::mouseClick(tape_.viewport(), Qt::LeftButton, {}, QPoint(3, view - 1));
  EXPECT_EQ(position(), startOf(line + 1));
  EXPECT_EQ(bar->value(), 10);
  ASSERT_TRUE(tape_.hasFocus());
  QTest::keyClick(&tape_, Qt::Key_End);
  EXPECT_EQ(bar->value(), 11);
  EXPECT_LE(caretRect(position()).bottom(), view);
}

// A piece wrapped inside a run of characters outside the first plane ends
// before or after a whole character, never between its two halves.
TEST_F(TapeViewTest, EndOfAWrappedPieceNeverSplitsACharacter) {
  tape_.clearTape();
  QString faces;
  for (int i = 0; i < 40; ++i) faces += QString::fromUcs4(U"\U0001F600");
  tape_.appendLine(faces.toStdString());
  ASSERT_GT(screenLinesOf(0), 1);
  tape_.setFocus();
  setSelection(0, 0);
  QTest::keyClick(&tape_, Qt::Key_End);
  EXPECT_GT(position(), 0);
  EXPECT_EQ(position() % 2, 0);
  QTest::keyClick(&tape_, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(selectedText(), faces.left(anchor()));
}

TEST_F(TapeViewTest, CtrlCCopiesTheSelectionOnly) {
  QApplication::clipboard()->setText("kept");
  tape_.setFocus();
  QTest::keyClick(&tape_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
  setSelection(startOf(2), startOf(3) + 1);
  QTest::keyClick(&tape_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "2.5\n=");
  EXPECT_TRUE(tape_.hasTapeSelection());
}

// The context menu offers Copy (with a selection) and Select All, and
// nothing that would change the tape.
TEST_F(TapeViewTest, ContextMenuCopiesAndSelectsAll) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                          tape_.viewport()->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(tape_.viewport(), &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QStringList offered;
  bool copyEnabled = true;
  QAction* selectAll = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    const QString text = a->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
    offered << text;
    if (text == "&Copy") copyEnabled = a->isEnabled();
    if (text == "Select All") selectAll = a;
  }
  EXPECT_EQ(offered, (QStringList{"&Copy", "Select All"}));
  EXPECT_FALSE(copyEnabled);
  ASSERT_NE(selectAll, nullptr);
  selectAll->trigger();
  menu->close();
  EXPECT_EQ(selectedText(), tape_.toPlainText());
  EXPECT_EQ(tape_.lines().size(), 7u);
}

TEST_F(TapeViewTest, RemovingTheLastLineKeepsTheSelectionInTheText) {
  setSelection(startOf(5), textLength());
  tape_.removeLastLine();
  EXPECT_EQ(textLength(), startOf(5) + static_cast<int>(std::string(kLongLine).size()));
  EXPECT_EQ(position(), textLength());
  EXPECT_EQ(selectedText().toStdString(), kLongLine);
  tape_.clearTape();
  EXPECT_FALSE(tape_.hasTapeSelection());
  EXPECT_TRUE(tape_.lines().empty());
}

// Ctrl and the mouse wheel make the tape's text larger and smaller, and the
// lines wrap (on screen and when printed) at the tape's width in that size.
TEST_F(TapeViewTest, CtrlWheelZooms) {
  EXPECT_EQ(QFontInfo(tape_.font()).pixelSize(), 11);
  const int piecesBefore = static_cast<int>(tape_.printLines().size());
  auto wheel = [&](int steps) {
    const QPoint at(20, 20);
    QWheelEvent e(at, tape_.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps),
                  Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tape_.viewport(), &e);
  };
  wheel(6);
  EXPECT_GT(QFontInfo(tape_.font()).pixelSize(), 11);
  EXPECT_GT(tape_.printLines().size(), piecesBefore);
  int onScreen = 0;
  for (int line = 0; line < 7; ++line) onScreen += screenLinesOf(line);
  EXPECT_EQ(onScreen, tape_.printLines().size());
  wheel(-6);
  EXPECT_EQ(QFontInfo(tape_.font()).pixelSize(), 11);
  EXPECT_EQ(tape_.printLines().size(), piecesBefore);
  EXPECT_EQ(tape_.lines().size(), 7u);
}

// A line in a right-to-left script is shown right to left: its first
// letter stands right of its last.
TEST_F(TapeViewTest, RightToLeftLinesAreShownRightToLeft) {
  tape_.appendLine("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d");  // Hebrew, four letters
  const int rtl = startOf(7);
  EXPECT_GT(caretRect(rtl).left(), caretRect(rtl + 3).left());
  EXPECT_LT(caretRect(startOf(6)).left(), caretRect(startOf(6) + 3).left());
}

// What a screen reader gets: an editable-text role, read-only and
// multi-line, the text, the selection and the caret, places on screen, and
// the font of the text.
TEST_F(TapeViewTest, ScreenReadersReadTheTextAndTheSelection) {
  QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(&tape_);
  ASSERT_NE(acc, nullptr);
  EXPECT_EQ(acc->role(), QAccessible::EditableText);
  EXPECT_EQ(acc->text(QAccessible::Name), "Tape");
  EXPECT_TRUE(acc->state().readOnly);
  EXPECT_TRUE(acc->state().multiLine);
  QAccessibleTextInterface* text = acc->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), textLength());
  EXPECT_EQ(text->text(0, text->characterCount()), tape_.toPlainText());
  EXPECT_EQ(text->text(5, 10), "+\n2.5");
  EXPECT_EQ(text->selectionCount(), 0);

  text->setSelection(0, 7, 10);
  EXPECT_EQ(selectedText(), "2.5");
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, 10);
  EXPECT_EQ(text->cursorPosition(), 10);
  text->setCursorPosition(2);
  EXPECT_EQ(text->selectionCount(), 0);
  EXPECT_EQ(position(), 2);

  // A character's place on screen, on the tape.
  const int inWrapped = startOf(5) + 40;
  const QRect r = text->characterRect(inWrapped);
  EXPECT_GT(r.width(), 0);
  EXPECT_TRUE(QRect(tape_.viewport()->mapToGlobal(QPoint(0, 0)), tape_.viewport()->size())
                  .contains(r.center()));
  EXPECT_EQ(text->textAtOffset(startOf(5) + 2, QAccessible::WordBoundary, &start, &end), "Payment");
  EXPECT_EQ(start, startOf(5));

  // Lines are screen lines: the wrapped line's pieces one by one.
  const QStringList pieces = tape_.printLines().mid(5, 3);
  ASSERT_EQ(pieces.size(), 3);
  const int second = startOf(5) + static_cast<int>(QString(kLongLine).indexOf(pieces[1]));
  EXPECT_EQ(text->textAtOffset(second + 1, QAccessible::LineBoundary, &start, &end).trimmed(),
            pieces[1]);
  EXPECT_EQ(start, second);
  EXPECT_EQ(text->textAtOffset(startOf(1), QAccessible::LineBoundary, &start, &end).trimmed(), "+");

  // The text's attributes: its bold font.
  int from = -1, to = -1;
  const QString attributes = text->attributes(1, &from, &to);
  EXPECT_TRUE(attributes.contains("font-weight:bold") || attributes.contains("font-weight:700"))
      << attributes.toStdString();
}

// A caret an assistive technology sets is scrolled into view.
TEST_F(TapeViewTest, CaretSetByAScreenReaderIsScrolledIntoView) {
  for (int i = 0; i < 80; ++i) tape_.appendLine(std::to_string(i));
  QScrollBar* bar = tape_.verticalScrollBar();
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&tape_)->textInterface();
  ASSERT_NE(text, nullptr);
  bar->setValue(0);
  text->setCursorPosition(1);
  EXPECT_EQ(bar->value(), 0);
  text->setCursorPosition(textLength());
  EXPECT_GT(bar->value(), bar->maximum() - 2);
  const QRect caret = caretRect(textLength());
  EXPECT_GE(caret.top(), 0);
  EXPECT_LE(caret.bottom(), tape_.viewport()->height());
}

// Changes reach a screen reader as events. Qt sends them only while an
// assistive technology has switched accessibility on, so this runs from
// tape_accessibility_test.sh: on Xvfb, under a session bus with the
// accessibility bus started and enabled, as on a desktop with Orca.
TEST(TapeAccessibilityEvents, DISABLED_ReachAScreenReader) {
  for (int i = 0; i < 100 && !QAccessible::isActive(); ++i) QTest::qWait(50);
  ASSERT_TRUE(QAccessible::isActive()) << "accessibility was not switched on";
  struct Seen {
    QAccessible::Event type;
    int position;
    QString text;
  };
  static std::vector<Seen> seen;
  TapeWidget tape;
  tape.appendLine("12.5");
  tape.appendLine("= 15");
  tape.show();
  QApplication::processEvents();
  tape.setFocus();
  {
    QTextCursor c(tape.document());
    tape.setTextCursor(c);
  }
  seen.clear();
  QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
    switch (e->type()) {
      case QAccessible::TextInserted: {
        auto* t = static_cast<QAccessibleTextInsertEvent*>(e);
        seen.push_back({e->type(), t->changePosition(), t->textInserted()});
        break;
      }
      case QAccessible::TextRemoved: {
        auto* t = static_cast<QAccessibleTextRemoveEvent*>(e);
        seen.push_back({e->type(), t->changePosition(), t->textRemoved()});
        break;
      }
      case QAccessible::TextUpdated: {
        auto* t = static_cast<QAccessibleTextUpdateEvent*>(e);
        seen.push_back(
            {e->type(), t->changePosition(), t->textRemoved() + "|" + t->textInserted()});
        break;
      }
      case QAccessible::TextSelectionChanged: {
        auto* t = static_cast<QAccessibleTextSelectionEvent*>(e);
        seen.push_back(
            {e->type(), t->cursorPosition(),
             QString::number(t->selectionStart()) + "-" + QString::number(t->selectionEnd())});
        break;
      }
      case QAccessible::TextCaretMoved:
        seen.push_back(
            {e->type(), static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition(), {}});
        break;
      default:
        break;
    }
  });
  tape.appendLine("+");
  QTest::keyClick(&tape, Qt::Key_Right);                     // the caret to 1
  QTest::keyClick(&tape, Qt::Key_Right, Qt::ShiftModifier);  // 1-2 selected
  tape.removeLastLine();
  tape.clearTape();  // all of it; the selection and the caret go too
  QAccessible::installUpdateHandler(nullptr);

  std::string got;
  for (const Seen& e : seen)
    got += std::to_string(e.type) + "@" + std::to_string(e.position) + "[" + e.text.toStdString() +
           "] ";
  SCOPED_TRACE(got);
  // In order: the new line, the caret's move, the selection, the removed
  // line, then the whole text taken away with the selection and the caret.
  // Qt tells what was removed by its place and length (the whole text with
  // its closing paragraph mark).
  auto find = [&](std::size_t from, const char* what, auto&& match) {
    for (std::size_t i = from; i < seen.size(); ++i)
      if (match(seen[i])) return i + 1;
    ADD_FAILURE() << "no event for " << what << " after event " << from;
    return seen.size() + 1;
  };
  auto removed = [](int position, int length) {
    return [=](const Seen& s) {
      return s.type == QAccessible::TextRemoved && s.position == position &&
             s.text.size() >= length && s.text.size() <= length + 1;
    };
  };
  std::size_t at = find(0, "the new line", [](const Seen& s) {
    return s.type == QAccessible::TextInserted && s.position >= 9 && s.text.contains("+");
  });
  at = find(at, "the caret's move",
            [](const Seen& s) { return s.type == QAccessible::TextCaretMoved && s.position == 1; });
  at = find(at, "the selection", [](const Seen& s) {
    return s.type == QAccessible::TextSelectionChanged && s.text == "1-2";
  });
  at = find(at, "the removed line", removed(9, 2));  // "\n+"
  find(at, "the cleared tape", removed(0, 9));       // "12.5\n= 15"
  find(at, "the selection taken away", [](const Seen& s) {
    return s.type == QAccessible::TextSelectionChanged && s.text == "0-0";
  });
  EXPECT_EQ(seen.back().type, QAccessible::TextCaretMoved);
  EXPECT_EQ(seen.back().position, 0);
}

}  // namespace
}  // namespace tvx
