#include "tape/tapewidget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <memory>

#include "controls/stripscrollbar.h"
#include "platform/errors.h"
#include "platform/looks.h"
#include "platform/msgbox.h"
#include "tape/printmoduleloader.h"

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
// The old edit box kept its text about two pixels from its border.
constexpr int kTextMargin = 2;

// The "System" font of the old platform: bold Liberation Sans, like every
// other caption of the program.
QFont tapeFont() { return sansFont(kFontPixels, true); }

std::string toStd(const QString& s) { return s.toStdString(); }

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
  TStripScrollBar::attach(verticalScrollBar());
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFont(tapeFont());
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

void TapeWidget::appendLine(const std::string& line) {
  const QString text = QString::fromStdString(line);
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (lineCount_ > 0) cursor.insertBlock();
  cursor.insertText(text);
  ++lineCount_;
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
