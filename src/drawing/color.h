#pragma once

#include <cstdint>

#include <QColor>
#include <QRgb>

// An RGB colour with 8 bits per channel, as the game names its colours.
struct TColor {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend constexpr bool operator==(const TColor&, const TColor&) = default;

  constexpr QRgb ToRgb32() const {
    return 0xff000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
  }
  // 5 bits per channel; the low bits are dropped.
  constexpr std::uint16_t ToRgb555() const {
    return static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  }
  QColor ToQColor() const { return QColor(r, g, b); }

  static constexpr TColor FromRgb32(QRgb value) {
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
  }
  // Widens each 5-bit channel by repeating its top bits, which is how Qt reads an
  // RGB555 image back, so that copies and QImage::pixel() agree.
  static constexpr TColor FromRgb555(std::uint16_t value) {
    return {Widen5((value >> 10) & 0x1f), Widen5((value >> 5) & 0x1f), Widen5(value & 0x1f)};
  }
  static TColor FromQColor(const QColor& color) {
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
  }

 private:
  static constexpr std::uint8_t Widen5(unsigned channel) {
    return static_cast<std::uint8_t>((channel << 3) | (channel >> 2));
  }
};

inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clWhite{255, 255, 255};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clBlue{0, 0, 255};
inline constexpr TColor clFuchsia{255, 0, 255};
inline constexpr TColor clGreen{0, 128, 0};
