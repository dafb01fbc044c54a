// The references and the checks of the true-board test (tests/drivers/true-board-test),
// which plays one scripted game (tests/true_board/game.steps) with the real program
// and compares what the X server or the compositor shows with what the game drew.
//
//   true-board layout
//       prints "NAME X Y" for every control of the window: its centre in the window's
//       logical coordinates; and "board LEFT TOP CELL" for the paint box
//   true-board play STEPS DIR
//       plays the steps in-process on the platform Qt is given (the headless one, at
//       QT_SCALE_FACTOR) and writes, at every grab, the paint box's own image, the
//       board as the game drew it, to DIR/NAME.png; DIR/origin holds the device pixel
//       of the window at which the board's first pixel is shown
//   true-board play STEPS DIR REFERENCES
//       the same on Wayland under Weston, where input cannot come from outside: at
//       every grab the board as Weston shows it must be REFERENCES/NAME.png, pixel
//       for pixel; exit status 1 with the first moment that differs otherwise
//       With TRUE_BOARD_LATE_COMPOSITOR (the late compositor's program) and
//       TRUE_BOARD_LATE_MS set, the game plays at its own pace through that proxy,
//       which holds Weston's frame callbacks back MS milliseconds from just before
//       every click and once more in the player's slide, the computer's pause and its
//       slide
//   true-board settled REFERENCE SHOT LEFT TOP
//       the board in screenshot SHOT from device pixel LEFT, TOP must be REFERENCE,
//       pixel for pixel; exit status 1 with the count of pixels that differ otherwise
//   true-board grab WINDOW FILE
//       writes the pixels of X11 window WINDOW (its id, as xdotool prints it), as the X
//       server holds them, to FILE as a PNG picture: a screenshot read the same way on
//       every processor, also under an emulator, where ImageMagick's import crashes
//   true-board moving BEFORE AFTER SHOT LEFT TOP
//       a screenshot taken during a move: prints "before" or "after" when the board is
//       one of the two, "between" when it is a frame of a slide between them: every
//       row but one as in BEFORE or AFTER, and in that row whole letters (as many
//       pixels of each piece's colour as BEFORE has there) and its grid line intact;
//       exit status 1 with what is wrong otherwise

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Unit1.h"
#include "clock/clock_unit.h"
#include "flow/flow.h"
#include "game/board.h"
#include "game/turn.h"
#include "layout/form_layout.h"
#include "support/compositor_screen.h"
#include "support/late_compositor_client.h"
#include "support/wait.h"
#include "support/x11_window_image.h"
#include "toolkit/application.h"
#include "view/board_image.h"

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "true-board: %s\n", qPrintable(message));
  return 1;
}

int Settled(const QString& referencePath, const QString& shotPath, const QString& left,
            const QString& top);
QImage Load(const QString& path);
long long Differing(const QImage& a, const QImage& b, const QRect& rect);

bool Same(const QImage& a, const QImage& b) {
  return !a.isNull() && a.size() == b.size() && Differing(a, b, a.rect()) == 0;
}

QPoint Centre(const QWidget* control) {
  return control->geometry().center();
}

int Layout() {
  TForm1 window;
  const QList<QWidget*> controls = window.findChildren<QWidget*>();
  for (const QWidget* control : controls) {
    if (!control->objectName().isEmpty() && control->parentWidget() == &window) {
      const QPoint centre = Centre(control);
      std::printf("%s %d %d\n", qPrintable(control->objectName()), centre.x(), centre.y());
    }
  }
  std::printf("board %d %d %d\n", window.PaintBox1->x(), window.PaintBox1->y(), CellSize);
  return 0;
}

// The compositor made late, where the game plays through the late compositor: from
// just before every click, and once in each part of a move, seen from inside.
std::unique_ptr<LateCompositorClient> lateCompositor;
std::string lateMs;

void Late() {
  if (lateCompositor) {
    lateCompositor->Command("late " + lateMs);
  }
}

class LateDuringMoves {
 public:
  LateDuringMoves() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Look(); });
  }
  // From the click that starts a move on.
  void Start() {
    if (lateCompositor) {
      phase_ = Phase::beforeSlide;
      timer_.start();
    }
  }
  void Stop() { timer_.stop(); }

 private:
  enum class Phase : std::uint8_t { beforeSlide, slide, pause, answer };
  void Look() {
    if (!busy) {
      return;
    }
    if (phase_ == Phase::beforeSlide && gamestate == gsPlayer) {
      phase_ = Phase::slide;
      Late();
    } else if ((phase_ == Phase::beforeSlide || phase_ == Phase::slide) &&
               gamestate == gsComputer) {
      phase_ = Phase::pause;
      paused_ = Form1->PaintBox1->Canvas().Image();
      Late();
    } else if (phase_ == Phase::pause && Form1->PaintBox1->Canvas().Image() != paused_) {
      phase_ = Phase::answer;
      Late();
    }
  }
  QTimer timer_;
  Phase phase_ = Phase::beforeSlide;
  QImage paused_;
};

void PressCell(int row, int column, Qt::MouseButton button) {
  const QPoint at((column - 1) * CellSize + CellSize / 2, (row - 1) * CellSize + CellSize / 2);
  Late();
  QTest::mouseClick(Form1->PaintBox1, button, {}, at);
}

void Move(LateDuringMoves& late, int row, int column) {
  late.Start();
  PressCell(row, column, Qt::LeftButton);
  late.Stop();
}

// Whether the compositor comes to show the box as the reference, as a user would see
// it settle; the last reading is left in `shot`.
bool ShownAsReference(QWidget* box, const QString& reference, const QString& shot) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const CompositorGrab shown = CompositorScreenPixels(box);
    if (!shown.error.isEmpty()) {
      std::fprintf(stderr, "true-board: %s\n", qPrintable(shown.error));
      return false;
    }
    if (!shown.image.save(shot)) {
      return false;
    }
    const bool last = waited.elapsed() > kWaitMs;
    if (last) {
      return Settled(reference, shot, QStringLiteral("0"), QStringLiteral("0")) == 0;
    }
    if (Same(Load(reference), Load(shot))) {
      return true;
    }
    QTest::qWait(100);
  }
}

int Play(const QString& stepsPath, const QString& dir, const QString& references) {
  QFile steps(stepsPath);
  if (!steps.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return Fail(QStringLiteral("cannot read %1").arg(stepsPath));
  }
  CalibrateClock();
  // The game's pauses a hundred times faster: the moves' outcome does not depend on them.
  // With the compositor made late the moves take their own time, as its lateness does.
  if (!lateCompositor) {
    clock_seams::SetTimeScale(100);
  }
  LateDuringMoves lateDuringMoves;
  TForm1 window;
  window.ShowCentred();
  if (!WaitExposed(&window)) {
    return Fail(QStringLiteral("the window was not shown"));
  }
  const qreal ratio = window.PaintBox1->devicePixelRatioF();
  const QPointF origin = QPointF(window.PaintBox1->mapTo(&window, QPoint(0, 0))) * ratio;
  {
    QFile out(dir + QStringLiteral("/origin"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
      return Fail(QStringLiteral("cannot write to %1").arg(dir));
    }
    QTextStream(&out) << qRound(origin.x()) << ' ' << qRound(origin.y()) << '\n';
  }
  QTextStream in(&steps);
  QString previous;  // the last grab's name
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
      continue;
    }
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString& verb = words.at(0);
    if (verb == QLatin1String("grab") && words.size() == 2) {
      previous = words.at(1);
      // What Qt has posted (a resized box's paint) is drawn first.
      DrainEvents();
      const QImage board = window.PaintBox1->Canvas().Image().convertToFormat(QImage::Format_RGB32);
      if (!board.save(dir + QLatin1Char('/') + words.at(1) + QStringLiteral(".png"))) {
        return Fail(QStringLiteral("cannot write %1's image").arg(words.at(1)));
      }
      if (!references.isEmpty()) {
        const QString& name = words.at(1);
        if (!ShownAsReference(window.PaintBox1,
                              references + QLatin1Char('/') + name + QStringLiteral(".png"),
                              dir + QLatin1Char('/') + name + QStringLiteral("-shown.png"))) {
          return Fail(
              QStringLiteral("the compositor does not show the game's board at \"%1\"").arg(name));
        }
      }
    } else if (verb == QLatin1String("button") && words.size() == 2) {
      auto* control = window.findChild<QWidget*>(words.at(1));
      if (control == nullptr) {
        return Fail(QStringLiteral("no control %1").arg(words.at(1)));
      }
      Late();
      QTest::mouseClick(control, Qt::LeftButton);
    } else if (verb == QLatin1String("cell") && words.size() == 4) {
      PressCell(words.at(1).toInt(), words.at(2).toInt(),
                words.at(3) == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton);
    } else if ((verb == QLatin1String("move") || verb == QLatin1String("move-and-start")) &&
               words.size() == 3) {
      // "start" during the slide changes the status line only, never the board.
      Move(lateDuringMoves, words.at(1).toInt(), words.at(2).toInt());
    } else if (verb == QLatin1String("new-game-in-pause") && words.size() == 3) {
      // "new game" abandons the computer's answer: the board is the new game's, as
      // when it is clicked after the answer. The answer it abandons is kept as
      // PREVIOUS+answer.png, for a click that comes too late for the pause.
      Move(lateDuringMoves, words.at(1).toInt(), words.at(2).toInt());
      DrainEvents();
      if (!window.PaintBox1->Canvas()
               .Image()
               .convertToFormat(QImage::Format_RGB32)
               .save(dir + QLatin1Char('/') + previous + QStringLiteral("+answer.png"))) {
        return Fail(QStringLiteral("cannot write the answer's image"));
      }
      Late();
      QTest::mouseClick(window.newgameBtn, Qt::LeftButton);
    } else {
      return Fail(QStringLiteral("cannot read the step \"%1\"").arg(line));
    }
  }
  return 0;
}

QImage Load(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The part of the screenshot that shows the board, of the reference's size.
QImage BoardIn(const QString& shotPath, const QString& left, const QString& top, QSize size) {
  const QImage shot = Load(shotPath);
  const QRect rect(QPoint(left.toInt(), top.toInt()), size);
  if (shot.isNull() || !shot.rect().contains(rect)) {
    return {};
  }
  return shot.copy(rect);
}

long long Differing(const QImage& a, const QImage& b, const QRect& rect) {
  long long count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
  }
  return count;
}

int Settled(const QString& referencePath, const QString& shotPath, const QString& left,
            const QString& top) {
  const QImage reference = Load(referencePath);
  const QImage board = BoardIn(shotPath, left, top, reference.size());
  if (reference.isNull() || board.isNull()) {
    return Fail(
        QStringLiteral("cannot read %1 or find the board in %2").arg(referencePath, shotPath));
  }
  const long long differ = Differing(reference, board, reference.rect());
  if (differ != 0) {
    return Fail(QStringLiteral("%1 of %2 pixels differ from %3")
                    .arg(differ)
                    .arg(reference.width() * reference.height())
                    .arg(referencePath));
  }
  return 0;
}

// The pixels of a piece's letter: the strong red of the "O", the strong blue of the "X".
int LetterPixels(const QImage& image, const QRect& rect, bool red) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      const int strong = red ? qRed(pixel) : qBlue(pixel);
      const int others =
          red ? std::max(qGreen(pixel), qBlue(pixel)) : std::max(qRed(pixel), qGreen(pixel));
      count += strong >= 200 && others <= 80 ? 1 : 0;
    }
  }
  return count;
}

int Moving(const QString& beforePath, const QString& afterPath, const QString& shotPath,
           const QString& left, const QString& top) {
  const QImage before = Load(beforePath);
  const QImage after = Load(afterPath);
  const QImage board = BoardIn(shotPath, left, top, before.size());
  if (before.isNull() || after.size() != before.size() || board.isNull()) {
    return Fail(QStringLiteral("cannot read %1 and %2 alike or find the board in %3")
                    .arg(beforePath, afterPath, shotPath));
  }
  if (Same(board, after) || Same(board, before)) {
    std::printf("%s\n", Same(board, after) ? "after" : "before");
    return 0;
  }
  const qreal ratio = before.width() / qreal(ColCount * CellSize);
  const int rows = qRound(before.height() / ratio) / CellSize;
  int moving = 0;
  for (int row = 1; row <= rows; ++row) {
    const int y0 = qRound((row - 1) * CellSize * ratio);
    const int y1 = qRound(row * CellSize * ratio);
    const QRect band(0, y0, before.width(), y1 - y0);
    bool asBefore = true;
    bool asAfter = true;
    for (int y = band.top(); y <= band.bottom() && (asBefore || asAfter); ++y) {
      for (int x = 0; x < band.width(); ++x) {
        asBefore = asBefore && board.pixel(x, y) == before.pixel(x, y);
        asAfter = asAfter && board.pixel(x, y) == after.pixel(x, y);
      }
    }
    if (asBefore || asAfter) {
      continue;
    }
    if (moving != 0) {
      return Fail(QStringLiteral("rows %1 and %2 both in motion").arg(moving).arg(row));
    }
    moving = row;
    for (const bool red : {true, false}) {
      const int want = LetterPixels(before, band, red);
      const int got = LetterPixels(board, band, red);
      if (got != want) {
        return Fail(QStringLiteral("row %1 shows %2 pixels of the %3's letter, not %4")
                        .arg(row)
                        .arg(got)
                        .arg(red ? QStringLiteral("O") : QStringLiteral("X"))
                        .arg(want));
      }
    }
    // The tile's transparent edge never covers the row's grid line.
    const int lineWidth = std::max(1, qRound(ratio));
    const QRect gridLine(0, y0, before.width(), row > 1 ? lineWidth : 0);
    if (const long long broken = Differing(before, board, gridLine); broken != 0) {
      return Fail(QStringLiteral("row %1's grid line broken in %2 pixels").arg(row).arg(broken));
    }
  }
  std::printf("between\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) {
    args.append(QString::fromLocal8Bit(argv[i]));
  }
  const QString command = args.value(1);
  // The checks read and compare images only: no application, so that one costs little
  // more than reading its files, as often as the screenshots come.
  if (command == QLatin1String("settled") && args.size() == 6) {
    return Settled(args.at(2), args.at(3), args.at(4), args.at(5));
  }
  if (command == QLatin1String("grab") && args.size() == 4) {
    const QImage shot = X11WindowImage(args.at(2));
    if (shot.isNull() || !shot.save(args.at(3), "PNG")) {
      return Fail(
          QStringLiteral("cannot read X11 window %1 or write %2").arg(args.at(2), args.at(3)));
    }
    return 0;
  }
  if (command == QLatin1String("moving") && args.size() == 7) {
    return Moving(args.at(2), args.at(3), args.at(4), args.at(5), args.at(6));
  }
  const QString late = qEnvironmentVariable("TRUE_BOARD_LATE_COMPOSITOR");
  const QString ms = qEnvironmentVariable("TRUE_BOARD_LATE_MS");
  if (command == QLatin1String("play") && !late.isEmpty() && !ms.isEmpty()) {
    lateCompositor = std::make_unique<LateCompositorClient>(late.toLocal8Bit().toStdString());
    if (!lateCompositor->Ok()) {
      return Fail(QStringLiteral("the late compositor %1 did not start").arg(late));
    }
    lateMs = ms.toStdString();
    compositorClientPid = lateCompositor->Pid();
  }
  PrepareApplication();
  QApplication application(argc, argv);
  if (command == QLatin1String("layout") && args.size() == 2) {
    return Layout();
  }
  if (command == QLatin1String("play") && (args.size() == 4 || args.size() == 5)) {
    const int played = Play(args.at(2), args.at(3), args.size() == 5 ? args.at(4) : QString());
    if (played == 0 && lateCompositor) {
      // A late compositor that held nothing back proved nothing.
      // "held CALLBACKS LONGEST COMMITS"
      const QStringList tally = QString::fromStdString(lateCompositor->Command("held")).split(' ');
      const int callbacks = tally.value(1).toInt();
      const int longest = tally.value(2).toInt();
      if (callbacks == 0 || 2 * longest < std::stoi(lateMs)) {
        return Fail(
            QStringLiteral(
                "the compositor was not made late: %1 frame callbacks held, the longest %2 ms")
                .arg(callbacks)
                .arg(longest));
      }
      std::printf("%d frame callbacks held back up to %d ms\n", callbacks, longest);
    }
    return played;
  }
  return Fail(QStringLiteral("usage: see tests/support/true_board.cpp"));
}
