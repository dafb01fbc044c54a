/*
 * Builds the game window's controls and publishes the window through Form1. The constructor makes
 * the controls, mostly through small helpers, places them in window coordinates and then gives
 * them what they need of font, colour, group and tag. The window is their Qt parent, so it deletes
 * them. Order counts where a label is fitted to its text: its font must be in place before its
 * size is taken. No signals are connected here.
 */
#include "layout/form_layout.h"

#include "drawing/font.h"

Form1Layout* Form1 = nullptr;

namespace {

const QString fontName = QString::fromLatin1(GameTypeface);

void SetTextColour(QWidget* widget, QPalette::ColorRole role, TColor colour) {
  QPalette palette = widget->palette();
  // A disabled control keeps the style's greyed caption.
  palette.setColor(QPalette::Active, role, colour.ToQColor());
  // Without the inactive group the caption would change colour whenever another window becomes the
  // active one.
  palette.setColor(QPalette::Inactive, role, colour.ToQColor());
  widget->setPalette(palette);
}

// Every control carries its layout name as its object name.
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const char* caption) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  return label;
}

// A label sized to its text, as it takes in its font.
void FitToText(QLabel* label) {
  label->resize(label->sizeHint());
}

TSpeedButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width,
                         int height, const char* caption) {
  auto* button = new TSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(QString::fromLatin1(caption));
  button->setGeometry(left, top, width, height);
  return button;
}

void SetButtonFont(TSpeedButton* button, int charHeight, TColor colour) {
  button->setFont(FontForCharHeight(fontName, charHeight, true));
  SetTextColour(button, QPalette::ButtonText, colour);
}

}  // namespace

Form1Layout::Form1Layout() : TForm(835, 268) {
  Form1 = this;
  setWindowTitle(QStringLiteral("nim game"));
  // Comes before the labels: Label2 and Label5 set no font of their own, so FitToText measures
  // them in the one they take from the window.
  setFont(FontForCharHeight(fontName, 16, false));

  PaintBox1 = new TPaintBox(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->SetBounds(336, 18, 480, 80);

  msglabel = MakeLabel(this, "msglabel", 24, 232, "");
  // The label starts empty, so its text cannot give it a size. From x = 24 a width of 793 ends at
  // 817, inside the 835 of the window.
  msglabel->resize(793, 18);
  msglabel->setFont(FontForCharHeight(fontName, 16, true));

  Label2 = MakeLabel(this, "Label2", 280, 8, "rows");
  FitToText(Label2);

  SpeedButton1 = MakeButton(this, "SpeedButton1", 288, 32, 23, 22, "2");
  SpeedButton2 = MakeButton(this, "SpeedButton2", 288, 64, 23, 22, "3");
  SpeedButton3 = MakeButton(this, "SpeedButton3", 288, 96, 23, 22, "4");
  SpeedButton4 = MakeButton(this, "SpeedButton4", 288, 128, 23, 22, "5");
  // The tags must match the captions: RowButtons gives the buttons in the order "2" to "5", so the
  // first gets tag 2 and the last gets 5, which is MaxRows. Group 1 keeps them apart from the
  // first-move buttons in group 2.
  int tag = 2;
  for (TSpeedButton* button : RowButtons()) {
    button->SetGroupIndex(1);
    button->SetTag(tag++);
  }
  SpeedButton1->SetDown(true);

  Label3 = MakeLabel(this, "Label3", 128, 8, "X: player");
  Label3->setFont(FontForCharHeight(fontName, 16, false));
  SetTextColour(Label3, QPalette::WindowText, clBlue);
  FitToText(Label3);

  Label4 = MakeLabel(this, "Label4", 24, 8, "O: computer");
  Label4->setFont(FontForCharHeight(fontName, 16, false));
  SetTextColour(Label4, QPalette::WindowText, clRed);
  FitToText(Label4);

  Label5 = MakeLabel(this, "Label5", 80, 40, "first move");
  FitToText(Label5);

  playerstartBtn = MakeButton(this, "playerstartBtn", 120, 64, 89, 25, "player");
  SetButtonFont(playerstartBtn, 16, clBlue);
  playerstartBtn->SetGroupIndex(2);

  compstartBtn = MakeButton(this, "compstartBtn", 24, 64, 89, 25, "computer");
  SetButtonFont(compstartBtn, 16, clRed);
  compstartBtn->SetGroupIndex(2);
  compstartBtn->SetDown(true);

  newgameBtn = MakeButton(this, "newgameBtn", 24, 136, 113, 33, "new game");
  SetButtonFont(newgameBtn, 19, clFuchsia);

  randomBox = new QCheckBox(QStringLiteral("random start"), this);
  randomBox->setObjectName(QStringLiteral("randomBox"));
  randomBox->setGeometry(24, 104, 129, 17);
  randomBox->setFocusPolicy(Qt::StrongFocus);

  startBtn = MakeButton(this, "startBtn", 152, 136, 89, 33, "start");
  SetButtonFont(startBtn, 19, clGreen);
}

Form1Layout::~Form1Layout() {
  // If a second window was made after this one, Form1 already points to that one and must stay as
  // it is.
  if (Form1 == this) {
    Form1 = nullptr;
  }
}
