// The dividend window driven as a user drives it.
#include "finance/dividendform.h"
#include "tests/finance/form_fixture.h"

using namespace tvx;
using tvx::test::BoxRecorder;

namespace {

// The form is a member, so each test starts from a freshly built window.
class DividendWindow : public tvx::test::FinanceFormTest {
 protected:
  TDividendForm form;
};

}  // namespace

// Before any solve, Yield is the chosen item, so its field is read-only and the other two accept
// at most 13 typed characters; all three start empty.
TEST_F(DividendWindow, OpensOnYieldAndStaysOnTop) {
  EXPECT_EQ(form.windowTitle(), "Dividend Calculator");
  EXPECT_TRUE(radio(form, "Yield (%):")->isChecked());
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(get(form, "YieldEnter")->isReadOnly());
  EXPECT_EQ(get(form, "DivEnter")->typingLimit(), 13);
  EXPECT_EQ(get(form, "PriceEnter")->typingLimit(), 13);
  for (const char* name : {"DivEnter", "PriceEnter", "YieldEnter"})
    EXPECT_EQ(text(form, name), "") << name;
}

// The solves run in sequence on one window, so each step inherits the fields the previous one
// left. The 5 solved from 2.5 / 50 later gives 5 × 40 / 100 = 2.00, and then 3 / 5 × 100 = 60.00.
TEST_F(DividendWindow, ExamplesThroughTheWindow) {
  open(form);
  type(form, "DivEnter", "1");
  type(form, "PriceEnter", "28");
  click(form, "DivSolveButton");
  EXPECT_EQ(text(form, "YieldEnter"), "3.571428571");

  type(form, "DivEnter", "2.5");
  type(form, "PriceEnter", "50");
  click(form, "DivSolveButton");
  EXPECT_EQ(text(form, "YieldEnter"), "5");

  // The yield an earlier Solve wrote is the only way to have one.
  choose(form, "Dividend ($):");
  type(form, "PriceEnter", "40");
  click(form, "DivSolveButton");
  EXPECT_EQ(text(form, "DivEnter"), "2.00");

  choose(form, "Price per Share ($):");
  type(form, "DivEnter", "3");
  click(form, "DivSolveButton");
  EXPECT_EQ(text(form, "PriceEnter"), "60.00");

  // Each success appends a four-line block of the fields after that solve, which is why the stored
  // yield of 5 repeats in the last three blocks.
  const std::vector<std::string> expected = {"------ Dividend ------",     "Dividend ($): 1",
                                             "Price per Share ($): 28",    "Yield (%): 3.571428571",
                                             "------ Dividend ------",     "Dividend ($): 2.5",
                                             "Price per Share ($): 50",    "Yield (%): 5",
                                             "------ Dividend ------",     "Dividend ($): 2.00",
                                             "Price per Share ($): 40",    "Yield (%): 5",
                                             "------ Dividend ------",     "Dividend ($): 3",
                                             "Price per Share ($): 60.00", "Yield (%): 5"};
  EXPECT_EQ(tape(), expected);
}

// Each refused solve shows an ERROR! box with the module text and changes no field. The yield is
// still empty for the first two solves, and a price of 0 triggers the third.
TEST_F(DividendWindow, MessagesAndErrors) {
  open(form);
  {
    BoxRecorder rec;
    choose(form, "Dividend ($):");  // right after opening: no yield yet
    type(form, "PriceEnter", "40");
    click(form, "DivSolveButton");
    choose(form, "Price per Share ($):");
    type(form, "DivEnter", "1");
    click(form, "DivSolveButton");
    choose(form, "Yield (%):");
    type(form, "PriceEnter", "0");
    click(form, "DivSolveButton");
    ASSERT_EQ(rec.boxes.size(), 3u);
    EXPECT_EQ(rec.boxes[0].text,
              "You must enter non-zero values in the \"Yield\" and \"Price per Share\" fields.");
    EXPECT_EQ(rec.boxes[1].text,
              "You must enter non-zero values in the \"Yield\" and \"Dividend\" fields.");
    EXPECT_EQ(rec.boxes[2].text,
              "You must enter non-zero values in the \"Dividend\" and \"Price per Share\" fields.");
    for (const auto& b : rec.boxes) EXPECT_EQ(b.title, "ERROR!");
  }
  {
    // Faults in arithmetic or parsing go to the general error list, whose texts end with a period
    // that the exception texts lack, and YieldEnter stays empty.
    BoxRecorder rec;
    type(form, "PriceEnter", "0.00");
    click(form, "DivSolveButton");
    type(form, "PriceEnter", "12a");
    click(form, "DivSolveButton");
    EXPECT_EQ(rec.errors, (std::vector<std::string>{"Floating point division by zero.",
                                                    "'12a' is not a valid floating point value."}));
    EXPECT_EQ(text(form, "YieldEnter"), "");
  }
  // No solve in this test succeeded, so the tape never received a block.
  EXPECT_TRUE(tape().empty());
}

TEST_F(DividendWindow, TypingStopsAtThirteenCharactersButResultsShowInFull) {
  open(form);
  auto* price = get(form, "PriceEnter");
  price->setFocus();
  // Only the first thirteen of these seventeen keystrokes land in the field.
  QTest::keyClicks(price, "12345678901234567");
  EXPECT_EQ(price->fieldText(), "1234567890123");
  type(form, "DivEnter", "1");
  click(form, "DivSolveButton");
  // 1 / 1234567890123 × 100 = 8.1000000737…E-11, shown to ten significant digits.
  EXPECT_EQ(text(form, "YieldEnter"), "8.100000073E-11");
  type(form, "PriceEnter", "0.000001");
  type(form, "DivEnter", "1234567");
  click(form, "DivSolveButton");
  // 1234567 / 0.000001 × 100 = 1.234567E14; the zeros after the last significant digit are
  // dropped.
  EXPECT_EQ(text(form, "YieldEnter"), "1.234567E14");
  choose(form, "Price per Share ($):");
  // With Price chosen, the yield field accepts typing again, and the dividend still holds 1234567,
  // so the price is 1234567 / 0.0000123 × 100.
  type(form, "YieldEnter", "0.0000123");
  click(form, "DivSolveButton");
  // More than ten whole digits: general(10), longer than the typing limit.
  EXPECT_EQ(text(form, "PriceEnter"), "1.003713008E13");
}
