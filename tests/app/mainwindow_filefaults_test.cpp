// CUSTOM.INI and CALC.ELP as users really have them: the real main window in
// a temporary program folder stores a memory value and closes; the bytes on
// disk are checked afterwards, and the value is recalled after a restart.
// Permission cases run as an unprivileged user when the tests run as root.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/inifile.h"
#include "tests/app/mainwindow_fixture.h"
#include "tests/support/files.h"
#include "tests/support/unprivileged.h"

namespace tvx::test {
namespace {

namespace fs = std::filesystem;

std::string memoryIn(const fs::path& ini) {
  return IniFile(ini.string()).readString("Calculator Memory", "Memory Loc. 3", "<none>");
}

// The two folders a case can write to. userFile is CUSTOM.INI under XDG_CONFIG_HOME/tivadex, where
// the cases expect values to land when the program folder cannot take them.
struct Places {
  fs::path prog;  // the program folder
  fs::path xdg;   // XDG_CONFIG_HOME
  fs::path userFile() const { return xdg / "tivadex" / "CUSTOM.INI"; }
};

// One row of the table below. lay prepares the folders before the window starts, and mem2 is the
// text location 2 must show after start-up. A non-null unwritable sends the close through the
// message-box path, and check inspects the disk once the window is destroyed.
struct WindowCase {
  const char* name;
  std::function<void(const Places&)> lay;
  const char* mem2;  // memory location 2 as read at the start
  // The file named by "Unable to write to <path>." at close; none when the
  // window closes without a message.
  std::function<fs::path(const Places&)> unwritable;
  std::function<void(const Places&, const std::string& stored)> check;
};

class FileFaultsTest : public MainWindowTest {
 protected:
  // Like the fixture's start, but with a chosen program folder instead of the fixture's temporary
  // one. An ASSERT here only leaves this helper, so callers test HasFatalFailure afterwards.
  void startIn(const fs::path& prog) {
    w = std::make_unique<Tcalculator1>(prog.string());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
};

TEST_F(FileFaultsTest, EveryCaseStoresAMemoryValueAndClosesLosingNothing) {
  // The body runs only when this returns true.
  if (!runHereUnprivileged()) return;
  ::alarm(100);  // a FIFO opened for reading would block for good: fail instead
  // A section the calculator does not own, used to see that unrelated content survives each
  // rewrite.
  const std::string other = "[Other]\r\nkeep=this\r\n";
  const WindowCase cases[] = {
      {"missing file", [](const Places&) {}, "0", nullptr,
       [](const Places& p, const std::string& m) {
         EXPECT_EQ(memoryIn(p.prog / "CUSTOM.INI"), m);
         // leftovers must report nothing besides the listed names, so no temporary file may stay
         // behind.
         EXPECT_TRUE(leftovers(p.prog, {"CUSTOM.INI"}).empty());
       }},
      {"empty file", [](const Places& p) { spit(p.prog / "CUSTOM.INI", ""); }, "0", nullptr,
       [](const Places& p, const std::string& m) {
         EXPECT_EQ(memoryIn(p.prog / "CUSTOM.INI"), m);
       }},
      {"NUL byte: keys after it read, bytes after it kept",
       [&](const Places& p) {
         // Location 2 reads as "7" only if the keys after the NUL byte are parsed.
         spit(p.prog / "CUSTOM.INI", "[Hints]\r\nHintOn=1\r\n" + kNul + "junk\r\n" + other +
                                         "[Calculator Memory]\r\nMemory Loc. 2=7\r\n");
       },
       "7", nullptr,
       [&](const Places& p, const std::string& m) {
         const std::string text = slurp(p.prog / "CUSTOM.INI");
         // Position 0 means the original bytes, NUL included, are still the file's unchanged
         // start.
         EXPECT_EQ(text.find("[Hints]\r\nHintOn=1\r\n" + kNul + "junk\r\n" + other +
                             "[Calculator Memory]\r\nMemory Loc. 2=7\r\n"),
                   0u);
         EXPECT_EQ(memoryIn(p.prog / "CUSTOM.INI"), m);
       }},
      {"read-only file in a writable folder: never replaced",
       [](const Places& p) {
         spit(p.prog / "CUSTOM.INI", "[Hints]\r\nHintOn=0\r\n");
         // The folder stays writable, so a replacement by rename would succeed despite the file's
         // mode. The check wants the content and the 0444 mode intact, and the close must name
         // this file in the message.
         fs::permissions(p.prog / "CUSTOM.INI", fs::perms(0444));
       },
       "0", [](const Places& p) { return p.prog / "CUSTOM.INI"; },
       [](const Places& p, const std::string&) {
         EXPECT_EQ(slurp(p.prog / "CUSTOM.INI"), "[Hints]\r\nHintOn=0\r\n");
         EXPECT_EQ(modeOf(p.prog / "CUSTOM.INI"), 0444u);
         EXPECT_TRUE(leftovers(p.prog, {"CUSTOM.INI"}).empty());
       }},
      {"writable file in a read-only folder: values go to the user's folder",
       [&](const Places& p) {
         spit(p.prog / "CUSTOM.INI", other + "[Calculator Memory]\r\nMemory Loc. 2=4\r\n");
         // The file is writable but nothing new can be created beside it. Its bytes must stay
         // untouched, and the user's copy must begin with the other section.
         fs::permissions(p.prog, fs::perms(0555));
       },
       "4", nullptr,
       [&](const Places& p, const std::string& m) {
         EXPECT_EQ(slurp(p.prog / "CUSTOM.INI"),
                   other + "[Calculator Memory]\r\nMemory Loc. 2=4\r\n");
         const std::string moved = slurp(p.userFile());
         EXPECT_EQ(moved.find(other), 0u) << moved;  // what the user had moves along
         EXPECT_EQ(memoryIn(p.userFile()), m);
       }},
      {"no place can be written: the message, Yes closes",
       [](const Places& p) {
         // With both folders read-only, the user's tivadex folder cannot be created, so the
         // message names userFile and neither folder may gain an entry.
         fs::permissions(p.prog, fs::perms(0555));
         fs::permissions(p.xdg, fs::perms(0555));
       },
       "0", [](const Places& p) { return p.userFile(); },
       [](const Places& p, const std::string&) {
         EXPECT_TRUE(leftovers(p.prog, {}).empty());
         EXPECT_TRUE(leftovers(p.xdg, {}).empty());
       }},
      {"planted CUSTOM.INI.tmp link: never written through",
       [&](const Places& p) {
         spit(p.xdg / "victim", "precious\n");
         // The planted CUSTOM.INI.tmp points at victim. The save must not write through it, and
         // the link itself is expected to remain.
         fs::create_symlink(p.xdg / "victim", p.prog / "CUSTOM.INI.tmp");
         spit(p.prog / "CUSTOM.INI", other);
       },
       "0", nullptr,
       [&](const Places& p, const std::string& m) {
         EXPECT_EQ(slurp(p.xdg / "victim"), "precious\n");
         EXPECT_EQ(slurp(p.prog / "CUSTOM.INI").find(other), 0u);
         EXPECT_EQ(memoryIn(p.prog / "CUSTOM.INI"), m);
         EXPECT_TRUE(leftovers(p.prog, {"CUSTOM.INI", "CUSTOM.INI.tmp"}).empty());
       }},
      {"CUSTOM.INI a link: stays a link, its target gets the values",
       [](const Places& p) {
         spit(p.xdg / "kept.ini", "[Hints]\nHintOn=1\n");
         // The link must stay a link, and the value must reach kept.ini with no temporary file
         // left beside the target.
         fs::create_symlink(p.xdg / "kept.ini", p.prog / "CUSTOM.INI");
       },
       "0", nullptr,
       [](const Places& p, const std::string& m) {
         EXPECT_TRUE(isLink(p.prog / "CUSTOM.INI"));
         EXPECT_EQ(memoryIn(p.xdg / "kept.ini"), m);
         EXPECT_TRUE(leftovers(p.xdg, {"kept.ini"}).empty());
       }},
      {"line without = and a comment after the last key kept",
       [](const Places& p) {
         // A line without '=' and a trailing comment, with LF endings. After the save both lines
         // must survive and no '\r' may be added.
         spit(p.prog / "CUSTOM.INI", "[Location]\nTop=0\nLeft=0\nno equals sign\n; last words\n");
       },
       "0", nullptr,
       [](const Places& p, const std::string& m) {
         const std::string text = slurp(p.prog / "CUSTOM.INI");
         EXPECT_NE(text.find("\nno equals sign\n; last words\n"), std::string::npos) << text;
         EXPECT_EQ(text.find('\r'), std::string::npos) << "LF lines stay LF";
         EXPECT_EQ(memoryIn(p.prog / "CUSTOM.INI"), m);
       }},
      {"CUSTOM.INI.tmp not named after a writer: neither read nor removed",
       [](const Places& p) {
         spit(p.prog / "CUSTOM.INI", "[Hints]\r\nHintOn=1\r\n");
         // A truncated temporary file. Location 2 still reads "0" and the file keeps its bytes, so
         // it was neither read nor deleted.
         spit(p.prog / "CUSTOM.INI.tmp", "[Hints]\r\nHi");
       },
       "0", nullptr,
       [](const Places& p, const std::string& m) {
         EXPECT_EQ(memoryIn(p.prog / "CUSTOM.INI"), m);
         EXPECT_EQ(slurp(p.prog / "CUSTOM.INI.tmp"), "[Hints]\r\nHi");
         EXPECT_TRUE(leftovers(p.prog, {"CUSTOM.INI", "CUSTOM.INI.tmp"}).empty());
       }},
      {"FIFO named CUSTOM.INI: never blocks, values go to the user's folder",
       [](const Places& p) { ASSERT_EQ(::mkfifo((p.prog / "CUSTOM.INI").c_str(), 0644), 0); }, "0",
       nullptr,
       [](const Places& p, const std::string& m) {
         // The FIFO must still be a FIFO. The alarm set above ends the run if opening it would
         // block.
         EXPECT_TRUE(fs::is_fifo(p.prog / "CUSTOM.INI"));
         EXPECT_EQ(memoryIn(p.userFile()), m);
       }},
      {"folder named CUSTOM.INI: left alone, values go to the user's folder",
       [](const Places& p) {
         // A directory in the file's place. Its contents must be untouched and the value must go
         // to the user's folder.
         fs::create_directory(p.prog / "CUSTOM.INI");
         spit(p.prog / "CUSTOM.INI" / "inside", "x");
       },
       "0", nullptr,
       [](const Places& p, const std::string& m) {
         EXPECT_EQ(slurp(p.prog / "CUSTOM.INI" / "inside"), "x");
         EXPECT_EQ(memoryIn(p.userFile()), m);
       }},
  };
  // Each case gets fresh folders. XDG_CONFIG_HOME is a "config" subfolder created here, so a case
  // can make it read-only itself.
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder prog, xdg;
    const Places places{prog.path, xdg.path / "config"};
    fs::create_directory(places.xdg);
    ::setenv("XDG_CONFIG_HOME", places.xdg.c_str(), 1);
    c.lay(places);
    // lay may ASSERT (mkfifo), which only leaves the lambda, hence this check.
    if (HasFatalFailure()) return;

    startIn(places.prog);
    if (HasFatalFailure()) return;
    EXPECT_EQ(w->engine().memoryText(2), c.mem2);
    // 6 ÷ 4 = 1.5, stored in location 3. In Fin mode the display shows two places right-aligned in
    // 15 characters: 11 spaces and "1.50".
    clicks({"But6", "ButDivide", "But4", "ButtonEnte", "ButStore", "But3"});
    const std::string stored = w->engine().memoryText(3);
    EXPECT_EQ(stored, "           1.50");
    if (c.unwritable) {
      // The first answer is No, so the close is refused and the window stays. Answering Yes lets
      // the second close go through, which is why exactly two boxes are recorded. Only the first
      // box's text and buttons are checked.
      BoxRecorder rec(QMessageBox::No);
      EXPECT_FALSE(w->close());
      EXPECT_TRUE(w->isVisible());
      rec.answerWith(QMessageBox::Yes);
      EXPECT_TRUE(w->close());
      ASSERT_EQ(rec.boxes.size(), 2u);
      EXPECT_TRUE(rec.boxes[0].text.startsWith(
          QString::fromStdString("Unable to write to " + c.unwritable(places).string() + ".\n")))
          << rec.boxes[0].text.toStdString();
      EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
      // Nothing was saved on this path, so the restart step is skipped.
      w.reset();
      c.check(places, stored);
      continue;
    }
    EXPECT_TRUE(w->close());
    w.reset();
    c.check(places, stored);
    // The next start reads the value back from wherever it went.
    startIn(places.prog);
    if (HasFatalFailure()) return;
    EXPECT_EQ(w->engine().memoryText(3), stored);
    EXPECT_TRUE(w->close());
    w.reset();
  }
  ::unsetenv("XDG_CONFIG_HOME");
  ::alarm(0);
}

TEST_F(FileFaultsTest, MemoryStoredWithAReadOnlyProgramFolderIsRecalledAfterARestart) {
  if (!runHereUnprivileged()) return;
  TempFolder prog, home;
  // The folder is read-only from the start. HOME points into a temporary folder, so the default
  // ~/.config location falls inside it.
  fs::permissions(prog.path, fs::perms(0555));
  // XDG_CONFIG_HOME unset: the default ~/.config, created at the save.
  ::unsetenv("XDG_CONFIG_HOME");
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", home.path.c_str(), 1);

  startIn(prog.path);
  // 4, 2, Sto, 8 stores 42 in location 8.
  clicks({"But4", "But2", "ButStore", "But8"});
  const std::string stored = w->engine().memoryText(8);
  EXPECT_NE(stored, "0");
  EXPECT_TRUE(w->close());
  w.reset();
  // Nothing may be created in the read-only program folder, and the value is looked up at
  // HOME/.config/tivadex/CUSTOM.INI.
  EXPECT_TRUE(leftovers(prog.path, {}).empty());
  const fs::path user = home.path / ".config" / "tivadex" / "CUSTOM.INI";
  EXPECT_EQ(IniFile(user.string()).readString("Calculator Memory", "Memory Loc. 8", ""), stored);

  startIn(prog.path);
  // Rec 8 puts the recalled value into the entry, which must equal what was stored.
  clicks({"ButRecall", "But8"});
  EXPECT_EQ(w->engine().entryText(), stored);
  EXPECT_TRUE(w->close());
  w.reset();
  ::setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(FileFaultsTest, FifoNamedCalcElpOpensAnEmptyTopicWithoutBlocking) {
  ::alarm(60);
  // The fixture's empty CALC.ELP has to go first, or mkfifo fails because the name exists.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(path("CALC.ELP"))));  // the fixture's
  ASSERT_EQ(::mkfifo(path("CALC.ELP").c_str(), 0644), 0);
  start();
  // Help mode, then Sin: the viewer must open with the heading alone, and the alarm fails the run
  // if reading the FIFO blocks.
  clicks({"SpeedButton2", "ButSin"});
  ASSERT_EQ(helpShown.size(), 1u);
  EXPECT_EQ(helpShown[0], "*** Sin ***");
  ::alarm(0);
}

// The program's folder turns read-only for a while: what is stored then goes
// to the user's folder, and comes back beside the program once the folder
// can be written again, at the next save of a copy still running or at the
// next start; it is recalled after a restart, and carried only once.
TEST_F(FileFaultsTest, ValuesStoredWhileTheProgramFolderWasReadOnlyComeBack) {
  if (!runHereUnprivileged()) return;
  // Both variants differ only in whether a save happens after the folder becomes writable again.
  for (const bool savedBeforeTheRestart : {true, false}) {
    SCOPED_TRACE(savedBeforeTheRestart ? "a store after the folder is writable again"
                                       : "nothing saved until the restart");
    TempFolder prog, xdg;
    ::setenv("XDG_CONFIG_HOME", xdg.path.c_str(), 1);
    spit(prog.path / "CUSTOM.INI",
         "[Calculator Memory]\r\nMemory Loc. 2=1\r\nMemory Loc. 3=1\r\nMemory Loc. 4=1\r\n");
    // An old copy in the user's folder, from an earlier time the folder was
    // read-only: none of its values is newer than the program folder's.
    fs::create_directories(xdg.path / "tivadex");
    // Location 4 here is 44, while the program folder's value is 1.
    spit(xdg.path / "tivadex" / "CUSTOM.INI", "[Calculator Memory]\r\nMemory Loc. 4=44\r\n");

    startIn(prog.path);
    // Made read-only after start-up, so the start read the program folder. The store of 222 must
    // land in the user's file while the program file keeps "1".
    fs::permissions(prog.path, fs::perms(0555));
    clicks({"But2", "But2", "But2", "ButStore", "But2"});
    EXPECT_EQ(IniFile((xdg.path / "tivadex" / "CUSTOM.INI").string())
                  .readString("Calculator Memory", "Memory Loc. 2", ""),
              "222");
    EXPECT_EQ(memoryIn(prog.path / "CUSTOM.INI"), "1");
    fs::permissions(prog.path, fs::perms(0755));
    if (savedBeforeTheRestart) {
      // Two CE/C presses clear the entry before 333 is stored in location 3. This save must reach
      // the program folder and carry 222 along with it.
      clicks({"ButClear", "ButClear", "But3", "But3", "But3", "ButStore", "But3"});
      EXPECT_EQ(memoryIn(prog.path / "CUSTOM.INI"), "333");
      EXPECT_EQ(IniFile((prog.path / "CUSTOM.INI").string())
                    .readString("Calculator Memory", "Memory Loc. 2", ""),
                "222");
      EXPECT_TRUE(w->close());
    } else {
      // Hiding without close skips the save.
      w->hide();  // gone without a save: killed, or the session ended
    }
    w.reset();

    startIn(prog.path);
    clicks({"ButRecall", "But2"});
    // Location 2 comes back as 222, while location 4 must stay 1 rather than the old copy's 44.
    EXPECT_EQ(w->engine().entryText(), "222");
    EXPECT_EQ(w->engine().memoryText(4), "1") << "the old copy in the user's folder was read";
    EXPECT_TRUE(w->close());
    w.reset();
    // Only CUSTOM.INI may remain in the user's folder afterwards.
    EXPECT_TRUE(leftovers(xdg.path / "tivadex", {"CUSTOM.INI"}).empty())
        << "what was carried is still waiting to be carried again";

    // Carried once: a later value beside the program is not undone.
    spit(prog.path / "CUSTOM.INI", "[Calculator Memory]\r\nMemory Loc. 2=999\r\n");
    startIn(prog.path);
    EXPECT_EQ(w->engine().memoryText(2), "999");
    EXPECT_TRUE(w->close());
    w.reset();
    // And read-only again: the program folder's values, not the user folder's old ones.
    fs::permissions(prog.path, fs::perms(0555));
    startIn(prog.path);
    EXPECT_EQ(w->engine().memoryText(2), "999");
    w->hide();
    w.reset();
    // Entries in a read-only folder cannot be removed, so write permission is restored before the
    // folder goes out of scope.
    fs::permissions(prog.path, fs::perms(0755));
    ::unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
}  // namespace tvx::test
