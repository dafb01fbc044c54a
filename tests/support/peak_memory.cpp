// Runs a program as its child and reports the most memory the child ever held
// resident, as the kernel counts it once the child has ended: unlike looks at /proc
// while it runs, nothing can slip between two looks, not even a peak just before it
// exits. The tests that bound the program's memory run it through this.
//
//   peak-memory REPORT PROGRAM [ARGUMENT...]
//
// REPORT gets the line "pid N" once the child runs, and "peak_kb N" when it has ended.
// The exit status is the child's, or 128 plus the signal that ended it, as a shell
// gives it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

bool Report(const char* path, const char* mode, const char* key, long value) {
  std::FILE* report = std::fopen(path, mode);
  if (report == nullptr) {
    std::perror(path);
    return false;
  }
  std::fprintf(report, "%s %ld\n", key, value);
  return std::fclose(report) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: peak-memory REPORT PROGRAM [ARGUMENT...]\n");
    return 64;
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("peak-memory: fork");
    return 71;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  const bool reported = Report(argv[1], "w", "pid", child);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("peak-memory: wait4");
      return 71;
    }
  }
  if (!reported || !Report(argv[1], "a", "peak_kb", usage.ru_maxrss)) {
    return 74;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
