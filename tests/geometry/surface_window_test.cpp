// The surface area notebook as a user meets it: fields, Solve, Clear, the
// cone's information message, the error dialog, faults, help, the enabled
// instruction text of the spherical segment and a fresh start on every
// opening.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "controls/numericfield.h"
#include "geometry/surfaceareaform.h"
#include "geometry/surfacepages.h"
#include "services/services.h"
#include "tests/support/boxrecorder.h"

namespace tvx::test {
namespace {

const std::vector<std::vector<std::pair<const char*, const char*>>> kFields = {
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

const char* const kPrefixes[] = {"CircRingSurface", "ConeSurface",   "CubeSurface",
                                 "PrismSurface",    "SphereSurface", "SphSegSurface"};

const char* const kInstructions[] = {
    "Enter two known \nvalues, then \n'Solve'.",  "Enter two \nknown values, \nthen 'Solve'.",
    "Enter any \nknown value, \nthen 'Solve'.",   "Enter three \nknown values, \nthen 'Solve'.",
    "Enter any \nknown \nvalue, then \n'Solve'.", "Enter two \nknown values, \nthen 'Solve'.",
};

// The control Tab moves to from w: the next enabled tab stop in the focus chain.
QWidget* nextTabStop(QWidget* w) {
  QWidget* n = w->nextInFocusChain();
  while (n != w && !(n->isEnabled() && (n->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)) {
    n = n->nextInFocusChain();
  }
  return n;
}

class SurfaceWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setServices(&services_);
    form_ = std::make_unique<TSurfaceAreaForm>();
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
  std::unique_ptr<TSurfaceAreaForm> form_;
};

TEST_F(SurfaceWindow, PagesFieldsAndButtonsCarryTheirNames) {
  EXPECT_EQ(form_->windowTitle(), "Surface Area");
  EXPECT_EQ(form_->objectName(), "SurfaceAreaForm");
  EXPECT_EQ(form_->notebook()->objectName(), "SurfaceAreaNotebook");
  ASSERT_EQ(form_->notebook()->count(), 6);
  EXPECT_EQ(form_->notebook()->currentIndex(), 0);
  for (size_t p = 0; p < kFields.size(); ++p) {
    for (const auto& [name, caption] : kFields[p]) {
      NumericField* f = edit(name);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->typingLimit(), 15) << name;
      QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(f);
      ASSERT_NE(acc, nullptr);
      EXPECT_EQ(acc->text(QAccessible::Name), caption) << name;
    }
    for (const char* kind : {"ClearBtn", "SolveBtn", "CloseBtn", "HelpBtn"}) {
      button(QString(kPrefixes[p]) + kind);
    }
  }
}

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
  std::vector<std::string> seen;
  for (const SolverPage& page : surfaceNotebook().pages) {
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
  EXPECT_TRUE(services_.tape().lines().empty());
}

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

TEST_F(SurfaceWindow, ClearOnAnyPageEmptiesEveryPage) {
  for (int p = 0; p < 6; ++p) {
    SCOPED_TRACE(kPrefixes[p]);
    fillAll();
    show(p);
    click(QString(kPrefixes[p]) + "ClearBtn");
    EXPECT_TRUE(allEmpty());
    EXPECT_EQ(form_->notebook()->currentIndex(), p);
  }
}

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
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.message);
    BoxRecorder rec;
    form_->ClearEmAll();
    fillAll();
    for (const auto& page : kFields[b.page]) edit(page.first)->clear();
    for (const auto& [name, text] : b.given) edit(name)->setText(text);
    show(b.page);
    click(QString(kPrefixes[b.page]) + "SolveBtn");
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, b.message);
    EXPECT_EQ(rec.boxes[0].title, "Error");
    EXPECT_TRUE(allEmpty());
  }
}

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
  fillAll();
  std::vector<std::string> before = allTexts();
  for (int p = 0; p < 6; ++p) {
    services_.lastHelpTopic.clear();
    show(p);
    click(QString(kPrefixes[p]) + "HelpBtn");
    EXPECT_EQ(services_.lastHelpTopic, "Surface") << kPrefixes[p];
  }
  EXPECT_EQ(allTexts(), before);
}

TEST_F(SurfaceWindow, ReopeningStartsOnTheFirstPageWithEveryFieldEmpty) {
  fillAll();
  show(4);
  click("SphereSurfaceCloseBtn");
  EXPECT_FALSE(form_->isVisible());
  form_ = std::make_unique<TSurfaceAreaForm>();
  form_->show();
  EXPECT_EQ(form_->notebook()->currentIndex(), 0);
  EXPECT_TRUE(allEmpty());
}

}  // namespace
}  // namespace tvx::test
