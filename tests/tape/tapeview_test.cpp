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

// A third click right after a double click selects the whole line, however
// many screen lines it takes; a later single click does not.
TEST_F(TapeViewTest, TripleClickSelectsTheLine) {
  const QPoint inLongLine = centreOf(startOf(5) + 9);
  QTest::mouseDClick(tape_.viewport(), Qt::LeftButton, {}, inLongLine);
  QTest::mousePress(tape_.viewport(), Qt::LeftButton, {}, inLongLine);
  QTest::mouseRelease(tape_.viewport(), Qt::LeftButton, {}, inLongLine);
  EXPECT_EQ(tape_.selectedText().toStdString(), kLongLine);
  QTest::mouseClick(tape_.viewport(), Qt::LeftButton, {}, inLongLine);
  EXPECT_FALSE(tape_.hasTapeSelection());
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
  EXPECT_EQ(bar->value(), 0);  // the timer scrolls, not the move
  QTest::qWait(400);
  EXPECT_GT(bar->value(), 2);
  EXPECT_LE(bar->value(), 400 / 50 + 1);  // a line a tick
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

// Up and Down aim at the place across where they started, over an empty
// line and back.
TEST_F(TapeViewTest, UpAndDownKeepTheirPlaceAcrossOverAnEmptyLine) {
  const int endOfSum = startOf(3) + 4;  // after "= 15"
  tape_.setFocus();
  tape_.setSelection(endOfSum, endOfSum);
  QTest::keyClick(&tape_, Qt::Key_Down);
  EXPECT_EQ(tape_.position(), startOf(4));  // the empty line
  QTest::keyClick(&tape_, Qt::Key_Down);
  EXPECT_GT(tape_.position(), startOf(5));
  EXPECT_NEAR(tape_.characterRect(tape_.position()).left(), tape_.characterRect(endOfSum).left(), 6);
  QTest::keyClick(&tape_, Qt::Key_Up);
  QTest::keyClick(&tape_, Qt::Key_Up);
  EXPECT_EQ(tape_.position(), endOfSum);
  // Any other move forgets the place.
  QTest::keyClick(&tape_, Qt::Key_Home);
  QTest::keyClick(&tape_, Qt::Key_Down);
  EXPECT_EQ(tape_.position(), startOf(4));
  QTest::keyClick(&tape_, Qt::Key_Down);
  EXPECT_EQ(tape_.position(), startOf(5));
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
  const int caretTop = tape_.characterRect(tape_.position()).top();
  QTest::keyClick(&tape_, Qt::Key_PageUp);
  EXPECT_LE(bar->value(), end - page + 1);
  EXPECT_EQ(tape_.characterRect(tape_.position()).top(), caretTop);  // same place in the box
  QTest::keyClick(&tape_, Qt::Key_PageDown);
  EXPECT_EQ(bar->value(), end);

  QTest::keyClick(&tape_, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  QTest::keyClick(&tape_, Qt::Key_PageDown);
  EXPECT_GE(bar->value(), page);
  EXPECT_GE(tape_.characterRect(tape_.position()).top(), 0);
  EXPECT_LT(tape_.characterRect(tape_.position()).top(), tape_.characterRect(0).height());
}

// Space pages down and Shift+Space up, the caret staying where it is.
TEST_F(TapeViewTest, SpacePagesTheTape) {
  for (int i = 0; i < 80; ++i) tape_.appendLine(std::to_string(i));
  QScrollBar* bar = tape_.verticalScrollBar();
  bar->setValue(0);
  tape_.setFocus();
  tape_.setSelection(3, 3);
  QTest::keyClick(&tape_, Qt::Key_Space);
  EXPECT_GT(bar->value(), 20);
  QTest::keyClick(&tape_, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(tape_.position(), 3);
}

// A click on the lowest line seen whole places the caret without scrolling;
// one on the line cut off at the bottom scrolls it into view.
TEST_F(TapeViewTest, ClickingTheLowestWholeLineDoesNotScroll) {
  for (int i = 0; i < 80; ++i) tape_.appendLine(std::to_string(i));
  QScrollBar* bar = tape_.verticalScrollBar();
  bar->setValue(10);
  const int height = tape_.characterRect(0).height();
  const int view = tape_.viewport()->height();
  const int whole = view / height;
  const QPoint lowest(6, (whole - 1) * height + height / 2);
  QTest::mouseClick(tape_.viewport(), Qt::LeftButton, {}, lowest);
  EXPECT_EQ(bar->value(), 10);
  ASSERT_LT(whole * height, view);  // a line is cut off below
  QTest::mouseClick(tape_.viewport(), Qt::LeftButton, {}, QPoint(6, view - 1));
  EXPECT_EQ(bar->value(), 11);
  const QRect caret = tape_.characterRect(tape_.position());
  EXPECT_LE(caret.bottom(), view);
}

// A piece wrapped inside a run of characters outside the first plane ends
// before or after a whole character, never between its two halves.
TEST_F(TapeViewTest, EndOfAWrappedPieceNeverSplitsACharacter) {
  tape_.clearTape();
  QString faces;
  for (int i = 0; i < 40; ++i) faces += QString::fromUcs4(U"\U0001F600");
  tape_.appendLine(faces.toStdString());
  ASSERT_GT(tape_.screenLinesOf(0), 1);
  tape_.setFocus();
  tape_.setSelection(0, 0);
  QTest::keyClick(&tape_, Qt::Key_End);
  EXPECT_GT(tape_.position(), 0);
  EXPECT_EQ(tape_.position() % 2, 0);
  QTest::keyClick(&tape_, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(tape_.selectedText(), faces.left(tape_.anchor()));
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

  // Lines are screen lines: the wrapped line's pieces one by one.
  const QStringList pieces = tape_.printLines().mid(5, 3);
  ASSERT_EQ(pieces.size(), 3);
  const int second = startOf(5) + static_cast<int>(QString(kLongLine).indexOf(pieces[1]));
  EXPECT_EQ(text->textAtOffset(second + 1, QAccessible::LineBoundary, &start, &end).trimmed(),
            pieces[1]);
  EXPECT_EQ(start, second);
  EXPECT_EQ(text->textAfterOffset(startOf(5), QAccessible::LineBoundary, &start, &end).trimmed(),
            pieces[1]);
  EXPECT_EQ(text->textBeforeOffset(startOf(6), QAccessible::LineBoundary, &start, &end),
            pieces[2] + "\n");
  EXPECT_EQ(text->textAtOffset(startOf(1), QAccessible::LineBoundary, &start, &end), "+\n");
  EXPECT_EQ(text->textBeforeOffset(0, QAccessible::LineBoundary, &start, &end), "");
  EXPECT_EQ(start, -1);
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
      case QAccessible::TextSelectionChanged: {
        auto* t = static_cast<QAccessibleTextSelectionEvent*>(e);
        seen.push_back({e->type(), t->cursorPosition(),
                        QString::number(t->selectionStart()) + "-" + QString::number(t->selectionEnd())});
        break;
      }
      case QAccessible::TextCaretMoved:
        seen.push_back({e->type(), static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition(), {}});
        break;
      default:
        break;
    }
  });
  tape.setSelection(0, 0);
  tape.appendLine("+");                                   // "\n+" at 9
  QTest::keyClick(&tape, Qt::Key_Right);                  // the caret to 1
  QTest::keyClick(&tape, Qt::Key_Right, Qt::ShiftModifier);  // 1-2 selected
  tape.removeLastLine();                                  // "\n+" from 9
  tape.clearTape();  // all of it, from 0; the selection and the caret go too
  QAccessible::installUpdateHandler(nullptr);

  const std::vector<Seen> expected = {
      {QAccessible::TextInserted, 9, "\n+"},
      {QAccessible::TextCaretMoved, 1, {}},
      {QAccessible::TextSelectionChanged, 2, "1-2"},
      {QAccessible::TextCaretMoved, 2, {}},
      {QAccessible::TextRemoved, 9, "\n+"},
      {QAccessible::TextRemoved, 0, "12.5\n= 15"},
      {QAccessible::TextSelectionChanged, 0, "0-0"},
      {QAccessible::TextCaretMoved, 0, {}},
  };
  std::string got;
  for (const Seen& e : seen)
    got += std::to_string(e.type) + "@" + std::to_string(e.position) + "[" + e.text.toStdString() + "] ";
  ASSERT_EQ(seen.size(), expected.size()) << got;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].type, expected[i].type);
    EXPECT_EQ(seen[i].position, expected[i].position);
    EXPECT_EQ(seen[i].text, expected[i].text);
  }
}

}  // namespace
}  // namespace tvx
