#pragma once
// The checks the network editor runs before it adds or changes a node or a
// variable, and the paste dialog before it accepts one: ranges, registers that
// must differ, unique node addresses, Modbus registers used once, and texts
// typed of one line. Each failing check shows one error box with its text from
// the text table.
#include <array>
#include <string>

#include "editors/mbus/mbus_network.h"

// The node panel's fields as the user left them.
struct TNodePanelFields {
  int MBus_Type_Item = 1;  // 0 "wM-Bus", 1 "M-Bus on wires"
  std::string E_New_Node_Desc;
  std::string E_wMBus_ManID, E_wMBus_Add, E_wMBus_Ver, E_wMBus_DevType;
  bool CB_wMBus_EnKey = false;
  std::array<std::string, 16> E_wMBus_K;
  std::string E_wMBus_NodeState, E_wMBus_Ident, E_wMBus_RSSI, E_wMBus_Access_Number;
  bool Primary_ID_Node = true;  // else "Secondary ID Node"
  std::string E_New_Node_ID_Pri, E_New_Node_ID_Sec;
  bool CB_Node_State = false;
  std::string E_Node_State;
  bool CB_Ident_Num = false;
  std::string E_Iden;
  bool CB_Manu_Spec_Data = false;
  std::string E_Manu_Spec_Data, E_MSD_Length, E_MSD_Offset;
  bool CB_Access_Number = false;
  std::string E_Access_Number;
};

// The variable panel's fields.
struct TVariablePanelFields {
  std::string E_New_Var_Desc;
  std::string E_VIF_ASCII;  // typed only for data of the type "VIF ASCII String"
  std::string E_Var_MR;     // "Position Data": the value's register
  std::string E_Sto_Num, E_Tariff;
  int Dimension_Item = 0;
  std::string E_Length;
  int Type_Of_Data_Item = 0;
  bool CB_TP_MR = false;
  std::string E_TP_Year;
  std::string E_Position;
};

class TMBusNetworkChecks {
 public:
  explicit TMBusNetworkChecks(const TNodoList& nodes) : Nodi_List(nodes) {}

  const TNodoList& Nodi_List;
  int IND_NODO = -1;  // selected node, -1 for none
  int IND_VAR = -1;   // selected variable of that node, -1 for none

  bool Controllo_Dati_New_Nodo(const TNodePanelFields& f) const;
  bool Controllo_Dati_New_Var(const TVariablePanelFields& f, bool newvar) const;
  // True when no other node has that address (type 0 primary, 1 secondary).
  bool Check_Node_ID(int ID, int type_ID) const;
  // True when no node at all has that address.
  bool Check_Node_ID2(int ID, int type_ID) const;
  // True when a register is already in use (after its message): the value
  // register, the scale register (0 none) and the first of six time-point
  // registers (0 none).
  bool Check_Registers(int Reg_Mod, int Reg_RE_Mod, int Reg_TP, bool NewVar) const;

 private:
  // The variable's typed texts are each one line (after the message naming the
  // node, the variable's place in it and the field).
  bool VariableTextsOneLine(const TVariablePanelFields& f, bool newvar) const;
};
