#include "tape/tapefile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/errors.h"
#include "tests/support/unprivileged.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeAll(const fs::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary);
  out << s;
}

// Each test runs in a fresh temporary directory as its current directory,
// where the tape file is looked for.
class TapeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("tivadex-tapefile-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  fs::path dir_, old_;
};

TEST_F(TapeFileTest, CreatesTheFileWithCrLfLines) {
  TapeFile file;
  EXPECT_EQ(file.path(), "CALCULAT.TXT");
  EXPECT_EQ(file.append({"12.5", "+", "", "= 15"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll(dir_ / "CALCULAT.TXT"), "12.5\r\n+\r\n\r\n= 15\r\n");
}

TEST_F(TapeFileTest, PrintingTwiceAppendsBothCopies) {
  TapeFile file;
  file.noteSize();
  ASSERT_EQ(file.append({"1", "+"}), TapeFile::Result::Written);
  ASSERT_EQ(file.append({"1", "+"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.TXT"), "1\r\n+\r\n1\r\n+\r\n");
}

TEST_F(TapeFileTest, KeepsWhatWasThereBefore) {
  writeAll("CALCULAT.TXT", "old\r\n");
  TapeFile file;
  file.noteSize();
  ASSERT_EQ(file.append({"new"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.TXT"), "old\r\nnew\r\n");
}

TEST_F(TapeFileTest, BigFileAtStartIsEmptiedByTheFirstPrintOnly) {
  writeAll("CALCULAT.TXT", std::string(130000, 'z'));
  TapeFile file;
  EXPECT_FALSE(file.bigFileNote());
  file.noteSize();  // the first activation
  EXPECT_TRUE(file.bigFileNote());
  ASSERT_EQ(file.append({"A", "B"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.TXT"), "A\r\nB\r\n");
  // The note stays until the next activation, but the file is small now.
  ASSERT_EQ(file.append({"C"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.TXT"), "A\r\nB\r\nC\r\n");
}

TEST_F(TapeFileTest, LimitIs125000Bytes) {
  struct Row {
    std::size_t size;
    bool emptied;
  };
  for (const Row& row : {Row{125000, false}, Row{125001, true}}) {
    writeAll("CALCULAT.TXT", std::string(row.size, 'z'));
    TapeFile file;
    file.noteSize();
    EXPECT_EQ(file.bigFileNote(), row.emptied) << row.size;
    ASSERT_EQ(file.append({"x"}), TapeFile::Result::Written);
    EXPECT_EQ(fs::file_size("CALCULAT.TXT"), row.emptied ? 3u : row.size + 3) << row.size;
  }
}

TEST_F(TapeFileTest, FileGrowingPastTheLimitDuringARunIsKept) {
  writeAll("CALCULAT.TXT", std::string(124990, 'z'));
  TapeFile file;
  file.noteSize();
  ASSERT_EQ(file.append({"0123456789", "0123456789"}), TapeFile::Result::Written);
  ASSERT_GT(fs::file_size("CALCULAT.TXT"), 125000u);
  // No activation in between: the note is still off, so nothing is emptied.
  ASSERT_EQ(file.append({"more"}), TapeFile::Result::Written);
  EXPECT_EQ(fs::file_size("CALCULAT.TXT"), 124990u + 24 + 6);
  // A later activation notes the size; the next print empties the file.
  file.noteSize();
  ASSERT_EQ(file.append({"fresh"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.TXT"), "fresh\r\n");
}

TEST_F(TapeFileTest, NoteKeptWhenTheFileIsGone) {
  writeAll("CALCULAT.TXT", std::string(130000, 'z'));
  TapeFile file;
  file.noteSize();
  fs::remove("CALCULAT.TXT");
  file.noteSize();
  EXPECT_TRUE(file.bigFileNote());
}

TEST_F(TapeFileTest, FileThatCannotBeOpenedIsLeftAlone) {
  fs::create_directory("CALCULAT.TXT");  // exists, but cannot be opened as a file
  TapeFile file;
  EXPECT_EQ(file.append({"A"}), TapeFile::Result::CannotOpen);
  EXPECT_EQ(TapeFile::message(TapeFile::Result::CannotOpen),
            "Error. Cannot open file CALCULAT.TXT.");
  EXPECT_TRUE(fs::is_directory("CALCULAT.TXT"));
  EXPECT_TRUE(fs::is_empty("CALCULAT.TXT"));
}

TEST_F(TapeFileTest, FileThatCannotBeCreatedIsReported) {
  // A link to a folder that does not exist: there is no file, and creating
  // one fails even for the superuser.
  fs::create_symlink(dir_ / "missing" / "CALCULAT.TXT", "CALCULAT.TXT");
  TapeFile file;
  EXPECT_EQ(file.append({"A"}), TapeFile::Result::CannotCreate);
  EXPECT_EQ(TapeFile::message(TapeFile::Result::CannotCreate),
            "Error. Cannot create file CALCULAT.TXT.");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(TapeFileTest, FileThatCannotBeEmptiedKeepsItsContent) {
  // A link is emptied where it leads (after its content was copied).
  const std::string big(130000, 'z');
  writeAll(dir_ / "kept.txt", big);
  fs::create_symlink(dir_ / "kept.txt", "CALCULAT.TXT");
  TapeFile file;
  file.noteSize();
  TapeFile::failNextEmptyForTesting();
  EXPECT_EQ(file.append({"A"}), TapeFile::Result::CannotEmpty);
  EXPECT_EQ(TapeFile::message(TapeFile::Result::CannotEmpty),
            "Error. Cannot empty file CALCULAT.TXT.");
  EXPECT_EQ(readAll("CALCULAT.TXT"), big);
}

// A day's worth of tape lines, past the limit.
std::string bigTape() {
  std::string s;
  for (int i = 0; s.size() <= kTapeFileMaxBytes; ++i) s += "= " + std::to_string(i) + "\r\n";
  return s;
}

TEST_F(TapeFileTest, EmptyingMovesTheOldLinesToCalculatOld) {
  const std::string big = bigTape();
  writeAll("CALCULAT.TXT", big);
  writeAll("CALCULAT.OLD", "an older generation\r\n");
  fs::permissions("CALCULAT.TXT", fs::perms(0640));
  TapeFile file;
  file.noteSize();
  EXPECT_EQ(file.oldPath(), "CALCULAT.OLD");
  ASSERT_EQ(file.append({"A", "B"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.OLD"), big);
  EXPECT_EQ(readAll("CALCULAT.TXT"), "A\r\nB\r\n");
  EXPECT_EQ(fs::status("CALCULAT.TXT").permissions(), fs::perms(0640));
  // The next print appends to the fresh file; the old lines stay put.
  ASSERT_EQ(file.append({"C"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.TXT"), "A\r\nB\r\nC\r\n");
  EXPECT_EQ(readAll("CALCULAT.OLD"), big);
  // No temporary file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(TapeFileTest, TapeFileInAnotherFolderKeepsItsOldLinesThere) {
  fs::create_directory("day");
  const std::string big = bigTape();
  writeAll("day/CALCULAT.TXT", big);
  TapeFile file((dir_ / "day" / "CALCULAT.TXT").string());
  EXPECT_EQ(file.oldPath(), (dir_ / "day" / "CALCULAT.OLD").string());
  file.noteSize();
  ASSERT_EQ(file.append({"A"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("day/CALCULAT.OLD"), big);
  EXPECT_EQ(readAll("day/CALCULAT.TXT"), "A\r\n");
  EXPECT_FALSE(fs::exists("CALCULAT.OLD"));
}

TEST_F(TapeFileTest, LinkedTapeFileStaysALinkAndItsLinesAreCopied) {
  const std::string big = bigTape();
  fs::create_directory("elsewhere");
  writeAll("elsewhere/tape.txt", big);
  fs::create_symlink(dir_ / "elsewhere" / "tape.txt", "CALCULAT.TXT");
  TapeFile file;
  file.noteSize();
  ASSERT_EQ(file.append({"A"}), TapeFile::Result::Written);
  EXPECT_TRUE(fs::is_symlink("CALCULAT.TXT"));
  EXPECT_EQ(readAll("elsewhere/tape.txt"), "A\r\n");
  EXPECT_EQ(readAll("CALCULAT.OLD"), big);
  EXPECT_FALSE(fs::exists("elsewhere/CALCULAT.OLD"));
}

TEST_F(TapeFileTest, SecondNameOfTheTapeFileKeepsItsIdentity) {
  const std::string big = bigTape();
  writeAll("CALCULAT.TXT", big);
  fs::create_hard_link("CALCULAT.TXT", "also.txt");
  TapeFile file;
  file.noteSize();
  ASSERT_EQ(file.append({"A"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.OLD"), big);
  EXPECT_EQ(readAll("CALCULAT.TXT"), "A\r\n");
  EXPECT_EQ(readAll("also.txt"), "A\r\n");  // still one file
}

// When the old lines cannot be kept, the file is not emptied: the print
// appends to it as it would to a small one.
TEST_F(TapeFileTest, TapeFileIsNotEmptiedWhenItsLinesCannotBeKept) {
  const std::string big = bigTape();
  writeAll("CALCULAT.TXT", big);
  fs::create_directory("CALCULAT.OLD");  // a folder holds the name
  TapeFile file;
  file.noteSize();
  ASSERT_EQ(file.append({"A"}), TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.TXT"), big + "A\r\n");
  EXPECT_TRUE(fs::is_empty("CALCULAT.OLD"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(TapeFileTest, TapeFileInAFolderThatCannotBeWrittenIsAppendedTo) {
  if (!test::runHereUnprivileged()) return;
  const std::string big = bigTape();
  writeAll("CALCULAT.TXT", big);
  fs::permissions(dir_, fs::perms(0555));
  TapeFile file;
  file.noteSize();
  const TapeFile::Result r = file.append({"A"});
  fs::permissions(dir_, fs::perms(0755));
  ASSERT_EQ(r, TapeFile::Result::Written);
  EXPECT_EQ(readAll("CALCULAT.TXT"), big + "A\r\n");
  EXPECT_FALSE(fs::exists("CALCULAT.OLD"));
}

TEST_F(TapeFileTest, DeviceIsRefusedLikeAFileThatCannotBeOpened) {
  // A write failure on a full disk is in the file-fault table
  // (tests/setup/filefaults_test.cpp); a device is never written at all.
  ASSERT_TRUE(fs::exists("/dev/full"));
  TapeFile file("/dev/full");
  EXPECT_EQ(file.append({"A"}), TapeFile::Result::CannotOpen);
}

}  // namespace
}  // namespace tvx
