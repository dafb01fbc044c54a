# The screen checks: the scales, depths and displays the game refuses, and the
# lines it refuses them with (src/toolkit/screen_*.cpp, platform_failure.cpp).

MAIN = "src/main.cpp"
SCREEN_SCALE_H = "src/toolkit/screen_scale.h"
SCREEN_SCALE = "src/toolkit/screen_scale.cpp"
SCREEN_DEPTH = "src/toolkit/screen_depth.cpp"
APPLICATION = "src/toolkit/application.cpp"
SCREEN_NAME = "src/toolkit/screen_name.cpp"
PLATFORM_FAILURE = "src/toolkit/platform_failure.cpp"

FAULTS += [
    F("main-scale-settings-unchecked", MAIN,
      "!problem.isEmpty()",
      "false",
      "QT_SCALE_FACTOR=-1 crashes the game, 0 or NaN leave it running without a "
      "window, 50 or QT_FONT_DPI=10000 take gigabytes"),
    F("scale-ratio-unbounded", SCREEN_SCALE_H,
      "MaxScreenRatio = 8;",
      "MaxScreenRatio = 64;",
      "QT_SCALE_FACTOR=50 is played: several gigabytes for a window no screen can show"),
    F("scale-font-dpi-unchecked", SCREEN_SCALE,
      "  if (!InRange(dpi, MinScreenRatio * standardDpi, MaxScreenRatio * standardDpi)) {",
      "  if (false && !InRange(dpi, MinScreenRatio * standardDpi, MaxScreenRatio * standardDpi)) {",
      "a font resolution of 1 dpi or far beyond any screen's is played with unreadable text"),
    F("later-screen-not-bounded", MAIN,
      "    EndOnUnplayableScreen(&window);\n",
      "",
      "a window moved to a screen of scale 20 takes gigabytes, at 100 the compositor cuts "
      "the program off for a buffer too large"),
    F("depth-8-accepted", SCREEN_DEPTH,
      "    if (depth < MinScreenDepth || !DrawsOn(screen)) {",
      "    if (depth < 0 && !DrawsOn(screen)) {",
      "on an 8-bit X screen the window stays black and the game goes on blind"),
    F("no-display-aborts", APPLICATION,
      "    const PlatformFailureWatch watch;\n",
      "",
      "without a display the program aborts with Qt's lines and a core dump"),
    F("scale-refusal-six-digits", SCREEN_SCALE,
      "QString::number(value, 'g', QLocale::FloatingPointShortest)",
      "QString::number(value, 'g', 6)",
      "a refused scale of 8.000001 reads \"a scale of 8, outside 0.25 to 8\""),
    F("scale-refusal-xft-dpi-unnamed", SCREEN_SCALE,
      "  if (!sources.xftDpi.isEmpty()) {\n    set.append(XftDpiName(sources));\n  }\n"
      "  return QStringLiteral(\"%1 has a scale of",
      "  return QStringLiteral(\"%1 has a scale of",
      "a scale refused because of Xft.dpi names only the QT_ variables as advice"),
    F("refusal-min-scale-off", SCREEN_SCALE_H,
      "MinScreenRatio = 0.25;",
      "MinScreenRatio = 0.025;",
      "QT_SCALE_FACTOR=0.2 is played: a window a fifth of its size, its text unreadable"),
    F("refusal-max-scale-off", SCREEN_SCALE_H,
      "MaxScreenRatio = 8;",
      "MaxScreenRatio = 8.1;",
      "QT_SCALE_FACTOR=8.1 is played, past the bound the refusals give"),
    F("refusal-edge-scale-refused", SCREEN_SCALE,
      "return value >= low && value <= high;",
      "return value >= low && value < high;",
      "QT_SCALE_FACTOR=8, which the game plays at, is refused"),
    F("refusal-xft-dpi-space-expected", SCREEN_SCALE,
      'line.startsWith("Xft.dpi:")',
      'line.startsWith("Xft.dpi: ")',
      "the X resources are read as if written \"Xft.dpi: 5000\", not with xrdb's tab: "
      "a scale that Xft.dpi gave is refused without naming it"),
    F("refusal-xft-dpi-tab-kept", SCREEN_SCALE,
      "line.mid(8).trimmed()",
      "line.mid(8)",
      "the refusal gives Xft.dpi's value with xrdb's tab before it"),
    F("refusal-font-dpi-unnamed", SCREEN_SCALE,
      "  if (!sources.fontDpi.isEmpty()) {\n"
      "    set.append(QStringLiteral(\"QT_FONT_DPI (%1)\").arg(sources.fontDpi));\n  }\n"
      "  if (!sources.xftDpi.isEmpty()) {\n    set.append(XftDpiName(sources));\n  }\n"
      "  return QStringLiteral(\"%1 has a scale of",
      "  if (!sources.xftDpi.isEmpty()) {\n    set.append(XftDpiName(sources));\n  }\n"
      "  return QStringLiteral(\"%1 has a scale of",
      "QT_FONT_DPI=10000 is refused for a scale of 104 with the desktop's scale to check, "
      "not QT_FONT_DPI"),
    F("refusal-screen-factors-value-wrong", SCREEN_SCALE,
      ".arg(sources.screenScaleFactors)",
      ".arg(sources.scaleFactor)",
      "QT_SCREEN_SCALE_FACTORS=1e6 is refused as \"QT_SCREEN_SCALE_FACTORS ()\""),
    F("refusal-unset-settings-blamed", SCREEN_SCALE,
      "Advice(set, QStringLiteral(\"the desktop's scale for that screen\"))",
      "Advice(set, QStringLiteral(\"QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and the desktop's "
      "scale for that screen\"))",
      "an output of scale 20 is refused with QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS to "
      "check, which no one set"),
    F("refusal-depth-blamed-for-scale", MAIN,
      "{ScreenScaleProblem, ScreenDepthProblem}",
      "{ScreenDepthProblem, ScreenScaleProblem}",
      "QT_SCALE_FACTOR=0 is refused for the screen's colour depth, which is fine"),
    F("refusal-unnamed-screen-quoted", SCREEN_NAME,
      "if (!screen->name().isEmpty()) {",
      "if (true) {",
      "on Qt's offscreen platform the refusal names screen \"\""),
    F("refusal-default-wayland-display-empty", PLATFORM_FAILURE,
      "waylandDisplay.isEmpty()\n            ? ",
      "false\n            ? ",
      "with Qt's Wayland platform and no WAYLAND_DISPLAY the line names the display \"\", "
      "not wayland-0"),
    F("later-screen-added-not-refused", SCREEN_SCALE,
      "    WatchScreen(screen);\n    EndIfUnplayable(screen);\n",
      "    WatchScreen(screen);\n",
      "an output of scale 20 or 100 added while the game runs is not refused"),
    F("later-screen-changes-not-watched", SCREEN_SCALE,
      "  const auto check = [screen] { EndIfUnplayable(screen); };",
      "  const auto check = [] {};",
      "the window's own output rescaled to 20 or 100 while the game runs is not refused"),
]
