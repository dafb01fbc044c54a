#pragma once

#include <QObject>

#include "layout/form_layout.h"

// The game's one window: its controls as laid out, and the handlers of its events,
// each called through the handler guard.
class TForm1 : public Form1Layout {
  Q_OBJECT

 public:
  // Lays out the controls, wires their events and runs FormCreate.
  TForm1();
  // Runs FormDestroy.
  ~TForm1() override;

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
