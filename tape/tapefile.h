#pragma once
// The tape file CALCULAT.TXT in the current directory: print to file appends
// the tape's lines to it, each ended by CR LF. Once the file has passed
// 125000 bytes it is emptied before the next print to file, but only when an
// activation of the main window has noted its size (the big-file note), so a
// file that grows past the mark during a run is emptied in a later run.
// Before it is emptied, what it held moves to CALCULAT.OLD beside it (one
// generation: an older CALCULAT.OLD is replaced); when that move fails the
// file is not emptied and the print appends to it as usual.
#include <cstdint>
#include <string>
#include <vector>

namespace tvx {

inline constexpr const char* kTapeFileName = "CALCULAT.TXT";
inline constexpr const char* kOldTapeFileName = "CALCULAT.OLD";
inline constexpr std::uintmax_t kTapeFileMaxBytes = 125000;

class TapeFile {
 public:
  enum class Result { Written, CannotOpen, CannotEmpty, CannotCreate };

  explicit TapeFile(std::string path = kTapeFileName) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  // CALCULAT.OLD in the folder of the tape file.
  std::string oldPath() const;

  // At every activation of the main window: when the file exists, note
  // whether it is now larger than 125000 bytes; otherwise keep the note.
  void noteSize();
  bool bigFileNote() const { return bigFileNote_; }

  // Appends the lines. On CannotOpen/CannotEmpty/CannotCreate nothing was
  // written and the file is as it was. Only a regular file is written: a
  // FIFO, device or folder of that name is refused at once (CannotOpen),
  // never waited on. A failure while writing (a full disk) throws FileError
  // and leaves the file as it was before the append: whole lines only.
  Result append(const std::vector<std::string>& lines);

  // The message shown for a failed result (empty for Written).
  static std::string message(Result r);

  // For tests: the next attempt to empty the file fails.
  static void failNextEmptyForTesting();

 private:
  static constexpr int kNotMoved = -1;
  static constexpr int kCopied = -2;
  // Moves the content of the file open (for appending) as fd to
  // CALCULAT.OLD: kNotMoved when it could not; kCopied when it was copied
  // and the file is still to be emptied; otherwise the file was renamed and
  // the result is the new, empty file open for appending in its place.
  int moveToOld(int fd) const;

  std::string path_;
  bool bigFileNote_ = false;
};

}  // namespace tvx
