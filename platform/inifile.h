#pragma once
// INI files as the programs keep them: sections of key=value lines, names
// compared without regard to case. Reading gives a default for anything
// missing; writing changes only the lines of the keys written.
//
// The file is kept as its lines, byte for byte. A save replaces the lines of
// the keys written (every line of such a key, should it appear twice), adds a
// missing key after the last key of its section (or a new section at the
// end) and leaves every other byte as it was: other sections, comments,
// lines without "=", each line's own end (CR LF, LF or a lone CR, mixed as
// the file has them), and whatever follows a NUL byte. A NUL ends a line for the reader, so keys
// after it are still read.
//
// Saving writes a temporary file beside the real one, created exclusively
// (never through an existing name or link), with the real file's mode,
// flushed to disk and renamed over it; a failed write never leaves a damaged
// file. A symlinked file stays a link and its target gets the values. A file
// marked read-only, and anything that is not a regular file, is never
// replaced: the save fails instead. A temporary file that has a name carries
// the process id of its writer ("<name>.tmp.<pid>.<n>"), so that a save can
// tell what a program stopped in the middle of a save left behind.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tvx {

// How a save that must take a lock came out: written (or nothing to write),
// not attempted because another program held the lock longer than the wait,
// or failed.
enum class SaveResult { Saved, Busy, Failed };

// A key of a section.
struct IniKey {
  std::string section;
  std::string key;
};

// An exclusive lock on the folder of `file` (flock on the folder itself, no
// file of its own), held while the object lives. It is waited for at most
// `waitMs` milliseconds; if another program still holds it then, busy() is
// true and nothing is held. A folder that cannot be locked at all (it cannot
// be opened, or its file system has no locks) cannot be held by anyone
// either, and counts as not busy.
class FolderLock {
 public:
  FolderLock(const std::string& file, int waitMs);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool busy() const { return state_ == Busy; }

 private:
  enum State { Locked, Busy, Unlockable };
  int fd_ = -1;
  State state_ = Unlockable;
};

// Reads a whole regular file. A missing file, a folder, a FIFO or a device
// (never opened in a way that can block) or a read error gives false.
bool readRegularFile(const std::string& path, std::string& bytes);

class IniFile {
 public:
  // Reads `path`; when it does not exist and `fallback` is given, reads
  // `fallback` instead (the save still goes to `path`).
  explicit IniFile(std::string path, std::string fallback = {});
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& path() const { return path_; }

  // Reads the file again from disk; a missing or unreadable file is empty.
  void reload();

  // Values are read up to 1023 characters. A key that appears twice in a
  // section gives its first value.
  std::string readString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // A whole number, decimal or hexadecimal after a leading "0x"; a value
  // that is not one gives the default.
  long readInteger(const std::string& section, const std::string& key, long def) const;
  bool readBool(const std::string& section, const std::string& key, bool def) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(const std::string& section) const;
  // The section holds the key (whatever its value, an empty one too).
  bool hasKey(const std::string& section, const std::string& key) const;

  // A value is cut at its first line break or NUL (a value is one line).
  void writeString(const std::string& section, const std::string& key, const std::string& value);
  void writeInteger(const std::string& section, const std::string& key, long value);
  void writeBool(const std::string& section, const std::string& key, bool value);
  // Writes the key only where the section lacks it: a value filled in so that
  // the file holds every key, not a change (writtenKeys() leaves it out).
  void fillString(const std::string& section, const std::string& key, const std::string& value);

  // The file's bytes as a save would write them.
  std::string text() const;

  // Writes the file. Returns false (and leaves the old file as it was) when
  // it cannot be written, or when the file is there but could not be read:
  // writing then would drop every line the program does not own.
  bool save();

  // A save of the keys `change` writes into the file as it is on disk now:
  // reads the file again, runs `change` on it and saves, so that whatever
  // another program wrote since this one read the file stays, except the
  // keys `change` writes. `change` returns false when it wrote nothing; the
  // file is then left as it is and the answer is true. Two programs doing
  // this at once take turns: the folder the file lies in is locked
  // (FolderLock) from the reading to the rename, and nothing is ever written
  // without that lock: when another program holds it for longer than
  // `lockWaitMs`, the answer is Busy and the file is left alone. Otherwise
  // as save().
  SaveResult update(const std::function<bool(IniFile&)>& change, int lockWaitMs);
  // The same, waiting at most kLockWaitMs for the lock; true when saved.
  bool update(const std::function<bool(IniFile&)>& change);
  static constexpr int kLockWaitMs = 3000;

  // The keys written (writeString and the like, not fillString) since the file was read,
  // each once, in the order first written.
  const std::vector<IniKey>& writtenKeys() const;

  // For tests: makes the next save fail after the temporary file was written.
  static void failNextSaveForTesting();

 private:
  struct Impl;
  std::string path_;
  std::string fallback_;
  std::unique_ptr<Impl> impl_;
  bool unreadable_ = false;  // a regular file is there, its bytes could not be read
};

// The folder a file lies in: "." for a bare name, "/" for a file in the root.
std::string folderOf(const std::string& file);

}  // namespace tvx
