// The print module is found, checked and loaded by the program on the first
// Print, and files that are not it, or that other users could have changed,
// are refused with a reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../support/files.h"
#include "tape/printmoduleloader.h"
#include "tape/tapeprintmodule.h"

using namespace tvx;
using tvx::test::TempFolder;
namespace fs = std::filesystem;

namespace {

const std::string kBuiltModule = TIVADEX_BINARY_DIR "/tivadex-print.so";

// A copy of the real module in its own folder, with the given modes.
fs::path copyOfModule(const TempFolder& tmp, const char* folder, mode_t folderMode,
                      mode_t fileMode) {
  const fs::path dir = tmp.path / folder;
  fs::create_directories(dir);
  const fs::path file = dir / "tivadex-print.so";
  fs::copy_file(kBuiltModule, file);
  ::chmod(file.c_str(), fileMode);
  ::chmod(dir.c_str(), folderMode);
  return file;
}

}  // namespace

TEST(PrintModule, TheBuiltModuleLoadsOnceAndIsKept) {
  std::string reason;
  TapePrintModule* first = openPrintModule(kBuiltModule, reason);
  ASSERT_NE(first, nullptr) << reason;
  EXPECT_EQ(reason, "");
  std::string why;
  EXPECT_EQ(tapePrintModule(&why), first) << why;
  EXPECT_EQ(tapePrintModule(&why), first);
}

TEST(PrintModule, FilesThatAreNotItAreRefusedWithAReason) {
  TempFolder tmp;
  tvx::test::spit(tmp.path / "text.so", "not a shared object\n");
  fs::create_directory(tmp.path / "folder.so");
  ::chmod(tmp.path.c_str(), 0755);
  struct Case {
    std::string path;
    std::string reasonHas;
  } cases[] = {
      {(tmp.path / "missing.so").string(), "not found"},
      {(tmp.path / "folder.so").string(), "not a file"},
      {"tivadex-print.so", "not an absolute path"},
      {(tmp.path / "text.so").string(), "text.so"},  // dlopen's own message names the file
      {FAKE_NO_ENTRY_MODULE, "not a print module"},
      {FAKE_OTHER_VERSION_MODULE, "built for another version of the program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string reason;
    EXPECT_EQ(openPrintModule(c.path, reason), nullptr);
    EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << reason;
  }
}

TEST(PrintModule, AModuleOthersCouldHaveChangedIsNotLoaded) {
  TempFolder tmp;
  struct Case {
    const char* folder;
    mode_t folderMode, fileMode;
    const char* reason;  // empty: it may be loaded
  } cases[] = {
      {"plain", 0755, 0644, ""},
      {"group", 0775, 0664, ""},  // a user's own group (the usual umask 002)
      {"fileworld", 0755, 0666, "writable by every user, not loaded"},
      {"dirworld", 0777, 0644, "its folder is writable by every user, not loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const fs::path file = copyOfModule(tmp, c.folder, c.folderMode, c.fileMode);
    EXPECT_EQ(moduleFileRefusal(file.string()), c.reason);
  }
  // A link in a safe folder to the module in the open folder leads there:
  // the file it leads to is what counts.
  const fs::path safe = tmp.path / "safe";
  fs::create_directory(safe);
  fs::create_symlink(tmp.path / "dirworld" / "tivadex-print.so", safe / "tivadex-print.so");
  std::string reason;
  EXPECT_EQ(openPrintModule((safe / "tivadex-print.so").string(), reason), nullptr);
  EXPECT_NE(reason.find("its folder is writable by every user"), std::string::npos) << reason;
  EXPECT_NE(reason.find("leads to"), std::string::npos) << reason;
  // A link to the built module (in a safe folder) loads it: the same module.
  fs::create_symlink(kBuiltModule, safe / "built.so");
  std::string builtReason;
  EXPECT_EQ(openPrintModule((safe / "built.so").string(), reason),
            openPrintModule(kBuiltModule, builtReason))
      << reason;
  EXPECT_EQ(reason, "");
}

TEST(PrintModule, AModuleOfAnotherUserIsNotLoaded) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to give a file to another user; CI runs this as root";
  TempFolder tmp;
  const fs::path file = copyOfModule(tmp, "theirs", 0755, 0644);
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  EXPECT_EQ(moduleFileRefusal(file.string()), "owned by another user, not loaded");
  ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
  ASSERT_EQ(::chown(file.parent_path().c_str(), 65534, 65534), 0);
  EXPECT_EQ(moduleFileRefusal(file.string()), "its folder is owned by another user, not loaded");
}

TEST(PrintModule, IsLookedForBesideTheProgramThenWhereItIsInstalled) {
  const std::vector<std::string> c = printModuleCandidates("/opt/tvx/bin");
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0], "/opt/tvx/bin/tivadex-print.so");
  EXPECT_EQ(c[1].rfind("/opt/tvx/bin/../", 0), 0u) << c[1];
  EXPECT_TRUE(c[1].ends_with("/tivadex/tivadex-print.so")) << c[1];
  EXPECT_TRUE(c[2].starts_with("/") && c[2].ends_with("/tivadex/tivadex-print.so")) << c[2];
  EXPECT_EQ(c[3], kBuiltModule);  // this build folder, as tests and Setup's copies need

  // Without the program's folder only the fixed places are left.
  const std::vector<std::string> fixed = printModuleCandidates("");
  ASSERT_EQ(fixed.size(), 2u);
  EXPECT_EQ(fixed[0], c[2]);
  EXPECT_EQ(fixed[1], c[3]);
}
