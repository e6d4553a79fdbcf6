#include "tape/tapefile.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/errors.h"

namespace tvx {

namespace fs = std::filesystem;

namespace {

bool g_failNextEmpty = false;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Exists as anything at all (a directory of that name counts: opening it then
// fails, which is reported as such).
bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec)) && fs::exists(fs::status(path, ec));
}

}  // namespace

void TapeFile::failNextEmptyForTesting() { g_failNextEmpty = true; }

void TapeFile::noteSize() {
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) return;
  const std::uintmax_t size = fs::file_size(path_, ec);
  if (ec) return;
  bigFileNote_ = size > kTapeFileMaxBytes;
}

std::string TapeFile::message(Result r) {
  switch (r) {
    case Result::Written:
      return {};
    case Result::CannotOpen:
      return "Error. Cannot open file CALCULAT.TXT.";
    case Result::CannotEmpty:
      return "Error. Cannot empty file CALCULAT.TXT.";
    case Result::CannotCreate:
      return "Error. Cannot create file CALCULAT.TXT.";
  }
  return {};
}

TapeFile::Result TapeFile::append(const std::vector<std::string>& lines) {
  FilePtr file;
  if (exists(path_)) {
    std::error_code ec;
    if (fs::is_directory(path_, ec)) return Result::CannotOpen;
    file.reset(std::fopen(path_.c_str(), "ab"));
    if (!file) return Result::CannotOpen;
    const std::uintmax_t size = fs::file_size(path_, ec);
    if (!ec && size > kTapeFileMaxBytes && bigFileNote_) {
      file.reset();
      const bool fail = g_failNextEmpty;
      g_failNextEmpty = false;
      if (!fail) file.reset(std::fopen(path_.c_str(), "wb"));
      if (!file) return Result::CannotEmpty;
    }
  } else {
    file.reset(std::fopen(path_.c_str(), "wb"));
    if (!file) return Result::CannotCreate;
  }

  for (const std::string& line : lines) {
    const std::string out = line + "\r\n";
    if (std::fwrite(out.data(), 1, out.size(), file.get()) != out.size() ||
        std::fflush(file.get()) != 0)
      throw FileError("Unable to write to " + path_);
  }
  if (std::fclose(file.release()) != 0) throw FileError("Unable to write to " + path_);
  return Result::Written;
}

}  // namespace tvx
