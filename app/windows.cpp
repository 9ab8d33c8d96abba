#include "app/windows.h"

#include <array>
#include <map>
#include <stdexcept>

#include "app/about_dialog.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "app/project_dialogs.h"
#include "app/text_table.h"
#include "platform/core/startup_heap.h"

TUpdateHooks Update_Hooks;
TPrepareScanWindow Prepare_Scan_Window;

namespace {

struct TWindowEntry {
  const char* name;
  int captionText;  // caption of the placeholder; -1: fixed texts
  TWindowFactory factory;
};

// In creation order. Windows of app/ get their factory here.
std::array<TWindowEntry, kWindowCount> gWindows = {{
    {"TFVitraneFirmWare", 0, Form_Factory<TFVitraneFirmWare>()},
    {"TFNew_Project", 100, Form_Factory<TFNew_Project>()},
    {"TFOpenConf", 200, Form_Factory<TFOpenConf>()},
    {"TFAbout", -1, Form_Factory<TFAbout>()},
    {"TFSoftOptions", 300, Form_Factory<TFSoftOptions>()},
    {"TFParGen", 400, nullptr},
    {"TFBoot", 1000, nullptr},
    {"TFLoRa_Set_Access", 1200, nullptr},
    {"TFBACnetAccess", 1300, nullptr},
    {"TFImportEDEFile", 1400, nullptr},
    {"TFBACnet_Eng_Unit", 1600, nullptr},
    {"TFBACnetSlaveSetAccess", 1500, nullptr},
    {"TFMeter_Bus", 1700, nullptr},
    {"TFNewIDNode", 2000, nullptr},
    {"TFInsertKeyWireless", 2300, nullptr},
    {"TFModbusStartAdd_SD", 2400, nullptr},
    {"TFScanDecode", 2100, nullptr},
    {"TFScanModbusStart", 2200, nullptr},
    {"TFSetAccess", 3000, nullptr},
    {"TFModbus_TCP_Master_Set_Access", 3100, nullptr},
    {"TFReceiveCAN", 3300, nullptr},
    {"TFTransmitCAN", 3400, nullptr},
    {"TFSet_PDO_Access", 3500, nullptr},
    {"TFSet_SDO_Client_Access", 3600, nullptr},
    {"TFSet_SDO_Server_Access", 3700, nullptr},
    {"TFDefOffset", 3900, nullptr},
    {"TFDNet", 3800, nullptr},
    {"TFDMXDefVal", 4000, nullptr},
    {"TFEtherNEtIP_EDS", 4200, nullptr},
    {"TFEtherNetIP_Master_Access", 4100, nullptr},
    {"TFReceiveJ1939", 4300, nullptr},
    {"TFTransmitJ1939", 4400, nullptr},
    {"TFKNXAccess", 4500, nullptr},
    {"TFReceiveNMEA", 4600, nullptr},
    {"TFTransmitNMEA", 4700, nullptr},
    {"TFProfinetFileName", 4800, nullptr},
    {"TFIEC_61850_Access", 4900, nullptr},
    {"TFIEC61850_Variables", 5000, nullptr},
    {"TFTLS_Server_Known_Cert", 5100, nullptr},
    {"TFMQTT_Set_Topic", 5200, nullptr},
    {"TFTopicTemplate", 5300, nullptr},
    {"TFOPC_UA_Add_Server", 5600, nullptr},
    {"TFOPC_UA_Client_Access", 5400, nullptr},
    {"TFOPC_UA_Scan_Server", 5700, nullptr},
    {"TFOPC_UA_Server_Access", 5800, nullptr},
    {"TFS7_Protocol_Set_Access", 5900, nullptr},
    {"TFSNMPManagerAccess", 6100, nullptr},
    {"TFSNMP_Trap_Access", 6200, nullptr},
    {"TFEtherNetIP_Data_Seg", 6300, nullptr},
}};

std::array<TForm*, kWindowCount> gForms{};

const TWindowId kChangeLanguageOrder[] = {
    wFVitraneFirmWare,      wFNew_Project,          wFOpenConf,
    wFSoftOptions,          wFBoot,                 wFParGen,
    wFLoRa_Set_Access,      wFBACnetAccess,         wFImportEDEFile,
    wFBACnetSlaveSetAccess, wFBACnet_Eng_Unit,      wFMeter_Bus,
    wFNewIDNode,            wFSetAccess,            wFModbus_TCP_Master_Set_Access,
    wFReceiveCAN,           wFTransmitCAN,          wFSet_PDO_Access,
    wFSet_SDO_Client_Access, wFSet_SDO_Server_Access, wFDNet,
    wFDefOffset,            wFDMXDefVal,            wFEtherNetIP_Master_Access,
    wFEtherNEtIP_EDS,       wFEtherNetIP_Data_Seg,  wFReceiveJ1939,
    wFTransmitJ1939,        wFKNXAccess,            wFReceiveNMEA,
    wFTransmitNMEA,         wFIEC_61850_Access,     wFProfinetFileName,
    wFTLS_Server_Known_Cert, wFIEC61850_Variables,  wFMQTT_Set_Topic,
    wFTopicTemplate,        wFOPC_UA_Client_Access, wFOPC_UA_Add_Server,
    wFOPC_UA_Scan_Server,   wFOPC_UA_Server_Access, wFS7_Protocol_Set_Access,
    wFSNMPManagerAccess,    wFSNMP_Trap_Access,
};
static_assert(std::size(kChangeLanguageOrder) == 44);

}  // namespace

TPlaceholderForm::TPlaceholderForm() {
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetClientWidth(400);
  SetClientHeight(200);
}

void TPlaceholderForm::Set_Caption_Text(int captionText) {
  captionText_ = captionText;
  Set_Lang();
}

void TPlaceholderForm::Set_Lang() {
  if (captionText_ >= 0) SetCaption(Lang_Text(captionText_));
}

namespace {
std::map<std::string, TWriter>& Writers() {
  static std::map<std::string, TWriter> writers;
  return writers;
}
}  // namespace

void Set_Writer(const std::string& button, TWriter writer) { Writers()[button] = std::move(writer); }

bool Run_Writer(const std::string& button, TFVitraneFirmWare& main) {
  const auto it = Writers().find(button);
  if (it == Writers().end() || !it->second) return false;
  it->second(main);
  return true;
}

void Set_Window_Factory(TWindowId id, TWindowFactory factory) {
  gWindows.at(size_t(id)).factory = std::move(factory);
}

void Create_All_Windows() {
  if (gForms[0]) throw std::logic_error("the windows exist already");
  // The windows take about 9 MB of heap as they are built.
  plat::ReserveStartupHeap(10u << 20);
  for (size_t i = 0; i < gWindows.size(); ++i) {
    const TWindowEntry& w = gWindows[i];
    TForm* f = nullptr;
    if (w.factory) {
      f = w.factory();
    } else {
      const int caption = w.captionText;
      TPlaceholderForm* p = nullptr;
      Application->CreateForm(p);
      p->Set_Caption_Text(caption);
      f = p;
      if (caption < 0) f->SetCaption(w.name + 2);  // fixed texts: the window's own name
    }
    f->Name = std::string(w.name).substr(1);  // "FParGen", like the form object
    gForms[i] = f;
  }
}

void Release_All_Windows() {
  Application->DestroyForms();
  gForms.fill(nullptr);
}

TForm* Window(TWindowId id) { return gForms.at(size_t(id)); }

const char* Window_Class_Name(TWindowId id) { return gWindows.at(size_t(id)).name; }

void Change_Language_Of_Windows() {
  for (TWindowId id : kChangeLanguageOrder)
    if (TForm* f = Window(id)) f->Set_Lang();
}
