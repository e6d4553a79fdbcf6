/*
 * Tests the helpers that check a setup target directory. They cover finding its parent, refusing
 * control characters, testing whether a directory exists and can be entered, spotting the root,
 * comparing two paths after resolution, making a relative target absolute, and joining names onto
 * a directory. Most tests run a table of rows through one helper and print the failing input. The
 * filesystem tests build real folders, files and a symlink inside a TempDir.
 */
#include "setup/targetrules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "tests/setup/tempdir.h"

namespace tvx {
namespace {

using test::TempDir;

// An empty parent means the target is expected to have no parent at all.
struct ParentCase {
  const char* target;
  std::optional<std::string> parent;
};

// The rows show that "/" counts as its own parent, and that a bare name or an empty string yields
// no parent.
TEST(TargetRules, ParentOfTarget) {
  const ParentCase cases[] = {
      {"/home/ann/TIVADEX", "/home/ann"},
      {"/home/ann/TIVADEX/", "/home/ann"},  // a trailing "/" is skipped
      {"/usr/local/CALC", "/usr/local"},
      {"/TIVADEX", "/"},
      {"/TIVADEX/", "/"},
      {"/", "/"},
      {"apps/TIVADEX", "apps"},
      {"TIVADEX", std::nullopt},  // no "/": no parent
      {"", std::nullopt},
  };
  for (const ParentCase& c : cases) {
    EXPECT_EQ(targetParent(c.target), c.parent) << c.target;
  }
}

TEST(TargetRules, ControlCharactersAreNotPartOfAPath) {
  struct Row {
    std::string target;
    bool refused;
  };
  // The NUL row is built by concatenating std::string pieces, because a plain literal would end at
  // the NUL.
  const Row rows[] = {
      {"/home/ann/TIVADEX", false},
      {"/home/ann/My Calc", false},
      {"/home/ann/Tivadex \xc3\xa9t\xc3\xa9", false},  // UTF-8 is fine
      {"/home/ann/TIVADEX\n", true},
      {"/home/ann/TIVA\nDEX", true},
      {"/home/ann/\tTIVADEX", true},
      {"/home/ann/TIVADEX\r", true},
      {std::string("/home/ann/TIVA") + '\0' + "DEX", true},
      {"/home/ann/\x1bTIVADEX", true},
      {"/home/ann/\x7fTIVADEX", true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(holdsControlCharacter(r.target), r.refused) << r.target;
  }
}

TEST(TargetRules, DirectoryPresent) {
  TempDir dir;
  test::writeFile(dir / "file", "x");
  ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
  EXPECT_TRUE(directoryPresent(dir.path()));
  EXPECT_TRUE(directoryPresent(dir / "sub"));
  EXPECT_TRUE(directoryPresent(dir / "sub/"));
  EXPECT_FALSE(directoryPresent(dir / "file"));
  EXPECT_FALSE(directoryPresent(dir / "missing"));
  EXPECT_FALSE(directoryPresent(""));
  // Mode 0600 drops the execute bit, so a non-root process can't enter "sub". The mode is put back
  // so the TempDir can be removed.
  if (::geteuid() != 0) {  // root enters any directory
    ASSERT_EQ(::chmod((dir / "sub").c_str(), 0600), 0);
    EXPECT_FALSE(directoryPresent(dir / "sub"));
    ::chmod((dir / "sub").c_str(), 0755);
  }
}

TEST(TargetRules, RootQuestionOnlyForTheRoot) {
  // "/tmp/.." passes, so the check goes by the path's meaning rather than its spelling.
  for (const char* root : {"/", "//", "/.", "/tmp/.."}) EXPECT_TRUE(isRootDirectory(root)) << root;
  for (const char* other : {"/tmp", "/home/ann/TIVADEX", "", "TIVADEX"}) {
    EXPECT_FALSE(isRootDirectory(other)) << other;
  }
}

TEST(TargetRules, SameDirectoryComparesResolvedPaths) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "src").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir / "other").c_str(), 0755), 0);
  ASSERT_EQ(::symlink((dir / "src").c_str(), (dir / "link").c_str()), 0);
  const std::string src = dir / "src";

  EXPECT_TRUE(sameDirectory(src, src));
  EXPECT_TRUE(sameDirectory(src + "/", src));
  EXPECT_TRUE(sameDirectory(dir / "other/../src", src));
  // The symlink made above resolves to src, so the two count as one directory.
  EXPECT_TRUE(sameDirectory(dir / "link", src));
  EXPECT_TRUE(sameDirectory(dir / "./src//", src));

  EXPECT_FALSE(sameDirectory(dir / "other", src));
  EXPECT_FALSE(sameDirectory(dir / "SRC", src));  // POSIX names keep their case
  EXPECT_FALSE(sameDirectory(dir / "src/new", src));
  EXPECT_FALSE(sameDirectory("", src));
}

TEST(TargetRules, SameDirectoryWithRelativeSource) {
  TempDir dir;
  const auto old = std::filesystem::current_path();
  // This changes the process-wide working directory. It is restored at the end so later tests see
  // the old one.
  std::filesystem::current_path(dir.path());
  EXPECT_TRUE(sameDirectory(".", dir.path()));
  EXPECT_TRUE(sameDirectory(dir.path(), std::filesystem::current_path().string()));
  std::filesystem::current_path(old);
}

TEST(TargetRules, RelativeTargetsAreTakenFromTheCurrentDirectory) {
  struct Row {
    const char* target;
    const char* cwd;
    const char* absolute;
  };
  // ".." is kept as written, not folded away. A cwd ending in "/" gets no second slash. An
  // absolute or empty target comes back unchanged.
  const Row rows[] = {
      {"../TIVADEX", "/home/ann/dist", "/home/ann/dist/../TIVADEX"},
      {"apps/TIVADEX/", "/home/ann/", "/home/ann/apps/TIVADEX/"},
      {"/opt/TIVADEX", "/home/ann", "/opt/TIVADEX"},
      {"", "/home/ann", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(absoluteTarget(r.target, r.cwd), r.absolute) << r.target;
}

TEST(TargetRules, JoinPathNeverDoublesTheSlash) {
  EXPECT_EQ(joinPath("/home/ann/TIVADEX", "README.1ST"), "/home/ann/TIVADEX/README.1ST");
  EXPECT_EQ(joinPath("/home/ann/TIVADEX/", "README.1ST"), "/home/ann/TIVADEX/README.1ST");
  EXPECT_EQ(joinPath("/", "README.1ST"), "/README.1ST");
}

}  // namespace
}  // namespace tvx
