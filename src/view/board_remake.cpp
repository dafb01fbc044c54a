/*
 * Notes what boardbmp shows before remaking it, then layers pieces and a current slide over the
 * grid.
 */
#include "view/board_remake.h"

#include "view/board_image.h"
#include "view/piece_moves.h"

void RemakeBoardImages() {
  const bool position = BoardShowsPosition();
  MakeTiles();
  MakeBoardBitmap();
  if (position) {
    DrawPieces();
    DrawSlideUnderWay();
  }
}
