#pragma once
// File modes stop nothing for root, and CI runs as root. A test whose cases
// need modes enforced (a read-only file, a read-only folder) starts with
//
//   if (!runHereUnprivileged()) return;
//
// As root, this re-runs that one test in a child process as the unprivileged
// user 65534 (through setpriv), reports the child's result as this test's,
// and returns false. Otherwise (not root, or in that child) it returns true
// and the test runs here. It never skips: a child that cannot be started is
// a failure.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace tvx::test {

namespace unprivileged_detail {

// The test program copied where the unprivileged user can run it (the build
// folder may not be reachable for it); removed when this process ends.
struct ProgramCopy {
  std::filesystem::path folder;
  std::string program;
  ProgramCopy() {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/tivadex-unpriv-XXXXXX";
    if (!::mkdtemp(tmpl)) return;
    folder = tmpl;
    ::chmod(tmpl, 0755);
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    fs::copy_file(self, folder / self.filename(), ec);
    if (ec) return;
    program = (folder / self.filename()).string();
    ::chmod(program.c_str(), 0755);
  }
  ~ProgramCopy() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

}  // namespace unprivileged_detail

inline bool runHereUnprivileged() {
  if (::geteuid() != 0) return true;
  static unprivileged_detail::ProgramCopy copy;
  if (copy.program.empty()) {
    ADD_FAILURE() << "cannot copy the test program for an unprivileged run";
    return false;
  }
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  std::vector<std::string> args = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                   "--",      copy.program,    filter};
  // Root's home and runtime folder are not the child's.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_RUNTIME_DIR=", 0) == 0 ||
        v.rfind("XDG_CONFIG_HOME=", 0) == 0 || v.rfind("XDG_CACHE_HOME=", 0) == 0 ||
        v.rfind("GTEST_OUTPUT=", 0) == 0)
      continue;
    env.push_back(v);
  }
  env.push_back("HOME=" + copy.folder.string());
  env.push_back("XDG_CACHE_HOME=" + copy.folder.string());
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, copy.folder.c_str());
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, "setpriv", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    ADD_FAILURE() << "cannot run setpriv for an unprivileged run (error " << rc << ")";
    return false;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the test failed when run as user 65534 (see its output above)";
  return false;
}

}  // namespace tvx::test
