#include "platform/settingspath.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tvx {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Folders under /usr belong to the package manager: nothing is written
// there, not even by root, who could.
bool packageManaged(const std::string& folder) {
  return folder == "/usr" || folder.rfind("/usr/", 0) == 0;
}

}  // namespace

SettingsEnvironment SettingsEnvironment::fromProcess() {
  return {env("XDG_CONFIG_HOME"), env("HOME")};
}

bool folderIsWritable(const std::string& folder) {
  const std::string dir = folder.empty() ? "." : folder;
  // A file without a name, gone when closed: nothing is left behind even if
  // the program is stopped here. File systems without such files (and old
  // kernels, which answer EISDIR) get a named probe instead.
  int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  std::string probe = joined(dir, ".tivadex-probe-XXXXXX");
  fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::string besideProgram(const std::string& programDir) {
  return joined(programDir, kSettingsFile);
}

std::string userSettingsFile(const SettingsEnvironment& e) {
  std::string base = e.xdgConfigHome;
  if (base.empty() || base[0] != '/') {
    std::string home = e.home;
    if (home.empty()) {
      if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    base = joined(home, ".config");
  }
  return joined(joined(base, "tivadex"), kSettingsFile);
}

SettingsLocation settingsLocation(const std::string& programDir, const SettingsEnvironment& e) {
  const std::string beside = besideProgram(programDir);
  struct stat st;
  const bool usable = ::stat(beside.c_str(), &st) == 0 ? S_ISREG(st.st_mode) : errno == ENOENT;
  if (usable && !packageManaged(programDir) && folderIsWritable(programDir))
    return {beside, {}, false};
  return {userSettingsFile(e), beside, true};
}

bool makeSettingsFolder(const SettingsLocation& location) {
  if (!location.userFolder) return true;
  const std::string& f = location.file;
  for (std::size_t slash = f.find('/', 1); slash != std::string::npos;
       slash = f.find('/', slash + 1)) {
    const std::string part = f.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  const std::size_t last = f.rfind('/');
  return last != std::string::npos && ::stat(f.substr(0, last).c_str(), &st) == 0 &&
         S_ISDIR(st.st_mode);
}

}  // namespace tvx
