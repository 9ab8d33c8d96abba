/*
 * Runs the update window. For Form_Type 1 it takes a device IPv4 address, an option and Read Back,
 * checks the firmware file, pings the device, writes the job file, starts the external update
 * program and polls it on a timer until it ends. For Form_Type 0 it shows a COM port and the
 * options, and the update button only stores the options. Controls are built in MakeControls,
 * FormShow arranges the panels for the type and restores App_State. Begin_Update and End_Update
 * bracket a run; updating_ holds the window open and blocks a second run.
 */
#include "image/update_window.h"

#include "app/address_routines.h"
#include "app/start_program.h"
#include "controls/buttons/face_button.h"
#include "image/device_list_table.h"
#include "image/image_messages.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/screen.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

// Set by each constructor, so it points at the newest window; the hooks in update_road use it.
TFBoot* FBoot = nullptr;

namespace {

constexpr TColor kFormColor = TColor(0xEDF7F8);
constexpr int kTitleHeight = 69;
constexpr int kIPHeight = 49;
constexpr int kSearchHeight = 200;
constexpr int kOptionsHeight = 72;
constexpr int kSerialHeight = 49;
constexpr int kButtonHeight = 40;
// The window and every panel share this width.
constexpr int kClientWidth = 449;
// How often the running update program is asked whether it ended.
constexpr int kProgramPollMs = 100;

namespace ids = txt::update;

TPanel* newPanel(TWinControl* parent, const char* name, int height) {
  auto* p = new TPanel(parent);
  p->Name = name;
  p->SetBevelOuter(bvNone);
  p->SetColor(kFormColor);
  p->SetBounds(0, 0, kClientWidth, height);
  return p;
}

TLabel* newLabel(TWinControl* parent, const char* name, int left, int top, int width) {
  auto* l = new TLabel(parent);
  l->Name = name;
  l->SetBounds(left, top, width, 14);
  return l;
}

// Passed to the ping clock and the pinger; does nothing while there is no Application.
void processMessages() {
  if (Application) Application->ProcessMessages();
}

}  // namespace

std::filesystem::path Find_Update_Program(const std::filesystem::path& program_dir) {
  std::error_code ec;
  // The name without extension is tried first, then ".exe". The first regular file wins; a
  // file-system error counts as not found, and neither gives an empty path.
  for (const char* name : {"Ethernet_Update", "Ethernet_Update.exe"}) {
    const std::filesystem::path p = program_dir / name;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

TFBoot::TFBoot(TComponent* AOwner) : TForm(AOwner) {
  FBoot = this;
  Name = "FBoot";
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetColor(kFormColor);
  Font().SetName("Tahoma");
  Font().SetHeight(-11);
  SetClientWidth(kClientWidth);
  // Enough for title, address, options and buttons; FormShow sets the real height for the type.
  SetClientHeight(kTitleHeight + kIPHeight + kOptionsHeight + kButtonHeight);
  // The controls are made when the window first shows (or is reached).
  DeferControls([this] { MakeControls(); });
  OnShow = [this](TObject* s) { FormShow(s); };
  // The window stays while an update runs; its end is what the user waits
  // for, and the close box says so.
  OnCloseQuery = [this](TObject*, bool& CanClose) {
    CanClose = !updating_;
    if (!CanClose) MessageDlg(Lang_Text(image::kMsg_Update_Wait), mtInformation, mbOK);
  };
}

void TFBoot::MakeControls() {
  P_Title = newPanel(this, "P_Title", kTitleHeight);
  P_Title->SetAlign(alTop);
  L_SW_Code = newLabel(P_Title, "L_SW_Code", 10, 4, 420);
  L_SW_Code->Font().SetName("Verdana");
  L_SW_Code->Font().SetHeight(-32);
  L_SW_Code->Font().SetColor(clGray);
  L_SW_Code->SetHeight(39);
  L_SW_Desc = newLabel(P_Title, "L_SW_Desc", 12, 46, 420);
  L_SW_Desc->Font().SetName("Verdana");
  L_SW_Desc->Font().SetStyle(fsBold);
  L_SW_Desc->Font().SetColor(clGray);

  P_Button = newPanel(this, "P_Button", kButtonHeight);
  P_Button->SetAlign(alBottom);
  Btn_Update = new TFaceButton(P_Button);
  Btn_Update->Name = "Btn_Update";
  UseDialogButtonLook(Btn_Update);
  Btn_Update->SetBounds(141, 6, 180, 28);
  Btn_Update->OnClick = [this](TObject* s) { Btn_UpdateClick(s); };
  Btn_Cancel = new TFaceButton(P_Button);
  Btn_Cancel->Name = "Btn_Cancel";
  UseDialogButtonLook(Btn_Cancel);
  Btn_Cancel->SetBounds(329, 6, 110, 28);
  Btn_Cancel->SetModalResult(mrCancel);
  Btn_Cancel->SetCancel(true);

  P_IP_Address = newPanel(this, "P_IP_Address", kIPHeight);
  L_IP_Address = newLabel(P_IP_Address, "L_IP_Address", 12, 4, 420);
  // Pointers to the members, so the loop can store each new edit in its own field.
  TFormPart<TEdit>* edits[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
  for (int i = 0; i < 4; ++i) {
    TEdit* e = new TEdit(P_IP_Address);
    e->Name = "E_IP" + std::to_string(i + 1);
    // Edits sit at 12, 68, 124 and 180, each 44 wide. Each dot at 12 + i*56 + 47 (59, 115, 171)
    // falls in the gap before the next edit.
    e->SetBounds(12 + i * 56, 21, 44, 21);
    e->SetMaxLength(3);
    e->SetCaption("0");
    e->OnKeyPress = [this](TObject* s, TKeyChar& k) { KeyPress(s, k); };
    // Entering an edit selects its text, so typing replaces it.
    e->OnEnter = [e](TObject*) { e->SelectAll(); };
    *edits[i] = e;
    if (i < 3) {
      TLabel* dot = newLabel(P_IP_Address, "", 12 + i * 56 + 47, 25, 6);
      dot->SetCaption(".");
    }
  }

  P_Eth_Search = newPanel(this, "P_Eth_Search", kSearchHeight);
  L_List_Device = newLabel(P_Eth_Search, "L_List_Device", 12, 4, 300);
  Btn_Search = new TFaceButton(P_Eth_Search);
  Btn_Search->Name = "Btn_Search";
  UseDialogButtonLook(Btn_Search);
  Btn_Search->SetBounds(329, 4, 110, 24);
  TWinControl* listControl = nullptr;
  // The control behind the list comes back through listControl and is kept for its hint.
  ECG_List_Devices = New_Device_List(P_Eth_Search, 12, 32, 425, 140, listControl);
  ECG_List_Devices_Control = listControl;
  CB_Find_All_Varnel = new TCheckBox(P_Eth_Search);
  CB_Find_All_Varnel->Name = "CB_Find_All_Varnel";
  CB_Find_All_Varnel->SetBounds(12, 176, 300, 17);

  P_Options = newPanel(this, "P_Options", kOptionsHeight);
  L_Update_Option = newLabel(P_Options, "L_Update_Option", 12, 4, 420);
  CB_Update_Options = new TComboBox(P_Options, csDropDownList);
  CB_Update_Options->Name = "CB_Update_Options";
  CB_Update_Options->SetBounds(12, 21, 250, 21);
  CB_Update_Option_Read_Back = new TCheckBox(P_Options);
  CB_Update_Option_Read_Back->Name = "CB_Update_Option_Read_Back";
  CB_Update_Option_Read_Back->SetBounds(280, 23, 150, 17);
  CB_Update_Option_Read_Back->SetChecked(true);

  P_Serial = newPanel(this, "P_Serial", kSerialHeight);
  L_COM_Port = newLabel(P_Serial, "L_COM_Port", 12, 4, 420);
  L_COM_Port->SetCaption("Select the COM port for the Update");
  CB_COM_Port = new TComboBox(P_Serial, csDropDownList);
  CB_COM_Port->Name = "CB_COM_Port";
  CB_COM_Port->SetBounds(12, 21, 120, 21);
  // A first entry only; update_ComPort replaces the list when a serial window shows.
  CB_COM_Port->Items().Add("COM1");
  Btn_COM_List = new TFaceButton(P_Serial);
  Btn_COM_List->Name = "Btn_COM_List";
  UseDialogButtonLook(Btn_COM_List);
  Btn_COM_List->SetBounds(140, 19, 24, 24);
  Btn_COM_List->SetCaption("...");
  Btn_COM_List->SetHint("Update COM Ports List");
  Btn_COM_List->OnClick = [this](TObject* s) { Btn_COM_ListClick(s); };

  // All optional panels start hidden; FormShow shows the ones the type needs.
  for (TPanel* p : {P_IP_Address, P_Eth_Search, P_Options, P_Serial}) p->SetVisible(false);
}

TEdit* TFBoot::IP(int i) const {
  TEdit* const edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
  // i must be 0 to 3; there is no range check.
  return edits[i];
}

void TFBoot::Set_Lang() {
  if (Form_Type == 0) {
    SetCaption(Lang_Text(ids::Caption_Serial));
    L_SW_Desc->SetCaption(Lang_Text(ids::L_SW_Desc_Serial));
  } else if (Form_Type == 1) {
    SetCaption(Lang_Text(ids::Caption_Ethernet));
    L_SW_Desc->SetCaption(Lang_Text(ids::L_SW_Desc_Ethernet));
  }
  L_IP_Address->SetCaption(Lang_Text(ids::L_IP_Address));
  L_List_Device->SetCaption(Lang_Text(ids::L_List_Device));
  Btn_Search->SetCaption(Lang_Text(ids::Btn_Search));
  Set_Device_List_Titles(ECG_List_Devices, Lang_Text(ids::Column_IP_Address),
                         Lang_Text(ids::Column_MAC_Address));
  CB_Find_All_Varnel->SetCaption(Lang_Text(ids::CB_Find_All_Varnel));
  L_Update_Option->SetCaption(Lang_Text(ids::L_Update_Option));
  CB_Update_Options->Items().Clear();
  // The option texts come from a consecutive id range, so the item order must match
  // TUpdate_Option.
  for (int i = ids::Update_Option_First; i <= ids::Update_Option_Last; ++i)
    CB_Update_Options->Items().Add(Lang_Text(i));
  CB_Update_Options->SetItemIndex(0);
  CB_Update_Option_Read_Back->SetCaption(Lang_Text(ids::CB_Update_Option_Read_Back));
  Btn_Cancel->SetCaption(Lang_Text(ids::Btn_Cancel));
  Btn_Update->SetCaption(Lang_Text(ids::Btn_Update));
  // The four octet hints use consecutive ids starting at IP_Octet_Hint.
  for (int i = 0; i < 4; ++i) IP(i)->SetHint(Lang_Text(ids::IP_Octet_Hint + i));
  Btn_Search->SetHint(Lang_Text(ids::Btn_Search_Hint));
  ECG_List_Devices_Control->SetHint(Lang_Text(ids::ECG_List_Devices_Hint));
  CB_Find_All_Varnel->SetHint(Lang_Text(ids::CB_Find_All_Varnel_Hint));
  CB_Update_Options->SetHint(Lang_Text(ids::CB_Update_Options_Hint));
  CB_Update_Option_Read_Back->SetHint(Lang_Text(ids::CB_Update_Option_Read_Back_Hint));
  Btn_Cancel->SetHint(Lang_Text(ids::Btn_Cancel_Hint));
  Btn_Update->SetHint(Lang_Text(ids::Btn_Update_Hint));
}

void TFBoot::FormShow(TObject*) {
  Set_Lang();
  L_SW_Code->SetCaption(App_State.Program_Code);
  // Each show starts from hidden, unaligned panels, so a change of Form_Type between shows leaves
  // no panel from the last layout.
  for (TPanel* p : {P_IP_Address, P_Eth_Search, P_Options, P_Serial}) {
    p->SetVisible(false);
    p->SetAlign(alNone);
  }
  // Panels stack under the title in the order of their tops.
  auto stack = [this](std::initializer_list<TPanel*> panels) {
    // For Form_Type 1 the tops are 69 for the address panel, 118 for the search panel and 318 for
    // the options panel.
    int top = P_Title->Height();
    for (TPanel* p : panels) {
      p->SetTop(top);
      p->SetAlign(alTop);
      top += p->Height();
    }
  };
  auto tabOrder = [](std::initializer_list<TControl*> controls) {
    int i = 0;
    for (TControl* c : controls) c->SetTabOrder(i++);
  };
  SetClientWidth(kClientWidth);
  if (Form_Type == 1) {
    P_IP_Address->SetVisible(true);
    P_Options->SetVisible(true);
    stack({P_IP_Address, P_Eth_Search, P_Options});
    // The search panel is stacked but stays hidden, so the height leaves it out: 69 + 49 + 72 + 40
    // = 230.
    SetClientHeight(P_Title->Height() + P_IP_Address->Height() + P_Options->Height() + P_Button->Height());
    // Hidden panels go last in the tab order.
    tabOrder({P_Title, P_IP_Address, P_Eth_Search, P_Options, P_Button, P_Serial});
    std::string p[4];
    // A stored address is used only when it splits into four parts; otherwise the edits keep their
    // text.
    if (!App_State.Last_Device_IP.empty() &&
        Split_IP_Address(App_State.Last_Device_IP, p[0], p[1], p[2], p[3]))
      for (int i = 0; i < 4; ++i) IP(i)->SetCaption(p[i]);
  } else if (Form_Type == 0) {
    P_Options->SetVisible(true);
    P_Serial->SetVisible(true);
    stack({P_Serial, P_Options});
    SetClientHeight(P_Title->Height() + P_Serial->Height() + P_Options->Height() + P_Button->Height());
    tabOrder({P_Title, P_Serial, P_Options, P_Button, P_IP_Address, P_Eth_Search});
  }
  if (Form_Type == 0 || Form_Type == 1) {
    // Both types restore the last option and Read Back, overriding the first item that Set_Lang
    // selected.
    CB_Update_Options->SetItemIndex(App_State.Last_Update_Option);
    CB_Update_Option_Read_Back->SetChecked(App_State.Last_Read_Back);
  }
  if (Form_Type == 1 && E_IP1->CanFocus()) E_IP1->SetFocus();
  if (Form_Type == 0) {
    update_ComPort();
    if (CB_COM_Port->CanFocus()) CB_COM_Port->SetFocus();
  }
}

void TFBoot::KeyPress(TObject* Sender, TKeyChar& Key) {
  // Only "." is handled. It moves focus to the next octet, or nowhere from the fourth, and is then
  // cleared so it is never typed. Every other key passes unchanged.
  if (Key != u'.') return;
  for (int i = 0; i < 3; ++i)
    if (Sender == IP(i)) {
      if (IP(i + 1)->CanFocus()) IP(i + 1)->SetFocus();
      break;
    }
  Key = 0;
}

std::string TFBoot::Address_Text() const {
  // The parts are joined as typed, without any check; the ping is what shows whether the address
  // works.
  return E_IP1->Text() + "." + E_IP2->Text() + "." + E_IP3->Text() + "." + E_IP4->Text();
}

bool TFBoot::Send_Ping() {
  image::TSystem_Ping_Clock system(&processMessages);
  // A Ping_Clock set on the window is used instead of the real clock.
  image::TPing_Clock& clock = Ping_Clock ? *Ping_Clock : system;
  image::TAnswering_Pinger pinger(plat::Ping(), &processMessages);
  // Writes the member ping_res, which Start_Update reads to choose its message.
  return image::Send_Ping_Loop(Address_Text(), pinger, clock, ping_res);
}

image::TUpdate_Job TFBoot::Job() const {
  image::TUpdate_Job job;
  job.IP_Address = Address_Text();
  // The item index is taken as the option value, because items and TUpdate_Option share one order.
  job.Option = CB_Update_Options->ItemIndex();
  job.Read_Back = CB_Update_Option_Read_Back->Checked();
  job.Master_Dir = App_State.Master_Dir;
  job.Project_Dir = App_State.Project_Dir;
  return job;
}

bool TFBoot::Compile_XML_Parameter_New_Boot(std::string& error) {
  return image::Write_Update_Job(image::Update_Job_Path(App_State.Program_Dir), Job(), error);
}

std::vector<TControl*> TFBoot::Update_Controls() const {
  // The controls that are disabled for a run and enabled again at its end.
  return {Btn_Update, Btn_Cancel, Btn_Search, Btn_COM_List,      E_IP1,
          E_IP2,      E_IP3,      E_IP4,      CB_Update_Options, CB_Update_Option_Read_Back};
}

void TFBoot::Begin_Update() {
  // The buttons take no clicks and the pointer shows the wait; what the user
  // presses meanwhile reaches disabled controls and is dropped. The address,
  // the options and Read Back stay as the run took them, and the title says
  // that it runs.
  updating_ = true;
  busy_ = std::make_unique<plat::TBusyCursor>();
  for (TControl* c : Update_Controls()) c->SetEnabled(false);
  L_SW_Desc->SetCaption(Lang_Text(image::kMsg_Update_Running));
}

void TFBoot::End_Update(const std::string& message, TMsgDlgType type) {
  // An empty message means success. updating_ is cleared before the box shows, so the window can
  // be closed while the box is open.
  for (TControl* c : Update_Controls()) c->SetEnabled(true);
  // A success is told in the title line, where the run was; a failure in a box.
  L_SW_Desc->SetCaption(Lang_Text(message.empty() ? int(image::kMsg_Update_Done) : int(ids::L_SW_Desc_Ethernet)));
  busy_.reset();
  updating_ = false;
  if (!message.empty()) MessageDlg(message, type, mbOK);
}

void TFBoot::Btn_UpdateClick(TObject*) {
  // A serial window only remembers the options; it starts nothing.
  if (Form_Type == 0) {
    App_State.Last_Update_Option = CB_Update_Options->ItemIndex();
    App_State.Last_Read_Back = CB_Update_Option_Read_Back->Checked();
    return;
  }
  // Clicks that arrive during a run are ignored.
  if (Form_Type != 1 || updating_) return;
  // An update program left running after its wait still reads the job file
  // and writes the device: a second one would work against it.
  if (Program_Running()) Program_TimerTimer(nullptr);
  if (Program_Running()) {
    MessageDlg(Lang_Text(image::kMsg_Update_Program_Still_Running), mtWarning, mbOK);
    return;
  }
  Begin_Update();
  // Lets the disabled controls and the running title paint before the checks and the ping.
  processMessages();
  std::string message;
  TMsgDlgType type = mtError;
  const bool started = Start_Update(message, type);
  // A close asked for during the ping goes with the rest.
  SetModalResult(mrNone);
  // After a successful start the run stays open; the timer ends it.
  if (!started) End_Update(message, type);
}

void TFBoot::Program_TimerTimer(TObject*) {
  const plat::ProcessRun run = plat::Processes().Poll(program_.pid);
  if (run.outcome == plat::ProcessOutcome::StillRunning) {
    // Its end is the only word the program gives: no end within the wait is
    // a failed update, though the program is still watched until it ends.
    if (updating_ && plat::ClockMs() - program_start_ms_ >= kStartProgramLimitMs)
      End_Update(Lang_Text(image::kMsg_Update_Program_Timed_Out), mtError);
    return;
  }
  // The ended program is forgotten and polling stops. When a time-out already ended the run,
  // nothing more is shown.
  program_ = {};
  Program_Timer->SetEnabled(false);
  if (!updating_) return;
  // Exit code 0 gives the success title; any other code is shown after the failure text, for
  // example 3 is appended as "3".
  End_Update(run.exit_code == 0
                 ? std::string()
                 : Lang_Text(image::kMsg_Update_Program_Failed) + std::to_string(run.exit_code),
             mtError);
}

bool TFBoot::Start_Update(std::string& message, TMsgDlgType& type) {
  // The job names the firmware image; without it the update program would
  // stop half-way, so nothing starts.
  if (const std::string firmware = image::Update_Firmware_Path(Job()); !firmware.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(firmware, ec)) {
      message = Lang_Text(image::kMsg_Firmware_Missing) + firmware;
      return false;
    }
  }
  if (!Send_Ping()) {
    // 2, a request that timed out, is a warning that the device was not found. Any other value, as
    // when no request could be sent, asks the user to check the address.
    type = ping_res == 2 ? mtWarning : mtError;
    message = Lang_Text(ping_res == 2 ? ids::Msg_Device_Not_Found : ids::Msg_Check_IP_Address);
    return false;
  }
  // Address and options are stored only after the device answered, so an address that failed is
  // not remembered.
  App_State.Last_Device_IP = Address_Text();
  App_State.Last_Update_Option = CB_Update_Options->ItemIndex();
  App_State.Last_Read_Back = CB_Update_Option_Read_Back->Checked();
  std::string error;
  if (!Compile_XML_Parameter_New_Boot(error)) {
    message = Lang_Text(image::kMsg_Job_File_Write) + error;
    return false;
  }
  // A missing or unstartable update program is reported, never taken as done.
  const std::filesystem::path program = Find_Update_Program(App_State.Program_Dir);
  if (program.empty()) {
    message =
        Lang_Text(image::kMsg_Update_Program_Missing) + Path_Join(App_State.Program_Dir, "Ethernet_Update");
    return false;
  }
  // Waited for from the timer, so the window goes on painting and answering.
  const plat::ProcessRun run = plat::Processes().Start(program, "", false);
  // Any outcome other than StillRunning counts as not started.
  if (run.outcome != plat::ProcessOutcome::StillRunning) {
    message = Lang_Text(image::kMsg_Update_Program_Start) + program.string();
    return false;
  }
  program_ = run;
  // The start of the wait that Program_TimerTimer compares with kStartProgramLimitMs.
  program_start_ms_ = plat::ClockMs();
  // The timer is made once and reused by later runs.
  if (!Program_Timer) {
    Program_Timer = new TTimer(this);
    Program_Timer->SetEnabled(false);
    Program_Timer->SetInterval(kProgramPollMs);
    Program_Timer->OnTimer = [this](TObject* s) { Program_TimerTimer(s); };
  }
  Program_Timer->SetEnabled(true);
  return true;
}

void TFBoot::update_ComPort() {
  CB_COM_Port->Items().Clear();
  for (const std::string& n : Get_COM_Port_List()) CB_COM_Port->Items().Add("COM" + n);
  // The first port found is selected; each entry is the number with "COM" before it.
  CB_COM_Port->SetItemIndex(0);
}
