#pragma once
// TFOPC_UA_Scan_Server: browses an OPC UA server through the external library
// OPC_UA_Search (app/opc_ua_search.h), loaded for the browse and unloaded
// right after, and lets the user tick the variables to read and to write.
#include <filesystem>
#include <string>
#include <vector>

#include "app/opc_ua_search.h"
#include "platform/ui/form.h"

class TExColumnGrid;
class TFaceButton;
class TLabel;
class TPanel;
class TTimer;

// One browsed variable with copies of its texts, which outlive the library.
struct TScan_Variable {
  opcua_structure Record{};  // as the library filled it; its text fields are not used
  std::string DisplayName;
  std::string StringName;
  std::string ByteString;
  // The record with its text fields on the copies.
  opcua_structure Node() const;
};

// Where the browse library is looked for: the program folder first, then the
// system's library search.
std::filesystem::path OPC_UA_Search_Library();

class TFOPC_UA_Scan_Server : public TForm {
 public:
  explicit TFOPC_UA_Scan_Server(TComponent* AOwner = nullptr);
  ~TFOPC_UA_Scan_Server() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Timer_ScanTimer(TObject* Sender);
  // Shared by both Select buttons, and by both Clear buttons.
  void Btn_SelectAllReadClick(TObject* Sender);
  void Btn_ClearAllReadClick(TObject* Sender);

  void Set_Lang() override;
  void Erase_Table();
  void Show_Variables_List();

  // What to browse, filled by the client editor; its texts stay alive while
  // the window is shown.
  opcua_server_to_discover Server{};
  std::vector<TScan_Variable> List_Var;
  std::vector<std::string> Hint_ECG;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TLabel* LWaiting = nullptr;
  TPanel* P_Button = nullptr;
  TFaceButton* Btn_OK = nullptr;
  TFaceButton* Btn_Cancel = nullptr;
  TFaceButton* Btn_SelectAllRead = nullptr;
  TFaceButton* Btn_ClearAllRead = nullptr;
  TFaceButton* Btn_SelectAllWrite = nullptr;
  TFaceButton* Btn_ClearAllWrite = nullptr;
  TExColumnGrid* ECG_OPC_UA_Scan_Var = nullptr;
  TTimer* Timer_Scan = nullptr;

 private:
  void Set_Ticks(TObject* Sender, const char* value);
};

extern TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server;
