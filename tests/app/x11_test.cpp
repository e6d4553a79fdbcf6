// The main window on a real X server under a real window manager: Xvfb and
// openbox started here, the window run by x11_driver on Qt's xcb platform,
// and what the server holds read back with xprop and xwininfo. These tools
// are part of the test set-up (scripts/install-deps.sh): a missing one fails
// the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>

#include "tests/support/x11asan.h"

// Sizes read as "w x h" in failure messages.
static void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }

namespace {

QString tool(const char* name) {
  const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
  EXPECT_FALSE(path.isEmpty()) << name << " is not installed (scripts/install-deps.sh)";
  return path;
}

// Runs a tool on the display and returns its standard output.
QString run(const QString& display, const char* name, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  p.setProcessEnvironment(env);
  p.start(tool(name), args);
  if (!p.waitForFinished(10000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// An Xvfb of its own (1024 x 768) with openbox on it, and a session bus, as
// on a desktop (without one, libdbus would launch a bus for each program,
// which would outlive it).
class XSession {
 public:
  // A busy machine (tests run side by side, some under sanitizers) can make a
  // server or the window manager slow to come up: three tries before giving up.
  bool start() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (tryStart()) return true;
      stop(wm_);
      stop(bus_);
      stop(server_);
      display_.clear();
    }
    return false;
  }
  ~XSession() {
    stop(wm_);
    stop(bus_);
    stop(server_);
  }

  const QString& display() const { return display_; }
  QProcessEnvironment env() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("DISPLAY", display_);
    e.insert("QT_QPA_PLATFORM", "xcb");
    e.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + busSocket());
    e.remove("WAYLAND_DISPLAY");
    // Under the sanitizer run, the options for X11 (tests/support/x11asan.h).
    const QString asan = e.value("ASAN_OPTIONS");
    if (!asan.isEmpty())
      e.insert("ASAN_OPTIONS",
               QString::fromStdString(tvx::test::x11AsanOptions(asan.toStdString())));
    return e;
  }

 private:
  bool tryStart() {
    const QString xvfb = tool("Xvfb"), openbox = tool("openbox");
    if (xvfb.isEmpty() || openbox.isEmpty()) return false;
    // The server picks a free display itself and writes its number to its
    // standard output: two tests starting at once never share one.
    server_ = std::make_unique<QProcess>();
    server_->start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!server_->waitForStarted(5000)) return false;
    QByteArray number;
    for (int i = 0; i < 200 && !number.contains('\n'); ++i) {
      if (server_->state() == QProcess::NotRunning) return false;
      server_->waitForReadyRead(50);
      number += server_->readAllStandardOutput();
    }
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (!ok) return false;
    display_ = QString(":%1").arg(n);
    if (display_.isEmpty()) return false;
    const QString daemon = tool("dbus-daemon");
    if (daemon.isEmpty() || !dir_.isValid()) return false;
    QFile::remove(busSocket());
    bus_ = std::make_unique<QProcess>();
    bus_->start(daemon,
                {"--session", "--nofork", "--nopidfile", "--address=unix:path=" + busSocket()});
    if (!bus_->waitForStarted(5000)) return false;
    for (int i = 0; i < 200 && !QFileInfo::exists(busSocket()); ++i) QThread::msleep(25);
    if (!QFileInfo::exists(busSocket())) return false;
    wm_ = std::make_unique<QProcess>();
    wm_->setProcessEnvironment(env());
    wm_->start(openbox, {});
    if (!wm_->waitForStarted(5000)) return false;
    // The window manager is up once it names itself on the root window.
    for (int i = 0; i < 200; ++i) {
      if (run(display_, "xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
        return true;
      QThread::msleep(50);
    }
    return false;
  }
  static void stop(std::unique_ptr<QProcess>& p) {
    if (!p) return;
    p->terminate();
    if (!p->waitForFinished(5000)) p->kill();
    p->waitForFinished(2000);
    p.reset();
  }
  QString busSocket() const { return dir_.filePath("bus"); }
  std::unique_ptr<QProcess> server_, bus_, wm_;
  QTemporaryDir dir_;
  QString display_;
};

struct Shown {
  QString kind;
  QString id;
};

// Runs the driver in a mode; for each window it reports, calls look(window)
// while the window is up, then lets the driver go on.
template <class Look>
int runDriver(const XSession& x, const QString& mode, const QString& dir, Look look,
              const QProcessEnvironment* extraEnv = nullptr) {
  QProcess p;
  p.setProcessEnvironment(extraEnv ? *extraEnv : x.env());
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start(QStringLiteral(TIVADEX_X11_DRIVER), {mode, dir});
  EXPECT_TRUE(p.waitForStarted(10000));
  QByteArray pending;
  while (p.state() != QProcess::NotRunning) {
    if (!p.canReadLine() && !p.waitForReadyRead(20000)) break;
    while (p.canReadLine()) {
      const QString line = QString::fromUtf8(p.readLine()).trimmed();
      const QStringList f = line.split(' ');
      if (f.value(0) == "missing") ADD_FAILURE() << "no window came up for " << line.toStdString();
      if (f.value(0) != "window") continue;
      look(Shown{f.value(1), QString::number(f.value(2).toULongLong(), 16).prepend("0x")});
      p.write("\n");
      p.waitForBytesWritten(2000);
    }
  }
  if (p.state() != QProcess::NotRunning && !p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    ADD_FAILURE() << "driver did not end: " << p.readAllStandardError().toStdString();
    return -1;
  }
  return p.exitCode();
}

// The exact title the server holds for a window, as a window manager reads
// it: _NET_WM_NAME and WM_NAME must both be it.
void expectTitle(const QString& display, const QString& id, const QString& title) {
  const QString out = run(display, "xprop", {"-id", id, "_NET_WM_NAME", "WM_NAME"});
  const QString quoted = "\"" + title + "\"";
  QRegularExpression net(R"(_NET_WM_NAME\([A-Z0-9_]+\) = (".*"))");
  QRegularExpression wm(R"((?:^|\n)WM_NAME\([A-Z0-9_]+\) = (".*"))");
  EXPECT_EQ(net.match(out).captured(1), quoted) << out.toStdString();
  EXPECT_EQ(wm.match(out).captured(1), quoted) << out.toStdString();
}

// Each test on an X server of its own with openbox, and a folder of its own
// for the program's files.
class X11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.start()) << "could not start Xvfb with openbox";
    ASSERT_TRUE(dir.isValid());
  }

  XSession x;
  QTemporaryDir dir;
};

TEST_F(X11, EveryWindowKindCarriesItsOwnCaptionOnly) {
  ASSERT_TRUE(QFile::copy(TIVADEX_SOURCE_DIR "/data/CALC.ELP", dir.filePath("CALC.ELP")));
  const std::map<QString, QString> titles = {{"main", "Tivadex"}, {"area", "Area Calculation"},
                                             {"loan", "Loan"},    {"confirm", "Confirm"},
                                             {"help", "Help"},    {"error", "Tivade"}};
  std::map<QString, int> seen;
  const int rc = runDriver(x, "titles", dir.path(), [&](const Shown& s) {
    SCOPED_TRACE(s.kind.toStdString());
    ++seen[s.kind];
    ASSERT_TRUE(titles.count(s.kind));
    expectTitle(x.display(), s.id, titles.at(s.kind));
  });
  EXPECT_EQ(rc, 0);
  for (const auto& [kind, title] : titles) EXPECT_EQ(seen[kind], 1) << kind.toStdString();
}

// Whether the server's keyboard has NumLock locked, as "xset q" lists its
// indicators.
bool numLockOn(const QString& display) {
  const QString out = run(display, "xset", {"q"});
  const auto m = QRegularExpression(R"(Num Lock:\s+(on|off))").match(out);
  EXPECT_TRUE(m.hasMatch()) << out.toStdString();
  return m.captured(1) == "on";
}

// Starting the calculator locks NumLock, so the key pad types digits; a
// second start finds it on and leaves it on (it is set, not toggled).
TEST_F(X11, StartTurnsNumLockOnAndLeavesItOn) {
  ASSERT_FALSE(numLockOn(x.display())) << "a new server starts with NumLock off";
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    bool onWhileUp = false;
    EXPECT_EQ(runDriver(x, "place", dir.path(),
                        [&](const Shown&) { onWhileUp = numLockOn(x.display()); }),
              0);
    EXPECT_TRUE(onWhileUp);
    EXPECT_TRUE(numLockOn(x.display()));
  }
}

// Where the window manager put the frame of a client window: the client's
// place on the screen less the frame's left and top extents.
QRect frameOf(const QString& display, const QString& id) {
  const QString info = run(display, "xwininfo", {"-id", id});
  auto number = [&](const char* label) {
    QRegularExpression re(QString::fromLatin1(label) + R"(:\s*(-?\d+))");
    return re.match(info).captured(1).toInt();
  };
  const int x = number("Absolute upper-left X"), y = number("Absolute upper-left Y");
  const int w = number("Width"), h = number("Height");
  const QString ext = run(display, "xprop", {"-id", id, "_NET_FRAME_EXTENTS"});
  QRegularExpression re(R"(= (\d+), (\d+), (\d+), (\d+))");
  const auto m = re.match(ext);
  EXPECT_TRUE(m.hasMatch()) << "no frame extents: " << ext.toStdString();
  const int l = m.captured(1).toInt(), r = m.captured(2).toInt(), t = m.captured(3).toInt(),
            b = m.captured(4).toInt();
  EXPECT_GT(t, 0) << "openbox draws a title bar";
  return QRect(x - l, y - t, w + l + r, h + t + b);
}

// The minimum and maximum size a window asks the window manager for
// (WM_NORMAL_HINTS); empty sizes where the hints name none.
struct SizeHints {
  QSize min, max;
};

SizeHints sizeHintsOf(const QString& display, const QString& id) {
  const QString out = run(display, "xprop", {"-id", id, "WM_NORMAL_HINTS"});
  auto size = [&](const char* which) {
    QRegularExpression re(QString::fromLatin1(which) + R"( size: (\d+) by (\d+))");
    const auto m = re.match(out);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
  };
  return {size("minimum"), size("maximum")};
}

// The client window's own size on the server.
QSize clientSize(const QString& display, const QString& id) {
  const QString info = run(display, "xwininfo", {"-id", id});
  QRegularExpression w(R"(\n\s*Width:\s*(\d+))"), h(R"(\n\s*Height:\s*(\d+))");
  return {w.match(info).captured(1).toInt(), h.match(info).captured(1).toInt()};
}

TEST_F(X11, ModuleWindowsAreFixedSizeForTheWindowManager) {
  ASSERT_TRUE(QFile::copy(TIVADEX_SOURCE_DIR "/data/CALC.ELP", dir.filePath("CALC.ELP")));
  const std::set<QString> kinds = {"currency", "loan",   "dividend", "financial", "pricing",
                                   "interest", "invest", "area",     "volume",    "surface"};
  std::map<QString, int> seen;
  const int rc = runDriver(x, "sizes", dir.path(), [&](const Shown& s) {
    SCOPED_TRACE(s.kind.toStdString());
    ++seen[s.kind];
    EXPECT_TRUE(kinds.count(s.kind));
    // The window manager applies sizes on its own time: on a busy machine
    // the loan window's growth may still be under way. Read until the
    // server's figures agree (for at most three seconds), then check them.
    SizeHints hints;
    QSize size;
    for (int i = 0; i < 60; ++i) {
      hints = sizeHintsOf(x.display(), s.id);
      size = clientSize(x.display(), s.id);
      const bool settled = hints.min == size && hints.max == size &&
                           (s.kind != "loan" || frameOf(x.display(), s.id).height() == 452);
      if (settled) break;
      QThread::msleep(50);
    }
    // Minimum and maximum both the size the window has: nothing to resize.
    EXPECT_FALSE(size.isEmpty());
    EXPECT_EQ(hints.min, size);
    EXPECT_EQ(hints.max, size);
    // So the window manager offers no resizing or maximizing (and draws no
    // handle for them).
    const QString allowed = run(x.display(), "xprop", {"-id", s.id, "_NET_WM_ALLOWED_ACTIONS"});
    EXPECT_TRUE(allowed.contains("_NET_WM_ACTION_CLOSE")) << allowed.toStdString();
    EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_RESIZE")) << allowed.toStdString();
    EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_MAXIMIZE")) << allowed.toStdString();
    // The loan window grew to its active height, and its hints followed.
    if (s.kind == "loan") {
      EXPECT_EQ(frameOf(x.display(), s.id).height(), 452);
    }
  });
  EXPECT_EQ(rc, 0);
  for (const QString& kind : kinds) EXPECT_EQ(seen[kind], 1) << kind.toStdString();
}

QPoint savedPlace(const QString& ini) {
  QFile f(ini);
  if (!f.open(QIODevice::ReadOnly)) return {-9999, -9999};
  const QString text = QString::fromUtf8(f.readAll());
  QRegularExpression top(R"((?:^|\n)Top=(-?\d+))"), left(R"((?:^|\n)Left=(-?\d+))");
  return {left.match(text).captured(1).toInt(), top.match(text).captured(1).toInt()};
}

// Writes CUSTOM.INI in the program's folder.
void writeSettings(const QString& ini, const QByteArray& text) {
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
}

// Starts the program, reads its frame once it is shown, and presses Off.
QRect startAndOff(const XSession& x, const QString& dir) {
  QRect frame;
  EXPECT_EQ(runDriver(x, "place", dir, [&](const Shown& s) { frame = frameOf(x.display(), s.id); }),
            0);
  return frame;
}

// Three starts and Offs: each time the frame is shown at the place and the
// place is saved unchanged; `also` looks at each frame shown.
void expectPlaceKeptOverRestarts(const XSession& x, const QString& dir, QPoint place,
                                 const std::function<void(const QRect&)>& also = {}) {
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    const QRect shown = startAndOff(x, dir);
    EXPECT_EQ(shown.topLeft(), place);
    if (also) also(shown);
    EXPECT_EQ(savedPlace(QDir(dir).filePath("CUSTOM.INI")), place);
  }
}

TEST_F(X11, SavedPlaceIsTheFrameAndStaysOverRestarts) {
  const QString ini = dir.filePath("CUSTOM.INI");

  // First start, no settings file: the top-left corner.
  EXPECT_EQ(startAndOff(x, dir.path()).topLeft(), QPoint(0, 0));
  EXPECT_EQ(savedPlace(ini), QPoint(0, 0));

  // A saved place: the frame goes there, and three starts and Offs keep it.
  writeSettings(ini, "[Location]\r\nTop=100\r\nLeft=150\r\n");
  expectPlaceKeptOverRestarts(x, dir.path(), QPoint(150, 100));
}

// A place flush against the right and bottom edges of the screen, saved
// from the frame this window manager draws, comes back exactly.
TEST_F(X11, PlaceFlushAgainstTheScreenEdgesStaysOverRestarts) {
  const QRect frame = startAndOff(x, dir.path());
  ASSERT_FALSE(frame.isEmpty());
  const QPoint flush(1024 - frame.width(), 768 - frame.height());
  writeSettings(dir.filePath("CUSTOM.INI"), QStringLiteral("[Location]\r\nTop=%1\r\nLeft=%2\r\n")
                                                .arg(flush.y())
                                                .arg(flush.x())
                                                .toLatin1());
  expectPlaceKeptOverRestarts(x, dir.path(), flush);
}

// With the tape hidden the window is shown narrow from the start: its frame
// goes to the saved place and stays there over restarts, and a place where
// the narrow window fits is kept, though the wide one would not fit there.
TEST_F(X11, NarrowWindowKeepsItsPlaceOverRestartsNearTheRightEdge) {
  writeSettings(dir.filePath("CUSTOM.INI"),
                "[Tape]\r\nShowTape=0\r\n[Location]\r\nTop=100\r\nLeft=800\r\n");
  expectPlaceKeptOverRestarts(x, dir.path(), QPoint(800, 100),
                              [](const QRect& shown) { EXPECT_LT(shown.width(), 200); });
}

TEST_F(X11, SavedPlaceOffTheScreenIsBroughtOntoItAtAnyScale) {
  const QString ini = dir.filePath("CUSTOM.INI");
  for (const char* scale : {"1", "1.5"}) {
    SCOPED_TRACE(scale);
    writeSettings(ini, "[Location]\r\nTop=600\r\nLeft=900\r\n");
    QProcessEnvironment env = x.env();
    env.insert("QT_SCALE_FACTOR", scale);
    QRect frame;
    EXPECT_EQ(runDriver(
                  x, "place", dir.path(),
                  [&](const Shown& s) {
                    // The part the frame adds is fitted once the window
                    // manager has framed the window.
                    for (int i = 0; i < 60; ++i) {
                      frame = frameOf(x.display(), s.id);
                      if (frame.right() <= 1023 && frame.bottom() <= 767) break;
                      QThread::msleep(50);
                    }
                  },
                  &env),
              0);
    // Whole on the 1024 x 768 screen (device pixels).
    EXPECT_GE(frame.left(), 0);
    EXPECT_GE(frame.top(), 0);
    EXPECT_LE(frame.right(), 1023) << frame.width();
    EXPECT_LE(frame.bottom(), 767) << frame.height();
  }
}

}  // namespace
