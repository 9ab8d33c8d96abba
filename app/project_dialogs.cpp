/*
 * Builds the two project dialogs in code and wires their events. The new-project dialog hands the
 * typed name to Create_Project and closes only when a project was made. The open-project dialog
 * refills its list from the project folders at each showing and leaves the choice in Name_Conf,
 * for the caller to read after the modal result. Both share DialogLook, the title panel and
 * MakeButton. Captions and hints come from the text table in Set_Lang, which FormCreate calls once
 * and Change_Language_Of_Windows can call again.
 */
#include "app/project_dialogs.h"

#include "app/main_window.h"
#include "app/projects.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

namespace new_ids = txt::new_project;
namespace open_ids = txt::open_conf;

// Background of every dialog body; the title panel paints itself white over it.
const TColor kBackground = RGB(248, 247, 237);

// Every dialog button is 110 by 28 pixels and only its left edge differs, so OK and Cancel line up
// at top 6 inside the 40-pixel button panel.
TFaceButton* MakeButton(TWinControl* parent, int left, int top) {
  TFaceButton* b = new TFaceButton(parent);
  b->SetBounds(left, top, 110, 28);
  UseDialogButtonLook(b);
  return b;
}

}  // namespace

void DialogLook(TForm* f) {
  f->SetColor(kBackground);
  f->Font().SetName("Verdana");
  f->Font().SetHeight(-11);
  f->SetPosition(poScreenCenter);
}


// A white strip of 69 pixels aligned to the top, so the dialogs place their own controls from top
// 76 downwards; the large grey bold code label sits above the description at 42.
TTitlePanel::TTitlePanel(TWinControl* parent) {
  P_Title = new TPanel(parent);
  P_Title->SetAlign(alTop);
  P_Title->SetHeight(69);
  P_Title->SetBevelOuter(bvNone);
  P_Title->SetColor(clWhite);
  L_SW_Code = new TLabel(P_Title);
  L_SW_Code->SetBounds(16, 6, 200, 30);
  L_SW_Code->Font().SetHeight(-24);
  L_SW_Code->Font().SetStyle(fsBold);
  L_SW_Code->Font().SetColor(clGray);
  L_SW_Desc = new TLabel(P_Title);
  L_SW_Desc->SetBounds(16, 42, 200, 16);
  L_SW_Desc->Font().SetStyle(fsBold);
}

// --- new project ---

TFNew_Project::TFNew_Project() : Title(this) {
  // Title is a member built in the initialiser list, so its panel already exists before the body
  // places the controls below it.
  Name = "FNew_Project";
  DialogLook(this);
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  Label1 = new TLabel(this);
  Label1->SetBounds(16, 76, 297, 16);
  E_New_Proj = new TEdit(this);
  E_New_Proj->SetBounds(16, 94, 297, 22);
  // Enter in the edit goes through E_New_ProjKeyPress, so it creates the project exactly as a
  // click on OK does.
  E_New_Proj->OnKeyPress = [this](TObject* s, TKeyChar& k) { E_New_ProjKeyPress(s, k); };
  P_Button = new TPanel(this);
  P_Button->SetAlign(alBottom);
  P_Button->SetHeight(40);
  P_Button->SetBevelOuter(bvNone);
  Btn_OK = MakeButton(P_Button, 85, 6);
  Btn_OK->SetDefault(true);
  // OK has no modal result of its own: Btn_OKClick sets mrOk only after Create_Project succeeded,
  // so a refused name keeps the dialog open.
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_Cancel = MakeButton(P_Button, 203, 6);
  // Cancel closes with mrCancel, and through SetCancel the Escape key does too.
  Btn_Cancel->SetModalResult(mrCancel);
  Btn_Cancel->SetCancel(true);
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// Runs once at creation; the program code does not depend on the language, so only Set_Lang needs
// repeating later.
void TFNew_Project::FormCreate(TObject*) {
  Title.L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientWidth(331);
  SetClientHeight(162);
  Set_Lang();
}

void TFNew_Project::Set_Lang() {
  SetCaption(Lang_Text(new_ids::Caption));
  Title.L_SW_Desc->SetCaption(Lang_Text(new_ids::L_SW_Desc));
  Label1->SetCaption(Lang_Text(new_ids::Label1));
  Btn_OK->SetCaption(Lang_Text(new_ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(new_ids::Btn_Cancel));
  E_New_Proj->SetHint(Lang_Text(new_ids::E_New_Proj_Hint));
  Btn_OK->SetHint(Lang_Text(new_ids::Btn_OK_Hint));
  Btn_Cancel->SetHint(Lang_Text(new_ids::Btn_Cancel_Hint));
}

// Each showing starts with an empty name and the cursor in the edit; CanFocus keeps SetFocus from
// being called on a control that cannot take the focus yet.
void TFNew_Project::FormShow(TObject*) {
  E_New_Proj->SetText("");
  if (E_New_Proj->CanFocus()) E_New_Proj->SetFocus();
}

// Key 13 is Enter; setting Key to 0 keeps the edit from handling it any further.
void TFNew_Project::E_New_ProjKeyPress(TObject*, TKeyChar& Key) {
  if (Key == 13) {
    Key = 0;
    Btn_OKClick(Btn_OK);
  }
}

void TFNew_Project::Btn_OKClick(TObject*) {
  // Create_Project returns 0 on success or the text-table index of its refusal, which is shown as
  // it is; an empty name, for instance, gives its empty-name message and the dialog stays open.
  const int refusal = Create_Project(E_New_Proj->Text());
  if (refusal != 0) {
    MessageDlg(Lang_Text(refusal), mtError, mbOK);
    return;
  }
  // The main window may not exist yet; when it does, it takes up the file paths that
  // Create_Project set for the new project.
  if (FVitraneFirmWare) FVitraneFirmWare->Set_Files();
  SetModalResult(mrOk);
}

// --- open project ---

TFOpenConf::TFOpenConf() : Title(this) {
  Name = "FOpenConf";
  DialogLook(this);
  // Unlike the new-project dialog this one is sizeable, so the list can be made larger.
  SetBorderStyle(bsSizeable);
  // The design size first: the anchored list and buttons keep their design
  // places when the window is sized later.
  SetClientWidth(377);
  SetClientHeight(351);
  // OK and Cancel follow the right edge; below this both and a few entries stay in view.
  Constraints.MinWidth = 260;
  Constraints.MinHeight = 240;
  Label1 = new TLabel(this);
  Label1->SetBounds(16, 76, 300, 16);
  P_Button = new TPanel(this);
  P_Button->SetAlign(alBottom);
  P_Button->SetHeight(40);
  P_Button->SetBevelOuter(bvNone);
  Btn_OK = MakeButton(P_Button, 135, 6);
  // OK closes with mrOk directly; the caller reads Name_Conf, which FormShow and ListBox1Click
  // keep in step with the selection.
  Btn_OK->SetModalResult(mrOk);
  Btn_OK->SetDefault(true);
  Btn_Cancel = MakeButton(P_Button, 253, 6);
  Btn_Cancel->SetModalResult(mrCancel);
  Btn_Cancel->SetCancel(true);
  // Anchored to the right edge, both buttons keep their distance from it as the window widens; at
  // the design width of 377, Cancel ends at 363.
  Btn_OK->SetAnchors(akTop | akRight);
  Btn_Cancel->SetAnchors(akTop | akRight);
  ListBox1 = new TListBox(this);
  ListBox1->SetBounds(16, 94, 345, 211);
  // Anchored on all four sides, the list grows and shrinks with the window while keeping its
  // 16-pixel left margin.
  ListBox1->SetAnchors(akLeft | akTop | akRight | akBottom);
  ListBox1->OnClick = [this](TObject* s) { ListBox1Click(s); };
  // A double-click on an entry opens it, as Enter does through OK.
  ListBox1->OnDblClick = [this](TObject* s) {
    ListBox1Click(s);
    if (ListBox1->ItemIndex() >= 0) SetModalResult(mrOk);
  };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// Sets the design size once more after creation, then fills the texts.
void TFOpenConf::FormCreate(TObject*) {
  Title.L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientWidth(377);
  SetClientHeight(351);
  Set_Lang();
}

void TFOpenConf::Set_Lang() {
  SetCaption(Lang_Text(open_ids::Caption));
  Title.L_SW_Desc->SetCaption(Lang_Text(open_ids::L_SW_Desc));
  Label1->SetCaption(Lang_Text(open_ids::Label1));
  Btn_OK->SetCaption(Lang_Text(open_ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(open_ids::Btn_Cancel));
  ListBox1->SetHint(Lang_Text(open_ids::ListBox1_Hint));
  Btn_OK->SetHint(Lang_Text(open_ids::Btn_OK_Hint));
  Btn_Cancel->SetHint(Lang_Text(open_ids::Btn_Cancel_Hint));
}

// Reads the folders anew, so folders made or removed since the last showing appear.
void TFOpenConf::Load_Existing_Configuration() { SL = List_Project_Folders(); }

// Position in SL, ignoring the case of a-z, or -1.
int TFOpenConf::Search_Open_Conf(const std::string& name) const {
  return Search_Project_Name(SL, name);
}

// Preselects the open project, otherwise the first folder, otherwise nothing. With folders A and b
// and the open project B, entry 1 is chosen, because the search ignores case.
void TFOpenConf::FormShow(TObject*) {
  Load_Existing_Configuration();
  ListBox1->Items().Clear();
  ListBox1->Items().AddStrings(SL);
  const int found = Search_Open_Conf(Open_Project_Name());
  if (found >= 0) {
    ListBox1->SetItemIndex(found);
    // Name_Conf takes the list's own spelling, not the one derived from Project_Dir.
    Name_Conf = SL[size_t(found)];
  } else if (!SL.empty()) {
    ListBox1->SetItemIndex(0);
    Name_Conf = SL[0];
  } else {
    // With no folders Name_Conf is empty, and OK then returns that empty name.
    Name_Conf.clear();
  }
  // The list takes the keys: arrows, End and type-ahead move the choice,
  // Enter opens it.
  if (ListBox1->CanFocus()) ListBox1->SetFocus();
}

// Bounds-checked because the list can report ItemIndex -1; Name_Conf then keeps its previous
// value.
void TFOpenConf::ListBox1Click(TObject*) {
  const int i = ListBox1->ItemIndex();
  if (i >= 0 && i < ListBox1->Items().Count()) Name_Conf = ListBox1->Items()[i];
}
