// The area notebook as the user meets it: the real window, driven with clicks
// and typed keys.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "controls/numericfield.h"
#include "geometry/areaform.h"
#include "geometry/areapages.h"
#include "platform/textnum.h"
#include "services/services.h"
#include "tests/support/boxrecorder.h"

namespace tvx {
namespace {

// Each test gets its own standalone services. They are installed before the window is built and
// removed only after it is destroyed, so the window has them for its whole life.
class AreaFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setServices(&services_);
    form_ = std::make_unique<TAreaForm>();
  }
  void TearDown() override {
    form_.reset();
    setServices(nullptr);
  }

  // Looks a control up by name across the window, its pages built first (each
  // page is otherwise built when first shown or needed).
  template <class T>
  T* child(const char* name) {
    form_->buildAllPages();
    return form_->findChild<T*>(name);
  }
  NumericField* field(const char* name) {
    auto* f = child<NumericField>(name);
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  QPushButton* button(const char* name) {
    auto* b = child<QPushButton>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  void type(const char* name, const char* text) {
    // The field's page is made current first, so the field is shown when it takes focus and
    // receives the key clicks.
    form_->notebook()->setCurrentWidget(field(name)->parentWidget());
    field(name)->setFocus();
    QTest::keyClicks(field(name), text);
  }
  void click(const char* name) {
    QPushButton* b = button(name);
    // As in type, the button's page is shown first so the click lands on a visible button.
    form_->notebook()->setCurrentWidget(b->parentWidget());
    QTest::mouseClick(b, Qt::LeftButton);
  }
  QString text(const char* name) { return field(name)->text(); }
  QList<NumericField*> fields() {
    form_->buildAllPages();
    return form_->findChildren<NumericField*>();
  }
  // Counts the non-empty numeric fields on all pages, building them first; zero means the whole
  // notebook is empty.
  int filledFields() {
    int n = 0;
    for (auto* f : fields()) n += f->text().isEmpty() ? 0 : 1;
    return n;
  }
  // Waits for activation, because the first activation empties the notebook. Processing events
  // afterwards lets that finish before the test types anything.
  void showAndEnter() {
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    QApplication::processEvents();
  }

  StandaloneServices services_;
  std::unique_ptr<TAreaForm> form_;
};

TEST_F(AreaFormTest, BuildsAllPagesWithTheirFieldsAndNames) {
  EXPECT_EQ(form_->windowTitle(), "Area Calculation");
  QTabWidget* nb = child<QTabWidget>("AreaNotebook");
  ASSERT_NE(nb, nullptr);
  const char* tabs[] = {"Circle",   "Circular Ring", "Ellipse",      "Parallelogram", "Parabola",
                        "Quadrant", "Rectangle",     "Reg. Polygon", "Sector",        "Segment",
                        "Square",   "Spandrel",      "Trapezium",    "Trapezoid",     "Triangle"};
  ASSERT_EQ(nb->count(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(nb->tabText(i), tabs[i]);
  // There are 57 numeric fields across the 15 pages.
  EXPECT_EQ(fields().size(), 57);

  // Every field is announced by its caption and is lime on black.
  for (const SolverPage& page : areaNotebook().pages) {
    for (const SolverField& f : page.fields) {
      NumericField* w = field(f.name.c_str());
      ASSERT_NE(w, nullptr);
      QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(acc, nullptr);
      EXPECT_EQ(acc->text(QAccessible::Name).toStdString(), f.caption) << f.name;
      // Each field's typing limit comes from its page; a few area fields are then checked by name
      // for their own limits.
      EXPECT_EQ(w->typingLimit(), page.typingLimit) << f.name;
      EXPECT_EQ(w->palette().color(QPalette::Text), QColor("lime")) << f.name;
      EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::black)) << f.name;
      EXPECT_TRUE(w->font().bold()) << f.name;
      EXPECT_EQ(w->font().pixelSize(), 13) << f.name;
    }
  }
  EXPECT_EQ(field("CircleAreaEdit")->typingLimit(), 10);
  EXPECT_EQ(field("RectangleAreaEdit")->typingLimit(), 10);
  EXPECT_EQ(field("SquareAreaEdit")->typingLimit(), 10);
  EXPECT_EQ(field("SegmentAreaEdit")->typingLimit(), 15);
  // These names belong to labels and are looked up as they stand.
  EXPECT_NE(child<QLabel>("EllipseMinorEdit"), nullptr);
  EXPECT_NE(child<QLabel>("ParallelAreaLable"), nullptr);
  EXPECT_EQ(child<QLabel>("AreaLabel")->text(), "Area (A) =");

  // The polygon's side count starts at its minimum of 4 and stops at 50.
  auto* spin = child<QSpinBox>("PolygonSpinEdit");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->value(), 4);
  EXPECT_EQ(spin->minimum(), 4);
  EXPECT_EQ(spin->maximum(), 50);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(spin)->text(QAccessible::Name),
            "Number of sides:");

  // Four buttons along the bottom of every page.
  for (const char* b :
       {"CircleClearBtn", "CircleSolveBtn", "AreaCloseBtn", "AreaHelpBtn", "CircRingSolveBtn",
        "ParallelSolveBtn", "TriangleHelpBtn", "PolygonCloseBtn"}) {
    EXPECT_NE(button(b), nullptr);
  }
  EXPECT_EQ(button("CircleClearBtn")->text(), "C&lear");
  EXPECT_EQ(button("CircleSolveBtn")->text(), "&Solve");
  EXPECT_EQ(button("AreaCloseBtn")->text(), "&Close");
  EXPECT_EQ(button("AreaHelpBtn")->text(), "&Help");
  EXPECT_EQ(button("EllipseSolveBtn")->toolTip(), "Solve for unknown");
  // The hint keeps its line breaks and is read-only by being disabled.
  EXPECT_EQ(child<QPlainTextEdit>("Memo1")->toPlainText(),
            "Enter two \nknown \nvalues, then \n'Solve'.");
  EXPECT_FALSE(child<QPlainTextEdit>("Memo1")->isEnabled());
}

// Only the first page is made on opening; every other page is made when it is
// first shown or reached through the window's accessors, and then behaves as
// if it had been there all along.
TEST_F(AreaFormTest, PagesAreBuiltWhenFirstShownOrNeeded) {
  showAndEnter();
  // After opening, only the Circle page's fields exist.
  EXPECT_NE(form_->findChild<NumericField*>("CircleRadiusEdit"), nullptr);
  EXPECT_EQ(form_->findChild<NumericField*>("SquareSideEdit"), nullptr);
  EXPECT_EQ(form_->findChild<NumericField*>("TriangleHeightEdit"), nullptr);
  QTest::keyClicks(form_->findChild<NumericField*>("CircleRadiusEdit"), "2");

  // Clearing, the invalid-data report and the type rules need no unbuilt page.
  form_->ClearEmAll();
  EXPECT_EQ(form_->findChild<NumericField*>("CircleRadiusEdit")->text(), "");
  EXPECT_EQ(form_->findChild<NumericField*>("SquareSideEdit"), nullptr);
  // typeOf(14) is the Triangle page's type, 1 by default, answered without building that page.
  EXPECT_EQ(form_->typeOf(14), 1);

  // A tab click builds its page on view: its fields, caption and picture show.
  QTest::mouseClick(form_->findChild<QToolButton*>("SquareTab"), Qt::LeftButton);
  auto* side = form_->findChild<NumericField*>("SquareSideEdit");
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(form_->notebook()->currentWidget(), side->parentWidget());
  EXPECT_TRUE(side->isVisible());
  EXPECT_TRUE(form_->findChild<QLabel*>("SquareImage")->isVisible());
  EXPECT_TRUE(form_->findChild<QPushButton*>("SquareSolveBtn")->isVisible());
  QTest::keyClicks(side, "3");
  QTest::mouseClick(form_->findChild<QPushButton*>("SquareSolveBtn"), Qt::LeftButton);
  // A square side of 3 gives an area of 3² = 9, and the side text is left as typed.
  EXPECT_EQ(side->text(), "3");
  EXPECT_EQ(form_->findChild<NumericField*>("SquareAreaEdit")->text(), "9");

  // Shown with a type switch: only the chosen type's fields and picture.
  form_->notebook()->setCurrentIndex(14);
  // Triangle type 1 shows the height field and hides the fields of the second type.
  EXPECT_TRUE(form_->findChild<NumericField*>("TriangleHeightEdit")->isVisible());
  EXPECT_FALSE(form_->findChild<NumericField*>("Triangle2ASideEdit")->isVisible());
  EXPECT_TRUE(form_->findChild<QLabel*>("TriangleImage1")->isVisible());
  EXPECT_FALSE(form_->findChild<QLabel*>("TriangleImage2")->isVisible());

  // The accessors build the page they reach into.
  EXPECT_EQ(form_->findChild<QSpinBox*>("PolygonSpinEdit"), nullptr);
  // spinField(7) builds the Polygon page, and field(5, "r") builds the Quadrant page and returns
  // its radius field.
  ASSERT_NE(form_->spinField(7), nullptr);
  EXPECT_EQ(form_->spinField(7)->value(), 4);
  NumericField* radius = form_->field(5, "r");
  ASSERT_NE(radius, nullptr);
  EXPECT_EQ(radius, form_->findChild<NumericField*>("QuadrantRadiusEdit"));
  // chooseType(8, 2) switches the Sector page to type 2, which hides the arc field. Building and
  // switching leave every field empty.
  form_->chooseType(8, 2);
  EXPECT_EQ(form_->typeOf(8), 2);
  EXPECT_TRUE(form_->findChild<NumericField*>("SectorArcEdit")->isHidden());
  EXPECT_EQ(filledFields(), 0);
}

TEST_F(AreaFormTest, SolveWritesResultsIntoTheFields) {
  showAndEnter();
  // An area of 12 and a diagonal of 5 need sides with a·b = 12 and a²+b² = 25, so 4 and 3.
  type("RectangleAreaEdit", "12");
  type("RectangleDiagonalEdit", "5");
  click("RectangleSolveBtn");
  EXPECT_EQ(text("RectangleASideEdit"), "4");
  EXPECT_EQ(text("RectangleBSideEdit"), "3");

  type("CircleRadiusEdit", "1");
  click("CircleSolveBtn");
  EXPECT_EQ(text("CircleAreaEdit"), "3.14159265358979");  // shown in full
  // For radius 1 the perimeter is 2π, shown to 15 significant digits.
  EXPECT_EQ(text("CirclePerimeterEdit"), "6.28318530717959");
  // Area solves write nothing to the shared tape.
  EXPECT_TRUE(services_.tape_.lines().empty());
}

// A user whose separator is the comma types the full stop (the one the
// fields let through) and reads results with the comma.
TEST_F(AreaFormTest, UnderACommaAFractionIsTypedWithTheFullStop) {
  // The comma separator is set before the window opens and set back at the end, so later tests
  // read the full stop.
  setDecimalSeparator(',');
  showAndEnter();
  type("CircleRadiusEdit", "1.5");
  EXPECT_EQ(text("CircleRadiusEdit"), "1.5");
  click("CircleSolveBtn");
  // π·1.5² = 7.0685… and 2π·1.5 = 9.4247…, both shown with the comma.
  EXPECT_EQ(text("CircleAreaEdit"), "7,06858347057703");
  EXPECT_EQ(text("CirclePerimeterEdit"), "9,42477796076938");
  setDecimalSeparator('.');
}

// Under German settings the comma key and the numeric pad's decimal key (a
// comma on a German keyboard) both type the separator, and the page solves
// for the fraction typed.
TEST_F(AreaFormTest, UnderACommaTheCommaAndPadKeysTypeTheSeparator) {
  setDecimalSeparator(',');
  showAndEnter();
  // The comma key types the separator; π·2.5² = 19.6349….
  type("CircleRadiusEdit", "2,5");
  EXPECT_EQ(text("CircleRadiusEdit"), "2,5");
  click("CircleSolveBtn");
  EXPECT_EQ(text("CircleAreaEdit"), "19,6349540849362");
  click("CircleClearBtn");

  type("CircleRadiusEdit", "2");
  // The pad's decimal key is sent as Key_Comma with text "," and the keypad modifier, as a German
  // keyboard gives it, followed by the pad's 5.
  QTest::sendKeyEvent(QTest::Click, field("CircleRadiusEdit"), Qt::Key_Comma, QStringLiteral(","),
                      Qt::KeypadModifier);
  QTest::keyClick(field("CircleRadiusEdit"), Qt::Key_5, Qt::KeypadModifier);
  EXPECT_EQ(text("CircleRadiusEdit"), "2,5");
  click("CircleSolveBtn");
  // 2π·2.5 = 5π, which to 15 significant digits is 15,7079632679490; its trailing zero is dropped.
  EXPECT_EQ(text("CirclePerimeterEdit"), "15,707963267949");
  setDecimalSeparator('.');
}

// A side of 3 cannot fit within a diagonal of 2, so the page reports invalid data. There is one
// critical box with an Ok button and no general error. Every field on every page is emptied,
// Circle and Trapezium too, and the Rectangle page stays current.
TEST_F(AreaFormTest, InvalidDataReportEmptiesEveryFieldOfEveryPage) {
  showAndEnter();
  type("CircleRadiusEdit", "1");
  type("TrapeziumGSideEdit", "3");
  type("RectangleASideEdit", "3");
  type("RectangleDiagonalEdit", "2");
  test::BoxRecorder rec;
  click("RectangleSolveBtn");
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "The data entered is invalid for a Rectangle!");
  EXPECT_EQ(rec.boxes[0].title, "Error");
  EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::Ok);
  EXPECT_TRUE(rec.errors.empty());
  EXPECT_EQ(filledFields(), 0);
  EXPECT_EQ(form_->notebook()->currentWidget(), button("RectangleSolveBtn")->parentWidget());
}

// A zero chord on the Quadrant also brings up the invalid-data box, and the Square field on
// another page is emptied as well.
TEST_F(AreaFormTest, GuardAfterAWrittenResultStillEmptiesTheNotebook) {
  showAndEnter();
  type("QuadrantChordEdit", "0");
  type("SquareSideEdit", "2");
  test::BoxRecorder rec;
  click("QuadrantSolveBtn");
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "The data entered is invalid for a Quadrant!");
  EXPECT_EQ(filledFields(), 0);
}

// A division by zero (area 6 over a side of 0) is shown as a general error, not a box, and no
// field on any page changes.
TEST_F(AreaFormTest, FaultShowsTheGeneralErrorAndKeepsTheFields) {
  showAndEnter();
  type("TriangleAreaEdit", "6");
  type("TriangleBSideEdit", "0");
  type("CircleRadiusEdit", "7");
  test::BoxRecorder rec;
  click("TriangleSolveBtn");
  EXPECT_TRUE(rec.boxes.empty());
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0], "Floating point division by zero.");
  EXPECT_EQ(text("TriangleAreaEdit"), "6");
  EXPECT_EQ(text("TriangleBSideEdit"), "0");
  EXPECT_EQ(text("CircleRadiusEdit"), "7");

  // A result written before the fault stays.
  field("SquareAreaEdit")->setText("1E4932");  // pasted
  // The side √(10^4932) = 1E2466 is written before the overflow stops the solve, so the diagonal
  // stays empty.
  click("SquareSolveBtn");
  ASSERT_EQ(rec.errors.size(), 2u);
  EXPECT_EQ(rec.errors[1], "Floating point overflow.");
  EXPECT_EQ(text("SquareSideEdit"), "1E2466");
  EXPECT_EQ(text("SquareDiagonalEdit"), "");

  // A lone "." can be typed but not read; the error quotes it and nothing is written.
  type("ParabolaAreaEdit", ".");
  type("ParabolaBaseEdit", "2");
  click("ParabolaSolveBtn");
  ASSERT_EQ(rec.errors.size(), 3u);
  EXPECT_EQ(rec.errors[2], "'.' is not a valid floating point value.");
  EXPECT_EQ(text("ParabolaAreaEdit"), ".");
  EXPECT_EQ(text("ParabolaHeightEdit"), "");
}

// Switching type empties every field in the notebook, the Circle page's included, and swaps the
// shown fields, picture and hint.
TEST_F(AreaFormTest, TriangleSwitchShowsTheOtherFieldsAndEmptiesTheNotebook) {
  showAndEnter();
  auto* memo = child<QPlainTextEdit>("TriangleExp");
  EXPECT_EQ(memo->toPlainText(), "Enter two known values, then 'Solve'.");
  type("TriangleAreaEdit", "6");
  type("CircleRadiusEdit", "1");
  form_->notebook()->setCurrentIndex(14);
  auto* allSides = child<QRadioButton>("TriangleTypeGroupItem2");
  ASSERT_NE(allSides, nullptr);
  EXPECT_EQ(allSides->text(), "Triangle with all sides");
  // Clicked 5 pixels in from the radio button's left edge, halfway down.
  QTest::mouseClick(allSides, Qt::LeftButton, {}, QPoint(5, allSides->height() / 2));
  EXPECT_EQ(filledFields(), 0);
  EXPECT_TRUE(field("Triangle2ASideEdit")->isVisible());
  EXPECT_TRUE(field("Triangle2CSideEdit")->isVisible());
  EXPECT_FALSE(field("TriangleHeightEdit")->isVisible());
  // The hidden height field also gives up focus, so Tab skips it.
  EXPECT_EQ(field("TriangleHeightEdit")->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(child<QLabel>("TriangleImage2")->isVisible());
  EXPECT_FALSE(child<QLabel>("TriangleImage1")->isVisible());
  EXPECT_EQ(memo->toPlainText(),
            "Enter area and a or b, or enter a and b, a and c, or b and c, then 'Solve'.");

  // With a = 3 and c = 5 the page gives b = 4 and an area of 3·4/2 = 6.
  type("Triangle2ASideEdit", "3");
  type("Triangle2CSideEdit", "5");
  click("TriangleSolveBtn");
  EXPECT_EQ(text("TriangleAreaEdit"), "6");
  EXPECT_EQ(text("TriangleBSideEdit"), "4");
}

TEST_F(AreaFormTest, SectorSwitchShowsTheAngleField) {
  showAndEnter();
  type("SectorAreaEdit", "3");
  type("SquareSideEdit", "3");
  // Sector type 2 shows the angle field in place of the arc field and empties the notebook, the
  // Square page included.
  form_->chooseType(8, 2);
  EXPECT_EQ(filledFields(), 0);
  EXPECT_FALSE(field("SectorAngleEdit")->isHidden());
  EXPECT_TRUE(field("SectorArcEdit")->isHidden());
  type("SectorRadiusEdit", "1");
  type("SectorAngleEdit", "90");
  click("SectorSolveBtn");
  // r = 1 and 90° give π·1²·90/360 = π/4.
  EXPECT_EQ(text("SectorAreaEdit"), "0.785398163397448");
  // The Sector page's Clear button clears like every other.
  click("SectorClearBtn");
  EXPECT_EQ(filledFields(), 0);
}

TEST_F(AreaFormTest, ReopeningStartsOnTheFirstPageEmpty) {
  showAndEnter();
  // The type choices and the spin value are changed before Close, so the new window shows they are
  // not carried over.
  type("SegmentRadiusEdit", "2");
  form_->chooseType(14, 2);
  form_->chooseType(8, 2);
  type("SegmentRadiusEdit", "2");
  child<QSpinBox>("PolygonSpinEdit")->setValue(9);
  click("SegmentCloseBtn");
  // Close hides the window.
  EXPECT_FALSE(form_->isVisible());

  // The old window is destroyed here while the services are still installed. The new one starts on
  // page 0 with default types, a spin value of 4 and empty fields.
  form_ = std::make_unique<TAreaForm>();
  showAndEnter();
  EXPECT_EQ(form_->notebook()->currentIndex(), 0);
  EXPECT_EQ(filledFields(), 0);
  EXPECT_EQ(form_->typeOf(14), 1);
  EXPECT_EQ(form_->typeOf(8), 1);
  EXPECT_EQ(child<QSpinBox>("PolygonSpinEdit")->value(), 4);
  EXPECT_FALSE(field("TriangleHeightEdit")->isHidden());
  EXPECT_TRUE(field("Triangle2ASideEdit")->isHidden());
}

TEST_F(AreaFormTest, HelpOpensTheAreaTopicAndLeavesTheFields) {
  showAndEnter();
  type("EllipseAEdit", "1");
  type("TrapezoidHeightEdit", "2");
  click("AreaHelpBtn");
  EXPECT_EQ(services_.lastHelpTopic, "Area");
  // The topic is cleared in between, so the second check shows the page's own Help button sets it
  // too.
  services_.lastHelpTopic.clear();
  click("TrapezoidHelpBtn");
  EXPECT_EQ(services_.lastHelpTopic, "Area");
  EXPECT_EQ(text("EllipseAEdit"), "1");
  EXPECT_EQ(text("TrapezoidHeightEdit"), "2");
  EXPECT_TRUE(form_->isVisible());
}

// Clear on any page (here Trapezoid) empties every page's fields but leaves the polygon's side
// count as it was.
TEST_F(AreaFormTest, ClearEmptiesEveryPageButNotTheSpinField) {
  showAndEnter();
  type("CircleRadiusEdit", "1");
  type("PolygonSideEdit", "2");
  auto* spin = child<QSpinBox>("PolygonSpinEdit");
  spin->setValue(6);
  click("TrapezoidClearBtn");
  EXPECT_EQ(filledFields(), 0);
  EXPECT_EQ(spin->value(), 6);
}

TEST_F(AreaFormTest, PolygonReadsTheSpinFieldsTextAsTyped) {
  showAndEnter();
  type("PolygonSideEdit", "2");
  click("PolygonSolveBtn");
  // With the default 4 sides of 2: area 4, inradius 1, and circumradius √2, which to 15
  // significant digits is 1.41421356237310, shown without its trailing zero.
  EXPECT_EQ(text("PolygonAreaEdit"), "4");
  EXPECT_EQ(text("PolygonShortREdit"), "1");
  EXPECT_EQ(text("PolygonLongREdit"), "1.4142135623731");

  // "0" typed and not yet left: used as it is.
  auto* spin = child<QSpinBox>("PolygonSpinEdit");
  spin->setFocus();
  // Ctrl+A selects the spin box text, so the typed text replaces it.
  QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(spin, "0");
  ASSERT_EQ(spin->text(), "0");
  test::BoxRecorder rec;
  // solve(7) solves the Polygon page directly without leaving the spin box, so the typed 0 sides
  // is used. The division by zero leaves the earlier area in place.
  form_->solve(7);
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0], "Floating point division by zero.");
  EXPECT_EQ(text("PolygonAreaEdit"), "4");
}

// Any number of two digits can be typed; it is read as typed until the
// field is left, which brings it back to the nearer of 4 and 50.
TEST_F(AreaFormTest, PolygonSidesOutsideTheRangeAreBroughtBackOnLeaving) {
  showAndEnter();
  type("PolygonSideEdit", "2");
  auto* spin = child<QSpinBox>("PolygonSpinEdit");
  struct Row {
    const char* typed;
    int left;
  };
  // Each row holds the text typed and the value expected once focus moves to the side field.
  for (const Row& r : {Row{"51", 50}, Row{"99", 50}, Row{"3", 4}, Row{"0", 4}, Row{"12", 12}}) {
    SCOPED_TRACE(r.typed);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, r.typed);
    EXPECT_EQ(spin->text(), r.typed);
    // Moving focus out of the spin box is what brings the value into range.
    child<QWidget>("PolygonSideEdit")->setFocus();
    EXPECT_EQ(spin->value(), r.left);
    EXPECT_EQ(spin->text(), QString::number(r.left));
  }
  // Not a digit, and no third digit.
  spin->setFocus();
  QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
  // "x" is refused and "5" would be a third digit, so "70" remains.
  QTest::keyClicks(spin, "7x05");
  EXPECT_EQ(spin->text(), "70");
  // Typed and not yet left: Solve uses it as it is (51 sides of 2).
  QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(spin, "51");
  form_->solve(7);
  // 51·2²/(4·tan(π/51)) ≈ 826.87; only the first six characters are compared.
  EXPECT_EQ(text("PolygonAreaEdit").left(6), "826.87");
  // The arrows stay within the range.
  spin->setValue(50);
  // Stepping up at the maximum stays at 50.
  spin->stepUp();
  EXPECT_EQ(spin->value(), 50);
}

TEST_F(AreaFormTest, ActivationAndNotebookEntryClearTheNotebook) {
  // Text put in before the window opens is gone once it is shown.
  type("CircleRadiusEdit", "5");
  showAndEnter();
  EXPECT_EQ(filledFields(), 0);
  // Coming back to the window later clears nothing.
  type("CircleRadiusEdit", "5");
  // A WindowActivate event is also sent directly, so the form sees a second activation whatever
  // the platform delivers.
  form_->activateWindow();
  QApplication::processEvents();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form_.get(), &activate);
  EXPECT_EQ(text("CircleRadiusEdit"), "5");
}

TEST_F(AreaFormTest, EnterInAFieldNeitherSolvesNorCloses) {
  showAndEnter();
  type("CircleRadiusEdit", "1");
  // Return in a field neither solves nor closes: the area stays empty and the window stays
  // visible.
  QTest::keyClick(field("CircleRadiusEdit"), Qt::Key_Return);
  EXPECT_EQ(text("CircleRadiusEdit"), "1");
  EXPECT_EQ(text("CircleAreaEdit"), "");
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(AreaFormTest, TabGoesDownTheVisibleFieldsThenTheButtons) {
  showAndEnter();
  // Tab follows the visible fields of the current type: height after area for type 1, and for type
  // 2, area then a, b and c.
  form_->notebook()->setCurrentIndex(14);
  field("TriangleAreaEdit")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), field("TriangleHeightEdit"));
  form_->chooseType(14, 2);
  field("TriangleAreaEdit")->setFocus();
  const char* chain[] = {"Triangle2ASideEdit", "TriangleBSideEdit", "Triangle2CSideEdit"};
  for (const char* name : chain) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field(name)) << name;
  }
}

// Renders a few pages to PNG files for a look (run with
// --gtest_also_run_disabled_tests and TIVADEX_SHOT_DIR set).
TEST_F(AreaFormTest, DISABLED_Screenshots) {
  form_->show();  // without a window manager the window is never activated
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  QString dir = qEnvironmentVariable("TIVADEX_SHOT_DIR", "/tmp");
  type("CircleRadiusEdit", "1");
  click("CircleSolveBtn");
  // One PNG per page is saved into the directory, named by page index.
  for (int i = 0; i < form_->notebook()->count(); ++i) {
    form_->notebook()->setCurrentIndex(i);
    QApplication::processEvents();
    form_->grab().save(dir + QString("/area-page%1.png").arg(i));
    // On a real display (Xvfb), the whole screen as well.
    if (QGuiApplication::platformName() == "xcb") {
      // Waits 200 ms so the page is drawn before the whole screen is grabbed.
      QTest::qWait(200);
      QGuiApplication::primaryScreen()->grabWindow(0).save(dir +
                                                           QString("/screen-page%1.png").arg(i));
    }
  }
  // Finally the Triangle page is shot in its second type.
  form_->chooseType(14, 2);
  QApplication::processEvents();
  form_->grab().save(dir + "/area-page14b.png");
}

}  // namespace
}  // namespace tvx
