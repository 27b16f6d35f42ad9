/*
 * Starts a child with fork and execvp, both its output streams tied to one pipe; the parent drains
 * the pipe before it waits, since a child blocked on a full pipe would never exit.
 */
#include "process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace corvane::pack {

ProcessResult Run(const std::vector<std::string>& command) {
  ProcessResult result;
  int pipeFds[2];
  if (command.empty() || pipe(pipeFds) != 0) return result;
  pid_t pid = fork();
  if (pid < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return result;
  }
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // While the parent held this write end open, read would never report the end.
  close(pipeFds[1]);
  std::array<char, 4096> buffer;
  ssize_t n;
  while ((n = read(pipeFds[0], buffer.data(), buffer.size())) > 0) result.output.append(buffer.data(), n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The child above exits with 127 when execvp fails.
  if (result.status == 127) result.status = -1;
  return result;
}

}  // namespace corvane::pack
