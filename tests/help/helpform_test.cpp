/*
 * Checks THelpForm, the Qt help viewer: its fixed layout under each HelpViewerStyle, loadTopic's
 * heading followed by 50 lines, and where showHelpTopic leads (a shown viewer or a warning box).
 * It also checks that the modal viewer closes by mouse and by keyboard, and that the shipped text
 * fits without wrapping. Each test writes its own CALC.ELP into a QTemporaryDir. setShownHook
 * hands the viewer to a lambda when it is shown, so tests capture its lines or count viewers. The
 * tests read any message boxes raised from a BoxRecorder's boxes.
 */
#include "help/helpform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "help/helpfile.h"
#include "help/helptopics.h"
#include "tests/support/boxrecorder.h"

namespace tvx {
namespace {

class HelpFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    file_ = dir_.filePath("CALC.ELP").toStdString();
  }
  // The hook lambdas capture test locals by reference, so a hook left set would write into a
  // finished test's stack.
  void TearDown() override { THelpForm::setShownHook(nullptr); }
  void write(const char* text) {
    QFile f(QString::fromStdString(file_));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QTemporaryDir dir_;
  std::string file_;
};

TEST_F(HelpFormTest, HasTheViewersSizesAndControls) {
  THelpForm form;
  EXPECT_EQ(form.objectName(), "HelpForm");
  EXPECT_EQ(form.windowTitle(), "Help");
  EXPECT_EQ(form.size(), QSize(352, 219));
  // Equal minimum and maximum sizes pin the form at 352×219.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());  // a dialog border: not resizable
  auto* memo = form.findChild<QPlainTextEdit*>("HelpMemo");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->geometry(), QRect(1, 0, 350, 180));
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo->font().pixelSize(), 13);
  EXPECT_TRUE(memo->font().families().contains("Arial"));
  auto* ok = form.findChild<QPushButton*>("HelpOK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_EQ(ok->size(), QSize(73, 25));
  // (352 − 73) / 2 = 139.5, so an x of 139 or 140 puts the centre at 175.5 or 176.5, both within 1
  // of 176.
  EXPECT_NEAR(ok->geometry().x() + ok->width() / 2.0, 352 / 2.0, 1.0);  // centred
  // The memo covers y 0..179, so the button must start at or below 180.
  EXPECT_GE(ok->geometry().top(), 180);
}

TEST_F(HelpFormTest, SetupViewerIsWiderAndStaysOnTop) {
  THelpForm form(nullptr, HelpViewerStyle::setup());
  EXPECT_EQ(form.windowTitle(), "Setup Help");
  EXPECT_EQ(form.width(), 385);
  // The memo spans the whole 385 pixels here, while the calculator's sits at x = 1 and is 350 wide
  // inside 352.
  EXPECT_EQ(form.memo()->width(), 385);
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // A default viewer must lack the hint, so it is not set for every style.
  EXPECT_FALSE(THelpForm().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(HelpFormTest, ShowsHeadingThenFiftyLinesWithGapsForMissingKeys) {
  write("[Sin]\n1=Line one\n2=Line two\n5=Line five\n");
  THelpForm form;
  form.setHelpFile(file_);
  form.loadTopic("Sin");
  const QStringList lines = form.lines();
  // 51 is the heading plus the 50 file lines, so file key n sits at index n. Missing keys 3 and 4
  // give blank indices 3 and 4.
  ASSERT_EQ(lines.size(), 51);
  EXPECT_EQ(lines[0], "*** Sin ***");
  EXPECT_EQ(lines[1], "Line one");
  EXPECT_EQ(lines[2], "Line two");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "Line five");
  for (int i = 6; i < 51; ++i) EXPECT_EQ(lines[i], "") << i;
}

TEST_F(HelpFormTest, MissingFileShowsJustTheHeading) {
  THelpForm form;
  form.setHelpFile(dir_.filePath("none/CALC.ELP").toStdString());
  form.loadTopic("=!");
  const QStringList lines = form.lines();
  ASSERT_EQ(lines.size(), 51);
  EXPECT_EQ(lines[0], "*** =! ***");
  // Joining the 50 file lines gives "" only if every one of them is blank.
  EXPECT_EQ(lines.mid(1).join("").toStdString(), "");
}

TEST_F(HelpFormTest, ShowHelpTopicFillsTheViewer) {
  write("[Deg/Rad/Gra]\n1=Angle units\n");
  QStringList seen;
  THelpForm::setShownHook([&](THelpForm& f) { seen = f.lines(); });
  // The lookup ignores case ("[Deg/Rad/Gra]" is found), but the heading keeps the caller's
  // spelling.
  showHelpTopic(nullptr, "deg/rad/gra", file_);
  ASSERT_EQ(seen.size(), 51);
  EXPECT_EQ(seen[0], "*** deg/rad/gra ***");
  EXPECT_EQ(seen[1], "Angle units");
}

TEST_F(HelpFormTest, OkButtonClosesTheRealModalViewer) {
  write("[Help]\n1=How help works\n");
  THelpForm form;
  form.setHelpFile(file_);
  bool wasVisible = false;
  // showTopic blocks in a modal loop until the viewer closes, so the check and the click are
  // queued first. They run once that loop starts.
  QTimer::singleShot(0, &form, [&] {
    wasVisible = form.isVisible() && form.isModal();
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
  });
  form.showTopic("Help");
  EXPECT_TRUE(wasVisible);
  EXPECT_FALSE(form.isVisible());
  // The lines stay after closing. value(1) gives an empty string instead of failing if the list is
  // short.
  EXPECT_EQ(form.lines().value(1), "How help works");
}

// The topic can be read line by line from the keyboard, as a screen reader
// user reads it: Tab from OK reaches the text, Down moves the caret a line
// at a time and types nothing; Enter there still closes the viewer.
TEST_F(HelpFormTest, TheTextIsReadLineByLineFromTheKeyboard) {
  write("[Help]\n1=How help works\n2=Second line\n");
  THelpForm form;
  form.setHelpFile(file_);
  int lineAfterDown = -1;
  bool focusOnText = false;
  QString textAfterKeys;
  QTimer::singleShot(0, &form, [&] {
    QPlainTextEdit* memo = form.memo();
    // If the window never becomes active, reject() still ends the modal loop, so the test fails on
    // its expectations instead of hanging.
    if (!QTest::qWaitForWindowActive(&form)) return form.reject();
    // Tab pressed on OK must move focus to the read-only memo.
    QTest::keyClick(form.okButton(), Qt::Key_Tab);
    focusOnText = QApplication::focusWidget() == memo;
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_Down);
    // The heading is block 0, so two Downs from the start land on block 2, "Second line".
    lineAfterDown = memo->textCursor().blockNumber();
    // Read-only text must ignore the typed "x". The line-342 check sees the third line unchanged.
    QTest::keyClicks(memo, "x");
    textAfterKeys = memo->toPlainText();
    QTest::keyClick(memo, Qt::Key_Return);
  });
  form.showTopic("Help");
  EXPECT_TRUE(focusOnText);
  EXPECT_EQ(lineAfterDown, 2);
  EXPECT_EQ(textAfterKeys.section(QLatin1Char('\n'), 2, 2), "Second line");
  EXPECT_FALSE(form.isVisible());
}

// A help file that is not there: the calculator's and Setup's viewers both
// say so in a message box naming the file, above the window that asked,
// instead of showing an empty topic.
TEST_F(HelpFormTest, MissingFileIsToldInAMessageBoxNamingIt) {
  const std::string missing = dir_.filePath("none/CALC.ELP").toStdString();
  // Both styles must behave alike. SCOPED_TRACE labels a failure with the style's caption.
  for (const auto& style : {HelpViewerStyle::calculator(), HelpViewerStyle::setup()}) {
    SCOPED_TRACE(style.caption.toStdString());
    // A fresh owner for each style lets the test check that the box is parented to the window that
    // asked.
    QWidget owner;
    int viewers = 0;
    // The hook is reset for each style, so viewers counts only this iteration's showings.
    THelpForm::setShownHook([&](THelpForm&) { ++viewers; });
    test::BoxRecorder rec;
    showHelpTopic(&owner, "Sin", missing, style);
    EXPECT_EQ(viewers, 0);
    ASSERT_EQ(rec.boxes.size(), 1u);
    // The message names the full path that was looked up, not just the file name.
    EXPECT_EQ(rec.boxes[0].text.toStdString(),
              "The help file " + missing + " cannot be found.");
    EXPECT_EQ(rec.boxes[0].title, style.caption);
    EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(rec.boxes[0].parent, &owner);
  }
}

// An empty file is a help file: its topics are empty, and no box is shown.
TEST_F(HelpFormTest, EmptyFileStillShowsTheTopic) {
  // A zero-byte file exists, so it counts as a help file, and every topic comes out blank.
  write("");
  QStringList seen;
  THelpForm::setShownHook([&](THelpForm& f) { seen = f.lines(); });
  test::BoxRecorder rec;
  showHelpTopic(nullptr, "Sin", file_);
  EXPECT_TRUE(rec.boxes.empty());
  ASSERT_EQ(seen.size(), 51);
  EXPECT_EQ(seen[0], "*** Sin ***");
}

// The shipped help file's lines fit the viewer's text box without wrapping.
TEST_F(HelpFormTest, ShippedTextFitsTheViewer) {
  const std::string shipped = TIVADEX_SHIPPED_HELP;
  for (const auto& style : {HelpViewerStyle::calculator(), HelpViewerStyle::setup()}) {
    THelpForm form(nullptr, style);
    form.setHelpFile(shipped);
    const QFontMetrics fm(form.memo()->font());
    // The usable width is the memo minus both frame edges, the always-on scroll bar and the
    // document margin on each side.
    const int room = form.memo()->width() - 2 * form.memo()->frameWidth() -
                     form.memo()->verticalScrollBar()->sizeHint().width() -
                     2 * static_cast<int>(form.memo()->document()->documentMargin());
    auto check = [&](std::string_view topic) {
      // fromUtf8 takes the size explicitly, since a string_view need not end in a NUL.
      form.loadTopic(QString::fromUtf8(topic.data(), topic.size()));
      // lines() includes the heading, so a long topic name in "*** name ***" must fit as well.
      for (const QString& line : form.lines())
        EXPECT_LE(fm.horizontalAdvance(line), room)
            << "topic \"" << topic << "\": \"" << line.toStdString() << "\"";
    };
    // Each style is checked against both topic tables, so every topic fits either viewer width.
    for (auto t : kCalculatorHelpTopics) check(t);
    for (auto t : kSetupHelpTopics) check(t);
  }
}

}  // namespace
}  // namespace tvx
