#pragma once
// A temporary folder for one Setup test, named by plain strings as Setup's own
// paths are; removed with everything in it afterwards (tests/support/files.h).
#include <string>

#include "tests/support/files.h"

namespace tvx::test {

class TempDir {
 public:
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  TempFolder folder_;
  std::string path_ = folder_.path.string();
};

inline void writeFile(const std::string& path, const std::string& content) { spit(path, content); }

inline std::string readFile(const std::string& path) { return slurp(path); }

}  // namespace tvx::test
