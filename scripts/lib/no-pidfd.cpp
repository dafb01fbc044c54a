// Preloaded by scripts/arm64-check under qemu-user: Qt's QProcess takes the kernel's
// waitid(P_PIDFD) answering as the sign that clone(CLONE_PIDFD) works, but qemu-user
// 7.2 passes the first to the host kernel and refuses the second (EINVAL), so no
// process can be started. Answering the probe with ENOSYS makes Qt fork as it does on
// kernels before 5.4.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdarg>

extern "C" long syscall(long number, ...) {
  va_list arguments;
  va_start(arguments, number);
  long a[6];
  for (long& argument : a) {
    argument = va_arg(arguments, long);
  }
  va_end(arguments);
  if (number == SYS_waitid && a[0] == P_PIDFD) {
    errno = ENOSYS;
    return -1;
  }
  using Syscall = long (*)(long, ...);
  static const auto next = reinterpret_cast<Syscall>(dlsym(RTLD_NEXT, "syscall"));
  return next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
