#include "setup/desktopmenumanager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/desktopid.h"
#include "platform/fd.h"
#include "setup/appicon.h"
#include "setup/desktopentry.h"
#include "setup/targetrules.h"

namespace tvx {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "tivadex.";
constexpr const char* kIconName = "tivadex";
// The calculator's entry names the group it was last put into.
constexpr const char* kGroupKey = "X-Tivadex-Group=";

bool equalsNoCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string reason() { return std::strerror(errno); }

// Writes the whole file beside its place and renames it over, so a reader
// never sees half an entry. The file beside it is made afresh (never opened
// through a FIFO or link of that name). On failure nothing is left behind
// and `why` names the file.
bool writeFile(const std::string& path, const std::string& content, std::string& why) {
  const std::string temp = path + ".new";
  ::unlink(temp.c_str());
  Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (out.fd < 0) {
    why = "cannot write " + path + " (" + reason() + ")";
    return false;
  }
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t w = ::write(out.fd, content.data() + done, content.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      why = "cannot write " + path + " (" + (w < 0 ? reason() : "disk full") + ")";
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  const int fd = out.fd;
  out.fd = -1;
  if (::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
    why = "cannot write " + path + " (" + reason() + ")";
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Makes the folder and its parents; on failure `why` names it.
bool makeDirs(const std::string& dir, std::string& why) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (directoryPresent(dir)) return true;
  why = "cannot make the folder " + dir + (ec ? " (" + ec.message() + ")" : std::string());
  return false;
}

// The content of a regular file; empty for anything else (a FIFO is never
// waited on).
std::string readRegularFile(const std::string& path) {
  Fd in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t got = ::read(in.fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buf, static_cast<std::size_t>(got));
  }
  return text;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Splits a command line into the program and its one argument (which may be
// empty). A command line that names an existing file is a program alone;
// otherwise the program is the shortest leading part that names an existing
// file, or else the text up to the first blank.
void splitCommandLine(const std::string& line, std::string& program, std::string& argument) {
  program = line;
  argument.clear();
  if (isRegularFile(line)) return;
  for (std::size_t p = line.find(' '); p != std::string::npos; p = line.find(' ', p + 1)) {
    if (isRegularFile(line.substr(0, p))) {
      program = line.substr(0, p);
      argument = line.substr(p + 1);
      return;
    }
  }
  if (std::size_t p = line.find(' '); p != std::string::npos) {
    program = line.substr(0, p);
    argument = line.substr(p + 1);
  }
}

std::string baseName(const std::string& path) {
  std::size_t p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

// "[Name(a,b)][Name2(c)]" into its commands; false when the text is not made
// of such commands.
bool parseCommands(const std::string& text,
                   std::vector<std::pair<std::string, std::vector<std::string>>>& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    if (text[i] != '[') return false;
    const std::size_t close = text.find(']', i);
    if (close == std::string::npos) return false;
    const std::string body = text.substr(i + 1, close - i - 1);
    i = close + 1;
    const std::size_t open = body.find('(');
    std::vector<std::string> args;
    std::string name = body.substr(0, open);
    if (open != std::string::npos) {
      if (body.back() != ')') return false;
      std::stringstream list(body.substr(open + 1, body.size() - open - 2));
      std::string arg;
      while (std::getline(list, arg, ',')) args.push_back(arg);
    }
    out.emplace_back(name, args);
  }
  return !out.empty();
}

}  // namespace

DesktopMenuManager::DesktopMenuManager() : DesktopMenuManager(xdgDataHome(), xdgConfigHome()) {}

DesktopMenuManager::DesktopMenuManager(std::string dataHome, std::string configHome)
    : dataHome_(std::move(dataHome)), configHome_(std::move(configHome)) {}

std::string DesktopMenuManager::directoriesDir() const {
  return joinPath(dataHome_, "desktop-directories");
}
std::string DesktopMenuManager::mergedMenusDir() const {
  return joinPath(configHome_, "menus/applications-merged");
}
std::string DesktopMenuManager::applicationsDir() const {
  return joinPath(dataHome_, "applications");
}
std::string DesktopMenuManager::iconsDir() const {
  return joinPath(dataHome_, "icons/hicolor/scalable/apps");
}

bool DesktopMenuManager::openConversation(const std::string& service, const std::string& topic) {
  open_ = false;
  if (!equalsNoCase(service, "Progman") || !equalsNoCase(topic, "Progman")) return false;
  open_ = true;
  return open_;
}

void DesktopMenuManager::closeConversation() { open_ = false; }

std::string DesktopMenuManager::requestItem(const std::string& item) {
  if (!open_ || !equalsNoCase(item, "Groups")) return {};
  std::string text;
  for (const std::string& g : groups()) text += g + "\n";
  return text;
}

std::vector<std::string> DesktopMenuManager::groups() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(directoriesDir(), ec)) {
    const std::string file = e.path().filename().string();
    if (file.rfind(kPrefix, 0) != 0 || e.path().extension() != ".directory") continue;
    std::stringstream in(readRegularFile(e.path().string()));
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("Name=", 0) == 0) {
        names.push_back(unescapeEntryValue(line.substr(5)));
        break;
      }
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool DesktopMenuManager::sendCommand(const std::string& command) {
  lastError_.clear();
  if (!open_) return false;
  std::vector<std::pair<std::string, std::vector<std::string>>> commands;
  if (!parseCommands(command, commands)) {
    lastError_ = "not a command: " + command;
    return true;  // handed over; the server could not carry it out
  }
  for (const auto& [name, args] : commands) execute(name, args);
  return true;
}

bool DesktopMenuManager::execute(const std::string& name, const std::vector<std::string>& args) {
  if (equalsNoCase(name, "CreateGroup") && !args.empty()) return createGroup(args[0]);
  if (equalsNoCase(name, "AddItem") && !args.empty()) {
    return addItem(args[0], args.size() > 1 ? args[1] : std::string());
  }
  if (equalsNoCase(name, "ShowGroup")) return true;
  lastError_ = "unknown command: " + name;
  return false;
}

bool DesktopMenuManager::createGroup(const std::string& group) {
  // Each OK sends the group and its items anew: their entries take the same
  // names again (a retry after a failed write rewrites them, never adds).
  written_.clear();
  if (group.empty()) {
    lastError_ = "a group needs a name";
    return false;
  }
  if (!makeDirs(directoriesDir(), lastError_) || !makeDirs(mergedMenusDir(), lastError_)) {
    return false;
  }
  const std::string safe = safeFileName(group);
  const std::string entry = std::string("[Desktop Entry]\nType=Directory\nName=") +
                            escapeEntryValue(group) + "\nIcon=" + kIconName + "\n";
  if (!writeFile(joinPath(directoriesDir(), kPrefix + safe + ".directory"), entry, lastError_) ||
      !writeMenuFile(safe)) {
    return false;
  }
  currentGroup_ = safe;
  return true;
}

bool DesktopMenuManager::writeMenuFile(const std::string& safeGroup) {
  const std::string itemPrefix = kPrefix + safeGroup + ".";
  std::vector<std::string> items;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(applicationsDir(), ec)) {
    const std::string file = e.path().filename().string();
    if (file.rfind(itemPrefix, 0) == 0 && e.path().extension() == ".desktop") items.push_back(file);
  }
  if (calculatorGroup() == safeGroup) items.push_back(calculatorEntryName());
  std::sort(items.begin(), items.end());
  std::string xml = std::string(
                        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                        " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                        "<Menu>\n"
                        "  <Name>Applications</Name>\n"
                        "  <Menu>\n"
                        "    <Name>") +
                    kPrefix + safeGroup +
                    "</Name>\n"
                    "    <Directory>" +
                    kPrefix + safeGroup +
                    ".directory</Directory>\n"
                    "    <Include>\n";
  for (const std::string& f : items) xml += "      <Filename>" + f + "</Filename>\n";
  xml +=
      "    </Include>\n"
      "  </Menu>\n"
      "</Menu>\n";
  return writeFile(joinPath(mergedMenusDir(), kPrefix + safeGroup + ".menu"), xml, lastError_);
}

bool DesktopMenuManager::installIcon() {
  return makeDirs(iconsDir(), lastError_) &&
         writeFile(joinPath(iconsDir(), std::string(kIconName) + ".svg"), kTivadexIconSvg,
                   lastError_);
}

bool DesktopMenuManager::addItem(const std::string& commandLine, const std::string& description) {
  if (commandLine.empty()) {
    lastError_ = "an item needs a command line";
    return false;
  }
  if (!makeDirs(applicationsDir(), lastError_) || !makeDirs(mergedMenusDir(), lastError_)) {
    return false;
  }
  std::string program, argument;
  splitCommandLine(commandLine, program, argument);
  const std::string name = description.empty() ? baseName(program) : description;
  const bool calculator = argument.empty() && equalsNoCase(baseName(program), "TIVADEX.EXE");

  std::string exec = execArgument(program);
  if (!argument.empty()) exec += " " + execArgument(argument);

  std::string entry = "[Desktop Entry]\nType=Application\nName=" + escapeEntryValue(name) +
                      "\nExec=" + escapeEntryValue(exec) + "\nTerminal=false\n";
  if (calculator) {
    if (!installIcon()) return false;
    const std::size_t slash = program.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
      entry += "Path=" + escapeEntryValue(program.substr(0, slash)) + "\n";
    }
    entry += std::string("Icon=") + kIconName + "\nCategories=Utility;Calculator;\n";
  } else {
    entry += "Icon=text-x-generic\n";
  }

  if (calculator) return addCalculator(entry);

  const std::string stem = currentGroup_.empty()
                               ? "tivadex-" + safeFileName(name)
                               : kPrefix + currentGroup_ + "." + safeFileName(name);
  // Two items of one installation may have one description: each keeps an
  // entry of its own. The same items sent again by a later installation get
  // the same files again.
  std::string file = stem + ".desktop";
  for (int n = 2; written_.count(file); ++n) file = stem + "-" + std::to_string(n) + ".desktop";
  if (!writeFile(joinPath(applicationsDir(), file), entry, lastError_)) return false;
  written_.insert(file);
  return currentGroup_.empty() || writeMenuFile(currentGroup_);
}

// The calculator's entry has the program's own desktop-file id, whatever it
// is called in the menu: a window it starts then belongs to it, and in the
// user's folder it hides the package's entry of that id, so that a menu
// lists one calculator. The latest installation's entry is the one; it
// shows in the group it was put into (and leaves the group of an earlier
// one).
bool DesktopMenuManager::addCalculator(std::string entry) {
  entry += std::string("StartupWMClass=") + kWindowClass + "\n";
  if (!currentGroup_.empty()) entry += kGroupKey + currentGroup_ + "\n";
  if (!writeFile(joinPath(applicationsDir(), calculatorEntryName()), entry, lastError_)) {
    return false;
  }
  // Earlier versions named the calculator's entry like any other item
  // ("tivadex.<group>.<caption>.desktop", "tivadex-<caption>.desktop"):
  // such an entry is an older installation's calculator, which this one
  // replaces. One that cannot be removed only stays in the menu.
  std::vector<fs::path> earlier;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(applicationsDir(), ec)) {
    const std::string file = e.path().filename().string();
    const bool ours = file.rfind(kPrefix, 0) == 0 || file.rfind("tivadex-", 0) == 0;
    if (ours && e.path().extension() == ".desktop" &&
        readRegularFile(e.path().string()).find("\nCategories=Utility;Calculator;\n") !=
            std::string::npos)
      earlier.push_back(e.path());
  }
  for (const fs::path& p : earlier) {
    std::error_code stays;
    fs::remove(p, stays);
  }
  // Every submenu of ours is written anew: the calculator's, and those it
  // was in before.
  std::vector<std::string> groups;
  for (const auto& e : fs::directory_iterator(mergedMenusDir(), ec)) {
    const std::string file = e.path().filename().string();
    const std::size_t prefix = std::strlen(kPrefix), suffix = std::strlen(".menu");
    if (file.size() > prefix + suffix && file.rfind(kPrefix, 0) == 0 &&
        e.path().extension() == ".menu")
      groups.push_back(file.substr(prefix, file.size() - prefix - suffix));
  }
  for (const std::string& group : groups)
    if (group != currentGroup_ && !writeMenuFile(group)) return false;
  return currentGroup_.empty() || writeMenuFile(currentGroup_);
}

std::string DesktopMenuManager::calculatorEntryName() {
  return std::string(kDesktopId) + ".desktop";
}

std::string DesktopMenuManager::calculatorGroup() const {
  std::stringstream in(readRegularFile(joinPath(applicationsDir(), calculatorEntryName())));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(kGroupKey, 0) == 0) return line.substr(std::strlen(kGroupKey));
  }
  return {};
}

}  // namespace tvx
