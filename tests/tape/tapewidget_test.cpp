#include "tape/tapewidget.h"

#include <gtest/gtest.h>

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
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
#include <functional>
#include <optional>

#include "platform/application.h"
#include "tape/tapewriter.h"
#include "tests/support/boxrecorder.h"
#include "tests/support/privatecups.h"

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

// Chooses a printer in the print dialog by the name its list shows, as the
// user picks it; false when the list has no such printer.
bool choosePrinter(QPrintDialog* dialog, const QString& name) {
  auto* printers = dialog->findChild<QComboBox*>("printers");
  if (!printers) return false;
  const int i = printers->findText(name);
  if (i < 0) return false;
  printers->setCurrentIndex(i);
  return printers->currentText() == name;
}

// Qt's own PDF printer, as its entry in the dialog's list of printers reads.
const QString kPdfPrinter = QStringLiteral("Print to File (PDF)");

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

  // The printers of a desktop, as the dialog meets them: a print system
  // with a default queue, a private one, so nothing reaches a real printer.
  // A test that prints on Qt's PDF printer must choose it.
  void desktopWithDefaultPrinter() {
    cups_.emplace();
    ASSERT_TRUE(cups_->started());
    ASSERT_TRUE(cups_->addQueue("Desk"));
    ASSERT_TRUE(cups_->setDefault("Desk"));
  }
  // No job went to the desktop's printer.
  void expectNothingSentToTheDesktopPrinter() {
    if (!cups_) return;
    EXPECT_TRUE(cups_->jobs().isEmpty()) << cups_->jobs().join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(cups_->output("Desk")));
  }

  QTemporaryDir dir_;
  std::optional<test::PrivateCups> cups_;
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
  desktopWithDefaultPrinter();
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
  expectNothingSentToTheDesktopPrinter();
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
  desktopWithDefaultPrinter();
  QTimer::singleShot(0, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) qobject_cast<QDialog*>(w)->reject();
  });
  tape_.printTape();
  EXPECT_FALSE(QFile::exists(tapeFile()));
  expectNothingSentToTheDesktopPrinter();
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
  desktopWithDefaultPrinter();
  bool pdfPrinterChosen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Qt's own file printer, aimed at the existing file.
    if (auto* name = dialog->findChild<QLineEdit*>("filename");
        choosePrinter(dialog, kPdfPrinter) && name && name->isEnabled()) {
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
  expectNothingSentToTheDesktopPrinter();
}

// Unticked, Qt's PDF printer is a printer like any other: it writes its file.
TEST_F(TapeWidgetTest, PdfPrinterStillPrintsWhenPrintToFileIsNotTicked) {
  const QString pdf = dir_.filePath("tape-out.pdf");
  desktopWithDefaultPrinter();
  bool pdfPrinterChosen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (auto* name = dialog->findChild<QLineEdit*>("filename");
        choosePrinter(dialog, kPdfPrinter) && name && name->isEnabled()) {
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
  expectNothingSentToTheDesktopPrinter();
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

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Choosing Qt's PDF printer proposes a file named after the document in the
// user's documents folder (the home folder where there is none), on every
// platform: Qt itself names it only on X11 and elsewhere (Wayland, and the
// offscreen platform the tests run on, which takes Qt's same path) leaves
// only a folder, which Print refuses. The system's default printer stays
// the first choice, and Print with the proposed name writes the tape's
// lines there.
TEST_F(TapeWidgetTest, PdfPrinterProposesAFileNamedAfterTheDocument) {
  struct Case {
    const char* what;
    const char* documentsFolder;  // made in the home folder; empty: none
    const char* userDirs;         // the user's user-dirs.dirs; empty: none
    const char* expected;         // relative to the home folder
  };
  const Case cases[] = {
      {"a Documents folder", "Documents", "", "Documents/Tivadex tape.pdf"},
      {"a documents folder of the user's choice", "Papers",
       "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "Papers/Tivadex tape.pdf"},
      {"no documents folder", "", "", "Tivadex tape.pdf"},
  };
  desktopWithDefaultPrinter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir home, config;
    ASSERT_TRUE(home.isValid() && config.isValid());
    if (*c.documentsFolder) {
      ASSERT_TRUE(QDir(home.path()).mkdir(c.documentsFolder));
    }
    if (*c.userDirs) {
      QFile f(config.filePath("user-dirs.dirs"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.userDirs);
    }
    ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
    ScopedEnv configEnv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString expected = QDir(home.path()).filePath(c.expected);

    QString firstChoice, proposed;
    bool pdfPrinterChosen = false, fieldEnabled = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* printers = dialog->findChild<QComboBox*>("printers");
      ASSERT_NE(printers, nullptr);
      firstChoice = printers->currentText();
      pdfPrinterChosen = choosePrinter(dialog, kPdfPrinter);
      if (auto* name = dialog->findChild<QLineEdit*>("filename")) {
        proposed = name->text();
        fieldEnabled = name->isEnabled();
      }
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      if (dialog->isVisible()) dialog->reject();  // stopped by a message
    });
    QStringList warnings;
    QTimer watcher;  // answers (and records) any box Qt's dialog raises
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          warnings << box->text();
          box->done(QMessageBox::No);
        }
      }
    });
    watcher.start(20);
    test::BoxRecorder rec;
    guarded([&] { tape_.printTape(); });
    watcher.stop();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(" | ").toStdString();
    EXPECT_EQ(firstChoice, "Desk");
    EXPECT_TRUE(pdfPrinterChosen);
    EXPECT_TRUE(fieldEnabled);
    EXPECT_EQ(proposed.toStdString(), expected.toStdString());
    EXPECT_TRUE(rec.errors.empty()) << rec.errors.front();
    ASSERT_TRUE(QFile::exists(expected));
    EXPECT_EQ(nonEmptyLines(pdfText(expected)), (QStringList{"12.5", "+", "2.5", "= 15"}));
    EXPECT_FALSE(QFile::exists(tapeFile()));
  }
  expectNothingSentToTheDesktopPrinter();
}

// A print job that cannot start (Qt's PDF printer aimed into a folder that
// does not exist) is told in the general error box, naming the printer's
// file; the tape is unchanged.
TEST_F(TapeWidgetTest, AJobThatCannotStartIsTold) {
  const QString pdf = dir_.filePath("missing/tape.pdf");
  TapeWidget::setPrintDialogHook([&](TapeWidget::PrintRequest& r) {
    r.printer->setOutputFormat(QPrinter::PdfFormat);
    r.printer->setOutputFileName(pdf);
    return true;
  });
  test::BoxRecorder rec;
  guarded([&] { tape_.printTape(); });
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0],
            "Printing to " + pdf.toStdString() + " failed: the job could not be started.");
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(tape_.lines(), (Lines{"12.5", "+", "2.5", "= 15"}));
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

// ---------------------------------------------------------------------------
// Printing through a print system: a private CUPS scheduler whose queues
// write each job to a file.

// Waits (up to 20 s) for a file to hold a complete PDF; its text, or empty.
QString waitForPdfText(const QString& pdf) {
  QString text;
  (void)QTest::qWaitFor(
      [&] {
        if (readFile(pdf).contains("%%EOF")) text = pdfText(pdf);
        return !text.isEmpty();
      },
      20000);
  return text;
}

// Where the words of each page of a PDF lie, in points (pdftotext -bbox).
struct PageText {
  double width = 0, height = 0;
  double left = 1e9, top = 1e9, right = 0, bottom = 0;  // the words' outer edges
  int words = 0;
};

std::vector<PageText> pdfPages(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-bbox", pdf, "-"});
  if (!p.waitForFinished(30000)) return {};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<PageText> pages;
  static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re");
  for (const QString& line : html.split('\n')) {
    if (auto m = page.match(line); m.hasMatch()) {
      pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
    } else if (auto w = word.match(line); w.hasMatch() && !pages.empty()) {
      PageText& pt = pages.back();
      pt.left = qMin(pt.left, w.captured(1).toDouble());
      pt.top = qMin(pt.top, w.captured(2).toDouble());
      pt.right = qMax(pt.right, w.captured(3).toDouble());
      pt.bottom = qMax(pt.bottom, w.captured(4).toDouble());
      ++pt.words;
    }
  }
  return pages;
}

class TapePrintSystemTest : public TapeWidgetTest {
 protected:
  void SetUp() override {
    TapeWidgetTest::SetUp();
    ASSERT_TRUE(cups_.started());
    ASSERT_TRUE(cups_.addQueue("Tape"));
    ASSERT_TRUE(cups_.setDefault("Tape"));
  }
  // Opens the real print dialog, chooses the queue, does what the case does
  // while the dialog is open and presses Print; general error boxes are
  // recorded. Returns whether the queue could be chosen.
  bool printThroughDialog(const std::function<void()>& whileOpen = {},
                          const QString& queue = QStringLiteral("Tape")) {
    bool chosen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      chosen = choosePrinter(dialog, queue);
      if (whileOpen) whileOpen();
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      if (dialog->isVisible()) dialog->reject();
    });
    guarded([&] { tape_.printTape(); });
    return chosen;
  }

  test::PrivateCups cups_;
  test::BoxRecorder boxes_;
};

TEST_F(TapePrintSystemTest, AJobReachesTheQueueHoldingTheTapesLines) {
  ASSERT_TRUE(printThroughDialog());
  EXPECT_TRUE(boxes_.errors.empty()) << boxes_.errors.front();
  EXPECT_EQ(nonEmptyLines(waitForPdfText(cups_.output("Tape"))),
            (QStringList{"12.5", "+", "2.5", "= 15"}));
  EXPECT_EQ(cups_.jobs().size(), 1);
  EXPECT_FALSE(QFile::exists(tapeFile()));
}

// The queue or the whole print system goes away while the dialog is open, or
// the printer reports an error: Print then says that printing failed, naming
// the printer and why, at once, and the tape is as it was.
TEST_F(TapePrintSystemTest, APrintThatFailsIsToldNamingThePrinter) {
  struct Case {
    const char* what;
    std::function<void(test::PrivateCups&)> happen;
    const char* message;
  };
  const Case cases[] = {
      {"the queue is deleted", [](test::PrivateCups& c) { ASSERT_TRUE(c.removeQueue("Tape")); },
       "Printing to Tape failed: the printer no longer exists."},
      {"the scheduler is stopped", [](test::PrivateCups& c) { c.stop(); },
       "Printing to Tape failed: the print system cannot be reached."},
      {"the printer reports an error",
       [](test::PrivateCups& c) { ASSERT_TRUE(c.stopQueue("Tape", "Paper jam")); },
       "Printing to Tape failed: the printer has stopped: Paper jam."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::PrivateCups cups;
    ASSERT_TRUE(cups.started());
    ASSERT_TRUE(cups.addQueue("Tape"));
    boxes_.errors.clear();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(printThroughDialog([&] { c.happen(cups); }));
    EXPECT_LT(clock.elapsed(), 20000);
    ASSERT_EQ(boxes_.errors.size(), 1u);
    EXPECT_EQ(boxes_.errors[0], c.message);
    EXPECT_FALSE(QFile::exists(cups.output("Tape")));
    EXPECT_EQ(tape_.lines(), (Lines{"12.5", "+", "2.5", "= 15"}));
  }
  // The scheduler of the fixture was never used.
  EXPECT_TRUE(cups_.jobs().isEmpty());
}

// A job the printer accepts and fails only later (its filter ends with an
// error two seconds after): Print itself reports nothing, and the next look
// (the main window's next activation, or the next Print) tells it once,
// naming the printer. A job that ends well is never told.
TEST_F(TapePrintSystemTest, AJobAbortedAfterItWasAcceptedIsToldAtTheNextLook) {
  ASSERT_TRUE(cups_.addFailingQueue("Late", 2));
  ASSERT_TRUE(printThroughDialog({}, QStringLiteral("Late")));
  EXPECT_TRUE(boxes_.errors.empty()) << boxes_.errors.front();
  tape_.mainWindowActivated();  // still printing: nothing to tell yet
  EXPECT_TRUE(boxes_.errors.empty()) << boxes_.errors.front();
  QElapsedTimer clock;
  clock.start();
  while (boxes_.errors.empty() && clock.elapsed() < 30000) {
    QTest::qWait(250);
    tape_.mainWindowActivated();
  }
  ASSERT_EQ(boxes_.errors.size(), 1u);
  EXPECT_EQ(boxes_.errors[0], "Printing to Late failed: the printer aborted the job.");
  tape_.mainWindowActivated();  // told once
  EXPECT_EQ(boxes_.errors.size(), 1u);

  ASSERT_TRUE(printThroughDialog());  // to the queue that prints
  EXPECT_EQ(nonEmptyLines(waitForPdfText(cups_.output("Tape"))),
            (QStringList{"12.5", "+", "2.5", "= 15"}));
  for (int i = 0; i < 8; ++i) {
    QTest::qWait(250);
    tape_.mainWindowActivated();
  }
  EXPECT_EQ(boxes_.errors.size(), 1u) << boxes_.errors.back();
}

// The printed tape keeps 15 mm from every edge of the paper, or the printer's
// own unprintable margin where that is wider; one tape line is one printed
// line, in the tape's font.
TEST_F(TapePrintSystemTest, MarginsAreFifteenMillimetresOrThePrintersOwn) {
  constexpr double kFifteenMm = 15.0 * 72.0 / 25.4;  // 42.52 points
  struct Case {
    const char* printer;  // a queue, or empty for Qt's PDF printer
    int queueMargin;      // the queue's unprintable margin, points
    double least;         // the blank the text must keep, points
  };
  const Case cases[] = {
      {"", 0, kFifteenMm},
      {"Narrow", 18, kFifteenMm},
      {"Wide", 60, 60.0},
  };
  TapeWidget tape;
  for (int i = 0; i < 150; ++i) tape.appendLine("= " + std::to_string(1000 + i));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    QString pdf = dir_.filePath("margins.pdf");
    QPrinter printer(QPrinter::HighResolution);
    if (*c.printer) {
      ASSERT_TRUE(cups_.addQueue(c.printer, c.queueMargin));
      printer.setPrinterName(c.printer);
      pdf = cups_.output(c.printer);
    } else {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
    }
    ASSERT_NO_THROW(tape.printOn(printer, tape.printLines()));
    const QStringList lines = nonEmptyLines(waitForPdfText(pdf));
    ASSERT_EQ(lines.size(), 150);
    EXPECT_EQ(lines.front(), "= 1000");
    const std::vector<PageText> pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 2u);
    for (const PageText& p : pages) {
      ASSERT_GT(p.words, 0);
      EXPECT_GE(p.left, c.least - 0.5);
      EXPECT_GE(p.top, c.least - 0.5);
      EXPECT_LE(p.bottom, p.height - c.least + 0.5);
      EXPECT_LE(p.right, p.width - c.least + 0.5);
    }
    // A full first page reaches down to its margin: the page is used.
    EXPECT_GT(pages[0].bottom, pages[0].height - c.least - 30);
  }
}

}  // namespace
}  // namespace tvx
