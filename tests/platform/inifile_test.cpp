#include "platform/inifile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/processes.h"
#include "tests/support/unprivileged.h"

using namespace tvx;
using namespace tvx::test;
namespace fs = std::filesystem;

TEST(IniFile, MissingFileGivesDefaults) {
  TempFolder d;
  IniFile ini((d.path / "CUSTOM.INI").string());
  EXPECT_EQ(ini.readString("Hints", "HintOn", "dflt"), "dflt");
  EXPECT_EQ(ini.readInteger("Location", "Top", 7), 7);
}

TEST(IniFile, NamesIgnoreCaseAndOtherSectionsAreKept) {
  TempFolder d;
  auto p = d.path / "CUSTOM.INI";
  spit(p, "; a comment\r\n[Other]\r\nkeep=this\r\n[HINTS]\r\nhinton=0\r\n");
  IniFile ini(p.string());
  EXPECT_EQ(ini.readInteger("Hints", "HintOn", 1), 0);
  ini.writeString("Hints", "HintOn", "1");
  ini.writeString("Tape", "ShowTape", "0");
  ASSERT_TRUE(ini.save());
  std::string text = slurp(p);
  EXPECT_NE(text.find("[Other]\r\nkeep=this\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; a comment"), std::string::npos);
  EXPECT_NE(text.find("ShowTape=0\r\n"), std::string::npos);
  IniFile again(p.string());
  EXPECT_EQ(again.readString("hints", "HINTON", ""), "1");
  EXPECT_EQ(again.readString("Other", "keep", ""), "this");
}

TEST(IniFile, LeadingBlanksSurviveARoundTrip) {
  TempFolder d;
  auto p = d.path / "CUSTOM.INI";
  {
    IniFile ini(p.string());
    ini.writeString("Calculator Memory", "Memory Loc. 3", "           2.50");
    ini.writeString("Calculator Memory", "Memory Loc. 4", " 1.50000000000000E+0000");
    ASSERT_TRUE(ini.save());
  }
  IniFile ini(p.string());
  EXPECT_EQ(ini.readString("Calculator Memory", "Memory Loc. 3", ""), "           2.50");
  EXPECT_EQ(ini.readString("Calculator Memory", "Memory Loc. 4", ""), " 1.50000000000000E+0000");
}

TEST(IniFile, IntegersFollowTheReadingRules) {
  TempFolder d;
  auto p = d.path / "x.ini";
  spit(p,
       "[L]\nA=12\nB=abc\nC=-3\nD=\nE=1x\nF=0x1A\nG=0x\nH=-0X10\nI= 7 \nJ=+-5\nK=0x0\n"
       "M=99999999999999999999\n");
  IniFile ini(p.string());
  struct Row {
    const char* key;
    long def, read;
  };
  const Row rows[] = {{"A", 0, 12}, {"B", 5, 5},  {"C", 0, -3}, {"D", 9, 9},
                      {"E", 4, 4},  {"F", 0, 26}, {"G", 3, 3},  {"H", 0, -16},
                      {"I", 0, 7},  {"J", 2, 2},  {"K", 1, 0},  {"M", 6, 6}};
  for (const Row& r : rows) EXPECT_EQ(ini.readInteger("L", r.key, r.def), r.read) << r.key;
}

TEST(IniFile, ValuesAreReadUpTo1023Characters) {
  TempFolder d;
  auto p = d.path / "x.ini";
  spit(p, "[S]\nk=" + std::string(2000, 'a') + "\n");
  IniFile ini(p.string());
  EXPECT_EQ(ini.readString("S", "k", "").size(), 1023u);
}

TEST(IniFile, FailedSaveLeavesTheOldFileIntact) {
  TempFolder d;
  auto p = d.path / "CUSTOM.INI";
  spit(p, "[Hints]\r\nHintOn=1\r\n");
  IniFile ini(p.string());
  ini.writeString("Hints", "HintOn", "0");
  IniFile::failNextSaveForTesting();
  EXPECT_FALSE(ini.save());
  EXPECT_EQ(slurp(p), "[Hints]\r\nHintOn=1\r\n");
  EXPECT_FALSE(fs::exists(d.path / "CUSTOM.INI.tmp"));
}

TEST(IniFile, UnwritableFolderFailsWithoutDamage) {
  TempFolder d;
  auto sub = d.path / "ro";
  fs::create_directory(sub);
  auto p = sub / "CUSTOM.INI";
  spit(p, "[A]\r\nb=c\r\n");
  chmod(sub.c_str(), 0555);
  IniFile ini(p.string());
  ini.writeString("A", "b", "d");
  bool saved = ini.save();
  chmod(sub.c_str(), 0755);
  if (geteuid() != 0) {
    EXPECT_FALSE(saved);  // root writes anyway
  }
  if (!saved) {
    EXPECT_EQ(slurp(p), "[A]\r\nb=c\r\n");
  }
}

// A file that can be written but not read: a save would drop every line the
// program could not see, so it is refused and the file stays as it was.
TEST(IniFile, FileThatCannotBeReadIsNotReplaced) {
  if (!test::runHereUnprivileged()) return;
  TempFolder d;
  const auto p = d.path / "CUSTOM.INI";
  const std::string before = "[Currency Factors]\r\nBritish Pound=1.5\r\n; my note\r\n";
  spit(p, before);
  chmod(p.c_str(), 0200);
  IniFile ini(p.string());
  ini.writeString("Hints", "HintOn", "1");
  EXPECT_FALSE(ini.save());
  chmod(p.c_str(), 0600);
  EXPECT_EQ(slurp(p), before);
  EXPECT_TRUE(leftovers(d.path, {"CUSTOM.INI"}).empty());
  // Readable again, it is saved as ever.
  IniFile again(p.string());
  again.writeString("Hints", "HintOn", "1");
  EXPECT_TRUE(again.save());
  EXPECT_EQ(slurp(p), before + "\r\n[Hints]\r\nHintOn=1\r\n");
}

// ---------------------------------------------------------------------------
// Faults of real files: each case lays out a folder, writes two of the
// program's keys through the real save and looks at the bytes on disk.

namespace {

struct FaultCase {
  const char* name;
  std::function<void(const fs::path& dir)> lay;  // prepares the folder
  bool saved;                                    // what save() must answer
  std::function<void(const fs::path& dir)> check;
};

}  // namespace

TEST(IniFileFaults, SavesOnRealFilesLoseNothing) {
  if (!test::runHereUnprivileged()) return;
  ::alarm(60);  // a FIFO opened for reading would block for good: fail instead
  const std::string other = "[Other]\r\nkeep=this\r\n";
  const FaultCase cases[] = {
      {"NUL byte: bytes after it kept, keys after it read and replaced",
       [&](const fs::path& d) {
         spit(d / "CUSTOM.INI", "[Hints]\r\nHintOn=1\r\n" + kNul + "junk\r\n" + other +
                                    "[Calculator Memory]\r\nMemory Loc. 3=7\r\n");
       },
       true,
       [&](const fs::path& d) {
         EXPECT_EQ(slurp(d / "CUSTOM.INI"), "[Hints]\r\nHintOn=0\r\n" + kNul + "junk\r\n" + other +
                                                "[Calculator Memory]\r\nMemory Loc. 3=5\r\n");
       }},
      {"read-only file in a writable folder: never replaced",
       [&](const fs::path& d) {
         spit(d / "CUSTOM.INI", "[Hints]\r\nHintOn=1\r\n");
         fs::permissions(d / "CUSTOM.INI", fs::perms(0444));
       },
       false,
       [&](const fs::path& d) {
         EXPECT_EQ(slurp(d / "CUSTOM.INI"), "[Hints]\r\nHintOn=1\r\n");
         EXPECT_EQ(modeOf(d / "CUSTOM.INI"), 0444u);
         EXPECT_TRUE(leftovers(d, {"CUSTOM.INI"}).empty());
       }},
      {"writable file in a read-only folder: fails, file as it was",
       [&](const fs::path& d) {
         spit(d / "CUSTOM.INI", "[Hints]\r\nHintOn=1\r\n");
         fs::permissions(d, fs::perms(0555));
       },
       false,
       [&](const fs::path& d) {
         fs::permissions(d, fs::perms(0755));
         EXPECT_EQ(slurp(d / "CUSTOM.INI"), "[Hints]\r\nHintOn=1\r\n");
         EXPECT_TRUE(leftovers(d, {"CUSTOM.INI"}).empty());
       }},
      {"planted CUSTOM.INI.tmp link: never written through",
       [&](const fs::path& d) {
         fs::create_directory(d / "elsewhere");
         spit(d / "elsewhere" / "victim", "precious\n");
         fs::create_symlink(d / "elsewhere" / "victim", d / "CUSTOM.INI.tmp");
         spit(d / "CUSTOM.INI", other);
       },
       true,
       [&](const fs::path& d) {
         EXPECT_EQ(slurp(d / "elsewhere" / "victim"), "precious\n");
         EXPECT_TRUE(isLink(d / "CUSTOM.INI.tmp"));
         EXPECT_EQ(
             slurp(d / "CUSTOM.INI"),
             other + "\r\n[Hints]\r\nHintOn=0\r\n\r\n[Calculator Memory]\r\nMemory Loc. 3=5\r\n");
         EXPECT_TRUE(leftovers(d, {"CUSTOM.INI", "CUSTOM.INI.tmp", "elsewhere"}).empty());
       }},
      {"CUSTOM.INI a link: stays a link, its target gets the values",
       [&](const fs::path& d) {
         fs::create_directory(d / "real");
         spit(d / "real" / "settings.ini", "[Hints]\nHintOn=1\n");
         fs::permissions(d / "real" / "settings.ini", fs::perms(0600));
         fs::create_symlink("real/settings.ini", d / "CUSTOM.INI");
       },
       true,
       [&](const fs::path& d) {
         EXPECT_TRUE(isLink(d / "CUSTOM.INI"));
         EXPECT_EQ(slurp(d / "real" / "settings.ini"),
                   "[Hints]\nHintOn=0\n\n[Calculator Memory]\nMemory Loc. 3=5\n");
         EXPECT_EQ(modeOf(d / "real" / "settings.ini"), 0600u);
         EXPECT_TRUE(leftovers(d / "real", {"settings.ini"}).empty());
       }},
      {"line without = and comment after the last key kept, LF kept",
       [&](const fs::path& d) {
         spit(d / "CUSTOM.INI",
              "[Calculator Memory]\nMemory Loc. 2=1\nno equals sign here\n; last words\n");
       },
       true,
       [&](const fs::path& d) {
         EXPECT_EQ(slurp(d / "CUSTOM.INI"),
                   "[Calculator Memory]\nMemory Loc. 2=1\nMemory Loc. 3=5\nno equals sign here\n"
                   "; last words\n\n[Hints]\nHintOn=0\n");
       }},
      {"missing key goes after the last key of its section",
       [&](const fs::path& d) {
         spit(d / "CUSTOM.INI",
              "[calculator memory]\r\nMemory Loc. 0=2\r\n; note\r\n[hints]\r\nhinton=1\r\n");
       },
       true,
       [&](const fs::path& d) {
         EXPECT_EQ(slurp(d / "CUSTOM.INI"),
                   "[calculator memory]\r\nMemory Loc. 0=2\r\nMemory Loc. 3=5\r\n; note\r\n"
                   "[hints]\r\nHintOn=0\r\n");
       }},
      {"CUSTOM.INI.tmp not named after a writer: neither read nor removed",
       [&](const fs::path& d) {
         spit(d / "CUSTOM.INI", "[Hints]\r\nHintOn=1\r\n");
         spit(d / "CUSTOM.INI.tmp", "[Hints]\r\nHint");
       },
       true,
       [&](const fs::path& d) {
         EXPECT_EQ(slurp(d / "CUSTOM.INI"),
                   "[Hints]\r\nHintOn=0\r\n\r\n[Calculator Memory]\r\nMemory Loc. 3=5\r\n");
         EXPECT_EQ(slurp(d / "CUSTOM.INI.tmp"), "[Hints]\r\nHint");
         EXPECT_TRUE(leftovers(d, {"CUSTOM.INI", "CUSTOM.INI.tmp"}).empty());
       }},
      {"FIFO named CUSTOM.INI: read as empty, never blocks, never replaced",
       [&](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "CUSTOM.INI").c_str(), 0644), 0); }, false,
       [&](const fs::path& d) {
         EXPECT_TRUE(fs::is_fifo(d / "CUSTOM.INI"));
         EXPECT_TRUE(leftovers(d, {"CUSTOM.INI"}).empty());
       }},
      {"folder named CUSTOM.INI: left as it is",
       [&](const fs::path& d) {
         fs::create_directory(d / "CUSTOM.INI");
         spit(d / "CUSTOM.INI" / "inside", "x");
       },
       false,
       [&](const fs::path& d) {
         EXPECT_EQ(slurp(d / "CUSTOM.INI" / "inside"), "x");
         EXPECT_TRUE(leftovers(d, {"CUSTOM.INI"}).empty());
       }},
      {"missing file: created with the program's keys only", [&](const fs::path&) {}, true,
       [&](const fs::path& d) {
         EXPECT_EQ(slurp(d / "CUSTOM.INI"),
                   "[Hints]\r\nHintOn=0\r\n\r\n[Calculator Memory]\r\nMemory Loc. 3=5\r\n");
         EXPECT_TRUE(leftovers(d, {"CUSTOM.INI"}).empty());
       }},
      {"empty file: filled, mode kept",
       [&](const fs::path& d) {
         spit(d / "CUSTOM.INI", "");
         fs::permissions(d / "CUSTOM.INI", fs::perms(0640));
       },
       true,
       [&](const fs::path& d) {
         EXPECT_EQ(slurp(d / "CUSTOM.INI"),
                   "[Hints]\r\nHintOn=0\r\n\r\n[Calculator Memory]\r\nMemory Loc. 3=5\r\n");
         EXPECT_EQ(modeOf(d / "CUSTOM.INI"), 0640u);
       }},
  };
  // Each case both ways: keys written and saved, and keys merged into the
  // file as it is on disk by update().
  for (const bool merged : {false, true}) {
    for (const FaultCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (merged ? " (update)" : " (save)"));
      TempFolder d;
      c.lay(d.path);
      if (::testing::Test::HasFatalFailure()) return;
      IniFile ini((d.path / "CUSTOM.INI").string());
      auto write = [](IniFile& f) {
        f.writeString("Hints", "HintOn", "0");
        f.writeString("Calculator Memory", "Memory Loc. 3", "5");
        return true;
      };
      if (merged) {
        EXPECT_EQ(ini.update(write), c.saved);
      } else {
        write(ini);
        EXPECT_EQ(ini.save(), c.saved);
      }
      c.check(d.path);
      fs::permissions(d.path, fs::perms(0755));
    }
  }
  ::alarm(0);
}

TEST(IniFile, KeysAfterANulByteAreRead) {
  TempFolder d;
  auto p = d.path / "CALC.ELP";
  spit(p, "[Sin]\r\n1=first" + kNul + "[Cos]\r\n1=after the NUL\r\n");
  IniFile ini(p.string());
  EXPECT_EQ(ini.readString("Sin", "1", ""), "first");
  EXPECT_EQ(ini.readString("Cos", "1", ""), "after the NUL");
}

TEST(IniFile, ValuesComeBackExactlyAndDuplicatesGiveTheFirst) {
  TempFolder d;
  auto p = d.path / "CUSTOM.INI";
  spit(p, "[S]\r\nk=first\r\nK=second\r\n");
  IniFile ini(p.string());
  EXPECT_EQ(ini.readString("s", "k", ""), "first");
  ini.writeString("S", "k", "\"quoted\"");
  ini.writeString("S", "lead", "  x  ");
  ASSERT_TRUE(ini.save());
  IniFile again(p.string());
  EXPECT_EQ(again.readString("S", "k", ""), "\"quoted\"");
  EXPECT_EQ(again.readString("S", "lead", ""), "  x  ");
  // Every line of the key got the value, so no stale one is read later.
  EXPECT_EQ(slurp(p).find("second"), std::string::npos);
}

TEST(IniFile, FallbackIsReadOnlyWhileTheFileIsMissing) {
  TempFolder d;
  spit(d.path / "old.ini", "[Calculator Memory]\r\nMemory Loc. 1=4\r\n[Other]\r\nkeep=1\r\n");
  const auto p = d.path / "new" / "CUSTOM.INI";
  fs::create_directory(d.path / "new");
  {
    IniFile ini(p.string(), (d.path / "old.ini").string());
    EXPECT_EQ(ini.readString("Calculator Memory", "Memory Loc. 1", ""), "4");
    ini.writeString("Calculator Memory", "Memory Loc. 2", "6");
    ASSERT_TRUE(ini.save());
  }
  EXPECT_EQ(slurp(p),
            "[Calculator Memory]\r\nMemory Loc. 1=4\r\nMemory Loc. 2=6\r\n"
            "[Other]\r\nkeep=1\r\n");
  spit(d.path / "old.ini", "[Calculator Memory]\r\nMemory Loc. 1=9\r\n");
  IniFile ini(p.string(), (d.path / "old.ini").string());
  EXPECT_EQ(ini.readString("Calculator Memory", "Memory Loc. 1", ""), "4");
}

// Two programs closing at the same moment both save CUSTOM.INI. Neither may
// take the other's half-written file for its own: every save succeeds, and
// the file, whenever it is read, is one of the two whole files.
TEST(IniFile, TwoProgramsSavingAtOnceNeverLeaveAHalfWrittenFile) {
  TempFolder d;
  const fs::path p = d.path / "CUSTOM.INI";
  // Large enough that a save takes a while to write.
  auto contentOf = [](char c) {
    std::string value(4000, c);
    return "[Hints]\r\nHintOn=0\r\n\r\n[Big]\r\nvalue=" + value + "\r\n";
  };
  spit(p, contentOf('a'));
  const std::string whole[] = {contentOf('a'), contentOf('b'), contentOf('c')};
  constexpr int kSaves = 300;
  pid_t savers[2];
  for (int i = 0; i < 2; ++i) {
    savers[i] = ::fork();
    ASSERT_GE(savers[i], 0);
    if (savers[i] == 0) {
      IniFile ini(p.string());
      ini.writeString("Big", "value", std::string(4000, i == 0 ? 'b' : 'c'));
      int failed = 0;
      for (int n = 0; n < kSaves; ++n)
        if (!ini.save()) ++failed;
      ::_exit(failed == 0 ? 0 : 1);
    }
  }
  int halfRead = 0;
  for (int running = 2; running > 0;) {
    const std::string now = slurp(p);
    if (now != whole[0] && now != whole[1] && now != whole[2]) ++halfRead;
    ::usleep(200);  // leaves the savers a core
    for (pid_t& s : savers) {
      int status = 0;
      if (s > 0 && ::waitpid(s, &status, WNOHANG) == s) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        s = 0;
        --running;
      }
    }
  }
  EXPECT_EQ(halfRead, 0);
  const std::string last = slurp(p);
  EXPECT_TRUE(last == whole[1] || last == whole[2]) << last.size() << " bytes";
  EXPECT_TRUE(leftovers(d.path, {"CUSTOM.INI"}).empty());
}

// What killed saves leave behind ("CUSTOM.INI.tmp.<pid>.<n>") goes with the
// next save, unless a save may still be writing it (one held, locked, by a
// save). Files of other names, links and folders are never touched.
TEST(IniFile, SaveRemovesWhatKilledSavesLeftBehind) {
  TempFolder d;
  const fs::path p = d.path / "CUSTOM.INI";
  spit(p, "[Hints]\r\nHintOn=1\r\n");
  auto plant = [&](const char* name, bool old) {
    spit(d.path / name, "[Hints]\r\nHi");
    if (old) {
      const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, (d.path / name).c_str(), times, 0), 0);
    }
  };
  const std::string ended = "CUSTOM.INI.tmp." + std::to_string(endedProcess()) + ".0";
  plant(ended.c_str(), true);             // its writer ended: goes
  plant("CUSTOM.INI.tmp.Ab12Cd", true);   // not named after a writer: stays
  plant("CUSTOM.INI.tmp.Fresh1", false);  // likewise
  plant("CUSTOM.INI.tmp.Held01", true);   // held by a save: stays
  plant("OTHER.INI.tmp.Zz9999", true);    // another file's: stays
  const int held = ::open((d.path / "CUSTOM.INI.tmp.Held01").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  fs::create_directory(d.path / "CUSTOM.INI.tmp.dir");
  spit(d.path / "victim", "precious\n");
  fs::create_symlink(d.path / "victim", d.path / "CUSTOM.INI.tmp.link");
  const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, (d.path / "CUSTOM.INI.tmp.link").c_str(), old, AT_SYMLINK_NOFOLLOW);

  IniFile ini(p.string());
  ini.writeString("Hints", "HintOn", "0");
  ASSERT_TRUE(ini.save());
  ::close(held);

  EXPECT_EQ(slurp(p), "[Hints]\r\nHintOn=0\r\n");
  EXPECT_EQ(slurp(d.path / "victim"), "precious\n");
  EXPECT_TRUE(leftovers(d.path, {"CUSTOM.INI", "CUSTOM.INI.tmp.Ab12Cd", "CUSTOM.INI.tmp.Fresh1",
                                 "CUSTOM.INI.tmp.Held01", "OTHER.INI.tmp.Zz9999",
                                 "CUSTOM.INI.tmp.dir", "CUSTOM.INI.tmp.link", "victim"})
                  .empty());
  for (const char* stays : {"CUSTOM.INI.tmp.Ab12Cd", "CUSTOM.INI.tmp.Fresh1", "CUSTOM.INI.tmp.Held01",
                            "OTHER.INI.tmp.Zz9999", "CUSTOM.INI.tmp.dir", "CUSTOM.INI.tmp.link"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(d.path / stays))) << stays;
}

// A temporary file named after its writer's process ("<name>.tmp.<pid>.<n>")
// goes with the next save as soon as that process has ended, however fresh;
// while the process runs it stays. Only that exact pattern for this file's
// name, and only a regular file of ours linked nowhere else.
TEST(IniFile, SaveRemovesTheFilesOfSavesWhoseProgramEnded) {
  RunningProcess running;
  ASSERT_GT(running.pid, 0);
  const std::string dead = std::to_string(endedProcess());
  const std::string alive = std::to_string(running.pid);
  const std::string self = std::to_string(::getpid());
  enum Kind { File, Folder, Link, HardLinked };
  struct Row {
    std::string name;
    Kind kind;
    bool stays;
  };
  const Row rows[] = {
      {"CUSTOM.INI.tmp." + dead + ".0", File, false},
      {"CUSTOM.INI.tmp." + dead + ".17", File, false},
      {"CUSTOM.INI.tmp." + alive + ".0", File, true},
      {"CUSTOM.INI.tmp." + self + ".3", File, true},
      {"CUSTOM.INI.tmp." + dead, File, true},
      {"CUSTOM.INI.tmp." + dead + ".", File, true},
      {"CUSTOM.INI.tmp." + dead + ".0.bak", File, true},
      {"CUSTOM.INI.tmp." + dead + ".x", File, true},
      {"CUSTOM.INI.tmp.0.0", File, true},
      {"CUSTOM.INI.tmp.-1.0", File, true},
      {"CUSTOM.INI.tmpx" + dead + ".0", File, true},
      {"custom.ini.tmp." + dead + ".0", File, true},
      {"OTHER.INI.tmp." + dead + ".0", File, true},
      {"CUSTOM.INI.tmp." + dead + ".1", Folder, true},
      {"CUSTOM.INI.tmp." + dead + ".2", Link, true},
      {"CUSTOM.INI.tmp." + dead + ".3", HardLinked, true},
  };
  TempFolder d;
  const fs::path p = d.path / "CUSTOM.INI";
  spit(p, "[Hints]\r\nHintOn=1\r\n");
  spit(d.path / "victim", "precious\n");
  fs::create_directory(d.path / "keep");
  for (const Row& r : rows) {
    const fs::path at = d.path / r.name;
    switch (r.kind) {
      case File:
        spit(at, "[Hints]\r\nHi");
        break;
      case Folder:
        fs::create_directory(at);
        break;
      case Link:
        fs::create_symlink(d.path / "victim", at);
        break;
      case HardLinked:
        spit(at, "[Hints]\r\nHi");
        fs::create_hard_link(at, d.path / "keep" / "other name");
        break;
    }
  }

  IniFile ini(p.string());
  ini.writeString("Hints", "HintOn", "0");
  ASSERT_TRUE(ini.save());

  EXPECT_EQ(slurp(p), "[Hints]\r\nHintOn=0\r\n");
  EXPECT_EQ(slurp(d.path / "victim"), "precious\n");
  std::vector<std::string> known = {"CUSTOM.INI", "victim", "keep"};
  for (const Row& r : rows) {
    EXPECT_EQ(fs::exists(fs::symlink_status(d.path / r.name)), r.stays) << r.name;
    if (r.stays) known.push_back(r.name);
  }
  EXPECT_TRUE(leftovers(d.path, known).empty());
}

// update() writes its keys into the file as it is on disk at that moment:
// what another program saved after this one read the file stays.
TEST(IniFile, UpdateMergesIntoTheFileAsItIsOnDiskNow) {
  TempFolder d;
  const fs::path p = d.path / "CUSTOM.INI";
  spit(p, "[S]\r\nx=1\r\n");
  IniFile mine(p.string());
  // Another program saves meanwhile.
  spit(p, "[S]\r\nx=1\r\ny=2\r\n; a note\r\n[T]\r\nt=3\r\n");
  ASSERT_TRUE(mine.update([](IniFile& f) {
    f.writeString("S", "z", "4");
    f.writeString("T", "t", "5");
    return true;
  }));
  EXPECT_EQ(slurp(p), "[S]\r\nx=1\r\ny=2\r\nz=4\r\n; a note\r\n[T]\r\nt=5\r\n");
  EXPECT_EQ(mine.readString("S", "y", ""), "2");  // the object now holds what is on disk
  EXPECT_TRUE(leftovers(d.path, {"CUSTOM.INI"}).empty());
}

// With nothing to write, update() leaves the file as it is: not rewritten,
// not even touched.
TEST(IniFile, UpdateWithNothingToWriteLeavesTheFileAlone) {
  TempFolder d;
  const fs::path p = d.path / "CUSTOM.INI";
  spit(p, "[S]\nx=1\n");
  const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), old, 0), 0);
  struct stat before {};
  ASSERT_EQ(::stat(p.c_str(), &before), 0);
  IniFile ini(p.string());
  bool asked = false;
  EXPECT_TRUE(ini.update([&](IniFile& f) {
    asked = true;
    return f.readString("S", "x", "") != "1";
  }));
  EXPECT_TRUE(asked);
  struct stat after {};
  ASSERT_EQ(::stat(p.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtime, before.st_mtime);
  EXPECT_EQ(slurp(p), "[S]\nx=1\n");
}

// Two programs merging their own keys into one file, over and over, at the
// same time: neither ever writes a stale copy of the other's key over it.
// Each checks at every turn that its own key still holds what it wrote last.
TEST(IniFile, UpdatesOfTwoProgramsAtOnceKeepEachOthersKeys) {
  TempFolder d;
  const fs::path p = d.path / "CUSTOM.INI";
  spit(p, "[Other]\r\nkeep=this\r\n");
  constexpr int kTurns = 200;
  pid_t writers[2];
  for (int i = 0; i < 2; ++i) {
    writers[i] = ::fork();
    ASSERT_GE(writers[i], 0);
    if (writers[i] == 0) {
      const std::string key = "count" + std::to_string(i);
      int lost = 0, failed = 0;
      for (int n = 0; n < kTurns; ++n) {
        IniFile ini(p.string());
        const bool ok = ini.update([&](IniFile& f) {
          if (f.readInteger("Counts", key, -1) != n - 1) ++lost;
          f.writeInteger("Counts", key, n);
          f.writeString("Big", key, std::string(2000, static_cast<char>('a' + n % 26)));
          return true;
        });
        if (!ok) ++failed;
      }
      ::_exit(lost == 0 && failed == 0 ? 0 : 1);
    }
  }
  for (pid_t w : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(w, &status, 0), w);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "a writer found its key overwritten, or a save failed";
  }
  IniFile last(p.string());
  EXPECT_EQ(last.readInteger("Counts", "count0", -1), kTurns - 1);
  EXPECT_EQ(last.readInteger("Counts", "count1", -1), kTurns - 1);
  EXPECT_EQ(last.readString("Other", "keep", ""), "this");
  EXPECT_TRUE(leftovers(d.path, {"CUSTOM.INI"}).empty());
}

// A lone CR ends a line as LF and CR LF do: files written by old Mac
// editors, and files whose lines mix the three, are read key by key. A save
// keeps each line's own end, gives a line it adds the end the file uses
// most, and never writes a key twice.
TEST(IniFile, EveryKindOfLineEndIsALineEnd) {
  struct Row {
    const char* name;
    std::string before;
    std::string after;  // once y is set to 9 and a new key z added
  };
  const std::vector<Row> rows = {
      {"CR only", "[S]\rx=1\ry=2\r[T]\rt=3\r", "[S]\rx=1\ry=9\rz=4\r[T]\rt=3\r"},
      {"CR only, no end on the last line", "[S]\rx=1\ry=2\r[T]\rt=3", "[S]\rx=1\ry=9\rz=4\r[T]\rt=3"},
      {"mixed, mostly CR", "[S]\r\nx=1\ry=2\n[T]\rt=3\r", "[S]\r\nx=1\ry=9\nz=4\r[T]\rt=3\r"},
      {"mixed, mostly LF", "[S]\nx=1\ry=2\n[T]\r\nt=3\n", "[S]\nx=1\ry=9\nz=4\n[T]\r\nt=3\n"},
      {"mixed, mostly CR LF", "[S]\r\nx=1\ry=2\r\n[T]\r\nt=3\n",
       "[S]\r\nx=1\ry=9\r\nz=4\r\n[T]\r\nt=3\n"},
      {"a CR LF split by nothing", "[S]\r\r\nx=1\r\ny=2\r\n[T]\r\nt=3\r\n",
       "[S]\r\r\nx=1\r\ny=9\r\nz=4\r\n[T]\r\nt=3\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempFolder d;
    const fs::path p = d.path / "CUSTOM.INI";
    spit(p, r.before);
    IniFile ini(p.string());
    EXPECT_EQ(ini.readString("S", "x", "?"), "1");
    EXPECT_EQ(ini.readString("S", "y", "?"), "2");
    EXPECT_EQ(ini.readString("T", "t", "?"), "3");
    EXPECT_EQ(ini.keys("S"), (std::vector<std::string>{"x", "y"}));
    ASSERT_TRUE(ini.update([](IniFile& f) {
      f.writeString("S", "y", "9");
      f.writeString("S", "z", "4");
      return true;
    }));
    EXPECT_EQ(slurp(p), r.after);
    IniFile again(p.string());
    EXPECT_EQ(again.readString("S", "y", "?"), "9");
    EXPECT_EQ(again.readString("S", "z", "?"), "4");
  }
}

// A line the save adds never sits between a lone CR and an empty LF line in a
// way that reads back as one CR LF: the file's empty lines all stay.
TEST(IniFile, AnAddedLineNeverTurnsACrAndAnEmptyLineIntoOneLineEnd) {
  struct Row {
    const char* name;
    std::string before;
    std::string section;
    std::string after;  // once key z=4 is added to the section
  };
  const std::vector<Row> rows = {
      {"new section after a last line ended by CR", "[S]\nx=1\n[T]\r", "U",
       "[S]\nx=1\n[T]\r\r\n[U]\nz=4\n"},
      {"new key before an empty LF line, CR the file's end", "[S]\n\n[T]\rt=1\ru=2\rv=3\r", "S",
       "[S]\nz=4\r\n\n[T]\rt=1\ru=2\rv=3\r"},
      {"nothing to mend", "[S]\r\n\r\n[T]\rt=1\r", "T", "[S]\r\n\r\n[T]\rt=1\rz=4\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempFolder d;
    const fs::path p = d.path / "CUSTOM.INI";
    spit(p, r.before);
    IniFile ini(p.string());
    ASSERT_TRUE(ini.update([&](IniFile& f) {
      f.writeString(r.section, "z", "4");
      return true;
    }));
    EXPECT_EQ(slurp(p), r.after);
    IniFile again(p.string());
    EXPECT_EQ(again.readString(r.section, "z", "?"), "4");
    // Saved again unchanged, the text stays as it is.
    ASSERT_TRUE(again.update([&](IniFile& f) {
      f.writeString(r.section, "z", "4");
      return true;
    }));
    EXPECT_EQ(slurp(p), r.after);
  }
}

// A value of a file with CR-only ends is written where it stands, however
// often the file is saved: the file never grows a second set of keys.
TEST(IniFile, RepeatedSavesOfACrOnlyFileWriteNoKeyTwice) {
  TempFolder d;
  const fs::path p = d.path / "CUSTOM.INI";
  std::string before = "[Calculator Memory]\r";
  for (int i = 0; i < 10; ++i) before += "Memory Loc. " + std::to_string(i) + "=" + std::to_string(i) + "\r";
  before += "[Hints]\rHintOn=1\r";
  spit(p, before);
  for (int n = 0; n < 3; ++n) {
    IniFile ini(p.string());
    ASSERT_TRUE(ini.update([n](IniFile& f) {
      f.writeString("Calculator Memory", "Memory Loc. 5", std::to_string(50 + n));
      f.writeString("Hints", "HintOn", "0");
      return true;
    }));
  }
  const std::string text = slurp(p);
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  for (const char* key : {"Memory Loc. 5=", "Memory Loc. 0=", "HintOn=", "[Hints]"}) {
    const auto at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_EQ(text.find(key, at + 1), std::string::npos) << key << " twice in\n" << text;
  }
  IniFile ini(p.string());
  EXPECT_EQ(ini.readString("Calculator Memory", "Memory Loc. 5", ""), "52");
  EXPECT_EQ(ini.readString("Calculator Memory", "Memory Loc. 9", ""), "9");
}

// update() never writes without the folder lock: while another program
// holds it longer than the wait, the answer is Busy and the file stays as
// that program leaves it; once it is given back the update goes through.
TEST(IniFile, UpdateNeverWritesWithoutTheFolderLock) {
  TempFolder d;
  const fs::path p = d.path / "CUSTOM.INI";
  spit(p, "[S]\r\nx=1\r\n");
  IniFile mine(p.string());
  auto write = [](IniFile& f) {
    f.writeString("S", "mine", "2");
    return true;
  };
  {
    FolderLock other(p.string(), 0);  // another program in the middle of its save
    ASSERT_FALSE(other.busy());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(mine.update(write, 0), SaveResult::Busy);
    EXPECT_EQ(mine.update(write, 150), SaveResult::Busy);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_FALSE(mine.update(write)) << "the bounded wait gives up rather than write unlocked";
    spit(p, "[S]\r\nx=1\r\ntheirs=3\r\n");  // what that program lands
  }
  EXPECT_EQ(slurp(p), "[S]\r\nx=1\r\ntheirs=3\r\n");
  EXPECT_EQ(mine.update(write, 0), SaveResult::Saved);
  EXPECT_EQ(slurp(p), "[S]\r\nx=1\r\ntheirs=3\r\nmine=2\r\n");
}

// Another process holding the lock counts as well (the lock is the
// folder's, not this program's), and one that ends gives it back.
TEST(IniFile, ALockHeldByAnotherProcessIsWaitedFor) {
  TempFolder d;
  const fs::path p = d.path / "CUSTOM.INI";
  spit(p, "[S]\nx=1\n");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    FolderLock lock(p.string(), 0);
    const char c = lock.busy() ? 'b' : 'l';
    (void)!::write(ready[1], &c, 1);
    ::usleep(400 * 1000);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'l');
  IniFile ini(p.string());
  auto write = [](IniFile& f) {
    f.writeString("S", "y", "2");
    return true;
  };
  EXPECT_EQ(ini.update(write, 0), SaveResult::Busy);
  EXPECT_EQ(ini.update(write, 5000), SaveResult::Saved);  // given back when the holder ends
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_EQ(slurp(p), "[S]\nx=1\ny=2\n");
  ::close(ready[0]);
  ::close(ready[1]);
}
