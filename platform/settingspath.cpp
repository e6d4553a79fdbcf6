#include "platform/settingspath.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/inifile.h"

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

// FNV-1a, 64 bits: a name for a folder that stays the same from run to run.
std::string folderHash(const std::string& s) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

std::string canonicalFolder(const std::string& folder) {
  std::string out = folder.empty() ? "." : folder;
  if (char* real = ::realpath(out.c_str(), nullptr)) {
    out = real;
    std::free(real);
  }
  return out;
}

std::string carryFile(const std::string& programDir, const SettingsEnvironment& e) {
  const std::string folder = canonicalFolder(programDir);
  const std::string user = folderOf(userSettingsFile(e));
  if (packageManaged(folder) || folder == canonicalFolder(user)) return {};
  return joined(user, "carry-" + folderHash(folder) + ".INI");
}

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
  return joined(programDir, kSettingsFileName);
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
  return joined(joined(base, "tivadex"), kSettingsFileName);
}

SettingsLocation settingsLocation(const std::string& programDir, const SettingsEnvironment& e) {
  const std::string beside = besideProgram(programDir);
  struct stat st;
  const bool exists = ::stat(beside.c_str(), &st) == 0;
  const bool file = exists && S_ISREG(st.st_mode);
  const bool usable = exists ? file : errno == ENOENT;
  if (usable && !packageManaged(programDir) && folderIsWritable(programDir))
    return {beside, {}, false, carryFile(programDir, e)};
  // A folder whose own CUSTOM.INI cannot be written just now keeps what is
  // saved meanwhile for its return. One that never had a file (an install
  // the user cannot write to) has nothing to return to.
  return {userSettingsFile(e), beside, true, file ? carryFile(programDir, e) : std::string()};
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
