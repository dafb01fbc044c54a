#include "toolkit/utf8_locale.h"

#include <QByteArray>
#include <QtGlobal>
#include <clocale>
#include <string>

#if __has_include(<langinfo.h>)
#include <langinfo.h>
#endif

namespace {

#if __has_include(<langinfo.h>)
// Whether the locale that the environment names exists and is of UTF-8, as the C
// library reads it; its own locale is left as it was.
bool EnvironmentLocaleIsUtf8() {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  bool utf8 = false;
  if (std::setlocale(LC_ALL, "") != nullptr) {
    const QByteArray codeset(nl_langinfo(CODESET));
    utf8 = codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
           codeset.compare("utf8", Qt::CaseInsensitive) == 0;
  }
  std::setlocale(LC_ALL, before.c_str());
  return utf8;
}
#endif

}  // namespace

void UseUtf8LocaleWhereNone() {
#if __has_include(<langinfo.h>)
  if (EnvironmentLocaleIsUtf8()) {
    return;
  }
  // LC_CTYPE alone, so that the user's other categories stay; LC_ALL, which overrides
  // every category, where it is set, or where a locale the environment names for
  // another category is not installed (which fails the whole of it).
  const char* const overriding = qEnvironmentVariableIsEmpty("LC_ALL") ? "LC_CTYPE" : "LC_ALL";
  qputenv(overriding, QByteArrayLiteral("C.UTF-8"));
  if (!EnvironmentLocaleIsUtf8()) {
    qputenv("LC_ALL", QByteArrayLiteral("C.UTF-8"));
  }
#endif
}
