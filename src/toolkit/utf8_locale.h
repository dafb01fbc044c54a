#pragma once

// Where the environment names no UTF-8 locale (no LANG, LC_ALL or LC_CTYPE, or "C",
// "POSIX", a locale of another encoding, one not installed), has the application start
// in C.UTF-8: its text is UTF-8 whatever the locale, and Qt 6.8 and later would
// otherwise print a warning of several lines on every start. Only the environment
// changes, which Qt reads when the application object is made: call before that.
void UseUtf8LocaleWhereNone();
