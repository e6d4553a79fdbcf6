/*
 * Drives DesktopMenuManager through the group commands a Setup sends, inside a temporary root, and
 * checks the files it writes in the XDG data and config folders. Each entry written is passed to
 * desktop-file-validate, and each merged menu to xmllint; both run as shell commands through
 * popen. The fixture makes the data, config and installation folders before each test. Most tests
 * then send the commands and inspect the applications folder, whose listing is sorted so that
 * comparisons do not depend on directory order. The plain tests cover entry escaping, file-name
 * mangling and how the XDG base folders are taken from the environment.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/desktopid.h"
#include "setup/desktopentry.h"
#include "setup/desktopmenumanager.h"
#include "setup/groupcommands.h"
#include "tests/setup/tempdir.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;

// Runs a program and returns its exit code and output.
int run(const std::string& command, std::string* output = nullptr) {
  // Appending 2>&1 folds the command's error output into the captured text, so a validator's
  // complaints show up in failure messages.
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::string out;
  char buf[512];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  if (output) *output = out;
  // WEXITSTATUS takes the exit code out of the status pclose returns; a failed popen returns -1
  // before any status exists.
  return WEXITSTATUS(status);
}

// Wraps s in single quotes for the shell, and turns each quote inside it into '\'' (close, escaped
// quote, reopen); for example a'b becomes 'a'\''b'.
std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// desktop-file-validate must accept the file without errors or warnings.
void expectValid(const std::string& path) {
  std::string out;
  // Besides the exit code, the output is searched for error: and warning:, so a file that passes
  // with warnings still fails the test.
  const int rc = run("desktop-file-validate " + shellQuote(path), &out);
  EXPECT_EQ(rc, 0) << path << "\n" << out;
  EXPECT_EQ(out.find("error:"), std::string::npos) << path << "\n" << out;
  EXPECT_EQ(out.find("warning:"), std::string::npos) << path << "\n" << out;
}

std::set<std::string> allFiles(const std::string& root) {
  std::set<std::string> files;
  // recursive_directory_iterator yields folders as well as files, so a newly made empty folder
  // also counts as a new path in before/after comparisons.
  for (const auto& e : fs::recursive_directory_iterator(root)) files.insert(e.path().string());
  return files;
}

// The four folders the stand-in may write into, under one temporary root.
class DesktopMenuTest : public ::testing::Test {
 protected:
  // Runs before every test: the installation gets an executable script named TIVADEX.EXE and a
  // README.1ST, so both command lines name real files.
  void SetUp() override {
    fs::create_directories(dataHome);
    fs::create_directories(configHome);
    fs::create_directories(installDir);
    test::writeFile(installDir + "/TIVADEX.EXE", "#!/bin/sh\n");
    ::chmod((installDir + "/TIVADEX.EXE").c_str(), 0755);
    test::writeFile(installDir + "/README.1ST", "read me\n");
  }

  // Builds the command list for one group (the calculator item and the README item) from the
  // fixture's installation folder, and sends it through the manager; the group and the description
  // decide the names and the menu.
  void sendAll(DesktopMenuManager& pm, const std::string& group, const std::string& description) {
    sendGroupCommands(pm, groupCommands(group, description, calculatorCommandLine(installDir),
                                        readmeCommandLine(textViewerDirPrefix(), installDir)));
  }

  // Lists only the applications folder, sorted, so tests can compare against an exact ordered list
  // of entry paths.
  std::vector<std::string> desktopFiles(const DesktopMenuManager& pm) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(pm.applicationsDir())) {
      files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // Members are initialised in declaration order, so root exists before the three paths are built
  // from it with its / operator.
  TempDir root;
  std::string dataHome = root / "data";
  std::string configHome = root / "config";
  // The blank forces quoting, both in the Exec lines and in the validator's shell command.
  std::string installDir = root / "install dir/TIVADEX";  // a blank in the path
};

TEST_F(DesktopMenuTest, CreatesAValidSubmenuWithTheTwoItems) {
  DesktopMenuManager pm(dataHome, configHome);
  sendAll(pm, "Tivadex", "Tivadex");

  // The calculator's entry has a fixed id, whatever the group. Group items are named
  // tivadex.<group>.<item>, with the dot of README.1ST written as _2E.
  const std::string dir = pm.directoriesDir() + "/tivadex.Tivadex.directory";
  const std::string menu = pm.mergedMenusDir() + "/tivadex.Tivadex.menu";
  const std::string calc = pm.applicationsDir() + "/io.github.tivadex.Tivadex.desktop";
  const std::string readme = pm.applicationsDir() + "/tivadex.Tivadex.README_2E1ST.desktop";
  for (const std::string& f : {dir, calc, readme}) {
    ASSERT_TRUE(fs::exists(f)) << f;
    expectValid(f);
  }
  // Only two .desktop files are expected, because the .directory file lives in its own folder.
  EXPECT_EQ(desktopFiles(pm).size(), 2u);

  const std::string calcEntry = readFile(calc);
  EXPECT_NE(calcEntry.find("\nName=Tivadex\n"), std::string::npos) << calcEntry;
  // The installation path has a blank, so Exec wraps the program in double quotes while Path below
  // carries it bare.
  EXPECT_NE(calcEntry.find("\nExec=\"" + installDir + "/TIVADEX.EXE\"\n"), std::string::npos)
      << calcEntry;
  EXPECT_NE(calcEntry.find("\nCategories=Utility;Calculator;\n"), std::string::npos);
  EXPECT_NE(calcEntry.find("\nIcon=tivadex\n"), std::string::npos);
  EXPECT_NE(calcEntry.find("\nPath=" + installDir + "\n"), std::string::npos);
  // The class of the program's windows on X11, as the package's entry has it.
  EXPECT_NE(calcEntry.find("\nStartupWMClass=Tivade\n"), std::string::npos) << calcEntry;
  EXPECT_TRUE(fs::exists(pm.iconsDir() + "/tivadex.svg"));
  EXPECT_NE(readFile(pm.iconsDir() + "/tivadex.svg").find("<svg"), std::string::npos);

  // README.1ST opens in the desktop's text viewer.
  const std::string readmeEntry = readFile(readme);
  EXPECT_NE(readmeEntry.find("\nName=README.1ST\n"), std::string::npos) << readmeEntry;
  EXPECT_NE(readmeEntry.find("xdg-open \"" + installDir + "/README.1ST\"\n"), std::string::npos)
      << readmeEntry;

  // The merged menu puts both entries into the submenu, and is well-formed XML.
  const std::string menuText = readFile(menu);
  EXPECT_NE(menuText.find("<Directory>tivadex.Tivadex.directory</Directory>"), std::string::npos);
  EXPECT_NE(menuText.find("<Filename>io.github.tivadex.Tivadex.desktop</Filename>"),
            std::string::npos)
      << menuText;
  EXPECT_NE(menuText.find("<Filename>tivadex.Tivadex.README_2E1ST.desktop</Filename>"),
            std::string::npos);
  std::string out;
  // --noout only checks that the file is well-formed; --nonet keeps xmllint from fetching anything
  // over the network.
  EXPECT_EQ(run("xmllint --noout --nonet " + shellQuote(menu), &out), 0) << out;
}

// The calculator described as "README.1ST", the README item's own name:
// two entries still, and neither is written over.
TEST_F(DesktopMenuTest, TwoItemsOfOneNameKeepAnEntryEach) {
  // Each pass uses a fresh manager over the same folders, so the second pass checks that sending
  // again overwrites the same two files and adds none.
  for (int run = 0; run < 2; ++run) {  // a second installation writes the same two
    SCOPED_TRACE(run);
    DesktopMenuManager pm(dataHome, configHome);
    // Describing the calculator as README.1ST gives both items one display name; the calculator's
    // fixed file id keeps their files apart.
    sendAll(pm, "Tivadex", "README.1ST");
    const std::string calc = pm.applicationsDir() + "/io.github.tivadex.Tivadex.desktop";
    const std::string readme = pm.applicationsDir() + "/tivadex.Tivadex.README_2E1ST.desktop";
    ASSERT_EQ(desktopFiles(pm), (std::vector<std::string>{calc, readme}));  // sorted
    expectValid(calc);
    expectValid(readme);
    EXPECT_NE(readFile(calc).find("\nName=README.1ST\n"), std::string::npos) << readFile(calc);
    EXPECT_NE(readFile(calc).find("/TIVADEX.EXE\"\n"), std::string::npos) << readFile(calc);
    EXPECT_NE(readFile(readme).find("xdg-open "), std::string::npos) << readFile(readme);
    const std::string menuText = readFile(pm.mergedMenusDir() + "/tivadex.Tivadex.menu");
    for (const char* f :
         {"io.github.tivadex.Tivadex.desktop", "tivadex.Tivadex.README_2E1ST.desktop"})
      EXPECT_NE(menuText.find(std::string("<Filename>") + f + "</Filename>"), std::string::npos)
          << menuText;
  }
}

// One calculator entry whatever the installations: a later one into another
// group takes it there (its program, its name), and the earlier group's
// submenu keeps only its own README item.
TEST_F(DesktopMenuTest, TheLatestInstallationsGroupHoldsTheOneCalculator) {
  DesktopMenuManager pm(dataHome, configHome);
  sendAll(pm, "Tivadex", "Tivadex");
  // A second installation with its own program, sent to another group with another description.
  const std::string other = root / "other/TIVADEX";
  fs::create_directories(other);
  test::writeFile(other + "/TIVADEX.EXE", "#!/bin/sh\n");
  sendGroupCommands(pm, groupCommands("My Tools", "My Calc", calculatorCommandLine(other),
                                      readmeCommandLine(textViewerDirPrefix(), other)));
  // There is still a single calculator entry, now carrying the second group's description. Each
  // group keeps its own README entry, and the blank in My Tools appears as _20.
  EXPECT_EQ(desktopFiles(pm), (std::vector<std::string>{
                                  pm.applicationsDir() + "/io.github.tivadex.Tivadex.desktop",
                                  pm.applicationsDir() + "/tivadex.My_20Tools.README_2E1ST.desktop",
                                  pm.applicationsDir() + "/tivadex.Tivadex.README_2E1ST.desktop"}));
  const std::string calc = readFile(pm.applicationsDir() + "/io.github.tivadex.Tivadex.desktop");
  EXPECT_NE(calc.find("\nName=My Calc\n"), std::string::npos) << calc;
  // This path has no blank, so the Exec line has no quotes, unlike the first installation's.
  EXPECT_NE(calc.find("\nExec=" + other + "/TIVADEX.EXE\n"), std::string::npos) << calc;
  expectValid(pm.applicationsDir() + "/io.github.tivadex.Tivadex.desktop");
  const std::string mine = readFile(pm.mergedMenusDir() + "/tivadex.My_20Tools.menu");
  const std::string first = readFile(pm.mergedMenusDir() + "/tivadex.Tivadex.menu");
  const std::string calcItem = "<Filename>io.github.tivadex.Tivadex.desktop</Filename>";
  EXPECT_NE(mine.find(calcItem), std::string::npos) << mine;
  EXPECT_EQ(first.find(calcItem), std::string::npos) << first;
  EXPECT_NE(first.find("<Filename>tivadex.Tivadex.README_2E1ST.desktop</Filename>"),
            std::string::npos)
      << first;
  // Both menus were read into strings, so each is written back to one scratch file for xmllint to
  // check.
  for (const std::string& menu : {mine, first}) {
    test::writeFile(root / "menu.xml", menu);
    std::string out;
    EXPECT_EQ(run("xmllint --noout --nonet " + shellQuote(root / "menu.xml"), &out), 0) << out;
  }
}

// The menu as a desktop builds it from the XDG data folders: each
// desktop-file id once, the user's folder before the system's
// (GLib's list of applications, which desktop shells show). With the
// package installed, Setup's calculator entry takes the package's place
// instead of standing beside it; alone, the package's entry is the
// calculator.
TEST_F(DesktopMenuTest, PackageAndSetupTogetherListOneCalculator) {
  // A system data folder and a PATH folder under the root, so the package's entry is installed
  // without touching the real system.
  const std::string system = root / "system";
  const std::string bin = root / "bin";
  fs::create_directories(system + "/applications");
  fs::create_directories(bin);
  const std::string packaged =
      std::string(TIVADEX_SOURCE_DIR) + "/data/linux/" + kDesktopId + ".desktop";
  ASSERT_TRUE(fs::exists(packaged)) << packaged;
  // The packaged entry from the source tree goes into the system applications folder under the
  // desktop id.
  fs::copy_file(packaged, system + "/applications/" + kDesktopId + ".desktop");
  // The package's program, on the PATH as /usr/bin puts it there.
  test::writeFile(bin + "/tivadex", "#!/bin/sh\n");
  ::chmod((bin + "/tivadex").c_str(), 0755);

  // Every calculator the menu shows: "id<TAB>command line" each.
  const auto calculators = [&] {
    // The Python script asks Gio for every application that is shown and lists Calculator among
    // its categories, printing id and command line separated by a tab, one per line.
    const std::string script =
        "import gi\n"
        "gi.require_version('Gio', '2.0')\n"
        "from gi.repository import Gio\n"
        "for a in Gio.AppInfo.get_all():\n"
        "    if a.should_show() and 'Calculator' in (a.get_categories() or ''):\n"
        "        print(a.get_id() + '\\t' + a.get_commandline())\n";
    std::string out;
    // env -i clears the environment, so only HOME, PATH and the two XDG data variables steer Gio's
    // search: the user's data folder first, then the system folder.
    const int rc = run("env -i HOME=" + shellQuote(root.path()) + " PATH=" + shellQuote(bin) +
                           ":/usr/bin:/bin XDG_DATA_HOME=" + shellQuote(dataHome) +
                           " XDG_DATA_DIRS=" + shellQuote(system) + " /usr/bin/python3 -c " +
                           shellQuote(script),
                       &out);
    EXPECT_EQ(rc, 0) << out;
    return out;
  };
  const std::string id = std::string(kDesktopId) + ".desktop";
  // Alone, the packaged entry is the only calculator, and it runs tivadex.
  EXPECT_EQ(calculators(), id + "\ttivadex\n");

  DesktopMenuManager pm(dataHome, configHome);
  sendAll(pm, "Tivadex", "Tivadex");
  expectValid(pm.applicationsDir() + "/" + id);
  // Setup's entry has the same id in the user's data folder, so it shadows the package's entry,
  // and the one calculator runs the quoted installed program.
  EXPECT_EQ(calculators(), id + "\t\"" + installDir + "/TIVADEX.EXE\"\n");
  // The entry of the package and Setup's name one window class.
  const std::string wmClass = "\nStartupWMClass=" + std::string(kWindowClass) + "\n";
  EXPECT_NE(readFile(packaged).find(wmClass), std::string::npos);
  EXPECT_NE(readFile(pm.applicationsDir() + "/" + id).find(wmClass), std::string::npos);
}

// Earlier versions named the calculator's entry like any other item. An
// installation over one replaces that entry: the menu shows one calculator,
// in the group just made. The group's other items and entries that are not
// Setup's stay.
TEST_F(DesktopMenuTest, AnEarlierVersionsCalculatorEntryIsReplaced) {
  DesktopMenuManager pm(dataHome, configHome);
  const std::string apps = pm.applicationsDir();
  fs::create_directories(apps);
  fs::create_directories(pm.mergedMenusDir());
  // A calculator entry as written under the group-item naming; it is placed under three file names
  // below, one of them another program's.
  const std::string calculator = "[Desktop Entry]\nType=Application\nName=Tivadex\nExec=\"" +
                                 installDir + "/TIVADEX.EXE\"\nTerminal=false\nPath=" + installDir +
                                 "\nIcon=tivadex\nCategories=Utility;Calculator;\n";
  const std::string readme =
      "[Desktop Entry]\nType=Application\nName=README.1ST\nExec=xdg-open README.1ST\n"
      "Terminal=false\nIcon=text-x-generic\n";
  test::writeFile(apps + "/tivadex.Tivadex.Tivadex.desktop", calculator);
  test::writeFile(apps + "/tivadex-Tivadex.desktop", calculator);  // made without a group
  test::writeFile(apps + "/tivadex.Tivadex.README_2E1ST.desktop", readme);
  test::writeFile(apps + "/org.example.Abacus.desktop", calculator);  // another program's
  test::writeFile(pm.mergedMenusDir() + "/tivadex.Tivadex.menu",
                  "<Menu><Name>Applications</Name><Menu><Name>tivadex.Tivadex</Name><Include>"
                  "<Filename>tivadex.Tivadex.README_2E1ST.desktop</Filename>"
                  "<Filename>tivadex.Tivadex.Tivadex.desktop</Filename>"
                  "</Include></Menu></Menu>\n");

  // Both group-named calculator copies must be gone, replaced by the fixed-id entry, while the
  // README entry and the other program's entry remain.
  sendAll(pm, "Tivadex", "Tivadex");
  EXPECT_EQ(desktopFiles(pm),
            (std::vector<std::string>{apps + "/io.github.tivadex.Tivadex.desktop",
                                      apps + "/org.example.Abacus.desktop",
                                      apps + "/tivadex.Tivadex.README_2E1ST.desktop"}));
  const std::string menu = readFile(pm.mergedMenusDir() + "/tivadex.Tivadex.menu");
  EXPECT_NE(menu.find("<Filename>io.github.tivadex.Tivadex.desktop</Filename>"), std::string::npos)
      << menu;
  EXPECT_NE(menu.find("<Filename>tivadex.Tivadex.README_2E1ST.desktop</Filename>"),
            std::string::npos)
      << menu;
  // The old calculator file name must have left the rewritten merged menu.
  EXPECT_EQ(menu.find("tivadex.Tivadex.Tivadex.desktop"), std::string::npos) << menu;
}

// An OK sent again by the same Setup (after a failed write) rewrites the
// same two entries and adds none.
TEST_F(DesktopMenuTest, ItemsSentAgainKeepTheirNames) {
  DesktopMenuManager pm(dataHome, configHome);
  sendAll(pm, "Tivadex", "Tivadex");
  // Sending the same commands twice must leave exactly the two files one send makes.
  sendAll(pm, "Tivadex", "Tivadex");
  EXPECT_EQ(desktopFiles(pm), (std::vector<std::string>{
                                  pm.applicationsDir() + "/io.github.tivadex.Tivadex.desktop",
                                  pm.applicationsDir() + "/tivadex.Tivadex.README_2E1ST.desktop"}));
}

TEST_F(DesktopMenuTest, GroupsListsTheGroupsMadeSoFar) {
  {
    DesktopMenuManager pm(dataHome, configHome);
    // Requests are answered only inside a conversation opened with the service and topic Progman.
    ASSERT_TRUE(pm.openConversation("Progman", "Progman"));
    // No group exists yet, so the answer is empty.
    EXPECT_EQ(pm.requestItem("Groups"), "");
    sendAll(pm, "Tivadex", "Tivadex");
    sendAll(pm, "My Tools", "My Calc");
  }
  // Another run finds them too.
  DesktopMenuManager pm(dataHome, configHome);
  ASSERT_TRUE(pm.openConversation("Progman", "Progman"));
  // The answer lists names one per line, each ending in a newline, in sorted rather than creation
  // order. A new manager finds them from what is on disk.
  EXPECT_EQ(pm.requestItem("Groups"), "My Tools\nTivadex\n");
  // fetchGroups splits that same answer into a vector of names.
  EXPECT_EQ(fetchGroups(pm), (std::vector<std::string>{"My Tools", "Tivadex"}));
}

TEST_F(DesktopMenuTest, NothingHappensWithoutAConversation) {
  DesktopMenuManager pm(dataHome, configHome);
  // A command before any conversation fails. A conversation with a service other than Progman is
  // refused, so later commands fail as well and nothing is written.
  EXPECT_FALSE(pm.sendCommand("[CreateGroup(Tivadex,)]"));
  EXPECT_EQ(pm.requestItem("Groups"), "");
  EXPECT_FALSE(pm.openConversation("Other", "Progman"));
  EXPECT_FALSE(pm.sendCommand("[CreateGroup(Tivadex,)]"));
  EXPECT_TRUE(allFiles(dataHome).empty());
}

TEST_F(DesktopMenuTest, ShowGroupOfAnUnknownGroupDoesNothing) {
  DesktopMenuManager pm(dataHome, configHome);
  ASSERT_TRUE(pm.openConversation("Progman", "Progman"));
  const auto before = allFiles(root.path());
  // The command is accepted, yet with no group made it must leave every path under the root as it
  // was.
  EXPECT_TRUE(pm.sendCommand(showGroupCommand()));
  EXPECT_EQ(allFiles(root.path()), before);
}

TEST_F(DesktopMenuTest, NeverWritesOutsideItsFoldersWhateverTheName) {
  // Names with path separators, dot segments, quotes, brackets, command separators, control
  // characters, non-ASCII text and shell metacharacters.
  const char* names[] = {"../x",       "a/b",    "..",        ".",           "/etc/passwd",
                         "\"quoted\"", "[br]",   "(paren)",   "a,b",         "semi;colon",
                         " lead",      "tab\tx", "new\nline", "back\\slash", "per%cent",
                         "Zürich ✓",   "~user",  "*?$`"};
  const std::set<std::string> allowed = {dataHome + "/desktop-directories",
                                         dataHome + "/applications", dataHome + "/icons",
                                         configHome + "/menus"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    DesktopMenuManager pm(dataHome, configHome);
    ASSERT_TRUE(pm.openConversation("Progman", "Progman"));
    const auto before = allFiles(root.path());
    // Return values are ignored: a name may be refused, and the checks below look only at what
    // reached disk.
    pm.sendCommand(createGroupCommand(name));
    pm.sendCommand(addItemCommand(calculatorCommandLine(installDir), name));
    pm.sendCommand(addItemCommand(readmeCommandLine("", installDir), "README.1ST"));
    for (const std::string& f : allFiles(root.path())) {
      if (before.count(f)) continue;
      bool inside = false;
      // rfind(dir, 0) == 0 is a prefix test: each new path must start with one of the four allowed
      // folders.
      for (const std::string& dir : allowed) inside = inside || f.rfind(dir, 0) == 0;
      EXPECT_TRUE(inside) << "written outside: " << f;
      if (f.find("..") != std::string::npos) ADD_FAILURE() << "odd file name: " << f;
      // Whatever could be written is a valid entry.
      if (f.ends_with(".desktop") || f.ends_with(".directory")) expectValid(f);
    }
  }
  // Nothing besides the two XDG folders and the installation appeared in the root.
  std::set<std::string> top;
  // Only top-level entries are compared, so a stray file or folder made at the root by any name is
  // caught.
  for (const auto& e : fs::directory_iterator(root.path())) top.insert(e.path().string());
  EXPECT_EQ(top, (std::set<std::string>{dataHome, configHome, root / "install dir"}));
}

TEST_F(DesktopMenuTest, NamesThatNeedEscapingReadBackUnchanged) {
  // A leading blank, a backslash and a semicolon, which the entry format or the command syntax
  // must escape.
  const std::string name = " lead\\back;semi";
  DesktopMenuManager pm(dataHome, configHome);
  ASSERT_TRUE(pm.openConversation("Progman", "Progman"));
  pm.sendCommand(createGroupCommand(name));
  // groups() reads the names back from the written files and must undo every escape.
  EXPECT_EQ(pm.groups(), std::vector<std::string>{name});
}

TEST(DesktopEntry, EscapingRules) {
  // A leading space becomes \s, a backslash \\, a newline \n and a tab \t; the round trip also
  // keeps a carriage return.
  EXPECT_EQ(escapeEntryValue(" a\\b\nc\td"), "\\sa\\\\b\\nc\\td");
  EXPECT_EQ(unescapeEntryValue(escapeEntryValue(" a\\b\nc\td\r")), " a\\b\nc\td\r");
  EXPECT_EQ(execArgument("/usr/bin/xdg-open"), "/usr/bin/xdg-open");
  // A path with a blank is double-quoted.
  EXPECT_EQ(execArgument("/a b/c"), "\"/a b/c\"");
  EXPECT_EQ(execArgument("/a$b\"c`d\\e"), "\"/a\\$b\\\"c\\`d\\\\e\"");
  // A % is doubled even when no quoting is needed.
  EXPECT_EQ(execArgument("/50%/x"), "/50%%/x");
}

TEST(DesktopEntry, SafeFileNames) {
  EXPECT_EQ(safeFileName("Tivadex"), "Tivadex");
  // Each . and / becomes _ followed by its code, so no name can hold a path separator or a dot
  // segment.
  EXPECT_EQ(safeFileName("../x"), "_2E_2E_2Fx");
  // The empty name maps to _, so a file name is never empty.
  EXPECT_EQ(safeFileName(""), "_");
  // Distinct names must stay distinct, even though _ is the escape character.
  EXPECT_NE(safeFileName("a_b"), safeFileName("a b"));
  // Names are capped at 80 characters, yet two 201-character names differing only in the last
  // character still map apart, so the cap is no plain truncation.
  const std::string a = safeFileName(std::string(200, 'x') + "1");
  const std::string b = safeFileName(std::string(200, 'x') + "2");
  EXPECT_LE(a.size(), 80u);
  EXPECT_NE(a, b);
}

TEST(DesktopEntry, XdgFoldersFollowTheBaseDirectoryRules) {
  // The three variables are saved for restoring at the end; an unset variable and an empty one
  // both restore as unset.
  const std::string oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string oldConfig =
      std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/ann", 1);
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(xdgDataHome(), "/home/ann/.local/share");
  EXPECT_EQ(xdgConfigHome(), "/home/ann/.config");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  ::setenv("XDG_CONFIG_HOME", "", 1);
  // A relative or empty value is ignored and the home-based default is used.
  EXPECT_EQ(xdgDataHome(), "/home/ann/.local/share");
  EXPECT_EQ(xdgConfigHome(), "/home/ann/.config");
  ::setenv("XDG_DATA_HOME", "/tmp/d", 1);
  ::setenv("XDG_CONFIG_HOME", "/tmp/c", 1);
  EXPECT_EQ(xdgDataHome(), "/tmp/d");
  EXPECT_EQ(xdgConfigHome(), "/tmp/c");
  // A default-constructed manager takes its folders from these XDG values, with merged menus under
  // menus/applications-merged.
  DesktopMenuManager pm;
  EXPECT_EQ(pm.applicationsDir(), "/tmp/d/applications");
  EXPECT_EQ(pm.mergedMenusDir(), "/tmp/c/menus/applications-merged");

  auto restore = [](const char* var, const std::string& value) {
    if (value.empty()) {
      ::unsetenv(var);
    } else {
      ::setenv(var, value.c_str(), 1);
    }
  };
  restore("XDG_DATA_HOME", oldData);
  restore("XDG_CONFIG_HOME", oldConfig);
  restore("HOME", oldHome);
}

}  // namespace
}  // namespace tvx
