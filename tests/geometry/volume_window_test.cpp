// The volume notebook as a user meets it: fields, Solve, Clear, the error
// dialog, faults in the general error box, help, and a fresh start on every
// opening.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "controls/numericfield.h"
#include "geometry/volumeform.h"
#include "geometry/volumepages.h"
#include "services/services.h"
#include "tests/support/boxrecorder.h"

namespace tvx::test {
namespace {

// Every field of the window, page by page: object name and caption.
const std::vector<std::vector<std::pair<const char*, const char*>>> kFields = {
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

const char* const kPrefixes[] = {"CircularRing", "Cone",    "Cube",  "Cylinder", "Ellipsoid",
                                 "Paraboloid",   "Pyramid", "Prism", "Sphere",   "SphericalSector"};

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

// The control Tab moves to from w: the next enabled tab stop in the focus chain.
QWidget* nextTabStop(QWidget* w) {
  QWidget* n = w->nextInFocusChain();
  while (n != w && !(n->isEnabled() && (n->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)) {
    n = n->nextInFocusChain();
  }
  return n;
}

class VolumeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setServices(&services_);
    form_ = std::make_unique<TVolumeForm>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }
  void TearDown() override {
    form_.reset();
    setServices(nullptr);
  }

  NumericField* edit(const char* name) const {
    form_->buildAllPages();  // pages are built when first needed
    auto* f = form_->findChild<NumericField*>(name);
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  QPushButton* button(const QString& name) const {
    form_->buildAllPages();
    auto* b = form_->findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
  }
  void show(int page) { form_->notebook()->setCurrentIndex(page); }
  void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

  // Fills every field of every page with a text of its own.
  void fillAll() {
    int n = 0;
    for (const auto& page : kFields) {
      for (const auto& [name, caption] : page) edit(name)->setText(QString::number(++n));
    }
  }
  std::vector<std::string> allTexts() const {
    std::vector<std::string> t;
    for (const auto& page : kFields) {
      for (const auto& [name, caption] : page) t.push_back(edit(name)->fieldText());
    }
    return t;
  }
  bool allEmpty() const {
    for (const std::string& t : allTexts()) {
      if (!t.empty()) return false;
    }
    return true;
  }

  StandaloneServices services_;
  std::unique_ptr<TVolumeForm> form_;
};

TEST_F(VolumeWindow, PagesFieldsAndButtonsCarryTheirNames) {
  EXPECT_EQ(form_->windowTitle(), "Volume Calculation");
  EXPECT_EQ(form_->objectName(), "VolumeForm");
  EXPECT_EQ(form_->notebook()->objectName(), "VolumeNotebook");
  ASSERT_EQ(form_->notebook()->count(), 10);
  EXPECT_EQ(form_->notebook()->currentIndex(), 0);
  for (size_t p = 0; p < kFields.size(); ++p) {
    for (const auto& [name, caption] : kFields[p]) {
      NumericField* f = edit(name);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->typingLimit(), 15) << name;
      EXPECT_TRUE(f->text().isEmpty()) << name;
      // Screen readers name the field after its caption label.
      QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(f);
      ASSERT_NE(acc, nullptr);
      EXPECT_EQ(acc->text(QAccessible::Name), caption) << name;
    }
    for (const char* kind : {"ClearBtn", "SolveBtn", "CloseBtn", "HelpBtn"}) {
      button(QString(kPrefixes[p]) + kind);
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
    for (size_t i = 1; i < chain.size(); ++i) {
      EXPECT_EQ(nextTabStop(chain[i - 1]), chain[i])
          << kPrefixes[p] << " after " << chain[i - 1]->objectName().toStdString();
    }
  }
  EXPECT_EQ(button("ConeSolveBtn")->text(), "&Solve");
  EXPECT_EQ(button("ConeClearBtn")->text(), "C&lear");
}

TEST_F(VolumeWindow, EveryPageShowsItsOwnPicture) {
  std::vector<std::string> seen;
  for (const SolverPage& page : volumeNotebook().pages) {
    ASSERT_EQ(page.pictures.size(), 1u) << page.tab;
    const std::string& res = page.pictures[0].resource;
    QSvgRenderer svg(QString::fromStdString(res));
    EXPECT_TRUE(svg.isValid()) << res;
    EXPECT_EQ(svg.defaultSize(), QSize(150, 150)) << res;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), res), 0) << res;
    seen.push_back(res);
    // The picture marks every given quantity with the letter of its caption
    // (the volume or surface itself is the figure, not a letter on it).
    QFile file(QString::fromStdString(res));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << res;
    const QString text = QString::fromUtf8(file.readAll());
    for (const SolverField& f : page.fields) {
      const QString caption = QString::fromStdString(f.caption);
      const QString letter = caption.section('(', 1).section(')', 0, 0);
      if (letter == "V" || letter == "S") continue;
      EXPECT_TRUE(text.contains(">" + letter + "</text>")) << res << " lacks " << f.caption;
    }
  }
}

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

TEST_F(VolumeWindow, FieldsRefuseALetterAndASixteenthCharacter) {
  show(4);
  NumericField* f = edit("EllipsoidVolRadiusEdit");
  QTest::keyClicks(f, "12a3");
  EXPECT_EQ(f->text(), "123");
  QTest::keyClicks(f, "456789012345678");
  EXPECT_EQ(f->text(), "123456789012345");
}

TEST_F(VolumeWindow, ClearOnAnyPageEmptiesEveryPage) {
  for (int p = 0; p < 10; ++p) {
    SCOPED_TRACE(kPrefixes[p]);
    fillAll();
    show(p);
    click(QString(kPrefixes[p]) + "ClearBtn");
    EXPECT_TRUE(allEmpty());
    EXPECT_EQ(form_->notebook()->currentIndex(), p);
  }
}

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
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.solve);
    BoxRecorder rec;
    form_->ClearEmAll();
    fillAll();
    for (const auto& field : kFields[f.page]) edit(field.first)->clear();
    for (const auto& [name, text] : f.given) edit(name)->setText(text);
    std::vector<std::string> before = allTexts();
    show(f.page);
    click(f.solve);
    EXPECT_EQ(rec.errors, std::vector<std::string>{f.message});
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_EQ(allTexts(), before);
  }
}

TEST_F(VolumeWindow, HelpOpensTheVolumeTopicAndKeepsTheFields) {
  fillAll();
  std::vector<std::string> before = allTexts();
  for (int p = 0; p < 10; ++p) {
    services_.lastHelpTopic.clear();
    show(p);
    click(QString(kPrefixes[p]) + "HelpBtn");
    EXPECT_EQ(services_.lastHelpTopic, "Volume") << kPrefixes[p];
  }
  EXPECT_EQ(allTexts(), before);
}

TEST_F(VolumeWindow, ReopeningStartsOnTheFirstPageWithEveryFieldEmpty) {
  fillAll();
  show(7);
  click("PrismCloseBtn");
  EXPECT_FALSE(form_->isVisible());
  form_ = std::make_unique<TVolumeForm>();
  form_->show();
  EXPECT_EQ(form_->notebook()->currentIndex(), 0);
  EXPECT_TRUE(allEmpty());
}

}  // namespace
}  // namespace tvx::test
