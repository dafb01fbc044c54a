#include "view/board_frame.h"

#include <cstdint>

#include "game/board.h"
#include "game/checked.h"
#include "game/types.h"
#include "layout/form_layout.h"
#include "view/board_image.h"

void DrawFrame() {
  const TPaintBox* box = Form1->PaintBox1;
  const auto x0 = Narrow<std::uint16_t>(box->x() - 2);
  const auto y0 = Narrow<std::uint16_t>(box->y() - 2);
  const auto x1 = Narrow<std::uint16_t>(box->x() + box->width() + 1);
  const auto y1 = Narrow<std::uint16_t>(box->y() + box->height() + 1);
  TCanvas& canvas = Form1->Canvas();
  canvas.pen.color = clBlack;
  // The closed outlines through (x0 + i, y0 + i) and (x1 - i, y1 - i) for i = 0, 1,
  // drawn as the one frame they make, so that on a scaled screen its four sides stay
  // equal: two outlines drawn apart would each round on their own.
  canvas.FrameAround({x0 + 2, y0 + 2, x1 - 1, y1 - 1}, 2);
}

void ResizeBoard() {
  TPaintBox* box = Form1->PaintBox1;
  const int left = box->x();
  const int top = box->y();
  TCanvas& canvas = Form1->Canvas();
  canvas.brush.color = Form1->Color();
  canvas.FillRect({left - 2, top - 2, left + box->width() + 2, top + box->height() + 2});
  box->SetSize(ColCount * CellSize, rowcount * CellSize);
  boardbmp->SetSize(box->width(), box->height());
  DrawGrid();
}
