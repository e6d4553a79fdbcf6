/*
 * Tests the copier that moves the installation files from a source folder to a target, and the
 * free-space check that comes before the copy. The fixture fills a temporary source with the four
 * files of kSet, giving each random bytes and its own mode. Every copying test builds an
 * InstallCopier, calls measure() for the total size, then calls copyFile per name with a callback
 * that gets the file and total percentages. Each callback call is recorded as a Report, together
 * with copiedBytes() at that moment. blockByBlock predicts those Reports for a strict 4096-byte
 * copy. DiskSpaceTest swaps the free-space probe and restores it in TearDown.
 */
#include "setup/installcopier.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <vector>

#include "setup/diskspace.h"
#include "setup/installfiles.h"
#include "tests/setup/tempdir.h"

namespace tvx {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// One file of the set: its name, its byte count and the permission bits SetUp gives it with chmod;
// the copy must reproduce both the bytes and the bits.
struct SourceFile {
  const char* name;
  std::size_t size;
  mode_t mode;
};

// Sizes around the block size: a partial block, exactly two blocks, one byte
// over, and several blocks.
constexpr SourceFile kSet[] = {
    {"README.1ST", 1000, 0644},
    {"CALC.ELP", 8192, 0640},
    {"SETUP.EXE", 4097, 0755},
    {"TIVADEX.EXE", 40000, 0750},
};

// Deterministic for a given seed, taking the low byte of each mt19937 draw; different seeds give
// different contents, so a copy of the wrong file shows up as a mismatch.
std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xff);
  return s;
}

class InstallCopierTest : public ::testing::Test {
 protected:
  // Seeds 1 to 4 go to the four files in order; a failed chmod ends SetUp through ASSERT_EQ, and
  // the test body is not run.
  void SetUp() override {
    unsigned seed = 1;
    for (const SourceFile& f : kSet) {
      const std::string path = source / f.name;
      writeFile(path, randomBytes(f.size, seed++));
      ASSERT_EQ(::chmod(path.c_str(), f.mode), 0);
    }
  }

  TempDir source;
  TempDir target;
};

// One callback call: the two percentages passed in, plus the running byte count read from the
// copier at that instant.
struct Report {
  int file;
  int total;
  std::uint64_t copied;  // copiedBytes() at the call
  bool operator==(const Report&) const = default;
};

// gtest uses this to print Reports in failure output instead of raw bytes.
void PrintTo(const Report& r, std::ostream* os) {
  *os << "{" << r.file << "%, " << r.total << "%, " << r.copied << "}";
}

// What a copy that goes strictly 4096 bytes at a time reports for a file of
// `size` bytes, `before` of `total` bytes having been copied already.
std::vector<Report> blockByBlock(std::uint64_t size, std::uint64_t before, std::uint64_t total) {
  // Matches InstallCopier::percent as the InstallPercent test pins it: it truncates, and gives 100
  // when the whole is zero or the part has reached it. Example: 4096 of 10000 gives 40.
  auto pc = [](std::uint64_t a, std::uint64_t b) {
    return b == 0 || a >= b ? 100 : static_cast<int>(a * 100 / b);
  };
  // The first report comes before any byte of this file, so the file bar is at 0 and the total
  // shows what earlier files already added.
  std::vector<Report> r{{0, pc(before, total), before}};
  for (std::uint64_t done = 0; done < size;) {
    // The last step takes the remainder, so 4097 bytes give steps of 4096 and 1.
    const std::uint64_t n = std::min<std::uint64_t>(4096, size - done);
    done += n;
    before += n;
    r.push_back({pc(done, size), pc(before, total), before});
  }
  return r;
}

TEST_F(InstallCopierTest, CopiesEveryFileIdenticallyKeepingModes) {
  InstallCopier copier(source.path(), target.path());
  // 53289 bytes in all, the sum of the kSet sizes.
  EXPECT_EQ(copier.measure(), 1000u + 8192u + 4097u + 40000u);

  std::map<std::string, std::vector<Report>> reports;
  for (std::string_view name : kInstallFiles) {
    const std::string n(name);
    copier.copyFile(n, [&](int file, int total) {
      reports[n].push_back({file, total, copier.copiedBytes()});
    });
  }

  int lastTotal = 0;
  for (const SourceFile& f : kSet) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(readFile(target / f.name), readFile(source / f.name));
    struct stat st {};
    ASSERT_EQ(::stat((target / f.name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, f.mode);

    // The bar starts at 0, moves after every block and ends at 100.
    const std::vector<Report>& r = reports[f.name];
    // Ceiling division gives 1, 2, 2 and 10 blocks for the four sizes; the extra report is the
    // initial 0%.
    const std::size_t blocks = (f.size + InstallCopier::kBlockSize - 1) / InstallCopier::kBlockSize;
    ASSERT_EQ(r.size(), blocks + 1);
    EXPECT_EQ(r.front().file, 0);
    EXPECT_EQ(r.back().file, 100);
    for (std::size_t i = 1; i < r.size(); ++i) {
      EXPECT_GE(r[i].file, r[i - 1].file);
      EXPECT_GE(r[i].total, r[i - 1].total);
    }
    // Total progress never falls back between files: each file starts at or above where the
    // previous one ended.
    EXPECT_GE(r.front().total, lastTotal);
    lastTotal = r.back().total;
  }
  // The total bar reaches 100 with the last block of the last file, not before.
  const std::vector<Report>& last = reports["TIVADEX.EXE"];
  EXPECT_EQ(last.back().total, 100);
  // Truncation keeps the total below 100 until the final byte of the whole set is copied.
  EXPECT_LT(last[last.size() - 2].total, 100);
  EXPECT_EQ(copier.copiedBytes(), copier.totalBytes());
}

TEST_F(InstallCopierTest, ReportsEveryBlockOfTenThousandBytes) {
  // The total becomes 23289. Only this file is copied, so copiedBytes starts at 0. Tracing pc:
  // 409600/10000 = 40 and 409600/23289 = 17; 819200 gives 81 and 35; 1000000/23289 = 42, because
  // the other files were never copied.
  writeFile(source / "TIVADEX.EXE", randomBytes(10000, 7));
  InstallCopier copier(source.path(), target.path());
  EXPECT_EQ(copier.measure(), 1000u + 8192u + 4097u + 10000u);
  std::vector<Report> r;
  copier.copyFile("TIVADEX.EXE", [&](int file, int total) {
    r.push_back({file, total, copier.copiedBytes()});
  });
  // Blocks of 4096, 4096 and 1808 bytes out of 23289 in all.
  const std::vector<Report> expected{{0, 0, 0}, {40, 17, 4096}, {81, 35, 8192}, {100, 42, 10000}};
  EXPECT_EQ(r, expected);
  EXPECT_EQ(readFile(target / "TIVADEX.EXE"), readFile(source / "TIVADEX.EXE"));
}

// Copies the set with SETUP.EXE at each size into targetDir and checks that
// every file arrives whole and is reported 4096 bytes at a time, in one
// sequence across the whole set.
void expectBlockByBlock(const TempDir& source, const std::string& targetDir,
                        const std::vector<std::uint64_t>& sizes) {
  // Seeds from 20 upward keep these contents apart from the fixture's.
  unsigned seed = 20;
  for (std::uint64_t size : sizes) {
    SCOPED_TRACE(size);
    writeFile(source / "SETUP.EXE", randomBytes(size, seed++));
    // A fresh copier per size restarts the byte count, and the target files from the previous
    // round are overwritten.
    InstallCopier copier(source.path(), targetDir);
    const std::uint64_t total = copier.measure();
    std::uint64_t before = 0;
    for (std::string_view name : kInstallFiles) {
      const std::string n(name);
      std::vector<Report> r;
      copier.copyFile(n, [&](int file, int all) {
        r.push_back({file, all, copier.copiedBytes()});
      });
      // Read from disk because SETUP.EXE's size changes each round.
      const std::uint64_t bytes = std::filesystem::file_size(source / n);
      EXPECT_EQ(r, blockByBlock(bytes, before, total)) << n;
      EXPECT_EQ(readFile(targetDir + "/" + n), readFile(source / n)) << n;
      before += bytes;
    }
  }
}

// Files larger than what one system call moves still report 4096-byte steps,
// around the chunk and across many of them.
TEST_F(InstallCopierTest, LargeFilesReportBlockByBlock) {
  // Sizes one under, at and one over the chunk, then several chunks with a remainder that is not a
  // whole block, and finally forty chunks.
  const std::uint64_t chunk = InstallCopier::kChunkSize;
  expectBlockByBlock(source, target.path(),
                     {chunk - 1, chunk, chunk + 1, 3 * chunk + 4096 * 5 + 123, 40 * chunk + 4097});
}

// On another file system the kernel does not copy between the two files
// (copy_file_range fails with EXDEV), and the copier reads and writes them
// itself: same bytes, same progress.
TEST_F(InstallCopierTest, CopiesOntoAnotherFileSystemTheSameWay) {
  struct stat tmp {
  }, shm{};
  // Skipped when /dev/shm is not there, or when the target cannot be stat'ed.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(target.path().c_str(), &tmp) != 0)
    GTEST_SKIP() << "no /dev/shm to copy onto";
  // The check needs the two folders on different devices, otherwise the cross-file-system path is
  // not exercised.
  ASSERT_NE(tmp.st_dev, shm.st_dev) << "the temporary folder is on /dev/shm itself";
  // mkdtemp rewrites the XXXXXX in place, so pattern then holds the folder it made.
  char pattern[] = "/dev/shm/tivadex-copy-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string other = pattern;
  const std::uint64_t chunk = InstallCopier::kChunkSize;
  expectBlockByBlock(source, other, {chunk + 1, 3 * chunk + 4096 * 5 + 123});
  std::error_code ec;
  // The error_code overload keeps a cleanup failure from throwing out of the test.
  std::filesystem::remove_all(other, ec);
}

TEST_F(InstallCopierTest, OverwritesAnOlderInstallation) {
  // The old file is far larger than the new 1000 bytes, so an exact match proves the target is
  // truncated and not just overwritten at the front.
  writeFile(target / "README.1ST", std::string(100000, 'o'));
  InstallCopier copier(source.path(), target.path());
  copier.measure();
  // A null callback is accepted, and no progress is reported.
  copier.copyFile("README.1ST", nullptr);
  EXPECT_EQ(readFile(target / "README.1ST"), readFile(source / "README.1ST"));
}

TEST_F(InstallCopierTest, TargetWithTrailingSlash) {
  InstallCopier copier(source.path() + "/", target.path() + "/");
  copier.measure();
  copier.copyFile("CALC.ELP", nullptr);
  EXPECT_EQ(readFile(target / "CALC.ELP"), readFile(source / "CALC.ELP"));
}

TEST_F(InstallCopierTest, MissingEmptyOrUnreadableSourceIsNamed) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> spoil;
    const char* message;
  };
  // Each case spoils only CALC.ELP; a folder where the file should be is reported the same way as
  // a missing file.
  const Case cases[] = {
      {"missing", [](const std::string& p) { ::unlink(p.c_str()); }, " is missing."},
      {"a folder",
       [](const std::string& p) {
         ::unlink(p.c_str());
         ::mkdir(p.c_str(), 0755);
       },
       " is missing."},
      {"empty", [](const std::string& p) { writeFile(p, ""); }, " is empty."},
      {"unreadable", [](const std::string& p) { ::chmod(p.c_str(), 0); }, " cannot be read"},
  };
  for (const Case& c : cases) {
    // Mode 0 does not stop root from reading, so this case would not fail.
    if (std::string(c.what) == "unreadable" && ::geteuid() == 0) continue;  // root reads anything
    SCOPED_TRACE(c.what);
    TempDir src;
    // A fresh source whose files hold four bytes each, so every other file passes measure().
    for (const SourceFile& f : kSet) writeFile(src / f.name, "data");
    c.spoil(src / "CALC.ELP");
    InstallCopier copier(src.path(), target.path());
    try {
      copier.measure();
      ADD_FAILURE() << "no error";
    } catch (const InstallFileError& e) {
      // rfind with position 0 tests for a prefix; anything after the message is allowed.
      EXPECT_EQ(
          std::string(e.what()).rfind("The installation file " + (src / "CALC.ELP") + c.message, 0),
          0u)
          << e.what();
    }
  }
}

TEST_F(InstallCopierTest, ReadFailureDuringTheCopyIsNamedAndLeavesNoFile) {
  InstallCopier copier(source.path(), target.path());
  // FOLDER is made after measure(), so copyFile is given a name that was not measured.
  copier.measure();
  // A folder opens but cannot be read.
  ASSERT_EQ(::mkdir((source / "FOLDER").c_str(), 0755), 0);
  try {
    copier.copyFile("FOLDER", nullptr);
    ADD_FAILURE() << "no error";
  } catch (const InstallFileError& e) {
    EXPECT_NE(std::string(e.what()).find(source / "FOLDER"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(target / "FOLDER"));
}

TEST_F(InstallCopierTest, FailedWriteIsNamed) {
  // Every write to /dev/full fails with "no space left".
  ASSERT_EQ(::symlink("/dev/full", (target / "TIVADEX.EXE").c_str()), 0);
  InstallCopier copier(source.path(), target.path());
  copier.measure();
  try {
    copier.copyFile("TIVADEX.EXE", nullptr);
    ADD_FAILURE() << "no error";
  } catch (const InstallFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot write " + (target / "TIVADEX.EXE"), 0), 0u)
        << e.what();
  }
}

TEST_F(InstallCopierTest, StoppedCopyRemovesTheHalfWrittenFile) {
  InstallCopier copier(source.path(), target.path());
  copier.measure();
  // A local type, so EXPECT_THROW matches only the exception the callback throws, which copyFile
  // must pass through.
  struct Stop {};
  int calls = 0;
  EXPECT_THROW(copier.copyFile("TIVADEX.EXE",
                               [&](int, int) {
                                 // Call 1 is the 0% report and call 2 follows the first block, so
                                 // call 3 follows the second block.
                                 if (++calls == 3) throw Stop{};
                               }),
               Stop);
  EXPECT_FALSE(std::filesystem::exists(target / "TIVADEX.EXE"));
  // Stopped after the second block: nothing after it is counted.
  EXPECT_EQ(copier.copiedBytes(), 2 * InstallCopier::kBlockSize);
}

// Same truncating rule as pc in blockByBlock, with 100 as a ceiling for parts above the whole.
TEST(InstallPercent, TruncatesAndNeverPassesAHundred) {
  EXPECT_EQ(InstallCopier::percent(0, 1000), 0);
  EXPECT_EQ(InstallCopier::percent(999, 1000), 99);
  EXPECT_EQ(InstallCopier::percent(1000, 1000), 100);
  EXPECT_EQ(InstallCopier::percent(5000, 1000), 100);
  // 64-bit counts: a set far over 2 GB.
  EXPECT_EQ(InstallCopier::percent(3'000'000'000ull, 6'000'000'000ull), 50);
}

class DiskSpaceTest : public ::testing::Test {
 protected:
  // Puts back the real probe so later tests measure the actual disk.
  void TearDown() override { setFreeSpaceProbe(nullptr); }
};

TEST_F(DiskSpaceTest, OneByteShortGivesTheExactMessage) {
  // Free space one byte short is refused; exactly the total is accepted, so the bound is
  // inclusive.
  const std::uint64_t total = 53261;
  setFreeSpaceProbe([&](const std::string&) { return std::optional<std::uint64_t>(total - 1); });
  EXPECT_FALSE(targetHasRoom("/home/ann/TIVADEX", total));
  // The expected text is pinned character for character, spacing included.
  EXPECT_EQ(diskSpaceMessage(total),
            "Tivadex requires at least 53261 bytes of disk space.  Be sure that you have at least "
            "53261  bytes free and rerun SETUP.");

  setFreeSpaceProbe([&](const std::string&) { return std::optional<std::uint64_t>(total); });
  EXPECT_TRUE(targetHasRoom("/home/ann/TIVADEX", total));
}

TEST_F(DiskSpaceTest, LargeCountsHaveNoSeparators) {
  EXPECT_EQ(diskSpaceMessage(5'000'000'000ull),
            "Tivadex requires at least 5000000000 bytes of disk space.  Be sure that you have at "
            "least 5000000000  bytes free and rerun SETUP.");
}

TEST_F(DiskSpaceTest, RealFreeSpaceOfATempFolder) {
  TempDir dir;
  std::optional<std::uint64_t> free = freeBytes(dir.path());
  ASSERT_TRUE(free.has_value());
  EXPECT_GT(*free, 0u);
  EXPECT_TRUE(targetHasRoom(dir.path(), 1));
  // One TiB beyond the free space can never fit.
  EXPECT_FALSE(targetHasRoom(dir.path(), *free + (1ull << 40)));
}

}  // namespace
}  // namespace tvx
