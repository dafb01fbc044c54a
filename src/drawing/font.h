#pragma once

#include <QFont>
#include <QString>

#include "drawing/color.h"

// A font as the game asks for it. The height is the character cell, ascent plus
// descent, in pixels.
struct TFont {
  QString name = QStringLiteral("Arial");
  int height = 16;
  TColor color = clBlack;
  bool bold = false;
};

// The font of that name at the largest pixel size whose ascent plus descent does not
// exceed the given cell height.
QFont FontForCellHeight(const QString& name, int cellHeight, bool bold);

// The font of that name whose em square is the given number of pixels, which is what
// a character height in pixels (12 points at 96 dpi = 16) means for the controls.
QFont FontForCharHeight(const QString& name, int charHeight, bool bold);
