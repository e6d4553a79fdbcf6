// Times a program's start-up from outside, as a user's desktop sees it: from
// just before exec to the first frame the X server receives for one of the
// program's top-level windows (the first Damage event on it), and the
// program's resident memory at that moment. The program is then killed
// (SIGKILL, so that it writes nothing on its way out).
//
//   bench_firstframe [--smaps FILE] PROGRAM [ARG ...]
//
// Prints one line:  frame_ms mapped_ms hwm_kib rss_kib threads
// (mapped: exec to the map of that window; threads: the names of the
// program's threads then, joined by "|"). With --smaps, the program's
// /proc/<pid>/smaps at the first frame is copied to FILE.
//
// Needs an X server without another client creating windows meanwhile (a
// private Xvfb): every window created as a child of the root window from the
// start on is watched, and the program's first drawing into any of them is
// the first frame.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long statusKib(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::size_t n = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, n, key) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
  return -1;
}

std::string threads(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  std::string out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream in(dir + "/" + e->d_name + "/comm");
      std::string name;
      std::getline(in, name);
      out += (out.empty() ? "" : "|") + name;
    }
    closedir(d);
  }
  return out;
}

void copyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from);
  std::ofstream out(to);
  out << in.rdbuf();
}

[[noreturn]] void die(const char* what) {
  std::fprintf(stderr, "bench_firstframe: %s\n", what);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  std::string smaps;
  if (arg + 1 < argc && std::strcmp(argv[arg], "--smaps") == 0) {
    smaps = argv[arg + 1];
    arg += 2;
  }
  if (arg >= argc) die("usage: bench_firstframe [--smaps FILE] PROGRAM [ARG ...]");

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) die("cannot connect to the X server ($DISPLAY)");
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
  if (!ext || !ext->present) die("the X server has no Damage extension");
  xcb_damage_query_version_reply_t* v =
      xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr);
  std::free(v);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  // A round trip: the server has the mask before the program starts.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

  const double start = nowMs();
  const pid_t pid = fork();
  if (pid < 0) die("fork failed");
  if (pid == 0) {
    execvp(argv[arg], argv + arg);
    std::perror(argv[arg]);
    _exit(127);
  }

  std::set<xcb_window_t> watched;
  double mapped = -1, frame = -1;
  const int fd = xcb_get_file_descriptor(c);
  while (frame < 0) {
    xcb_generic_event_t* e = xcb_poll_for_event(c);
    if (!e) {
      if (xcb_connection_has_error(c)) die("the X connection broke");
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) die("the program ended before its first frame");
      if (nowMs() - start > 30000) {
        kill(pid, SIGKILL);
        die("no frame within 30 s");
      }
      fd_set set;
      FD_ZERO(&set);
      FD_SET(fd, &set);
      timeval tv{0, 10000};
      select(fd + 1, &set, nullptr, nullptr, &tv);
      continue;
    }
    const uint8_t type = e->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      auto* ce = reinterpret_cast<xcb_create_notify_event_t*>(e);
      // Damage from the start: the first drawing may come right after the map.
      xcb_damage_create(c, xcb_generate_id(c), ce->window,
                        XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      watched.insert(ce->window);
      xcb_flush(c);
    } else if (type == XCB_MAP_NOTIFY) {
      auto* me = reinterpret_cast<xcb_map_notify_event_t*>(e);
      if (mapped < 0 && watched.count(me->window)) mapped = nowMs() - start;
    } else if (type == ext->first_event + XCB_DAMAGE_NOTIFY) {
      auto* de = reinterpret_cast<xcb_damage_notify_event_t*>(e);
      if (watched.count(de->drawable)) frame = nowMs() - start;
    }
    std::free(e);
  }
  const long hwm = statusKib(pid, "VmHWM:");
  const long rss = statusKib(pid, "VmRSS:");
  const std::string names = threads(pid);
  if (!smaps.empty()) copyFile("/proc/" + std::to_string(pid) + "/smaps", smaps);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  xcb_disconnect(c);
  std::printf("%.1f %.1f %ld %ld %s\n", frame, mapped, hwm, rss, names.c_str());
  return 0;
}
