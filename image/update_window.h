#pragma once
// TFBoot: the "Update Device" window. In its network layout (Form_Type 1, the
// one Update Device opens) the user types the device's address and picks what
// to update; the window pings the device, writes Ethernet_Update.xml and runs
// the maker's update program from the program folder. The serial layout
// (Form_Type 0) only remembers the option and Read Back.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "image/update_job.h"
#include "image/update_ping.h"
#include "platform/core/process.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/screen.h"

class TPanel;
class TLabel;
class TEdit;
class TComboBox;
class TCheckBox;
class TFaceButton;
class TExColumnGrid;
class TTimer;

class TFBoot : public TForm {
 public:
  explicit TFBoot(TComponent* AOwner = nullptr);

  void Set_Lang() override;
  void FormShow(TObject* Sender);
  // "." in an address edit moves on to the next one and is never typed.
  void KeyPress(TObject* Sender, TKeyChar& Key);
  // In the network layout the update runs once per click; meanwhile the
  // window paints and answers but takes no input, and a close is told to
  // wait. The ping and the job file are done when the click returns; the
  // update program's end (or its wait running out) ends the update later,
  // from Program_Timer.
  void Btn_UpdateClick(TObject* Sender);
  bool Updating() const { return updating_; }
  // Whether the update program of an earlier run still runs (also after its
  // wait ran out); no other one starts meanwhile.
  bool Program_Running() const { return program_.pid >= 0; }
  // Asks whether the update program has ended and ends the update when it
  // has, or when 150000 ms (on plat::ClockMs) passed since its start.
  void Program_TimerTimer(TObject* Sender);
  // True when the device answered (see Send_Ping_Loop).
  bool Send_Ping();
  void PingReply(int bytes) { ping_res = bytes > 0 ? 1 : 2; }
  void update_ComPort();
  void Btn_COM_ListClick(TObject*) { update_ComPort(); }
  // Writes the job file from the edits, the option and Read Back; false with
  // the system's message when it cannot be written.
  bool Compile_XML_Parameter_New_Boot(std::string& error);
  // The job the window would write now.
  image::TUpdate_Job Job() const;
  // The address as the four edits hold it, joined with ".".
  std::string Address_Text() const;

  int32_t Form_Type = 0;  // 0 serial, 1 network
  int32_t ping_res = 0;   // 0 none, 1 a reply with data, 2 a reply without data
  // The clock of the ping loop; null uses the system's (tests set their own).
  image::TPing_Clock* Ping_Clock = nullptr;

  TFormPart<TPanel> P_Title{this};
  TFormPart<TLabel> L_SW_Code{this};
  TFormPart<TLabel> L_SW_Desc{this};
  TFormPart<TPanel> P_Button{this};
  TFormPart<TFaceButton> Btn_Cancel{this};
  TFormPart<TFaceButton> Btn_Update{this};
  TFormPart<TPanel> P_IP_Address{this};
  TFormPart<TLabel> L_IP_Address{this};
  TFormPart<TEdit> E_IP1{this};
  TFormPart<TEdit> E_IP2{this};
  TFormPart<TEdit> E_IP3{this};
  TFormPart<TEdit> E_IP4{this};
  TFormPart<TPanel> P_Options{this};
  TFormPart<TLabel> L_Update_Option{this};
  TFormPart<TComboBox> CB_Update_Options{this};
  TFormPart<TCheckBox> CB_Update_Option_Read_Back{this};
  TFormPart<TPanel> P_Serial{this};
  TFormPart<TLabel> L_COM_Port{this};
  TFormPart<TComboBox> CB_COM_Port{this};
  TFormPart<TFaceButton> Btn_COM_List{this};
  TFormPart<TPanel> P_Eth_Search{this};
  TFormPart<TLabel> L_List_Device{this};
  TFormPart<TFaceButton> Btn_Search{this};
  TFormPart<TExColumnGrid> ECG_List_Devices{this};
  TFormPart<TWinControl> ECG_List_Devices_Control{this};
  TFormPart<TCheckBox> CB_Find_All_Varnel{this};
  // Polls the update program while it runs; made at the first start.
  TTimer* Program_Timer = nullptr;

 private:
  void MakeControls();
  TEdit* IP(int i) const;
  // Ping, job file and the start of the update program; false with the
  // message for the box shown once the window takes input again.
  bool Start_Update(std::string& message, TMsgDlgType& type);
  // The controls the update takes out of use while it runs.
  std::vector<TControl*> Update_Controls() const;
  void Begin_Update();
  // Gives the controls back and shows the failure's message in a box; no
  // message: the update succeeded, as the title line then says.
  void End_Update(const std::string& message, TMsgDlgType type);
  bool updating_ = false;
  std::unique_ptr<plat::TBusyCursor> busy_;
  plat::ProcessRun program_;  // the update program started last; pid -1 once it ended
  long long program_start_ms_ = 0;
};

extern TFBoot* FBoot;

// The maker's update program in `program_dir`: "Ethernet_Update", or
// "Ethernet_Update.exe" when only that one is there; empty when neither is.
std::filesystem::path Find_Update_Program(const std::filesystem::path& program_dir);
