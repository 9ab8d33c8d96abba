/*
 * Builds the shared frame of the table editor windows and the small dialogs: the form's look, a
 * title panel, a bottom button panel and its buttons. Both constructors hand their control
 * building to DeferControls, so panels and buttons are made at first need rather than at
 * construction. The text setters then fill captions and hints from consecutive entries of the text
 * table. Cancel closes through its modal result, while the table editor's other buttons forward
 * their clicks to virtual handlers the concrete window supplies.
 */
#include "editors/common/table_form.h"

#include "controls/buttons/face_button.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/unsaved_changes.h"

namespace {

// The background of every form and panel here, so a panel shows no edge against its form.
constexpr TColor kFormColor = 0x00EDF7F8;

}  // namespace

void Table_Form_Look(TForm* form) {
  form->SetBorderStyle(bsSizeable);
  form->SetPosition(poScreenCenter);
  form->SetColor(kFormColor);
  form->Font().SetName("Verdana");
  form->Font().SetHeight(-11);
}

TPanel* Table_Panel(TWinControl* parent, const char* name, TAlign align, int height) {
  auto* p = new TPanel(parent);
  p->Name = name;
  // Sized before it is aligned: growing a bottom-aligned panel afterwards
  // would move it below the panels aligned before it.
  if (height > 0) p->SetHeight(height);
  p->SetAlign(align);
  p->SetBevelOuter(bvNone);
  p->SetColor(kFormColor);
  return p;
}

TPanel* Table_Title_Panel(TForm* form, TLabel*& code, TLabel*& desc) {
  // The labels sit inside this height: the code label spans 4..43 and the description 46..60.
  TPanel* p = Table_Panel(form, "P_Title", alTop, 69);
  code = new TLabel(p);
  code->Name = "L_SW_Code";
  code->Font().SetName("Verdana");
  code->Font().SetHeight(-32);
  code->Font().SetColor(clGray);
  code->SetBounds(10, 4, 300, 39);
  desc = new TLabel(p);
  desc->Name = "L_SW_Desc";
  desc->Font().SetName("Verdana");
  desc->Font().SetHeight(-11);
  desc->Font().SetStyle(fsBold);
  desc->Font().SetColor(clGray);
  desc->SetBounds(12, 46, 600, 14);
  return p;
}

// Builds through the pointer overload, then stores the two labels in the form parts.
TPanel* Table_Title_Panel(TForm* form, TFormPart<TLabel>& code, TFormPart<TLabel>& desc) {
  TLabel* c = nullptr;
  TLabel* d = nullptr;
  TPanel* p = Table_Title_Panel(form, c, d);
  code = c;
  desc = d;
  return p;
}

TFaceButton* Table_Button(TPanel* panel, const char* name, int left) {
  auto* b = new TFaceButton(panel);
  b->Name = name;
  UseDialogButtonLook(b);
  // In the 40-high button panel this leaves 6 pixels above and below each button.
  b->SetBounds(left, 6, 110, 28);
  return b;
}

TDialogFrameForm::TDialogFrameForm(TComponent* AOwner) : TForm(AOwner) {
  Table_Form_Look(this);
  Ask_Before_Discarding(this);
  DeferControls([this] {
    P_Title = Table_Title_Panel(this, L_SW_Code, L_SW_Desc);
    P_Button = Table_Panel(this, "P_Button", alBottom, 40);
    Btn_OK = Table_Button(P_Button, "Btn_OK", 16);
    Btn_OK->SetShowHint(true);
    Btn_Cancel = Table_Button(P_Button, "Btn_Cancel", 134);
    Btn_Cancel->SetShowHint(true);
    // Cancel needs no click handler, because its modal result closes the form; OK does whatever
    // the dialog binds to it.
    Btn_Cancel->SetModalResult(mrCancel);
  });
}

void TDialogFrameForm::SetDialogTexts(int first) {
  SetCaption(Lang_Text(first));
  L_SW_Code->SetCaption(App_State.Program_Code);
  L_SW_Desc->SetCaption(Lang_Text(first + 1));
  Btn_OK->SetCaption(Lang_Text(first + 2));
  Btn_Cancel->SetCaption(Lang_Text(first + 3));
  Btn_OK->SetHint(Lang_Text(first + 4));
  Btn_Cancel->SetHint(Lang_Text(first + 5));
}

TTableEditorForm::TTableEditorForm(TComponent* AOwner) : TForm(AOwner) {
  Table_Form_Look(this);
  Ask_Before_Discarding(this);
  DeferControls([this] {
    P_Title = Table_Title_Panel(this, L_SW_Code, L_SW_Desc);
    P_Button = Table_Panel(this, "P_Button", alBottom, 40);
    TFormPart<TFaceButton>* buttons[] = {&Btn_OK,     &Btn_Cancel,  &Btn_DelRow,
                                         &Btn_InsRow, &Btn_CopyRow, &Btn_PasteRow};
    const char* names[] = {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
    // Buttons step by 118 from left 16, leaving 8-pixel gaps; the last (i = 5) starts at 606 and
    // ends at 716, so with a 16 margin it fits kTableEditorMinWidth of 732.
    for (int i = 0; i < 6; ++i) *buttons[i] = Table_Button(P_Button, names[i], 16 + 118 * i);
    Btn_Cancel->SetModalResult(mrCancel);
    // The lambdas call the virtual handlers, so each concrete window's overrides run; Cancel gets
    // none.
    Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
    Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRowClick(s); };
    Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
    Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
    Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  });
}

void TTableEditorForm::SetTitleTexts(int caption, int desc) {
  SetCaption(Lang_Text(caption));
  L_SW_Code->SetCaption(App_State.Program_Code);
  L_SW_Desc->SetCaption(Lang_Text(desc));
}

// The hints follow the six captions: first = 100 gives captions 100..105 and hints 106..111.
void TTableEditorForm::SetButtonTexts(int first) { SetButtonTexts(first, first + 6); }

void TTableEditorForm::SetButtonTexts(int captions, int hints) {
  TFaceButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
  for (int i = 0; i < 6; ++i) {
    buttons[i]->SetCaption(Lang_Text(captions + i));
    // A negative hints index clears every hint rather than reading texts.
    buttons[i]->SetHint(hints >= 0 ? Lang_Text(hints + i) : "");
  }
}

// Passes `ok` through so a check can both report and return in one statement.
bool TTableEditorForm::ErrorUnless(bool ok, const std::string& message) {
  if (!ok) MessageDlg(message, mtError, mbOK);
  return ok;
}
