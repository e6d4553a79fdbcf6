// File faults met on real files: the tape file, Setup's copy and Setup's menu
// entries, each case in a fresh folder, with the bytes on disk checked after.
//
// Each case runs in a child process, so that it can be given a small full
// disk (a 64 KiB tmpfs in a mount namespace of its own), a read-only bind
// mount, an unprivileged user (root ignores file modes) or a file-size limit,
// and so that an operation that blocks (a FIFO opened the wrong way) is
// stopped by an alarm and reported instead of hanging the test run.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "setup/desktopmenumanager.h"
#include "setup/groupcommands.h"
#include "setup/installcopier.h"
#include "setup/installfiles.h"
#include "tape/tapefile.h"
#include "tests/setup/tempdir.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Where a case runs.
enum class Place {
  Plain,          // as the test runs (root in CI)
  SmallDisk,      // DIR/small is a 64 KiB tmpfs, filled by the case
  ReadOnly,       // DIR/ro is bind-mounted read-only once prepared
  Unprivileged,   // as user and group 65534 once prepared
  FileSizeLimit,  // no file may grow past kFileSizeLimit bytes
};

constexpr rlim_t kFileSizeLimit = 4096;
constexpr unsigned kAlarmSeconds = 10;

struct FaultCase {
  const char* name;
  Place place;
  // Makes the files the case starts from (as root, before the restriction;
  // for SmallDisk, on the small disk already mounted).
  std::function<void(const std::string& dir)> prepare;
  // Runs the operation under the restriction; gives its outcome and what is
  // then on disk. Every occurrence of the folder reads "DIR".
  std::function<std::string(const std::string& dir)> run;
  std::string expected;
};

// What a path is now: its bytes for a regular file, else its kind.
std::string onDisk(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "<missing>";
  if (S_ISFIFO(st.st_mode)) return "<fifo>";
  if (S_ISDIR(st.st_mode)) return "<folder>";
  if (S_ISLNK(st.st_mode)) return "<link>";
  if (!S_ISREG(st.st_mode)) return "<device>";
  return readFile(path);
}

// Every entry under a folder, sorted: "name" for folders, "name=size" for
// files, "name<fifo>" for FIFOs.
std::string tree(const std::string& root) {
  std::vector<std::string> rows;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    const std::string rel = fs::relative(it->path(), root).string();
    const fs::file_status st = it->symlink_status();
    if (fs::is_regular_file(st)) {
      rows.push_back(rel + "=" + std::to_string(fs::file_size(it->path())));
    } else if (fs::is_fifo(st)) {
      rows.push_back(rel + "<fifo>");
    } else {
      rows.push_back(rel);
    }
  }
  std::sort(rows.begin(), rows.end());
  std::string out;
  for (const std::string& r : rows) out += (out.empty() ? "" : " ") + r;
  return out.empty() ? "<empty>" : out;
}

// Fills the file system holding `dir` up to the last byte.
void fillDisk(const std::string& dir) {
  const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

std::string tapeResult(TapeFile& file, const std::vector<std::string>& lines);

// Appends, then tells the result and what the file holds afterwards.
std::string appendAndLook(TapeFile& file, const std::vector<std::string>& lines) {
  const std::string result = tapeResult(file, lines);
  return result + " | " + onDisk(file.path());
}

std::string tapeResult(TapeFile& file, const std::vector<std::string>& lines) {
  try {
    switch (file.append(lines)) {
      case TapeFile::Result::Written:
        return "Written";
      case TapeFile::Result::CannotOpen:
        return "CannotOpen";
      case TapeFile::Result::CannotEmpty:
        return "CannotEmpty";
      case TapeFile::Result::CannotCreate:
        return "CannotCreate";
    }
  } catch (const FileError&) {
    return "FileError";
  }
  return "?";
}

// The distribution set: four small files under their own names.
void makeDistribution(const std::string& dist, std::size_t exeSize = 3000) {
  fs::create_directories(dist);
  writeFile(dist + "/README.1ST", "Read me first.\r\n");
  writeFile(dist + "/CALC.ELP", "[Installation]\n1=Choose a folder.\n");
  writeFile(dist + "/SETUP.EXE", std::string(1000, 's'));
  writeFile(dist + "/TIVADEX.EXE", std::string(exeSize, 't'));
}

// Measures and copies the four files in order; gives the first error's
// message (or "copied") and the target's files.
std::string copyAll(const std::string& dist, const std::string& target) {
  std::string outcome = "copied";
  try {
    InstallCopier copier(dist, target);
    copier.measure();
    for (std::string_view f : kInstallFiles) copier.copyFile(std::string(f), nullptr);
  } catch (const InstallFileError& e) {
    outcome = e.what();
  }
  return outcome + " | " + tree(target);
}

// Sends the four group commands to the desktop menu; gives what could not be
// written (or "done") and every file under the home folder.
std::string registerMenu(const std::string& home, const std::string& dataHome,
                         const std::string& configHome) {
  DesktopMenuManager pm(dataHome, configHome);
  const std::vector<std::string> failures =
      sendGroupCommands(pm, groupCommands("Tivadex", "Tivadex", "/opt/TIVADEX/TIVADEX.EXE",
                                          "/usr/bin/xdg-open /opt/TIVADEX/README.1ST"));
  std::string outcome;
  for (const std::string& f : failures) outcome += (outcome.empty() ? "" : "; ") + f;
  return (outcome.empty() ? "done" : outcome) + " | " + tree(home);
}

const std::string kOld = "old line\r\n";
const std::vector<std::string> kLongLines = {std::string(3000, 'a'), std::string(3000, 'b')};

std::vector<FaultCase> cases() {
  return {
      // The tape file.
      {"tape file is a FIFO", Place::Plain,
       [](const std::string& d) { ::mkfifo((d + "/CALCULAT.TXT").c_str(), 0644); },
       [](const std::string& d) {
         TapeFile file(d + "/CALCULAT.TXT");
         return appendAndLook(file, {"1"});
       },
       "CannotOpen | <fifo>"},
      {"tape file is a FIFO somebody reads", Place::Plain,
       [](const std::string& d) { ::mkfifo((d + "/CALCULAT.TXT").c_str(), 0644); },
       [](const std::string& d) {
         const int reader = ::open((d + "/CALCULAT.TXT").c_str(), O_RDONLY | O_NONBLOCK);
         TapeFile file(d + "/CALCULAT.TXT");
         std::string r = tapeResult(file, {"1"});
         char c;
         r += ::read(reader, &c, 1) > 0 ? " | something was written" : " | nothing written";
         ::close(reader);
         return r;
       },
       "CannotOpen | nothing written"},
      {"tape file links to a device", Place::Plain,
       [](const std::string& d) { fs::create_symlink("/dev/full", d + "/CALCULAT.TXT"); },
       [](const std::string& d) {
         TapeFile file(d + "/CALCULAT.TXT");
         return tapeResult(file, {"1"});
       },
       "CannotOpen"},
      {"disk fills up in the middle of a line", Place::SmallDisk,
       [](const std::string& d) {
         writeFile(d + "/small/CALCULAT.TXT", kOld);
         fillDisk(d + "/small");
       },
       [](const std::string& d) {
         TapeFile file(d + "/small/CALCULAT.TXT");
         std::string r = appendAndLook(file, kLongLines);
         // Room again: the next print starts on a line of its own.
         ::unlink((d + "/small/filler").c_str());
         return r + " | " + appendAndLook(file, {"next"});
       },
       "FileError | " + kOld + " | Written | " + kOld + "next\r\n"},
      {"new tape file on a full disk", Place::SmallDisk,
       [](const std::string& d) { fillDisk(d + "/small"); },
       [](const std::string& d) {
         TapeFile file(d + "/small/CALCULAT.TXT");
         return appendAndLook(file, kLongLines);
       },
       "FileError | <missing>"},
      {"new tape file through a link that leads nowhere, on a full disk", Place::SmallDisk,
       [](const std::string& d) {
         fillDisk(d + "/small");
         fs::create_symlink(d + "/small/tape.txt", d + "/CALCULAT.TXT");
       },
       [](const std::string& d) {
         TapeFile file(d + "/CALCULAT.TXT");
         const std::string r = tapeResult(file, kLongLines);
         // As before: the link still there, nothing where it leads.
         return r + (fs::is_symlink(d + "/CALCULAT.TXT") ? " | link kept" : " | link gone") +
                " | " + onDisk(d + "/small/tape.txt");
       },
       "FileError | link kept | <missing>"},
      {"file-size limit reached in the middle of a line", Place::FileSizeLimit,
       [](const std::string& d) { writeFile(d + "/CALCULAT.TXT", kOld); },
       [](const std::string& d) {
         TapeFile file(d + "/CALCULAT.TXT");
         std::string r = appendAndLook(file, kLongLines);
         return r + " | " + appendAndLook(file, {"next"});
       },
       "FileError | " + kOld + " | Written | " + kOld + "next\r\n"},
      {"read-only tape file", Place::Unprivileged,
       [](const std::string& d) {
         writeFile(d + "/CALCULAT.TXT", kOld);
         ::chmod((d + "/CALCULAT.TXT").c_str(), 0444);
       },
       [](const std::string& d) {
         TapeFile file(d + "/CALCULAT.TXT");
         return appendAndLook(file, {"1"});
       },
       "CannotOpen | " + kOld},
      {"tape file in a read-only folder", Place::ReadOnly, [](const std::string&) {},
       [](const std::string& d) {
         TapeFile file(d + "/ro/CALCULAT.TXT");
         const std::string r = tapeResult(file, {"1"});
         return r + " | " + tree(d + "/ro");
       },
       "CannotCreate | <empty>"},

      // Setup's copy.
      {"source file is a FIFO", Place::Plain,
       [](const std::string& d) {
         makeDistribution(d + "/dist");
         fs::remove(d + "/dist/CALC.ELP");
         ::mkfifo((d + "/dist/CALC.ELP").c_str(), 0644);
         fs::create_directory(d + "/target");
       },
       [](const std::string& d) { return copyAll(d + "/dist", d + "/target"); },
       "The installation file DIR/dist/CALC.ELP cannot be read (not a regular file). | <empty>"},
      {"target file is a FIFO", Place::Plain,
       [](const std::string& d) {
         makeDistribution(d + "/dist");
         fs::create_directory(d + "/target");
         ::mkfifo((d + "/target/SETUP.EXE").c_str(), 0644);
       },
       [](const std::string& d) { return copyAll(d + "/dist", d + "/target"); },
       "Cannot write DIR/target/SETUP.EXE (not a regular file). | CALC.ELP=34 README.1ST=16 "
       "SETUP.EXE<fifo>"},
      {"target fills up during the copy", Place::SmallDisk,
       [](const std::string& d) { makeDistribution(d + "/dist", 100000); },
       [](const std::string& d) { return copyAll(d + "/dist", d + "/small"); },
       "Cannot write DIR/small/TIVADEX.EXE (No space left on device). | CALC.ELP=34 "
       "README.1ST=16 SETUP.EXE=1000"},
      {"read-only target (mount)", Place::ReadOnly,
       [](const std::string& d) { makeDistribution(d + "/dist"); },
       [](const std::string& d) { return copyAll(d + "/dist", d + "/ro"); },
       "Cannot write DIR/ro/README.1ST (Read-only file system). | <empty>"},
      {"read-only target (file modes)", Place::Unprivileged,
       [](const std::string& d) {
         makeDistribution(d + "/dist");
         fs::create_directory(d + "/target");
         ::chmod((d + "/target").c_str(), 0555);
       },
       [](const std::string& d) { return copyAll(d + "/dist", d + "/target"); },
       "Cannot write DIR/target/README.1ST (Permission denied). | <empty>"},

      // Setup's menu entries.
      {"~/.local is a plain file", Place::Plain,
       [](const std::string& d) {
         fs::create_directories(d + "/home");
         writeFile(d + "/home/.local", "mine\n");
       },
       [](const std::string& d) {
         const std::string r =
             registerMenu(d + "/home", d + "/home/.local/share", d + "/home/.config");
         return r + " | " + onDisk(d + "/home/.local");
       },
       "cannot make the folder DIR/home/.local/share/desktop-directories (Not a directory); "
       "cannot make the folder DIR/home/.local/share/applications (Not a directory) | .local=5 "
       "| mine\n"},
      {"~/.config is a plain file", Place::Plain,
       [](const std::string& d) {
         fs::create_directories(d + "/home");
         writeFile(d + "/home/.config", "mine\n");
       },
       [](const std::string& d) {
         const std::string r =
             registerMenu(d + "/home", d + "/home/.local/share", d + "/home/.config");
         return r + " | " + onDisk(d + "/home/.config");
       },
       "cannot make the folder DIR/home/.config/menus/applications-merged (Not a directory) | "
       ".config=5 .local .local/share .local/share/applications "
       ".local/share/desktop-directories | mine\n"},
      {"menu folders not writable for the user", Place::Unprivileged,
       [](const std::string& d) {
         fs::create_directories(d + "/home/.local/share");
         fs::create_directories(d + "/home/.config");
         ::chmod((d + "/home/.local/share").c_str(), 0555);
       },
       [](const std::string& d) {
         return registerMenu(d + "/home", d + "/home/.local/share", d + "/home/.config");
       },
       "cannot make the folder DIR/home/.local/share/desktop-directories (Permission denied); "
       "cannot make the folder DIR/home/.local/share/applications (Permission denied) | .config "
       ".local .local/share"},
      {"menu entry read back is a FIFO", Place::Plain,
       [](const std::string& d) {
         fs::create_directories(d + "/share/desktop-directories");
         ::mkfifo((d + "/share/desktop-directories/tivadex.Old.directory").c_str(), 0644);
         writeFile(d + "/share/desktop-directories/tivadex.Mine.directory",
                   "[Desktop Entry]\nType=Directory\nName=Mine\n");
       },
       [](const std::string& d) {
         DesktopMenuManager pm(d + "/share", d + "/config");
         pm.openConversation("Progman", "Progman");
         return pm.requestItem("Groups");
       },
       "Mine\n"},
  };
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) {
    s.replace(p, from.size(), to);
  }
  return s;
}

// Puts the child where the case runs; gives why it could not.
std::string enterPlace(const FaultCase& c, const std::string& dir) {
  auto failed = [](const char* what) { return std::string(what) + ": " + std::strerror(errno); };
  switch (c.place) {
    case Place::Plain:
      c.prepare(dir);
      return {};
    case Place::SmallDisk:
      if (::unshare(CLONE_NEWNS) != 0) return failed("unshare");
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failed("mount");
      fs::create_directory(dir + "/small");
      if (::mount("tivadex-test", (dir + "/small").c_str(), "tmpfs", 0, "size=64k") != 0) {
        return failed("mount tmpfs");
      }
      c.prepare(dir);
      return {};
    case Place::ReadOnly: {
      c.prepare(dir);
      const std::string ro = dir + "/ro";
      fs::create_directory(ro);
      if (::unshare(CLONE_NEWNS) != 0) return failed("unshare");
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failed("mount");
      if (::mount(ro.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) != 0) return failed("bind");
      if (::mount(nullptr, ro.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        return failed("remount read-only");
      }
      return {};
    }
    case Place::Unprivileged:
      c.prepare(dir);
      // The user must reach the folder; what it may write is up to the case.
      ::chmod(dir.c_str(), 0755);
      if (::setgroups(0, nullptr) != 0) return failed("setgroups");
      if (::setresgid(65534, 65534, 65534) != 0) return failed("setresgid");
      if (::setresuid(65534, 65534, 65534) != 0) return failed("setresuid");
      if (::geteuid() == 0) return "still root";
      return {};
    case Place::FileSizeLimit: {
      c.prepare(dir);
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
      const rlimit limit{kFileSizeLimit, kFileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return failed("setrlimit");
      return {};
    }
  }
  return "unknown place";
}

// Runs one case in a child process and gives its outcome.
std::string runCase(const FaultCase& c) {
  TempDir tmp;
  const std::string dir = tmp.path();
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(kAlarmSeconds);
    std::string why = enterPlace(c, dir);
    const std::string out = why.empty() ? c.run(dir) : "cannot run the case here: " + why;
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t w = ::write(fds[1], out.data() + done, out.size() - done);
      if (w <= 0) break;
      done += static_cast<std::size_t>(w);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t got;
  while ((got = ::read(fds[0], buf, sizeof buf)) > 0)
    out.append(buf, static_cast<std::size_t>(got));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) {
    return WTERMSIG(status) == SIGALRM
               ? "blocked: stopped after " + std::to_string(kAlarmSeconds) + " seconds"
               : "killed by signal " + std::to_string(WTERMSIG(status));
  }
  return replaceAll(out, dir, "DIR");
}

TEST(FileFaults, NothingBlocksAndNothingIsLeftHalfWritten) {
  for (const FaultCase& c : cases()) {
    EXPECT_EQ(runCase(c), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tvx
