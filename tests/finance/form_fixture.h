#pragma once
// Shared by the tests of the financial windows: program services with a
// memory tape and a settings folder of their own, controls found by object
// name or caption, and clicks, typing and choices through real events.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/numericfield.h"
#include "finance/radiogroup.h"
#include "services/services.h"
#include "tests/support/boxrecorder.h"
#include "tests/support/exposed.h"

namespace tvx::test {

class FinanceFormTest : public ::testing::Test {
 public:
  void SetUp() override {
    char tmpl[] = "/tmp/finance-window-XXXXXX";
    dir_ = mkdtemp(tmpl);
    services.dir = dir_;
    services.currency_.factors.fill(1.0);
    setServices(&services);
  }
  void TearDown() override {
    setServices(nullptr);
    std::filesystem::remove_all(dir_);
  }

  std::vector<std::string> tape() const { return services.tape_.lines(); }

  // Shows the window and waits until it is the active window, so that focus
  // moves between its controls as they do for a user.
  static void open(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }

  template <class W = NumericField>
  static W* get(QWidget& form, const char* name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
  }

  static std::string text(QWidget& form, const char* name) { return get(form, name)->fieldText(); }
  static void type(QWidget& form, const char* name, const std::string& s) {
    get(form, name)->setFieldText(s);
  }
  static void click(QWidget& form, const char* name) {
    QAbstractButton* b = get<QAbstractButton>(form, name);
    if (auto* r = qobject_cast<QRadioButton*>(b))
      clickRadio(r);
    else
      QTest::mouseClick(b, Qt::LeftButton);
  }

  // A radio button reacts to its indicator and caption only, and a short
  // caption does not fill the whole item: the click goes to the indicator.
  static void clickRadio(QRadioButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    const QRect indicator = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, b);
    QTest::mouseClick(b, Qt::LeftButton, {}, indicator.center());
  }
  // The radio button whose caption is given.
  static QRadioButton* radio(QWidget& form, const QString& caption) {
    for (QRadioButton* b : form.findChildren<QRadioButton*>())
      if (b->text() == caption) return b;
    ADD_FAILURE() << "no radio item " << caption.toStdString();
    return nullptr;
  }
  // Clicks the radio button whose caption is given.
  static void choose(QWidget& form, const QString& caption) {
    if (QRadioButton* b = radio(form, caption)) clickRadio(b);
  }
  // Clicks item index of the named radio group.
  static void chooseItem(QWidget& form, const char* group, int index) {
    clickRadio(get<RadioGroup>(form, group)->button(index));
  }

  // Chooses a list item the way a user does: open the list, click the item.
  static void pick(QComboBox* list, int index) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    const QRect r = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    QTest::qWait(50);  // let the focus come back to the window
  }
  // Sets the named list to the item with the given text.
  static void choosePeriod(QWidget& form, const char* list, const char* item) {
    auto* c = get<QComboBox>(form, list);
    c->setCurrentIndex(c->findText(item));
  }

  // A screen reader finds the control by this caption: a field or spin field
  // by its accessible name; a drop-down list, which reads as the item it
  // shows and has no accessible name of its own, by the label it is labelled
  // by (its buddy label).
  static void expectFoundBy(QWidget* control, const QString& caption) {
    const std::string name = control->objectName().toStdString();
    if (qobject_cast<QComboBox*>(control)) {
      EXPECT_TRUE(control->accessibleName().isEmpty()) << name;
      const QStringList labels = labelsOf(control);
      EXPECT_TRUE(labels.contains(caption))
          << name << " is labelled by \"" << labels.join("\", \"").toStdString() << '"';
    } else {
      EXPECT_EQ(control->accessibleName(), caption) << name;
    }
  }

  // Solve stopped with the module's own error box, and nothing else.
  static void expectModuleError(const BoxRecorder& rec, const std::string& message) {
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text.toStdString(), message);
    EXPECT_EQ(rec.boxes[0].title, "ERROR!");
    EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_TRUE(rec.errors.empty());
  }
  // Solve stopped with the general error box, and nothing else.
  static void expectGeneralError(const BoxRecorder& rec, const std::string& shown) {
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_EQ(rec.errors, std::vector<std::string>{shown});
  }

  StandaloneServices services;
  std::string dir_;
};

}  // namespace tvx::test
