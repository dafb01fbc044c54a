#include "drawing/font.h"

#include <map>
#include <tuple>

#include <QFontMetrics>

namespace {

int CellHeightAt(const QString& name, int pixelSize, bool bold) {
  const QFontMetrics metrics(FontForCharHeight(name, pixelSize, bold));
  return metrics.ascent() + metrics.descent();
}

// The largest pixel size that fits. The search is made once per font; the cache keeps only the
// size, so that no QFont outlives the application object.
int PixelSizeForCellHeight(const QString& name, int cellHeight, bool bold) {
  static std::map<std::tuple<QString, int, bool>, int> cache;
  const auto key = std::make_tuple(name, cellHeight, bold);
  if (const auto found = cache.find(key); found != cache.end()) {
    return found->second;
  }
  int best = 1;
  for (int size = 1; size <= 2 * cellHeight; ++size) {
    if (CellHeightAt(name, size, bold) > cellHeight) {
      break;
    }
    best = size;
  }
  cache.emplace(key, best);
  return best;
}

}  // namespace

QFont FontForCharHeight(const QString& name, int charHeight, bool bold) {
  QFont font(name);
  font.setPixelSize(charHeight);
  font.setBold(bold);
  return font;
}

QFont FontForCellHeight(const QString& name, int cellHeight, bool bold) {
  return FontForCharHeight(name, PixelSizeForCellHeight(name, cellHeight, bold), bold);
}
