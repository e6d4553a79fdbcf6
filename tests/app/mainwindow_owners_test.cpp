// Every window belongs to the window that opened it: help asked for in a
// module window, message boxes (the general error box included) and the
// hand-over of the keys when a window that a modal window blocks is
// activated anyway (what a click on it does on Wayland).
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "tests/app/mainwindow_fixture.h"

namespace tvx::test {
namespace {

using OwnersTest = MainWindowTest;

struct ModuleRow {
  const char* key;    // the main window's button that opens it
  const char* title;  // its caption
};
const ModuleRow kModules[] = {
    {"AreaBut", "Area Calculation"},       {"VolumeBut", "Volume Calculation"},
    {"SurfaceAreaBut", "Surface Area"},    {"CurrencyBut", "Currency Conversion"},
    {"LoanBut", "Loan"},                   {"ColorButton3", "Dividend Calculator"},
    {"ColorButton5", "Financial Calculations"}, {"ProfitLossBut", "Pricing and Profit"},
    {"ColorButton7", "Interest"},          {"ColorButton8", "Investments"},
};

// Runs `inside` with the module window once its modal loop runs, then
// closes it. Returns the window seen (nullptr when none opened); the window
// is gone by then, so only its address is left to compare.
QWidget* whileOpen(const std::function<void(QWidget*)>& inside, const std::function<void()>& open) {
  QWidget* seen = nullptr;
  QTimer::singleShot(0, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m) return;
    seen = m;
    inside(m);
    m->close();
  });
  open();
  return seen;
}

// Waits until `done` holds, processing events (at most 2 s).
bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 2000); }

QPushButton* helpButtonOf(QWidget* window) {
  for (QPushButton* p : window->findChildren<QPushButton*>()) {
    if (p->text() == "&Help") return p;
  }
  return nullptr;
}

TEST_F(OwnersTest, HelpAskedForInAModuleWindowBelongsToThatWindow) {
  start();
  BoxRecorder rec;
  for (const ModuleRow& r : kModules) {
    SCOPED_TRACE(r.key);
    helpParents.clear();
    QString title;
    QWidget* module = whileOpen(
        [&](QWidget* m) {
          title = m->windowTitle();
          QPushButton* help = helpButtonOf(m);
          ASSERT_NE(help, nullptr);
          help->click();
        },
        [&] { click(r.key); });
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(title, r.title);
    ASSERT_EQ(helpParents.size(), 1u);
    EXPECT_EQ(helpParents[0], module);
  }
  // Help asked for in the main window belongs to the main window.
  helpParents.clear();
  click("SpeedButton2");  // help mode
  click("ButSin");
  ASSERT_EQ(helpParents.size(), 1u);
  EXPECT_EQ(helpParents[0], w.get());
  EXPECT_TRUE(rec.boxes.empty());
}

TEST_F(OwnersTest, EveryMessageBoxBelongsToTheWindowThatRaisedIt) {
  start();
  BoxRecorder rec(QMessageBox::No);
  // The general error box goes through the message box too, so that its
  // owner is seen.
  setGeneralErrorHook({});

  // The main window's own boxes: the question of Clr Mem, the division by
  // zero, and the general error box of an error in a handler (5 / 0 = then
  // Deg, as a user meets it).
  click("ClearMemBut");
  clicks({"But5", "ButDivide", "But0", "ButtonEnte"});
  click("ButDegRad");
  ASSERT_GE(rec.boxes.size(), 2u);
  EXPECT_EQ(rec.boxes.front().title, "Confirm");
  EXPECT_EQ(rec.boxes.back().title, "Tivade");  // the general error box
  EXPECT_EQ(rec.boxes.back().text, "'ERROR' is not a valid floating point value.");
  for (const ShownBox& b : rec.boxes) {
    SCOPED_TRACE(b.title.toStdString());
    EXPECT_EQ(b.parent, w.get());
  }

  // A box asked for by a control belongs to the control's window; one
  // asked for by nothing, to the window in front.
  rec.boxes.clear();
  errorBox(w->tapeWidget(), "tape");
  showGeneralError("front");
  ASSERT_EQ(rec.boxes.size(), 2u);
  EXPECT_EQ(rec.boxes[0].parent, w.get());
  EXPECT_EQ(rec.boxes[1].parent, w.get());
  EXPECT_EQ(rec.boxes[1].title, "Tivade");
  EXPECT_EQ(rec.boxes[1].text, "front.");

  // While a module window is open: its own error box and a general error
  // belong to it, not to the main window behind.
  for (const ModuleRow& r : kModules) {
    SCOPED_TRACE(r.key);
    rec.boxes.clear();
    QWidget* module = whileOpen(
        [&](QWidget* m) {
          showGeneralError("in a module");
          QLineEdit* field = nullptr;
          for (QLineEdit* e : m->findChildren<QLineEdit*>()) {
            if (!field && e->isVisible() && e->isEnabled() && !e->isReadOnly()) field = e;
          }
          ASSERT_NE(field, nullptr);
          errorBox(field, "field");
        },
        [&] { click(r.key); });
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(rec.boxes.size(), 2u);
    EXPECT_EQ(rec.boxes[0].parent, module);
    EXPECT_EQ(rec.boxes[1].parent, module);
  }
  setGeneralErrorHook([](const std::string& text) {
    ADD_FAILURE() << "unexpected general error box: " << text;
  });
}

// A blocked window that gets activated (a click on it, where the compositor
// does not know that a modal window blocks it) hands the activation to the
// modal window in front: the digits typed next reach the module's field.
TEST_F(OwnersTest, ActivatingTheBlockedMainWindowHandsTheKeysToTheModule) {
  start();
  BoxRecorder rec;
  for (const char* key : {"AreaBut", "LoanBut"}) {
    SCOPED_TRACE(key);
    bool mainActivated = false;
    QString typed;
    QWidget* module = whileOpen(
        [&](QWidget* m) {
          m->activateWindow();
          ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == m; }));
          QLineEdit* field = nullptr;
          for (QLineEdit* e : m->findChildren<QLineEdit*>()) {
            if (!field && e->isVisible() && e->isEnabled() && !e->isReadOnly()) field = e;
          }
          ASSERT_NE(field, nullptr);
          field->setFocus();
          field->clear();
          ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
          const auto watch = QObject::connect(
              qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* focused) {
                if (focused == w->windowHandle()) mainActivated = true;
              });
          w->activateWindow();
          EXPECT_TRUE(waitFor([&] { return mainActivated; }));
          EXPECT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == m->windowHandle(); }));
          QObject::disconnect(watch);
          EXPECT_EQ(QApplication::activeWindow(), m);
          EXPECT_EQ(QApplication::focusWidget(), field);
          QTest::keyClicks(nullptr, "55");
          typed = field->text();
        },
        [&] { click(key); });
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(mainActivated);
    EXPECT_EQ(typed, "55");
  }
}

// A modal window minimised takes the window it blocks with it, so no window
// is left on the screen that cannot be used; bringing the main window back
// brings the modal window back in front of it.
TEST_F(OwnersTest, MinimisingAModuleWindowMinimisesTheMainWindowWithIt) {
  start();
  BoxRecorder rec;
  bool mainMinimised = false;
  bool moduleBack = false;
  QWidget* module = whileOpen(
      [&](QWidget* m) {
        m->setWindowState(m->windowState() | Qt::WindowMinimized);
        mainMinimised = waitFor([&] { return w->isMinimized(); });
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->activateWindow();
        moduleBack = waitFor([&] { return !m->isMinimized() && QApplication::activeWindow() == m; });
      },
      [&] { click("LoanBut"); });
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(mainMinimised);
  EXPECT_TRUE(moduleBack);
  EXPECT_FALSE(w->isMinimized());
}

// Qt's own title bars (Wayland without the compositor's) offer Maximize on
// every window: a window of fixed size does not take it.
TEST_F(OwnersTest, AWindowOfFixedSizeIsNeverMaximised) {
  start();
  ASSERT_EQ(w->minimumSize(), w->maximumSize());
  const QSize size = w->size();
  w->setWindowState(w->windowState() | Qt::WindowMaximized);
  EXPECT_TRUE(waitFor([&] { return !w->isMaximized(); }));
  EXPECT_EQ(w->size(), size);
}

}  // namespace
}  // namespace tvx::test
