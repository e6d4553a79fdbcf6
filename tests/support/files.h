#pragma once
// Real files for tests that look at the bytes a save left on disk: a
// temporary folder, whole-file reads and writes, a file's mode, and what else
// a save left in a folder.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace tvx::test {

// One NUL byte, for files with binary junk in them.
inline const std::string kNul(1, '\0');

// A fresh folder under /tmp (the test fails when none can be made), removed with everything in it
// afterwards, even when a case left folders in it without write or search permission.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    char tmpl[] = "/tmp/tivadex-files-XXXXXX";
    if (!::mkdtemp(tmpl))
      throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
    path = tmpl;
  }
  ~TempFolder() {
    namespace fs = std::filesystem;
    if (path.empty()) return;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec))
        fs::permissions(it->path(), fs::perms(0755), ec);
    fs::permissions(path, fs::perms(0755), ec);
    fs::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

// The whole file, byte for byte; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes the bytes as the whole file.
inline void spit(const std::filesystem::path& p, const std::string& s) {
  std::ofstream(p, std::ios::binary) << s;
}

// The permission bits of the entry itself (a link's own, not its target's).
inline mode_t modeOf(const std::filesystem::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st.st_mode & 07777;
}

inline bool isLink(const std::filesystem::path& p) {
  return std::filesystem::is_symlink(std::filesystem::symlink_status(p));
}

// Names in a folder other than the ones given: what a save left behind.
inline std::vector<std::string> leftovers(const std::filesystem::path& dir,
                                          const std::vector<std::string>& known) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (std::find(known.begin(), known.end(), n) == known.end()) out.push_back(n);
  }
  return out;
}

}  // namespace tvx::test
