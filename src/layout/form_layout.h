#pragma once

#include <array>

#include <QCheckBox>
#include <QLabel>

#include "toolkit/form.h"
#include "toolkit/paint_box.h"
#include "toolkit/speed_button.h"

// The game's one window as the drawing and the game flow see it: its fifteen
// controls, made, placed and set up as laid out, all owned by it. Its event handlers
// belong to TForm1 above it, out of their reach.
//
// The controls are Qt widgets, so plain Qt calls work on them: msglabel->setText(),
// SpeedButton1->setEnabled(), compstartBtn->isChecked(), randomBox->isChecked().
// Beyond those the toolkit adds:
//   TSpeedButton::Tag()                 the row count of a row-count button
//   TSpeedButton::Down()                the same as isChecked()
//   TPaintBox::Canvas(), TForm::Canvas() drawing that shows at once
//   TPaintBox::SetSize(w, h)            resizes the box; the window system repaints it
//   TPaintBox::Invalidate()             has the box repainted as after an expose
//   TForm::Color()                      the window's background colour
// Every control carries its layout name as its object name.
class Form1Layout : public TForm {
  Q_OBJECT

 public:
  // Sets Form1 and lays out the controls.
  Form1Layout();
  // Clears Form1.
  ~Form1Layout() override;

  TPaintBox* PaintBox1;
  QLabel* msglabel;
  QLabel* Label2;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TSpeedButton* SpeedButton3;
  TSpeedButton* SpeedButton4;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  TSpeedButton* playerstartBtn;
  TSpeedButton* compstartBtn;
  TSpeedButton* newgameBtn;
  QCheckBox* randomBox;
  TSpeedButton* startBtn;

  // The row-count buttons "2" to "5", in this order.
  std::array<TSpeedButton*, 4> RowButtons() const {
    return {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4};
  }
};

// The typeface of the window's texts and of the pieces' letters.
inline constexpr char GameTypeface[] = "Arial";

// The one window, from just before its creation handler runs until it is destroyed.
extern Form1Layout* Form1;
