// The program itself, as a user runs it, told to end from outside: by the
// signals that logging out, a shutdown, a closed terminal or Ctrl+C send. It
// runs in a folder of its own (CUSTOM.INI beside it) on Qt's offscreen
// platform, or on an Xvfb of its own where keys are typed into it with
// xdotool; both tools belong to the test set-up (scripts/install-deps.sh),
// and a missing one fails the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/processes.h"
#include "tests/support/x11asan.h"

extern char** environ;

namespace tvx::test {
namespace {

namespace fs = std::filesystem;

// This process's environment with some variables replaced or removed (an
// empty value removes).
std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, std::string>>& set) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool replaced = false;
    for (const auto& [name, value] : set) replaced = replaced || v.rfind(name + "=", 0) == 0;
    if (!replaced) out.push_back(v);
  }
  for (const auto& [name, value] : set)
    if (!value.empty()) out.push_back(name + "=" + value);
  return out;
}

// Starts a program; its standard output goes to `out` when given (else it
// is kept), its standard error to /dev/null when asked.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& cwd, int out = -1, bool quiet = false) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> a = args, e = env;
  std::vector<char*> argv, envp;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (auto& s : e) envp.push_back(s.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// The signal masks of a running process, from /proc/<pid>/status.
bool signalMask(pid_t pid, const char* field, unsigned long long& mask) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(std::string(field) + ":", 0) != 0) continue;
    mask = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
    return true;
  }
  return false;
}

bool has(unsigned long long mask, int sig) { return (mask >> (sig - 1)) & 1U; }

// Waits until the program catches SIGTERM: its handlers are in place (they
// are set once the window has been made and has read its settings).
bool ended(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("State:", 0) == 0) return line.find('Z') != std::string::npos;
  return true;
}

bool waitForHandlers(pid_t pid) {
  for (int i = 0; i < 600; ++i) {
    unsigned long long caught = 0;
    // Ended already (a process not yet waited for stays as a zombie).
    if (ended(pid) || !signalMask(pid, "SigCgt", caught)) return false;
    if (has(caught, SIGTERM)) return true;
    ::usleep(50000);
  }
  return false;
}

// Waits for the end of a process; false (and the process killed) when it
// does not end in time.
bool waitForEnd(pid_t pid, int& status, int seconds = 30) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return true;
    ::usleep(50000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return false;
}

// A folder with the program alone in it, so that CUSTOM.INI is kept beside
// it, and a home folder to start it in.
struct ProgramFolder {
  TempFolder root;
  fs::path prog = root.path / "prog";
  fs::path home = root.path / "home";
  fs::path ini = prog / "CUSTOM.INI";
  ProgramFolder() {
    fs::create_directory(prog);
    fs::create_directory(home);
    fs::copy_file(TIVADEX_PROGRAM, prog / "tivadex");
  }
  // On a display, with its session bus: without one, libdbus would launch a
  // session bus of its own for the program (dbus-launch, from dbus-x11),
  // which outlives the program and keeps a tracer waiting.
  std::vector<std::string> environment(const std::string& display,
                                       const std::string& bus = {}) const {
    std::vector<std::pair<std::string, std::string>> set = {
        {"HOME", home.string()},
        {"DBUS_SESSION_BUS_ADDRESS", bus},
        {"XDG_CONFIG_HOME", (home / "config").string()},
        {"QT_QPA_PLATFORM", display.empty() ? "offscreen" : "xcb"},
        {"DISPLAY", display},
        {"WAYLAND_DISPLAY", ""},
        {"SESSION_MANAGER", ""}};
    // Under the sanitizer run on X11: the options for X11
    // (tests/support/x11asan.h), and allocations get their whole stack, so
    // that the leak suppressions can name Qt's accessibility cache
    // (scripts/lsan.supp), which the fast unwinder cannot see past Qt's own
    // frames.
    if (const char* asan = std::getenv("ASAN_OPTIONS"); asan && *asan && !display.empty())
      set.emplace_back("ASAN_OPTIONS", x11AsanOptions(asan) + ":fast_unwind_on_malloc=0");
    return environmentWith(set);
  }
  pid_t start(const std::string& display = {}, const std::string& bus = {}) const {
    return spawn({(prog / "tivadex").string()}, environment(display, bus), home.string(), -1, true);
  }
};

// What the file holds at the start: a memory value, another section, and
// none of the keys the window writes at a close.
const std::string kBefore = "[Calculator Memory]\r\nMemory Loc. 5=555\r\n[Other]\r\nkeep=this\r\n";

struct SignalRow {
  int sig;
  const char* name;
  bool orderly;  // closed as Off closes the window, the settings saved
};

// Each of the three signals closes the program as Off does: the close-time
// save runs (it adds the keys the file lacked and keeps the memory value and
// the other section), it removes what a killed save left behind, and the
// program ends with success. SIGKILL, which no program can catch, shows what
// happens without that: nothing is saved.
TEST(ProgramSignals, TerminationSignalsSaveTheSettingsAsOffDoes) {
  const SignalRow rows[] = {{SIGTERM, "SIGTERM", true},
                            {SIGHUP, "SIGHUP", true},
                            {SIGINT, "SIGINT", true},
                            {SIGKILL, "SIGKILL", false}};
  RunningProcess running;
  ASSERT_GT(running.pid, 0);
  for (const SignalRow& r : rows) {
    SCOPED_TRACE(r.name);
    ProgramFolder f;
    spit(f.ini, kBefore);
    const std::string ended = "CUSTOM.INI.tmp." + std::to_string(endedProcess()) + ".0";
    const std::string alive = "CUSTOM.INI.tmp." + std::to_string(running.pid) + ".0";
    spit(f.prog / ended, "[Calculator Memory]\r\nMem");
    spit(f.prog / alive, "[Calculator Memory]\r\nMem");

    const pid_t pid = f.start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitForHandlers(pid)) << "the program did not come up";
    ASSERT_EQ(::kill(pid, r.sig), 0);
    int status = 0;
    ASSERT_TRUE(waitForEnd(pid, status)) << "the program did not end";

    const std::string after = slurp(f.ini);
    if (!r.orderly) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == r.sig);
      EXPECT_EQ(after, kBefore);
      EXPECT_TRUE(fs::exists(f.prog / ended));
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(after.find(kBefore.substr(0, kBefore.find("[Other]"))), 0u) << after;
    for (const char* line :
         {"Memory Loc. 5=555\r\n", "[Other]\r\nkeep=this\r\n", "Memory Loc. 0=0\r\n",
          "HintOn=1\r\n", "ShowTape=1\r\n", "Display=%15.2f\r\n", "Top=", "Left="})
      EXPECT_NE(after.find(line), std::string::npos) << line << "\n" << after;
    EXPECT_FALSE(fs::exists(f.prog / ended)) << "a dead save's file stayed";
    EXPECT_TRUE(fs::exists(f.prog / alive)) << "a running program's file went";
    EXPECT_TRUE(leftovers(f.prog, {"tivadex", "CUSTOM.INI", alive}).empty());
  }
}

// Started with SIGHUP ignored (nohup), the program keeps ignoring it, and
// still ends the orderly way on SIGTERM.
TEST(ProgramSignals, AHangUpIgnoredAtTheStartStaysIgnored) {
  ProgramFolder f;
  spit(f.ini, kBefore);
  struct sigaction ignore = {}, old = {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGHUP, &ignore, &old);
  const pid_t pid = f.start();
  ::sigaction(SIGHUP, &old, nullptr);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForHandlers(pid));
  unsigned long long ignored = 0, caught = 0;
  ASSERT_TRUE(signalMask(pid, "SigIgn", ignored));
  ASSERT_TRUE(signalMask(pid, "SigCgt", caught));
  EXPECT_TRUE(has(ignored, SIGHUP));
  EXPECT_FALSE(has(caught, SIGHUP));
  EXPECT_TRUE(has(caught, SIGINT));
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_TRUE(waitForEnd(pid, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(slurp(f.ini).find("HintOn=1"), std::string::npos);
}

// --- On a real X server: keys typed into the program ----------------------

// The output of a command, or "" when it fails.
std::string output(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  const pid_t pid = spawn(args, env, {}, pipeFds[1], true);
  ::close(pipeFds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while (pid > 0 && (n = ::read(pipeFds[0], buf, sizeof buf)) > 0) out.append(buf, n);
  ::close(pipeFds[0]);
  int status = 0;
  if (pid <= 0 || !waitForEnd(pid, status, 30) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  return out;
}

// A desktop of its own: an Xvfb, which picks a free display and names it,
// and a session bus.
class XServer {
 public:
  XServer() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    // A display named in TIVADEX_TEST_X_DISPLAY (":95") where the machine's
    // display numbers are shared out; otherwise a free one.
    std::string number;
    if (const char* d = std::getenv("TIVADEX_TEST_X_DISPLAY"); d && *d == ':') {
      number = std::string(d + 1) + "\n";
      pid_ = spawn({"Xvfb", d, "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                   environmentWith({}), {}, -1, true);
      const fs::path socket = "/tmp/.X11-unix/X" + std::string(d + 1);
      for (int i = 0; pid_ > 0 && i < 400 && !fs::exists(socket); ++i) ::usleep(25000);
    } else {
      pid_ = spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                   environmentWith({}), {}, fds[1], true);
    }
    ::close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ > 0 && number.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0) {
      char c;
      if (::read(fds[0], &c, 1) != 1) break;
      number += c;
    }
    ::close(fds[0]);
    const fs::path socket = dir_.path / "bus";
    busPid_ = spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                     "--address=unix:path=" + socket.string()},
                    environmentWith({}), {}, -1, true);
    for (int i = 0; busPid_ > 0 && i < 200 && !fs::exists(socket); ++i) ::usleep(25000);
    if (number.find('\n') != std::string::npos && fs::exists(socket)) {
      display_ = ":" + number.substr(0, number.find('\n'));
      bus_ = "unix:path=" + socket.string();
    }
  }
  ~XServer() {
    int status = 0;
    for (pid_t p : {busPid_, pid_}) {
      if (p <= 0) continue;
      ::kill(p, SIGTERM);
      waitForEnd(p, status, 10);
    }
  }
  // Ends the X server alone, as when it dies under the programs on it.
  void endServer() {
    if (pid_ <= 0) return;
    int status = 0;
    ::kill(pid_, SIGKILL);
    waitForEnd(pid_, status, 10);
    pid_ = -1;
  }
  // Empty when the server or the bus did not start.
  const std::string& display() const { return display_; }
  const std::string& bus() const { return bus_; }

 private:
  TempFolder dir_;
  pid_t pid_ = -1, busPid_ = -1;
  std::string display_, bus_;
};

// 555 typed, then Sto and 5 by their keys: the value is in CUSTOM.INI at
// once, while the program still runs. SIGTERM then ends it the orderly way,
// though an error box is open, and the value stays.
TEST(ProgramSignals, AValueStoredJustBeforeTheEndIsKept) {
  XServer x;
  ASSERT_FALSE(x.display().empty())
      << "Xvfb or dbus-daemon did not start (scripts/install-deps.sh)";
  ProgramFolder f;
  spit(f.ini, "[Other]\r\nkeep=this\r\n[Calculator Memory]\r\nMemory Loc. 1=abc\r\n");
  const pid_t pid = f.start(x.display(), x.bus());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForHandlers(pid));
  const auto env = f.environment(x.display(), x.bus());
  const std::string found =
      output({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tivadex$"}, env);
  ASSERT_FALSE(found.empty()) << "no window found (is xdotool installed?)";
  const std::string window = found.substr(0, found.find('\n'));
  output({"xdotool", "windowfocus", "--sync", window}, env);
  output({"xdotool", "type", "--delay", "60", "555s5"}, env);
  std::string text;
  for (int i = 0; i < 200 && text.find("Memory Loc. 5=555\r\n") == std::string::npos; ++i) {
    ::usleep(50000);
    text = slurp(f.ini);
  }
  EXPECT_NE(text.find("Memory Loc. 5=555\r\n"), std::string::npos) << text;
  unsigned long long caught = 0;
  EXPECT_TRUE(signalMask(pid, "SigCgt", caught)) << "the program is still running";

  // Rec 1 of a text that is no number opens the general error box, a window
  // of its own that stays unanswered: the end comes out of its loop too.
  output({"xdotool", "type", "--delay", "60", "r1"}, env);
  EXPECT_FALSE(
      output({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tivade$"}, env).empty())
      << "the error box did not open";
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_TRUE(waitForEnd(pid, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const std::string after = slurp(f.ini);
  EXPECT_NE(after.find("Memory Loc. 5=555\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find("[Other]\r\nkeep=this\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find("Memory Loc. 1=abc\r\n"), std::string::npos) << after;
  EXPECT_TRUE(leftovers(f.prog, {"tivadex", "CUSTOM.INI"}).empty());
}

// The X server dies under the program: it is handled as a logout. A switch
// changed since the last save (hints off, which is written only at a close)
// is in CUSTOM.INI afterwards, with the value stored before and the lines
// the program does not own, and the program ends with success.
TEST(DisplayLoss, TheSettingsAreSavedAndTheProgramEndsWithSuccess) {
  XServer x;
  ASSERT_FALSE(x.display().empty())
      << "Xvfb or dbus-daemon did not start (scripts/install-deps.sh)";
  ProgramFolder f;
  spit(f.ini, "[Other]\r\nkeep=this\r\n[Hints]\r\nHintOn=1\r\n");
  const pid_t pid = f.start(x.display(), x.bus());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForHandlers(pid));
  const auto env = f.environment(x.display(), x.bus());
  const std::string found =
      output({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tivadex$"}, env);
  ASSERT_FALSE(found.empty()) << "no window found (is xdotool installed?)";
  const std::string window = found.substr(0, found.find('\n'));
  output({"xdotool", "windowfocus", "--sync", window}, env);
  output({"xdotool", "type", "--delay", "60", "42s3"}, env);
  std::string text;
  for (int i = 0; i < 200 && text.find("Memory Loc. 3=42\r\n") == std::string::npos; ++i) {
    ::usleep(50000);
    text = slurp(f.ini);
  }
  ASSERT_NE(text.find("Memory Loc. 3=42\r\n"), std::string::npos) << text;
  // The Hint switch (33 x 19 pixels at 72, 32 in the window), clicked.
  output({"xdotool", "mousemove", "--sync", "--window", window, "88", "41", "click", "1"}, env);
  ::usleep(500000);
  EXPECT_NE(slurp(f.ini).find("HintOn=1\r\n"), std::string::npos) << "saved before the end";

  x.endServer();
  int status = 0;
  ASSERT_TRUE(waitForEnd(pid, status)) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const std::string after = slurp(f.ini);
  EXPECT_NE(after.find("HintOn=0\r\n"), std::string::npos) << after;
  EXPECT_EQ(after.find("HintOn=1"), std::string::npos) << after;
  EXPECT_NE(after.find("Memory Loc. 3=42\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find("[Other]\r\nkeep=this\r\n"), std::string::npos) << after;
  EXPECT_TRUE(leftovers(f.prog, {"tivadex", "CUSTOM.INI"}).empty());
}

// Two copies on one folder, on one desktop. Copy A's save is held up on a
// slow disk: strace delays each of its fsync calls by three seconds, while
// it holds the folder's lock. Copy B stores a value meanwhile: B does not
// write without the lock, so A's save cannot undo B's store when it lands,
// and B's window goes on answering keys while its store waits (an error box
// it is asked for opens before A's save is done).
TEST(TwoPrograms, AStoreBesideASaveHeldUpOnASlowDiskIsKeptAndTheWindowAnswers) {
  XServer x;
  ASSERT_FALSE(x.display().empty())
      << "Xvfb or dbus-daemon did not start (scripts/install-deps.sh)";
  ProgramFolder f;
  spit(f.ini, "[Calculator Memory]\r\nMemory Loc. 1=1\r\nMemory Loc. 2=2\r\nMemory Loc. 9=abc\r\n");
  const auto env = f.environment(x.display(), x.bus());
  auto windows = [&] {
    return output({"xdotool", "search", "--onlyvisible", "--name", "^Tivadex$"}, env);
  };
  // Copy A runs traced, and under the sanitizers on a busy machine its
  // window can take half a minute to come: up to a minute is waited for.
  auto waitForWindows = [&](std::size_t n) {
    std::vector<std::string> ids;
    for (int i = 0; i < 1200; ++i) {
      std::istringstream in(windows());
      ids.clear();
      for (std::string id; std::getline(in, id);)
        if (!id.empty()) ids.push_back(id);
      if (ids.size() >= n) break;
      ::usleep(50000);
    }
    return ids;
  };

  // LeakSanitizer cannot run in a traced process (it ends it instead), so
  // the sanitizer run leaves leaks unchecked in copy A alone.
  std::vector<std::string> slowEnv = env;
  for (std::string& v : slowEnv)
    if (v.rfind("ASAN_OPTIONS=", 0) == 0) v += ":detect_leaks=0";
  const pid_t slow = spawn({"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                            "inject=fsync:delay_enter=3000000", (f.prog / "tivadex").string()},
                           slowEnv, f.home.string(), -1, true);
  ASSERT_GT(slow, 0);
  const std::vector<std::string> first = waitForWindows(1);
  ASSERT_EQ(first.size(), 1u) << "copy A did not open its window (is strace installed?)";
  const pid_t other = f.start(x.display(), x.bus());
  ASSERT_GT(other, 0);
  ASSERT_TRUE(waitForHandlers(other));
  const std::vector<std::string> both = waitForWindows(2);
  ASSERT_EQ(both.size(), 2u);
  const std::string a = first[0], b = both[0] == a ? both[1] : both[0];

  output({"xdotool", "windowactivate", "--sync", a}, env);
  output({"xdotool", "windowfocus", "--sync", a}, env);
  output({"xdotool", "type", "--delay", "60", "555s1"}, env);
  ::usleep(300000);  // A is in its save now, holding the folder for seconds
  output({"xdotool", "windowactivate", "--sync", b}, env);
  output({"xdotool", "windowfocus", "--sync", b}, env);
  output({"xdotool", "type", "--delay", "60", "666s2r9"}, env);
  const bool boxOpened =
      !output({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tivade$"}, env).empty();
  const std::string meanwhile = slurp(f.ini);
  EXPECT_TRUE(boxOpened) << "copy B did not answer its keys";
  EXPECT_EQ(meanwhile.find("Memory Loc. 1=555"), std::string::npos)
      << "A's save was over before B's keys were answered: nothing was held up\n"
      << meanwhile;
  output({"xdotool", "key", "Return"}, env);

  std::string text;
  for (int i = 0; i < 400; ++i) {
    text = slurp(f.ini);
    if (text.find("Memory Loc. 1=555\r\n") != std::string::npos &&
        text.find("Memory Loc. 2=666\r\n") != std::string::npos)
      break;
    ::usleep(50000);
  }
  EXPECT_NE(text.find("Memory Loc. 1=555\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Memory Loc. 2=666\r\n"), std::string::npos) << text;

  const std::string aPid = output({"xdotool", "getwindowpid", a}, env);
  ASSERT_FALSE(aPid.empty());
  ::kill(std::stoi(aPid), SIGTERM);
  ::kill(other, SIGTERM);
  int status = 0;
  ASSERT_TRUE(waitForEnd(other, status, 40));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "B's status " << status;
  ASSERT_TRUE(waitForEnd(slow, status, 40));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "A's status " << status;
  const std::string after = slurp(f.ini);
  EXPECT_NE(after.find("Memory Loc. 1=555\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find("Memory Loc. 2=666\r\n"), std::string::npos) << after;
  EXPECT_TRUE(leftovers(f.prog, {"tivadex", "CUSTOM.INI"}).empty());
}

// A copy's own save held up on a slow disk (strace delays each of its fsync
// calls by three seconds): the window goes on answering keys while its
// store is being written (an error box it is asked for opens before the
// store is in the file), the store lands, and the program still ends the
// orderly way, the store kept.
TEST(SlowDisk, AStoresOwnSlowSaveLeavesTheWindowAnswering) {
  XServer x;
  ASSERT_FALSE(x.display().empty())
      << "Xvfb or dbus-daemon did not start (scripts/install-deps.sh)";
  ProgramFolder f;
  spit(f.ini, "[Calculator Memory]\r\nMemory Loc. 1=1\r\nMemory Loc. 9=abc\r\n");
  std::vector<std::string> env = f.environment(x.display(), x.bus());
  for (std::string& v : env)  // LeakSanitizer cannot run in a traced process
    if (v.rfind("ASAN_OPTIONS=", 0) == 0) v += ":detect_leaks=0";
  const pid_t slow = spawn({"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                            "inject=fsync:delay_enter=3000000", (f.prog / "tivadex").string()},
                           env, f.home.string(), -1, true);
  ASSERT_GT(slow, 0);
  std::string found;
  for (int i = 0; i < 1200 && found.empty(); ++i) {
    found = output({"xdotool", "search", "--onlyvisible", "--name", "^Tivadex$"}, env);
    if (found.empty()) ::usleep(50000);
  }
  ASSERT_FALSE(found.empty()) << "no window (are strace and xdotool installed?)";
  const std::string window = found.substr(0, found.find('\n'));
  output({"xdotool", "windowfocus", "--sync", window}, env);
  // 555 Sto 1, then Rec 9 of a text that is no number: the general error box.
  output({"xdotool", "type", "--delay", "60", "555s1r9"}, env);
  const bool boxOpened =
      !output({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tivade$"}, env).empty();
  const std::string meanwhile = slurp(f.ini);
  EXPECT_TRUE(boxOpened) << "the window did not answer its keys";
  EXPECT_EQ(meanwhile.find("Memory Loc. 1=555"), std::string::npos)
      << "the store's save was over before the keys were answered: nothing was held up\n"
      << meanwhile;
  output({"xdotool", "key", "Return"}, env);

  std::string text;
  for (int i = 0; i < 400 && text.find("Memory Loc. 1=555\r\n") == std::string::npos; ++i) {
    ::usleep(50000);
    text = slurp(f.ini);
  }
  EXPECT_NE(text.find("Memory Loc. 1=555\r\n"), std::string::npos) << text;
  const std::string pid = output({"xdotool", "getwindowpid", window}, env);
  ASSERT_FALSE(pid.empty());
  ::kill(std::stoi(pid), SIGTERM);
  int status = 0;
  ASSERT_TRUE(waitForEnd(slow, status, 40));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const std::string after = slurp(f.ini);
  EXPECT_NE(after.find("Memory Loc. 1=555\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find("Memory Loc. 9=abc\r\n"), std::string::npos) << after;
  EXPECT_TRUE(leftovers(f.prog, {"tivadex", "CUSTOM.INI"}).empty());
}

}  // namespace
}  // namespace tvx::test
