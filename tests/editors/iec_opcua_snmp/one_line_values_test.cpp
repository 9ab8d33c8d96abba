// The checks of the SNMP, IEC 61850 and OPC UA windows refuse a value of one
// line that holds a tab, a line break or another control character, naming
// the row as its table shows it and the column by its title; the PEM texts
// of a server keep their lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/iec_opcua_snmp/iec61850_client_window.h"
#include "editors/iec_opcua_snmp/iec61850_variables_window.h"
#include "editors/iec_opcua_snmp/opcua_client_window.h"
#include "editors/iec_opcua_snmp/opcua_server_window.h"
#include "editors/iec_opcua_snmp/snmp_manager_window.h"
#include "editors/iec_opcua_snmp/snmp_trap_window.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "tests/support/project_window.h"

namespace {

using V = std::vector<std::string>;

const std::string kWhy = " must be one line, without tabs, line breaks or other control characters";

std::unique_ptr<TOPC_UA_Variable> Variable(const std::string& name, const std::string& mnemonic) {
  auto v = std::make_unique<TOPC_UA_Variable>();
  v->DispalyName = name;
  v->Mnemonic = mnemonic;
  return v;
}

class OneLineValues : public ProjectWindowTest {
 protected:
  // Runs `act` in the shown window `f`: the message boxes of its check.
  V Checked(TForm& f, const std::function<bool()>& act) {
    plat::MessageBoxRecorder boxes;
    ProjectWindowTest::Show(f, [&] {
      const bool ok = act();
      EXPECT_EQ(ok, boxes.Calls.empty());
    });
    return boxes.Texts();
  }
  // Fills row r of `g` with `cells` from column 1 on, numbered as its window does.
  static void Row(TExColumnGrid* g, int r, const V& cells) {
    if (g->RowCount() <= r) g->SetRowCount(r + 1);
    g->SetCells(0, r, std::to_string(r));
    for (size_t i = 0; i < cells.size(); ++i) g->SetCells(int(i) + 1, r, cells[i]);
  }
};

TEST_F(OneLineValues, EachWindowsCheckRefusesAControlCharacterNamingRowAndColumn) {
  struct Case {
    const char* what;
    std::function<V()> check;
    std::string message;  // "" passes
  };
  const Case cases[] = {
      {"SNMP manager: a tab in the mnemonic",
       [&] {
         TFSNMPManagerAccess f;
         f.DoCreate();
         return Checked(f, [&] {
           f.ECG_SNMP->SetCells(smIP, 1, "10.0.0.1");
           f.ECG_SNMP->SetCells(smMnemonic, 1, "boiler\troom");
           return f.Controllo_dati();
         });
       },
       "Error row 1!! Mnemonic" + kWhy},
      {"SNMP agent: an enabled row is named by its number",
       [&] {
         TFSNMP_Trap_Access f;
         f.DoCreate();
         return Checked(f, [&] {
           // Rows that pass every rule.
           for (int r : {1, 2, 3})
             Row(f.ECG_SNMP_Read, r,
                 {"Y", "public", "Int", "N", "N", "N", "", "10", "0", "16", "r" + std::to_string(r),
                  "10.0.0.1", "None", ""});
           f.ECG_SNMP_Read->SetCells(srEnable, 2, "N");
           f.ECG_SNMP_Read->SetCells(srMnemonic, 3, "a\nb");
           f.Index_Row_Build(f.ECG_SNMP_Read);
           return f.Controllo_dati();
         });
       },
       "Error row 2!! Mnemonic" + kWhy},
      {"SNMP agent: a disabled row shows no number",
       [&] {
         TFSNMP_Trap_Access f;
         f.DoCreate();
         return Checked(f, [&] {
           for (int r : {1, 2})
             Row(f.ECG_SNMP_Write, r,
                 {"Y", "private", "String", "20", "0", "8", "w" + std::to_string(r), "None", ""});
           f.ECG_SNMP_Write->SetCells(swEnable, 2, "N");
           f.ECG_SNMP_Write->SetCells(swDescription, 2, "a\rb");
           f.Index_Row_Build(f.ECG_SNMP_Write);
           return f.Controllo_dati();
         });
       },
       "Error row 2 (counted from the top of the table, as this row shows no number)!! Description" + kWhy},
      {"IEC 61850 server: a line break in the name",
       [&] {
         TFIEC61850_Variables f;
         f.DoCreate();
         return Checked(f, [&] {
           f.ECG->SetCells(ivName, 1, "TotW\n");
           return f.Controllo_dati();
         });
       },
       "Error row 1!! Name" + kWhy},
      {"OPC UA server: a carriage return in the name of a row the file keeps",
       [&] {
         TFOPC_UA_Server_Access f;
         f.DoCreate();
         return Checked(f, [&] {
           for (int r : {1, 2}) Row(f.ESG, r, {"Y", "Int16", "0", "2", "level"});
           f.ESG->SetCells(osName, 2, "lev\rel");
           return f.Controllo_dati();
         });
       },
       "Error row 2!! Name" + kWhy},
      {"IEC 61850 client: a tab in a variable's mnemonic",
       [&] {
         TFIEC_61850_Access f;
         f.DoCreate();
         return Checked(f, [&] {
           Row(f.ECG_DA, 1, {"0", "FLOAT32"});
           f.ECG_DA->SetCells(f.ECG_DA->ColCount() - 1, 1, "po\twer");
           return f.Controllo_dati();
         });
       },
       "Error row 1!! Mnemonic" + kWhy},
      {"IEC 61850 client: a member of a data set not shown",
       [&] {
         TFIEC_61850_Access f;
         f.DoCreate();
         return Checked(f, [&] {
           for (int d = 0; d < 2; ++d) {
             f.List_DataSet.push_back(std::make_unique<TDataSet>());
             for (int k = 0; k < 2; ++k)
               f.List_DataSet.back()->List_DAs.push_back(std::make_unique<TDataSet_DA>());
             Row(f.ECG_DataSet, d + 1, {"0"});
           }
           f.List_DataSet[1]->List_DAs[1]->Position = "1\n";
           const bool ok = f.Controllo_dati();
           // The refused member's data set is shown.
           EXPECT_EQ(f.ECG_DataSet->Row(), 2);
           EXPECT_EQ(f.ECG_DS_Vars->Cells(3, 2), "1\n");
           return ok;
         });
       },
       "Error row 2!! Position" + kWhy},
      {"OPC UA client: a server's user; the first server's certificate keeps its lines",
       [&] {
         TFOPC_UA_Client_Access f;
         f.DoCreate();
         return Checked(f, [&] {
           f.OPC_UA_Server_List.push_back(std::make_unique<TOPC_UA_Server>());
           f.OPC_UA_Server_List.push_back(std::make_unique<TOPC_UA_Server>());
           f.OPC_UA_Server_List[0]->Certificate =
               "-----BEGIN CERTIFICATE-----\nAA==\n-----END CERTIFICATE-----\n";
           f.OPC_UA_Server_List[1]->UserName = "op\terator";
           return f.Controllo_Dati();
         });
       },
       "Error in Server Number 2!! User" + kWhy},
      {"OPC UA client: a write variable's mnemonic",
       [&] {
         TFOPC_UA_Client_Access f;
         f.DoCreate();
         return Checked(f, [&] {
           f.OPC_UA_Server_List.push_back(std::make_unique<TOPC_UA_Server>());
           f.OPC_UA_Server_List[0]->PrivateKey =
               "-----BEGIN PRIVATE KEY-----\r\nAA==\r\n-----END PRIVATE KEY-----";
           f.OPC_UA_Server_List[0]->Var_List_W.push_back(Variable("w1", ""));
           f.OPC_UA_Server_List[0]->Var_List_W.push_back(Variable("w2", "a\x1b"));
           return f.Controllo_Dati();
         });
       },
       "Error in Server Number 1 in Write Variable 2!! Mnemonic" + kWhy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.check(), c.message.empty() ? V{} : V{c.message});
  }
}

// The agent tables number only their enabled rows: the delete question names
// a disabled row by its place, an enabled one by its number.
TEST_F(OneLineValues, TheAgentTablesNameARowThatShowsNoNumberByItsPlace) {
  TFSNMP_Trap_Access f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes({mrNo, mrNo});
  ProjectWindowTest::Show(f, [&] {
    TExColumnGrid* g = f.ECG_SNMP_Read;
    for (int r : {1, 2, 3}) Row(g, r, {r == 2 ? "N" : "Y", "public"});
    f.Index_Row_Build(g);
    for (int r : {2, 3}) {
      const TRect cell = g->CellRect(g->DisplColIndex(srCommunity), r);
      SimClick(g, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
      SimClick(f.Btn_DelRow, 5, 5);
    }
  });
  EXPECT_EQ(boxes.Texts(),
            (V{"Are you sure to delete the Row number 2 (counted from the top of the table, as this "
               "row shows no number)",
               "Are you sure to delete the Row number 2"}));
}

}  // namespace
