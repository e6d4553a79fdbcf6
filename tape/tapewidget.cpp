#include "tape/tapewidget.h"

#include <QAbstractPrintDialog>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <optional>

#include "platform/application.h"
#include "platform/errors.h"
#include "platform/looks.h"
#include "platform/msgbox.h"
#include "tape/printjobcheck.h"
#include "tape/tapeprintdialog.h"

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

// The "System" font of the old platform: bold Liberation Sans, like every
// other caption of the program.
QFont tapeFont() { return sansFont(kFontPixels, true); }

std::string toStd(const QString& s) { return s.toStdString(); }

// The blank kept around the printed tape, as text editors keep it; more where
// the printer cannot print that close to the paper's edge.
constexpr qreal kPaperMarginMm = 15.0;

void setPaperMargins(QPrinter& printer) {
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Millimeter);
  const QMarginsF least = layout.minimumMargins();
  const QMarginsF margins(qMax(kPaperMarginMm, least.left()), qMax(kPaperMarginMm, least.top()),
                          qMax(kPaperMarginMm, least.right()),
                          qMax(kPaperMarginMm, least.bottom()));
  printer.setPageMargins(margins, QPageLayout::Millimeter);
}

// The printer as the user chose it: the queue's name, or the file Qt's own
// PDF printer writes.
QString printerLabel(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) return printer.outputFileName();
  return printer.printerName();
}

// Whether the document goes to a print queue (and not to a file).
bool printsToQueue(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty() &&
         !printer.printerName().isEmpty();
}

[[noreturn]] void printingFailed(const QPrinter& printer, const QString& why) {
  throw Error(toStd(QStringLiteral("Printing to %1 failed: %2").arg(printerLabel(printer), why)));
}

}  // namespace

void TapeWidget::setPrintDialogHook(PrintDialogHook hook) { g_printHook = std::move(hook); }

TapeWidget::TapeWidget(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("Tape"));
  setAccessibleName(QStringLiteral("Tape"));
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The tape's 11 pixels given in points, for the screen it is made on: the
  // editor zooms (Ctrl+wheel) by steps of a point, which a font set in
  // pixels does not have.
  QFont f = tapeFont();
  f.setPointSizeF(kFontPixels * 72.0 / logicalDpiY());
  setFont(f);
  document()->setDocumentMargin(kTextMargin);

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
  // A cursor of its own: the user's caret and selection stay where they are
  // (a caret at the very end moves on with the text, as in any editor).
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (lineCount_ > 0) cursor.insertBlock();
  cursor.insertText(QString::fromStdString(line));
  ++lineCount_;
  // Every new line is scrolled into view.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TapeWidget::removeLastLine() {
  if (lineCount_ == 0) return;
  if (lineCount_ == 1) {
    clearTape();
    return;
  }
  QTextCursor cursor(document()->lastBlock());
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.movePosition(QTextCursor::PreviousCharacter);  // the line break before it
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  --lineCount_;
}

std::vector<std::string> TapeWidget::lines() const {
  std::vector<std::string> out;
  if (lineCount_ == 0) return out;
  out.reserve(lineCount_);
  for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
    out.push_back(toStd(b.text()));
  return out;
}

void TapeWidget::clearTape() {
  clear();
  lineCount_ = 0;
}

bool TapeWidget::hasTapeSelection() const { return textCursor().hasSelection(); }

void TapeWidget::copyToClipboard() {
  QString text;
  if (hasTapeSelection()) {
    text = textCursor().selection().toPlainText();
  } else {
    // Select the whole tape, copy it and take the selection away again.
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::Document);
    text = cursor.selection().toPlainText();
    cursor.clearSelection();
    setTextCursor(cursor);
  }
  QGuiApplication::clipboard()->setText(text);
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

// The width the editor wraps its lines at: the box less its frame, its
// scroll bar and the margin on either side of the text. Known before the
// box is first shown, when its viewport is not laid out yet.
int TapeWidget::tapeTextWidth() const {
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int margin = static_cast<int>(document()->documentMargin());
  return qMax(1, width() - 2 * frameWidth() - bar - 2 * margin);
}

int TapeWidget::tempMemoTextWidth() const {
  const int margin = static_cast<int>(tempMemo()->document()->documentMargin());
  return qMax(1, kTempMemoWidth - 2 * tempMemo()->frameWidth() - 2 * margin);
}

QStringList TapeWidget::printLines() const {
  QStringList out;
  if (lineCount_ == 0) return out;
  const int w = tapeTextWidth();
  for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
    out << wrapLines(b.text(), font(), w);
  return out;
}

QStringList TapeWidget::selectionLines() const {
  if (!hasTapeSelection()) return {};
  tempMemo()->setPlainText(textCursor().selection().toPlainText());
  return wrapLines(tempMemo()->toPlainText(), tempMemo()->font(), tempMemoTextWidth());
}

void TapeWidget::mainWindowActivated() {
  printToFile_ = false;
  tapeFile_.noteSize();
  reportLateFailures();
}

void TapeWidget::reportLateFailures() {
  if (watchedJobs_.empty()) return;
  QStringList failures;
  std::vector<WatchedJob> open;
  for (const WatchedJob& w : watchedJobs_) {
    const PrintJobCheck::Later later = PrintJobCheck::laterState(w.printer, w.job);
    if (!later.failure.isEmpty())
      failures << QStringLiteral("Printing to %1 failed: %2").arg(w.printer, later.failure);
    if (!later.finished) open.push_back(w);
  }
  // Forgotten before anything is shown: the box's own closing activates the
  // window again.
  watchedJobs_ = std::move(open);
  for (const QString& f : failures) showGeneralError(toStd(f));
}

bool TapeWidget::runPrintDialog(PrintRequest& request) {
  if (g_printHook) return g_printHook(request);

  TapePrintDialog dialog(request.printer, window(), request.printToFile);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, request.selectionAvailable);
  dialog.setPrintRange(request.selectionRange ? QAbstractPrintDialog::Selection
                                              : QAbstractPrintDialog::AllPages);
  if (dialog.exec() != QDialog::Accepted) return false;
  request.printToFile = dialog.printToFile();
  request.selectionRange = dialog.printRange() == QAbstractPrintDialog::Selection;
  return true;
}

void TapeWidget::printTape() {
  reportLateFailures();
  QPrinter printer(QPrinter::HighResolution);
  printer.setCopyCount(1);
  printer.setDocName(QStringLiteral("Tivadex tape"));
  PrintRequest request;
  request.printer = &printer;
  request.printToFile = printToFile_;
  request.selectionAvailable = hasTapeSelection();
  request.selectionRange = request.selectionAvailable;
  printer.setPrintRange(request.selectionRange ? QPrinter::Selection : QPrinter::AllPages);

  if (!runPrintDialog(request)) return;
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
  printOn(printer, request.selectionRange ? selectionLines() : printLines());
}

void TapeWidget::printOn(QPrinter& printer, const QStringList& lines) const {
  setPaperMargins(printer);
  std::optional<PrintJobCheck> check;
  if (printsToQueue(printer)) check.emplace(printer.printerName());
  QPainter painter;
  if (!painter.begin(&printer))
    printingFailed(printer, QStringLiteral("the job could not be started"));
  // The tape's font at its size on paper (its pixels are 1/96 inch).
  QFont paperFont = font();
  paperFont.setPointSizeF(kFontPixels * 72.0 / 96.0);
  painter.setFont(paperFont);
  const QFontMetrics fm(paperFont, &printer);
  const int height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  int y = 0;
  for (const QString& line : lines) {
    if (y + fm.height() > height && y > 0) {
      printer.newPage();
      y = 0;
    }
    painter.drawText(0, y + fm.ascent(), line);
    y += fm.lineSpacing();
  }
  const bool ended = painter.end();
  if (!ended || printer.printerState() == QPrinter::Error)
    printingFailed(printer, QStringLiteral("the printer reports an error"));
  if (printer.printerState() == QPrinter::Aborted)
    printingFailed(printer, QStringLiteral("the job was aborted"));
  if (check) {
    const QString why = check->failure();
    if (!why.isEmpty()) printingFailed(printer, why);
    // Accepted; the printer may still fail it later.
    if (check->job() > 0) watchedJobs_.push_back({printer.printerName(), check->job()});
  }
}

}  // namespace tvx
