#pragma once
// A real main window in a temporary program folder (CUSTOM.INI, CALC.ELP),
// shown offscreen and activated, driven by mouse and key events.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/calculator1.h"
#include "help/helpform.h"
#include "tape/tapewidget.h"
#include "tests/support/boxrecorder.h"

namespace tvx::test {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // A help file without topics: help opens on empty topics (a missing file
    // is told in a message box instead).
    writeFile("CALC.ELP", "");
    THelpForm::setShownHook([this](THelpForm& f) {
      const QStringList lines = f.lines();
      helpShown.push_back(lines.isEmpty() ? std::string() : lines.front().toStdString());
      helpParents.push_back(f.parentWidget());
    });
  }
  void TearDown() override {
    THelpForm::setShownHook(nullptr);
    if (w) {
      w->hide();
      w.reset();
    }
  }

  std::string path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }

  void writeFile(const char* name, const std::string& text) {
    QFile f(QString::fromStdString(path(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.data(), static_cast<qint64>(text.size()));
  }
  std::string readFile(const char* name) const {
    QFile f(QString::fromStdString(path(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
  }

  // Creates and shows the window (it reads the settings before it shows).
  void start() {
    w = std::make_unique<Tcalculator1>(dir.path().toStdString());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
  // Closes the window (writing the settings) and forgets it.
  void closeWindow() {
    ASSERT_TRUE(w->close());
    w.reset();
  }

  QAbstractButton* b(const char* name) const {
    QAbstractButton* k = w->button(name);
    EXPECT_NE(k, nullptr) << name;
    return k;
  }
  void click(const char* name) { QTest::mouseClick(b(name), Qt::LeftButton); }
  void clicks(std::initializer_list<const char*> names) {
    for (const char* n : names) click(n);
  }
  std::string display() const { return w->displayBox()->text().toStdString(); }
  std::vector<std::string> tape() const { return w->tapeWidget()->lines(); }
  // Types characters at the focused control.
  void type(const std::string& chars) {
    for (char c : chars) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr);
      QTest::keyClick(target, c);
    }
  }

  QTemporaryDir dir;
  std::unique_ptr<Tcalculator1> w;
  std::vector<std::string> helpShown;  // headings of the help viewers shown
  std::vector<QWidget*> helpParents;   // and the windows they belong to
};

}  // namespace tvx::test
