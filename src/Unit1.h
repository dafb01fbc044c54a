#pragma once

#include <QCheckBox>
#include <QLabel>

#include "toolkit/form.h"
#include "toolkit/paint_box.h"
#include "toolkit/speed_button.h"

// The game's one window. Its members are its controls, all owned by it, and the
// handlers of its events, each called through the handler guard.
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
class TForm1 : public TForm {
  Q_OBJECT

 public:
  // Sets Form1, builds the layout and runs FormCreate.
  TForm1();
  // Runs FormDestroy and clears Form1.
  ~TForm1() override;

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

  // Sender is the control that fired the event (the window for its own events).
  void SpeedButton1Click(QObject* Sender);
  void FormPaint(QObject* Sender);
  void PaintBox1Paint(QObject* Sender);
  void FormCreate(QObject* Sender);
  void startBtnClick(QObject* Sender);
  void FormDestroy(QObject* Sender);
  void newgameBtnClick(QObject* Sender);
  // X and Y in the paint box's own coordinates.
  void PaintBox1MouseDown(QObject* Sender, TMouseButton Button, int X, int Y);
};

extern TForm1* Form1;
