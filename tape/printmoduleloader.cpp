/*
 * Finds, vets and loads the print module on first use. Each candidate path is resolved through
 * links, checked for ownership and write rights by moduleFileRefusal, then opened with dlopen and
 * asked for this version's interface through its entry symbol. tapePrintModule tries the
 * candidates in order, keeps the first module that loads for the rest of the run, and otherwise
 * collects every path with its reason for the caller.
 */
#include "tape/printmoduleloader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>

#include "tape/tapeprintmodule.h"

// Set by the build (tape/CMakeLists.txt) from the install folders.
#if !defined(TIVADEX_PRINT_MODULE_RELPATH) || !defined(TIVADEX_PRINT_MODULE_PATH)
#error "the print module's install paths are not defined"
#endif

namespace tvx {
namespace {

constexpr const char* kModuleName = "tivadex-print.so";

// Set only by a successful load, so a failed search is repeated on the next call.
TapePrintModule* g_module = nullptr;  // never unloaded once found

// "/usr/lib/x.so" gives "/usr/lib", "/x.so" gives "/", and a bare "x.so" gives ".".
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

TapePrintModule* openPrintModule(const std::string& path, std::string& reason) {
  // The file a link leads to is the one checked (its folder too) and loaded.
  char* real = path.starts_with('/') ? ::realpath(path.c_str(), nullptr) : nullptr;
  const std::string target = real ? real : path;
  std::free(real);
  reason = moduleFileRefusal(target);
  if (!reason.empty()) {
    // Names the link's target so the message points at the file that was actually checked.
    if (target != path) reason = "leads to " + target + ", " + reason;
    return nullptr;
  }
  // RTLD_NOW makes a missing symbol fail here rather than at a later call; RTLD_LOCAL keeps the
  // module's symbols out of the global lookup.
  void* handle = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* err = dlerror();
    reason = err ? err : "cannot be loaded";
    return nullptr;
  }
  auto entry = reinterpret_cast<TapePrintModuleEntry>(dlsym(handle, kTapePrintModuleEntry));
  // The module sees the version asked for and returns nullptr when it cannot serve it.
  TapePrintModule* module = entry ? entry(kTapePrintModuleVersion) : nullptr;
  if (!module) {
    reason = entry ? "built for another version of the program" : "not a print module";
    // On success the handle stays open for good, as the module's code runs from it.
    dlclose(handle);
  }
  return module;
}

std::string moduleFileRefusal(const std::string& path) {
  // A bare name would make dlopen search the library path for some other file.
  if (path.empty() || path[0] != '/') return "not an absolute path";
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) return "not found";
  if (!S_ISREG(file.st_mode)) return "not a file";
  const uid_t me = geteuid();
  // The file must belong to root or to the effective user running the program.
  if (file.st_uid != 0 && file.st_uid != me) return "owned by another user, not loaded";
  if (file.st_mode & S_IWOTH) return "writable by every user, not loaded";
  struct stat folder {};
  // The folder is checked too, because whoever can write to it can replace the file.
  if (stat(folderOf(path).c_str(), &folder) != 0) return "its folder cannot be read";
  if (folder.st_uid != 0 && folder.st_uid != me)
    return "its folder is owned by another user, not loaded";
  if (folder.st_mode & S_IWOTH) return "its folder is writable by every user, not loaded";
  return {};
}

std::vector<std::string> printModuleCandidates(const std::string& programDir) {
  std::vector<std::string> out;
  if (!programDir.empty()) {
    out.push_back(programDir + "/" + kModuleName);
    out.push_back(programDir + "/" TIVADEX_PRINT_MODULE_RELPATH);
  }
  out.emplace_back(TIVADEX_PRINT_MODULE_PATH);
#ifdef TIVADEX_PRINT_MODULE_BUILD_PATH
  out.emplace_back(TIVADEX_PRINT_MODULE_BUILD_PATH);
#endif
  return out;
}

TapePrintModule* tapePrintModule(std::string* why) {
  if (g_module) return g_module;
  std::string reasons = "The print module could not be loaded.";
  for (const std::string& path :
       printModuleCandidates(QCoreApplication::applicationDirPath().toStdString())) {
    std::string reason;
    if ((g_module = openPrintModule(path, reason))) return g_module;
    // Each failed path adds a line "path: reason" under the heading.
    reasons.append("\n").append(path).append(": ").append(reason);
  }
  if (why) *why = reasons;
  return nullptr;
}

}  // namespace tvx
