// The tape on screen: painted like a word-wrapping, read-only edit box of the
// same size and font, its text selected with the mouse and the keyboard,
// copied, and read through the accessibility text interface.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "tape/tapewidget.h"

namespace tvx {
namespace {

using Lines = std::vector<std::string>;

QImage render(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A line the 209-pixel tape wraps into three screen lines.
const char kLongLine[] = "Payment Period: Monthly, Number of Periods: 360, Annual Interest Rate 7.5";

// An edit box set up as the tape was when it was one.
void makeEditBox(QPlainTextEdit& box, const TapeWidget& tape) {
  box.setFont(tape.font());
  box.setPalette(tape.palette());
  box.document()->setDocumentMargin(TapeWidget::kTextMargin);
  box.setReadOnly(true);
  box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.resize(tape.size());
}

class TapeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* line : {"12.5", "+", "2.5", "= 15", ""}) tape_.appendLine(line);
    tape_.appendLine(kLongLine);
    tape_.appendLine("Sqrt(9)");
    tape_.show();
    QApplication::processEvents();
  }
  QPoint centreOf(int position) const { return tape_.characterRect(position).center(); }
  int startOf(int line) const {
    int at = 0;
    const Lines lines = tape_.lines();
    for (int i = 0; i < line; ++i) at += static_cast<int>(lines[i].size()) + 1;
    return at;
  }
  // The left edge of a character cell, a pixel inside it.
  QPoint leftOf(int position) const {
    const QRect r = tape_.characterRect(position);
    return QPoint(r.left() + 1, r.center().y());
  }

  TapeWidget tape_;
};

// Without a selection and without the focus, the pixels are the edit box's,
// at the top and scrolled to the end, with lines wrapped where it wraps them.
TEST_F(TapeViewTest, PaintsLikeTheEditBox) {
  QPlainTextEdit box;
  makeEditBox(box, tape_);
  for (const std::string& line : tape_.lines()) box.appendPlainText(QString::fromStdString(line));
  box.show();
  QApplication::processEvents();
  EXPECT_EQ(tape_.screenLinesOf(5), 3);
  box.verticalScrollBar()->setValue(0);
  tape_.verticalScrollBar()->setValue(0);
  EXPECT_EQ(render(*tape_.viewport()), render(*box.viewport()));

  for (int i = 0; i < 40; ++i) {
    tape_.appendLine("= " + std::to_string(i * 1.25));
    box.appendPlainText(QString::fromStdString("= " + std::to_string(i * 1.25)));
  }
  QApplication::processEvents();
  for (int top : {1, 17}) {
    SCOPED_TRACE(top);
    box.verticalScrollBar()->setValue(top);
    tape_.verticalScrollBar()->setValue(top);
    EXPECT_EQ(render(*tape_.viewport()), render(*box.viewport()));
  }
}

TEST_F(TapeViewTest, EachNewLineScrollsToTheEnd) {
  for (int i = 0; i < 60; ++i) tape_.appendLine(std::to_string(i));
  QScrollBar* bar = tape_.verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  const QRect last = tape_.characterRect(tape_.textLength());
  EXPECT_GE(last.top(), 0);
  EXPECT_LE(last.bottom(), tape_.viewport()->height());
  tape_.clearTape();
  EXPECT_EQ(bar->maximum(), 0);
}

// The selection shows in the highlight colours, with the focus or without.
TEST_F(TapeViewTest, SelectionIsPaintedInTheHighlightColours) {
  const QColor highlight = tape_.palette().color(QPalette::Highlight);
  tape_.clearFocus();
  const QImage before = render(*tape_.viewport());
  tape_.setSelection(startOf(3), startOf(3) + 4);  // "= 15"
  const QImage selected = render(*tape_.viewport());
  const QRect cell = tape_.characterRect(startOf(3) + 1);  // the blank after "="
  EXPECT_EQ(selected.pixelColor(cell.center()), highlight);
  EXPECT_NE(before.pixelColor(cell.center()), highlight);
  // Other lines are untouched.
  const QRect other = tape_.characterRect(startOf(0));
  EXPECT_EQ(selected.copy(0, other.top(), 100, other.height()),
            before.copy(0, other.top(), 100, other.height()));
}

TEST_F(TapeViewTest, MouseDragSelectsAndShiftClickExtends) {
  QWidget* vp = tape_.viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, leftOf(startOf(1)));
  QMouseEvent move(QEvent::MouseMove, leftOf(startOf(2) + 2), vp->mapToGlobal(leftOf(startOf(2) + 2)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, leftOf(startOf(2) + 2));
  EXPECT_EQ(tape_.selectedText(), "+\n2.");
  QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, leftOf(startOf(3) + 1));
  EXPECT_EQ(tape_.selectedText(), "+\n2.5\n=");
  QTest::mouseClick(vp, Qt::LeftButton, {}, leftOf(startOf(0)));
  EXPECT_FALSE(tape_.hasTapeSelection());
  EXPECT_EQ(tape_.position(), 0);
}

TEST_F(TapeViewTest, DoubleClickSelectsTheWord) {
  const int at = startOf(5) + 9;  // inside "Period:"
  QTest::mouseDClick(tape_.viewport(), Qt::LeftButton, {}, centreOf(at));
  EXPECT_EQ(tape_.selectedText(), "Period");
}

// A drag past the bottom scrolls the tape down, line by line.
TEST_F(TapeViewTest, DraggingPastTheBottomScrolls) {
  for (int i = 0; i < 60; ++i) tape_.appendLine(std::to_string(i));
  QScrollBar* bar = tape_.verticalScrollBar();
  bar->setValue(0);
  QWidget* vp = tape_.viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, leftOf(0));
  const QPoint below(10, vp->height() + 20);
  QMouseEvent move(QEvent::MouseMove, below, vp->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QTest::qWait(400);
  EXPECT_GT(bar->value(), 2);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, below);
  const int stopped = bar->value();
  EXPECT_TRUE(tape_.hasTapeSelection());
  EXPECT_EQ(tape_.anchor(), 0);
  QTest::qWait(200);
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
      {"ctrl right at a line's end", 15, {Qt::CTRL | Qt::Key_Right}, 17, 17},
      {"a letter changes nothing", 3, {Qt::Key_X}, 3, 3},
  };
  ASSERT_EQ(tape_.textLength(), 98);
  tape_.setFocus();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    tape_.setSelection(c.from, c.from);
    for (QKeyCombination k : c.keys) QTest::keyClick(&tape_, k.key(), k.keyboardModifiers());
    EXPECT_EQ(tape_.anchor(), c.anchor);
    EXPECT_EQ(tape_.position(), c.position);
  }
  EXPECT_EQ(tape_.lines().size(), 7u);
}

TEST_F(TapeViewTest, CtrlCCopiesTheSelectionOnly) {
  QApplication::clipboard()->setText("kept");
  tape_.setFocus();
  QTest::keyClick(&tape_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
  tape_.setSelection(startOf(2), startOf(3) + 1);
  QTest::keyClick(&tape_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "2.5\n=");
  EXPECT_TRUE(tape_.hasTapeSelection());
}

// The context menu offers Copy (with a selection) and Select All.
TEST_F(TapeViewTest, ContextMenuCopiesAndSelectsAll) {
  QStringList offered;
  bool copyEnabled = true;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      offered << a->text();
      if (a->text() == "&Copy") copyEnabled = a->isEnabled();
      if (a->text() == "Select All") a->trigger();
    }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                          tape_.viewport()->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(tape_.viewport(), &event);
  EXPECT_EQ(offered, (QStringList{"&Copy", "Select All"}));
  EXPECT_FALSE(copyEnabled);
  EXPECT_EQ(tape_.selectedText(), tape_.text());
}

TEST_F(TapeViewTest, RemovingTheLastLineKeepsTheSelectionInTheText) {
  tape_.setSelection(startOf(5), tape_.textLength());
  tape_.removeLastLine();
  EXPECT_EQ(tape_.textLength(), startOf(5) + static_cast<int>(std::string(kLongLine).size()));
  EXPECT_EQ(tape_.position(), tape_.textLength());
  EXPECT_EQ(tape_.selectedText().toStdString(), kLongLine);
  tape_.clearTape();
  EXPECT_FALSE(tape_.hasTapeSelection());
  EXPECT_EQ(tape_.screenLinesOf(0), 0);
}

// What a screen reader gets: an editable-text role, read-only and
// multi-line, the text, the selection and the caret, and places on screen.
TEST_F(TapeViewTest, ScreenReadersReadTheTextAndTheSelection) {
  QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(&tape_);
  ASSERT_NE(acc, nullptr);
  EXPECT_EQ(acc->role(), QAccessible::EditableText);
  EXPECT_EQ(acc->text(QAccessible::Name), "Tape");
  EXPECT_TRUE(acc->state().readOnly);
  EXPECT_TRUE(acc->state().multiLine);
  QAccessibleTextInterface* text = acc->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), tape_.textLength());
  EXPECT_EQ(text->text(0, text->characterCount()), tape_.text());
  EXPECT_EQ(text->text(5, 10), "+\n2.5");
  EXPECT_EQ(text->selectionCount(), 0);

  text->setSelection(0, 7, 10);
  EXPECT_EQ(tape_.selectedText(), "2.5");
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, 10);
  EXPECT_EQ(text->cursorPosition(), 10);
  text->setCursorPosition(2);
  EXPECT_EQ(text->selectionCount(), 0);
  EXPECT_EQ(tape_.position(), 2);

  // A character's place on screen leads back to it.
  const int inWrapped = startOf(5) + 40;
  const QRect r = text->characterRect(inWrapped);
  EXPECT_GT(r.width(), 0);
  EXPECT_EQ(text->offsetAtPoint(r.topLeft() + QPoint(1, r.height() / 2)), inWrapped);
  EXPECT_EQ(text->offsetAtPoint(tape_.viewport()->mapToGlobal(QPoint(-5, -5))), -1);
  EXPECT_EQ(text->textAtOffset(startOf(5) + 2, QAccessible::WordBoundary, &start, &end),
            "Payment");
  EXPECT_EQ(start, startOf(5));
}

}  // namespace
}  // namespace tvx
