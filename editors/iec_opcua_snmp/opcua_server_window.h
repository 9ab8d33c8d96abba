#pragma once
// TFOPC_UA_Server_Access: the variables the gateway offers as an OPC UA
// server, one row each with its type, data-array position, length, name and
// access; stored in OPC_UA_Server.xml. Choosing a type fills in its length.
#include <string>
#include <vector>

#include "editors/common/table_editor.h"

// Columns of ESG.
enum TOpcUaServerCol { osNumber, osEnable, osType, osPosition, osLength, osName, osReadWrite, osMnemonic };

class TFOPC_UA_Server_Access : public TTableEditorWindow {
 public:
  explicit TFOPC_UA_Server_Access(TComponent* AOwner = nullptr);
  ~TFOPC_UA_Server_Access() override;

  void Set_Lang() override;
  void Btn_OKClick(TObject* Sender) override;
  void Btn_DelRowClick(TObject* Sender) override;
  void Btn_PasteRowClick(TObject* Sender) override;
  void ESGComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection);
  // The length (and whether it can be changed) of type `ASelection` into row
  // ARow; an empty access becomes "Read/Write". ACol is not used.
  void VarSetLength(const std::string& ASelection, int ACol, int ARow);
  // Every row with a type and a ticked box: its position within 0..1999.
  bool Controllo_dati();

  TFormPart<TExColumnGrid> ESG{this};
  std::vector<std::string> VarType;  // the names of the Type column
  std::vector<std::string> RWType;   // the choices of the R/W column
  std::vector<std::string> Hint;     // kept; the table shows no column hints
};

extern TFOPC_UA_Server_Access* FOPC_UA_Server_Access;
