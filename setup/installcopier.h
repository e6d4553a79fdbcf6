#pragma once
// Copies the distribution set from the source directory into the target
// directory, keeping each file's permission bits, and reports the progress
// of the current file and of the whole installation after every 4096-byte
// block (the I/O itself goes in larger chunks). Byte counts are 64-bit.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/errors.h"

namespace tvx {

// A source file that is missing, empty or unreadable, or a target file that
// cannot be written. The message names the file.
struct InstallFileError : FileError {
  using FileError::FileError;
};

class InstallCopier {
 public:
  // Progress is reported per block; the copy itself moves whole chunks.
  static constexpr std::size_t kBlockSize = 4096;
  static constexpr std::size_t kChunkSize = 64 * kBlockSize;

  // filePercent and totalPercent are whole percentages, 0 to 100. The
  // callback may throw to stop the copy (the partly written file is removed).
  using Progress = std::function<void(int filePercent, int totalPercent)>;

  InstallCopier(std::string sourceDir, std::string targetDir);

  // Sums the sizes of the four files and checks that each one is present,
  // not empty and readable; throws InstallFileError naming the first that is
  // not. Resets the copied count.
  std::uint64_t measure();

  // Copies one file of the set. measure() must have been called.
  void copyFile(const std::string& name, const Progress& progress);

  std::uint64_t totalBytes() const { return total_; }
  std::uint64_t copiedBytes() const { return copied_; }

  // copied * 100 / whole, truncated, never above 100 (and 100 for nothing).
  static int percent(std::uint64_t copied, std::uint64_t whole);

 private:
  std::string source_;
  std::string target_;
  std::uint64_t total_ = 0;
  std::uint64_t copied_ = 0;
};

}  // namespace tvx
