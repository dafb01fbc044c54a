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
  for (int i = 0; i <= 1; ++i) {
    canvas.MoveTo(x0 + i, y0 + i);
    canvas.LineTo(x0 + i, y1 - i);
    canvas.LineTo(x1 - i, y1 - i);
    canvas.LineTo(x1 - i, y0 + i);
    canvas.LineTo(x0 + i, y0 + i);
  }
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
