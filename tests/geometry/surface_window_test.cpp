// The surface area notebook as a user meets it: fields, Solve, Clear, the
// cone's information message, the error dialog, faults, help, the enabled
// instruction text of the spherical segment and a fresh start on every
// opening.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "controls/numericfield.h"
#include "geometry/surfaceareaform.h"
#include "geometry/surfacepages.h"
#include "tests/geometry/notebook_window_fixture.h"
#include "tests/support/boxrecorder.h"

namespace tvx::test {
namespace {

// Drives the live surface area window through the NotebookWindowTest fixture, using typed or set
// field texts, clicks on page buttons by object name, and message boxes captured by BoxRecorder.
// kFields lists each page's fields as object name and caption, in page order. kPrefixes gives the
// stem of each page's button names, which for the prism, sphere and segment differ from their
// field names. Tests fill fields with fillAll or fillAllButPage, snapshot them with allTexts and
// solve. They then check the recorded boxes and whether every page kept its texts or was emptied.
const FieldTable kFields = {
    {{"CircRingSurfaceSAEdit", "Surface Area (S) ="},
     {"CircRingSurfaceBigREdit", "Radius (R) ="},
     {"CircRingSurfaceLittleREdit", "Radius (r) ="}},
    {{"ConeSurfaceSAEdit", "Surface Area (S) ="},
     {"ConeSurfaceSideEdit", "Side (l) ="},
     {"ConeSurfaceRadiusEdit", "Radius (r) ="},
     {"ConeSurfaceCircumEdit", "Circumference (c) ="}},
    {{"CubeSurfaceSAEdit", "Surface Area (S) ="}, {"CubeSurfaceSideEdit", "Side (h) ="}},
    {{"PrismSASurfaceEdit", "Surface Area (S) ="},
     {"PrismSASideAEdit", "Side (a) ="},
     {"PrismSASideBEdit", "Side (b) ="},
     {"PrismSAHeightEdit", "Height (h) ="}},
    {{"SphereSASurfaceEdit", "Surface Area (S) ="}, {"SphereSARadiusEdit", "Radius (r) ="}},
    {{"SphSegSASurfaceEdit", "Surface Area (S) ="},
     {"SphSegSARadiusEdit", "Radius (r) ="},
     {"SphSegSAHeightEdit", "Height (b) ="}},
};

// Buttons are named with this stem plus ClearBtn, SolveBtn, CloseBtn or HelpBtn, so index p here
// must match page p of kFields.
const std::vector<const char*> kPrefixes = {"CircRingSurface", "ConeSurface",   "CubeSurface",
                                            "PrismSurface",    "SphereSurface", "SphSegSurface"};

// Exact memo texts with their embedded line breaks, compared whole, so a moved break fails the
// test.
const char* const kInstructions[] = {
    "Enter two known \nvalues, then \n'Solve'.",  "Enter two \nknown values, \nthen 'Solve'.",
    "Enter any \nknown value, \nthen 'Solve'.",   "Enter three \nknown values, \nthen 'Solve'.",
    "Enter any \nknown \nvalue, then \n'Solve'.", "Enter two \nknown values, \nthen 'Solve'.",
};

class SurfaceWindow : public NotebookWindowTest<TSurfaceAreaForm> {
 protected:
  SurfaceWindow() : NotebookWindowTest(kFields, kPrefixes) {}
};

TEST_F(SurfaceWindow, PagesFieldsAndButtonsCarryTheirNames) {
  expectNamedWindowFieldsAndButtons("Surface Area", "SurfaceAreaForm", "SurfaceAreaNotebook");
}

// Page 5, the spherical segment, is the only page whose memo is enabled, and every memo stays
// read-only. The enabled memo also takes Tab focus and follows the segment's Help button in the
// tab chain.
TEST_F(SurfaceWindow, OnlyTheSphericalSegmentInstructionIsEnabledAndFollowsHelp) {
  for (int p = 0; p < 6; ++p) {
    auto* memo = form_->page(p)->findChild<QPlainTextEdit*>();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->isEnabled(), p == 5) << kPrefixes[p];
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), kInstructions[p]) << kPrefixes[p];
  }
  auto* memo = form_->page(5)->findChild<QPlainTextEdit*>();
  EXPECT_EQ(memo->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
  EXPECT_EQ(nextTabStop(button("SphSegSurfaceHelpBtn")), memo);
}

TEST_F(SurfaceWindow, EveryPageShowsItsOwnPicture) {
  expectEveryPageShowsItsOwnPicture(surfaceNotebook());
}

// The cone with l=5 and r=3 takes case 4: c = 2π·3 ≈ 18.8496 is written first, then S = π·3·5 ≈
// 47.1239. The cube with h=2 gives S = 6·2² = 24.
TEST_F(SurfaceWindow, TypedValuesSolveOnTheirPage) {
  show(1);
  QTest::keyClicks(edit("ConeSurfaceSideEdit"), "5");
  QTest::keyClicks(edit("ConeSurfaceRadiusEdit"), "3");
  click("ConeSurfaceSolveBtn");
  EXPECT_EQ(edit("ConeSurfaceCircumEdit")->text(), "18.8495559215388");
  EXPECT_EQ(edit("ConeSurfaceSAEdit")->text(), "47.1238898038469");

  show(2);
  QTest::keyClicks(edit("CubeSurfaceSideEdit"), "2");
  click("CubeSurfaceSolveBtn");
  EXPECT_EQ(edit("CubeSurfaceSAEdit")->text(), "24");
  // Solving leaves the calculator tape of the services untouched.
  EXPECT_TRUE(services_.tape().lines().empty());
}

// With S and l cleared, the cone holds only r and c, which leads to case 6. That gives one OK-only
// information box and, unlike invalid data, no field on any page changes.
TEST_F(SurfaceWindow, ConeWithOnlyRadiusAndCircumferenceInformsAndClearsNothing) {
  BoxRecorder rec;
  fillAll();
  edit("ConeSurfaceSAEdit")->clear();
  edit("ConeSurfaceSideEdit")->clear();
  std::vector<std::string> before = allTexts();
  show(1);
  click("ConeSurfaceSolveBtn");
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text,
            "You cannot calculate the surface area of a cone with only radius and circumference "
            "given!");
  EXPECT_EQ(rec.boxes[0].title, "Information");
  EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Information);
  EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(allTexts(), before);
}

// S=50 with c=0 takes case 3, which writes r = 0/(2π) = 0 before its guard fails. The hook records
// each box into rec itself and reads the radius field while the box is up, showing the write came
// first. Only after the box returns are all pages emptied.
TEST_F(SurfaceWindow, ConeRadiusIsShownBeforeItsGuardEmptiesEveryPage) {
  BoxRecorder rec;
  fillAll();
  edit("ConeSurfaceSAEdit")->setText("50");
  edit("ConeSurfaceSideEdit")->clear();
  edit("ConeSurfaceRadiusEdit")->clear();
  edit("ConeSurfaceCircumEdit")->setText("0");
  QString radiusWhenReported;
  setMessageBoxHook([&](const ShownBox& b) {
    rec.boxes.push_back(b);
    radiusWhenReported = edit("ConeSurfaceRadiusEdit")->text();
    return QMessageBox::Ok;
  });
  show(1);
  click("ConeSurfaceSolveBtn");
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "The data entered is invalid for the Surface Area of a Cone.!");
  EXPECT_EQ(rec.boxes[0].title, "Error");
  EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(radiusWhenReported, "0");
  EXPECT_TRUE(allEmpty());
}

TEST_F(SurfaceWindow, ClearOnAnyPageEmptiesEveryPage) { expectClearOnAnyPageEmptiesEveryPage(); }

TEST_F(SurfaceWindow, InvalidDataOnEveryPageEmptiesEveryPage) {
  struct Bad {
    int page;
    std::vector<std::pair<const char*, const char*>> given;
    const char* message;
  };
  const std::vector<Bad> bad = {
      {0,
       {{"CircRingSurfaceSAEdit", "100"}, {"CircRingSurfaceBigREdit", "0"}},
       "The data entered is invalid for the Surface Area of a Circular Ring.!"},
      {1,
       {{"ConeSurfaceSAEdit", "50"}, {"ConeSurfaceSideEdit", "0"}},
       "The data entered is invalid for the Surface Area of a Cone.!"},
      {2,
       {{"CubeSurfaceSAEdit", "0"}},
       "The data entered is invalid for the Surface Area of a Cube.!"},
      {3,
       {{"PrismSASurfaceEdit", "52"}, {"PrismSASideAEdit", "0"}, {"PrismSASideBEdit", "0"}},
       "The data entered is invalid for the Surface Area of a Prism.!"},
      {4,
       {{"SphereSASurfaceEdit", "0"}},
       "The data entered is invalid for the Surface Area of a Sphere.!"},
      {5,
       {{"SphSegSASurfaceEdit", "10"}, {"SphSegSARadiusEdit", "0"}},
       "The data entered is invalid for the Surface Area of a Spherical Segment.!"},
  };
  // A new BoxRecorder on each pass counts only this page's boxes. fillAllButPage fills every other
  // page, so allEmpty shows that the failure cleared the whole window.
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.message);
    BoxRecorder rec;
    fillAllButPage(b.page, b.given);
    show(b.page);
    click(QString(kPrefixes[b.page]) + "SolveBtn");
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, b.message);
    EXPECT_EQ(rec.boxes[0].title, "Error");
    EXPECT_TRUE(allEmpty());
  }
}

// Case 4 writes c = 2π·1E4000, then S overflows. The fault goes to the general error with a full
// stop added and no message box appears. c keeps its result, S stays empty, and the cube page
// keeps the text fillAll gave it.
TEST_F(SurfaceWindow, FaultsShowTheGeneralErrorAndKeepWhatWasWritten) {
  BoxRecorder rec;
  fillAll();
  edit("ConeSurfaceSAEdit")->clear();
  edit("ConeSurfaceSideEdit")->setText("1E4000");
  edit("ConeSurfaceRadiusEdit")->setText("1E4000");
  show(1);
  click("ConeSurfaceSolveBtn");
  EXPECT_EQ(rec.errors, std::vector<std::string>{"Floating point overflow."});
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_EQ(edit("ConeSurfaceCircumEdit")->text(), "6.28318530717959E4000");
  EXPECT_EQ(edit("ConeSurfaceSAEdit")->text(), "");
  EXPECT_EQ(edit("CubeSurfaceSAEdit")->text(), "8");
}

TEST_F(SurfaceWindow, HelpOpensTheSurfaceTopicAndKeepsTheFields) {
  expectHelpOpensTopicAndKeepsTheFields("Surface");
}

TEST_F(SurfaceWindow, ReopeningStartsOnTheFirstPageWithEveryFieldEmpty) {
  expectReopeningStartsFresh(4);  // closed with SphereSurfaceCloseBtn
}

}  // namespace
}  // namespace tvx::test
