#pragma once
// Processes for tests of what a program does with another's process id: one
// that has ended, and one that runs for as long as the test needs it.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace tvx::test {

// The id of a process that has ended (and whose end was collected).
inline pid_t endedProcess() {
  const pid_t p = ::fork();
  if (p == 0) ::_exit(0);
  int status = 0;
  ::waitpid(p, &status, 0);
  return p;
}

// A process that runs until the object goes.
struct RunningProcess {
  pid_t pid = ::fork();
  RunningProcess() {
    if (pid == 0)
      for (;;) ::pause();
  }
  ~RunningProcess() {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;
};

}  // namespace tvx::test
