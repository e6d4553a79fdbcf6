#pragma once
// The tape of the main window: a read-only, scrolling list of lines on which
// the calculator records entries, operators, results, clears and errors and
// the financial windows append their blocks. It can be cleared (CT), copied
// to the clipboard and printed to a printer or to the tape file CALCULAT.TXT.
//
// It is Qt's plain text editor, read-only: each tape line is one paragraph,
// wrapped at the box's width, and the text can be selected with the mouse
// and the keyboard, copied, dragged out, zoomed and read by a screen reader
// as in any other editor.
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "tape/tapefile.h"
#include "tape/tapesink.h"

class QPrinter;

namespace tvx {

class TapeWidget : public QPlainTextEdit, public TapeSink {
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

  // Print: shows the print dialog (range preset to the selection when there
  // is one) and prints to the chosen printer or, with print to file ticked,
  // appends to CALCULAT.TXT. File messages are shown here; a failure while
  // writing a line throws FileError (the general error box shows it).
  void printTape();

  // Called by the main window at each of its activations: unticks print to
  // file, notes whether CALCULAT.TXT has passed 125000 bytes and tells of a
  // print job that the printer aborted after it had been accepted.
  void mainWindowActivated();

  // Jobs handed to a print queue that were fine when printed are asked
  // after again at the next activation and the next Print, until they have
  // ended: one the printer aborted meanwhile is told then, in the general
  // error box, as a failure at the time of printing is.
  void reportLateFailures();

  bool printToFile() const { return printToFile_; }
  void setPrintToFile(bool on) { printToFile_ = on; }
  TapeFile& tapeFile() { return tapeFile_; }

  bool hasTapeSelection() const;
  // The tape's lines as printed: each line split where the tape wraps it.
  QStringList printLines() const;
  // The selected text split into lines through the hidden TempMemo.
  QStringList selectionLines() const;
  // The hidden box, made when it is first needed (not at start-up).
  QPlainTextEdit* tempMemo() const;

  // Prints lines on a printer set up by the caller (the printer path of
  // Print), 15 mm from the paper's edges (more where the printer cannot
  // print that close), a new page whenever one is full. Throws Error naming
  // the printer when the job cannot be started, the printer reports an error
  // or aborts it, or, for a print queue, the job did not reach it
  // (PrintJobCheck).
  void printOn(QPrinter& printer, const QStringList& lines) const;

  // What the print dialog is preset to and what the user chose in it. Tests
  // may answer the dialog through a hook instead of showing it: the hook gets
  // the request preset as the dialog would show it, may change it and the
  // printer, and returns whether the user pressed Print (false = cancelled).
  struct PrintRequest {
    bool printToFile = false;         // "Print to file (CALCULAT.TXT)" ticked
    bool selectionRange = false;      // range chosen: the selection
    bool selectionAvailable = false;  // a part of the tape is selected
    QPrinter* printer = nullptr;
  };
  using PrintDialogHook = std::function<bool(PrintRequest&)>;
  static void setPrintDialogHook(PrintDialogHook hook);

  // Splits text into the lines a word-wrapping box of that text width shows.
  static QStringList wrapLines(const QString& text, const QFont& font, int width);

  // The blank kept between the text and the box's border, in pixels.
  static constexpr int kTextMargin = 2;

 private:
  bool runPrintDialog(PrintRequest& request);
  int tapeTextWidth() const;
  int tempMemoTextWidth() const;

  // Print jobs accepted by their queue and not yet ended.
  struct WatchedJob {
    QString printer;
    int job;
  };
  mutable std::vector<WatchedJob> watchedJobs_;
  mutable QPlainTextEdit* tempMemo_ = nullptr;
  TapeFile tapeFile_;
  bool printToFile_ = false;
  std::size_t lineCount_ = 0;  // an empty document still holds one empty paragraph
};

}  // namespace tvx
