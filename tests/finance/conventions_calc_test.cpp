// The shared rules of the financial calculations: field tests, reading,
// period lists, rate per period, caption lines and tape blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/conventions.h"
#include "platform/errors.h"
#include "tape/tapesink.h"

namespace tvx {
namespace {

// One row of the field tests: a text, and what present() and given() are expected to return for
// it.
struct FieldTestRow {
  const char* text;
  bool present;
  bool given;
};

TEST(FinanceConventions, PresentAndGivenLookAtTheTextNotTheValue) {
  // The rows show that both tests read the text, not its value. Empty is neither; a lone "0" is
  // present but not given; "0.0", "00", "-0" and even "." are given. Only the first line counts,
  // so "0\n5" acts as "0" and "\n5" as empty.
  const FieldTestRow rows[] = {
      {"", false, false},    {"0", true, false}, {"0.0", true, true}, {"00", true, true},
      {"0.00", true, true},  {"12", true, true}, {"-0", true, true},  {"0\n5", true, false},
      {"\n5", false, false}, {".", true, true},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(present(r.text), r.present) << "'" << r.text << "'";
    EXPECT_EQ(given(r.text), r.given) << "'" << r.text << "'";
  }
}

TEST(FinanceConventions, ReadingConvertsOnlyPresentFields) {
  EXPECT_FALSE(readPresent("").has_value());
  ASSERT_TRUE(readPresent("12.5").has_value());
  EXPECT_EQ(readPresent("12.5")->v(), 12.5L);
  EXPECT_EQ(readPresent("0")->v(), 0.0L);
  EXPECT_EQ(readPresent("7\nrest")->v(), 7.0L);  // the first line only
  // valueOr0 turns the empty optional of a blank field into 0.
  EXPECT_EQ(valueOr0(readPresent("")).v(), 0.0L);
}

TEST(FinanceConventions, ReadingATextThatIsNotANumberFailsWithItsText) {
  // None of these texts parses as a number; the ConvertError text quotes each one exactly and ends
  // without a full stop.
  for (const char* text : {".", "1.2.3", "-", "12a"}) {
    try {
      (void)readPresent(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()),
                "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
}

TEST(FinanceConventions, PeriodListsInTheirOrder) {
  // Both lists are checked entry by entry, and their stored order is alphabetical by name, not by
  // period length.
  const std::vector<std::pair<std::string, int>> standard = {
      {"Annual", 1},    {"Day (360)", 360}, {"Day (365)", 365}, {"Monthly", 12},
      {"Quarterly", 4}, {"Semi-Annual", 2}, {"Weekly", 52}};
  ASSERT_EQ(kStandardPeriods.size(), standard.size());
  for (size_t i = 0; i < standard.size(); ++i) {
    EXPECT_EQ(kStandardPeriods[i].name, standard[i].first);
    EXPECT_EQ(kStandardPeriods[i].perYear, standard[i].second);
  }
  const std::vector<std::pair<std::string, int>> investment = {
      {"Annually", 1},      {"Bi-Monthly", 6},    {"Bi-Weekly", 26},
      {"Monthly", 12},      {"Quarterly", 4},     {"Semi-Annually", 2},
      {"Semi-Monthly", 24}, {"Semi-Weekly", 104}, {"Weekly", 52}};
  ASSERT_EQ(kInvestmentPeriods.size(), investment.size());
  for (size_t i = 0; i < investment.size(); ++i) {
    EXPECT_EQ(kInvestmentPeriods[i].name, investment[i].first);
    EXPECT_EQ(kInvestmentPeriods[i].perYear, investment[i].second);
  }
  EXPECT_EQ(periodNames(kStandardPeriods).front(), "Annual");
  EXPECT_EQ(periodNames(kInvestmentPeriods).back(), "Weekly");
}

TEST(FinanceConventions, RatePerPeriodIsPercentTimesOneHundredthOverM) {
  // The expected value is built in the same order, percent times 0.01 and then divided by m, so
  // exact equality holds: 12 percent monthly gives 0.01.
  EXPECT_EQ(ratePerPeriod(Ext(12), 12).v(), (12.0L * 0.01L) / 12.0L);
  EXPECT_EQ(ratePerPeriod(Ext(5), 1).v(), 5.0L * 0.01L);
  EXPECT_EQ(ratePerPeriod(Ext(0), 365).v(), 0.0L);
}

TEST(FinanceConventions, ResultForms) {
  // With 2 decimals, 1234.5678 rounds to 1234.57, but 12345678901 with arguments 10 and 2 comes
  // out in exponent form. generalResult with 3 keeps three significant digits: 12.6825 gives 12.7
  // and 1234 gives 1.23E3.
  EXPECT_EQ(fixedResult(Ext(1234.5678L), 10, 2), "1234.57");
  EXPECT_EQ(fixedResult(Ext(0), 10, 2), "0.00");
  EXPECT_EQ(fixedResult(Ext(7.5L), 8, 3), "7.500");
  EXPECT_EQ(fixedResult(Ext(1), 8, 4), "1.0000");
  EXPECT_EQ(fixedResult(Ext(12345678901.0L), 10, 2), "1.23456789E10");
  EXPECT_EQ(generalResult(Ext(12.6825L), 3), "12.7");
  EXPECT_EQ(generalResult(Ext(1234), 3), "1.23E3");
}

TEST(FinanceConventions, CaptionLineIsLabelSpaceFirstLine) {
  // One space is always added, so a label ending in a space gives two. An empty value leaves a
  // trailing space, and a value with line breaks gives only its first line.
  EXPECT_EQ(captionLine("Principal ($):", "10000.00"), "Principal ($): 10000.00");
  EXPECT_EQ(captionLine("After Payment Number: ", "12"), "After Payment Number:  12");
  EXPECT_EQ(captionLine("Future Value ($):", ""), "Future Value ($): ");
  EXPECT_EQ(captionLine("Payment ($):", "5\nsecond line"), "Payment ($): 5");
}

TEST(FinanceConventions, TapeBlockFollowsTheTapeWriter) {
  TapeBlock block;
  // Empty arguments are dropped from a call that has others, but call("") alone adds one blank
  // line. So the three calls give A, C, a blank line, H and x.
  block.call("A", "", "C", "", "").call("").call("H", "x");
  const std::vector<std::string> expected = {"A", "C", "", "H", "x"};
  EXPECT_EQ(block.lines(), expected);
  VectorTape tape;
  tape.appendLine("before");
  block.appendTo(tape);
  std::vector<std::string> onTape = {"before"};
  onTape.insert(onTape.end(), expected.begin(), expected.end());
  EXPECT_EQ(tape.lines(), onTape);
}

TEST(FinanceConventions, TapeBlockLinesAreCutTo255Characters) {
  TapeBlock block;
  // "Principal ($): " is 15 characters, so with 260 nines the caption line is 275 long. Both lines
  // are cut at the end to 255, and the block holds the same cut lines as the tape.
  block.call(std::string(300, 'a'), captionLine("Principal ($):", std::string(260, '9')));
  VectorTape tape;
  block.appendTo(tape);
  ASSERT_EQ(tape.lines().size(), 2u);
  EXPECT_EQ(tape.lines()[0], std::string(255, 'a'));
  EXPECT_EQ(tape.lines()[1].size(), 255u);
  EXPECT_EQ(tape.lines()[1].rfind("Principal ($): 9", 0), 0u);
  EXPECT_EQ(block.lines(), tape.lines());
}

TEST(FinanceConventions, SolveResultError) {
  // A default SolveResult has not failed; error() builds a failed one with no tape lines.
  SolveResult ok;
  EXPECT_FALSE(ok.failed());
  SolveResult bad = SolveResult::error("You must enter values");
  EXPECT_TRUE(bad.failed());
  EXPECT_TRUE(bad.tape.empty());
}

}  // namespace
}  // namespace tvx
