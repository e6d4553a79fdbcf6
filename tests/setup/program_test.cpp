// The installer program itself starts from a distribution set and waits for
// the user (it neither crashes nor ends on its own).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/setup/tempdir.h"

namespace tvx {
namespace {

TEST(SetupProgramRun, StartsFromADistributionSetAndWaits) {
  test::TempDir root;
  const std::string dist = root / "dist";
  std::filesystem::create_directories(dist);
  for (const char* f : {"README.1ST", "CALC.ELP", "SETUP.EXE", "TIVADEX.EXE"}) {
    test::writeFile(dist + "/" + f, "x");
  }
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::chdir(dist.c_str()) != 0) ::_exit(127);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("HOME", root.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::execl(TIVADEX_SETUP_PROGRAM, TIVADEX_SETUP_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0)
      << "the installer ended on its own, status " << status;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  // Nothing was installed or registered without the user's OK.
  EXPECT_FALSE(std::filesystem::exists(root / "TIVADEX"));
  EXPECT_FALSE(std::filesystem::exists(root / "data"));
}

}  // namespace
}  // namespace tvx
