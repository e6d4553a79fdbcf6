/*
 * Checks the help file reader (readHelpTopic, helpFilePath, helpHeading) against small help files
 * written into a fresh temporary folder for each test. SetUp names the folder after the process id
 * and the test, clears and recreates it, and points file_ at the help file path inside it. Each
 * test writes its text with write() before it reads topics. Together the tests fix the reader's
 * contract: 50 lines, key n at index n-1, section names in any case, any line end, NUL bytes
 * inside the file, and empty lines without blocking for files that are missing or not regular.
 */
#include "help/helpfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

namespace fs = std::filesystem;

class HelpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid and the test name keep concurrent runs and separate tests out of each other's
    // folders. remove_all first clears whatever a crashed run left behind.
    dir_ = fs::temp_directory_path() /
           ("tivadex-help-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The path comes from helpFilePath itself, so the tests read the same file name the program
    // uses (CALC.ELP, see the next test).
    file_ = helpFilePath(dir_.string());
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& text) {
    // Binary mode writes "\r\n" and a bare "\r" unchanged, which the line-end tests depend on.
    std::ofstream out(file_, std::ios::binary);
    out << text;
  }
  fs::path dir_;
  std::string file_;
};

TEST_F(HelpFileTest, FileLivesInTheGivenFolder) {
  EXPECT_EQ(helpFilePath("/opt/tivadex"), "/opt/tivadex/CALC.ELP");
  EXPECT_EQ(helpFilePath("/opt/tivadex/"), "/opt/tivadex/CALC.ELP");
  // An empty folder gives the bare file name, with no leading slash.
  EXPECT_EQ(helpFilePath(""), "CALC.ELP");
}

TEST_F(HelpFileTest, MissingKeysAreEmptyLines) {
  write("[Sin]\r\n1=First line\r\n2=Second line\r\n5=Fifth line\r\n");
  const std::vector<std::string> lines = readHelpTopic(file_, "Sin");
  // Key 5 lands at index 4. Keys 3 and 4 are absent, so indices 2 and 3 come back as "" and not as
  // a shorter vector.
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[0], "First line");
  EXPECT_EQ(lines[1], "Second line");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Fifth line");
  for (std::size_t i = 5; i < 50; ++i) EXPECT_EQ(lines[i], "") << i;
}

TEST_F(HelpFileTest, SectionNamesWithSignsAndAnyCase) {
  write("[=!]\n1=Equals\n[deg/rad/gra]\n1=Angle units\n[EE]\n1=Exponent\n");
  EXPECT_EQ(readHelpTopic(file_, "=!")[0], "Equals");
  EXPECT_EQ(readHelpTopic(file_, "Deg/Rad/Gra")[0], "Angle units");
  EXPECT_EQ(readHelpTopic(file_, "ee")[0], "Exponent");
}

TEST_F(HelpFileTest, KeysBeyondFiftyAreNeverRead) {
  // Key 50 maps to index 49. Keys 51 and 0 fall outside 1..50 and leave no trace.
  write("[Log]\n50=last\n51=too far\n0=too early\n");
  const auto lines = readHelpTopic(file_, "Log");
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[49], "last");
  for (std::size_t i = 0; i < 49; ++i) EXPECT_EQ(lines[i], "") << i;
}

TEST_F(HelpFileTest, MissingSectionOrFileGivesFiftyEmptyLines) {
  write("[Sin]\n1=x\n");
  // A missing section and a missing file both give 50 empty strings, with no error to tell them
  // apart.
  EXPECT_EQ(readHelpTopic(file_, "Cos"), std::vector<std::string>(50));
  EXPECT_EQ(readHelpTopic((dir_ / "nothere" / "CALC.ELP").string(), "Sin"),
            std::vector<std::string>(50));
}

TEST_F(HelpFileTest, HeadingFramesTheTopic) {
  EXPECT_EQ(helpHeading("Sin"), "*** Sin ***");
  EXPECT_EQ(helpHeading("=!"), "*** =! ***");
  EXPECT_EQ(helpHeading("Group Creation"), "*** Group Creation ***");
}

// A help file saved by an old Mac editor (lines ended by a CR alone), or one
// mixing the three line ends, still gives every topic line by line.
TEST_F(HelpFileTest, EveryKindOfLineEndSeparatesTheLines) {
  // The first text uses only CR. The second mixes CRLF, CR and LF and ends without a line end.
  for (const char* text : {"[Sin]\r1=First line\r2=Second line\r[Cos]\r1=Cosine\r",
                           "[Sin]\r\n1=First line\r2=Second line\n[Cos]\r1=Cosine"}) {
    write(text);
    const std::vector<std::string> sin = readHelpTopic(file_, "Sin");
    EXPECT_EQ(sin[0], "First line");
    EXPECT_EQ(sin[1], "Second line");
    EXPECT_EQ(sin[2], "");
    EXPECT_EQ(readHelpTopic(file_, "Cos")[0], "Cosine");
  }
}

TEST_F(HelpFileTest, TopicsAfterANulByteAreRead) {
  // Appending the char '\0' to a std::string keeps the NUL inside the data, where a string literal
  // would end at it.
  write(std::string("[Sin]\r\n1=Sine\r\n") + '\0' + "[Cos]\r\n1=Cosine\r\n2=of x\r\n");
  EXPECT_EQ(readHelpTopic(file_, "Sin")[0], "Sine");
  const auto cos = readHelpTopic(file_, "Cos");
  EXPECT_EQ(cos[0], "Cosine");
  EXPECT_EQ(cos[1], "of x");
}

TEST_F(HelpFileTest, FifoFolderOrDeviceGivesFiftyEmptyLinesWithoutBlocking) {
  // A FIFO opened for reading would wait for a writer for good.
  ::alarm(30);
  // alarm(30) turns a reader that blocks into a SIGALRM that kills the test run, so it fails
  // instead of hanging. alarm(0) cancels it afterwards. mkfifo must succeed for the check to mean
  // anything.
  ASSERT_EQ(::mkfifo(file_.c_str(), 0644), 0);
  EXPECT_EQ(readHelpTopic(file_, "Sin"), std::vector<std::string>(kHelpLines));
  fs::remove(file_);
  // Once the FIFO is gone, a folder takes the file's name. /dev/zero is a device that never
  // reaches end of file.
  fs::create_directory(file_);
  EXPECT_EQ(readHelpTopic(file_, "Sin"), std::vector<std::string>(kHelpLines));
  EXPECT_EQ(readHelpTopic("/dev/zero", "Sin"), std::vector<std::string>(kHelpLines));
  ::alarm(0);
}

}  // namespace
}  // namespace tvx
