/*
 * Sets up an M-Bus or wireless M-Bus scan, runs it on a TMBusScanDecode worker, shows its progress
 * and results, and saves the found devices as an XML configuration. The constructor builds the
 * fixed frame: the button bar, the result panels, the timer and the popup menu. The settings
 * controls are deferred to MakeControls, and methods that touch them call EnsureControls first.
 * FormCreate starts the worker, FormShow lays out the settings, and the start buttons hand the
 * settings to the worker and switch panels through Form_Style. A one-second timer then polls until
 * the scan ends and picks the results view. Worker callbacks hold a weak pointer to self_, which
 * the destructor sets to null.
 */
#include "editors/mbus/mbus_scan_window.h"

#include <filesystem>

#include "app/address_routines.h"
#include "editors/mbus/mbus_scan_dialogs.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "project/par_gen.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

// Set by the first window constructed, and cleared only by that same window's destructor.
TFScanDecode* FScanDecode = nullptr;

namespace {

namespace ids = txt::scan_decode;

// Layout columns: section headings sit at 16, row labels are indented to 32, and input fields
// start at 176.
constexpr int kSectionLeft = 16, kLabelLeft = 32, kFieldLeft = 176;
constexpr int kButtonLeft = 16, kButtonWidth = 110, kButtonGap = 8;

// Labels are made at top 0 with fixed width (no auto size); Place_Row or
// Move_Object_Select_Hardware gives them their real top later.
TLabel* MakeLabel(TWinControl* parent, int width = 140) {
  TLabel* l = new TLabel(parent);
  l->SetAutoSize(false);
  l->SetBounds(kLabelLeft, 0, width, 16);
  return l;
}

// A drop-down-list combo only accepts its own items; the first item is selected when any are
// given, while empty lists stay unselected until SetSettingTexts fills them.
TComboBox* MakeList(TWinControl* parent, std::initializer_list<const char*> items, int width = 160) {
  TComboBox* c = new TComboBox(parent, csDropDownList);
  c->SetBounds(kFieldLeft, 0, width, 21);
  for (const char* s : items) c->Items().Add(s);
  if (c->Items().Count() > 0) c->SetItemIndex(0);
  return c;
}

TEdit* MakeEdit(TWinControl* parent, const char* text, int width = 60) {
  TEdit* e = new TEdit(parent);
  e->SetBounds(kFieldLeft, 0, width, 21);
  e->SetCaption(text);
  return e;
}

TCheckBox* MakeCheck(TWinControl* parent) {
  TCheckBox* c = new TCheckBox(parent);
  c->SetBounds(kLabelLeft, 0, 400, 17);
  return c;
}

// Every bar button starts at the same left; Form_Style moves the visible ones side by side,
// relying on their common width of 110.
TFaceButton* MakeButton(TWinControl* parent) {
  TFaceButton* b = new TFaceButton(parent);
  b->SetBounds(kButtonLeft, 8, kButtonWidth, 28);
  UseDialogButtonLook(b);
  return b;
}

void Set_Shown(std::initializer_list<TControl*> controls, bool visible) {
  for (TControl* c : controls) c->SetVisible(visible);
}

// A small square picture: the tree's level pictures and the grid's padlocks.
void Add_Picture(TImageList& list, TColor fill, TColor frame, bool shackle = false) {
  // The white background is painted first; for a padlock the open shackle frame is drawn with a
  // clear brush, and the solid body drawn after it covers its lower part.
  TBitmap b(16, 16);
  TCanvas& c = b.Canvas();
  c.Brush.Color = clWhite;
  c.FillRect(Rect(0, 0, 16, 16));
  c.Pen.Color = frame;
  if (shackle) {
    c.Brush.Style = bsClear;
    c.Rectangle(5, 1, 11, 9);
    c.Brush.Style = bsSolid;
  }
  c.Brush.Color = fill;
  c.Rectangle(shackle ? 3 : 2, shackle ? 7 : 2, shackle ? 13 : 14, 14);
  // Add appends, so the call order sets each picture's index in the list.
  list.Add(b);
}

}  // namespace

TFScanDecode::TFScanDecode() : Title(this) {
  Name = "FScanDecode";
  // Only the first instance registers itself in the global, so a second window leaves the first
  // one reachable.
  if (!FScanDecode) FScanDecode = this;
  DialogLook(this);
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetClientWidth(760);
  SetClientHeight(523);

  // Call order fixes the indices: tree pictures 0 slave, 1 record, 2 detail; grid pictures 0
  // encrypted, 1 readable.
  Add_Picture(IL_Tree1, TColor(0x00C0FF), clMaroon);      // a slave or meter
  Add_Picture(IL_Tree1, TColor(0xFFC080), clNavy);        // a record
  Add_Picture(IL_Tree1, clSilver, clGray);                // a detail line
  Add_Picture(IL_Wireless_Table, clRed, clMaroon, true);  // encrypted
  Add_Picture(IL_Wireless_Table, clLime, clGreen, true);  // readable

  // Hidden counter on the title panel; T_InScanTimer writes the cyclic-scan error count into it.
  Label1 = new TLabel(Title.P_Title);
  Label1->SetBounds(600, 20, 60, 16);
  Label1->SetVisible(false);

  P_Button = new TPanel(this);
  P_Button->SetAlign(alBottom);
  P_Button->SetHeight(44);
  P_Button->SetBevelOuter(bvNone);
  // All six buttons share BtnClick, which tells them apart by the sender pointer.
  for (TFaceButton** b :
       {&Btn_StartScan, &Btn_StopScan, &Btn_AbortScan, &Btn_NewScan, &Btn_SaveConf, &Btn_SaveConfManual}) {
    *b = MakeButton(P_Button);
    (*b)->OnClick = [this](TObject* s) { BtnClick(s); };
  }
  Btn_SaveConfManual->SetWidth(150);

  P_Main = new TPanel(this);
  P_Main->SetAlign(alClient);
  P_Main->SetBevelOuter(bvNone);

  // Both result panels start hidden and unaligned; Form_Style swaps them with P_Main, so at most
  // one of the three fills the client area.
  P_TreeView = new TPanel(this);
  P_TreeView->SetBevelOuter(bvNone);
  P_TreeView->SetVisible(false);
  L_ScanProgress = new TLabel(P_TreeView);
  L_ScanProgress->SetBounds(16, 8, 200, 16);
  L_Num_Slave = new TLabel(P_TreeView);
  L_Num_Slave->SetBounds(220, 8, 60, 16);
  L_AvailableDevice = new TLabel(P_TreeView);
  L_AvailableDevice->SetBounds(16, 32, 200, 16);

  P_View_Wireless = new TPanel(this);
  P_View_Wireless->SetBevelOuter(bvNone);
  P_View_Wireless->SetVisible(false);
  // An 8-pixel spacer on top, then the grid aligned to the top, a splitter that resizes the grid's
  // height, and the tree filling the rest; FormCreate sets the grid to 200.
  P_W_Title = new TPanel(P_View_Wireless);
  P_W_Title->SetAlign(alTop);
  P_W_Title->SetHeight(8);
  P_W_Title->SetBevelOuter(bvNone);
  P_W_Table = new TPanel(P_View_Wireless);
  P_W_Table->SetAlign(alTop);
  P_W_Table->SetBevelOuter(bvNone);
  Build_Wireless_Grid(P_W_Table);
  Splitter1 = new TSplitter(P_View_Wireless);
  Splitter1->SetAlign(alTop);
  P_W_Tree = new TPanel(P_View_Wireless);
  P_W_Tree->SetAlign(alClient);
  P_W_Tree->SetBevelOuter(bvNone);

  // Disabled until a scan starts; the handler polls the worker once per second.
  T_InScan = new TTimer(this);
  T_InScan->SetEnabled(false);
  T_InScan->SetInterval(1000);
  T_InScan->OnTimer = [this](TObject* s) { T_InScanTimer(s); };
  PopupMenu1 = new TPopupMenu(this);
  Ciclic1 = PopupMenu1->Add("Scan Cyclic", [this](TObject* s) { Ciclic1Click(s); });

  // The settings controls are built on demand; anything that reads them must go through
  // EnsureControls or check ControlsMade.
  DeferControls([this] { MakeControls(); });
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

// Creates the settings controls at top 0 and hooks their events; Move_Object_Type_Form places
// them. The texts cached by an earlier Set_Lang are applied at the end.
void TFScanDecode::MakeControls() {
  L_ScanMethod = MakeLabel(P_Main);
  CB_ScanMethod = MakeList(P_Main, {});
  L_ScanBy = MakeLabel(P_Main);
  CB_ScanBy = MakeList(P_Main, {});
  L_HardwareType = MakeLabel(P_Main);
  CB_HardwareType = MakeList(P_Main, {});
  L_IP = MakeLabel(P_Main);
  // Default address, which FormShow overwrites from the project parameter file when it holds
  // matching keys.
  E_IP1 = MakeEdit(P_Main, "192", 57);
  E_IP2 = MakeEdit(P_Main, "168", 57);
  E_IP3 = MakeEdit(P_Main, "2", 57);
  E_IP4 = MakeEdit(P_Main, "205", 57);
  L_IP_Dot1 = MakeLabel(P_Main, 6);
  L_IP_Dot2 = MakeLabel(P_Main, 6);
  L_IP_Dot3 = MakeLabel(P_Main, 6);
  for (TLabel* dot : {L_IP_Dot1, L_IP_Dot2, L_IP_Dot3}) dot->SetCaption(".");
  L_ComPort = MakeLabel(P_Main);
  CB_ComPort = MakeList(P_Main, {}, 100);
  Btn_COM_List = new TFaceButton(P_Main);
  Btn_COM_List->SetBounds(0, 0, 27, 27);
  UseDialogButtonLook(Btn_COM_List);
  Btn_COM_List->SetHint("Update COM Ports List");
  Btn_COM_List->OnClick = [this](TObject* s) { Btn_COM_ListClick(s); };
  L_Port = MakeLabel(P_Main);
  E_Port = MakeEdit(P_Main, "502");
  L_MBus_ParGen = MakeLabel(P_Main, 400);
  L_MBus_Baud = MakeLabel(P_Main);
  CB_MBus_Baud = MakeList(P_Main, {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"}, 100);
  // Index 3 is "2400", the same value StartScan falls back to when the text is not a number.
  CB_MBus_Baud->SetItemIndex(3);
  L_MBus_Parity = MakeLabel(P_Main);
  CB_MBus_Parity = MakeList(P_Main, {"NONE", "EVEN", "ODD"}, 100);
  // Index 1 selects "EVEN"; the index, not the text, is what goes to the worker and the saved
  // file.
  CB_MBus_Parity->SetItemIndex(1);
  L_wMBus_Mode = MakeLabel(P_Main);
  CB_wMBus_Mode = MakeList(P_Main, {"S", "T", "N1", "N2", "C"}, 100);
  L_wMBus_Radio_Channel = MakeLabel(P_Main);
  // The list index is passed to the worker unchanged, so the item order must match what the worker
  // expects.
  CB_wMBus_Radio_Channel =
      MakeList(P_Main, {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps", "2b @ 2400 bps", "3a @ 4800 bps",
                        "3b @ 4800 bps", "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"});
  CB_wMBus_Radio_Channel->SetDropDownCount(9);
  L_Option_Scan = MakeLabel(P_Main, 400);
  CB_Opt_App_Reset = MakeCheck(P_Main);
  CB_Opt_SND_NKE = MakeCheck(P_Main);
  L_Opt_Cut_After = MakeLabel(P_Main);
  E_Opt_Cut_After = MakeEdit(P_Main, "3");
  CB_Opt_Use_Fix_C_Field = MakeCheck(P_Main);
  CB_Opt_Use_Fix_C_Field->SetWidth(140);
  // Its index becomes the uint8 passed to Start_Scan: 0 for "0x5X", 1 for "0x7X".
  CB_Opt_Use_Fix_C_Field_Value = MakeList(P_Main, {"0x5X", "0x7X"}, 80);
  CB_Opt_Check_BCD_to_Int = MakeCheck(P_Main);
  CB_Opt_Enable_Remote_Scan = MakeCheck(P_Main);
  // Any of these five lists re-runs the whole layout, because a scan method or hardware change
  // adds or removes rows.
  for (TComboBox* c : {CB_HardwareType, CB_MBus_Baud, CB_MBus_Parity, CB_ScanBy, CB_ScanMethod})
    c->OnChange = [this](TObject* s) { CB_HardwareTypeChange(s); };
  for (TEdit* e : {E_IP1, E_IP2, E_IP3, E_IP4})
    e->OnKeyPress = [this](TObject* s, TKeyChar& k) { KeyPress(s, k); };
  LB_AvailableDevice = new TListBox(P_TreeView);
  LB_AvailableDevice->Name = "LB_AvailableDevice";
  LB_AvailableDevice->SetBounds(16, 52, 400, 320);
  // Owner-drawn so that LB_AvailableDeviceDrawItem can colour lines and split off the not-found
  // mark.
  LB_AvailableDevice->SetStyle(lbOwnerDrawFixed);
  LB_AvailableDevice->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState s) {
    LB_AvailableDeviceDrawItem(c, i, r, s);
  };
  Build_Trees(P_TreeView, P_W_Tree);
  // Texts are applied only if Set_Lang already filled the cache; otherwise Set_Lang applies them
  // itself once the controls exist.
  if (!settingTexts_.empty()) SetSettingTexts();
}

// at() throws std::out_of_range for an id missing from kSettingTexts, or for any id before
// Set_Lang has run.
const std::string& TFScanDecode::SettingText(int id) const { return settingTexts_.at(id); }

TFScanDecode::~TFScanDecode() {
  *self_ = nullptr;
  if (TR_ScanDecode) {
    // Close with no wait and no message pump, then tell the worker thread to end.
    TR_ScanDecode->Close_Scan(0, nullptr);
    TR_ScanDecode->Terminate();
  }
  Clear_Tree(VST);
  Clear_Tree(VST_Wireless);
  if (FScanDecode == this) FScanDecode = nullptr;
}

namespace {

// The dialog the program created, or one of the window's own when it has none.
template <class Dialog>
Dialog* Program_Or_Own(Dialog* program, std::unique_ptr<Dialog>& own) {
  // Uses the program's dialog when one exists and is not this window's own copy; otherwise the own
  // copy is created and DoCreate'd once, then reused for the window's lifetime.
  if (program && program != own.get()) return program;
  if (!own) {
    own = std::make_unique<Dialog>();
    own->DoCreate();
  }
  return own.get();
}

}  // namespace

TFInsertKeyWireless* TFScanDecode::KeyDialog() { return Program_Or_Own(FInsertKeyWireless, ownKey_); }
TFScanModbusStart* TFScanDecode::StartDialog() { return Program_Or_Own(FScanModbusStart, ownStart_); }
TFModbusStartAdd_SD* TFScanDecode::PerNodeDialog() { return Program_Or_Own(FModbusStartAdd_SD, ownPerNode_); }

void TFScanDecode::FormCreate(TObject*) {
  // The worker exists only from OnCreate on, so every method that uses TR_ScanDecode must run
  // after it.
  TR_ScanDecode = std::make_unique<TMBusScanDecode>();
  // Lets the worker ask the window whether a tree item is checked.
  TR_ScanDecode->Tree_Node_Checked = [this](const void* item) { return Tree_Item_Checked(item); };
  TR_ScanDecode->Start();
  // Form_Type 0 hides the scan method row, and Wireless_Method is then false whatever the list
  // says.
  Form_Type = 0;
  if (ControlsMade()) CB_ScanMethod->SetItemIndex(0);
  Colomns_Width_Init();
  P_W_Table->SetHeight(200);
  Set_Lang();
}

namespace {

// The settings' texts, taken when the window is texted.
constexpr int kSettingTexts[] = {ids::L_ScanBy,
                                 ids::ScanBy_Primary,
                                 ids::ScanBy_Secondary,
                                 ids::L_HardwareType,
                                 ids::Hardware_Ethernet,
                                 ids::Hardware_Serial,
                                 ids::L_IP,
                                 ids::L_ComPort,
                                 ids::L_MBus_ParGen,
                                 ids::L_MBus_Baud,
                                 ids::L_MBus_Parity,
                                 ids::L_Option_Scan,
                                 ids::CB_Opt_App_Reset,
                                 ids::CB_Opt_SND_NKE,
                                 ids::L_Opt_Cut_After,
                                 ids::L_ScanMethod,
                                 ids::Method_Wired,
                                 ids::Method_Wireless,
                                 ids::L_wMBus_Mode,
                                 ids::L_wMBus_Radio_Channel,
                                 ids::L_Port,
                                 ids::CB_Opt_Use_Fix_C_Field,
                                 ids::CB_Opt_Check_BCD_to_Int,
                                 ids::CB_Opt_Enable_Remote_Scan};

}  // namespace

// Captions of controls made in the constructor are set at once; the texts for the deferred
// settings controls go into settingTexts_.
void TFScanDecode::Set_Lang() {
  SetCaption(Lang_Text(ids::Caption));
  Title.L_SW_Code->SetCaption(Lang_Text(ids::L_SW_Code));
  Title.L_SW_Desc->SetCaption(Lang_Text(ids::L_SW_Desc));
  L_ScanProgress->SetCaption(Lang_Text(ids::Scan_In_Progress));
  L_AvailableDevice->SetCaption(Lang_Text(ids::L_AvailableDevice));
  Btn_StartScan->SetCaption(Lang_Text(ids::Btn_StartScan));
  Btn_StopScan->SetCaption(Lang_Text(ids::Btn_StopScan));
  Btn_AbortScan->SetCaption(Lang_Text(ids::Btn_AbortScan));
  Btn_NewScan->SetCaption(Lang_Text(ids::Btn_NewScan));
  Btn_SaveConf->SetCaption(Lang_Text(ids::Btn_SaveConf));
  Btn_SaveConfManual->SetCaption(Lang_Text(ids::Btn_SaveConfManual));
  // Settings made later show the texts of this call, as if made now.
  settingTexts_.clear();
  // Each id is looked up once here, so SettingText never calls Lang_Text itself.
  for (int id : kSettingTexts) settingTexts_[id] = Lang_Text(id);
  if (ControlsMade()) SetSettingTexts();
}

// fill resets each list to its first item, so re-texting drops the user's choice, e.g. a wireless
// scan method at index 1 becomes wired at 0. The layout is not re-run here.
void TFScanDecode::SetSettingTexts() {
  auto fill = [this](TComboBox* c, std::initializer_list<int> texts) {
    c->Items().Clear();
    for (int t : texts) c->Items().Add(SettingText(t));
    c->SetItemIndex(0);
  };
  L_ScanBy->SetCaption(SettingText(ids::L_ScanBy));
  fill(CB_ScanBy, {ids::ScanBy_Primary, ids::ScanBy_Secondary});
  L_HardwareType->SetCaption(SettingText(ids::L_HardwareType));
  fill(CB_HardwareType, {ids::Hardware_Ethernet, ids::Hardware_Serial});
  L_IP->SetCaption(SettingText(ids::L_IP));
  L_ComPort->SetCaption(SettingText(ids::L_ComPort));
  L_MBus_ParGen->SetCaption(SettingText(ids::L_MBus_ParGen));
  L_MBus_Baud->SetCaption(SettingText(ids::L_MBus_Baud));
  L_MBus_Parity->SetCaption(SettingText(ids::L_MBus_Parity));
  L_Option_Scan->SetCaption(SettingText(ids::L_Option_Scan));
  CB_Opt_App_Reset->SetCaption(SettingText(ids::CB_Opt_App_Reset));
  CB_Opt_SND_NKE->SetCaption(SettingText(ids::CB_Opt_SND_NKE));
  L_Opt_Cut_After->SetCaption(SettingText(ids::L_Opt_Cut_After));
  L_ScanMethod->SetCaption(SettingText(ids::L_ScanMethod));
  fill(CB_ScanMethod, {ids::Method_Wired, ids::Method_Wireless});
  L_wMBus_Mode->SetCaption(SettingText(ids::L_wMBus_Mode));
  L_wMBus_Radio_Channel->SetCaption(SettingText(ids::L_wMBus_Radio_Channel));
  L_Port->SetCaption(SettingText(ids::L_Port));
  CB_Opt_Use_Fix_C_Field->SetCaption(SettingText(ids::CB_Opt_Use_Fix_C_Field));
  CB_Opt_Check_BCD_to_Int->SetCaption(SettingText(ids::CB_Opt_Check_BCD_to_Int));
  CB_Opt_Enable_Remote_Scan->SetCaption(SettingText(ids::CB_Opt_Enable_Remote_Scan));
}

// Order matters: controls must exist before the layout is computed, and the layout before
// Form_Style(1) shows the settings panel.
void TFScanDecode::FormShow(TObject*) {
  EnsureControls();
  Move_Object_Type_Form();
  Update_List_of_COM_Port();
  TR_ScanDecode->Set_Run_Event(true);
  TParGen_Values values;
  std::string error;
  const ParGenLoadResult parGen = Read_ParGen_File(App_State.Project_File_Paths[kFile_ParGen], values, error);
  // An unreadable file shows the error and returns without Form_Style(1); other results besides
  // Loaded just skip the address fill.
  if (parGen == ParGenLoadResult::Unreadable) {
    Application->ShowException(error);
    return;
  }
  if (parGen == ParGenLoadResult::Loaded) {
    // The key prefix depends on the device code, and keys are prefix plus 1 to 4. For code 6 these
    // are "BACnet_IP1".."BACnet_IP4"; a missing key leaves its edit unchanged.
    const char* prefix = "IP_";
    switch (XML_Code_Dev) {
      case 15:
        prefix = "Modbus_TCP_Slave_IP";
        break;
      case 11:
      case 17:
      case 20:
        prefix = "PROFINET_IP";
        break;
      case 6:
        prefix = "BACnet_IP";
        break;
      case 10:
      case 16:
      case 19:
        prefix = "Eth_IP";
        break;
      case 18:
        prefix = "Ethernet_IP";
        break;
      default:
        break;
    }
    TEdit* edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i)
      if (const std::string* t = values.Find(prefix + std::to_string(i + 1))) edits[i]->SetCaption(*t);
  }
  Form_Style(1);
}

void TFScanDecode::FormClose(TObject*, TCloseAction&) {
  // The timer is stopped first so T_InScanTimer cannot switch panels or restart a cyclic scan
  // while Close_Scan pumps messages.
  T_InScan->SetEnabled(false);
  // The end steps take the gateway out of its analyzer or configuration mode;
  // a gateway that does not answer is not waited for past the bound.
  TR_ScanDecode->Close_Scan(Close_Wait_ms, [] { Application->ProcessMessages(); });
}

bool TFScanDecode::Wireless_Method() const {
  // const_cast only to allow the lazy creation of the controls this check reads.
  const_cast<TFScanDecode*>(this)->EnsureControls();
  return Form_Type == 1 && CB_ScanMethod->ItemIndex() == 1;
}

// The field sits 3 pixels above its label so their texts line up; headings and check boxes pass
// nullptr.
void TFScanDecode::Place_Row(TControl* label, TControl* field, int top) {
  label->SetTop(top);
  label->SetVisible(true);
  if (field) {
    field->SetTop(top - 3);
    field->SetVisible(true);
  }
}

// Rows are 24 pixels apart and sections 32. Wired with Form_Type 1: method 11, ScanBy 43, hardware
// 75, address 99, heading 131, baud 155. Wireless over Ethernet: method 11, hardware 43, address
// 67, port 91, heading 123, mode 155.
void TFScanDecode::Move_Object_Type_Form() {
  EnsureControls();
  const bool wireless = Wireless_Method();
  for (TControl* c : {static_cast<TControl*>(L_ScanMethod), static_cast<TControl*>(L_ScanBy),
                      static_cast<TControl*>(L_HardwareType)})
    c->SetLeft(kSectionLeft);
  for (TControl* c : {static_cast<TControl*>(L_MBus_ParGen), static_cast<TControl*>(L_Option_Scan)})
    c->SetLeft(kSectionLeft);
  int h;
  if (Form_Type == 0) {
    SetClientHeight(523);
    Set_Shown({L_ScanMethod, CB_ScanMethod}, false);
    Place_Row(L_ScanBy, CB_ScanBy, 11);
    h = 43;
  } else {
    SetClientHeight(571);
    Place_Row(L_ScanMethod, CB_ScanMethod, 11);
    if (wireless) {
      Set_Shown({L_ScanBy, CB_ScanBy}, false);
      h = 43;
    } else {
      Place_Row(L_ScanBy, CB_ScanBy, 43);
      h = 75;
    }
  }
  Place_Row(L_HardwareType, CB_HardwareType, h);
  int last = h + 24;
  // Both labels get the row's top before Move_Object_Select_Hardware, which reads L_IP's top to
  // place whichever row is shown.
  L_IP->SetTop(last);
  L_ComPort->SetTop(last);
  Move_Object_Select_Hardware();
  // Anything but index 1 counts as Ethernet, including no selection (-1).
  const bool ethernet = CB_HardwareType->ItemIndex() != 1;
  if (Form_Type == 1 && wireless && ethernet) {
    last = h + 48;
    Place_Row(L_Port, E_Port, last);
    // Codes 12, 15 and 18 get port 10001, and only 12 and 15 lock it; for other codes the edit
    // keeps its text, initially 502.
    if (XML_Code_Dev == 12 || XML_Code_Dev == 15 || XML_Code_Dev == 18) E_Port->SetCaption("10001");
    E_Port->SetReadOnly(XML_Code_Dev == 12 || XML_Code_Dev == 15);
  } else {
    Set_Shown({L_Port, E_Port}, false);
  }
  // Form_Type 0 always starts the serial section at 99, which equals the address row (67) plus 32.
  const int v = Form_Type == 0 ? 99 : last + 32;
  Place_Row(L_MBus_ParGen, nullptr, v);
  if (!wireless) {
    Place_Row(L_MBus_Baud, CB_MBus_Baud, v + 24);
    Place_Row(L_MBus_Parity, CB_MBus_Parity, v + 48);
    Place_Row(L_Option_Scan, nullptr, v + 80);
    Place_Row(CB_Opt_App_Reset, nullptr, v + 104);
    Place_Row(CB_Opt_SND_NKE, nullptr, v + 128);
    Place_Row(L_Opt_Cut_After, E_Opt_Cut_After, v + 152);
    Place_Row(CB_Opt_Use_Fix_C_Field, nullptr, v + 176);
    // The value list shares the row of its 140-wide check box, 3 pixels higher, at the field
    // column.
    CB_Opt_Use_Fix_C_Field_Value->SetBounds(kFieldLeft, v + 173, 80, 21);
    CB_Opt_Use_Fix_C_Field_Value->SetVisible(true);
    Place_Row(CB_Opt_Check_BCD_to_Int, nullptr, v + 200);
    Place_Row(CB_Opt_Enable_Remote_Scan, nullptr, v + 224);
    Set_Shown({L_wMBus_Mode, CB_wMBus_Mode, L_wMBus_Radio_Channel, CB_wMBus_Radio_Channel}, false);
  } else {
    Place_Row(L_wMBus_Mode, CB_wMBus_Mode, v + 32);
    Place_Row(L_wMBus_Radio_Channel, CB_wMBus_Radio_Channel, v + 56);
    Place_Row(L_Option_Scan, nullptr, v + 88);
    Place_Row(CB_Opt_Check_BCD_to_Int, nullptr, v + 112);
    Place_Row(CB_Opt_Enable_Remote_Scan, nullptr, v + 136);
    Set_Shown({L_MBus_Baud, CB_MBus_Baud, L_MBus_Parity, CB_MBus_Parity, CB_Opt_App_Reset, CB_Opt_SND_NKE,
               L_Opt_Cut_After, E_Opt_Cut_After, CB_Opt_Use_Fix_C_Field, CB_Opt_Use_Fix_C_Field_Value},
              false);
  }
}

// Shows either the four address edits or the COM row at L_IP's top. Edits are 66 apart (57 wide
// plus a 9 gap), and each dot sits 4 pixels past an edit's right edge, e.g. 176+57+4=237.
void TFScanDecode::Move_Object_Select_Hardware() {
  EnsureControls();
  const bool serial = CB_HardwareType->ItemIndex() == 1;
  const int top = L_IP->Top();
  Set_Shown({L_IP, E_IP1, E_IP2, E_IP3, E_IP4, L_IP_Dot1, L_IP_Dot2, L_IP_Dot3}, !serial);
  Set_Shown({L_ComPort, CB_ComPort, Btn_COM_List}, serial);
  if (serial) {
    L_ComPort->SetBounds(kLabelLeft, top, L_ComPort->Width(), L_ComPort->Height());
    CB_ComPort->SetBounds(kFieldLeft, top - 3, CB_ComPort->Width(), CB_ComPort->Height());
    // The refresh button sits 6 pixels right of the list and 6 pixels higher.
    Btn_COM_List->SetBounds(kFieldLeft + CB_ComPort->Width() + 6, top - 6, Btn_COM_List->Width(),
                            Btn_COM_List->Height());
    return;
  }
  L_IP->SetLeft(kLabelLeft);
  const int lefts[] = {176, 242, 308, 374}, dots[] = {237, 303, 369};
  TEdit* edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
  TLabel* labels[] = {L_IP_Dot1, L_IP_Dot2, L_IP_Dot3};
  for (int i = 0; i < 4; ++i) edits[i]->SetBounds(lefts[i], top - 3, 57, 21);
  for (int i = 0; i < 3; ++i) labels[i]->SetBounds(dots[i], top, 6, 16);
}

void TFScanDecode::CB_HardwareTypeChange(TObject*) { Move_Object_Type_Form(); }

// Index 1 shows the settings; 2 and 3 show a wired scan running and ended; 4 and 5 show a wireless
// scan running and ended. Every call also disables the hardware list and resets it to index 0, and
// hides all six buttons first, so any other index leaves the bar empty.
void TFScanDecode::Form_Style(int Index) {
  EnsureControls();
  CB_HardwareType->SetEnabled(false);
  CB_HardwareType->SetItemIndex(0);
  Set_Shown({Btn_StartScan, Btn_StopScan, Btn_AbortScan, Btn_NewScan, Btn_SaveConf, Btn_SaveConfManual},
            false);
  auto results = [&](TPanel* shown) {
    // The settings stay as they were, covered by the results.
    P_Main->SetAlign(alNone);
    P_Main->SetVisible(false);
    for (TPanel* p : {P_TreeView, P_View_Wireless}) {
      p->SetVisible(p == shown);
      p->SetAlign(p == shown ? alClient : alNone);
    }
    shown->BringToFront();
  };
  auto running = [&] {
    Btn_StopScan->SetLeft(kButtonLeft);
    Btn_AbortScan->SetLeft(Btn_StopScan->Left() + Btn_StopScan->Width() + kButtonGap);
    Set_Shown({Btn_StopScan, Btn_AbortScan}, true);
  };
  // The save button's position uses the stop button's width, which equals its own because both
  // come from MakeButton. perNode decides whether the manual save is offered.
  auto ended = [&](bool perNode) {
    Btn_NewScan->SetLeft(kButtonLeft);
    Btn_SaveConf->SetLeft(kButtonLeft + Btn_StopScan->Width() + kButtonGap);
    Btn_SaveConfManual->SetLeft(Btn_SaveConf->Left() + Btn_SaveConf->Width() + kButtonGap);
    Set_Shown({Btn_NewScan, Btn_SaveConf}, true);
    Btn_SaveConfManual->SetVisible(perNode);
  };
  switch (Index) {
    case 1:
      for (TPanel* p : {P_TreeView, P_View_Wireless}) {
        p->SetVisible(false);
        p->SetAlign(alNone);
      }
      P_Main->SetAlign(alClient);
      P_Main->SetVisible(true);
      P_Main->BringToFront();
      Btn_StartScan->SetLeft(kButtonLeft);
      Btn_StartScan->SetVisible(true);
      break;
    case 2:
      running();
      results(P_TreeView);
      L_ScanProgress->SetCaption(Lang_Text(ids::Scan_In_Progress));
      Set_Shown({L_AvailableDevice, LB_AvailableDevice}, true);
      // The slave tree stays hidden while a scan runs; only the live device list shows.
      Set_Shown({L_Num_Slave, Tree_Control(VST)}, false);
      break;
    case 3:
      // Wired results offer the manual save except for codes 6, 11, 15 and 20; wireless results
      // offer it except for code 15.
      ended(!(XML_Code_Dev == 6 || XML_Code_Dev == 11 || XML_Code_Dev == 15 || XML_Code_Dev == 20));
      results(P_TreeView);
      L_ScanProgress->SetCaption(Lang_Text(ids::Number_Of_Slaves));
      Set_Shown({L_Num_Slave, Tree_Control(VST)}, true);
      Set_Shown({L_AvailableDevice, LB_AvailableDevice}, false);
      break;
    case 4:
      running();
      results(P_View_Wireless);
      break;
    case 5:
      ended(XML_Code_Dev != 15);
      results(P_View_Wireless);
      break;
    default:
      break;
  }
}

void TFScanDecode::BtnClick(TObject* Sender) {
  if (Sender == Btn_StartScan) Select_Scan();
  else if (Sender == Btn_StopScan) StopScan();
  else if (Sender == Btn_AbortScan) AbortScan();
  else if (Sender == Btn_NewScan) NewScan();
  else if (Sender == Btn_SaveConf) Select_SaveXML(0);
  else if (Sender == Btn_SaveConfManual) Select_SaveXML(1);
}

void TFScanDecode::Select_Scan() {
  if (Wireless_Method()) StarScanWireless();
  else StartScan();
}

void TFScanDecode::StartScan() {
  EnsureControls();
  // Only one scan at a time; a running one is reported and left alone.
  if (TR_ScanDecode->InScan()) {
    MessageDlg(Lang_Text(ids::Msg_Scan_Running), mtError, mbOK);
    return;
  }
  Cancel_Device_List();
  const TScanType scan = CB_ScanBy->ItemIndex() == 1 ? saSecondaryAddress : saPrimaryAddress;
  const bool serial = CB_HardwareType->ItemIndex() == 1;
  // A serial target uses the device path form, so "COM12" becomes "\\.\COM12". An Ethernet target
  // joins the four edits with dots, without checking them.
  const std::string target =
      serial ? "\\\\.\\" + CB_ComPort->Text()
             : E_IP1->Text() + "." + E_IP2->Text() + "." + E_IP3->Text() + "." + E_IP4->Text();
  // Non-numeric text falls back to 2400 baud and a cut-after of 3.
  const int baud = StrToIntDef(CB_MBus_Baud->Text(), 2400);
  const int cutAfter = StrToIntDef(E_Opt_Cut_After->Text(), 3);
  LB_AvailableDevice->Items().Clear();
  LB_AvailableDevice->SetVisible(true);
  // The scan output starts empty, so a save after this scan only sees its devices.
  TR_ScanDecode->SaveXMLFile.clear();
  TR_ScanDecode->Start_Scan(
      scan, serial ? shSerial : shEthernet, target, baud, CB_MBus_Parity->ItemIndex(),
      CB_Opt_App_Reset->Checked(), CB_Opt_SND_NKE->Checked(), cutAfter, CB_Opt_Use_Fix_C_Field->Checked(),
      uint8_t(CB_Opt_Use_Fix_C_Field_Value->ItemIndex()), CB_Opt_Enable_Remote_Scan->Checked(),
      [self = std::weak_ptr<TFScanDecode*>(self_)](int kind, int value, int found, int scanType) {
        // A report queued before the window went is dropped.
        if (auto w = self.lock(); w && *w) (*w)->Add_Device_List_Line(kind, value, found, scanType);
      });
  // The panel switches before the timer starts, so the first poll a second later finds the running
  // view.
  Form_Style(2);
  T_InScan->SetEnabled(true);
}

void TFScanDecode::StarScanWireless() {
  EnsureControls();
  if (TR_ScanDecode->InScan()) {
    MessageDlg(Lang_Text(ids::Msg_Scan_Running), mtError, mbOK);
    return;
  }
  // Non-numeric text becomes -1 and fails the range check, as does anything above 65535.
  const int port = StrToIntDef(E_Port->Text(), -1);
  if (port < 0 || port > 65535) {
    MessageDlg(Lang_Text(ids::Msg_Port), mtError, mbOK);
    return;
  }
  Cancel_Device_List_Wireless();
  const std::string address = E_IP1->Text() + "." + E_IP2->Text() + "." + E_IP3->Text() + "." + E_IP4->Text();
  // List index to worker mode: "S" 1, "T" 5, "N1" 15, "N2" 17, "C" 11; an index outside 0..4 falls
  // back to 1.
  static const int modes[] = {1, 5, 15, 17, 11};
  const int m = CB_wMBus_Mode->ItemIndex();
  const int mode = m >= 0 && m < 5 ? modes[m] : 1;
  Cancel_Grid_Wireless();
  std::weak_ptr<TFScanDecode*> self = self_;
  TR_ScanDecode->Start_Scan_Wireless(
      shEthernet, address, uint16_t(port), mode, CB_wMBus_Radio_Channel->ItemIndex(),
      CB_Opt_Enable_Remote_Scan->Checked(),
      [this, self](int index, TSlave_wMBus* meter) {
        // this is used only after the weak pointer proves the window still exists.
        if (auto w = self.lock(); w && *w) Show_Wireless_Slave_Row(index, meter);
      },
      false);
  Form_Style(4);
  T_InScan->SetEnabled(true);
}

// Stop and abort both act only while a scan runs; the timer notices the end and switches panels.
void TFScanDecode::StopScan() {
  if (TR_ScanDecode->InScan()) TR_ScanDecode->Stop_Scan();
}

void TFScanDecode::AbortScan() {
  if (TR_ScanDecode->InScan()) TR_ScanDecode->Abort_Scan();
}

// Clears the wired results and returns to the settings view.
void TFScanDecode::NewScan() {
  Cancel_Device_List();
  Form_Style(1);
}

void TFScanDecode::Cancel_Device_List() {
  Clear_MBus_Slave_List();
  Clear_Tree(VST);
}

void TFScanDecode::T_InScanTimer(TObject*) {
  EnsureControls();
  // Disabled on entry and re-enabled only while scanning, so a modal message below cannot let the
  // handler run again underneath itself.
  T_InScan->SetEnabled(false);
  if (TR_ScanDecode->InScan()) {
    T_InScan->SetEnabled(true);
    return;
  }
  // Result 2 reports a missing analyzer and returns to the settings. Otherwise the scan method
  // list, not Form_Type, picks the wireless or wired results.
  if (TR_ScanDecode->Result() == 2) {
    MessageDlg(Lang_Text(ids::Msg_No_Analyzer), mtError, mbOK);
    Form_Style(1);
  } else if (CB_ScanMethod->ItemIndex() == 1) {
    Form_Style(5);
  } else {
    Form_Style(3);
    Show_Slave_in_Tree();
  }
  // Any count other than 30 raises the error counter shown in Label1. A new scan then starts at
  // once, for as long as Cyclic_Scan stays set.
  if (Cyclic_Scan) {
    const size_t found = Wireless_Method() ? WMBus_Slave_Count() : MBus_Slave_Count();
    if (found != 30) {
      ++Error_Cyclic;
      Label1->SetCaption(std::to_string(Error_Cyclic));
    }
    Select_Scan();
  }
}

void TFScanDecode::Ciclic1Click(TObject*) {
  Cyclic_Scan = true;
  Error_Cyclic = 0;
  Select_Scan();
}

// Kinds 1 and 3 add start and finish lines unless Scan is 1, and kind 2 adds an ID. With Scan 1,
// value 5 not found gives "ID = 5\t[NOT FOUND]"; otherwise the value is shown as 8 hex digits.
void TFScanDecode::Add_Device_List_Line(int Kind, int Value, int Found, int Scan) {
  EnsureControls();
  TStrings& items = LB_AvailableDevice->Items();
  switch (Kind) {
    case 1:
      if (Scan != 1) items.Add(Lang_Text(ids::Start_Secondary));
      break;
    case 2:
      if (Scan == 1) items.Add("ID = " + std::to_string(Value) + "\t" + (Found == 0 ? "[NOT FOUND]" : ""));
      else items.Add("ID = " + IntToHex(uint32_t(Value), 8));
      break;
    case 3:
      if (Scan != 1) items.Add(Lang_Text(ids::Finish_Secondary));
      break;
    default:
      break;
  }
  // Scrolls so the newest line is visible.
  LB_AvailableDevice->SetTopIndex(items.Count() - 1);
}

// Lines without the not-found mark are drawn whole in blue. Marked lines are red: the first 70
// pixels show the trimmed text before '[', and the rest shows the text from one character before
// it. For "ID = 5\t[NOT FOUND]" that is "ID = 5" and, once the tab is trimmed, "[NOT FOUND]".
void TFScanDecode::LB_AvailableDeviceDrawItem(TWinControl*, int Index, const TRect& Rect, TOwnerDrawState) {
  TCanvas& c = LB_AvailableDevice->Canvas();
  const std::string line = LB_AvailableDevice->Items().Get(Index);
  const size_t mark = line.find("[NOT FOUND]");
  if (mark == std::string::npos) {
    c.Font.SetColor(clBlue);
    c.TextOut(Rect.Left, Rect.Top, line);
    return;
  }
  c.Font.SetColor(clRed);
  const size_t bracket = line.find('[');
  const TRect first = {Rect.Left, Rect.Top, Rect.Left + 70, Rect.Bottom};
  c.TextRect(first, first.Left, first.Top, Trim(line.substr(0, bracket)));
  // The second box ends at Rect.Right - 1, since Left + 70 + width - 71 simplifies to that.
  const TRect second = {Rect.Left + 70, Rect.Top, Rect.Left + 70 + (Rect.Right - Rect.Left) - 71,
                        Rect.Bottom};
  c.TextRect(second, second.Left, second.Top, Trim(line.substr(bracket > 0 ? bracket - 1 : 0)));
}

void TFScanDecode::KeyPress(TObject* Sender, TKeyChar& Key) {
  EnsureControls();
  // Only '.' is handled: it moves from one address part to the next and is always swallowed, even
  // in the last edit, so no edit ever holds a dot.
  if (Key != '.') return;
  TEdit* next = Sender == E_IP1 ? E_IP2 : Sender == E_IP2 ? E_IP3 : Sender == E_IP3 ? E_IP4 : nullptr;
  if (next && next->CanFocus()) {
    next->SetFocus();
    next->SelectAll();  // an edit entered selects its text, so the next part is typed over
  }
  Key = 0;
}

void TFScanDecode::Update_List_of_COM_Port() {
  EnsureControls();
  CB_ComPort->Items().Clear();
  // Each entry is prefixed with "COM", so a returned "3" shows as "COM3"; the first port is
  // selected when any exist.
  for (const std::string& n : Get_COM_Port_List()) CB_ComPort->Items().Add("COM" + n);
  if (CB_ComPort->Items().Count() > 0) CB_ComPort->SetItemIndex(0);
}

void TFScanDecode::Btn_COM_ListClick(TObject*) { Update_List_of_COM_Port(); }

// ---- saving -----------------------------------------------------------------

void TFScanDecode::Select_SaveXML(int Type_SaveXML) {
  // An existing file asks whether to append: Yes appends, No overwrites, and anything else
  // cancels. Codes 0, 1, 9, 13 and 14 also ask for node registers: a manual save fills and shows
  // the per-node dialog, while an append asks for the start register. Other codes save with start
  // 1.
  int start = 1;
  bool append = false;
  const bool exists = plat::FileExists(FileName_MBus);
  if (exists) {
    const int answer = MessageDlg(Lang_Text(ids::Ask_Append), mtConfirmation, mbYesNoCancel);
    if (answer == mrYes) append = true;
    else if (answer != mrNo) return;
  }
  const int code = XML_Code_Dev;
  const bool nodeRegisters = code == 0 || code == 1 || code == 9 || code == 13 || code == 14;
  if (Type_SaveXML == 1) {
    if (nodeRegisters) {
      Carica_Dati_Modbus_Start_Add();
      if (PerNodeDialog()->ShowModal() != mrOk) return;
    }
  } else if (append && nodeRegisters) {
    TFScanModbusStart* d = StartDialog();
    if (d->ShowModal() != mrOk) return;
    start = d->StartModAdd;
  }
  const bool saved =
      Wireless_Method() ? SaveXMLWireless(append, start, Type_SaveXML) : SaveXML(append, start, Type_SaveXML);
  // The success message appears only when saving succeeded; failures have already been reported by
  // Report.
  if (saved) MessageDlg(Lang_Text(ids::Msg_Saved), mtInformation, mbOK);
}

namespace {

// Fields common to wired and wireless saves. The per-node grid is read for every save type, from
// row 1 (row 0 is the header) in column 1, and non-numeric cells become 1.
TSaveConfXML Save_Request(TFScanDecode& f, bool Append, int Start_Register, int Type_SaveXML) {
  TSaveConfXML in;
  in.Append = Append ? 1 : 0;
  in.XML_Code_Dev = f.XML_Code_Dev;
  in.Mod_Start = Start_Register;
  in.StartModnode = Type_SaveXML;
  TFModbusStartAdd_SD* d = f.PerNodeDialog();
  for (int r = 1; r < d->sga->RowCount(); ++r) in.SMN_Array.push_back(StrToIntDef(d->sga->Cells(1, r), 1));
  in.En_NodeState = d->CB_En_NodeState->Checked();
  in.En_IdeNum = d->CB_En_IndNum->Checked();
  in.File_Name = f.FileName_MBus;
  return in;
}

// A failure shows its error only when there is text to show; the result passes through unchanged.
bool Report(bool saved, const std::string& error) {
  if (!saved && !error.empty()) MessageDlg(error, mtError, mbOK);
  return saved;
}

}  // namespace

// Adds the wired serial and option settings to the common request; a non-numeric cut-after falls
// back to 3.
bool TFScanDecode::SaveXML(bool Append, int Start_Register, int Type_SaveXML) {
  EnsureControls();
  TSaveConfXML in = Save_Request(*this, Append, Start_Register, Type_SaveXML);
  in.Index_Baud = CB_MBus_Baud->ItemIndex();
  in.Index_Par = CB_MBus_Parity->ItemIndex();
  in.Node_ID_Type = CB_ScanBy->ItemIndex();
  in.SND_NKE = CB_Opt_SND_NKE->Checked() ? 1 : 0;
  in.Reset_App = CB_Opt_App_Reset->Checked() ? 1 : 0;
  in.Cut_After = StrToIntDef(E_Opt_Cut_After->Text(), 3);
  std::string error;
  return Report(TR_ScanDecode->Save_XML_Conf_Wired(in, CB_Opt_Check_BCD_to_Int->Checked(), error), error);
}

// Wireless saves always use a cut-after of 3, and take the node ID type from the scan-by list even
// though that row is hidden.
bool TFScanDecode::SaveXMLWireless(bool Append, int Start_Register, int Type_SaveXML) {
  EnsureControls();
  TSaveConfXML in = Save_Request(*this, Append, Start_Register, Type_SaveXML);
  in.Node_ID_Type = CB_ScanBy->ItemIndex();
  in.Cut_After = 3;
  std::string error;
  return Report(TR_ScanDecode->Save_XML_Conf_Wireless(in, CB_Opt_Check_BCD_to_Int->Checked(), error), error);
}

// Sizes the per-node grid to one header row plus one row per found slave, so zero slaves leave
// just the header. Column 0 names the slave, e.g. "5 - 12345678" for wired; column 1 defaults to
// "1".
void TFScanDecode::Carica_Dati_Modbus_Start_Add() {
  TExColumnGrid* g = PerNodeDialog()->sga;
  const bool wireless = Wireless_Method();
  const size_t count = wireless ? WMBus_Slave_Count() : MBus_Slave_Count();
  g->SetRowCount(int(count) + 1);
  for (size_t i = 0; i < count; ++i) {
    const int row = int(i) + 1;
    if (wireless) {
      // A null slave leaves column 0 as it was, but its row still gets the default "1".
      if (const TSlave_wMBus* m = WMBus_Slave(i)) g->SetCells(0, row, std::to_string(m->ALA_Address));
    } else if (const TSlave_MBus* s = MBus_Slave(i)) {
      g->SetCells(0, row, std::to_string(s->Primary_Addresss) + " - " + s->Secondary_Addresss);
    }
    g->SetCells(1, row, "1");
  }
}
