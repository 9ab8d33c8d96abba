/*
 * Builds the about form. The constructor sets the form's look and size and defers MakeControls,
 * which lays out the logo, the fixed labels, the link label and the OK button. FormShow fills the
 * value labels and sets the client size again each time the form appears. Clicking either the logo
 * or the link opens the maker's page through the shell.
 */
#include "app/about_dialog.h"

#include "app/main_window.h"

namespace {

const TColor kBackground = RGB(248, 247, 237);

TLabel* MakeLabel(TWinControl* parent, int left, int top, const std::string& text) {
  TLabel* l = new TLabel(parent);
  l->SetLeft(left);
  l->SetTop(top);
  l->SetCaption(text);
  return l;
}

// The maker's logo, drawn here: a white V on orange.
TBitmap Maker_Logo() {
  // The bitmap is 81 by 81, the same size Image2 gets, so the stretch set in MakeControls leaves
  // it at its own scale.
  TBitmap bmp(81, 81);
  TCanvas& c = bmp.Canvas();
  c.Brush.Color = RGB(255, 128, 0);
  c.FillRect(Rect(0, 0, 81, 81));
  // A clear brush keeps DrawText from painting a box behind the letter over the filled square.
  c.Brush.Style = bsClear;
  c.Font.SetName("Verdana");
  // A negative height gives the character height in pixels rather than the cell height.
  c.Font.SetHeight(-56);
  c.Font.SetStyle(fsBold);
  c.Font.SetColor(clWhite);
  TRect r = Rect(0, 0, 81, 81);
  c.DrawText("V", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  return bmp;
}

}  // namespace

TFAbout::TFAbout() {
  Name = "FAbout";
  SetColor(kBackground);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetCaption("About");
  SetClientWidth(425);
  SetClientHeight(148);
  DeferControls([this] { MakeControls(); });
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TFAbout::MakeControls() {
  Image2 = new TImage(this);
  Image2->SetBounds(32, 24, 81, 81);
  Image2->SetStretch(true);
  Image2->SetCursor(crHandPoint);
  Image2->Assign(Maker_Logo());
  // The logo shares the link's handler, so both open the same page.
  Image2->OnClick = [this](TObject* s) { Label4Click(s); };

  Label1 = MakeLabel(this, 128, 24, "Software Vitrane ");
  Label1->Font().SetHeight(-13);
  Label1->Font().SetStyle(fsBold);
  // Label2, Label9, Label10 and Label12 start empty and get their texts in FormShow; the labels at
  // left 128 keep fixed captions.
  Label2 = MakeLabel(this, 128, 39, "");
  Label6 = MakeLabel(this, 128, 62, "Software Code : ");
  Label9 = MakeLabel(this, 240, 62, "");
  Label3 = MakeLabel(this, 128, 77, "Version :");
  Label10 = MakeLabel(this, 240, 77, "");
  Label8 = MakeLabel(this, 128, 93, "Document Code :");
  Label12 = MakeLabel(this, 240, 93, "");
  Label4 = MakeLabel(this, 316, 131, Maker_Web_Host);
  Label4->Font().SetStyle(fsUnderline);
  Label4->Font().SetColor(clBlue);
  Label4->SetCursor(crHandPoint);
  Label4->OnClick = [this](TObject* s) { Label4Click(s); };

  FaceButton1 = new TFaceButton(this);
  FaceButton1->SetBounds(32, 115, 81, 22);
  UseDialogButtonLook(FaceButton1);
  FaceButton1->SetCaption("OK");
  FaceButton1->SetModalResult(mrOk);
}

void TFAbout::FormShow(TObject*) {
  Label2->SetCaption("MQTT / LoRaWAN - Converter");
  Label9->SetCaption("KT52M18");
  Label10->SetCaption("1.003");
  Label12->SetCaption("KB52M18");
  SetClientWidth(425);
  SetClientHeight(148);
}

void TFAbout::Label4Click(TObject*) { plat::ShellOpen(Maker_Page_Url()); }
