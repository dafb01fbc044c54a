/*
 * Reads a window's pixels over a fresh xcb connection and turns them into an RGB32 image. The
 * window's visual gives the colour masks, its depth selects the server's pixmap format, and
 * Convert needs both to decode the raw GetImage bytes. Each step that fails ends the call with a
 * null QImage, and the owning pointers release whatever was already obtained.
 */
#include "support/x11_window_image.h"

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Reply memory from xcb belongs to the caller and comes from malloc, so it is given back with
// free, not delete. A null reply is held as an empty pointer, which callers test.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

// The result points into the setup data, which the connection owns, so it must not be freed or
// used after the disconnect.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
  for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
         xcb_depth_next(&depths)) {
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
           xcb_visualtype_next(&visuals)) {
        if (visuals.data->visual_id == id) {
          return visuals.data;
        }
      }
    }
  }
  return nullptr;
}

// Depth counts the meaningful bits, not the stored ones: depth 24 is commonly kept in 32 bits per
// pixel.
const xcb_format_t* FindFormat(const xcb_setup_t* setup, std::uint8_t depth) {
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
       xcb_format_next(&formats)) {
    if (formats.data->depth == depth) {
      return formats.data;
    }
  }
  return nullptr;
}

// One channel of a pixel, by its mask, scaled to 8 bits.
int Channel(std::uint32_t pixel, std::uint32_t mask) {
  // Without a set bit the loop below would never find where the mask starts.
  if (mask == 0) {
    return 0;
  }
  int shift = 0;
  while (((mask >> shift) & 1U) == 0) {
    ++shift;
  }
  // For mask 0xF800 the shift is 11 and the maximum 31, so a field of 16 becomes 16 * 255 / 31 =
  // 131, and 31 becomes 255.
  const std::uint32_t max = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255U / max);
}

QImage Convert(const xcb_setup_t* setup, const xcb_visualtype_t& visual, const xcb_format_t& format,
               const xcb_get_image_reply_t& reply, int width, int height) {
  const int bytesPerPixel = format.bits_per_pixel / 8;
  if (format.bits_per_pixel != 16 && format.bits_per_pixel != 24 && format.bits_per_pixel != 32) {
    return {};
  }
  const int pad = format.scanline_pad;
  // Rows are padded to whole scanline units: 3 pixels of 24 bits with a pad of 32 take 72 bits,
  // rounded up to 96, or 12 bytes.
  const int bytesPerLine = (width * format.bits_per_pixel + pad - 1) / pad * pad / 8;
  if (xcb_get_image_data_length(&reply) < bytesPerLine * height) {
    return {};
  }
  const bool mostSignificantFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  const std::uint8_t* data = xcb_get_image_data(&reply);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * bytesPerLine;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* bytes = row + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
      std::uint32_t pixel = 0;
      for (int i = 0; i < bytesPerPixel; ++i) {
        // Puts the most significant byte in first, whichever end of the pixel the server stores it
        // at.
        const int byte = mostSignificantFirst ? i : bytesPerPixel - 1 - i;
        pixel = pixel << 8 | bytes[byte];
      }
      line[x] = qRgb(Channel(pixel, visual.red_mask), Channel(pixel, visual.green_mask),
                     Channel(pixel, visual.blue_mask));
    }
  }
  return image;
}

}  // namespace

QImage X11WindowImage(const QString& windowId) {
  bool ok = false;
  // Base 0 accepts both decimal and 0x-prefixed ids.
  const xcb_window_t window = windowId.toUInt(&ok, 0);
  if (!ok) {
    return {};
  }
  // Declared before the replies and the setup pointer, so it outlives them. A failed connection is
  // still an object that has to be disconnected.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
      xcb_connect(nullptr, nullptr), &xcb_disconnect);
  xcb_connection_t* c = connection.get();
  if (xcb_connection_has_error(c) != 0) {
    return {};
  }
  const auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  const auto attributes =
      Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
  if (!geometry || !attributes) {
    return {};
  }
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual);
  const xcb_format_t* format = FindFormat(setup, geometry->depth);
  if (visual == nullptr || format == nullptr) {
    return {};
  }
  const auto reply =
      Own(xcb_get_image_reply(c,
                              xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                            geometry->width, geometry->height, ~0U),
                              nullptr));
  if (!reply) {
    return {};
  }
  return Convert(setup, *visual, *format, *reply, geometry->width, geometry->height);
}
