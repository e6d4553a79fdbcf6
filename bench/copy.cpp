// Setup's file copy against cp, in the same run.
//
// A distribution set whose TIVADEX.EXE is large (200 MiB by default) is laid
// out in a temporary folder; each run copies that file once with the
// installer's copier (4096-byte blocks, the progress callback after every
// block, permission bits kept) and once with `cp`, in alternating order, into
// fresh target folders on the same file system. The installer's one-second
// pauses belong to its window, not to the copier, so they are not part of
// this. Prints the median of each and the ratio.
//
//   bench_copy [MiB] [runs] [folder]      (defaults 200, 7, $TMPDIR or /tmp)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "setup/installcopier.h"
#include "setup/installfiles.h"

// Passed to posix_spawnp so that cp runs with this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The only file that is timed; the other distribution files are written at 5000 bytes so the
// copier finds a complete source folder.
constexpr const char* kBigFile = "TIVADEX.EXE";

// Takes the vector by value, so sorting leaves the caller's order alone. An even count averages
// the two middle values: {3,1,4,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5. Callers pass at least
// one value.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Fills the file with mt19937_64 output from `seed`, so the same seed always gives the same bytes.
// The last pass writes only what is left: for 5000 bytes, one pass writes min(5000, 1048576) =
// 5000.
void writeFile(const fs::path& p, std::uint64_t bytes, unsigned seed, fs::perms mode) {
  std::ofstream out(p, std::ios::binary);
  std::mt19937_64 gen(seed);
  std::vector<std::uint64_t> chunk(1 << 17);  // 1 MiB
  while (bytes > 0) {
    for (auto& w : chunk) w = gen();
    const std::uint64_t n = std::min<std::uint64_t>(bytes, chunk.size() * 8);
    out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(n));
    bytes -= n;
  }
  out.close();
  // Checked once after close: a failed write or close sets a flag on the stream that stays set.
  if (!out) throw std::runtime_error("cannot write " + p.string());
  // Set explicitly rather than left to the umask, because main later compares the copy's bits with
  // 0755.
  fs::permissions(p, mode);
}

// Compares sizes first, then 1 MiB blocks. With equal sizes, both streams come up short at the
// same block, and gcount still holds that block's length when it is compared.
bool sameContents(const fs::path& a, const fs::path& b) {
  if (fs::file_size(a) != fs::file_size(b)) return false;
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  std::vector<char> bx(1 << 20), by(1 << 20);
  while (x && y) {
    x.read(bx.data(), static_cast<std::streamsize>(bx.size()));
    y.read(by.data(), static_cast<std::streamsize>(by.size()));
    if (x.gcount() != y.gcount() || std::memcmp(bx.data(), by.data(), x.gcount()) != 0)
      return false;
  }
  return true;
}

// The clock spans spawning and waiting, so cp's process start-up is part of its time.
double timeCp(const fs::path& from, const fs::path& to) {
  const std::string a = from.string(), b = to.string();
  char* args[] = {const_cast<char*>("cp"), const_cast<char*>(a.c_str()),
                  const_cast<char*>(b.c_str()), nullptr};
  const auto t0 = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cp", nullptr, nullptr, args, environ) != 0)
    throw std::runtime_error("cannot start cp");
  int status = 0;
  waitpid(pid, &status, 0);
  const auto t1 = Clock::now();
  // A signal or a non-zero exit throws. main catches it and still removes the temporary folder.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("cp failed");
  return std::chrono::duration<double>(t1 - t0).count();
}

// Diagnosis only, not the installer: a bare read/write loop with a given
// block size and no progress calls, to show what the block size costs.
double timePlain(const fs::path& from, const fs::path& to, std::size_t block) {
  const auto t0 = Clock::now();
  // Opening is inside the timed span, as it is for the other two copies.
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (in < 0 || out < 0) throw std::runtime_error("cannot open for the plain copy");
  std::vector<char> buf(block);
  for (;;) {
    const ssize_t got = ::read(in, buf.data(), buf.size());
    // A read of 0 (end of file) or -1 ends the loop.
    if (got <= 0) break;
    // A partial write is treated as failure, not retried.
    if (::write(out, buf.data(), static_cast<std::size_t>(got)) != got)
      throw std::runtime_error("plain copy: short write");
  }
  ::close(in);
  ::close(out);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Seconds plus microseconds: 1 s and 250000 µs give 1.25.
double cpuSeconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

// User and system CPU seconds of this process so far.
void cpuTimes(double& user, double& sys) {
  rusage ru{};
  // RUSAGE_SELF covers this process only. The copier runs in-process and is counted; cp runs as a
  // child and is not.
  getrusage(RUSAGE_SELF, &ru);
  user = cpuSeconds(ru.ru_utime);
  sys = cpuSeconds(ru.ru_stime);
}

// Written by each timeCopier call and read by main right after it.
double copierUser = 0, copierSys = 0;

double timeCopier(const fs::path& source, const fs::path& target, long& callbacks) {
  // volatile so the stores in the callback are kept and the callback does real work on every
  // block.
  volatile int lastFile = 0, lastTotal = 0;
  long calls = 0;
  double u0 = 0, s0 = 0, u1 = 0, s1 = 0;
  // CPU and wall time both span construction, measure() and copyFile.
  cpuTimes(u0, s0);
  const auto t0 = Clock::now();
  tvx::InstallCopier copier(source.string(), target.string());
  copier.measure();
  copier.copyFile(kBigFile, [&](int file, int total) {
    lastFile = file;
    lastTotal = total;
    ++calls;
  });
  const auto t1 = Clock::now();
  cpuTimes(u1, s1);
  copierUser = u1 - u0;
  copierSys = s1 - s0;
  // Overwritten on every run; main prints the count from the last run.
  callbacks = calls;
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, so "abc", 0 or a negative all become 1.
  const std::uint64_t mib = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  std::string base = argc > 3 ? argv[3] : "";
  if (base.empty()) {
    const char* t = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    base = t && *t ? t : "/tmp";
  }
  std::string templ = base + "/tivadex-bench-copy-XXXXXX";
  // mkdtemp rewrites the XXXXXX in templ's own buffer. If it fails, the program exits before
  // anything has been created.
  if (!mkdtemp(templ.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = templ;
  int rc = 0;
  // Every failure after this point goes through the catch, so the remove_all at the end still
  // runs.
  try {
    const fs::path src = root / "dist";
    fs::create_directory(src);
    // Writes every installer file. Only kBigFile gets mib << 20 bytes (200 << 20 = 209715200),
    // seed 1 and mode 0755; the others get 5000 bytes, seed 2 and mode 0644.
    for (std::string_view name : tvx::kInstallFiles) {
      const bool big = name == kBigFile;
      writeFile(src / std::string(name), big ? mib << 20 : 5000, big ? 1 : 2,
                big ? fs::perms(0755) : fs::perms(0644));
    }
    const fs::path from = src / kBigFile;

    std::vector<double> mine, cp, plain4, plain128, user, sys;
    long callbacks = 0;
    bool checked = false;
    // runs + 1 iterations: iteration 0 is a warm-up and is dropped below.
    for (int i = 0; i < runs + 1; ++i) {
      // The target folders are created fresh and removed at the end of every iteration, so each
      // copy writes new files.
      const fs::path t1 = root / "target-copier", t2 = root / "target-cp";
      fs::create_directory(t1);
      fs::create_directory(t2);
      double a = 0, b = 0;
      // Even iterations run the copier first and odd ones run cp first, so the effect of going
      // second falls on both alike.
      if (i % 2 == 0) {
        a = timeCopier(src, t1, callbacks);
        b = timeCp(from, t2 / kBigFile);
      } else {
        b = timeCp(from, t2 / kBigFile);
        a = timeCopier(src, t1, callbacks);
      }
      // Only the first copy is checked: its content, and its permission bits masked to 0755.
      if (!checked) {
        checked = true;
        if (!sameContents(from, t1 / kBigFile) ||
            (fs::status(t1 / kBigFile).permissions() & fs::perms::mask) != fs::perms(0755)) {
          std::fprintf(stderr, "the copier's copy differs from the source\n");
          rc = 1;
          // Leaves rc at 1, which skips the results; cleanup still runs.
          break;
        }
      }
      // The plain copies come after both timed copies, so they do not affect a or b of this
      // iteration.
      const double p4 = timePlain(from, t2 / "plain4", 4096);
      fs::remove(t2 / "plain4");
      const double p128 = timePlain(from, t2 / "plain128", 128 * 1024);
      fs::remove_all(t1);
      fs::remove_all(t2);
      // Comes after the cleanup, so the warm-up leaves no folders behind.
      if (i == 0) continue;  // the first run warms the caches
      mine.push_back(a);
      cp.push_back(b);
      plain4.push_back(p4);
      plain128.push_back(p128);
      user.push_back(copierUser);
      sys.push_back(copierSys);
    }
    if (rc == 0) {
      // m and c are seconds, so mib / seconds gives MiB/s: 200 MiB in 0.5 s is 400.
      const double m = median(mine), c = median(cp);
      std::printf("file: %llu MiB in %s, %d runs each (after one warm-up), medians\n",
                  static_cast<unsigned long long>(mib), base.c_str(), runs);
      std::printf("cp                      : %8.1f ms  %7.0f MiB/s\n", c * 1e3, mib / c);
      std::printf("installer copier        : %8.1f ms  %7.0f MiB/s  (%ld progress calls)\n",
                  m * 1e3, mib / m, callbacks);
      // Above 1 means the copier took longer than cp.
      std::printf("ratio copier / cp       : %8.2f\n", m / c);
      std::printf(
          "diagnosis: copier CPU %.1f ms user + %.1f ms system (copy_file_range,\n"
          "  %zu KiB a call, progress per 4096-byte block); cp: copy_file_range\n"
          "  too, in one call; bare read/write loop, 4 KiB blocks: %.1f ms; 128 KiB: %.1f ms\n",
          median(user) * 1e3, median(sys) * 1e3, tvx::InstallCopier::kChunkSize >> 10,
          median(plain4) * 1e3, median(plain128) * 1e3);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_copy: %s\n", e.what());
    rc = 1;
  }
  // The error_code overload keeps a cleanup failure from throwing outside the try.
  std::error_code ec;
  fs::remove_all(root, ec);
  return rc;
}
