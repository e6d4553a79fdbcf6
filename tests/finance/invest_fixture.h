#pragma once
// Shared by the tests of the investment, interest, currency, pricing and
// dividend windows: program services with a memory tape and a settings
// folder of its own, and small helpers to drive a real window.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/numericfield.h"
#include "services/services.h"
#include "tests/support/boxrecorder.h"

namespace tvx::test {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/fin2-window-XXXXXX";
    dir_ = mkdtemp(tmpl);
    svc.dir = dir_;
    svc.currency_.factors.fill(1.0);
    setServices(&svc);
  }
  void TearDown() override {
    setServices(nullptr);
    std::filesystem::remove_all(dir_);
  }

  // Shows the window and waits until it is the active window, so that focus
  // moves between its controls as they do for a user.
  static void open(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }

  template <class W = NumericField>
  static W* get(QWidget& form, const char* name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  static std::string text(QWidget& form, const char* name) { return get(form, name)->fieldText(); }
  static void type(QWidget& form, const char* name, const std::string& s) {
    get(form, name)->setFieldText(s);
  }
  static void click(QWidget& form, const char* name) {
    QAbstractButton* b = get<QAbstractButton>(form, name);
    // A radio button reacts to its indicator and caption only.
    if (qobject_cast<QRadioButton*>(b))
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
    else
      QTest::mouseClick(b, Qt::LeftButton);
  }
  // Clicks the radio button whose caption is given.
  static void choose(QWidget& form, const QString& caption) {
    for (QRadioButton* b : form.findChildren<QRadioButton*>())
      if (b->text() == caption) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
        return;
      }
    ADD_FAILURE() << "no radio item " << caption.toStdString();
  }
  static QRadioButton* radio(QWidget& form, const QString& caption) {
    for (QRadioButton* b : form.findChildren<QRadioButton*>())
      if (b->text() == caption) return b;
    ADD_FAILURE() << "no radio item " << caption.toStdString();
    return nullptr;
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

  std::vector<std::string> tape() const { return svc.tape_.lines(); }

  StandaloneServices svc;
  std::string dir_;
};

}  // namespace tvx::test
