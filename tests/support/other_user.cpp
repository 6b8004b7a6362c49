// A forked child as nobody, its answer brought back through a pipe.
#include "tests/support/other_user.h"

#include <sys/wait.h>
#include <unistd.h>

std::string AsAnotherUser(const std::function<std::string()>& check) {
  // Without root the check already runs unprivileged, so it runs here in the same process.
  if (geteuid() != 0) {
    return check();
  }
  int ends[2];
  if (pipe(ends) != 0) {
    return "no pipe for the child";
  }
  const pid_t child = fork();
  if (child < 0) {
    return "no child process";
  }
  if (child == 0) {
    close(ends[0]);
    const std::string answer =
        setgid(65534) == 0 && setuid(65534) == 0 ? check() : std::string("cannot give up root");
    const ssize_t written = write(ends[1], answer.data(), answer.size());
    // Exit status 1 marks a short write.
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::string answer;
  char buffer[512];
  ssize_t got = 0;
  // End of file comes only when every write end is closed, which is why the parent closed its own
  // copy first.
  while ((got = read(ends[0], buffer, sizeof buffer)) > 0) {
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(ends[0]);
  waitpid(child, nullptr, 0);
  return answer;
}
