#pragma once
// Every window of the program, created once at start-up in a fixed order (the
// main window first) and re-texted together after a language change.
//
// Where each window comes from: Set_Window_Factory. Windows of app/ are set in
// the table of app/windows.cpp; windows of the libraries above app (the editors,
// the device image) are set in program/program_windows.h, which the program entry
// and the benchmarks include. A window without a factory is a placeholder: an
// empty form with its caption and Set_Lang.
#include <functional>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

enum TWindowId : int {
  wFVitraneFirmWare,
  wFNew_Project,
  wFOpenConf,
  wFAbout,
  wFSoftOptions,
  wFParGen,
  wFBoot,
  wFLoRa_Set_Access,
  wFBACnetAccess,
  wFImportEDEFile,
  wFBACnet_Eng_Unit,
  wFBACnetSlaveSetAccess,
  wFMeter_Bus,
  wFNewIDNode,
  wFInsertKeyWireless,
  wFModbusStartAdd_SD,
  wFScanDecode,
  wFScanModbusStart,
  wFSetAccess,
  wFModbus_TCP_Master_Set_Access,
  wFReceiveCAN,
  wFTransmitCAN,
  wFSet_PDO_Access,
  wFSet_SDO_Client_Access,
  wFSet_SDO_Server_Access,
  wFDefOffset,
  wFDNet,
  wFDMXDefVal,
  wFEtherNEtIP_EDS,
  wFEtherNetIP_Master_Access,
  wFReceiveJ1939,
  wFTransmitJ1939,
  wFKNXAccess,
  wFReceiveNMEA,
  wFTransmitNMEA,
  wFProfinetFileName,
  wFIEC_61850_Access,
  wFIEC61850_Variables,
  wFTLS_Server_Known_Cert,
  wFMQTT_Set_Topic,
  wFTopicTemplate,
  wFOPC_UA_Add_Server,
  wFOPC_UA_Client_Access,
  wFOPC_UA_Scan_Server,
  wFOPC_UA_Server_Access,
  wFS7_Protocol_Set_Access,
  wFSNMPManagerAccess,
  wFSNMP_Trap_Access,
  wFEtherNetIP_Data_Seg,
  kWindowCount
};

// Creates one window (through Application->CreateForm, which runs its create hook).
using TWindowFactory = std::function<TForm*()>;

template <class T>
TWindowFactory Form_Factory() {
  return [] {
    T* f = nullptr;
    Application->CreateForm(f);
    return static_cast<TForm*>(f);
  };
}

void Set_Window_Factory(TWindowId id, TWindowFactory factory);

// Creates the 49 windows once, in order. Call Release_All_Windows before a
// second creation (tests).
void Create_All_Windows();
void Release_All_Windows();

// The window, or null before Create_All_Windows.
TForm* Window(TWindowId id);
template <class T>
T* Window_As(TWindowId id) {
  return dynamic_cast<T*>(Window(id));
}

// The class name of a window ("TFParGen").
const char* Window_Class_Name(TWindowId id);

// Set_Lang of the 44 windows that follow a language change, in their order
// (all but the about dialog and the four scan windows).
void Change_Language_Of_Windows();

// What the Update Device road needs of the device image subsystem, which lies
// above app; set in program/program_windows.h. Update Device refuses to run when
// the compile or the bank-file step is unset.
struct TUpdateHooks {
  // Compiles the open project into the device images; false with the message
  // for the error box (a project file that cannot be parsed).
  std::function<bool(std::string& error)> Compile_Configuration;
  // Writes bin/bank1.bin and bin/bank2.bin into the project folder; false
  // with the message for the error box.
  std::function<bool(std::string& error)> Save_Bin_Files;
  // Sets TFBoot's Form_Type (0 serial, 1 network) before it is shown.
  std::function<void(TForm* boot, int formType)> Set_Boot_Form_Type;
};
extern TUpdateHooks Update_Hooks;

// The description-file writers of the libraries above app, run by the main
// window's writer buttons and named after them ("Btn_SNMP_MIB"); set in
// program/program_windows.h. The writer gets the main window, whose save dialogs
// it uses.
class TFVitraneFirmWare;
using TWriter = std::function<void(TFVitraneFirmWare& main)>;
void Set_Writer(const std::string& button, TWriter writer);
// Runs the writer of `button`; false when it has none.
bool Run_Writer(const std::string& button, TFVitraneFirmWare& main);
// Sets the M-Bus scan window's device variant, network file and form type
// before the main window shows it; set in program/program_windows.h.
using TPrepareScanWindow = std::function<void(TForm* scan, int XML_Code_Dev, const std::string& FileName_MBus,
                                              int Form_Type)>;
extern TPrepareScanWindow Prepare_Scan_Window;

// The form of a window that is not built yet: its caption from the text table.
class TPlaceholderForm : public TForm {
 public:
  TPlaceholderForm();
  // Which text is its caption (-1: none from the table); texts it at once.
  void Set_Caption_Text(int captionText);
  void Set_Lang() override;
  int Caption_Text() const { return captionText_; }

 private:
  int captionText_ = -1;
};
