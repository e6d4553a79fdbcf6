// The pricing window driven as a user drives it.
#include "finance/pricingform.h"
#include "tests/finance/form_fixture.h"

using namespace tvx;
using tvx::test::BoxRecorder;

namespace {

// Each test gets a fresh pricing window; the helpers this class inherits find its controls by
// object name or caption.
class PricingWindow : public tvx::test::FinanceFormTest {
 protected:
  // Types the three entries by object name, in cost, selling price, margin order.
  void fill(const char* cost, const char* sell, const char* margin) {
    type(form, "CostEnter", cost);
    type(form, "SellEnter", sell);
    type(form, "ProfitEnter", margin);
  }
  TPricingForm form;
};

}  // namespace

TEST_F(PricingWindow, ExamplesThroughTheWindow) {
  // Before opening: the title, Cost chosen by default, and a maximize button in the frame.
  EXPECT_EQ(form.windowTitle(), "Pricing and Profit");
  EXPECT_TRUE(radio(form, "Cost ($):")->isChecked());
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  open(form);
  struct Row {
    const char* item;
    const char* cost;
    const char* sell;
    const char* margin;
    const char* field;
    const char* result;
  };
  // The last row solves for cost with a "0.0" margin, so the cost equals the selling price: 40 →
  // 40.00.
  const Row rows[] = {
      {"Profit Margin (%):", "80", "100", "", "ProfitEnter", "20.000"},
      {"Selling Price ($):", "80", "", "20", "SellEnter", "100.00"},
      {"Cost ($):", "", "100", "25", "CostEnter", "75.00"},
      {"Profit Margin (%):", "100", "80", "", "ProfitEnter", "-25.000"},
      {"Cost ($):", "", "40", "0.0", "CostEnter", "40.00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.result);
    // Each row picks the item by its radio caption, types, solves, and reads back only the solved
    // field.
    choose(form, row.item);
    fill(row.cost, row.sell, row.margin);
    click(form, "SolveButton");
    EXPECT_EQ(text(form, row.field), row.result);
  }
  // The tape gets four lines per solve, so five solves give twenty. Index 12 begins the fourth
  // block, and its last line, 15, holds the -25.000 margin from (80-100)/80.
  const std::vector<std::string> first = {"------ Profit/Loss ------", "Cost ($): 80",
                                          "Selling Price ($): 100", "Profit Margin (%): 20.000"};
  const std::vector<std::string> lines = tape();
  ASSERT_EQ(lines.size(), 4u * 5);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), first);
  EXPECT_EQ(lines.at(12), "------ Profit/Loss ------");
  EXPECT_EQ(lines.at(15), "Profit Margin (%): -25.000");
}

// Missing fields are reported in boxes titled "ERROR!" carrying the message. Faults are reported
// as errors with a full stop added. Neither kind writes a field or adds to the tape.
TEST_F(PricingWindow, MessagesAndErrors) {
  open(form);
  {
    BoxRecorder rec;
    fill("", "100", "0");
    click(form, "SolveButton");
    choose(form, "Selling Price ($):");
    fill("80", "", "");
    click(form, "SolveButton");
    // With a cost of "0", solving for the margin still names both Selling Price and Cost as
    // missing.
    choose(form, "Profit Margin (%):");
    fill("0", "100", "");
    click(form, "SolveButton");
    ASSERT_EQ(rec.boxes.size(), 3u);
    EXPECT_EQ(rec.boxes[0].text,
              "You must enter values in the \"Selling Price\" and \"Profit Margin\" fields");
    EXPECT_EQ(rec.boxes[1].text,
              "You must enter values in the \"Cost\" and \"Profit Margin\" fields");
    EXPECT_EQ(rec.boxes[2].text,
              "You must enter values in the \"Selling Price\" and \"Cost\" fields");
    for (const auto& b : rec.boxes) EXPECT_EQ(b.title, "ERROR!");
    EXPECT_EQ(text(form, "ProfitEnter"), "");
  }
  {
    // Margin is still chosen here, so a "0.0" selling price divides by zero. Selling Price with a
    // 100 margin then divides by 1-1, and "abc" cannot be read.
    BoxRecorder rec;
    fill("80", "0.0", "");
    click(form, "SolveButton");
    choose(form, "Selling Price ($):");
    fill("80", "", "100");
    click(form, "SolveButton");
    fill("80", "", "abc");
    click(form, "SolveButton");
    EXPECT_EQ(rec.errors, (std::vector<std::string>{"Floating point division by zero.",
                                                    "Floating point division by zero.",
                                                    "'abc' is not a valid floating point value."}));
    EXPECT_EQ(text(form, "SellEnter"), "");
  }
  EXPECT_TRUE(tape().empty());
}
