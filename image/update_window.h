#pragma once
// TFBoot: the "Update Device" window. In its network layout (Form_Type 1, the
// one Update Device opens) the user types the device's address and picks what
// to update; the window pings the device, writes Ethernet_Update.xml and runs
// the maker's update program from the program folder. The serial layout
// (Form_Type 0) only remembers the option and Read Back.
#include <cstdint>
#include <filesystem>
#include <string>

#include "image/update_job.h"
#include "image/update_ping.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

class TPanel;
class TLabel;
class TEdit;
class TComboBox;
class TCheckBox;
class TFaceButton;
class TExColumnGrid;

class TFBoot : public TForm {
 public:
  explicit TFBoot(TComponent* AOwner = nullptr);

  void Set_Lang() override;
  void FormShow(TObject* Sender);
  // "." in an address edit moves on to the next one and is never typed.
  void KeyPress(TObject* Sender, TKeyChar& Key);
  // In the network layout the update runs once per click; meanwhile the
  // window takes no clicks and cannot be closed.
  void Btn_UpdateClick(TObject* Sender);
  bool Updating() const { return updating_; }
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

 private:
  void MakeControls();
  TEdit* IP(int i) const;
  // Ping, job file and update program; a failure gives the message for the
  // box shown once the window takes input again.
  void Run_Update(std::string& message, TMsgDlgType& type);
  bool updating_ = false;
};

extern TFBoot* FBoot;

// The maker's update program in `program_dir`: "Ethernet_Update", or
// "Ethernet_Update.exe" when only that one is there; empty when neither is.
std::filesystem::path Find_Update_Program(const std::filesystem::path& program_dir);
