#pragma once
// TFOPC_UA_Client_Access: the gateway as OPC UA client. The servers it
// connects to are shown in one table, the variables it reads from and writes
// to the selected server in two more. The tables are views of the model
// (opcua_client_model.h): a variable table goes back into its server when the
// user leaves it, the check runs on the model, and OK writes OPC_UA_Client.xml.
#include <array>
#include <string>
#include <vector>

#include "editors/common/table_form.h"
#include "editors/iec_opcua_snmp/opcua_client_model.h"
#include "platform/core/xml.h"
#include "platform/gfx/keys.h"

class TExColumnGrid;
class TSplitter;

class TFOPC_UA_Client_Access : public TTableEditorForm {
 public:
  explicit TFOPC_UA_Client_Access(TComponent* AOwner = nullptr);
  ~TFOPC_UA_Client_Access() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Btn_OKClick(TObject* Sender) override;
  void Btn_DelRowClick(TObject* Sender) override;
  void Btn_InsRowClick(TObject* Sender) override;
  void Btn_CopyRowClick(TObject* Sender) override;
  void Btn_PasteRowClick(TObject* Sender) override;
  void Btn_AutoPositionClick(TObject* Sender);
  void Btn_Add_ServerClick(TObject* Sender);
  void Btn_Modify_ServerClick(TObject* Sender);
  void Btn_Delete_ServerClick(TObject* Sender);
  void Btn_Scan_ServerClick(TObject* Sender);
  // Server table.
  void ECG_OPC_UA_ServerClickCell(TObject* Sender, int ARow, int ACol);
  void ECG_OPC_UA_ServerDblClickCell(TObject* Sender, int ARow, int ACol);
  // All three tables (Sender is the table).
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr);
  // The variable tables.
  void ECG_OPC_UA_Var_Enter(TObject* Sender);
  void ECG_OPC_UA_Var_Exit(TObject* Sender);
  void KeyPress(TObject* Sender, TKeyChar& Key);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);

  void Set_Lang() override;
  void Show_OPC_UA_Server_List();
  void Show_OPC_UA_Var_List();
  void Erase_OPC_UA_Var_R_List();
  void Erase_OPC_UA_Var_W_List();
  void Save_Variable_in_Read();
  void Save_Variable_in_Write();
  void Delete_Server();
  void Delete_Server_Var_OPC_UA();
  void Start_Position(int& SP_Read, int& SP_Write);
  int GetLenVarType(const std::string& DT) const;
  bool Controllo_Dati();
  // The refusal of the first value of one line of a server or variable that
  // holds a control character; empty when none does.
  std::string Control_Char_Refusal() const;
  // The server dialog (FOPC_UA_Add_Server).
  void Add_Server();
  void Modify_Server();
  // The browse (FOPC_UA_Scan_Server).
  void Scan_Server();
  void Add_Variables_In_Read();
  void Add_Variables_In_Write();

  TExColumnGrid* ActiveTable() const override;
  // What OK would save, as one text: every server with its variables, of
  // which the tables show one server's at a time.
  std::string Client_State();

  TFormPart<TPanel> P_OPC_UA_Server_List{this};
  TFormPart<TLabel> L_Server_List_Title{this};
  TFormPart<TExColumnGrid> ECG_OPC_UA_Server{this};
  TFormPart<TPanel> Panel2{this};
  TFormPart<TFaceButton> Btn_Add_Server{this};
  TFormPart<TFaceButton> Btn_Modify_Server{this};
  TFormPart<TFaceButton> Btn_Delete_Server{this};
  TFormPart<TFaceButton> Btn_Scan_Server{this};
  TFormPart<TSplitter> Splitter1{this};
  TFormPart<TPanel> P_OPC_UA_Var_List{this};
  TFormPart<TLabel> L_Variables_List_Title{this};
  TFormPart<TPageControl> PC_OPC_UA_Vars{this};
  TFormPart<TTabSheet> TS_OPC_UA_Var_Read{this};
  TFormPart<TTabSheet> TS_OPC_UA_Var_Write{this};
  TFormPart<TExColumnGrid> ECG_OPC_UA_Var_R{this};
  TFormPart<TExColumnGrid> ECG_OPC_UA_Var_W{this};
  TFormPart<TFaceButton> Btn_AutoPosition{this};

  TOPC_UA_Server_List OPC_UA_Server_List;
  // The server whose variables the focused variable table edits; -1: none.
  int Ind_Server = -1;
  std::vector<std::string> Hint_Server_List, Hint_Var_R_List, Hint_Var_W_List;
  bool Do_Copy_Read = false;
  bool Do_Copy_Write = false;
  // The last show could not read the whole file: OK asks before it replaces it.
  bool Load_Incomplete = false;

 private:
  void MakeControls();
  // The server at the server table's current row, or null.
  TOPC_UA_Server* Current_Server() const;
  // The variable table that has (or last had) the focus, stored into its
  // server once the focus is elsewhere.
  void Leave_Var_Table();
  void Save_Variables(TExColumnGrid* g, TOPC_UA_Var_List& list, bool write);
  void Show_Variables(TExColumnGrid* g, const TOPC_UA_Var_List& list, bool write);
  void Store_After_Row_Change(TExColumnGrid* g);
  void Add_Variables(int tickColumn, TOPC_UA_Var_List& list);
  bool Check_Variable(const TOPC_UA_Variable& v, int server, int index, bool write);

  TExColumnGrid* Var_Table_In_Use = nullptr;
  // The texts the browse record refers to, alive while the browse window is.
  std::array<std::string, 5> Scan_Texts;
  plat::XmlDocument XML1;
};

extern TFOPC_UA_Client_Access* FOPC_UA_Client_Access;
