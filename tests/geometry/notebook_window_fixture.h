#pragma once
// Shared by the tests of the volume and surface area notebooks: a real window
// with program services of its own, its fields and buttons found by object
// name, clicks through real events, and the checks every notebook passes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/numericfield.h"
#include "geometry/page.h"
#include "services/services.h"

namespace tvx::test {

// Every field of a window, page by page: object name and caption.
using FieldTable = std::vector<std::vector<std::pair<const char*, const char*>>>;

// The control Tab moves to from w: the next enabled tab stop in the focus chain.
inline QWidget* nextTabStop(QWidget* w) {
  QWidget* n = w->nextInFocusChain();
  while (n != w && !(n->isEnabled() && (n->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)) {
    n = n->nextInFocusChain();
  }
  return n;
}

// Form: the notebook window; fields: its fields; prefixes: the object-name
// prefix of each page's buttons.
template <class Form>
class NotebookWindowTest : public ::testing::Test {
 protected:
  NotebookWindowTest(const FieldTable& fields, std::vector<const char*> prefixes)
      : fields_(fields), prefixes_(std::move(prefixes)) {}

  void SetUp() override {
    setServices(&services_);
    form_ = std::make_unique<Form>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }
  void TearDown() override {
    form_.reset();
    setServices(nullptr);
  }

  NumericField* edit(const char* name) const {
    form_->buildAllPages();  // pages are built when first needed
    auto* f = form_->template findChild<NumericField*>(name);
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  QPushButton* button(const QString& name) const {
    form_->buildAllPages();
    auto* b = form_->template findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
  }
  void show(int page) { form_->notebook()->setCurrentIndex(page); }
  void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  QString pageButton(int page, const char* kind) const { return QString(prefixes_[page]) + kind; }
  int pageCount() const { return static_cast<int>(prefixes_.size()); }

  // Fills every field of every page with a text of its own.
  void fillAll() {
    int n = 0;
    for (const auto& page : fields_) {
      for (const auto& [name, caption] : page) edit(name)->setText(QString::number(++n));
    }
  }
  // Starts afresh with every field filled, then gives the page only the
  // texts given.
  void fillAllButPage(int page, const std::vector<std::pair<const char*, const char*>>& given) {
    form_->ClearEmAll();
    fillAll();
    for (const auto& field : fields_[page]) edit(field.first)->clear();
    for (const auto& [name, text] : given) edit(name)->setText(text);
  }
  std::vector<std::string> allTexts() const {
    std::vector<std::string> t;
    for (const auto& page : fields_) {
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

  // The window, its notebook, and every page's fields and buttons carry their
  // names; a field takes 15 characters and is named after its caption.
  void expectNamedWindowFieldsAndButtons(const char* title, const char* formName,
                                         const char* notebookName) {
    EXPECT_EQ(form_->windowTitle(), title);
    EXPECT_EQ(form_->objectName(), formName);
    EXPECT_EQ(form_->notebook()->objectName(), notebookName);
    ASSERT_EQ(form_->notebook()->count(), pageCount());
    EXPECT_EQ(form_->notebook()->currentIndex(), 0);
    for (int p = 0; p < pageCount(); ++p) {
      for (const auto& [name, caption] : fields_[p]) {
        NumericField* f = edit(name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->typingLimit(), 15) << name;
        // Screen readers name the field after its caption label.
        QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(f);
        ASSERT_NE(acc, nullptr);
        EXPECT_EQ(acc->text(QAccessible::Name), caption) << name;
      }
      for (const char* kind : {"ClearBtn", "SolveBtn", "CloseBtn", "HelpBtn"}) {
        button(pageButton(p, kind));
      }
    }
  }

  // Every page has one picture of its own, a 150 by 150 drawing that marks
  // every given quantity with the letter of its caption (the volume or
  // surface itself is the figure, not a letter on it).
  static void expectEveryPageShowsItsOwnPicture(const SolverNotebook& nb) {
    std::vector<std::string> seen;
    for (const SolverPage& page : nb.pages) {
      ASSERT_EQ(page.pictures.size(), 1u) << page.tab;
      const std::string& res = page.pictures[0].resource;
      QSvgRenderer svg(QString::fromStdString(res));
      EXPECT_TRUE(svg.isValid()) << res;
      EXPECT_EQ(svg.defaultSize(), QSize(150, 150)) << res;
      EXPECT_EQ(std::count(seen.begin(), seen.end(), res), 0) << res;
      seen.push_back(res);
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

  // Clear on any page empties every page and stays on its page.
  void expectClearOnAnyPageEmptiesEveryPage() {
    for (int p = 0; p < pageCount(); ++p) {
      SCOPED_TRACE(prefixes_[p]);
      fillAll();
      show(p);
      click(pageButton(p, "ClearBtn"));
      EXPECT_TRUE(allEmpty());
      EXPECT_EQ(form_->notebook()->currentIndex(), p);
    }
  }

  // Help on every page opens the window's topic and keeps the fields.
  void expectHelpOpensTopicAndKeepsTheFields(const QString& topic) {
    fillAll();
    std::vector<std::string> before = allTexts();
    for (int p = 0; p < pageCount(); ++p) {
      services_.lastHelpTopic.clear();
      services_.lastHelpOwner = nullptr;
      show(p);
      click(pageButton(p, "HelpBtn"));
      EXPECT_EQ(services_.lastHelpTopic, topic) << prefixes_[p];
      // Help belongs to the window that asked for it.
      EXPECT_EQ(services_.lastHelpOwner, form_.get()) << prefixes_[p];
    }
    EXPECT_EQ(allTexts(), before);
  }

  // Closed from the given page and opened again: the first page, every field
  // empty.
  void expectReopeningStartsFresh(int page) {
    fillAll();
    show(page);
    click(pageButton(page, "CloseBtn"));
    EXPECT_FALSE(form_->isVisible());
    form_ = std::make_unique<Form>();
    form_->show();
    EXPECT_EQ(form_->notebook()->currentIndex(), 0);
    EXPECT_TRUE(allEmpty());
  }

  const FieldTable& fields_;
  const std::vector<const char*> prefixes_;
  StandaloneServices services_;
  std::unique_ptr<Form> form_;
};

}  // namespace tvx::test
