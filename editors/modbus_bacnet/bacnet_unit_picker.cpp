/*
 * Builds the engineering-unit picker dialog in code: a title panel, an OK and Cancel bar that
 * closes with a modal result, a frame with the selected number and its name, and a frame with
 * category and unit drop-down lists. Choosing a category refills the unit list from
 * Unit_Categories, and showing the form does the same for the current category. The select button
 * copies the chosen unit's number and name into the edit and the label, which the caller reads
 * after OK. FBACnet_Eng_Unit points at the instance while it exists.
 */
#include "editors/modbus_bacnet/bacnet_unit_picker.h"

#include "controls/buttons/face_button.h"
#include "editors/common/table_form.h"
#include "editors/modbus_bacnet/bacnet_units.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace eng_unit_ids = txt::eng_unit;

TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;

namespace {

// Every label gets the same height of 14.
TLabel* Label_At(TWinControl* parent, const char* name, int left, int top, int width) {
  auto* l = new TLabel(parent);
  l->Name = name;
  l->SetBounds(left, top, width, 14);
  return l;
}

// A clear brush leaves only the outline, so the frame does not cover the controls placed inside
// it.
TShape* Frame_At(TWinControl* parent, const char* name, int left, int top, int width, int height) {
  auto* s = new TShape(parent);
  s->Name = name;
  s->SetBounds(left, top, width, height);
  TBrush b = s->Brush();
  b.Style = bsClear;
  s->SetBrush(b);
  return s;
}

// Drop-down lists only allow picking an item, not typing; all share left 200 and width 320 and
// show 16 rows when opened.
TComboBox* List_At(TWinControl* parent, const char* name, int top) {
  auto* c = new TComboBox(parent, csDropDownList);
  c->Name = name;
  c->SetBounds(200, top, 320, 22);
  c->SetDropDownCount(16);
  return c;
}

}  // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(TComponent* AOwner) : TForm(AOwner) {
  FBACnet_Eng_Unit = this;
  Name = "FBACnet_Eng_Unit";
  Table_Form_Look(this);
  SetBorderStyle(bsSingle);
  SetClientHeight(306);
  SetClientWidth(548);
  // The two label members given here are captioned later by FormCreate and Set_Lang.
  P_Title = Table_Title_Panel(this, L_SW_Code, L_SW_Desc);
  P_Button = Table_Panel(this, "P_Button", alBottom, 40);
  Btn_OK = Table_Button(P_Button, "Btn_OK", 16);
  // OK and Cancel close the modal dialog with mrOk or mrCancel; the caller acts only on mrOk.
  Btn_OK->SetModalResult(mrOk);
  Btn_Cancel = Table_Button(P_Button, "Btn_Cancel", 134);
  Btn_Cancel->SetModalResult(mrCancel);

  Shape1 = Frame_At(this, "Shape1", 8, 74, 532, 44);
  Label1 = Label_At(this, "Label1", 16, 88, 230);
  E_Selected_EU = new TEdit(this);
  E_Selected_EU->Name = "E_Selected_EU";
  E_Selected_EU->SetBounds(250, 84, 70, 22);
  Label5 = Label_At(this, "Label5", 330, 88, 205);

  Shape2 = Frame_At(this, "Shape2", 8, 124, 532, 136);
  Label2 = Label_At(this, "Label2", 16, 130, 300);
  Label3 = Label_At(this, "Label3", 16, 158, 180);
  CB_Select_Type = List_At(this, "CB_Select_Type", 154);
  // Categories are added in Unit_Categories order, so the combo's ItemIndex is an index into that
  // vector; the first one starts selected.
  for (const TUnitCategory& c : Unit_Categories()) CB_Select_Type->Items().Add(c.name);
  CB_Select_Type->SetItemIndex(0);
  CB_Select_Type->OnSelect = [this](TObject* s) { CB_Select_TypeSelect(s); };
  Label4 = Label_At(this, "Label4", 16, 188, 180);
  CB_Select_Unit = List_At(this, "CB_Select_Unit", 184);
  Btn_Select_Eng_Unit = new TFaceButton(this);
  Btn_Select_Eng_Unit->Name = "Btn_Select_Eng_Unit";
  UseDialogButtonLook(Btn_Select_Eng_Unit);
  Btn_Select_Eng_Unit->SetBounds(200, 220, 200, 28);
  Btn_Select_Eng_Unit->OnClick = [this](TObject* s) { Btn_Select_Eng_UnitClick(s); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFBACnet_Eng_Unit::~TFBACnet_Eng_Unit() {
  if (FBACnet_Eng_Unit == this) FBACnet_Eng_Unit = nullptr;
}

// Shows the program code in the title and applies the language texts.
void TFBACnet_Eng_Unit::FormCreate(TObject*) {
  L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientHeight(306);
  SetClientWidth(548);
  Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang() {
  SetCaption(Lang_Text(eng_unit_ids::Caption));
  L_SW_Desc->SetCaption(Lang_Text(eng_unit_ids::L_SW_Desc));
  Btn_OK->SetCaption(Lang_Text(eng_unit_ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(eng_unit_ids::Btn_Cancel));
  Label1->SetCaption(Lang_Text(eng_unit_ids::Label1));
  Label2->SetCaption(Lang_Text(eng_unit_ids::Label2));
  Label3->SetCaption(Lang_Text(eng_unit_ids::Label3));
  Label4->SetCaption(Lang_Text(eng_unit_ids::Label4));
  Btn_Select_Eng_Unit->SetCaption(Lang_Text(eng_unit_ids::Btn_Select_Eng_Unit));
}

// Refilling on every show keeps the unit list in step with the category left selected last time.
void TFBACnet_Eng_Unit::FormShow(TObject* Sender) { CB_Select_TypeSelect(Sender); }

std::string TFBACnet_Eng_Unit::Desc_Unit(int Num_Unit) const { return ::Desc_Unit(Num_Unit); }

// An out-of-range category leaves the unit list empty; for example, "Force" yields the single
// entry "newton", which is then selected.
void TFBACnet_Eng_Unit::CB_Select_TypeSelect(TObject*) {
  const auto& categories = Unit_Categories();
  const int type = CB_Select_Type->ItemIndex();
  CB_Select_Unit->Items().Clear();
  if (type < 0 || size_t(type) >= categories.size()) return;
  for (int unit : categories[size_t(type)].units) CB_Select_Unit->Items().Add(Unit_List_Text(unit));
  CB_Select_Unit->SetItemIndex(0);
}

// Does nothing unless both a valid category and a valid unit are selected; choosing Force and
// newton puts "153" in the edit and "-> newton" in the label.
void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick(TObject*) {
  const auto& categories = Unit_Categories();
  const int type = CB_Select_Type->ItemIndex();
  const int entry = CB_Select_Unit->ItemIndex();
  if (type < 0 || size_t(type) >= categories.size()) return;
  const std::vector<int>& units = categories[size_t(type)].units;
  if (entry < 0 || size_t(entry) >= units.size()) return;
  const int unit = units[size_t(entry)];
  E_Selected_EU->SetText(std::to_string(unit));
  Label5->SetCaption("-> " + Desc_Unit(unit));
}
