#include <gtest/gtest.h>

#include <QLatin1String>
#include <QVersionNumber>
#include <QtGlobal>

#include "toolkit/running_platform.h"

namespace {

// The release that runs as Qt names it in its own string, apart from the
// QLibraryInfo::version() that the workarounds' gates read: a gate of a release
// just above it is open, one of the release itself or below it is closed.
TEST(RunningPlatform, QtOlderThanOpensOnlyAboveTheReleaseThatRuns) {
  const QVersionNumber running = QVersionNumber::fromString(QLatin1String(qVersion()));
  const int major = running.majorVersion();
  const int minor = running.minorVersion();
  const int patch = running.microVersion();
  EXPECT_TRUE(QtOlderThan(major, minor, patch + 1));
  EXPECT_TRUE(QtOlderThan(major, minor + 1, 0));
  EXPECT_FALSE(QtOlderThan(major, minor, patch));
  EXPECT_FALSE(QtOlderThan(6, 0, 0));
}

}  // namespace
