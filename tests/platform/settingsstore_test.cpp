// Values saved in the user's folder while the program's folder could not be
// written, carried back beside the program: on real folders, with the modes
// enforced (an unprivileged run).
#include "platform/settingsstore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/files.h"
#include "tests/support/unprivileged.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using test::leftovers;
using test::slurp;
using test::spit;
using test::TempFolder;

std::string value(const fs::path& file, const char* section, const char* key) {
  return IniFile(file.string()).readString(section, key, "<none>");
}

SaveResult write(const SettingsLocation& at, const char* section, const char* key, const char* v) {
  return updateSettings(
      at,
      [&](IniFile& f) {
        f.writeString(section, key, v);
        return true;
      },
      IniFile::kLockWaitMs);
}

TEST(SettingsStore, WhatWasSavedWhileTheFolderWasReadOnlyIsCarriedBackOnce) {
  if (!test::runHereUnprivileged()) return;
  TempFolder prog, xdg;
  const SettingsEnvironment env{xdg.path.string(), "/nonexistent"};
  const fs::path beside = prog.path / "CUSTOM.INI";
  const fs::path user = xdg.path / "tivadex" / "CUSTOM.INI";
  spit(beside, "[A]\r\nx=1\r\ny=1\r\n; kept\r\n");

  fs::permissions(prog.path, fs::perms(0555));
  const SettingsLocation away = settingsLocation(prog.path.string(), env);
  ASSERT_TRUE(away.userFolder);
  ASSERT_FALSE(away.carry.empty());
  EXPECT_EQ(fs::path(away.carry).parent_path(), user.parent_path());
  ASSERT_EQ(write(away, "A", "x", "2"), SaveResult::Saved);
  EXPECT_EQ(value(user, "A", "x"), "2");
  EXPECT_EQ(value(away.carry, "A", "x"), "2");
  EXPECT_EQ(value(away.carry, "A", "y"), "<none>") << "only what was written waits";
  // Read meanwhile: the program folder's file with the values saved since.
  EXPECT_EQ(readSettings(away)->readString("A", "x", ""), "2");
  EXPECT_EQ(readSettings(away)->readString("A", "y", ""), "1");

  fs::permissions(prog.path, fs::perms(0755));
  const SettingsLocation home = settingsLocation(prog.path.string(), env);
  ASSERT_FALSE(home.userFolder);
  EXPECT_EQ(home.carry, away.carry);
  // A save of another key carries the waiting one along, before its own.
  ASSERT_EQ(write(home, "B", "z", "3"), SaveResult::Saved);
  EXPECT_EQ(slurp(beside), "[A]\r\nx=2\r\ny=1\r\n; kept\r\n\r\n[B]\r\nz=3\r\n");
  EXPECT_FALSE(fs::exists(away.carry));
  // Nothing waits any more: a later value stays.
  spit(beside, "[A]\r\nx=5\r\n");
  EXPECT_EQ(readSettings(home)->readString("A", "x", ""), "5");
  ASSERT_EQ(write(home, "B", "z", "4"), SaveResult::Saved);
  EXPECT_EQ(value(beside, "A", "x"), "5");
  EXPECT_TRUE(leftovers(xdg.path / "tivadex", {"CUSTOM.INI"}).empty());
}

// The first read once the folder can be written carries as well; a save of
// the same key beside the program afterwards is this copy's later value.
TEST(SettingsStore, TheFirstReadCarriesAndTheSameKeySavedLaterWins) {
  if (!test::runHereUnprivileged()) return;
  TempFolder prog, xdg;
  const SettingsEnvironment env{xdg.path.string(), "/nonexistent"};
  const fs::path beside = prog.path / "CUSTOM.INI";
  spit(beside, "[A]\nx=1\n");
  fs::permissions(prog.path, fs::perms(0555));
  const SettingsLocation away = settingsLocation(prog.path.string(), env);
  ASSERT_EQ(write(away, "A", "x", "2"), SaveResult::Saved);
  fs::permissions(prog.path, fs::perms(0755));
  const SettingsLocation home = settingsLocation(prog.path.string(), env);
  EXPECT_EQ(readSettings(home)->readString("A", "x", ""), "2");
  EXPECT_EQ(value(beside, "A", "x"), "2");
  EXPECT_FALSE(fs::exists(home.carry));
  ASSERT_EQ(write(home, "A", "x", "3"), SaveResult::Saved);
  EXPECT_EQ(slurp(beside), "[A]\nx=3\n");
}

// An install the user could never write to (no CUSTOM.INI of its own) keeps
// its settings in the user's folder alone: nothing waits to go back there.
TEST(SettingsStore, AReadOnlyFolderWithoutAFileOfItsOwnGetsNoCarryFile) {
  if (!test::runHereUnprivileged()) return;
  TempFolder prog, xdg;
  const SettingsEnvironment env{xdg.path.string(), "/nonexistent"};
  fs::permissions(prog.path, fs::perms(0555));
  const SettingsLocation at = settingsLocation(prog.path.string(), env);
  ASSERT_TRUE(at.userFolder);
  EXPECT_TRUE(at.carry.empty());
  ASSERT_EQ(write(at, "A", "x", "2"), SaveResult::Saved);
  EXPECT_EQ(value(xdg.path / "tivadex" / "CUSTOM.INI", "A", "x"), "2");
  EXPECT_TRUE(leftovers(xdg.path / "tivadex", {"CUSTOM.INI"}).empty());
  EXPECT_EQ(readSettings(at)->readString("A", "x", ""), "2");
}

// A package's folder is never the place: nothing waits to go there.
// Carry files whose program folder was removed (the program deleted or moved)
// are removed when a program reads its settings; every other file in the
// user's folder stays: a carry file whose folder is there, or whose whole
// drive is gone (not mounted now, it may come back), one that names no
// folder, and files that are no carry files.
TEST(SettingsStore, CarryFilesOfRemovedProgramFoldersAreCleanedUp) {
  TempFolder prog, xdg, others;
  const SettingsEnvironment env{xdg.path.string(), "/nonexistent"};
  const fs::path user = xdg.path / "tivadex";
  fs::create_directories(user);
  fs::create_directories(others.path / "kept");
  struct Case {
    const char* file;
    std::string folder;  // what the file names as its program folder
    bool removed;
  };
  const Case cases[] = {
      {"carry-1.INI", (others.path / "removed").string(), true},
      {"carry-2.INI", (others.path / "kept").string(), false},
      {"carry-3.INI", (others.path / "unmounted" / "tivadex").string(), false},
      {"carry-4.INI", "", false},
      {"notes.INI", (others.path / "removed").string(), false},
      {"carry-5.txt", (others.path / "removed").string(), false},
  };
  for (const Case& c : cases) {
    std::string text = "[Calculator Memory]\r\nMemory Loc. 1=5\r\n";
    if (!c.folder.empty()) text = "[Carried Settings]\r\nFolder=" + c.folder + "\r\n" + text;
    spit(user / c.file, text);
  }
  spit(user / "CUSTOM.INI", "[A]\r\nx=1\r\n");

  const SettingsLocation at = settingsLocation(prog.path.string(), env);
  ASSERT_FALSE(at.userFolder);
  ASSERT_EQ(fs::path(at.carry).parent_path(), user);
  (void)readSettings(at);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(user / c.file), !c.removed) << c.file;
  EXPECT_EQ(value(user / "CUSTOM.INI", "A", "x"), "1");
}

TEST(SettingsStore, NothingIsCarriedToAPackagesFolder) {
  const SettingsEnvironment env{"/cfg", "/home/ann"};
  EXPECT_TRUE(settingsLocation("/usr/bin", env).carry.empty());
  EXPECT_TRUE(carryFile("/usr/bin", env).empty());
  EXPECT_NE(carryFile("/opt/a", env), carryFile("/opt/b", env));
}

}  // namespace
}  // namespace tvx
