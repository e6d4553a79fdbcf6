/*
 * Checks that writeTape appends lines to a tape and that cutToChars shortens text by characters.
 * The tests show that writeTape always writes the first of its five lines and writes each later
 * line only if it is non-empty. They also show that every written line is cut to 255 characters.
 */
#include "tape/tapewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using Lines = std::vector<std::string>;

struct WriterCase {
  const char* name;
  Lines given;  // always five lines
  Lines appended;
};

class TapeWriterTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(TapeWriterTest, AppendsFirstLineAlwaysAndOthersWhenNotEmpty) {
  const WriterCase& c = GetParam();
  VectorTape tape;
  // The existing "before" line shows that writeTape appends to the tape and leaves earlier lines
  // in place.
  tape.appendLine("before");
  writeTape(tape, c.given[0], c.given[1], c.given[2], c.given[3], c.given[4]);
  Lines expected = {"before"};
  expected.insert(expected.end(), c.appended.begin(), c.appended.end());
  EXPECT_EQ(tape.lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TapeWriterTest,
    ::testing::Values(WriterCase{"GapsSkipped", {"A", "", "C", "", ""}, {"A", "C"}},
                      WriterCase{"EmptyFirstLineKept", {"", "", "", "", ""}, {""}},
                      WriterCase{"EmptyFirstThenOthers", {"", "B", "", "", "E"}, {"", "B", "E"}},
                      WriterCase{"AllFive", {"1", "2", "3", "4", "5"}, {"1", "2", "3", "4", "5"}},
                      WriterCase{"BlankIsNotEmpty", {"x", " ", "", "", ""}, {"x", " "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Arguments left out act like empty lines, so only the lines actually passed are written.
TEST(TapeWriter, DefaultsWriteOnlyTheFirstLine) {
  VectorTape tape;
  writeTape(tape, "Loan");
  writeTape(tape, "Payment", "12.50");
  EXPECT_EQ(tape.lines(), (Lines{"Loan", "Payment", "12.50"}));
}

TEST(TapeWriter, CutsEveryLineTo255Characters) {
  VectorTape tape;
  const std::string longLine(300, 'a');
  const std::string exact(255, 'b');
  // The empty second argument is skipped, so three lines result, and the 256-character line loses
  // one character.
  writeTape(tape, longLine, "", exact, std::string(256, 'c'));
  const Lines lines = tape.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(255, 'a'));
  EXPECT_EQ(lines[1], exact);
  EXPECT_EQ(lines[2], std::string(255, 'c'));
}

TEST(TapeWriter, CutCountsCharactersNotBytes) {
  // 254 plain characters and then two-byte characters: the cut keeps whole
  // characters only.
  const std::string text = std::string(254, 'x') + "²²²";
  // The 254 plain characters plus one "²" make 255 characters, so the other two "²" are dropped.
  EXPECT_EQ(cutToChars(text, 255), std::string(254, 'x') + "²");
  EXPECT_EQ(cutToChars("(3)²", 255), "(3)²");
  EXPECT_EQ(cutToChars("", 255), "");
}

}  // namespace
}  // namespace tvx
