#pragma once
// The tape of the main window: a read-only, scrolling list of lines on which
// the calculator records entries, operators, results, clears and errors and
// the financial windows append their blocks. It can be cleared (CT), copied
// to the clipboard and printed to a printer or to the tape file CALCULAT.TXT.
//
// It keeps its lines as a list and paints them itself: a tape only ever gets
// lines at its end, and a text document with its editor (QPlainTextEdit)
// costs the start-up 0.4 MiB of code and memory for features a roll of paper
// never uses. Long lines wrap at word boundaries at the box's width, as a
// word-wrapping edit box does; the text can be selected with the mouse (drag,
// Shift+click, double-click for a word, triple-click for a line) and, with the focus, the keyboard
// (arrows, Home, End, Page keys, Ctrl+A), copied (Ctrl+C, the context menu,
// the X11 selection) and read by a screen reader (tape/tapeaccessible.h).
// Scrolling goes by whole screen lines, as the edit box's does.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "tape/tapefile.h"
#include "tape/tapeprintmodule.h"
#include "tape/tapesink.h"

class QPrinter;

namespace tvx {

class TapeWidget : public QAbstractScrollArea, public TapeSink {
  Q_OBJECT
 public:
  explicit TapeWidget(QWidget* parent = nullptr);

  // TapeSink: logical lines as they were appended.
  void appendLine(const std::string& line) override;
  void removeLastLine() override;
  std::vector<std::string> lines() const override;

  // CT: removes every line.
  void clearTape();

  // Copy: the selection, or the whole tape (leaving no selection), as text on
  // the clipboard. Writes no file.
  void copyToClipboard();

  // Print: loads the print module on first use (a message says why when it
  // cannot be loaded), shows the print dialog (range preset to the selection
  // when there is one) and prints to the chosen printer or, with print to file ticked,
  // appends to CALCULAT.TXT. File messages are shown here; a failure while
  // writing a line throws FileError (the general error box shows it).
  void printTape();

  // Called by the main window at each of its activations: unticks print to
  // file and notes whether CALCULAT.TXT has passed 125000 bytes.
  void mainWindowActivated();

  bool printToFile() const { return printToFile_; }
  void setPrintToFile(bool on) { printToFile_ = on; }
  TapeFile& tapeFile() { return tapeFile_; }

  // The text: the lines joined by "\n". Positions below count its
  // characters (UTF-16 units), a line break being one.
  QString text() const;
  int textLength() const;
  // The selection runs from the anchor to the cursor position, either way.
  int anchor() const { return anchor_; }
  int position() const { return position_; }
  void setSelection(int anchor, int position);
  void selectAll();
  QString selectedText() const;
  bool hasTapeSelection() const { return anchor_ != position_; }

  // The screen lines a tape line takes (its wrapped pieces); the screen line
  // at the top of the box (the scroll bar's value).
  int screenLinesOf(int line) const;
  int topScreenLine() const;
  // The box's rectangle of a text position's character cell (viewport
  // coordinates; the height of a screen line, the width of the character,
  // 1 at the end of a line), and the position nearest a viewport point.
  QRect characterRect(int position) const;
  int positionAt(const QPoint& viewportPoint) const;
  // Scrolls so that the screen line holding the position can be seen.
  void ensureVisible(int position);
  // The text of the screen line `offset` lines after (or before) the one
  // holding the position: its start and end (a tape line's last screen line
  // taking the line break with it). False when there is no such line.
  bool screenLineRange(int position, int offset, int* start, int* end) const;

  // The lines as printed: each line split where the tape wraps it.
  QStringList printLines() const;
  // The selected text split into lines through the hidden TempMemo.
  QStringList selectionLines() const;
  // The hidden box, made when it is first needed (not at start-up).
  QPlainTextEdit* tempMemo() const;

  // Prints lines on a printer set up by the caller (the printer path of
  // Print); throws Error when the printer cannot be started.
  void printOn(QPrinter& printer, const QStringList& lines) const;

  // What the print dialog hands back. Tests may answer the dialog through a
  // hook instead of showing it: the hook gets the request preset as the
  // dialog would show it, may change it and the printer, and returns whether
  // the user pressed Print (false = cancelled).
  struct PrintRequest : TapePrintModule::Choice {
    QPrinter* printer = nullptr;
  };
  using PrintDialogHook = std::function<bool(PrintRequest&)>;
  static void setPrintDialogHook(PrintDialogHook hook);

  // Splits text into the lines a word-wrapping box of that text width shows.
  static QStringList wrapLines(const QString& text, const QFont& font, int width);

  // The blank kept between the text and the box's border, in pixels.
  static constexpr int kTextMargin = 2;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  // A screen line: a piece of one tape line.
  struct Row {
    int line;
    int start;   // in the line
    int length;  // blanks at a wrap included
  };

  bool runPrintDialog(TapePrintModule& module, PrintRequest& request);
  int tapeTextWidth() const;
  int tempMemoTextWidth() const;

  void layOut(int line);  // appends the rows of that line
  void relayOut();        // all rows, after a change of width or font
  void updateScrollBar();
  int viewHeight() const;
  // The screen lines the box shows whole, below the top margin or without it.
  int wholeRows(bool atTop) const;
  void scrollToEnd();
  void pageBy(int action);
  double rowHeight() const;
  double rowTop(int row) const;  // in the viewport
  int rowAt(double y) const;     // clamped to the rows there are
  int rowOf(int position) const;
  int rowStartPosition(int row) const;
  int rowEndPosition(int row) const;  // before the blanks at a wrap
  QString rowText(int row) const;
  double xOf(int row, int column) const;
  int columnAt(int row, double x) const;
  int lineOf(int position) const;
  QChar charAt(int position) const;  // a line break at a line's end
  void moveTo(int position, bool keepAnchor);
  void selectWordAt(int position);
  void copySelection(QClipboard::Mode mode) const;
  void restartCaret();
  void dragScroll();
  void dragSelect();
  void notifyAccessibility(bool moved, bool reselected);

  QStringList lines_;
  std::vector<int> lineStart_;  // position of each line's first character
  std::vector<Row> rows_;
  std::vector<int> firstRow_;  // of each line
  int anchor_ = 0;
  int position_ = 0;
  double goalX_ = -1;  // where Up and Down aim across, once they are used
  int laidOutWidth_ = -1;
  bool dragging_ = false;
  bool caretOn_ = false;
  QBasicTimer caretTimer_;
  QBasicTimer dragTimer_;
  QPoint dragPoint_;
  QElapsedTimer tripleClick_;  // since the last double click
  QPoint triplePoint_;

  mutable QPlainTextEdit* tempMemo_ = nullptr;
  TapeFile tapeFile_;
  bool printToFile_ = false;
};

}  // namespace tvx
