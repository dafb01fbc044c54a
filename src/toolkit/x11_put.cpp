#include "toolkit/x11_put.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QWindow>

// Only where the build links libxcb and Qt has its X11 platform.
#ifdef NIM_LINKS_XCB
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#define NIM_X11_PUT 1
#endif
#endif

#ifdef NIM_X11_PUT
namespace {

// Larger regions (a whole board) go the toolkit's way, which splits them to the
// server's request size.
constexpr qsizetype maxBytes = qsizetype{64} * 1024;

// Whether the server takes the image's 32-bit pixels as they are: little-endian,
// depth 24 stored in 32 bits, the depth of every screen's own visual, which Qt's
// windows without transparency use.
bool ServerTakesImagePixels(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup == nullptr || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST ||
      QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
    return false;
  }
  bool thirtyTwoBits = false;
  for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0;
       xcb_format_next(&format)) {
    thirtyTwoBits =
        thirtyTwoBits || (format.data->depth == 24 && format.data->bits_per_pixel == 32);
  }
  for (auto screen = xcb_setup_roots_iterator(setup); screen.rem > 0; xcb_screen_next(&screen)) {
    thirtyTwoBits = thirtyTwoBits && screen.data->root_depth == 24;
  }
  return thirtyTwoBits;
}

// A graphics context of our own for the window, without exposure events.
xcb_gcontext_t ContextFor(xcb_connection_t* connection, xcb_window_t window) {
  static xcb_window_t contextWindow = 0;
  static xcb_gcontext_t context = 0;
  if (window != contextWindow) {
    if (context != 0) {
      xcb_free_gc(connection, context);
    }
    context = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, context, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    contextWindow = window;
  }
  return context;
}

}  // namespace
#endif

bool PutOnX11Window(QWindow* window, const QImage& image, const QRegion& region, QPoint offset) {
#ifdef NIM_X11_PUT
  // The headless platform offers the same interface without a connection.
  static const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
  auto* x11 = onX11 ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr || window->devicePixelRatio() != 1 ||
      image.devicePixelRatio() != 1 || image.format() != QImage::Format_RGB32) {
    return false;
  }
  qsizetype bytes = 0;
  for (const QRect& rect : region) {
    bytes += qsizetype{rect.width()} * rect.height() * 4;
  }
  xcb_connection_t* connection = x11->connection();
  static const bool takesPixels = ServerTakesImagePixels(connection);
  if (bytes > maxBytes || !takesPixels) {
    return false;
  }
  const auto target = static_cast<xcb_window_t>(window->winId());
  const xcb_gcontext_t context = ContextFor(connection, target);
  static std::vector<std::uint32_t> rows;
  const QRegion inImage = region & image.rect();
  for (const QRect& rect : inImage) {
    rows.resize(static_cast<std::size_t>(rect.width()) * static_cast<std::size_t>(rect.height()));
    for (int y = 0; y < rect.height(); ++y) {
      std::memcpy(&rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(rect.width())],
                  image.constScanLine(rect.top() + y) + std::ptrdiff_t{rect.left()} * 4,
                  static_cast<std::size_t>(rect.width()) * 4);
    }
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, target, context,
                  static_cast<std::uint16_t>(rect.width()),
                  static_cast<std::uint16_t>(rect.height()),
                  static_cast<std::int16_t>(rect.left() + offset.x()),
                  static_cast<std::int16_t>(rect.top() + offset.y()), 0, 24,
                  static_cast<std::uint32_t>(rows.size() * 4),
                  reinterpret_cast<const std::uint8_t*>(rows.data()));
  }
  xcb_flush(connection);
  return true;
#else
  (void)window;
  (void)image;
  (void)region;
  (void)offset;
  return false;
#endif
}
