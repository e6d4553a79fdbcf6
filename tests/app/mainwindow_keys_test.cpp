// Typing at the main window: accelerators first, then the key map; with the
// tape focused only the key map. Help mode tells which key a character ran:
// a key with a help topic shows its topic instead of acting.
#include <QClipboard>
#include <QLocale>
#include <utility>
#include <vector>

#include "platform/textnum.h"
#include "tests/app/mainwindow_fixture.h"

namespace tvx::test {
namespace {

using KeysTest = MainWindowTest;

std::string heading(const char* topic) { return std::string("*** ") + topic + " ***"; }

// Characters that run a key with a help topic, with "=" focused.
struct TopicRow {
  char ch;
  const char* topic;
};
const TopicRow kEqualsFocusedTopics[] = {
    {'A', "CE/C"},
    {'a', "CE/C"},
    {'C', "CE/C"},
    {'c', "CE/C"},
    {'F', "n!"},
    {'f', "n!"},
    {'+', "EE"},
    {'-', "EE"},
    {'/', "1/x"},
    {'X', "square"},
    {'x', "square"},
    {'S', "Sto"},
    {'s', "Sto"},
    {'R', "Rec"},
    {'r', "Rec"},
    {'%', "%"},
    {'!', "n!"},
    {'N', "Ln"},
    {'n', "Ln"},
    {'L', "Log"},
    {'l', "Log"},
    {'^', "x^y"},
    {'O', "Root"},
    {'o', "Root"},
    {'H', "Hypot"},
    {'h', "Hypot"},
    {'Q', "square root"},
    {'q', "square root"},
    {'P', "Perm"},
    {'p', "Perm"},
    {'M', "Comb"},
    {'m', "Comb"},
    {'I', "pi"},
    {'i', "pi"},
    {'|', "Absolute of x"},
    {'Y', "Copy"},
    {'y', "Copy"},
};

TEST_F(KeysTest, EqualsFocusedCharactersRunTheirKeys) {
  start();
  ASSERT_TRUE(w->equalsButton()->hasFocus());
  for (const TopicRow& r : kEqualsFocusedTopics) {
    helpShown.clear();
    click("SpeedButton2");
    ASSERT_TRUE(w->helpMode());
    ASSERT_TRUE(w->equalsButton()->hasFocus()) << r.ch;
    type(std::string(1, r.ch));
    ASSERT_EQ(helpShown.size(), 1u) << r.ch;
    EXPECT_EQ(helpShown[0], heading(r.topic)) << r.ch;
    EXPECT_FALSE(w->helpMode()) << r.ch;
  }
}

// Characters that run keys without a topic: the display and tape they give,
// typed from a fresh start (Fin mode) with "=" focused.
struct TypedRow {
  const char* keys;
  const char* display;
  std::vector<std::string> tape;
};

TEST_F(KeysTest, EqualsFocusedDigitsOperatorsAndBackspace) {
  const TypedRow rows[] = {
      {"0123456789", "123456789", {}},
      {"1.5", "1.5", {}},
      {"1,5", "1.5", {}},
      {"1..5", "1.5", {}},
      {"2*3", "3", {"2", "x"}},
      {"12\b", "1", {}},
      {"12\b\b\b", "0", {}},
  };
  for (const TypedRow& r : rows) {
    start();
    for (const char* k = r.keys; *k; ++k) {
      if (*k == '\b')
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
      else
        type(std::string(1, *k));
    }
    EXPECT_EQ(display(), r.display) << r.keys;
    EXPECT_EQ(tape(), r.tape) << r.keys;
    EXPECT_TRUE(w->equalsButton()->hasFocus()) << r.keys;
    w.reset();
  }
}

// The numeric pad whatever the Num Lock state. With it off the pad's keys
// come as moving keys: with the keypad modifier on X11 (End for 1, Clear
// for 5, Delete typing DEL for the decimal key), with only the pad's symbol
// as native virtual key on Wayland. They enter digits all the same, with
// "=" or the tape focused. The moving block's own keys, and pad keys held
// with Control, enter nothing.
struct PadKey {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  quint32 symbol;  // 0: none (offscreen)
};

struct PadRow {
  std::vector<PadKey> keys;
  const char* display;
};

void pressPadKey(QWidget* target, const PadKey& k) {
  const QString text = k.key == Qt::Key_Delete && k.mods ? QStringLiteral("\x7f") : QString();
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(type, k.key, k.mods, 0, k.symbol, 0, text);
    QApplication::sendEvent(target, &e);
  }
}

TEST_F(KeysTest, NumericPadEntersDigitsWhateverNumLock) {
  const auto pad = Qt::KeypadModifier;
  const auto none = Qt::NoModifier;
  const PadRow rows[] = {
      {{{Qt::Key_End, pad, 0xff9c},
        {Qt::Key_Down, pad, 0xff99},
        {Qt::Key_Delete, pad, 0xff9f},
        {Qt::Key_Clear, pad, 0xff9d}},
       "12.5"},
      {{{Qt::Key_End, none, 0xff9c},
        {Qt::Key_Down, none, 0xff99},
        {Qt::Key_Delete, none, 0xff9f},
        {Qt::Key_Clear, none, 0xff9d}},
       "12.5"},
      {{{Qt::Key_1, pad, 0}, {Qt::Key_2, pad, 0}, {Qt::Key_Period, pad, 0}, {Qt::Key_5, pad, 0}},
       "12.5"},
      {{{Qt::Key_PageUp, pad, 0},
        {Qt::Key_Up, none, 0xff97},
        {Qt::Key_Home, pad, 0},
        {Qt::Key_Right, none, 0xff98},
        {Qt::Key_Left, pad, 0},
        {Qt::Key_PageDown, none, 0xff9b},
        {Qt::Key_Insert, pad, 0}},
       "9876430"},
      {{{Qt::Key_End, none, 0xff57},
        {Qt::Key_Down, none, 0xff54},
        {Qt::Key_Delete, none, 0xffff},
        {Qt::Key_Home, none, 0}},
       ""},
      {{{Qt::Key_End, pad | Qt::ControlModifier, 0xff9c}, {Qt::Key_Clear, none, 0xff9d}}, "5"},
  };
  for (bool tapeFocused : {false, true}) {
    for (const PadRow& r : rows) {
      start();
      QWidget* target = tapeFocused ? static_cast<QWidget*>(w->tapeWidget()) : w->equalsButton();
      for (const PadKey& k : r.keys) {
        target->setFocus();
        pressPadKey(target, k);
      }
      EXPECT_EQ(display(), r.display) << r.display << (tapeFocused ? " (tape)" : "");
      w.reset();
    }
  }
}

// Sto with the pad's 5 under Num Lock off stores into location 5.
TEST_F(KeysTest, NumericPadChoosesAMemoryLocationWithNumLockOff) {
  start();
  type("12.5*4");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(display(), "          50.00");
  click("ButStore");
  pressPadKey(QApplication::focusWidget(), {Qt::Key_Clear, Qt::NoModifier, 0xff9d});
  EXPECT_EQ(w->engine().memoryText(5), "          50.00");
}

TEST_F(KeysTest, FullStopAndCommaBothEnterTheUsersSeparator) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  for (const char* keys : {"1.5", "1,5"}) {
    start();
    type(keys);
    EXPECT_EQ(display(), "1,5") << keys;
    EXPECT_EQ(w->engine().entryText(), "01,5") << keys;
    EXPECT_EQ(w->engine().entryValue(), 1.5L) << keys;
    w.reset();
  }
  QLocale::setDefault(saved);
  setDecimalSeparator('.');
}

TEST_F(KeysTest, EnterAndSpaceOnTheFocusedEqualsKeyEvaluate) {
  start();
  type("2*3");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(display(), "           6.00");
  EXPECT_EQ(tape().back(), "= " + display());
  type("+");  // E+ does nothing in Fin mode
  EXPECT_EQ(display(), "           6.00");
}

TEST_F(KeysTest, PlusWithEqualsFocusedStartsAnExponentInSciMode) {
  start();
  click("PlacesBut");  // Sci
  type("15");
  type("+");
  EXPECT_EQ(display(), "15E+");
  type("3");
  EXPECT_EQ(display(), "15E+3");
  EXPECT_EQ(w->engine().entryValue(), 15000);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // "=" takes the entry as it is
  EXPECT_EQ(w->engine().accumulator(), 15000);
  EXPECT_EQ(tape(), (std::vector<std::string>{"15E+3", "= 15E+3"}));
}

struct TapeRow {
  char ch;
  const char* topic;  // nullptr: an operator (checked through the tape)
  const char* line;   // the operator line it writes after "2"
};
const TapeRow kTapeFocused[] = {
    {'+', nullptr, "+"},     {'-', nullptr, "-"},    {'*', nullptr, "x"},    {'/', nullptr, "/"},
    {'x', "x^y", nullptr},   {'X', "x^y", nullptr},  {'R', "Sto", nullptr},  {'S', "Rec", nullptr},
    {'F', "n!", nullptr},    {'a', "CE/C", nullptr}, {'%', "%", nullptr},    {'O', "Root", nullptr},
    {'h', "Hypot", nullptr}, {'p', "Perm", nullptr}, {'m', "Comb", nullptr}, {'L', "Log", nullptr},
    {'N', "Ln", nullptr},
};

TEST_F(KeysTest, TapeFocusedOnlyTheKeyMapApplies) {
  for (const TapeRow& r : kTapeFocused) {
    start();
    helpShown.clear();
    QWidget* tapeBox = w->tapeWidget();
    tapeBox->setFocus();
    ASSERT_TRUE(tapeBox->hasFocus());
    if (r.topic) {
      click("SpeedButton2");
      tapeBox->setFocus();
      QTest::keyClick(tapeBox, r.ch);
      ASSERT_EQ(helpShown.size(), 1u) << r.ch;
      EXPECT_EQ(helpShown[0], heading(r.topic)) << r.ch;
    } else {
      QTest::keyClick(tapeBox, '2');
      tapeBox->setFocus();
      QTest::keyClick(tapeBox, r.ch);
      EXPECT_EQ(tape(), (std::vector<std::string>{"2", r.line})) << r.ch;
    }
    w.reset();
  }
  // Characters only accelerators take do nothing in the tape.
  start();
  helpShown.clear();
  w->tapeWidget()->setFocus();
  click("SpeedButton2");
  w->tapeWidget()->setFocus();
  for (char c : std::string("YIQ|!^")) QTest::keyClick(w->tapeWidget(), c);
  EXPECT_TRUE(helpShown.empty());
  EXPECT_TRUE(w->helpMode());
}

TEST_F(KeysTest, AcceleratorsComeBeforeTheKeyMapInControlOrder) {
  start();
  // "I" is Pi's accelerator and Print's; Pi comes first.
  type("I");
  EXPECT_EQ(display(), "3.14159265358979");
  // "y" copies the tape (Copy), it is not in the key map.
  click("ButClear");
  w->tapeWidget()->clearTape();
  type("9");
  type("q");  // Sqrt
  EXPECT_EQ(display(), "3");
  EXPECT_EQ(tape(), (std::vector<std::string>{"Sqrt(9)", "= 3"}));
  type("y");
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains("Sqrt(9)") && copied.contains("= 3")) << copied.toStdString();
}

// Alt and an accelerator presses the first button that has it, as a typed
// accelerator does, wherever the focus is: Alt+I is Pi every time (Qt on its
// own would only move the focus between Pi and Print, which share "I",
// without pressing either), and a letter only one button has still presses
// that button.
TEST_F(KeysTest, AltWithAnAcceleratorPressesTheFirstButtonThatHasIt) {
  start();
  struct Case {
    const char* focus;  // object name of the focused control
  } cases[] = {{"ButtonEnte"}, {"But7"}, {"ButtonPrint"}, {"Tape"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    click("ButClear");
    QWidget* focus = w->findChild<QWidget*>(c.focus);
    ASSERT_NE(focus, nullptr);
    focus->setFocus();
    for (int i = 0; i < 2; ++i) {
      click("ButClear");
      QTest::keyClick(focus, Qt::Key_I, Qt::AltModifier);
      EXPECT_EQ(display(), "3.14159265358979") << "press " << i + 1;
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Print was pressed";
    }
  }
  // A letter of one button only: Alt+Q is Sqrt.
  click("ButClear");
  type("9");
  QTest::keyClick(b("ButtonEnte"), Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(display(), "3");
  // A letter no button has does nothing, and is not typed either.
  QTest::keyClick(b("ButtonEnte"), Qt::Key_Z, Qt::AltModifier);
  EXPECT_EQ(display(), "3");
}

// ---------------------------------------------------------------------------
// Help mode

TEST_F(KeysTest, HelpThenEqualsShowsItsTopicAndDoesNotEvaluate) {
  start();
  clicks({"But2", "ButPlus", "But3"});
  const auto tapeBefore = tape();
  click("SpeedButton2");
  EXPECT_TRUE(w->helpMode());
  EXPECT_FALSE(b("SpeedButton2")->isVisible());
  EXPECT_TRUE(b("SpeedButton1")->isVisible());
  click("ButtonEnte");
  EXPECT_EQ(helpShown, std::vector<std::string>{heading("=!")});
  EXPECT_FALSE(w->helpMode());
  EXPECT_TRUE(b("SpeedButton2")->isVisible());
  EXPECT_EQ(display(), "3");
  EXPECT_EQ(tape(), tapeBefore);
}

TEST_F(KeysTest, HelpThenDigitEntersItAndStaysInHelpMode) {
  start();
  click("SpeedButton2");
  click("But5");
  EXPECT_EQ(display(), "5");
  EXPECT_TRUE(helpShown.empty());
  EXPECT_TRUE(w->helpMode());
  click("ButSin");
  EXPECT_EQ(helpShown, std::vector<std::string>{heading("Sin")});
  EXPECT_FALSE(w->helpMode());
  EXPECT_EQ(display(), "5");
}

TEST_F(KeysTest, TrigTopicsFollowTheFunctionMode) {
  start();
  clicks({"ButTrigType", "ButTrigType"});  // "Type" -> "Trig" -> "Hyp"
  EXPECT_EQ(b("ButTrigType")->text(), "Hyp");
  struct Row {
    const char* key;
    const char* topic;
  };
  for (Row r : {Row{"ButSin", "Sinh"}, Row{"ButCos", "Cosh"}, Row{"ButTan", "Tanh"},
                Row{"ButarcSin", "aSinh"}, Row{"ButArcCos", "aCosh"}, Row{"ButArcTan", "aTanh"},
                Row{"ButTrigType", "Trig"}, Row{"ButDegRad", "Deg/Rad/Gra"}}) {
    helpShown.clear();
    click("SpeedButton2");
    click(r.key);
    EXPECT_EQ(helpShown, std::vector<std::string>{heading(r.topic)}) << r.key;
  }
  EXPECT_EQ(b("ButTrigType")->text(), "Hyp");  // nothing switched in help mode
}

TEST_F(KeysTest, HelpHelpShowsTheHelpTopicAndEndsHelpMode) {
  start();
  click("SpeedButton2");
  click("SpeedButton1");
  EXPECT_EQ(helpShown, std::vector<std::string>{heading("Help")});
  EXPECT_FALSE(w->helpMode());
  EXPECT_TRUE(b("SpeedButton2")->isVisible());
  EXPECT_TRUE(w->equalsButton()->hasFocus());
}

TEST_F(KeysTest, EveryKeyWithATopicShowsItInHelpMode) {
  const std::pair<const char*, const char*> rows[] = {
      {"ButtonClearTape", "CT"},
      {"ButtonPrint", "Print"},
      {"ButtonCopy", "Copy"},
      {"ButPlusMinus", "+/-"},
      {"ButStore", "Sto"},
      {"ButRecall", "Rec"},
      {"ButOneOverX", "1/x"},
      {"ButPercent", "%"},
      {"EPlusBut", "EE"},
      {"EMinusBut", "EE"},
      {"ButFactorial", "n!"},
      {"ButLn", "Ln"},
      {"ButSquare", "square"},
      {"ButAbsolute", "Absolute of x"},
      {"ButPi", "pi"},
      {"ButLog", "Log"},
      {"ButXtoY", "x^y"},
      {"ButRoot", "Root"},
      {"ButSquareRoot", "square root"},
      {"ButHypot", "Hypot"},
      {"ButPerm", "Perm"},
      {"ButComb", "Comb"},
      {"ClearMemBut", "Clr Mem"},
      {"ButDegRad", "Deg/Rad/Gra"},
      {"ButTrigType", "Trig"},
      {"ButSin", "Sin"},
      {"ButCos", "Cos"},
      {"ButTan", "Tan"},
      {"ButarcSin", "aSin"},
      {"ButArcCos", "aCos"},
      {"ButArcTan", "aTan"},
      {"TapeBut", "Tape"},
      {"PlacesBut", "Display"},
      {"HintBut", "Hint"},
      {"ButClear", "CE/C"},
      {"AreaBut", "Area"},
      {"VolumeBut", "Volume"},
      {"SurfaceAreaBut", "Surface"},
      {"CurrencyBut", "Currency"},
      {"LoanBut", "Loans"},
      {"ColorButton3", "Dividend"},
      {"ColorButton5", "Financial"},
      {"ProfitLossBut", "Profit"},
      {"ColorButton7", "Interest"},
      {"ColorButton8", "Investment"},
  };
  start();
  for (auto [key, topic] : rows) {
    helpShown.clear();
    click("SpeedButton2");
    click(key);
    EXPECT_EQ(helpShown, std::vector<std::string>{heading(topic)}) << key;
    EXPECT_FALSE(w->helpMode()) << key;
  }
  // Nothing acted: switches unchanged, no tape line, window as wide as before.
  EXPECT_TRUE(w->hintsOn());
  EXPECT_TRUE(w->tapeShown());
  EXPECT_EQ(w->outerWidth(), 403);
  EXPECT_EQ(b("PlacesBut")->text(), "Fin");
  EXPECT_TRUE(tape().empty());
  EXPECT_FALSE(w->engine().storeSelected());
}

TEST_F(KeysTest, KeysWithoutTopicActInHelpMode) {
  start();
  click("SpeedButton2");
  clicks({"But7", "ButDot", "But5", "ButMultiply", "But2", "ButPlus", "But1", "ButMinus", "But4",
          "ButDivide", "But2"});
  EXPECT_TRUE(helpShown.empty());
  EXPECT_TRUE(w->helpMode());
  EXPECT_EQ(tape(), (std::vector<std::string>{"7.5", "x", "2", "+", "1", "-", "4", "/"}));
  EXPECT_EQ(display(), "2");
}

}  // namespace
}  // namespace tvx::test
