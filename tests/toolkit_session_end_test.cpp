/*
 * Checks the texts shown when the program cannot start on a display or refuses a screen's scale,
 * and the time limit on a teardown. The text tests pass in messages and settings as plain values,
 * so they need no real display or changed environment, and look for fragments of the returned line
 * instead of comparing it whole. The teardown tests use real time, with a block's end standing for
 * the end of the teardown.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <thread>

#include <QString>
#include <QStringList>

#include "toolkit/platform_failure.h"
#include "toolkit/screen_scale.h"
#include "toolkit/teardown_stall.h"

namespace {

using namespace std::chrono_literals;

// What Qt says as it fails to start, and the one line the game makes of it.
struct FailureCase {
  // Also becomes the suffix of the test's name, so it must be unique among the cases and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  QStringList messages;
  // Left empty where the case has no such setting.
  QString display, waylandDisplay, platform;
  QStringList expected;  // parts of the line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. A failing case is then printed by its name.
void PrintTo(const FailureCase& failure, std::ostream* out) {
  *out << failure.name;
}

class PlatformFailure : public testing::TestWithParam<FailureCase> {};

// The line must hold no newline although several messages go in, and every expected part must
// occur in it, in whatever order.
TEST_P(PlatformFailure, NamesWhatWasTriedAndHowToSetADisplay) {
  const FailureCase& failure = GetParam();
  const QString line = PlatformFailureLine(failure.messages, failure.display,
                                           failure.waylandDisplay, failure.platform);
  EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << qPrintable(line);
  for (const QString& part : failure.expected) {
    EXPECT_TRUE(line.contains(part)) << qPrintable(line) << "\nlacks: " << qPrintable(part);
  }
}

// Comes second in each case's messages, after the specific one. It names no display or plugin, so
// those details have to come from the first message or from the settings.
const QString kFatal = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized.");

// The cases run from no display set, through an X11 and a Wayland display that do not answer, to a
// plugin that is missing or does not load. In the last one the platform setting is empty, so the
// expected "xcb" can come only from the message, while the missing plugin's case expects the
// setting to be quoted back as QT_QPA_PLATFORM=nope.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlatformFailure,
    testing::Values(
        FailureCase{"NoDisplaySet",
                    {QStringLiteral("could not connect to display "), kFatal},
                    {},
                    {},
                    {},
                    {QStringLiteral("DISPLAY is not set"), QStringLiteral("set DISPLAY")}},
        FailureCase{"UnservedX11Display",
                    {QStringLiteral("could not connect to display :77"), kFatal},
                    QStringLiteral(":77"),
                    {},
                    {},
                    {QStringLiteral("\":77\" (DISPLAY)"), QStringLiteral("WAYLAND_DISPLAY")}},
        FailureCase{
            "UnservedWaylandDisplay",
            {QStringLiteral("Failed to create wl_display (No such file or directory)"), kFatal},
            {},
            QStringLiteral("wayland-9"),
            QStringLiteral("wayland"),
            {QStringLiteral("\"wayland-9\" (WAYLAND_DISPLAY)"), QStringLiteral("set DISPLAY")}},
        FailureCase{
            "MissingPlugin",
            {QStringLiteral("Could not find the Qt platform plugin \"nope\" in \"\""), kFatal},
            QStringLiteral(":0"),
            {},
            QStringLiteral("nope"),
            {QStringLiteral("platform plugin \"nope\""), QStringLiteral("QT_QPA_PLATFORM=nope"),
             QStringLiteral("is not installed")}},
        FailureCase{"PluginThatDoesNotLoad",
                    {QStringLiteral("Could not load the Qt platform plugin \"xcb\" in \"\" even "
                                    "though it was found."),
                     kFatal},
                    QStringLiteral(":0"),
                    {},
                    {},
                    {QStringLiteral("platform plugin \"xcb\" could not be loaded"),
                     QStringLiteral("QT_DEBUG_PLUGINS=1")}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The refusal gives the value as it was found, and the settings that are set, the
// X resource Xft.dpi among them; where none is, every place a scale can come from.
TEST(ScaleRefusal, GivesTheValueAsFoundAndTheSettingThatGaveIt) {
  // The first of the four settings is reported as QT_SCALE_FACTOR and the last as Xft.dpi. The
  // comma in the expected text pins the end of the number, so 8.000001 may be neither rounded to 8
  // nor given further digits.
  const QString fromEnvironment = RatioProblemLine(QStringLiteral("HDMI-1"), 8.000001,
                                                   {QStringLiteral("8.000001"), {}, {}, {}});
  EXPECT_TRUE(fromEnvironment.contains(QStringLiteral("scale of 8.000001,")))
      << qPrintable(fromEnvironment);
  EXPECT_TRUE(fromEnvironment.contains(QStringLiteral("QT_SCALE_FACTOR (8.000001)")));
  EXPECT_FALSE(fromEnvironment.contains(QStringLiteral("Xft.dpi")));

  // The expected parenthesis is left open, so the line may add words after the value.
  const QString fromXft =
      RatioProblemLine(QStringLiteral("screen"), 10, {{}, {}, {}, QStringLiteral("1000")});
  EXPECT_TRUE(fromXft.contains(QStringLiteral("Xft.dpi (1000"))) << qPrintable(fromXft);
  EXPECT_FALSE(fromXft.contains(QStringLiteral("QT_SCALE_FACTOR")));

  const QString fonts =
      FontDpiProblemLine(QStringLiteral("screen"), 0.5, {{}, {}, {}, QStringLiteral("0.5")});
  EXPECT_TRUE(fonts.contains(QStringLiteral("0.5 dpi"))) << qPrintable(fonts);
  EXPECT_TRUE(fonts.contains(QStringLiteral("Xft.dpi (0.5")));

  // With all four settings empty the line must still offer the desktop's scale as a possible
  // source.
  const QString unknown = RatioProblemLine(QStringLiteral("HEADLESS-2"), 20, {});
  EXPECT_TRUE(unknown.contains(QStringLiteral("scale of 20,"))) << qPrintable(unknown);
  EXPECT_TRUE(unknown.contains(QStringLiteral("desktop's scale")));
}

// A teardown that ends in time runs nothing more; one that stalls past the limit has
// the stall handler run while it still waits.
TEST(TeardownLimit, RunsTheStallHandlerOnlyWhenTheTeardownOutlastsTheLimit) {
  // Atomic because the handler may run on another thread than the one that reads the flag, as the
  // second half of the test requires.
  std::atomic<bool> stalled{false};
  {
    // Destroyed at once by the end of the block, far inside the 10 s, which is the teardown that
    // ends in time.
    const TeardownLimit limit(10s, [&stalled] { stalled = true; });
  }
  EXPECT_FALSE(stalled);

  // Declared outside the block so that it outlives the limit, whose handler keeps a reference to
  // it.
  std::atomic<bool> ranWhileStalled{false};
  {
    // The 20 ms pass while this thread is still in the loop below, so the handler has to run
    // without any help from it.
    const TeardownLimit limit(20ms, [&ranWhileStalled] { ranWhileStalled = true; });
    // The stalled teardown: it waits until the handler has run (or 10 s).
    for (int waited = 0; !ranWhileStalled && waited < 10000; ++waited) {
      // Sleeping at least 1 ms a turn, the 10000 turns bound the wait, so a handler that never
      // runs fails the test instead of hanging it.
      std::this_thread::sleep_for(1ms);
    }
  }
  EXPECT_TRUE(ranWhileStalled);
}

}  // namespace
