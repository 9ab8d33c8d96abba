/*
 * Keeps every window of the program by id. kWindows gives the creation order and each
 * placeholder's caption text, Factories holds a maker per id, and gForms holds the created forms.
 * Factories for further ids are added with Set_Window_Factory, and Create_All_Windows must run
 * once before Window returns anything; ids without a factory get a TPlaceholderForm.
 * Release_All_Windows frees the forms and empties the slots, so a new creation can follow.
 * Language changes reach the windows in an order of their own.
 */
#include "app/windows.h"

#include <array>
#include <map>
#include <stdexcept>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "app/project_dialogs.h"
#include "platform/core/startup_heap.h"
#include "services/globals.h"
#include "services/id_table.h"
#include "services/text_table.h"

TUpdateHooks Update_Hooks;
TPrepareScanWindow Prepare_Scan_Window;

namespace {

struct TWindowEntry {
  TWindowId id;
  const char* name;
  int captionText;  // caption of the placeholder; -1: fixed texts
};

// In creation order, each window by its id.
constexpr TWindowEntry kWindows[] = {
    {wFVitraneFirmWare, "TFVitraneFirmWare", 0},
    {wFNew_Project, "TFNew_Project", 100},
    {wFOpenConf, "TFOpenConf", 200},
    {wFAbout, "TFAbout", -1},
    {wFSoftOptions, "TFSoftOptions", 300},
    {wFParGen, "TFParGen", 400},
    {wFBoot, "TFBoot", 1000},
    {wFLoRa_Set_Access, "TFLoRa_Set_Access", 1200},
    {wFBACnetAccess, "TFBACnetAccess", 1300},
    {wFImportEDEFile, "TFImportEDEFile", 1400},
    {wFBACnet_Eng_Unit, "TFBACnet_Eng_Unit", 1600},
    {wFBACnetSlaveSetAccess, "TFBACnetSlaveSetAccess", 1500},
    {wFMeter_Bus, "TFMeter_Bus", 1700},
    {wFNewIDNode, "TFNewIDNode", 2000},
    {wFInsertKeyWireless, "TFInsertKeyWireless", 2300},
    {wFModbusStartAdd_SD, "TFModbusStartAdd_SD", 2400},
    {wFScanDecode, "TFScanDecode", 2100},
    {wFScanModbusStart, "TFScanModbusStart", 2200},
    {wFSetAccess, "TFSetAccess", 3000},
    {wFModbus_TCP_Master_Set_Access, "TFModbus_TCP_Master_Set_Access", 3100},
    {wFReceiveCAN, "TFReceiveCAN", 3300},
    {wFTransmitCAN, "TFTransmitCAN", 3400},
    {wFSet_PDO_Access, "TFSet_PDO_Access", 3500},
    {wFSet_SDO_Client_Access, "TFSet_SDO_Client_Access", 3600},
    {wFSet_SDO_Server_Access, "TFSet_SDO_Server_Access", 3700},
    {wFDefOffset, "TFDefOffset", 3900},
    {wFDNet, "TFDNet", 3800},
    {wFDMXDefVal, "TFDMXDefVal", 4000},
    {wFEtherNEtIP_EDS, "TFEtherNEtIP_EDS", 4200},
    {wFEtherNetIP_Master_Access, "TFEtherNetIP_Master_Access", 4100},
    {wFReceiveJ1939, "TFReceiveJ1939", 4300},
    {wFTransmitJ1939, "TFTransmitJ1939", 4400},
    {wFKNXAccess, "TFKNXAccess", 4500},
    {wFReceiveNMEA, "TFReceiveNMEA", 4600},
    {wFTransmitNMEA, "TFTransmitNMEA", 4700},
    {wFProfinetFileName, "TFProfinetFileName", 4800},
    {wFIEC_61850_Access, "TFIEC_61850_Access", 4900},
    {wFIEC61850_Variables, "TFIEC61850_Variables", 5000},
    {wFTLS_Server_Known_Cert, "TFTLS_Server_Known_Cert", 5100},
    {wFMQTT_Set_Topic, "TFMQTT_Set_Topic", 5200},
    {wFTopicTemplate, "TFTopicTemplate", 5300},
    {wFOPC_UA_Add_Server, "TFOPC_UA_Add_Server", 5600},
    {wFOPC_UA_Client_Access, "TFOPC_UA_Client_Access", 5400},
    {wFOPC_UA_Scan_Server, "TFOPC_UA_Scan_Server", 5700},
    {wFOPC_UA_Server_Access, "TFOPC_UA_Server_Access", 5800},
    {wFS7_Protocol_Set_Access, "TFS7_Protocol_Set_Access", 5900},
    {wFSNMPManagerAccess, "TFSNMPManagerAccess", 6100},
    {wFSNMP_Trap_Access, "TFSNMP_Trap_Access", 6200},
    {wFEtherNetIP_Data_Seg, "TFEtherNetIP_Data_Seg", 6300},
};

// Each_Id_Once is evaluated at compile time, so a window listed twice or not at all stops the
// build.
static_assert(Each_Id_Once<kWindowCount>(kWindows), "every window id is listed exactly once");

// A linear search over the 49 entries; an unknown id throws at run time, or fails the compile when
// used in a constant expression.
constexpr const TWindowEntry& EntryOf(TWindowId id) {
  for (const TWindowEntry& w : kWindows)
    if (w.id == id) return w;
  throw std::out_of_range("no such window");
}

// The factories by window id; windows of app/ get theirs here.
std::array<TWindowFactory, kWindowCount>& Factories() {
  // Built once, on first use; only five windows get a factory here, and every other slot stays
  // empty until Set_Window_Factory fills it.
  static std::array<TWindowFactory, kWindowCount> factories = [] {
    std::array<TWindowFactory, kWindowCount> f;
    f[wFVitraneFirmWare] = Form_Factory<TFVitraneFirmWare>();
    f[wFNew_Project] = Form_Factory<TFNew_Project>();
    f[wFOpenConf] = Form_Factory<TFOpenConf>();
    f[wFAbout] = Form_Factory<TFAbout>();
    f[wFSoftOptions] = Form_Factory<TFSoftOptions>();
    return f;
  }();
  return factories;
}

// Zero-initialised, so every slot is null until Create_All_Windows has run.
std::array<TForm*, kWindowCount> gForms{};

// Leaves out five windows of kWindows (About, InsertKeyWireless, ModbusStartAdd_SD, ScanDecode and
// ScanModbusStart), so Change_Language_Of_Windows does not call Set_Lang on them.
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
// 44 is the 49 windows less those five; adding a window to this order means raising the count as
// well.
static_assert(std::size(kChangeLanguageOrder) == 44);

}  // namespace

// A plain 400 by 200 window, made for each window id that has no factory.
TPlaceholderForm::TPlaceholderForm() {
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetClientWidth(400);
  SetClientHeight(200);
}

// The index is stored before Set_Lang runs, so the caption also follows later language changes.
void TPlaceholderForm::Set_Caption_Text(int captionText) {
  captionText_ = captionText;
  Set_Lang();
}

// A negative index leaves the caption that Create_All_Windows set from the class name.
void TPlaceholderForm::Set_Lang() {
  if (captionText_ >= 0) SetCaption(Lang_Text(captionText_));
}

namespace {
// Constructed on first use, so Set_Writer works whatever the order of static initialisation.
std::map<std::string, TWriter>& Writers() {
  static std::map<std::string, TWriter> writers;
  return writers;
}
}  // namespace

// A later writer for the same button replaces the earlier one.
void Set_Writer(const std::string& button, TWriter writer) { Writers()[button] = std::move(writer); }

// False, with nothing run, when no writer or only an empty one is set for the button.
bool Run_Writer(const std::string& button, TFVitraneFirmWare& main) {
  const auto it = Writers().find(button);
  if (it == Writers().end() || !it->second) return false;
  it->second(main);
  return true;
}

// at() throws for an id outside the table instead of writing past its end; a factory set after
// Create_All_Windows does not affect forms already made.
void Set_Window_Factory(TWindowId id, TWindowFactory factory) { Factories().at(size_t(id)) = std::move(factory); }

void Create_All_Windows() {
  // The main window's slot marks a completed creation, so a second call is refused rather than
  // building the windows twice.
  if (gForms[wFVitraneFirmWare]) throw std::logic_error("the windows exist already");
  // The windows take about 9 MB of heap as they are built.
  plat::ReserveStartupHeap(10u << 20);
  for (const TWindowEntry& w : kWindows) {
    TForm* f = nullptr;
    // A factory that is set makes the form; otherwise the application creates a placeholder, which
    // gets the entry's caption text.
    if (const TWindowFactory& factory = Factories()[size_t(w.id)]) {
      f = factory();
    } else {
      const int caption = w.captionText;
      TPlaceholderForm* p = nullptr;
      Application->CreateForm(p);
      p->Set_Caption_Text(caption);
      f = p;
      // Skips the leading TF, so TFAbout is captioned About.
      if (caption < 0) f->SetCaption(w.name + 2);  // fixed texts: the window's own name
    }
    // Drops only the T, so TFParGen becomes FParGen.
    f->Name = std::string(w.name).substr(1);  // "FParGen", like the form object
    gForms[size_t(w.id)] = f;
  }
}

void Release_All_Windows() {
  // Nulling the slots after destruction keeps Window from returning freed forms and lets
  // Create_All_Windows run again.
  Application->DestroyForms();
  gForms.fill(nullptr);
}

// at() throws for an out-of-range id; a valid id before creation gives null.
TForm* Window(TWindowId id) { return gForms.at(size_t(id)); }

// Throws std::out_of_range for an id that is not in kWindows.
const char* Window_Class_Name(TWindowId id) { return EntryOf(id).name; }

// Windows not yet created are skipped.
void Change_Language_Of_Windows() {
  for (TWindowId id : kChangeLanguageOrder)
    if (TForm* f = Window(id)) f->Set_Lang();
}
