#pragma once
// The main window: the five numbered steps of this model, the open project's
// name, the entry into every other window, the Update Device road, the
// version-check timer, and the settings file at close.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "platform/core/process.h"
#include "platform/core/xml.h"
#include "platform/ui/ui.h"

// Host of the maker's web site (links and the version check).
extern const char* const Maker_Web_Host;
// "http://<host>/Home/download/download.asp#KD52M18"
std::string Download_Page_Url();
// "http://<host>/HOME/default.asp?frompg=KT52M18"
std::string Maker_Page_Url();

class TFVitraneFirmWare : public TForm {
 public:
  TFVitraneFirmWare();
  ~TFVitraneFirmWare() override;

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Btn_Click(TObject* Sender);
  void Set_Lang() override;
  void Open_Project();
  void Create_New_Project();
  void Update_Device();
  bool Check_Config_LoraWAN();
  void Timer_UpdateTimer(TObject* Sender);
  void LL_UpdateLinkClick(TObject* Sender, const std::string& Link, TSysLinkType LinkType);
  void L_VarnelClick(TObject* Sender);

  void Set_Files();
  // Writes the settings file; a failure is shown with the system's message.
  bool Save_Setting();
  // Re-texts every window after the text table was reloaded.
  void Change_Language();
  plat::ProcessRun Start_Program(const std::string& NomeSW, const std::string& Parameter,
                                     uint8_t tipo);

  // The project labels follow whether a project is open.
  void Update_Project_Labels();

  // The description files of the family's other protocols, for the open
  // project. The writers lie above app: program/program_windows.h hands them in
  // when it connects the writer buttons (Set_Writer).
  // A writer of the project in `projectDir` to `file`; false with the message
  // for the error box.
  using TFileWriter =
      std::function<bool(const std::string& projectDir, const std::string& file, std::string& error)>;
  // The GSDML file: the PROFINET file-name dialog, then on OK the writer
  // with the dialog (which asks for the folder).
  void PROFINET_XML(const std::function<void(TForm& nameDialog)>& Create_GSDML_File);
  // The CANopen EDS file, asked for in SaveEDS; an existing one is replaced.
  void Build_EDS_File(const TFileWriter& Write_EDS_File);
  // The BACnet EDE file, asked for in SD1 (named by EDE_File_Name); an
  // existing one is replaced only after Yes.
  void BACnet_EDE_File(const TFileWriter& Create_EDE_File);
  // BACnet_Type of the project's ParGen.xml; 0 without the file or the
  // element, or when it is not an integer.
  int Get_Type_BACnet();
  // The chosen name with ".csv" appended unless it ends in ".csv" (any case).
  static std::string EDE_File_Name(const std::string& chosen);

  // Runs the version check for the timer; the options dialog sets it. Unset:
  // no newer version.
  static std::function<bool()> Check_Version;

  TLabel* L_SW_Code;
  TLabel* L_SW_Desc;
  TLabel* L_Begin;
  TShape* Shape2;
  TLabel* L_Name_Conf;
  TLabel* L_Name_Conf_L2;
  TLabel* L_Step[8];  // L_Step_1 .. L_Step_8
  TShape* Shape1;
  TLabel* L_Varnel;
  TLinkLabel* LL_Update;

  TFaceButton* Btn_Info;
  TFaceButton* Btn_Opz;
  TFaceButton* Btn_Close;
  TFaceButton* Btn_New;
  TFaceButton* Btn_Open;
  TFaceButton* Btn_Prm_Gen;
  TFaceButton* Btn_LoRaWAN_Access;
  TFaceButton* Btn_MQTT_Set_Topic;
  TFaceButton* Btn_CreateBin;
  // The family's other protocols, hidden in this model, in the order of Btn_Click.
  std::vector<TFaceButton*> Protocol_Buttons;
  TFaceButton* Protocol_Button(const std::string& name) const;

  TTimer* Timer_Update;
  plat::XmlDocument XML1;
  TSaveDialog* SD1;
  TSaveDialog* SaveEDS;
  TSaveDialog* SaveMIB;

  // What each button shows and does (main_window.cpp).
  struct ButtonInfo;

 private:
  const ButtonInfo* InfoOf(TObject* Sender) const;
  std::vector<std::pair<TFaceButton*, const ButtonInfo*>> buttons_;
};

extern TFVitraneFirmWare* FVitraneFirmWare;
