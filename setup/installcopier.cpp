#include "setup/installcopier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/fd.h"
#include "setup/installfiles.h"
#include "setup/targetrules.h"

namespace tvx {

namespace {

std::string reason() { return std::strerror(errno); }

// Opens a source file for reading without ever waiting (a FIFO would block
// the open until someone writes to it) and refuses anything that is not a
// regular file. On failure gives -1 and the reason.
int openSource(const std::string& path, struct stat& st, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = reason();
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    why = reason();
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

InstallCopier::InstallCopier(std::string sourceDir, std::string targetDir)
    : source_(std::move(sourceDir)), target_(std::move(targetDir)) {}

int InstallCopier::percent(std::uint64_t copied, std::uint64_t whole) {
  if (whole == 0 || copied >= whole) return 100;
  return static_cast<int>(copied * 100 / whole);
}

std::uint64_t InstallCopier::measure() {
  total_ = 0;
  copied_ = 0;
  for (std::string_view n : kInstallFiles) {
    const std::string path = joinPath(source_, std::string(n));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
      throw InstallFileError("The installation file " + path + " is missing.");
    }
    std::string why;
    Fd in(openSource(path, st, why));
    if (in.fd < 0) {
      throw InstallFileError("The installation file " + path + " cannot be read (" + why + ").");
    }
    if (st.st_size <= 0) throw InstallFileError("The installation file " + path + " is empty.");
    total_ += static_cast<std::uint64_t>(st.st_size);
  }
  return total_;
}

void InstallCopier::copyFile(const std::string& name, const Progress& progress) {
  const std::string from = joinPath(source_, name);
  const std::string to = joinPath(target_, name);

  struct stat st {};
  std::string why;
  Fd in(openSource(from, st, why));
  if (in.fd < 0) {
    throw InstallFileError("The installation file " + from + " cannot be read (" + why + ").");
  }
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);

  // The target is opened without truncating and without waiting, and is
  // emptied only once it is known to be a regular file: a FIFO or device of
  // that name in the target folder is refused, never blocked on nor removed.
  Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600));
  if (out.fd < 0) {
    // A FIFO that nobody reads answers "no such device".
    throw InstallFileError("Cannot write " + to + " (" +
                           (errno == ENXIO ? std::string("not a regular file") : reason()) + ").");
  }
  {
    struct stat ost {};
    if (::fstat(out.fd, &ost) != 0 || !S_ISREG(ost.st_mode)) {
      throw InstallFileError("Cannot write " + to + " (not a regular file).");
    }
    // An empty (new) file is left alone: truncating it anyway would make
    // ext4 write it out in full when it is closed, as it does for a file
    // replaced by truncating, which costs a large file tens of ms.
    if (ost.st_size > 0 && ::ftruncate(out.fd, 0) != 0) {
      throw InstallFileError("Cannot write " + to + " (" + reason() + ").");
    }
    ::fcntl(out.fd, F_SETFL, ::fcntl(out.fd, F_GETFL) & ~O_NONBLOCK);
  }

  // A file left half written would be a broken installation: remove it.
  auto fail = [&](const std::string& message) {
    ::close(out.fd);
    out.fd = -1;
    ::unlink(to.c_str());
    throw InstallFileError(message);
  };

  // The file is copied in large chunks (one system call per 4096 bytes
  // would make a big file several times slower than cp), but the progress
  // is still reported once per 4096-byte block, as soon as the whole block
  // is on disk: the callback sees the same calls with the same percentages,
  // and copiedBytes() advances by the same steps.
  std::uint64_t reported = 0;  // bytes of this file already reported
  auto report = [&](std::uint64_t upTo) {
    if (upTo == reported) return;
    copied_ += upTo - reported;
    reported = upTo;
    if (progress) progress(percent(reported, size), percent(copied_, total_));
  };
  std::uint64_t written = 0;
  // Bytes now on disk: every whole block among them is reported.
  auto wrote = [&](std::uint64_t n) {
    written += n;
    while (written - reported >= kBlockSize) report(reported + kBlockSize);
  };
  std::vector<char> chunk;
  // The kernel copies between the two files itself (copy_file_range, as cp
  // does) while it can. When it cannot (another file system, one that does
  // not support it, or any error), the rest is read and written here, and a
  // real error then shows up on the side it belongs to.
  bool inKernel = true;
  try {
    if (progress) progress(0, percent(copied_, total_));
    for (;;) {
      if (inKernel) {
        const ssize_t n = ::copy_file_range(in.fd, nullptr, out.fd, nullptr, kChunkSize, 0);
        if (n < 0 && errno == EINTR) continue;
        // Nothing copied before the stat size: some file systems answer 0
        // instead of an error; read() tells whether the file really ends.
        if (n < 0 || (n == 0 && written < size)) {
          inKernel = false;
          continue;
        }
        if (n == 0) break;
        wrote(static_cast<std::uint64_t>(n));
        continue;
      }
      if (chunk.empty()) chunk.resize(kChunkSize);
      ssize_t got = ::read(in.fd, chunk.data(), chunk.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) fail("The installation file " + from + " cannot be read (" + reason() + ").");
      if (got == 0) break;
      ssize_t put = 0;
      while (put < got) {
        ssize_t w = ::write(out.fd, chunk.data() + put, static_cast<std::size_t>(got - put));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) fail("Cannot write " + to + " (" + (w < 0 ? reason() : "disk full") + ").");
        put += w;
        wrote(static_cast<std::uint64_t>(w));
      }
    }
    report(written);  // the last, shorter block
    if (::fchmod(out.fd, st.st_mode & 07777) != 0) {
      fail("Cannot write " + to + " (" + reason() + ").");
    }
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0) {
      const std::string why = reason();
      ::unlink(to.c_str());
      throw InstallFileError("Cannot write " + to + " (" + why + ").");
    }
  } catch (const InstallFileError&) {
    throw;
  } catch (...) {
    // Stopped by the progress callback.
    if (out.fd >= 0) {
      ::close(out.fd);
      out.fd = -1;
    }
    ::unlink(to.c_str());
    throw;
  }
}

}  // namespace tvx
