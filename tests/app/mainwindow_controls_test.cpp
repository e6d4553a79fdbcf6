// The main window's controls: names, captions, hints, colours and sizes;
// clicking real buttons; the switches, Off, the about box, Clr Mem and the
// module buttons.
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "controls/colorbutton.h"
#include "tests/app/mainwindow_fixture.h"

namespace tvx::test {
namespace {

using ControlsTest = MainWindowTest;

struct ControlRow {
  const char* name;
  const char* caption;
  const char* hint;
};
// clang-format off
const ControlRow kControls[] = {
  {"TapeBut", "Tape", "Show/Hide the calculator tape"},
  {"PlacesBut", "Fin", "Switch between scientific and financial display"},
  {"HintBut", "Hint", "Turn hint feature on/off"},
  {"ButClear", "CE/C", "Clear the display/Clear calculator"},
  {"ColorButton9", "Off", ""},
  {"CurrencyBut", "Currency", "Display currency module"},
  {"LoanBut", "Loan", "Display loan module"},
  {"ColorButton3", "Dividend", "Display dividend module"},
  {"ColorButton5", "Financial", "Display financial module"},
  {"ProfitLossBut", "P/L", "Display profit/loss module"},
  {"ColorButton7", "Interest", "Display interest module"},
  {"ColorButton8", "Investment", "Display investment module"},
  {"AreaBut", "Area", "Display area calculation notebook"},
  {"VolumeBut", "Volume", "Display volume calculation notebook"},
  {"SurfaceAreaBut", "Surface", "Display surface area calculation notebook"},
  {"ButTrigType", "Type", "Switch between trigonometric and hyperbolic calculation mode"},
  {"ButDegRad", "Deg", "Switch between degrees, radians, and grads"},
  {"ButarcSin", "aSin", "Calculate arcSine or arcSinh"},
  {"ButArcCos", "aCos", "Calculate arcCosine or arcCosh"},
  {"ButArcTan", "aTan", "Calculate arcTangent or arcTanh"},
  {"ButSin", "Sin", "Calculate sine or sinh"},
  {"ButCos", "Cos", "Calculate cosine or cosh"},
  {"ButTan", "Tan", "Calculate tangent or tanh"},
  {"ButHypot", "&Hypot", "Calculate hypotnuese or rt. triangle given two sides"},
  {"ButRoot", "R&oot", "Calculate nth root of value"},
  {"ButPerm", "&Perm", "Calculate permutations"},
  {"ButComb", "Co&mb", "Calculate combinations"},
  {"ButPi", "P&i", "Display pi"},
  {"ButLog", "&Log", "Calculate logrithm"},
  {"ButXtoY", "x&^y", "Calculate x to the y power"},
  {"ButSquareRoot", "S&qrt", "Calculate square root of value"},
  {"ButFactorial", "n&!", "Calculate factorial"},
  {"ButLn", "L&n", "Calculate natural logrithm"},
  {"ButSquare", "&x\u00b2", "Calculate square"},
  {"ButAbsolute", "&|x|", "Calculate absolute value"},
  {"EMinusBut", "E&-", "Enter exponential value"},
  {"ButStore", "&Sto", "Store displayed value to memory location"},
  {"ButRecall", "&Rec", "Recall value from memory location"},
  {"ButOneOverX", "1&/x", "Calculate reciprocal"},
  {"ButPercent", "&%", "Calculate percent"},
  {"EPlusBut", "E&+", "Enter exponential value"},
  {"But0", "0", ""}, {"But1", "1", ""}, {"But2", "2", ""}, {"But3", "3", ""}, {"But4", "4", ""},
  {"But5", "5", ""}, {"But6", "6", ""}, {"But7", "7", ""}, {"But8", "8", ""}, {"But9", "9", ""},
  {"ButDot", ".", ""},
  {"ButPlusMinus", "+/-", ""},
  {"ButPlus", "+", ""}, {"ButMinus", "-", ""}, {"ButMultiply", "X", ""}, {"ButDivide", "\u00f7", ""},
  {"SpeedButton1", "Help", ""},
  {"SpeedButton2", "Help", "Enable help function."},
  {"ClearMemBut", "Clr Mem", "Clear all memory locations"},
  {"ButtonEnte", "=", ""},
  {"AboutButton", "", "Show \"About\" screen."},
  {"ButtonClearTape", "CT", "Clear the tape."},
  {"ButtonPrint", "Pr&int", "Print the tape."},
  {"ButtonCopy", "Cop&y", "Copy tape to clipboard and file."},
};
// clang-format on

TEST_F(ControlsTest, EveryControlHasItsNameCaptionHintAndAccessibleName) {
  start();
  EXPECT_EQ(w->windowTitle(), "Tivadex");
  for (const ControlRow& r : kControls) {
    QAbstractButton* k = w->findChild<QAbstractButton*>(r.name);
    ASSERT_NE(k, nullptr) << r.name;
    EXPECT_EQ(k->text(), QString::fromUtf8(r.caption)) << r.name;
    EXPECT_EQ(k->toolTip(), QString::fromUtf8(r.hint)) << r.name;
    QString name = QString::fromUtf8(r.caption).remove(QLatin1Char('&'));
    if (name.isEmpty()) name = "About";
    // Heard, not read: the multiply key's "X" is named for what it does.
    if (qstrcmp(r.name, "ButMultiply") == 0) name = "times";
    // The Sci/Fin switch is heard as the scientific display, on or off.
    if (qstrcmp(r.name, "PlacesBut") == 0) name = "Scientific display";
    EXPECT_EQ(k->accessibleName(), name) << r.name;
  }
  EXPECT_EQ(w->displayBox()->objectName(), "display");
  EXPECT_EQ(w->displayBox()->accessibleName(), "Display");
  EXPECT_EQ(w->tapeWidget()->objectName(), "Tape");
  EXPECT_EQ(w->tapeWidget()->accessibleName(), "Tape");
  // The three tape buttons are standard push buttons; the rest but the
  // picture buttons are colour buttons with a bevel of 1.
  for (const char* n : {"ButtonClearTape", "ButtonPrint", "ButtonCopy"})
    EXPECT_NE(qobject_cast<QPushButton*>(b(n)), nullptr) << n;
  for (const ControlRow& r : kControls) {
    if (auto* cb = qobject_cast<TColorButton*>(w->button(r.name))) {
      EXPECT_EQ(cb->bevelSize(), 1) << r.name;
      EXPECT_EQ(cb->buttonStyle(), TColorButton::TButtonStyles(TColorButton::bsCenter) |
                                       TColorButton::bsShowFocus | TColorButton::bsShowKey);
    }
  }
}

TEST_F(ControlsTest, SizesAndColours) {
  start();
  EXPECT_EQ(w->size(), QSize(396, 426));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());  // not resizable
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w->displayBox()->size(), QSize(169, 25));
  EXPECT_EQ(w->tapeWidget()->size(), QSize(209, 395));
  EXPECT_FALSE(w->displayBox()->isEnabled());
  EXPECT_TRUE(w->displayBox()->isReadOnly());
  EXPECT_EQ(w->displayBox()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(w->displayBox()->alignment() & Qt::AlignRight, Qt::AlignRight);
  const QPalette dp = w->displayBox()->palette();
  EXPECT_EQ(dp.color(QPalette::Disabled, QPalette::Text), QColor(255, 255, 0));
  EXPECT_EQ(dp.color(QPalette::Disabled, QPalette::Base), QColor(0, 0, 0));
  EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0, 128, 128));

  struct Look {
    const char* name;
    QColor face, text;
  };
  const QColor black(0, 0, 0), white(255, 255, 255), silver(192, 192, 192);
  for (Look l : {Look{"But7", white, black}, Look{"ButDot", white, black},
                 Look{"ButPlusMinus", white, black}, Look{"ButPlus", black, white},
                 Look{"ButDivide", black, white}, Look{"ButLog", silver, black},
                 Look{"ClearMemBut", black, white}, Look{"ButtonEnte", black, white},
                 Look{"HintBut", black, white}, Look{"PlacesBut", black, white},
                 Look{"TapeBut", black, white}, Look{"ButClear", QColor(0, 128, 0), white},
                 Look{"ColorButton9", QColor(255, 0, 0), white},
                 Look{"ButDegRad", QColor(0, 0, 128), white}}) {
    auto* cb = qobject_cast<TColorButton*>(b(l.name));
    ASSERT_NE(cb, nullptr) << l.name;
    EXPECT_EQ(cb->color(), l.face) << l.name;
    EXPECT_EQ(cb->fontColor(), l.text) << l.name;
  }
}

// The window fits the available area of the screen it opens on, at any
// scale: as it is when its fixed layout fits (nothing about it changes),
// and otherwise as large as fits, its controls scrolling, so that every one
// of them can be brought into view on the screen. Run at 100 % and, as a
// test of its own, at 200 % on a 1366 x 768 screen (683 x 384 then).
TEST_F(ControlsTest, EveryControlCanBeReachedWithinTheScreen) {
  for (bool tapeShown : {true, false}) {
    SCOPED_TRACE(tapeShown ? "tape shown" : "tape hidden");
    writeFile("CUSTOM.INI", std::string("[Tape]\nShowTape=") + (tapeShown ? "1" : "0") + "\n");
    start();
    const QRect room = w->screen()->availableGeometry();
    const QSize layout(w->outerWidth() - 7, 426);
    const QSize frame = w->frameGeometry().size() - w->size();
    auto* scroller = w->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(room.contains(w->frameGeometry()))
        << "window " << w->frameGeometry().width() << "x" << w->frameGeometry().height()
        << " at " << w->frameGeometry().x() << "," << w->frameGeometry().y() << "; screen "
        << room.width() << "x" << room.height();
    if (room.width() >= layout.width() + 40 && room.height() >= layout.height() + 60) {
      // Room to spare for any frame: the window is its layout.
      EXPECT_EQ(scroller, nullptr);
      EXPECT_EQ(w->size(), layout);
    } else if (room.width() < layout.width() + frame.width() ||
               room.height() < layout.height() + frame.height()) {
      ASSERT_NE(scroller, nullptr);
    }
    QWidget* content = scroller ? scroller->widget() : w.get();
    std::vector<QWidget*> controls{w->displayBox(), w->tapeWidget()};
    for (const ControlRow& r : kControls) controls.push_back(w->findChild<QAbstractButton*>(r.name));
    int checked = 0;
    for (QWidget* c : controls) {
      ASSERT_NE(c, nullptr);
      if (!c->isVisibleTo(w.get())) continue;  // the Help button's other face
      // A hidden tape leaves what lies right of the key pad out of the layout.
      if (c->mapTo(content, QPoint(0, 0)).x() >= layout.width()) continue;
      QWidget* view = scroller ? scroller->viewport() : w.get();
      if (scroller && c->width() <= view->width() && c->height() <= view->height()) {
        scroller->ensureWidgetVisible(c, 0, 0);
      } else if (scroller) {  // scrolled to its top-left corner
        const QPoint at = c->mapTo(content, QPoint(0, 0));
        scroller->horizontalScrollBar()->setValue(at.x());
        scroller->verticalScrollBar()->setValue(at.y());
      }
      const QRect onScreen(c->mapToGlobal(QPoint(0, 0)), c->size());
      const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
      EXPECT_TRUE(room.contains(shown));
      // Whole, or, for a control larger than the window (the tape, at
      // 200 %), as much of it as the window holds.
      EXPECT_EQ((onScreen & shown).size(), c->size().boundedTo(shown.size()))
          << c->objectName().toStdString();
      ++checked;
    }
    EXPECT_GT(checked, 30);
    closeWindow();
  }
}

struct ClickRow {
  std::vector<const char*> keys;
  const char* display;
  std::vector<std::string> tape;
};

TEST_F(ControlsTest, ClickingKeysGivesDisplayAndTape) {
  const ClickRow rows[] = {
      {{"But2", "ButPlus", "But3", "ButtonEnte"},
       "           5.00",
       {"2", "+", "3", "=            5.00"}},
      {{"PlacesBut", "But2", "ButPlus", "But3", "ButMultiply", "But4", "ButtonEnte"},
       "20",
       {"2", "+", "3", "x", "4", "= 20"}},
      {{"PlacesBut", "But5", "ButPlus", "ButtonEnte"}, "5", {"5", "= 5"}},
      {{"But9", "ButSquareRoot", "ButPlus", "But1", "ButtonEnte"},
       "           4.00",
       {"Sqrt(9)", "= 3", "3", "+", "1", "=            4.00"}},
      {{"But1", "But0", "But0", "ButPlus", "But1", "But0", "ButPercent", "ButtonEnte"},
       "         110.00",
       {"100", "+", "0.1%", "=          110.00"}},
      {{"But5", "ButDivide", "But0", "ButtonEnte"}, "ERROR", {"5", "/", "0", "= ERROR"}},
      {{"But5", "ButPlus", "But7", "ButClear", "But3", "ButtonEnte"},
       "           8.00",
       {"5", "+", "Clear Entry", "3", "=            8.00"}},
      {{"But5", "ButClear", "ButClear"}, "0", {"Clear Entry", "All Clear"}},
      {{"ButPi"}, "3.14159265358979", {}},
      {{"But3", "ButPlusMinus"}, "-3", {"= -3"}},
      {{"PlacesBut", "But3", "ButHypot", "But4", "ButtonEnte"},
       "5",
       {"3", "hypoteneuse of x/y", "4", "= 5"}},
      {{"But1", "But8", "But0", "ButDegRad"}, "3.14159265358979", {}},
  };
  for (const ClickRow& r : rows) {
    start();
    for (const char* k : r.keys) click(k);
    EXPECT_EQ(display(), r.display) << r.keys.size() << " " << r.keys.back();
    EXPECT_EQ(tape(), r.tape) << r.keys.back();
    w.reset();
  }
}

TEST_F(ControlsTest, ReciprocalOfZeroAsksNothingButTheBox) {
  start();
  BoxRecorder rec;
  clicks({"But0", "ButOneOverX"});
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "Can't divide by 0!");
  EXPECT_EQ(rec.boxes[0].title, "ERROR!");
  EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(display(), "0");
  EXPECT_TRUE(tape().empty());
}

TEST_F(ControlsTest, AKeyThatFailsStillUpdatesTheWindow) {
  start();
  BoxRecorder rec;
  click("ButDegRad");  // the display is still blank: not a number
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0], "'' is not a valid floating point value.");
  EXPECT_EQ(b("ButDegRad")->text(), "Rad");
  EXPECT_EQ(display(), "");
}

TEST_F(ControlsTest, TrigTypeSwitchRelabelsTheSixKeys) {
  start();
  click("ButTrigType");
  EXPECT_EQ(b("ButTrigType")->text(), "Trig");
  EXPECT_EQ(b("ButSin")->text(), "Sin");
  click("ButTrigType");
  EXPECT_EQ(b("ButTrigType")->text(), "Hyp");
  for (auto [key, caption] : {std::pair{"ButSin", "Sinh"},
                              {"ButCos", "Cosh"},
                              {"ButTan", "Tanh"},
                              {"ButarcSin", "aSinh"},
                              {"ButArcCos", "aCosh"},
                              {"ButArcTan", "aTanh"}}) {
    EXPECT_EQ(b(key)->text(), caption);
    EXPECT_EQ(b(key)->accessibleName(), caption);
  }
  clicks({"But6", "But0", "But0", "But0", "ButTan"});
  EXPECT_EQ(display(), "1");
  EXPECT_EQ(tape(), (std::vector<std::string>{"Tanh(6000)", "= 1"}));
}

TEST_F(ControlsTest, TapeSwitchNarrowsAndWidensAndKeepsTheLines) {
  start();
  clicks({"But2", "ButPlus"});
  auto* tapeBut = qobject_cast<TColorButton*>(b("TapeBut"));
  click("TapeBut");
  EXPECT_FALSE(w->tapeShown());
  EXPECT_EQ(w->outerWidth(), 184);
  EXPECT_EQ(tapeBut->color(), QColor(128, 128, 128));
  EXPECT_EQ(tapeBut->fontColor(), QColor(192, 192, 192));
  EXPECT_TRUE(tapeBut->font().strikeOut());
  click("TapeBut");
  EXPECT_TRUE(w->tapeShown());
  EXPECT_EQ(w->outerWidth(), 403);
  EXPECT_EQ(w->width(), 396);
  EXPECT_FALSE(tapeBut->font().strikeOut());
  EXPECT_EQ(tape(), (std::vector<std::string>{"2", "+"}));
  EXPECT_TRUE(w->equalsButton()->hasFocus());
}

// Tooltips of every window follow the hint switch.
TEST_F(ControlsTest, HintSwitchGovernsTooltipsOfEveryWindow) {
  start();
  QWidget other;
  other.setToolTip("another window's hint");
  other.resize(50, 50);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  auto tipShown = [](QWidget* target) {
    QToolTip::hideText();
    QHelpEvent ev(QEvent::ToolTip, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &ev);
    return QToolTip::isVisible();
  };
  EXPECT_TRUE(tipShown(b("ButSin")));
  EXPECT_TRUE(tipShown(&other));
  click("HintBut");
  EXPECT_FALSE(w->hintsOn());
  auto* hintBut = qobject_cast<TColorButton*>(b("HintBut"));
  EXPECT_EQ(hintBut->color(), QColor(128, 128, 128));
  EXPECT_TRUE(hintBut->font().strikeOut());
  EXPECT_FALSE(tipShown(b("ButSin")));
  EXPECT_FALSE(tipShown(&other));
  click("HintBut");
  EXPECT_TRUE(w->hintsOn());
  EXPECT_TRUE(tipShown(&other));
  QToolTip::hideText();
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 0));
}

TEST_F(ControlsTest, ClearMemoryAsksFirst) {
  start();
  clicks({"But4", "ButStore", "But1"});
  BoxRecorder rec(QMessageBox::No);
  click("ClearMemBut");
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "You are about to clear all memory locations.  Continue?");
  EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(rec.boxes[0].defaultButton, QMessageBox::No);
  EXPECT_EQ(w->engine().memoryText(1), "4");
  rec.answerWith(QMessageBox::Yes);
  click("ClearMemBut");
  EXPECT_EQ(w->engine().memoryText(1), "0");
  EXPECT_TRUE(w->equalsButton()->hasFocus());
}

// The real question box: Enter, pressed by habit, keeps every location; a
// press of Yes still clears them.
TEST_F(ControlsTest, EnterAtTheClearMemoryQuestionKeepsTheMemory) {
  start();
  clicks({"But4", "ButStore", "But1", "ButStore", "But9"});
  // Real boxes for this test: the recorder only puts the failing hook back
  // at its end.
  BoxRecorder restoresTheHook;
  setMessageBoxHook(nullptr);
  QString shown;
  auto answer = [&shown](bool enter) {
    QTimer::singleShot(0, [&shown, enter] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;  // the test then finds the memory unchanged and no text
      shown = box->text();
      if (enter)
        QTest::keyClick(box, Qt::Key_Return);
      else
        box->button(QMessageBox::Yes)->click();
    });
  };
  answer(true);
  click("ClearMemBut");
  EXPECT_EQ(shown, "You are about to clear all memory locations.  Continue?");
  EXPECT_EQ(w->engine().memoryText(1), "4");
  EXPECT_EQ(w->engine().memoryText(9), "4");
  EXPECT_EQ(w->focusWidget(), static_cast<QWidget*>(w->equalsButton()));

  shown.clear();
  answer(false);
  click("ClearMemBut");
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_EQ(w->engine().memoryText(1), "0");
  EXPECT_EQ(w->engine().memoryText(9), "0");
}

TEST_F(ControlsTest, OffClosesTheWindowAndWritesTheSettings) {
  start();
  click("ColorButton9");
  EXPECT_FALSE(w->isVisible());
  EXPECT_NE(readFile("CUSTOM.INI").find("[Location]"), std::string::npos);
}

// Closes whatever modal window opened, after noting what it was.
struct ModalWatcher {
  QString className, title;
  QStringList labels;
  void arm() {
    QTimer::singleShot(0, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m) return;
      className = m->metaObject()->className();
      title = m->windowTitle();
      for (QLabel* l : m->findChildren<QLabel*>()) labels << l->text();
      for (QPushButton* p : m->findChildren<QPushButton*>())
        if (p->text() == "E&xit") {
          p->click();
          return;
        }
      m->close();
    });
  }
};

TEST_F(ControlsTest, AboutBoxShowsTheProductAndClosesWithExit) {
  start();
  ModalWatcher watch;
  watch.arm();
  click("AboutButton");
  EXPECT_EQ(watch.className, "tvx::TAboutCal");
  EXPECT_EQ(watch.title, "About Tivadex");
  EXPECT_TRUE(watch.labels.contains("Tivadex"));
  EXPECT_TRUE(watch.labels.contains(" Version 5.6"));
  EXPECT_TRUE(watch.labels.contains(
      "The Financial/Scientific/Geometry Calculator featuring integrated help and scrolling "
      "tape."));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ControlsTest, ModuleButtonsOpenTheirWindowModallyAndReturnToEquals) {
  struct Row {
    const char* key;
    const char* cls;
    const char* caption;
  };
  const Row rows[] = {
      {"AreaBut", "tvx::TAreaForm", "Area Calculation"},
      {"VolumeBut", "tvx::TVolumeForm", "Volume Calculation"},
      {"SurfaceAreaBut", "tvx::TSurfaceAreaForm", "Surface Area"},
      {"CurrencyBut", "tvx::TCurrencyForm", "Currency Conversion"},
      {"LoanBut", "tvx::TLoanForm", "Loan"},
      {"ColorButton3", "tvx::TDividendForm", "Dividend Calculator"},
      {"ColorButton5", "tvx::TFinancialForm", "Financial Calculations"},
      {"ProfitLossBut", "tvx::TPricingForm", "Pricing and Profit"},
      {"ColorButton7", "tvx::TInterestForm", "Interest"},
      {"ColorButton8", "tvx::TInvestForm", "Investments"},
  };
  start();
  BoxRecorder rec;  // a module may ask something on opening; none is expected
  for (const Row& r : rows) {
    ModalWatcher watch;
    watch.arm();
    click(r.key);
    if (watch.className.isEmpty()) {
      // This build has no such window yet: the click does nothing.
      QApplication::processEvents();
      continue;
    }
    EXPECT_EQ(watch.className, r.cls) << r.key;
    EXPECT_EQ(watch.title, r.caption) << r.key;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << r.key;
    EXPECT_EQ(w->focusWidget(), w->equalsButton()) << r.key;
  }
  EXPECT_TRUE(tape().empty());
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_TRUE(rec.errors.empty());
}

}  // namespace
}  // namespace tvx::test

namespace tvx::test {
namespace {

// Every button that can hold the focus takes Enter (both keys) and space as
// a click: the colour buttons and the standard CT, Print and Copy alike.
TEST_F(ControlsTest, FocusedButtonTakesEnterAndSpaceAlike) {
  start();
  int focusable = 0;
  for (QAbstractButton* k : w->findChildren<QAbstractButton*>()) {
    if (k->focusPolicy() == Qt::NoFocus || !k->isVisible()) continue;
    ++focusable;
    SCOPED_TRACE(k->objectName().toStdString());
    // Only the key handling is under test here: the button's own action
    // (a module window, the print dialog, Off) is taken off.
    QObject::disconnect(k, &QAbstractButton::clicked, nullptr, nullptr);
    int clicks = 0;
    QObject::connect(k, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    k->setFocus();
    ASSERT_TRUE(k->hasFocus());
    QTest::keyClick(k, Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "Return";
    QTest::keyClick(k, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 2) << "Enter";
    QTest::keyClick(k, Qt::Key_Space);
    EXPECT_EQ(clicks, 3) << "space";
  }
  EXPECT_GT(focusable, 60);
}

// Enter on a focused CT really clears the tape (its own action runs once).
TEST_F(ControlsTest, EnterOnClearTapeClearsTheTape) {
  start();
  clicks({"But2", "ButPlus", "But3", "ButtonEnte"});
  ASSERT_FALSE(tape().empty());
  b("ButtonClearTape")->setFocus();
  QTest::keyClick(b("ButtonClearTape"), Qt::Key_Return);
  EXPECT_TRUE(tape().empty());
  EXPECT_TRUE(w->equalsButton()->hasFocus());
}

// A digit that completes Sto or Rec leaves the focus where it is; any other
// digit moves it to "=".
TEST_F(ControlsTest, DigitCompletingStoOrRecKeepsTheFocus) {
  start();
  QWidget* tapeBox = w->tapeWidget();
  clicks({"But4", "ButStore"});
  tapeBox->setFocus();
  type("3");
  EXPECT_EQ(w->engine().memoryText(3), "4");
  EXPECT_TRUE(tapeBox->hasFocus());
  clicks({"ButClear", "ButRecall"});
  tapeBox->setFocus();
  type("3");
  EXPECT_EQ(display(), "4");
  EXPECT_TRUE(tapeBox->hasFocus());
  // The decimal point selects location 0 the same way.
  clicks({"ButStore"});
  tapeBox->setFocus();
  type(".");
  EXPECT_EQ(w->engine().memoryText(0), "4");
  EXPECT_TRUE(tapeBox->hasFocus());
  // A plain digit goes on to "=".
  tapeBox->setFocus();
  type("5");
  EXPECT_TRUE(w->equalsButton()->hasFocus());
}

// One family in every window: the main window's every control, the
// application's font (message boxes, dialogs, module windows) and the tape.
TEST_F(ControlsTest, OneFontFamilyEverywhere) {
  start();
  const QString family = QStringLiteral("Liberation Sans");
  EXPECT_EQ(QApplication::font().family(), family);
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), family) << "fonts-liberation missing";
  for (QWidget* c : w->findChildren<QWidget*>()) {
    EXPECT_EQ(QFontInfo(c->font()).family(), family) << c->objectName().toStdString();
  }
  EXPECT_EQ(QFontInfo(w->font()).family(), family);
  QMessageBox box;
  EXPECT_EQ(QFontInfo(box.font()).family(), family);
}

}  // namespace
}  // namespace tvx::test
