/*
 * Builds three modal dialogs: one for a 32-digit hexadecimal wireless key, one for a single Modbus
 * start register, and one for a grid of per-node start registers. Each constructor creates its
 * controls and becomes the matching global pointer if that pointer is still empty. Sizes and
 * captions are applied only in OnCreate through Set_Lang. Each OK handler validates the input and
 * sets mrOk only when it passes; otherwise it shows an error and leaves the dialog open.
 */
#include "editors/mbus/mbus_scan_dialogs.h"

#include "platform/core/text.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

// Each pointer holds the first live instance. Constructors set it only when it is null, and
// destructors clear it only when it points to themselves.
TFInsertKeyWireless* FInsertKeyWireless = nullptr;
TFScanModbusStart* FScanModbusStart = nullptr;
TFModbusStartAdd_SD* FModbusStartAdd_SD = nullptr;

namespace {

// Returns void so handlers can write `return fail(...)`. The modal result is left unset, so the
// dialog stays open.
void fail(const std::string& text) { MessageDlg(text, mtError, mbOK); }

TFaceButton* MakeButton(TWinControl* parent, int left, int top, int width) {
  TFaceButton* b = new TFaceButton(parent);
  b->SetBounds(left, top, width, 28);
  UseDialogButtonLook(b);
  return b;
}

// A fixed-size dialog centred on the screen with its OK and Cancel row.
TPanel* Dialog_Frame(TForm* f, TFaceButton*& ok, TFaceButton*& cancel) {
  DialogLook(f);
  f->SetPosition(poScreenCenter);
  f->SetBorderStyle(bsSingle);
  f->SetBorderIcons(biSystemMenu);
  TPanel* p = new TPanel(f);
  p->SetAlign(alBottom);
  p->SetHeight(44);
  p->SetBevelOuter(bvNone);
  ok = MakeButton(p, 16, 8, 110);
  cancel = MakeButton(p, 134, 8, 110);
  cancel->SetModalResult(mrCancel);
  return p;
}

}  // namespace

// ---- the wireless key -------------------------------------------------------

TFInsertKeyWireless::TFInsertKeyWireless() {
  Name = "FInsertKeyWireless";
  if (!FInsertKeyWireless) FInsertKeyWireless = this;
  DialogLook(this);
  SetPosition(poDesigned);
  SetBorderStyle(bsNone);
  Shape1 = new TShape(this);
  Shape1->SetAlign(alClient);
  TBrush clear;
  clear.Style = bsClear;
  Shape1->SetBrush(clear);
  L_InsKey = new TLabel(this);
  L_InsKey->SetBounds(8, 15, 100, 16);
  E_Key = new TEdit(this);
  E_Key->SetBounds(112, 12, 250, 21);
  // The length limit and upper-case entry mean Check_Data needs to accept only '0'-'9' and
  // 'A'-'F'. At two digits per byte, 32 digits give 16 bytes.
  E_Key->SetMaxLength(32);
  E_Key->SetCharCase(ecUpperCase);
  Btn_OK = MakeButton(this, 368, 9, 50);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_Cancel = MakeButton(this, 424, 9, 50);
  Btn_Cancel->SetModalResult(mrCancel);
  OnCreate = [this](TObject* s) { FormCreate(s); };
}

TFInsertKeyWireless::~TFInsertKeyWireless() {
  if (FInsertKeyWireless == this) FInsertKeyWireless = nullptr;
}

void TFInsertKeyWireless::FormCreate(TObject*) {
  SetClientWidth(481);
  SetClientHeight(47);
  Set_Lang();
}

void TFInsertKeyWireless::Set_Lang() {
  namespace ids = txt::insert_key_wireless;
  L_InsKey->SetCaption(Lang_Text(ids::L_InsKey));
  Btn_OK->SetCaption(Lang_Text(ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(ids::Btn_Cancel));
}

bool TFInsertKeyWireless::Check_Data(const std::string& key) const {
  // An empty key passes this loop. Btn_OKClick rejects it earlier by length.
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

void TFInsertKeyWireless::Btn_OKClick(TObject*) {
  namespace ids = txt::insert_key_wireless;
  const std::string key = E_Key->Text();
  // Length is checked before characters, so a 10-character key with a 'G' in it reports the length
  // message.
  if (key.size() != 32) return fail(Lang_Text(ids::Msg_Length));
  if (!Check_Data(key)) return fail(Lang_Text(ids::Msg_Characters));
  SetModalResult(mrOk);
}

// ---- the start register -----------------------------------------------------

TFScanModbusStart::TFScanModbusStart() : Title(this) {
  Name = "FScanModbusStart";
  if (!FScanModbusStart) FScanModbusStart = this;
  P_Button = Dialog_Frame(this, Btn_OK, Btn_Cancel);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  L_StartModAdd = new TLabel(this);
  L_StartModAdd->SetBounds(16, 64, 300, 16);
  E_StartModAdd = new TEdit(this);
  E_StartModAdd->SetBounds(16, 84, 121, 21);
  OnCreate = [this](TObject* s) { FormCreate(s); };
}

TFScanModbusStart::~TFScanModbusStart() {
  if (FScanModbusStart == this) FScanModbusStart = nullptr;
}

void TFScanModbusStart::FormCreate(TObject*) {
  SetClientWidth(331);
  SetClientHeight(162);
  Set_Lang();
}

void TFScanModbusStart::Set_Lang() {
  namespace ids = txt::scan_modbus_start;
  SetCaption(Lang_Text(ids::Caption));
  Title.L_SW_Code->SetCaption(Lang_Text(ids::L_SW_Code));
  Title.L_SW_Desc->SetCaption(Lang_Text(ids::L_SW_Desc));
  L_StartModAdd->SetCaption(Lang_Text(ids::L_StartModAdd));
  Btn_OK->SetCaption(Lang_Text(ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(ids::Btn_Cancel));
}

void TFScanModbusStart::Btn_OKClick(TObject*) {
  // Text that is not a number turns into -1, which falls outside 1 to 65535. StartModAdd is
  // written only for a valid value.
  const int value = StrToIntDef(E_StartModAdd->Text(), -1);
  if (value < 1 || value > 65535) return fail(Lang_Text(txt::scan_modbus_start::Msg_Range));
  StartModAdd = value;
  SetModalResult(mrOk);
}

// ---- the per-node start registers -------------------------------------------

TFModbusStartAdd_SD::TFModbusStartAdd_SD() : Title(this) {
  Name = "FModbusStartAdd_SD";
  if (!FModbusStartAdd_SD) FModbusStartAdd_SD = this;
  P_Button = Dialog_Frame(this, Btn_OK, Btn_Cancel);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  CB_En_NodeState = new TCheckBox(this);
  CB_En_NodeState->SetBounds(16, 62, 240, 17);
  CB_En_IndNum = new TCheckBox(this);
  CB_En_IndNum->SetBounds(260, 62, 240, 17);
  sga = new TExColumnGrid(this);
  sga->Name = "sga";
  sga->SetBounds(16, 88, 479, 196);
  // goEditing makes cells editable, but column 0 is fixed and read-only, so only the start column
  // can be typed into.
  sga->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                               goDrawFocusSelected, goColSizing, goEditing});
  sga->SetColCount(2);
  sga->SetRowCount(2);
  sga->SetFixedCols(0);
  sga->SetFixedRows(1);
  sga->SetDefaultRowHeight(21);
  for (int c = 0; c < 2; ++c) sga->Columns()[c]->SetWidth(200);
  sga->Columns()[0]->SetFixed(true);
  sga->Columns()[0]->ReadOnly = true;
  sga->Columns()[1]->SetColor(TColor(0xFEFAE0));
  OnCreate = [this](TObject* s) { FormCreate(s); };
}

TFModbusStartAdd_SD::~TFModbusStartAdd_SD() {
  if (FModbusStartAdd_SD == this) FModbusStartAdd_SD = nullptr;
}

void TFModbusStartAdd_SD::FormCreate(TObject*) {
  Title.L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientWidth(511);
  SetClientHeight(336);
  Set_Lang();
}

void TFModbusStartAdd_SD::Set_Lang() {
  namespace ids = txt::modbus_start_add_sd;
  SetCaption(Lang_Text(ids::Caption));
  Title.L_SW_Desc->SetCaption(Lang_Text(ids::L_SW_Desc));
  CB_En_NodeState->SetCaption(Lang_Text(ids::CB_En_NodeState));
  CB_En_IndNum->SetCaption(Lang_Text(ids::CB_En_IndNum));
  sga->Columns()[0]->SetHeader(Lang_Text(ids::Header_ID));
  sga->Columns()[1]->SetHeader(Lang_Text(ids::Header_Start));
  Btn_OK->SetCaption(Lang_Text(ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(ids::Btn_Cancel));
}

bool TFModbusStartAdd_SD::Check_Data() {
  namespace ids = txt::modbus_start_add_sd;
  // Row 0 is the header. Checking stops at the first bad row, and its number goes into the
  // message. An empty row 3 gives Msg_Row, then "3", then Msg_Empty. Valid values run from 1 to
  // 59999, a narrower range than the single-register dialog allows.
  for (int r = 1; r < sga->RowCount(); ++r) {
    const std::string cell = sga->Cells(1, r);
    const int value = StrToIntDef(cell, -1);
    // An empty cell would also fail the range test. Checking emptiness separately picks the
    // Msg_Empty text over Msg_Range.
    if (!cell.empty() && value >= 1 && value <= 59999) continue;
    fail(Lang_Text(ids::Msg_Row) + std::to_string(r) +
         Lang_Text(cell.empty() ? ids::Msg_Empty : ids::Msg_Range));
    return false;
  }
  return true;
}

void TFModbusStartAdd_SD::Btn_OKClick(TObject*) {
  // Check_Data has already shown the error when it fails, so the dialog simply stays open.
  if (Check_Data()) SetModalResult(mrOk);
}
