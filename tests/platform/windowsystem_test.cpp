// Which window system the programs ask Qt for, from the session they start
// in: XWayland on a GNOME Wayland session (when it is there and the user has
// not chosen), what Qt picks itself everywhere else.
#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>

#include "platform/application.h"

namespace tvx::test {
namespace {

// Sets or removes an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<QByteArray> value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
    set(value);
  }
  ~EnvVar() { set(old_); }

 private:
  void set(const std::optional<QByteArray>& v) {
    if (v)
      qputenv(name_, *v);
    else
      qunsetenv(name_);
  }
  const char* name_;
  std::optional<QByteArray> old_;
};

struct Case {
  const char* session;  // XDG_SESSION_TYPE
  const char* desktop;  // XDG_CURRENT_DESKTOP
  bool display;         // DISPLAY set (XWayland there)
  const char* chosen;   // QT_QPA_PLATFORM before, nullptr: not set
  const char* expected; // QT_QPA_PLATFORM after, nullptr: not set
};

TEST(WindowSystem, GnomeWaylandSessionsUseXWaylandUnlessTheUserChose) {
  const Case cases[] = {
      {"wayland", "GNOME", true, nullptr, "xcb;wayland"},
      {"wayland", "ubuntu:GNOME", true, nullptr, "xcb;wayland"},
      {"wayland", "GNOME-Classic:GNOME", true, nullptr, "xcb;wayland"},
      {"wayland", "KDE", true, nullptr, nullptr},
      {"wayland", "XFCE", true, nullptr, nullptr},
      {"wayland", "GNOME", false, nullptr, nullptr},  // no XWayland
      {"x11", "GNOME", true, nullptr, nullptr},
      {"wayland", "GNOME", true, "wayland", "wayland"},
      {"wayland", "GNOME", true, "offscreen", "offscreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.session) + " " + c.desktop + (c.display ? " DISPLAY" : "") +
                 " " + (c.chosen ? c.chosen : "-"));
    EnvVar session("XDG_SESSION_TYPE", QByteArray(c.session));
    EnvVar desktop("XDG_CURRENT_DESKTOP", QByteArray(c.desktop));
    EnvVar display("DISPLAY", c.display ? std::optional<QByteArray>(":80") : std::nullopt);
    EnvVar platform("QT_QPA_PLATFORM",
                    c.chosen ? std::optional<QByteArray>(c.chosen) : std::nullopt);
    chooseWindowSystem();
    if (c.expected) {
      EXPECT_TRUE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
      EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.expected));
    } else {
      EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) << qgetenv("QT_QPA_PLATFORM").constData();
    }
  }
}

}  // namespace
}  // namespace tvx::test
