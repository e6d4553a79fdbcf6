#include "tape/tapefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/errors.h"
#include "platform/fd.h"

namespace tvx {

namespace {

bool g_failNextEmpty = false;

// Exists as anything at all (a directory of that name counts: opening it then
// fails, which is reported as such).
bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Opens the file for writing without ever waiting: a FIFO with nobody
// reading fails at once, and anything that is not a regular file (a FIFO
// with a reader, a device, a folder) is refused after opening.
int openRegularForWriting(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  // Regular files never block; the flag only mattered for the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t w = ::write(fd, data + done, size - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<std::size_t>(w);
  }
  return true;
}

bool writeAll(int fd, const std::string& data) { return writeAll(fd, data.data(), data.size()); }

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder of a path as named (not where a link leads), with its slash.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Copies the whole file open as `fd` (write-only) to `target`: its bytes are
// read through a reading descriptor of the same file, written to a new file
// beside the target and renamed over it once on disk, so a failed copy never
// leaves a half-written target or changes an older one.
bool copyWholeFile(const std::string& path, int fd, const std::string& target) {
  struct stat mine {};
  if (::fstat(fd, &mine) != 0) return false;
  Fd in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat theirs {};
  if (in.fd < 0 || ::fstat(in.fd, &theirs) != 0 || !sameFile(mine, theirs)) return false;
  std::string temp = target + ".XXXXXX";
  Fd out(::mkostemp(temp.data(), O_CLOEXEC));
  if (out.fd < 0) return false;
  bool ok = ::fchmod(out.fd, mine.st_mode & 0777) == 0;
  char buffer[65536];
  while (ok) {
    const ssize_t r = ::read(in.fd, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = false;
    if (r <= 0) break;
    ok = writeAll(out.fd, buffer, static_cast<std::size_t>(r));
  }
  ok = ok && ::fsync(out.fd) == 0;
  const int o = out.fd;
  out.fd = -1;
  ok = ::close(o) == 0 && ok;
  if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

}  // namespace

void TapeFile::failNextEmptyForTesting() { g_failNextEmpty = true; }

std::string TapeFile::oldPath() const { return folderOf(path_) + kOldTapeFileName; }

int TapeFile::moveToOld(int fd) const {
  const std::string old = oldPath();
  // A plain file is renamed, and a new, empty one with its mode takes its
  // name. A link (the user's file lives elsewhere) or a file of several names
  // stays what it is: its content is copied and the file itself emptied.
  struct stat named {
  }, open{};
  if (::lstat(path_.c_str(), &named) == 0 && S_ISREG(named.st_mode) && named.st_nlink == 1 &&
      ::fstat(fd, &open) == 0 && sameFile(named, open) &&
      ::rename(path_.c_str(), old.c_str()) == 0) {
    const int fresh = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC,
                             named.st_mode & 0777);
    if (fresh >= 0) {
      (void)::fchmod(fresh, named.st_mode & 0777);
      return fresh;
    }
    // No new file can be made: the old one goes back and is appended to.
    (void)::rename(old.c_str(), path_.c_str());
    return kNotMoved;
  }
  return copyWholeFile(path_, fd, old) ? kCopied : kNotMoved;
}

void TapeFile::noteSize() {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  bigFileNote_ = static_cast<std::uintmax_t>(st.st_size) > kTapeFileMaxBytes;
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
  Fd file(-1);
  bool created = false;
  if (exists(path_)) {
    file.fd = openRegularForWriting(path_, O_APPEND);
    if (file.fd < 0) return Result::CannotOpen;
    struct stat st {};
    if (::fstat(file.fd, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > kTapeFileMaxBytes &&
        bigFileNote_) {
      // The day's lines are kept: what the file holds goes to CALCULAT.OLD
      // first. When that cannot be done, the file is not emptied and the
      // print appends to it as usual.
      if (const int fresh = moveToOld(file.fd); fresh != kNotMoved) {
        if (fresh >= 0) {
          ::close(file.fd);
          file.fd = fresh;
        } else {
          const bool fail = g_failNextEmpty;
          g_failNextEmpty = false;
          if (fail || ::ftruncate(file.fd, 0) != 0) return Result::CannotEmpty;
        }
      }
    }
  } else {
    file.fd = openRegularForWriting(path_, O_CREAT | O_APPEND);
    if (file.fd < 0) return Result::CannotCreate;
    created = true;
  }

  // The lines go in one piece. If any of it cannot be written (a full disk),
  // the file is cut back to where it ended, so it never holds half a line
  // that the next print would run on from.
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  struct stat before {};
  if (::fstat(file.fd, &before) != 0) throw FileError("Unable to write to " + path_);
  if (!writeAll(file.fd, out) || ::fsync(file.fd) != 0) {
    if (created) {
      // Made through a link that led nowhere, the new file is where the link
      // points: that file goes again, and the link stays as it was.
      // Only the file this print made: the one still open here.
      char* made = ::realpath(path_.c_str(), nullptr);
      struct stat mine {
      }, there{};
      if (made && ::fstat(file.fd, &mine) == 0 && ::stat(made, &there) == 0 &&
          mine.st_dev == there.st_dev && mine.st_ino == there.st_ino)
        ::unlink(made);
      std::free(made);
    } else {
      // Best effort: a file that cannot be cut back keeps the part written.
      [[maybe_unused]] const int cut = ::ftruncate(file.fd, before.st_size);
    }
    throw FileError("Unable to write to " + path_);
  }
  const int fd = file.fd;
  file.fd = -1;
  if (::close(fd) != 0) throw FileError("Unable to write to " + path_);
  return Result::Written;
}

}  // namespace tvx
