#include "tape/tapewidget.h"

#include <gtest/gtest.h>

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "tape/tapewriter.h"
#include "tests/support/boxrecorder.h"

namespace tvx {
namespace {

using Lines = std::vector<std::string>;

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Selects the lines first..last (0-based, whole lines) of the tape.
void selectLines(TapeWidget& tape, int first, int last) {
  QTextCursor c(tape.document()->findBlockByNumber(first));
  const QTextBlock end = tape.document()->findBlockByNumber(last);
  c.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
  tape.setTextCursor(c);
}

// Runs each test in a temporary current directory (where CALCULAT.TXT lives)
// with the print dialog answered by the test.
class TapeWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    old_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    tape_.appendLine("12.5");
    tape_.appendLine("+");
    tape_.appendLine("2.5");
    tape_.appendLine("= 15");
  }
  void TearDown() override {
    TapeWidget::setPrintDialogHook(nullptr);
    QDir::setCurrent(old_);
  }
  // Answers the print dialog: print (to file or not), recording the request.
  void answerDialog(bool toFile, bool accept = true) {
    TapeWidget::setPrintDialogHook([this, toFile, accept](TapeWidget::PrintRequest& r) {
      requests_.push_back(r);
      r.printToFile = toFile;
      return accept;
    });
  }
  QString tapeFile() const { return dir_.filePath("CALCULAT.TXT"); }

  QTemporaryDir dir_;
  QString old_;
  TapeWidget tape_;
  std::vector<TapeWidget::PrintRequest> requests_;
};

TEST_F(TapeWidgetTest, LooksLikeTheCalculatorsTape) {
  EXPECT_EQ(tape_.objectName(), "Tape");
  EXPECT_EQ(tape_.accessibleName(), "Tape");
  EXPECT_TRUE(tape_.font().bold());
  EXPECT_EQ(tape_.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(tape_.palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(tape_.palette().color(QPalette::Text), QColor(Qt::black));
  EXPECT_EQ(tape_.palette().color(QPalette::Inactive, QPalette::Highlight),
            tape_.palette().color(QPalette::Active, QPalette::Highlight));
  // The hidden box is made when a selection is first split, not before.
  EXPECT_EQ(tape_.findChild<QPlainTextEdit*>("TempMemo"), nullptr);
  tape_.tempMemo();
  auto* temp = tape_.findChild<QPlainTextEdit*>("TempMemo");
  ASSERT_NE(temp, nullptr);
  EXPECT_TRUE(temp->isHidden());
  EXPECT_EQ(temp->width(), 193);
}

// A click on the scroll bar's page moves by whole lines: the first line cut
// off at the bottom becomes the top one.
TEST(TapeScrollBar, PagesByWholeLines) {
  TapeWidget tape;
  for (int i = 0; i < 200; ++i) tape.appendLine("= " + std::to_string(i));
  tape.show();
  QApplication::processEvents();
  QScrollBar* bar = tape.verticalScrollBar();
  EXPECT_EQ(bar->maximum(), 200 - bar->pageStep());
  bar->setValue(0);
  // The first line whose bottom is not inside the box.
  int cut = 0;
  while (tape.cursorRect(QTextCursor(tape.document()->findBlockByNumber(cut))).bottom() <
         tape.viewport()->height())
    ++cut;
  ASSERT_GT(cut, 10);
  for (int page = 1; page <= 3; ++page) {
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), page * cut) << "page " << page;
    EXPECT_EQ(tape.cursorForPosition(QPoint(5, 3)).blockNumber(), page * cut);
  }
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(bar->value(), 2 * cut);
}

TEST_F(TapeWidgetTest, KeepsLinesAsAppendedIncludingEmptyOnes) {
  TapeWidget tape;
  EXPECT_TRUE(tape.lines().empty());
  tape.appendLine("");
  tape.appendLine("A");
  tape.appendLine("");
  EXPECT_EQ(tape.lines(), (Lines{"", "A", ""}));
  tape.removeLastLine();
  EXPECT_EQ(tape.lines(), (Lines{"", "A"}));
  tape.removeLastLine();
  tape.removeLastLine();
  EXPECT_TRUE(tape.lines().empty());
  tape.removeLastLine();  // nothing to remove
  EXPECT_TRUE(tape.lines().empty());
  tape.appendLine("B");
  EXPECT_EQ(tape.lines(), (Lines{"B"}));
}

TEST_F(TapeWidgetTest, TapeWriterWritesThroughTheWidget) {
  writeTape(tape_, "Loan", "", "Payment: 12.50");
  EXPECT_EQ(tape_.lines(), (Lines{"12.5", "+", "2.5", "= 15", "Loan", "Payment: 12.50"}));
}

TEST_F(TapeWidgetTest, ClearTapeRemovesEveryLine) {
  tape_.clearTape();
  EXPECT_TRUE(tape_.lines().empty());
  EXPECT_EQ(tape_.toPlainText(), "");
  EXPECT_TRUE(tape_.document()->isEmpty());
  tape_.appendLine("7");
  EXPECT_EQ(tape_.lines(), (Lines{"7"}));
}

TEST_F(TapeWidgetTest, CopyWithoutSelectionCopiesTheWholeTapeAndLeavesNoSelection) {
  QApplication::clipboard()->setText("something else");
  tape_.copyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "12.5\n+\n2.5\n= 15");
  EXPECT_FALSE(tape_.hasTapeSelection());
}

TEST_F(TapeWidgetTest, CopyWithSelectionCopiesTheSelection) {
  selectLines(tape_, 1, 2);
  tape_.copyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "+\n2.5");
  EXPECT_TRUE(tape_.hasTapeSelection());
}

TEST_F(TapeWidgetTest, CopyWritesNoFile) {
  tape_.copyToClipboard();
  EXPECT_FALSE(QFile::exists(tapeFile()));
}

TEST_F(TapeWidgetTest, PrintToFileTwiceAppendsBothCopies) {
  answerDialog(true);
  tape_.printTape();
  tape_.printTape();
  EXPECT_EQ(readFile(tapeFile()),
            QByteArray("12.5\r\n+\r\n2.5\r\n= 15\r\n12.5\r\n+\r\n2.5\r\n= 15\r\n"));
  // Ticked print to file stays ticked until the main window is activated.
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_FALSE(requests_[0].printToFile);
  EXPECT_TRUE(requests_[1].printToFile);
  tape_.mainWindowActivated();
  EXPECT_FALSE(tape_.printToFile());
}

TEST_F(TapeWidgetTest, PrintToFileWritesTheSelectionWhenThereIsOne) {
  selectLines(tape_, 2, 3);
  answerDialog(true);
  tape_.printTape();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(requests_[0].selectionAvailable);
  EXPECT_TRUE(requests_[0].selectionRange);  // the range is preset to the selection
  EXPECT_EQ(readFile(tapeFile()), QByteArray("2.5\r\n= 15\r\n"));
}

TEST_F(TapeWidgetTest, BigFileAtStartIsEmptiedByTheFirstPrintToFile) {
  {
    QFile f(tapeFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(130000, 'z'));
  }
  tape_.mainWindowActivated();  // the first activation notes the size
  answerDialog(true);
  tape_.printTape();
  EXPECT_EQ(readFile(tapeFile()), QByteArray("12.5\r\n+\r\n2.5\r\n= 15\r\n"));
}

TEST_F(TapeWidgetTest, FileThatCannotBeCreatedShowsItsMessageAndChangesNothing) {
  // A link into a folder that does not exist: the file cannot be created.
  ASSERT_TRUE(QFile::link(dir_.filePath("missing/CALCULAT.TXT"), tapeFile()));
  test::BoxRecorder rec;
  answerDialog(true);
  tape_.printTape();
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "Error. Cannot create file CALCULAT.TXT.");
  EXPECT_EQ(rec.boxes[0].title, "Error");
  EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(rec.errors.empty());
  EXPECT_FALSE(QDir(dir_.filePath("missing")).exists());
  EXPECT_EQ(tape_.lines(), (Lines{"12.5", "+", "2.5", "= 15"}));
}

TEST_F(TapeWidgetTest, FileThatCannotBeOpenedShowsItsMessage) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("CALCULAT.TXT"));
  test::BoxRecorder rec;
  answerDialog(true);
  tape_.printTape();
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "Error. Cannot open file CALCULAT.TXT.");
  EXPECT_EQ(rec.boxes[0].title, "Error");
  EXPECT_TRUE(QDir(tapeFile()).isEmpty());
}

TEST_F(TapeWidgetTest, CancelledDialogPrintsNothing) {
  answerDialog(true, false);
  tape_.printTape();
  EXPECT_EQ(requests_.size(), 1u);
  EXPECT_FALSE(QFile::exists(tapeFile()));
  EXPECT_FALSE(tape_.printToFile());
}

// The real print dialog: it carries the print-to-file switch (unticked after
// an activation) and, when ticked, the tape goes to CALCULAT.TXT.
TEST_F(TapeWidgetTest, RealPrintDialogOffersPrintToFile) {
  tape_.setPrintToFile(true);
  tape_.mainWindowActivated();
  bool sawSwitch = false, wasTicked = true, sawSelection = true;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* toFile = dialog->findChild<QCheckBox*>("PrintToFileCheck");
    sawSwitch = toFile != nullptr && toFile->isVisible();
    sawSelection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
    if (toFile) {
      wasTicked = toFile->isChecked();
      toFile->setChecked(true);
    }
    dialog->accept();
  });
  tape_.printTape();
  EXPECT_TRUE(sawSwitch);
  EXPECT_FALSE(wasTicked);
  EXPECT_FALSE(sawSelection);  // nothing selected: only the whole tape is offered
  EXPECT_EQ(readFile(tapeFile()), QByteArray("12.5\r\n+\r\n2.5\r\n= 15\r\n"));
  EXPECT_TRUE(tape_.printToFile());
}

// The access key a caption marks with "&" (lower case), or none.
QChar accessKeyOf(const QString& caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return {};
}

// The print-to-file box has an access key that no other control of Qt's
// print dialog uses (Qt's "Output file" field has "f"), so Alt with it
// moves the focus to the box and ticks it, as Alt with any caption's key does.
TEST_F(TapeWidgetTest, PrintToFileHasAnAccessKeyOfItsOwnInTheDialog) {
  QChar key;
  QStringList sharing, captions;
  bool wasTicked = true, focused = false, ticked = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* box = dialog->findChild<QCheckBox*>("PrintToFileCheck");
    ASSERT_NE(box, nullptr);
    key = accessKeyOf(box->text());
    // Every caption of the dialog, shown or on a page not shown yet.
    for (auto* b : dialog->findChildren<QAbstractButton*>())
      if (b != box) captions << b->text();
    for (auto* l : dialog->findChildren<QLabel*>()) captions << l->text();
    for (auto* g : dialog->findChildren<QGroupBox*>()) captions << g->title();
    for (auto* t : dialog->findChildren<QTabWidget*>())
      for (int i = 0; i < t->count(); ++i) captions << t->tabText(i);
    for (const QString& c : captions)
      if (!key.isNull() && accessKeyOf(c) == key) sharing << c;
    wasTicked = box->isChecked();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    if (!key.isNull()) {
      QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
      QTest::keyClick(focus, key.toLatin1(), Qt::AltModifier);
      focused = QTest::qWaitFor([&] { return box->hasFocus(); }, 2000);
      ticked = QTest::qWaitFor([&] { return box->isChecked(); }, 2000);
    }
    dialog->reject();
  });
  tape_.printTape();
  ASSERT_FALSE(key.isNull()) << "the box has no access key";
  EXPECT_GT(captions.size(), 20);  // Qt's dialog was searched
  EXPECT_TRUE(captions.contains("Output &file:")) << captions.join(" | ").toStdString();
  EXPECT_TRUE(sharing.isEmpty()) << "shared with: " << sharing.join(" | ").toStdString();
  EXPECT_FALSE(wasTicked);
  EXPECT_TRUE(focused);
  EXPECT_TRUE(ticked);
}

TEST_F(TapeWidgetTest, RealPrintDialogCancelled) {
  QTimer::singleShot(0, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) qobject_cast<QDialog*>(w)->reject();
  });
  tape_.printTape();
  EXPECT_FALSE(QFile::exists(tapeFile()));
}

// With print to file ticked, Print writes CALCULAT.TXT and asks nothing
// about the PDF printer's output file, which it does not write.
TEST_F(TapeWidgetTest, PrintToFileAsksNothingAboutThePrintersOwnFile) {
  const QString pdf = dir_.filePath("Tivadex tape.pdf");
  {
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  QStringList questions;
  QTimer watcher;  // answers (and records) any box the dialog raises
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        questions << box->text();
        box->done(QMessageBox::No);
      }
    }
  });
  watcher.start(20);
  bool pdfPrinterChosen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Qt's own file printer, aimed at the existing file.
    if (auto* name = dialog->findChild<QLineEdit*>("filename"); name && name->isEnabled()) {
      pdfPrinterChosen = true;
      name->setText(pdf);
    }
    dialog->findChild<QCheckBox*>("PrintToFileCheck")->setChecked(true);
    // Print, as the user presses it.
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* print = buttons->button(QDialogButtonBox::Ok);
    ASSERT_NE(print, nullptr);
    print->click();
    if (dialog->isVisible()) dialog->reject();  // stopped by a question
  });
  tape_.printTape();
  watcher.stop();
  EXPECT_TRUE(pdfPrinterChosen) << "the dialog offered no file printer to aim at the file";
  EXPECT_TRUE(questions.isEmpty()) << questions.join(" | ").toStdString();
  EXPECT_EQ(readFile(tapeFile()), QByteArray("12.5\r\n+\r\n2.5\r\n= 15\r\n"));
  EXPECT_EQ(readFile(pdf), QByteArray("old"));
}

// Unticked, Qt's PDF printer is a printer like any other: it writes its file.
TEST_F(TapeWidgetTest, PdfPrinterStillPrintsWhenPrintToFileIsNotTicked) {
  const QString pdf = dir_.filePath("tape-out.pdf");
  bool pdfPrinterChosen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (auto* name = dialog->findChild<QLineEdit*>("filename"); name && name->isEnabled()) {
      pdfPrinterChosen = true;
      name->setText(pdf);
    }
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    if (dialog->isVisible()) dialog->reject();
  });
  tape_.printTape();
  EXPECT_TRUE(pdfPrinterChosen);
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_FALSE(QFile::exists(tapeFile()));
}

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList nonEmptyLines(const QString& text) {
  QStringList out;
  for (const QString& l : text.split('\n')) {
    if (!l.trimmed().isEmpty()) out << l.trimmed();
  }
  return out;
}

TEST_F(TapeWidgetTest, PrintsThroughThePrinterToAPdf) {
  const QString pdf = dir_.filePath("tape.pdf");
  TapeWidget::setPrintDialogHook([&](TapeWidget::PrintRequest& r) {
    r.printer->setOutputFormat(QPrinter::PdfFormat);
    r.printer->setOutputFileName(pdf);
    return true;
  });
  tape_.appendLine("(3)²");
  tape_.printTape();
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(nonEmptyLines(pdfText(pdf)), (QStringList{"12.5", "+", "2.5", "= 15", "(3)²"}));
  EXPECT_FALSE(QFile::exists(tapeFile()));
}

TEST_F(TapeWidgetTest, PrinterPrintsTheSelectionOnlyWhenThatRangeIsChosen) {
  const QString pdf = dir_.filePath("sel.pdf");
  selectLines(tape_, 1, 2);
  bool chooseSelection = true;
  TapeWidget::setPrintDialogHook([&](TapeWidget::PrintRequest& r) {
    r.printer->setOutputFormat(QPrinter::PdfFormat);
    r.printer->setOutputFileName(pdf);
    r.selectionRange = chooseSelection;
    return true;
  });
  tape_.printTape();
  EXPECT_EQ(nonEmptyLines(pdfText(pdf)), (QStringList{"+", "2.5"}));
  chooseSelection = false;  // all pages, although a selection exists
  tape_.printTape();
  EXPECT_EQ(nonEmptyLines(pdfText(pdf)), (QStringList{"12.5", "+", "2.5", "= 15"}));
}

TEST_F(TapeWidgetTest, ManyLinesRunOverSeveralPages) {
  TapeWidget tape;
  for (int i = 0; i < 150; ++i) tape.appendLine("line " + std::to_string(i));
  const QString pdf = dir_.filePath("long.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  tape.printOn(printer, tape.printLines());
  const QStringList lines = nonEmptyLines(pdfText(pdf));
  ASSERT_EQ(lines.size(), 150);
  EXPECT_EQ(lines.front(), "line 0");
  EXPECT_EQ(lines.back(), "line 149");
  QProcess info;
  info.start("pdfinfo", {pdf});
  info.waitForFinished(30000);
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_FALSE(out.contains(QRegularExpression("Pages:\\s+1\\n"))) << out.toStdString();
}

TEST_F(TapeWidgetTest, LongLinesArePrintedAsTheTapeWrapsThem) {
  TapeWidget tape;
  std::string words;
  for (int i = 0; i < 20; ++i) words += "word" + std::to_string(i) + " ";
  words.pop_back();
  tape.appendLine(words);
  tape.appendLine("end");
  const QStringList lines = tape.printLines();
  ASSERT_GT(lines.size(), 2);
  EXPECT_EQ(lines.back(), "end");
  QStringList pieces = lines.mid(0, lines.size() - 1);
  EXPECT_EQ(pieces.join(' ').toStdString(), words);
  const QFontMetrics fm(tape.font());
  for (const QString& piece : pieces) EXPECT_LT(fm.horizontalAdvance(piece), 209);
}

TEST_F(TapeWidgetTest, SelectionIsSplitThroughTempMemo) {
  TapeWidget tape;
  const std::string text =
      "Payment Period: Monthly, Number of Periods: 360, Annual Interest Rate 7.5";
  tape.appendLine(text);
  tape.appendLine("x");
  selectLines(tape, 0, 1);
  const QStringList lines = tape.selectionLines();
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.back(), "x");
  EXPECT_EQ(lines.mid(0, lines.size() - 1).join(' ').toStdString(), text);
  const QFontMetrics fm(tape.tempMemo()->font());
  for (const QString& l : lines) EXPECT_LE(fm.horizontalAdvance(l), 193);
}

}  // namespace
}  // namespace tvx
