#include "platform/inifile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>

namespace tvx {

namespace {

bool g_failNextSave = false;

constexpr std::size_t kMaxValueChars = 1023;
constexpr int kMaxLinkHops = 40;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// One line of the file: its text and the bytes that ended it ("\r\n", "\n",
// a NUL, or nothing at the end of the file), plus what the reader sees in it.
struct Line {
  enum Kind { Other, Section, Key };
  std::string body;
  std::string end;
  Kind kind = Other;
  std::string name;   // section or key name, trimmed
  std::string value;  // a key's value, trimmed, surrounding quotes removed
  int section = -1;   // index of the line of the section holding this one
};

void parse(Line& l) {
  l.kind = Line::Other;
  l.name.clear();
  l.value.clear();
  const std::string t = trim(l.body);
  if (t.empty() || t[0] == ';' || t[0] == '#') return;
  if (t[0] == '[') {
    std::size_t close = t.find(']');
    l.kind = Line::Section;
    l.name = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return;
  }
  std::size_t eq = t.find('=');
  if (eq == std::string::npos) return;
  std::string key = trim(t.substr(0, eq));
  if (key.empty()) return;
  std::string value = trim(t.substr(eq + 1));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  l.kind = Line::Key;
  l.name = std::move(key);
  l.value = std::move(value);
}

// A value written so that the reader gives it back exactly: one line, and
// quoted when blanks at either end (a memory text such as "           2.50")
// or surrounding quotes would otherwise be lost.
std::string encodeValue(std::string v) {
  std::size_t cut = v.find_first_of(std::string("\r\n\0", 3));
  if (cut != std::string::npos) v.resize(cut);
  if (v.empty()) return v;
  const bool quoted = v.size() >= 2 && v.front() == '"' && v.back() == '"';
  if (isBlank(v.front()) || isBlank(v.back()) || quoted) return '"' + v + '"';
  return v;
}

// Follows symbolic links to the file they finally name (which may not exist
// yet). False for a loop or a chain too long.
bool resolveLinks(const std::string& path, std::string& out) {
  std::string p = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = p;
      return true;
    }
    char buf[PATH_MAX];
    ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return false;
    std::string link(buf, static_cast<std::size_t>(n));
    p = link[0] == '/' ? link : folderOf(p) + "/" + link;
  }
  return false;
}

bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t w = ::write(fd, data.data() + done, data.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  return true;
}

mode_t currentUmask() {
  mode_t m = ::umask(022);
  ::umask(m);
  return m;
}

// A run of decimal digits, at most `max` as a number.
bool isNumber(const std::string& s, long max, long& value) {
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  value = std::strtol(s.c_str(), nullptr, 10);
  return value <= max;
}

// "<pid>.<n>": the name a temporary file of ours gets after its writer's
// process id. Gives the process id.
bool isProcessSuffix(const std::string& suffix, pid_t& pid) {
  const std::size_t dot = suffix.find('.');
  long p = 0, n = 0;
  if (dot == std::string::npos || !isNumber(suffix.substr(0, dot), INT_MAX, p) ||
      !isNumber(suffix.substr(dot + 1), INT_MAX, n) || p <= 0)
    return false;
  pid = static_cast<pid_t>(p);
  return true;
}

// The process has ended (or never was): no process of that id is there.
bool processEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes what interrupted saves left beside `target`: "<name>.tmp.<pid>.<n>"
// files whose writer is no longer running, whatever their age. Only a
// regular file of ours linked nowhere else and held by no save (every save
// locks its file while it writes) goes; anything else (a link, a folder,
// another user's file, a file of a writer still running, another name) is
// left alone.
void removeLeftOvers(const std::string& target) {
  const std::string folder = folderOf(target);
  const std::size_t slash = target.rfind('/');
  const std::string stem = target.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp.";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
    pid_t writer = 0;
    if (!isProcessSuffix(name.substr(stem.size()), writer) || !processEnded(writer)) continue;
    const std::string path = folder + "/" + name;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    const bool leftOver = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                          st.st_uid == ::geteuid() && st.st_nlink == 1 &&
                          ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (leftOver) (void)::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

// "<target>.tmp.<this process>.": the beginning of the name of every
// temporary file this process makes beside `target`.
std::string temporaryStem(const std::string& target) {
  return target + ".tmp." + std::to_string(::getpid()) + ".";
}

// The file a save writes into, in the folder of `target`, locked while the
// save lasts. Preferably one without a name, which nothing else can open or
// remove and which is gone if the program is stopped before it is finished;
// `tmp` then stays empty until nameTemporary() gives it a name. Where the
// file system has no such files, a new file of a name of its own:
// "<name>.tmp.<process>.<n>", the first of those not taken. Either way no two
// saves, of this program or of another one closing at the same moment, ever
// write into the same file.
int createTemporary(const std::string& target, std::string& tmp) {
  tmp.clear();
  int fd = -1;
  if (::access("/proc/self/fd", X_OK) == 0)
    fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    const std::string stem = temporaryStem(target);
    for (int n = 0; n < 100 && fd < 0; ++n) {
      const std::string name = stem + std::to_string(n);
      fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0)
        tmp = name;
      else if (errno != EEXIST)
        break;
    }
  }
  if (fd >= 0) (void)::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

// Gives the finished, nameless file `fd` a name beside `target` for the
// rename: "<name>.tmp.<process>.<n>", the first of those not taken.
bool nameTemporary(int fd, const std::string& target, std::string& tmp) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const std::string stem = temporaryStem(target);
  for (int n = 0; n < 100; ++n) {
    tmp = stem + std::to_string(n);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return true;
    if (errno != EEXIST) break;
  }
  tmp.clear();
  return false;
}

}  // namespace

// Every update of a file takes a lock on its folder, so that the re-reading,
// merging and renaming of two programs never interleave. Advisory: nothing
// else is kept from the folder.
FolderLock::FolderLock(const std::string& file, int waitMs) {
  fd_ = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    // A folder that cannot be opened for reading cannot be locked by anyone
    // of this user; the save itself then says whether it can be written.
    state_ = Unlockable;
    return;
  }
  for (int waited = 0;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      state_ = Locked;
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      // A file system without locks (some network folders): nobody can hold
      // one there, so there is nobody to wait for.
      ::close(fd_);
      fd_ = -1;
      state_ = Unlockable;
      return;
    }
    if (waited >= waitMs) {
      ::close(fd_);
      fd_ = -1;
      state_ = Busy;
      return;
    }
    ::usleep(5000);
    waited += 5;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing gives the lock back
}

bool readRegularFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  struct stat st;
  // Looked at before opening, so that a FIFO or a device is never opened;
  // opened without blocking and looked at again in case it was swapped.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

struct IniFile::Impl {
  std::vector<Line> lines;
  std::string newline = "\r\n";  // for lines the save adds
  std::vector<IniKey> written;   // keys written since the file was read

  void load(const std::string& data) {
    lines.clear();
    // A line ends at LF, CR LF, or a CR alone (old Mac files); a file may mix
    // them, and every line keeps its own end. Lines a save adds get the end
    // the file uses most (CR LF for a file without any).
    std::size_t crlf = 0, lf = 0, cr = 0;
    Line cur;
    for (std::size_t i = 0; i < data.size(); ++i) {
      const char c = data[i];
      if (c == '\r') {
        if (i + 1 < data.size() && data[i + 1] == '\n') {
          cur.end = "\r\n";
          ++i;
          ++crlf;
        } else {
          cur.end = "\r";
          ++cr;
        }
      } else if (c == '\n') {
        cur.end = "\n";
        ++lf;
      } else if (c == '\0') {
        cur.end.assign(1, '\0');
      } else {
        cur.body += c;
        continue;
      }
      lines.push_back(std::move(cur));
      cur = Line();
    }
    if (!cur.body.empty()) lines.push_back(std::move(cur));
    newline = lf > crlf && lf >= cr ? "\n" : cr > crlf && cr > lf ? "\r" : "\r\n";
    written.clear();
    reindex();
  }

  void reindex() {
    int section = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Line& l = lines[i];
      parse(l);
      if (l.kind == Line::Section) section = static_cast<int>(i);
      l.section = l.kind == Line::Section ? static_cast<int>(i) : section;
    }
  }

  std::string sectionName(const Line& l) const {
    return l.section < 0 ? std::string() : lines[static_cast<std::size_t>(l.section)].name;
  }

  const Line* find(const std::string& section, const std::string& key) const {
    for (const Line& l : lines)
      if (l.kind == Line::Key && sameName(l.name, key) && sameName(sectionName(l), section))
        return &l;
    return nullptr;
  }

  void note(const std::string& section, const std::string& key) {
    for (const IniKey& k : written)
      if (sameName(k.section, section) && sameName(k.key, key)) return;
    written.push_back({section, key});
  }

  void set(const std::string& section, const std::string& key, const std::string& value) {
    const std::string body = key + "=" + encodeValue(value);
    bool found = false;
    for (Line& l : lines) {
      if (l.kind == Line::Key && sameName(l.name, key) && sameName(sectionName(l), section)) {
        l.body = body;
        found = true;
      }
    }
    if (found) {
      reindex();
      return;
    }
    // After the last key of the section's first appearance, or right after
    // its heading when it has none.
    std::size_t at = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind != Line::Section || !sameName(lines[i].name, section)) continue;
      at = i;
      for (std::size_t j = i + 1; j < lines.size() && lines[j].kind != Line::Section; ++j)
        if (lines[j].kind == Line::Key) at = j;
      break;
    }
    std::vector<Line> added;
    if (at == lines.size()) {
      if (!lines.empty()) {
        Line blank;
        blank.end = newline;
        added.push_back(blank);
      }
      Line heading;
      heading.body = "[" + section + "]";
      heading.end = newline;
      added.push_back(heading);
      at = lines.empty() ? 0 : lines.size() - 1;
    }
    Line entry;
    entry.body = body;
    entry.end = newline;
    added.push_back(entry);
    if (lines.empty()) {
      lines = std::move(added);
    } else {
      if (lines[at].end.empty()) lines[at].end = newline;
      // A lone CR right before an empty LF line would read back as one CR LF,
      // and the empty line would be gone; the added side of such a seam ends
      // in CR LF instead.
      auto seam = [](const Line& left, const Line& right) {
        return left.end == "\r" && right.body.empty() && right.end == "\n";
      };
      if (seam(lines[at], added.front())) added.front().end = "\r\n";
      if (at + 1 < lines.size() && seam(added.back(), lines[at + 1])) added.back().end = "\r\n";
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, added.begin(), added.end());
    }
    reindex();
  }

  std::string text() const {
    std::string out;
    for (const Line& l : lines) {
      out += l.body;
      out += l.end;
    }
    return out;
  }
};

IniFile::IniFile(std::string path, std::string fallback)
    : path_(std::move(path)), fallback_(std::move(fallback)), impl_(std::make_unique<Impl>()) {
  reload();
}

IniFile::~IniFile() = default;

void IniFile::reload() {
  std::string data;
  struct stat st;
  unreadable_ = false;
  if (!readRegularFile(path_, data)) {
    if (::stat(path_.c_str(), &st) != 0) {
      if (errno == ENOENT && !fallback_.empty()) readRegularFile(fallback_, data);
    } else if (S_ISREG(st.st_mode)) {
      unreadable_ = true;  // no read permission, or a read error
    }
  }
  impl_->load(data);
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  const Line* l = impl_->find(section, key);
  if (!l) return def;
  std::string s = l->value;
  if (s.size() > kMaxValueChars) s.resize(kMaxValueChars);
  return s;
}

long IniFile::readInteger(const std::string& section, const std::string& key, long def) const {
  const std::string s = readString(section, key, "");
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return def;
  const std::string t = s.substr(b, s.find_last_not_of(" \t") - b + 1);
  std::size_t i = 0;
  const bool negative = t[i] == '-';
  if (t[i] == '-' || t[i] == '+') ++i;
  int base = 10;
  if (t.size() > i + 1 && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A digit must follow: strtol itself would take "0x" alone as 0, or a
  // second sign.
  if (i >= t.size() || !std::isxdigit(static_cast<unsigned char>(t[i])) ||
      (base == 10 && !std::isdigit(static_cast<unsigned char>(t[i]))))
    return def;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(t.c_str() + i, &end, base);
  if (errno != 0 || *end != '\0') return def;
  return negative ? -v : v;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool def) const {
  return readInteger(section, key, def ? 1 : 0) != 0;
}

std::vector<std::string> IniFile::sections() const {
  std::vector<std::string> out;
  auto add = [&out](const std::string& n) {
    for (const auto& o : out)
      if (sameName(o, n)) return;
    out.push_back(n);
  };
  for (const Line& l : impl_->lines) {
    if (l.kind == Line::Section) add(l.name);
    if (l.kind == Line::Key && l.section < 0) add("");
  }
  return out;
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
  std::vector<std::string> out;
  for (const Line& l : impl_->lines) {
    if (l.kind != Line::Key || !sameName(impl_->sectionName(l), section)) continue;
    bool seen = false;
    for (const auto& o : out) seen = seen || sameName(o, l.name);
    if (!seen) out.push_back(l.name);
  }
  return out;
}

bool IniFile::hasKey(const std::string& section, const std::string& key) const {
  return impl_->find(section, key) != nullptr;
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
  impl_->note(section, key);
  impl_->set(section, key, value);
}

void IniFile::fillString(const std::string& section, const std::string& key,
                         const std::string& value) {
  if (!hasKey(section, key)) impl_->set(section, key, value);
}

void IniFile::writeInteger(const std::string& section, const std::string& key, long value) {
  writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

std::string IniFile::text() const { return impl_->text(); }

void IniFile::failNextSaveForTesting() { g_failNextSave = true; }

bool IniFile::save() {
  const bool failThisOne = g_failNextSave;
  g_failNextSave = false;

  if (unreadable_) return false;
  std::string target;
  if (!resolveLinks(path_, target)) return false;
  struct stat st;
  mode_t mode = 0666 & ~currentUmask();
  bool exists = false;
  if (::lstat(target.c_str(), &st) == 0) {
    // Only a regular file is replaced, and never one marked read-only:
    // without any write bit (which root could otherwise ignore) or not
    // writable by us.
    if (!S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return false;
    mode = st.st_mode & 07777;
    exists = true;
  } else if (errno != ENOENT) {
    return false;
  }

  removeLeftOvers(target);
  std::string tmp;
  int fd = createTemporary(target, tmp);
  if (fd < 0) return false;
  bool ok = writeAll(fd, impl_->text());
  if (ok && ::fchmod(fd, mode) != 0) ok = false;
  if (ok && exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
    // Best effort: only root may give files away.
    [[maybe_unused]] const int given = ::fchown(fd, st.st_uid, st.st_gid);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (failThisOne) ok = false;
  if (ok && tmp.empty() && !nameTemporary(fd, target, tmp)) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
    if (!tmp.empty()) ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  int dfd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

SaveResult IniFile::update(const std::function<bool(IniFile&)>& change, int lockWaitMs) {
  std::string target;
  if (!resolveLinks(path_, target)) target = path_;
  FolderLock lock(target, lockWaitMs);
  if (lock.busy()) return SaveResult::Busy;
  reload();
  if (!change(*this)) return SaveResult::Saved;
  return save() ? SaveResult::Saved : SaveResult::Failed;
}

bool IniFile::update(const std::function<bool(IniFile&)>& change) {
  return update(change, kLockWaitMs) == SaveResult::Saved;
}

const std::vector<IniKey>& IniFile::writtenKeys() const { return impl_->written; }

std::string folderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file.substr(0, slash);
}

}  // namespace tvx
