#pragma once
// Helpers for driving the financial windows in tests: a fresh tape and help
// record per test, controls found by object name, clicks and typing through
// real events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <string>
#include <vector>

#include "controls/numericfield.h"
#include "finance/radiogroup.h"
#include "services/services.h"
#include "tests/support/boxrecorder.h"

namespace tvx::test {

class FinanceFormTest : public ::testing::Test {
 public:
  void SetUp() override { setServices(&services); }
  void TearDown() override { setServices(nullptr); }

  std::vector<std::string> tape() const { return services.tape_.lines(); }

  template <class W = QWidget>
  static W* child(QWidget* form, const char* name) {
    W* w = form->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
  }
  static NumericField* field(QWidget* form, const char* name) {
    return child<NumericField>(form, name);
  }
  static void setText(QWidget* form, const char* name, const char* text) {
    field(form, name)->setFieldText(text);
  }
  static std::string text(QWidget* form, const char* name) {
    return field(form, name)->fieldText();
  }
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  static void clickButton(QWidget* form, const char* name) {
    click(child<QPushButton>(form, name));
  }
  // Chooses a radio item by clicking it, as the user does.
  static void chooseItem(QWidget* form, const char* group, int index) {
    // On the indicator: a short caption does not fill the whole item.
    QRadioButton* b = child<RadioGroup>(form, group)->button(index);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  }
  static void choosePeriod(QWidget* form, const char* list, const char* name) {
    auto* c = child<QComboBox>(form, list);
    c->setCurrentIndex(c->findText(name));
  }
  static void showAndActivate(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  StandaloneServices services;
};

}  // namespace tvx::test
