/*
 * Builds the main window by hand: the constructor creates the labels, frames, face buttons, timer
 * and save dialogs, and FormCreate lays them out for this model, reads the settings and the
 * language, and reopens the last project. Every button shares one click handler, Btn_Click, which
 * finds the pressed button's ButtonInfo entry in buttons_. It then acts at once, or, only when a
 * project is open, opens the entry's window, runs the update path or hands the entry's name to
 * Run_Writer. Set_Lang re-texts labels and buttons from the same entries. FormClose writes the
 * settings back, and a timer repeats the version check.
 */
#include "app/main_window.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/address_routines.h"
#include "app/language.h"
#include "app/payload_check.h"
#include "app/project_checks.h"
#include "app/project_dialogs.h"
#include "app/projects.h"
#include "app/settings_file.h"
#include "app/start_program.h"
#include "app/windows.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "project/par_gen.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

// Shared by the host label's caption and both page links, so all of them name the same site.
const char* const Maker_Web_Host = "www.varnel.com";
// Points at the live main window from the moment its constructor starts until it is destroyed.
TFVitraneFirmWare* FVitraneFirmWare = nullptr;
// Static and unset by default; the timer treats an unset check as no newer version.
std::function<bool()> TFVitraneFirmWare::Check_Version;

// Rebuilt on each call from Maker_Web_Host; the timer puts it into the update link.
std::string Download_Page_Url() {
  return std::string("http://") + Maker_Web_Host + "/Home/download/download.asp#KD52M18";
}

// Opened when the host label is clicked.
std::string Maker_Page_Url() {
  return std::string("http://") + Maker_Web_Host + "/HOME/default.asp?frompg=KT52M18";
}

namespace {

namespace main_window_ids = txt::main_window;

// The form and every face button use this colour, so the buttons blend into the window until hot
// or pressed.
const TColor kBackground = RGB(248, 247, 237);
const TColor kOrange = RGB(255, 128, 0);
// The first version check comes one minute after start (60000 ms); later ones come every two hours
// (7200000 ms).
constexpr int kFirstCheckMs = 60000;
constexpr int kLaterCheckMs = 7200000;

}  // namespace

// Btn_Click handles New, Open, Close, Info and Options without a project; every other action needs
// an open project folder.
enum class BtnAction { New, Open, Close, Info, Options, Window, Scan, Update, Writer };

// One row of the button tables. caption and hint are text ids looked up by Set_Lang, and a
// negative hint leaves the button without a hint. window is used only by the Window action and by
// Info, Options, New and Open through their own code. Writer entries are dispatched by name.
struct TFVitraneFirmWare::ButtonInfo {
  const char* name;
  int caption;  // -1: the stored caption below stays
  int hint;
  BtnAction action;
  TWindowId window;
  const char* storedCaption;
};

namespace {

using BI = TFVitraneFirmWare;
// One past the last window id, so it marks entries that open no window; Btn_Click never passes it
// to Window.
constexpr TWindowId kNoWindow = kWindowCount;

const BI::ButtonInfo* StepButtons() {
  // Function-local static, so the entries live for the whole run; buttons_ keeps pointers into
  // this array.
  static const BI::ButtonInfo b[] = {
      {"Btn_Info", -1, main_window_ids::Btn_Info_Hint, BtnAction::Info, wFAbout, ""},
      {"Btn_Opz", -1, main_window_ids::Btn_Opz_Hint, BtnAction::Options, wFSoftOptions, ""},
      {"Btn_Close", -1, main_window_ids::Btn_Close_Hint, BtnAction::Close, kNoWindow, ""},
      {"Btn_New", main_window_ids::Btn_New_Caption, main_window_ids::Btn_New_Hint, BtnAction::New,
       wFNew_Project, ""},
      {"Btn_Open", main_window_ids::Btn_Open_Caption, main_window_ids::Btn_Open_Hint, BtnAction::Open,
       wFOpenConf, ""},
      {"Btn_Prm_Gen", main_window_ids::Btn_Prm_Gen_Caption, main_window_ids::Btn_Prm_Gen_Hint,
       BtnAction::Window, wFParGen, ""},
      {"Btn_LoRaWAN_Access", main_window_ids::Btn_LoRaWAN_Access_Caption,
       main_window_ids::Btn_LoRaWAN_Access_Hint, BtnAction::Window, wFLoRa_Set_Access, ""},
      {"Btn_MQTT_Set_Topic", main_window_ids::Btn_MQTT_Set_Topic_Caption,
       main_window_ids::Btn_MQTT_Set_Topic_Hint, BtnAction::Window, wFMQTT_Set_Topic, ""},
      {"Btn_CreateBin", main_window_ids::Btn_CreateBin_Caption, main_window_ids::Btn_CreateBin_Hint,
       BtnAction::Update, wFBoot, ""},
  };
  return b;
}
// Must equal the number of entries above and the nine make calls in the constructor, which a
// static_assert checks.
constexpr int kStepButtonCount = 9;

// The family's other protocols, created in this order into Protocol_Buttons and then hidden by
// FormCreate. Writer entries reach Run_Writer by name; the two entries with a -1 caption keep
// their stored caption in every language.
const BI::ButtonInfo kProtocolButtons[] = {
    {"Btn_BACnet_SetAccess", 27, 29, BtnAction::Window, wFBACnetAccess, ""},
    {"Btn_BACnet_EDE_File", -1, -1, BtnAction::Writer, kNoWindow, "BACnet EDE"},
    {"Btn_MBus", 31, 32, BtnAction::Window, wFMeter_Bus, ""},
    {"Btn_ScanDecode", 33, 34, BtnAction::Scan, wFScanDecode, ""},
    {"Btn_Modbus_Set_Access", 36, 37, BtnAction::Window, wFModbus_TCP_Master_Set_Access, ""},
    {"Btn_CAN_Rec_Frame", 38, 39, BtnAction::Window, wFReceiveCAN, ""},
    {"Btn_CAN_Send_Frame", 40, 41, BtnAction::Window, wFTransmitCAN, ""},
    {"Btn_SDO_Server_CANopen", 46, 47, BtnAction::Window, wFSet_SDO_Server_Access, ""},
    {"Btn_SDO_Client_CANopen", 48, 49, BtnAction::Window, wFSet_SDO_Client_Access, ""},
    {"Btn_PDO_CANopen", 50, 51, BtnAction::Window, wFSet_PDO_Access, ""},
    {"Btn_CANopen_EDS", 52, 53, BtnAction::Writer, kNoWindow, ""},
    {"Btn_DNet_Net", 54, 55, BtnAction::Window, wFDNet, ""},
    {"Btn_DNet_Offset", 56, 57, BtnAction::Window, wFDefOffset, ""},
    {"Btn_DMX_Default", 58, 59, BtnAction::Window, wFDMXDefVal, ""},
    {"Btn_EtherNetIP_Access", 60, 61, BtnAction::Window, wFEtherNetIP_Master_Access, ""},
    {"Btn_KNX_Access", -1, -1, BtnAction::Window, wFKNXAccess, "KNX Access"},
    {"Btn_PROFIBUS_GSD", 62, 63, BtnAction::Writer, kNoWindow, ""},
    {"Btn_PROFINET_XML", 64, 65, BtnAction::Writer, kNoWindow, ""},
    {"Btn_IEC61850_Client", 66, 67, BtnAction::Window, wFIEC_61850_Access, ""},
    {"Btn_IEC61850_Access", 68, 69, BtnAction::Window, wFIEC61850_Variables, ""},
    {"Btn_TLS_List_Certificates", 70, 71, BtnAction::Window, wFTLS_Server_Known_Cert, ""},
    {"Btn_OPC_UA_Client_Access", 74, 75, BtnAction::Window, wFOPC_UA_Client_Access, ""},
    {"Btn_OPC_UA_Server_Access", 76, 77, BtnAction::Window, wFOPC_UA_Server_Access, ""},
    {"Btn_S7_Protocol_Access", 78, 79, BtnAction::Window, wFS7_Protocol_Set_Access, ""},
    {"Btn_SNMP_Manager_Access", 80, 81, BtnAction::Window, wFSNMPManagerAccess, ""},
    {"Btn_SNMP_Trap", 82, 83, BtnAction::Window, wFSNMP_Trap_Access, ""},
    {"Btn_SNMP_MIB", 84, 85, BtnAction::Writer, kNoWindow, ""},
};

// Creates a label under `parent` with the given component name and position; callers set fonts and
// captions afterwards.
TLabel* MakeLabel(TWinControl* parent, const char* name, int left, int top) {
  TLabel* l = new TLabel(parent);
  l->Name = name;
  l->SetLeft(left);
  l->SetTop(top);
  return l;
}

}  // namespace

TFVitraneFirmWare::TFVitraneFirmWare() {
  // Set first, before any child control exists.
  FVitraneFirmWare = this;
  Name = "FVitraneFirmWare";
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetColor(kBackground);
  Font().SetName("Verdana");
  Font().SetHeight(-11);

  // The large grey program code and, below it, the bold description; FormCreate fills both
  // captions.
  L_SW_Code = MakeLabel(this, "L_SW_Code", 16, 8);
  L_SW_Code->Font().SetHeight(-32);
  L_SW_Code->Font().SetColor(clGray);
  L_SW_Code->SetShowAccelChar(false);
  L_SW_Desc = MakeLabel(this, "L_SW_Desc", 16, 42);
  L_SW_Desc->Font().SetStyle(fsBold);
  L_Begin = MakeLabel(this, "L_Begin", 16, 84);
  Shape2 = new TShape(this);
  Shape2->Name = "Shape2";
  // Shape2 is the frame around the two project-name lines; its brush is cleared so only the
  // outline shows.
  Shape2->SetBounds(80, 70, 420, 34);
  TBrush clear;
  clear.Style = bsClear;
  Shape2->SetBrush(clear);
  L_Name_Conf = MakeLabel(this, "L_Name_Conf", 87, 75);
  L_Name_Conf_L2 = MakeLabel(this, "L_Name_Conf_L2", 87, 88);
  L_Name_Conf_L2->Font().SetStyle(fsBold);
  L_Name_Conf_L2->SetShowAccelChar(false);  // a project's name, as it is
  // Both lines stay inside the frame: a longer text ends in "…".
  for (TLabel* l : {L_Name_Conf, L_Name_Conf_L2}) {
    l->SetAutoSize(false);
    // The width runs from the label's left edge to 7 pixels short of the frame's right edge: for
    // L_Name_Conf that is 80 + 420 - 7 - 87 = 406.
    l->SetBounds(l->Left(), l->Top(), Shape2->Left() + Shape2->Width() - 7 - l->Left(), 14);
    l->SetEndEllipsis(true);
  }
  // Eight step labels, 44 pixels apart from top 128; FormCreate shows only the first five.
  for (int i = 0; i < 8; ++i) {
    const std::string n = "L_Step_" + std::to_string(i + 1);
    L_Step[i] = MakeLabel(this, n.c_str(), 16, 128 + 44 * i);
    L_Step[i]->Font().SetStyle(fsBold);
  }
  Shape1 = new TShape(this);
  Shape1->Name = "Shape1";
  L_Varnel = MakeLabel(this, "L_Varnel", 565, 392);
  L_Varnel->SetCaption(Maker_Web_Host);
  L_Varnel->SetCursor(crHandPoint);
  L_Varnel->Font().SetColor(clBlue);
  // The lambdas forward events to the members, capturing this; the window owns the controls, so
  // they do not outlive it.
  L_Varnel->OnClick = [this](TObject* s) { L_VarnelClick(s); };
  LL_Update = new TLinkLabel(this);
  LL_Update->Name = "LL_Update";
  LL_Update->SetBounds(16, 350, 600, 18);
  // Stays hidden until the version check reports a newer version.
  LL_Update->SetVisible(false);
  LL_Update->OnLinkClick = [this](TObject* s, const std::string& link, TSysLinkType t) {
    LL_UpdateLinkClick(s, link, t);
  };

  // Push buttons: the window's background, orange while pressed, a grey light
  // edge; the steps show their caption left-aligned after the picture.
  auto make = [this](const ButtonInfo& info, int left, int top, int w, int h, const char* picture = "",
                     TFaceButtonStyle style = bsEncarta, TColor hot = clYellow) {
    TFaceButton* b = new TFaceButton(this);
    b->Name = info.name;
    b->SetBounds(left, top, w, h);
    b->SetColor(kBackground);
    b->SetColorWhenDown(kOrange);
    b->SetLightColor(clGray);
    b->SetHotTrackColor(hot);
    b->SetStyle(style);
    // Only wide buttons are left-aligned: the 170 x 36 steps put their caption after the picture,
    // while the 50 x 50 top buttons keep the default alignment.
    if (w > h) b->SetAlignment(taLeftJustify);
    if (*picture) {
      TBitmap glyph;
      glyph.LoadFromResourceName(picture);
      b->SetGlyph(&glyph);
    }
    // Such a caption is set once here; Set_Lang skips entries with a negative caption, so it never
    // changes.
    if (info.caption < 0) b->SetCaption(info.storedCaption);
    b->OnClick = [this](TObject* s) { Btn_Click(s); };
    // `info` is kept by address, so only entries of the two static tables may be passed to make.
    buttons_.emplace_back(b, &info);
    return b;
  };
  const ButtonInfo* s = StepButtons();
  Btn_Info = make(s[0], 516, 8, 50, 50, "MAIN_INFO", bsNormal);
  Btn_Opz = make(s[1], 574, 8, 50, 50, "MAIN_OPTIONS", bsNormal);
  Btn_Close = make(s[2], 632, 8, 50, 50, "MAIN_CLOSE", bsNormal);
  Btn_New = make(s[3], 80, 112, 170, 36, "STEP_NEW", bsEncarta, clSkyBlue);
  Btn_Open = make(s[4], 258, 112, 170, 36, "STEP_OPEN", bsEncarta, clSkyBlue);
  Btn_Prm_Gen = make(s[5], 80, 156, 170, 36, "STEP_PARGEN", bsNormal);
  Btn_LoRaWAN_Access = make(s[6], 80, 200, 170, 36, "STEP_LORAWAN");
  Btn_MQTT_Set_Topic = make(s[7], 80, 244, 170, 36, "STEP_MQTT");
  Btn_CreateBin = make(s[8], 80, 332, 170, 36, "STEP_UPDATE", bsEncarta, clSkyBlue);
  static_assert(kStepButtonCount == 9);
  int top = 112;
  // All protocol buttons share column 436, with top rising by 4 per button; FormCreate hides them
  // all, so this layout never shows.
  for (const ButtonInfo& info : kProtocolButtons) {
    Protocol_Buttons.push_back(make(info, 436, top, 170, 36));
    top += 4;
  }

  Timer_Update = new TTimer(this);
  // Disabled until FormCreate has read whether internet access and updates are enabled.
  Timer_Update->SetEnabled(false);
  Timer_Update->SetInterval(kFirstCheckMs);
  Timer_Update->OnTimer = [this](TObject* s) { Timer_UpdateTimer(s); };

  SD1 = new TSaveDialog(this);
  SD1->Filter = "CSV (MS-DOS) (*.csv)|*.csv";
  SaveEDS = new TSaveDialog(this);
  SaveEDS->Filter = "Electronic Data Sheet (*.eds)|*.eds";
  SaveEDS->DefaultExt = "*.eds";
  SaveMIB = new TSaveDialog(this);
  SaveMIB->Filter = "Management Information Base (*.mib)|*.mib";
  SaveMIB->DefaultExt = "*.mib";

  // Handlers are attached last, when every control they touch exists.
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnClose = [this](TObject* sender, TCloseAction& a) { FormClose(sender, a); };
}

TFVitraneFirmWare::~TFVitraneFirmWare() {
  if (FVitraneFirmWare == this) FVitraneFirmWare = nullptr;
}

TFaceButton* TFVitraneFirmWare::Protocol_Button(const std::string& name) const {
  for (TFaceButton* b : Protocol_Buttons)
    if (b->Name == name) return b;
  return nullptr;
}

// Runs the start-up steps in a fixed order: layout first, then folders, settings, captions and
// language, and the texting and project selection last, because these need the loaded text table
// and the restored project name.
void TFVitraneFirmWare::FormCreate(TObject*) {
  // 1. The text table, empty until the language is loaded.
  Lang_Texts.clear();
  Lang_Text_Count = 0;

  // 2. This model's steps 1 to 5; the family's other protocols stay hidden.
  for (TLabel* l : L_Step) l->SetVisible(false);
  // This model uses steps 1 to 5; labels 6 to 8 stay hidden.
  for (int i = 0; i < 5; ++i) L_Step[i]->SetVisible(true);
  for (TFaceButton* b : Protocol_Buttons) b->SetVisible(false);
  Btn_LoRaWAN_Access->SetVisible(true);
  Btn_MQTT_Set_Topic->SetVisible(true);
  // Moves Update Device into the fourth step's row. With top 288 the divider line sits at 339 and
  // the client height becomes 440.
  Btn_CreateBin->SetTop(288);
  L_Varnel->SetTop(L_Step[4]->Top());
  Shape1->SetBounds(10, Btn_CreateBin->Top() + 51, 674, 1);
  SetClientWidth(694);
  SetClientHeight(Btn_CreateBin->Top() + 152);

  // 3. The program's folders, and the built-in texts as a language file so
  // that English is offered beside the others. Without it (a folder that
  // takes no file) the built-in texts serve as before.
  Init_Program_Folders(Application->ProgramFolder().string());
  std::string englishError;
  // The error is deliberately not shown: without the file the built-in texts serve.
  Ensure_English_Language_File(englishError);

  // 4, 5. The settings of the last run.
  App_State.Project_Name.clear();
  // Defaults put in place before Read_Settings; a read failure is reported and start-up continues.
  App_State.Last_Read_Back = true;
  App_State.Last_Update_Option = 0;
  std::string error;
  if (!Read_Settings(XML1, Settings_File_Path(), error)) MessageDlg(error, mtError, mbOK);

  // 6.
  Timer_Update->SetEnabled(App_State.enable_internet && App_State.enable_update);

  // 7.
  App_State.Program_Caption = "Varnel - Configurator KT52M18 MQTT / LoRaWAN ";
  App_State.Program_Code = "KT52M18";
  App_State.Program_Description = "MQTT / LoRaWAN - Converter";
  SetCaption(App_State.Program_Caption);
  L_SW_Code->SetCaption(App_State.Program_Code);
  L_SW_Desc->SetCaption(App_State.Program_Description);

  // 8. A language file that cannot be read leaves the built-in texts.
  if (!Load_Language(error)) MessageDlg(error, mtError, mbOK);

  // 9. The last project, when its folder is still there; its name is kept either way.
  Select_Project(App_State.Project_Name);

  // 10 - 13.
  App_State.MBus_Slave_List.clear();
  App_State.WMBus_Slave_List.clear();
  // Runs after Load_Language and Select_Project, so the captions come from the loaded table and
  // the project labels match the selected project.
  Set_Lang();
  Set_Files();
  App_State.Row_Clipboard.clear();
  App_State.MIB_Read_Names.clear();
  App_State.MIB_Write_Names.clear();
}

// The settings are written on every close; a failure is reported but does not stop the window
// closing.
void TFVitraneFirmWare::FormClose(TObject*, TCloseAction&) { Save_Setting(); }

bool TFVitraneFirmWare::Save_Setting() {
  std::string error;
  if (Write_Settings(XML1, Settings_File_Path(), error)) return true;
  MessageDlg(error, mtError, mbOK);
  return false;
}

void TFVitraneFirmWare::Set_Files() { Set_Project_Files(); }

void TFVitraneFirmWare::Update_Project_Labels() {
  // Decides by Project_Dir, not by the name: a restored name whose folder has gone shows as no
  // configuration.
  if (!App_State.Project_Dir.empty()) {
    L_Name_Conf->SetCaption(Lang_Text(main_window_ids::Opened_Configuration));
    L_Name_Conf_L2->SetCaption(App_State.Project_Name);
  } else {
    L_Name_Conf->SetCaption(Lang_Text(main_window_ids::No_Configuration));
    L_Name_Conf_L2->SetCaption(Lang_Text(main_window_ids::No_Configuration_Hint));
  }
}

void TFVitraneFirmWare::Set_Lang() {
  L_Begin->SetCaption(Lang_Text(main_window_ids::L_Begin));
  // The step text ids are consecutive, starting at L_Step_1.
  for (int i = 0; i < 8; ++i) L_Step[i]->SetCaption(Lang_Text(main_window_ids::L_Step_1 + i));
  // Covers the top, step and protocol buttons alike, all of them registered by make.
  for (auto& [button, info] : buttons_) {
    if (info->caption >= 0) button->SetCaption(Lang_Text(info->caption));
    if (info->hint >= 0) button->SetHint(Lang_Text(info->hint));
  }
  Update_Project_Labels();
}

void TFVitraneFirmWare::Change_Language() { Change_Language_Of_Windows(); }

// Linear search of buttons_; a sender that make did not register gives nullptr, which Btn_Click
// ignores.
const TFVitraneFirmWare::ButtonInfo* TFVitraneFirmWare::InfoOf(TObject* Sender) const {
  for (auto& [button, info] : buttons_)
    if (button == Sender) return info;
  return nullptr;
}

void TFVitraneFirmWare::Btn_Click(TObject* Sender) {
  const ButtonInfo* info = InfoOf(Sender);
  if (!info) return;
  switch (info->action) {
    case BtnAction::New:
      Create_New_Project();
      return;
    case BtnAction::Open:
      Open_Project();
      return;
    case BtnAction::Close:
      Close();
      return;
    case BtnAction::Info:
      // Window can give null, in which case the click does nothing.
      if (TForm* f = Window(wFAbout)) f->ShowModal();
      return;
    case BtnAction::Options:
      // Only OK saves the settings and re-evaluates the timer, so a change to internet or update
      // use takes effect at once.
      if (TForm* f = Window(wFSoftOptions); f && f->ShowModal() == mrOk) {
        Save_Setting();
        Timer_Update->SetEnabled(App_State.enable_internet && App_State.enable_update);
      }
      return;
    default:
      break;
  }
  // Every action below this point needs an open project folder.
  if (App_State.Project_Dir.empty()) {
    MessageDlg(Lang_Text(main_window_ids::Msg_Project_Not_Valid), mtError, mbOK);
    return;
  }
  switch (info->action) {
    case BtnAction::Window:
      if (TForm* f = Window(info->window)) f->ShowModal();
      break;
    case BtnAction::Update:
      Update_Device();
      break;
    case BtnAction::Scan: {
      // When an M-Bus file already exists, scanning goes on only after Yes; any other answer
      // cancels.
      if (plat::FileExists(App_State.Project_File_Paths[kFile_M_Bus]) &&
          MessageDlg(Lang_Text(main_window_ids::Msg_MBus_Exists), mtWarning, mbYesNo) != mrYes)
        break;
      if (TForm* f = Window(wFScanDecode)) {
        // The preparation hook is optional; without it the scan window opens as it stands.
        if (Prepare_Scan_Window)
          Prepare_Scan_Window(f, Get_XML_Code_Dev(), App_State.Project_File_Paths[kFile_M_Bus], 0);
        f->ShowModal();
      }
      break;
    }
    case BtnAction::Writer:
      // The entry's component name selects the writer.
      Run_Writer(info->name, *this);
      break;
    default:
      break;
  }
}

// The writer runs only after OK, with the file-name dialog itself.
void TFVitraneFirmWare::PROFINET_XML(const std::function<void(TForm& nameDialog)>& Create_GSDML_File) {
  TForm* f = Window(wFProfinetFileName);
  if (f && f->ShowModal() == mrOk) Create_GSDML_File(*f);
}

// Starts in the project folder. Cancel does nothing, and no question is asked before an existing
// file is replaced.
void TFVitraneFirmWare::Build_EDS_File(const TFileWriter& Write_EDS_File) {
  SaveEDS->InitialDir = App_State.Project_Dir;
  if (!SaveEDS->Execute()) return;
  std::string error;
  if (!Write_EDS_File(App_State.Project_Dir, SaveEDS->FileName, error)) MessageDlg(error, mtError, mbOK);
}

std::string TFVitraneFirmWare::EDE_File_Name(const std::string& chosen) {
  // Names of four characters or fewer are compared whole: "data" becomes "DATA", not ".CSV", and
  // gives "data.csv", while "Plant.Csv" ends in ".CSV" and stays as chosen.
  std::string end = chosen.size() > 4 ? chosen.substr(chosen.size() - 4) : chosen;
  for (char& c : end)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return end == ".CSV" ? chosen : chosen + ".csv";
}

void TFVitraneFirmWare::BACnet_EDE_File(const TFileWriter& Create_EDE_File) {
  SD1->InitialDir = App_State.Project_Dir;
  if (!SD1->Execute()) return;
  const std::string file = EDE_File_Name(SD1->FileName);
  // Only Yes goes on: No and Cancel both leave the existing file untouched.
  if (plat::FileExists(file) &&
      MessageDlg(Lang_Text(main_window_ids::Ask_Replace_File), mtConfirmation, mbYesNoCancel) != mrYes)
    return;
  std::string error;
  if (!Create_EDE_File(App_State.Project_Dir, file, error)) MessageDlg(error, mtError, mbOK);
}

int TFVitraneFirmWare::Get_Type_BACnet() {
  std::string error;
  TParGen_Values v;
  // A missing file or any load result other than Loaded gives 0.
  if (Read_ParGen_File(App_State.Project_File_Paths[kFile_ParGen], v, error) != ParGenLoadResult::Loaded) return 0;
  const std::string* type = v.Find("BACnet_Type");
  int value = 0;
  // For example, "3" gives 3, while a missing element or "x" gives 0.
  return type && TryStrToInt(*type, value) ? value : 0;
}

void TFVitraneFirmWare::Open_Project() {
  TFOpenConf* f = Window_As<TFOpenConf>(wFOpenConf);
  if (!f || f->ShowModal() != mrOk) return;
  // The labels and file paths are refreshed only after OK, and only after the selection.
  Select_Project(f->Name_Conf);  // an empty choice leaves no project open
  Update_Project_Labels();
  Set_Files();
}

void TFVitraneFirmWare::Create_New_Project() {
  TForm* f = Window(wFNew_Project);
  // Only OK refreshes the project labels.
  if (f && f->ShowModal() == mrOk) Update_Project_Labels();
}

bool TFVitraneFirmWare::Check_Config_LoraWAN() {
  std::string error;
  // True only when the payload check passes; file errors and failures both give false, and the
  // message is dropped.
  return Check_Payload_Sizes(XML1, App_State.Project_File_Paths[kFile_ParGen],
                             App_State.Project_File_Paths[kFile_LoRaWAN_SetAccess],
                             error) == PayloadCheck::Passed;
}

void TFVitraneFirmWare::Update_Device() {
  // The error_code overload does not throw: an unreadable path counts as not a directory and stops
  // the update.
  std::error_code ec;
  // A project folder removed outside the program: the compile would make a
  // new one and hand the device a configuration of defaults.
  if (!std::filesystem::is_directory(App_State.Project_Dir, ec)) {
    MessageDlg(Lang_Text(main_window_ids::Msg_Project_Folder_Missing) + App_State.Project_Dir, mtError, mbOK);
    return;
  }
  std::string error;
  const std::string& parGen = App_State.Project_File_Paths[kFile_ParGen];
  switch (Check_Payload_Sizes(XML1, parGen, App_State.Project_File_Paths[kFile_LoRaWAN_SetAccess], error)) {
    case PayloadCheck::FileError:
      MessageDlg(error, mtError, mbOK);
      return;
    case PayloadCheck::Failed:
      MessageDlg(error, mtError, mbOK);
      return;
    case PayloadCheck::NoPayloadSize:
      // Separates a ParGen file that lacks a payload size from one that was never saved; both
      // messages end with the file's path.
      MessageDlg(Lang_Text(plat::FileExists(parGen) ? main_window_ids::Msg_ParGen_No_Payload_Size
                                                    : main_window_ids::Msg_ParGen_Never_Saved) +
                     parGen,
                 mtError, mbOK);
      return;
    case PayloadCheck::Passed:
      break;
  }
  // What the editors' OK would refuse never reaches the device.
  if (!Check_Project_Files(App_State.Project_File_Paths[kFile_ParGen],
                           App_State.Project_File_Paths[kFile_LoRaWAN_SetAccess],
                           App_State.Project_File_Paths[kFile_MQTT_Set_Topic], error)) {
    MessageDlg(error, mtError, mbOK);
    return;
  }
  // A bank file that cannot be written is reported too: the update window
  // would otherwise send stale or missing images.
  for (const auto* step : {&Update_Hooks.Compile_Configuration, &Update_Hooks.Save_Bin_Files}) {
    if (!*step) error = Lang_Text(main_window_ids::Msg_Update_Step_Missing);
    if (!*step || !(*step)(error)) {
      MessageDlg(error, mtError, mbOK);
      return;
    }
  }
  TForm* boot = Window(wFBoot);
  if (!boot) return;
  // The boot window's type is set only when the hook exists; without it the window opens as it is.
  if (Update_Hooks.Set_Boot_Form_Type) Update_Hooks.Set_Boot_Form_Type(boot, 1);
  boot->ShowModal();
}

void TFVitraneFirmWare::Timer_UpdateTimer(TObject*) {
  // Disabled while the check runs, so a slow check cannot be entered again by the next tick.
  Timer_Update->SetEnabled(false);
  if (Check_Version && Check_Version()) {
    // The label's text is an anchor to the download page, so clicking it passes that page to
    // LL_UpdateLinkClick.
    LL_Update->SetCaption("<a href=\"" + Download_Page_Url() + "\">" +
                          Lang_Text(main_window_ids::New_Version_Link) + "</a>");
    LL_Update->SetVisible(true);
  } else {
    LL_Update->SetVisible(false);
  }
  // After the first tick the interval switches to the two-hour one and stays there.
  Timer_Update->SetInterval(kLaterCheckMs);
  Timer_Update->SetEnabled(true);
}

void TFVitraneFirmWare::LL_UpdateLinkClick(TObject*, const std::string& Link, TSysLinkType) {
  // Opens whatever link the label reports, which is the download page set by the timer.
  plat::ShellOpen(Link);
}

void TFVitraneFirmWare::L_VarnelClick(TObject*) { plat::ShellOpen(Maker_Page_Url()); }

plat::ProcessRun TFVitraneFirmWare::Start_Program(const std::string& NomeSW,
                                                      const std::string& Parameter, uint8_t tipo) {
  // The global scope is needed because this member has the same name and would otherwise be
  // called.
  return ::Start_Program(NomeSW, Parameter, tipo);
}
