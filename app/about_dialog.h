#pragma once
// The about dialog: the program's description, code, version and manual code,
// with links to the maker's web page. Its texts are fixed (no Set_Lang).
#include "controls/buttons/face_button.h"
#include "platform/ui/ui.h"

class TFAbout : public TForm {
 public:
  TFAbout();

  void FormShow(TObject* Sender);
  void Label4Click(TObject* Sender);

  TImage* Image2;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label6;
  TLabel* Label9;
  TLabel* Label3;
  TLabel* Label10;
  TLabel* Label8;
  TLabel* Label12;
  TLabel* Label4;
  TFaceButton* FaceButton1;
};
