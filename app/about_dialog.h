#pragma once
// The about dialog: the program's description, code, version and manual code,
// with links to the maker's web page. Its texts are fixed (no Set_Lang).
// The controls are made when it first shows.
#include "controls/buttons/face_button.h"
#include "platform/ui/ui.h"

class TFAbout : public TForm {
 public:
  TFAbout();

  void FormShow(TObject* Sender);
  void Label4Click(TObject* Sender);

  TFormPart<TImage> Image2{this};
  TFormPart<TLabel> Label1{this};
  TFormPart<TLabel> Label2{this};
  TFormPart<TLabel> Label6{this};
  TFormPart<TLabel> Label9{this};
  TFormPart<TLabel> Label3{this};
  TFormPart<TLabel> Label10{this};
  TFormPart<TLabel> Label8{this};
  TFormPart<TLabel> Label12{this};
  TFormPart<TLabel> Label4{this};
  TFormPart<TFaceButton> FaceButton1{this};

 private:
  void MakeControls();
};
