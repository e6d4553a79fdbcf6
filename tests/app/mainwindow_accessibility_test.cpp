// What assistive technology gets of the main window beyond names: the roles
// of its containers, the switches' states, the result and a waiting Sto or
// Rec where the focus rests, and the keys for help mode and the About box.
#include <QAccessible>
#include <algorithm>
#include <QDialog>
#include <QGroupBox>
#include <QTimer>

#include "tests/app/mainwindow_fixture.h"
#include "tests/support/tabround.h"

namespace tvx::test {
namespace {

using AccessibilityTest = MainWindowTest;

QAccessibleInterface* accessible(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

QString description(QWidget* w) {
  return accessible(w)->text(QAccessible::Description);
}

// Every interface below root, depth first.
void collect(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& out) {
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* c = root->child(i);
    if (!c) continue;
    out.push_back(c);
    collect(c, out);
  }
}

// A screen reader takes an object with a window's role for a window: the
// window alone has it, and the frames that hold the keys are panels.
TEST_F(AccessibilityTest, TheWindowIsAWindowAndItsFramesArePanels) {
  start();
  EXPECT_EQ(accessible(w.get())->role(), QAccessible::Window);
  EXPECT_EQ(accessible(w.get())->text(QAccessible::Name), "Tivadex");
  for (const char* name : {"KeyPanel", "DegFrame"}) {
    QWidget* frame = w->findChild<QWidget*>(name);
    ASSERT_NE(frame, nullptr) << name;
    EXPECT_EQ(accessible(frame)->role(), QAccessible::Pane) << name;
  }
  for (const char* name : {"FinancialGroup", "GeometryGroup", "TrigGroup"}) {
    auto* group = w->findChild<QGroupBox*>(name);
    ASSERT_NE(group, nullptr) << name;
    EXPECT_EQ(accessible(group)->role(), QAccessible::Grouping) << name;
  }
  std::vector<QAccessibleInterface*> all;
  collect(accessible(w.get()), all);
  int keys = 0;
  for (QAccessibleInterface* i : all) {
    EXPECT_NE(i->role(), QAccessible::Border) << i->text(QAccessible::Name).toStdString();
    EXPECT_NE(i->role(), QAccessible::Window) << i->text(QAccessible::Name).toStdString();
    if (i->role() == QAccessible::Button) ++keys;
  }
  // The key pad, function, trig and module keys are reached through the panel.
  EXPECT_GE(keys, 50);
  QAccessibleInterface* seven = accessible(b("But7"));
  ASSERT_NE(seven->parent(), nullptr);
  EXPECT_EQ(seven->parent()->role(), QAccessible::Pane);
}

// Each switch with whether it is on at start in an empty program folder
// (nullptr: the switch is on while its caption reads this).
struct SwitchRow {
  const char* key;
  const char* onWhenShowing;
};
const SwitchRow kSwitches[] = {{"HintBut", nullptr}, {"TapeBut", nullptr}, {"PlacesBut", "Sci"}};

// On or off, also after a click and after help mode took the click.
TEST_F(AccessibilityTest, SwitchesSayWhetherTheyAreOn) {
  start();
  for (const SwitchRow& r : kSwitches) {
    QAbstractButton* k = b(r.key);
    const auto on = [&] { return r.onWhenShowing ? k->text() == r.onWhenShowing : true; };
    QAccessibleInterface* i = accessible(k);
    EXPECT_EQ(i->role(), QAccessible::CheckBox) << r.key;
    EXPECT_TRUE(i->state().checkable) << r.key;
    const bool atStart = bool(i->state().checked);
    if (!r.onWhenShowing) {
      EXPECT_TRUE(atStart) << r.key;
    }
    EXPECT_EQ(atStart, on()) << r.key;
    click(r.key);
    EXPECT_EQ(bool(i->state().checked), !atStart) << r.key;
    if (r.onWhenShowing) {
      EXPECT_EQ(bool(i->state().checked), k->text() == r.onWhenShowing);
    }
    click("SpeedButton2");
    ASSERT_TRUE(w->helpMode());
    click(r.key);  // shows its help, switches nothing
    EXPECT_FALSE(w->helpMode());
    EXPECT_EQ(bool(i->state().checked), !atStart) << r.key << " after help mode";
    click(r.key);
    EXPECT_EQ(bool(i->state().checked), atStart) << r.key;
  }
  EXPECT_TRUE(w->hintsOn());
  EXPECT_TRUE(w->tapeShown());
  // Whichever form it shows, the Sci/Fin switch is the scientific display.
  EXPECT_EQ(b("PlacesBut")->accessibleName(), "Scientific display");
  EXPECT_EQ(b("PlacesBut")->isChecked(), b("PlacesBut")->text() == "Sci");
}

// The focus rests on "=": its description carries what the display shows,
// so a screen reader speaks each result there, and a Sto or Rec waiting for
// its location's digit.
TEST_F(AccessibilityTest, EqualsDescribesTheResultAndAWaitingStoOrRec) {
  start();
  type("12.5*4");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w->equalsButton());
  const QString result = w->displayBox()->text().trimmed();
  EXPECT_TRUE(result.startsWith("50")) << result.toStdString();
  EXPECT_EQ(description(w->equalsButton()), result);

  struct Row {
    const char* key;
    const char* said;
  };
  for (const Row r : {Row{"ButStore", "Sto: press a digit, 0 to 9, for the memory location"},
                      Row{"ButRecall", "Rec: press a digit, 0 to 9, for the memory location"}}) {
    click(r.key);
    EXPECT_EQ(description(w->equalsButton()), result + ". " + r.said) << r.key;
    EXPECT_EQ(description(w->displayBox()), r.said) << r.key;
    type("3");
    // Sto keeps the number; Rec shows what location 3 holds.
    EXPECT_EQ(description(w->equalsButton()), w->displayBox()->text().trimmed()) << r.key;
    EXPECT_TRUE(description(w->equalsButton()).startsWith("50")) << r.key;
    EXPECT_EQ(description(w->displayBox()), "") << r.key;
  }
}

// F1 does what the Help button does; Escape leaves help mode.
TEST_F(AccessibilityTest, F1TurnsHelpModeOnAndEscapeOrF1EndsIt) {
  start();
  QWidget* equals = w->equalsButton();
  QTest::keyClick(equals, Qt::Key_F1);
  EXPECT_TRUE(w->helpMode());
  EXPECT_TRUE(b("SpeedButton1")->isVisible());
  EXPECT_TRUE(accessible(b("SpeedButton1"))->state().checked);
  EXPECT_TRUE(description(equals).contains("Help mode")) << description(equals).toStdString();
  EXPECT_EQ(QApplication::focusWidget(), equals);
  QTest::keyClick(equals, Qt::Key_Escape);
  EXPECT_FALSE(w->helpMode());
  EXPECT_FALSE(description(equals).contains("Help mode"));
  EXPECT_TRUE(helpShown.empty());

  // F1 twice: the help on help mode, which ends it, as the button does.
  QTest::keyClick(equals, Qt::Key_F1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_EQ(helpShown, std::vector<std::string>{"*** Help ***"});
  EXPECT_FALSE(w->helpMode());

  // Help mode by F1, then a key by keyboard shows that key's help.
  helpShown.clear();
  QTest::keyClick(equals, Qt::Key_F1);
  type("S");  // Sto's accelerator
  EXPECT_EQ(helpShown, std::vector<std::string>{"*** Sto ***"});
  EXPECT_FALSE(w->helpMode());
  // Escape outside help mode does nothing.
  const std::string shown = display();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(display(), shown);
  EXPECT_FALSE(w->helpMode());
}

// Shift+F1 opens the About box, from "=" and from the tape; Escape closes
// it and the focus is back on "=".
TEST_F(AccessibilityTest, ShiftF1OpensTheAboutBoxAndEscapeClosesIt) {
  start();
  for (QWidget* from : {static_cast<QWidget*>(w->equalsButton()),
                        static_cast<QWidget*>(w->tapeWidget())}) {
    from->setFocus();
    QString opened;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      opened = box->objectName();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::keyClick(from, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(opened, "AboutCal") << from->objectName().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(w->helpMode());
    EXPECT_EQ(w->focusWidget(), w->equalsButton());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
}

// With the tape off, the tape and its buttons lie outside the window: Tab
// passes them by, and they are back with the tape. Tab follows the screen.
TEST_F(AccessibilityTest, TabPassesTheTapeByWhileItIsOff) {
  start();
  const std::vector<std::string> tapeArea = {"Tape", "ButtonClearTape", "ButtonPrint",
                                             "ButtonCopy"};
  const auto names = [](const std::vector<QWidget*>& round) {
    std::vector<std::string> out;
    for (QWidget* x : round) out.push_back(x ? x->objectName().toStdString() : "");
    return out;
  };
  click("TapeBut");
  ASSERT_FALSE(w->tapeShown());
  w->focusEquals();
  const std::vector<QWidget*> off = tabRound();
  ASSERT_FALSE(off.empty());
  EXPECT_EQ(off.back(), w->equalsButton()) << roundNames(off);
  for (const std::string& n : names(off))
    EXPECT_EQ(std::count(tapeArea.begin(), tapeArea.end(), n), 0) << roundNames(off);
  EXPECT_GT(off.size(), 50u);

  // The order follows the screen: down the left column from the switches
  // under the display, through the key panel, to the bottom strip.
  const std::vector<std::string> offNames = names(off);
  const std::vector<std::string> top = {"TapeBut", "PlacesBut", "HintBut", "ButClear",
                                        "ColorButton9"};
  EXPECT_TRUE(std::equal(top.begin(), top.end(), offNames.begin())) << roundNames(off);
  QWidget* panel = w->findChild<QWidget*>("KeyPanel");
  for (std::size_t i = top.size(); i + 2 < off.size(); ++i)
    EXPECT_TRUE(panel->isAncestorOf(off[i])) << i << " " << roundNames(off);
  EXPECT_EQ(offNames[offNames.size() - 2], "ClearMemBut");

  click("TapeBut");
  ASSERT_TRUE(w->tapeShown());
  w->focusEquals();
  const std::vector<std::string> on = names(tabRound());
  for (const std::string& n : tapeArea)
    EXPECT_EQ(std::count(on.begin(), on.end(), n), 1) << n;
  // From "=" the tape and its buttons, then the left column from the top.
  ASSERT_GE(on.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(on.begin(), on.begin() + 5),
            (std::vector<std::string>{"Tape", "ButtonClearTape", "ButtonPrint", "ButtonCopy",
                                      "TapeBut"}));
}

}  // namespace
}  // namespace tvx::test
