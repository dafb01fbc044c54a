// Preloaded into the program by tests/drivers/quiet-start-test: after every call that
// sets the C library's locale, writes the character encoding it leaves the program in
// to the file that NIM_LOCALE_PROBE names, so the file ends with the one the program
// runs in. Qt 6.4 says nothing when that is not UTF-8; this does.
#include <dlfcn.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

extern "C" char* setlocale(int category, const char* locale) noexcept {
  using Setlocale = char* (*)(int, const char*);
  static const auto next = reinterpret_cast<Setlocale>(dlsym(RTLD_NEXT, "setlocale"));
  char* const result = next(category, locale);
  const char* const path = getenv("NIM_LOCALE_PROBE");
  if (locale != nullptr && path != nullptr) {
    if (const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600); file >= 0) {
      const char* const codeset = nl_langinfo(CODESET);
      [[maybe_unused]] const auto written = write(file, codeset, strlen(codeset));
      close(file);
    }
  }
  return result;
}
