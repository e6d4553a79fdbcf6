// The volume notebook as a user meets it: fields, Solve, Clear, the error
// dialog, faults in the general error box, help, and a fresh start on every
// opening.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "controls/numericfield.h"
#include "geometry/volumeform.h"
#include "geometry/volumepages.h"
#include "tests/geometry/notebook_window_fixture.h"
#include "tests/support/boxrecorder.h"

namespace tvx::test {
namespace {

// Every field of the window, page by page: object name and caption.
const FieldTable kFields = {
    {{"CircRingVolumeEdit", "Volume (V) ="},
     {"CircRingBigREdit", "Radius (R) ="},
     {"CircRingLittleREdit", "Radius (r) ="}},
    {{"ConeVolVolumeEdit", "Volume (V) ="},
     {"ConeVolRadiusEdit", "Radius (r) ="},
     {"ConeVolHeightEdit", "Height (h) ="}},
    {{"CubeVolumeEdit", "Volume (V) ="}, {"CubeHeightEdit", "Height (h) ="}},
    {{"CylinderVolVolumeEdit", "Volume (V) ="},
     {"CylinderVolRadiusEdit", "Radius (r) ="},
     {"CylinderVolHeightEdit", "Height (h) ="}},
    {{"EllipsoidVolVolumeEdit", "Volume (V) ="},
     {"EllipsoidVolRadiusEdit", "Radius (r) ="},
     {"EllipsoidVolLongDEdit", "Diameter (a) ="},
     {"EllipsoidVolShortDEdit", "Diameter (b) ="}},
    {{"ParaboloidVolumeEdit", "Volume (V) ="},
     {"ParaboloidRadiusEdit", "Radius (r) ="},
     {"ParaboloidHeightEdit", "Height (h) ="}},
    {{"PyramidVolVolumeEdit", "Volume (V) ="},
     {"PyramidVolAreaEdit", "Area of base (A) ="},
     {"PyramidVolHeightEdit", "Height (h) ="}},
    {{"RectPrismVolVolumeEdit", "Volume (V) ="},
     {"RectPrismVolSideAEdit", "Side (a) ="},
     {"RectPrismVolSideBEdit", "Side (b) ="},
     {"RectPrismVolHeightEdit", "Height (h) ="}},
    {{"SphereVolVolumeEdit", "Volume (V) ="}, {"SphereVolRadiusEdit", "Radius (r) ="}},
    {{"SphSectVolVolumeEdit", "Volume (V) ="},
     {"SphSectVolRadiusEdit", "Radius (r) ="},
     {"SphSectVolHeightEdit", "Height (h) ="}},
};

// Stems of each page's button names, in page order. They need not match the field names: the
// ring's buttons start with CircularRing while its fields start with CircRing, and the rectangular
// prism's buttons use Prism.
const std::vector<const char*> kPrefixes = {"CircularRing", "Cone",           "Cube",    "Cylinder",
                                            "Ellipsoid",    "Paraboloid",     "Pyramid", "Prism",
                                            "Sphere",       "SphericalSector"};

// Instruction texts, page by page.
const char* const kInstructions[] = {
    "Enter any two \nknown values, \nthen 'Solve'.",
    "Enter any two \nknown values, \nthen 'Solve'.",
    "Enter any \nknown \nvalue, then \n'Solve'.",
    "Enter any \ntwo values, \nthen 'Solve'.",
    "Enter three \nknown \nvalues, then \n'Solve'.",
    "Enter two \nknown \nvalues, then \n'Solve'.",
    "Enter any two\nknown values, \nthen 'Solve'.",
    "Enter any \nthree known \nvalues, then \n'Solve'.",
    "Enter any \nknown value, \nthen 'Solve'.",
    "Enter any \ntwo known \nvalues, then \n'Solve'.",
};

class VolumeWindow : public NotebookWindowTest<TVolumeForm> {
 protected:
  VolumeWindow() : NotebookWindowTest(kFields, kPrefixes) {}
};

// Besides the shared naming checks, each page must start with empty fields, a disabled memo
// holding its exact instruction text, and a fixed tab chain.
TEST_F(VolumeWindow, PagesFieldsAndButtonsCarryTheirNames) {
  expectNamedWindowFieldsAndButtons("Volume Calculation", "VolumeForm", "VolumeNotebook");
  for (size_t p = 0; p < kFields.size(); ++p) {
    for (const auto& [name, caption] : kFields[p]) {
      EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
    }
    auto* memo = form_->page(static_cast<int>(p))->findChild<QPlainTextEdit*>();
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->isEnabled()) << kPrefixes[p];
    EXPECT_EQ(memo->toPlainText(), kInstructions[p]) << kPrefixes[p];

    // Tab order: the fields from the top down, then Clear, Solve, Close, Help.
    std::vector<QWidget*> chain;
    for (const auto& [name, caption] : kFields[p]) chain.push_back(edit(name));
    for (const char* kind : {"ClearBtn", "SolveBtn", "CloseBtn", "HelpBtn"}) {
      chain.push_back(button(QString(kPrefixes[p]) + kind));
    }
    // Each widget must hand focus to the next one, so a page of n fields checks n+3 steps. The
    // cube's 2 fields and 4 buttons give 5 checks.
    for (size_t i = 1; i < chain.size(); ++i) {
      EXPECT_EQ(nextTabStop(chain[i - 1]), chain[i])
          << kPrefixes[p] << " after " << chain[i - 1]->objectName().toStdString();
    }
  }
  // The ampersand marks the mnemonic letter, so Solve is reached with S and Clear with L.
  EXPECT_EQ(button("ConeSolveBtn")->text(), "&Solve");
  EXPECT_EQ(button("ConeClearBtn")->text(), "C&lear");
}

TEST_F(VolumeWindow, EveryPageShowsItsOwnPicture) {
  expectEveryPageShowsItsOwnPicture(volumeNotebook());
}

// Cone r=3 and h=4 give V = π·9·4/3 = 12π ≈ 37.6991, and sphere r=1 gives 4π/3 ≈ 4.18879. The ring
// fields are set directly rather than typed and give 2π²·2·1² ≈ 39.4784.
TEST_F(VolumeWindow, TypedValuesSolveOnTheirPage) {
  show(1);
  QTest::keyClicks(edit("ConeVolRadiusEdit"), "3");
  QTest::keyClicks(edit("ConeVolHeightEdit"), "4");
  click("ConeSolveBtn");
  EXPECT_EQ(edit("ConeVolVolumeEdit")->text(), "37.6991118430775");

  show(8);
  QTest::keyClicks(edit("SphereVolRadiusEdit"), "1");
  click("SphereSolveBtn");
  EXPECT_EQ(edit("SphereVolVolumeEdit")->text(), "4.18879020478639");

  show(0);
  edit("CircRingBigREdit")->setText("2");
  edit("CircRingLittleREdit")->setText("1");
  click("CircularRingSolveBtn");
  EXPECT_EQ(edit("CircRingVolumeEdit")->text(), "39.4784176043574");
  // Nothing reaches the calculator's tape.
  EXPECT_TRUE(services_.tape().lines().empty());
}

// The field drops the letter, leaving "123". The next fifteen digits would make eighteen
// characters, so only the first twelve are kept and the text stops at the 15-character limit.
TEST_F(VolumeWindow, FieldsRefuseALetterAndASixteenthCharacter) {
  show(4);
  NumericField* f = edit("EllipsoidVolRadiusEdit");
  QTest::keyClicks(f, "12a3");
  EXPECT_EQ(f->text(), "123");
  QTest::keyClicks(f, "456789012345678");
  EXPECT_EQ(f->text(), "123456789012345");
}

TEST_F(VolumeWindow, ClearOnAnyPageEmptiesEveryPage) { expectClearOnAnyPageEmptiesEveryPage(); }

// Cube V=0 trips the guard of case 1. The result is one critical, OK-only Error box with the
// figure message, every page emptied, and nothing sent to the general error.
TEST_F(VolumeWindow, InvalidDataShowsTheErrorDialogAndEmptiesEveryPage) {
  BoxRecorder rec;
  fillAll();
  show(2);
  edit("CubeVolumeEdit")->setText("0");
  click("CubeSolveBtn");
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "The data entered is invalid for the Volume of Cube!");
  EXPECT_EQ(rec.boxes[0].title, "Error");
  EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(allEmpty());
  EXPECT_TRUE(rec.errors.empty());
}

TEST_F(VolumeWindow, UnguardedFaultsShowTheGeneralErrorAndKeepTheFields) {
  struct Fault {
    int page;
    std::vector<std::pair<const char*, const char*>> given;
    const char* solve;
    const char* message;
  };
  // Each expected text is the page fault's message with the full stop that the general error adds.
  // The last row fails on the text "." before any arithmetic.
  const std::vector<Fault> faults = {
      {3,
       {{"CylinderVolVolumeEdit", "100"}, {"CylinderVolHeightEdit", "0"}},
       "CylinderSolveBtn",
       "Floating point division by zero."},
      {3,
       {{"CylinderVolVolumeEdit", "0"}, {"CylinderVolHeightEdit", "0"}},
       "CylinderSolveBtn",
       "Invalid floating point operation."},
      {5,
       {{"ParaboloidVolumeEdit", "-10"}, {"ParaboloidHeightEdit", "4"}},
       "ParaboloidSolveBtn",
       "Invalid floating point operation."},
      {6,
       {{"PyramidVolVolumeEdit", "10"}, {"PyramidVolAreaEdit", "0"}},
       "PyramidSolveBtn",
       "Floating point division by zero."},
      {8, {{"SphereVolRadiusEdit", "1E2000"}}, "SphereSolveBtn", "Floating point overflow."},
      {1,
       {{"ConeVolVolumeEdit", "."}, {"ConeVolRadiusEdit", "2"}},
       "ConeSolveBtn",
       "'.' is not a valid floating point value."},
  };
  // A fresh recorder is used for each fault, and the snapshot is taken after filling. Equal texts
  // afterward show that neither the faulting page nor any other page was written or cleared.
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.solve);
    BoxRecorder rec;
    fillAllButPage(f.page, f.given);
    std::vector<std::string> before = allTexts();
    show(f.page);
    click(f.solve);
    EXPECT_EQ(rec.errors, std::vector<std::string>{f.message});
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_EQ(allTexts(), before);
  }
}

TEST_F(VolumeWindow, HelpOpensTheVolumeTopicAndKeepsTheFields) {
  expectHelpOpensTopicAndKeepsTheFields("Volume");
}

TEST_F(VolumeWindow, ReopeningStartsOnTheFirstPageWithEveryFieldEmpty) {
  expectReopeningStartsFresh(7);  // closed with PrismCloseBtn
}

}  // namespace
}  // namespace tvx::test
