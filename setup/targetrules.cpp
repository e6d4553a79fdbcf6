/*
 * Path tests for the chosen target, done on text and through stat, access and std::filesystem,
 * never by changing the current directory.
 */
#include "setup/targetrules.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tvx {

std::optional<std::string> targetParent(const std::string& target) {
  // Scan from the end; a "/" that ends the text is skipped unless it is the
  // root itself.
  for (std::size_t i = target.size(); i-- > 0;) {
    if (target[i] != '/') continue;
    // "/home/ann/" skips its closing "/" and gives "/home"; "/TIVADEX" stops at index 0 and gives
    // "/".
    if (i + 1 < target.size() || i == 0) {
      std::string parent = target.substr(0, i);
      return parent.empty() ? std::string("/") : parent;
    }
  }
  return std::nullopt;
}

bool holdsControlCharacter(const std::string& target) {
  for (unsigned char c : target) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

bool directoryPresent(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // X_OK on a directory is the right to enter it.
  return ::access(path.c_str(), X_OK) == 0;
}

namespace {
std::filesystem::path resolved(const std::string& p) {
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(p, ec);
  // When absolute() fails the text is only tidied, with no link resolution.
  if (ec) return std::filesystem::path(p).lexically_normal();
  // weakly_canonical follows links in the part that exists and tidies the rest lexically.
  std::filesystem::path r = std::filesystem::weakly_canonical(abs, ec);
  if (ec) r = abs.lexically_normal();
  // "/a/b/" and "/a/b" are the same directory.
  if (r.has_relative_path() && !r.has_filename()) r = r.parent_path();
  return r;
}
}  // namespace

bool isRootDirectory(const std::string& path) {
  if (path.empty()) return false;
  return resolved(path) == std::filesystem::path("/");
}

bool sameDirectory(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  return resolved(a) == resolved(b);
}

std::string absoluteTarget(const std::string& target, const std::string& cwd) {
  // The empty target is returned as it is so that callers still see it as empty.
  if (target.empty() || target.front() == '/') return target;
  return joinPath(cwd, target);
}

std::string joinPath(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace tvx
