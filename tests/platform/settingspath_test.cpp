// Where CUSTOM.INI lives, decided on real folders.
#include "platform/settingspath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/files.h"
#include "tests/support/unprivileged.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

TEST(SettingsPath, UserFileFollowsTheXdgRules) {
  struct Row {
    SettingsEnvironment env;
    const char* file;
  };
  const Row rows[] = {
      {{"/cfg", "/home/ann"}, "/cfg/tivadex/CUSTOM.INI"},
      {{"/cfg/", "/home/ann"}, "/cfg/tivadex/CUSTOM.INI"},
      {{"", "/home/ann"}, "/home/ann/.config/tivadex/CUSTOM.INI"},
      {{"relative/cfg", "/home/ann"}, "/home/ann/.config/tivadex/CUSTOM.INI"},
  };
  // The config folder is printed on failure to tell the rows apart.
  for (const Row& r : rows) EXPECT_EQ(userSettingsFile(r.env), r.file) << r.env.xdgConfigHome;
}

TEST(SettingsPath, BesideTheProgramWhenItsFolderCanBeWritten) {
  TempFolder d;
  const SettingsEnvironment env{"/cfg", "/home/ann"};
  // The temporary folder can be written, so the file sits beside the program, whatever config
  // folder the environment names.
  const SettingsLocation at = settingsLocation(d.path.string(), env);
  EXPECT_EQ(at.file, (d.path / "CUSTOM.INI").string());
  EXPECT_FALSE(at.userFolder);
  EXPECT_TRUE(at.seed.empty());
  // The probe leaves nothing behind.
  EXPECT_TRUE(fs::is_empty(d.path));
}

TEST(SettingsPath, UserFolderForAPackageOrAFolderNamedCustomIni) {
  const SettingsEnvironment env{"/cfg", "/home/ann"};
  // The /usr/bin folder sends the file to the user folder, naming the program folder's file as the
  // seed.
  SettingsLocation at = settingsLocation("/usr/bin", env);
  EXPECT_EQ(at.file, "/cfg/tivadex/CUSTOM.INI");
  EXPECT_EQ(at.seed, "/usr/bin/CUSTOM.INI");
  EXPECT_TRUE(at.userFolder);

  TempFolder d;
  // A folder and then a FIFO named CUSTOM.INI each push the file to the user folder, though the
  // program folder itself is writable.
  fs::create_directory(d.path / "CUSTOM.INI");
  at = settingsLocation(d.path.string(), env);
  EXPECT_EQ(at.file, "/cfg/tivadex/CUSTOM.INI");
  fs::remove(d.path / "CUSTOM.INI");
  ASSERT_EQ(::mkfifo((d.path / "CUSTOM.INI").c_str(), 0644), 0);
  at = settingsLocation(d.path.string(), env);
  EXPECT_EQ(at.file, "/cfg/tivadex/CUSTOM.INI");
}

TEST(SettingsPath, UserFolderWhenTheProgramFolderIsReadOnly) {
  // Mode bits bind only an unprivileged run, so the test returns early otherwise.
  if (!test::runHereUnprivileged()) return;
  TempFolder d;
  {
    std::ofstream out(d.path / "CUSTOM.INI");
    out << "[Hints]\nHintOn=0\n";
  }
  fs::permissions(d.path, fs::perms(0555));
  const SettingsEnvironment env{(d.path / "cfg").string(), "/home/ann"};
  const SettingsLocation at = settingsLocation(d.path.string(), env);
  EXPECT_EQ(at.file, (d.path / "cfg" / "tivadex" / "CUSTOM.INI").string());
  EXPECT_EQ(at.seed, (d.path / "CUSTOM.INI").string());
  // Its folder cannot be made inside the read-only folder either.
  EXPECT_FALSE(makeSettingsFolder(at));
}

TEST(SettingsPath, MakesTheUserFolderPrivate) {
  TempFolder d;
  const SettingsEnvironment env{(d.path / "a" / "b").string(), ""};
  const SettingsLocation at{userSettingsFile(env), {}, true, {}};
  ASSERT_TRUE(makeSettingsFolder(at));
  struct stat st {};
  ASSERT_EQ(::stat((d.path / "a" / "b" / "tivadex").c_str(), &st), 0);
  // Only the permission bits are compared: the new folder is private to its owner.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(makeSettingsFolder(at));  // already there
}

}  // namespace
}  // namespace tvx
