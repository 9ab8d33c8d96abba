// The OPC UA client editor with its server dialog and its browse window:
// variable tables stored into their server when the user leaves them, the
// check on the model, Auto Pos, the dialog's layouts, and the browse through
// a stand-in of the external library.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/iec_opcua_snmp/opcua_add_server_window.h"
#include "editors/iec_opcua_snmp/opcua_client_file.h"
#include "editors/iec_opcua_snmp/opcua_client_window.h"
#include "editors/iec_opcua_snmp/opcua_scan_window.h"
#include "platform/core/files.h"
#include "platform/core/program_folder.h"
#include "platform/gfx/keys.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/richedit.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/timer.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/leave_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_paths.h"

namespace {

using V = std::vector<std::string>;

class OpcUaClient : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_File_Paths[kFile_OPC_UA_Client] = (dir / "OPC_UA_Client.xml").string();
    plat::SetProgramFolder((testsupport::BuildDir() / "fake_opc_ua_search" / "whole").string());
    c.DoCreate();
    d.DoCreate();
    scan.DoCreate();
  }
  void TearDown() override {
    plat::ClearProgramFolder();
    Reset_Globals();
  }
  void Write(const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / "OPC_UA_Client.xml", text, err)) << err;
  }
  std::string Read() {
    std::string text, err;
    return plat::ReadFileBytes(dir / "OPC_UA_Client.xml", text, err, plat::read_limit::Project) ? text
                                                                                                : "(none)";
  }
  // Shows the editor modally and runs `act` in it; the dialog and the browse
  // window run `onDialog` and `onScan` when they are shown. A window that set
  // no result of its own closes with Cancel.
  int Show(const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm& f) {
      ProcessEvents();
      if (&f == &d && onDialog) onDialog();
      else if (&f == &scan && onScan) onScan();
      else if (&f == &c) act();
      return mrCancel;
    });
    return c.ShowModal();
  }
  static void Click(TExColumnGrid* g, int col, int row) {
    const TRect r = g->CellRect(col, row);
    SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Types into a cell of a variable table (the cell editor opens on the first key).
  static void Type(TExColumnGrid* g, int col, int row, const std::string& text) {
    Click(g, col, row);
    SimType(g, text);
  }
  static V Column(TExColumnGrid* g, int col, int rows) {
    V v;
    for (int r = 1; r <= rows; ++r) v.push_back(g->Cells(col, r));
    return v;
  }
  static std::string Server(const std::string& address, const std::string& read,
                            const std::string& write = "") {
    return "<OPC_UA_Server Enable=\"1\" ServerAddress=\"" + address +
           "\" Authorization=\"Anonymous\" UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" "
           "SecurityType=\"None\" SecurityPolicy=\"None\" Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var>" +
           read + "</OPC_UA_Read_Var><OPC_UA_Write_Var>" + write +
           "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>";
  }
  static std::string Var(const std::string& name, const std::string& type = "Boolean",
                         const std::string& position = "0", const std::string& time = "100") {
    return "<Variable Enable=\"1\" DisplayName=\"" + name +
           "\" NodeType=\"Numeric\" NodeID=\"1\" VarType=\"" + type +
           "\" NameSpaceIndex=\"0\" VarArray=\"Variable\" Start=\"0\" Length=\"0\" Time=\"" + time +
           "\" Position=\"" + position + "\" StartBit=\"0\" Mnemonic=\"\"/>";
  }
  void File(const std::vector<std::string>& servers) {
    std::string x = "<OPC_UA_Client><OPC_UA_Server_List>";
    for (const std::string& s : servers) x += s;
    Write(x + "</OPC_UA_Server_List></OPC_UA_Client>");
  }

  TempDir dir;
  TFOPC_UA_Client_Access c;
  TFOPC_UA_Add_Server d;
  TFOPC_UA_Scan_Server scan;
  std::function<void()> onDialog, onScan;
};

TEST_F(OpcUaClient, ShowsTheServersAndTheSelectedServersVariables) {
  File({Server("a", Var("r1") + Var("r2"), Var("w1")), Server("b", Var("only"))});
  Show([&] {
    EXPECT_EQ(c.Caption(), "OCP UA Client Access");
    EXPECT_EQ(c.Btn_AutoPosition->Caption(), "Auto Pos");
    EXPECT_EQ(c.TS_OPC_UA_Var_Write->Caption(), "Variables in Write");
    EXPECT_EQ(c.ECG_OPC_UA_Server->RowCount(), 3);
    EXPECT_EQ(Column(c.ECG_OPC_UA_Server, 2, 2), (V{"a", "b"}));
    EXPECT_EQ(c.ECG_OPC_UA_Var_R->RowCount(), 1025);
    EXPECT_EQ(c.ECG_OPC_UA_Var_R->Cells(2, 0), "Display Name");
    EXPECT_EQ(c.ECG_OPC_UA_Var_W->Cells(7, 0), "On Change");
    // Every column has its title.
    for (TExColumnGrid* g : {c.ECG_OPC_UA_Var_R, c.ECG_OPC_UA_Var_W})
      for (int col = 1; col < g->ColCount(); ++col) EXPECT_FALSE(g->Cells(col, 0).empty()) << col;
    EXPECT_EQ(c.ECG_OPC_UA_Var_R->Cells(7, 0), "Var/Array");
    EXPECT_EQ(c.ECG_OPC_UA_Var_W->Cells(15, 0), "Swap All");
    EXPECT_EQ(Column(c.ECG_OPC_UA_Var_R, 2, 3), (V{"r1", "r2", ""}));
    EXPECT_EQ(Column(c.ECG_OPC_UA_Var_R, 1, 3), (V{"Y", "Y", "Y"}));
    EXPECT_EQ(Column(c.ECG_OPC_UA_Var_W, 7, 1), (V{"N"}));
    Click(c.ECG_OPC_UA_Server, 3, 2);
    EXPECT_EQ(Column(c.ECG_OPC_UA_Var_R, 2, 2), (V{"only", ""}));
    EXPECT_EQ(c.ECG_OPC_UA_Var_W->Cells(2, 1), "");
  });
}

TEST_F(OpcUaClient, TablesGoingBackIntoTheModelKeepTheFileAsItWas) {
  TOPC_UA_Server_List list;
  list.push_back(std::make_unique<TOPC_UA_Server>());
  TOPC_UA_Server& s = *list[0];
  s.Certificate = "line 1\r\nline 2";
  for (int write = 0; write < 2; ++write) {
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = true;
    v->DispalyName = "guid";
    v->SetNodeType("Guid");
    v->SetNodeID("00000001-0002-0003-0405-060708090A0B");
    v->SetVarType("Guid");
    v->nameSpaceIndex = 3;
    v->VarArray = write ? "" : "Variable";
    v->OnChange = v->OnCMD = v->OnTimer = write ? "Y" : "N";
    v->Time = "10";
    v->Position = "16";
    v->StartBit = "1";
    (write ? s.Var_List_W : s.Var_List_R).push_back(std::move(v));
  }
  plat::XmlDocument doc;
  Write_OPC_UA_Client(doc, list);
  Write(doc.ToString());
  EXPECT_EQ(Show([&] {
              Click(c.ECG_OPC_UA_Var_R, 3, 1);  // both tables are entered and left again
              EXPECT_EQ(c.Ind_Server, 0);
              c.PC_OPC_UA_Vars->SetActivePage(c.TS_OPC_UA_Var_Write);
              Click(c.ECG_OPC_UA_Var_W, 3, 1);
              SimClick(c.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_EQ(Read(), doc.ToString());
}

TEST_F(OpcUaClient, AnEditIsStoredWhenOkTakesTheFocusAndTheCheckSeesIt) {
  File({Server("a", Var("r1"))});
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              Type(c.ECG_OPC_UA_Var_R, 10, 1, "0");  // Time
              SimClick(c.Btn_OK, 5, 5);
              EXPECT_EQ(boxes.Texts(),
                        V{"Error in Server Number 1 in Read Variable 1!! Time must be major to 0"});
              Type(c.ECG_OPC_UA_Var_R, 10, 1, "250");
              SimClick(c.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_NE(Read().find("Time=\"250\""), std::string::npos) << Read();
}

TEST_F(OpcUaClient, SelectingAnotherServerStoresTheTableIntoTheServerItShowed) {
  File({Server("a", Var("r1")), Server("b", Var("r2"))});
  Show([&] {
    Type(c.ECG_OPC_UA_Var_R, 11, 1, "77");  // Position
    SimKey(c.ECG_OPC_UA_Var_R, VK_RETURN);
    Click(c.ECG_OPC_UA_Server, 2, 2);
    EXPECT_EQ(c.OPC_UA_Server_List[0]->Var_List_R[0]->Position, "77");
    EXPECT_EQ(c.ECG_OPC_UA_Var_R->Cells(2, 1), "r2");
    EXPECT_EQ(c.ECG_OPC_UA_Var_R->Cells(11, 1), "0");
    // A Display Name of a blank keeps its row and the rows after it.
    Type(c.ECG_OPC_UA_Var_R, 2, 2, " ");
    SimKey(c.ECG_OPC_UA_Var_R, VK_RETURN);
    c.ECG_OPC_UA_Var_R->SetCells(2, 3, "third");
    Click(c.ECG_OPC_UA_Server, 2, 1);
    ASSERT_EQ(c.OPC_UA_Server_List[1]->Var_List_R.size(), 3u);
    EXPECT_EQ(c.OPC_UA_Server_List[1]->Var_List_R[2]->DispalyName, "third");
    EXPECT_EQ(c.ECG_OPC_UA_Var_R->Cells(11, 1), "77");
  });
}

TEST_F(OpcUaClient, RowButtonsChangeTheTableAndStoreIt) {
  File({Server("a", Var("r1") + Var("r2"))});
  plat::MessageBoxRecorder boxes({mrYes});
  Show([&] {
    Click(c.ECG_OPC_UA_Var_R, 2, 1);
    SimClick(c.Btn_DelRow, 5, 5);
    EXPECT_EQ(boxes.Texts(), V{"Are you sure to delete the Row number 1"});
    ASSERT_EQ(c.OPC_UA_Server_List[0]->Var_List_R.size(), 1u);
    EXPECT_EQ(c.OPC_UA_Server_List[0]->Var_List_R[0]->DispalyName, "r2");
    EXPECT_EQ(c.Ind_Server, -1);
  });
}

// The servers and their variables are the model, of which the tables show
// one server's variables and no server's password: a change the tables no
// longer show (or never did) asks before leaving gives it up, No keeps it and
// Yes leaves the file as it was; looking through the servers asks nothing.
TEST_F(OpcUaClient, LeavingAsksAboutAChangeTheTablesDoNotShow) {
  File({Server("a", Var("r1")), Server("b", Var("r2"))});
  const std::string saved = Read();
  struct Case {
    const char* name;
    std::function<void()> act;
    bool asks;
    Leave how = Leave::Escape;
  };
  const Case cases[] = {
      {"a look through the servers",
       [&] {
         Click(c.ECG_OPC_UA_Server, 2, 2);
         Click(c.ECG_OPC_UA_Var_R, 11, 1);
         Click(c.ECG_OPC_UA_Server, 2, 1);
         Click(c.ECG_OPC_UA_Var_R, 2, 1);
       },
       false},
      {"a variable of a server no longer shown",
       [&] {
         Click(c.ECG_OPC_UA_Server, 2, 2);
         Type(c.ECG_OPC_UA_Var_R, 11, 1, "77");
         SimKey(c.ECG_OPC_UA_Var_R, VK_RETURN);
         Click(c.ECG_OPC_UA_Server, 2, 1);
         ASSERT_EQ(c.ECG_OPC_UA_Var_R->Cells(2, 1), "r1");
       },
       true},
      // Escape would only close the cell editor.
      {"text still in a cell editor", [&] { Type(c.ECG_OPC_UA_Var_R, 11, 1, "77"); }, true, Leave::CloseBox},
      {"a server added",
       [&] {
         onDialog = [&] {
           d.E_Server_Add->SetCaption("opc.tcp://127.0.0.1:4841");
           SimClick(d.Btn_OK, 5, 5);
         };
         SimClick(c.Btn_Add_Server, 5, 5);
         ASSERT_EQ(c.OPC_UA_Server_List.size(), 3u);
       },
       true, Leave::Cancel},
      {"a password, which the table does not show",
       [&] {
         onDialog = [&] {
           d.E_Pass->SetCaption("pw");
           SimClick(d.Btn_OK, 5, 5);
         };
         Click(c.ECG_OPC_UA_Server, 2, 2);
         SimClick(c.Btn_Modify_Server, 5, 5);
         ASSERT_EQ(c.OPC_UA_Server_List[1]->Password, "pw");
       },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    plat::MessageBoxRecorder boxes({mrNo, mrYes});
    EXPECT_EQ(Show([&] {
                k.act();
                onDialog = nullptr;
                LeaveBy(c, c.Btn_Cancel, k.how);
                if (!k.asks) return;
                EXPECT_EQ(c.ModalResult(), mrNone);  // No: the window and the change stay
                EXPECT_TRUE(c.Showing());
                LeaveBy(c, c.Btn_Cancel, k.how);
              }),
              mrCancel);
    EXPECT_EQ(boxes.Texts(), (k.asks ? V{Discard_Question(), Discard_Question()} : V{}));
    EXPECT_EQ(Read(), saved);
  }
}

TEST_F(OpcUaClient, AutoPosFollowsTheHighestEndOfTheServerBefore) {
  // The first server's String at 100 ends at 120, after its later Boolean at 50.
  File({Server("a", Var("s", "String", "100") + Var("b", "Boolean", "50"), Var("w", "Int64", "7")),
        Server("b", Var("x", "Boolean", "") + Var("y", "String", "") + Var("z", "UInt16", ""),
               Var("p", "Float", "") + Var("q", "Guid", ""))});
  plat::MessageBoxRecorder boxes({mrYes, mrYes});
  Show([&] {
    Click(c.ECG_OPC_UA_Server, 2, 2);
    SimClick(c.Btn_AutoPosition, 5, 5);
    EXPECT_EQ(Column(c.ECG_OPC_UA_Var_R, 11, 3), (V{"120", "121", "141"}));
    EXPECT_EQ(Column(c.ECG_OPC_UA_Var_W, 11, 2), (V{"15", "19"}));
    Click(c.ECG_OPC_UA_Server, 2, 1);
    SimClick(c.Btn_AutoPosition, 5, 5);  // the first server starts at 0
    EXPECT_EQ(Column(c.ECG_OPC_UA_Var_R, 11, 2), (V{"0", "20"}));
    EXPECT_EQ(Column(c.ECG_OPC_UA_Var_W, 11, 1), (V{"0"}));
  });
  EXPECT_EQ(boxes.Texts(),
            (V{"With this operation all the positions for this Server OPC UA will be overwritten. Do "
               "you want to continue?",
               "With this operation all the positions for this Server OPC UA will be overwritten. Do "
               "you want to continue?"}));
}

TEST_F(OpcUaClient, TheCheckRunsOnTheModelWithEnglishMessages) {
  struct Case {
    bool write;
    V fields;  // VarType, VarArray, Start, Len, Time, Position, StartBit, OnTimer
    const char* message;
  };
  const Case cases[] = {
      {false,
       {"String", "Variable", "", "0", "1", "0", "0", "N"},
       "Error in Server Number 1 in Read Variable 2!! Start must be 0 or more for a String or ByteString"},
      {false,
       {"String", "Array", "0", "0", "1", "0", "0", "N"},
       "Error in Server Number 1 in Read Variable 2!! An Array cannot be of type String or ByteString"},
      {false,
       {"Int16", " ", "0", "0", "1", "0", "0", "N"},
       "Error in Server Number 1 in Read Variable 2!! Var/Array cannot be empty"},
      {false,
       {"Int16", "array", "0", "-4", "1", "0", "0", "N"},
       "Error in Server Number 1 in Read Variable 2!! Length of an Array must be 0 or more"},
      {false,
       {"Int16", "Variable", "", "", " ", "0", "0", "N"},
       "Error in Server Number 1 in Read Variable 2!! Time cannot be empty"},
      {false,
       {"Int16", "Variable", "", "", "5", "1500", "0", "N"},
       "Error in Server Number 1 in Read Variable 2!! Position must be between 0 and 1499"},
      {false,
       {"Int16", "Variable", "", "", "5", "1499", "8", "N"},
       "Error in Server Number 1 in Read Variable 2!! Start Bit must be between 0 and 7"},
      {true,
       {"Int16", "", "", "", "", "3", "", "N"},
       "Error in Server Number 1 in Write Variable 2!! Start Bit cannot be empty"},
      {true,
       {"Int16", "", "", "", "0", "3", "0", "Y"},
       "Error in Server Number 1 in Write Variable 2!! Time must be major to 0"},
      {true, {"Int16", "", "", "", "", "3", "7", "N"}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    c.OPC_UA_Server_List.clear();
    auto s = std::make_unique<TOPC_UA_Server>();  // disabled servers are checked too
    for (int i = 0; i < 2; ++i) {
      auto v = std::make_unique<TOPC_UA_Variable>();
      v->Enable = i == 1;  // the first one, disabled and empty, passes
      if (i == 1) {
        v->SetVarType(k.fields[0]);
        v->VarArray = k.fields[1];
        v->Start = k.fields[2];
        v->Len = k.fields[3];
        v->Time = k.fields[4];
        v->Position = k.fields[5];
        v->StartBit = k.fields[6];
        v->OnTimer = k.fields[7];
      } else {
        v->StartBit = "";
      }
      (k.write ? s->Var_List_W : s->Var_List_R).push_back(std::move(v));
    }
    c.OPC_UA_Server_List.push_back(std::move(s));
    plat::MessageBoxRecorder boxes;
    EXPECT_EQ(c.Controllo_Dati(), *k.message == 0);
    EXPECT_EQ(boxes.Texts(), *k.message ? V{k.message} : V{});
  }
}

TEST_F(OpcUaClient, TheDialogFitsItsHeightToTheAuthorization) {
  std::vector<int> heights;
  onDialog = [&] {
    EXPECT_EQ(d.Caption(), "Add OPC UA Server");
    heights.push_back(d.ClientHeight());
    EXPECT_FALSE(d.E_User->Visible());
    EXPECT_FALSE(d.CB_Sec_Policy->Enabled());
    d.CB_Auth->UserSelect(1);
    heights.push_back(d.ClientHeight());
    EXPECT_TRUE(d.E_Pass->Visible());
    EXPECT_EQ(d.E_Mnemonic->Top(), 296);
    d.CB_Auth->UserSelect(2);
    heights.push_back(d.ClientHeight());
    EXPECT_FALSE(d.E_Pass->Visible());
    EXPECT_TRUE(d.RE_Priv_Key->Visible());
    EXPECT_EQ(d.RE_Priv_Key->Top(), 268);
    d.CB_Sec_Type->UserSelect(1);
    EXPECT_TRUE(d.CB_Sec_Policy->Enabled());
    d.CB_Sec_Policy->UserSelect(3);
    d.CB_Sec_Type->UserSelect(0);
    EXPECT_FALSE(d.CB_Sec_Policy->Enabled());
    EXPECT_EQ(d.CB_Sec_Policy->ItemIndex(), 0);
    d.CB_Auth->UserSelect(0);
    heights.push_back(d.ClientHeight());
    SimClick(d.Btn_Cancel, 5, 5);
  };
  Show([&] { SimClick(c.Btn_Add_Server, 5, 5); });
  EXPECT_EQ(heights, (std::vector<int>{308, 372, 508, 308}));
  EXPECT_TRUE(c.OPC_UA_Server_List.empty());
}

TEST_F(OpcUaClient, AddAndModifyGoThroughTheDialog) {
  plat::MessageBoxRecorder boxes;
  int step = 0;
  onDialog = [&] {
    if (step++ == 0) {
      SimClick(d.Btn_OK, 5, 5);  // no address
      EXPECT_EQ(boxes.Texts(), V{"Error!! The Server Address cannot be empty"});
      d.E_Server_Add->SetCaption("opc.tcp://127.0.0.1:4840");
      d.CB_Auth->UserSelect(1);
      d.E_User->SetCaption("op");
      d.E_Pass->SetCaption("  ");
      SimClick(d.Btn_OK, 5, 5);
      EXPECT_EQ(boxes.Texts().back(), "Error!! The Password cannot be empty");
      d.E_Pass->SetCaption("p\tw");  // a field of one line
      SimClick(d.Btn_OK, 5, 5);
      EXPECT_EQ(boxes.Texts().back(),
                "Error!! Password must be one line, without tabs, line breaks or other control characters");
      d.E_Pass->SetCaption("pw");
      d.CB_Auth->UserSelect(0);  // the credentials typed are kept all the same
      SimClick(d.Btn_OK, 5, 5);
      return;
    }
    EXPECT_EQ(d.Caption(), "Modify OPC UA Server");
    EXPECT_EQ(d.L_SW_Desc->Caption(), "Modify OPC UA Server");
    EXPECT_EQ(d.E_Server_Add->Caption(), "opc.tcp://127.0.0.1:4840");
    EXPECT_EQ(d.CB_Sec_Policy->ItemIndex(), 0);  // security "None": policy "None"
    d.CB_Auth->SetEditText("Kerberos");          // not an item: layout and checks stay
    SimClick(d.Btn_OK, 5, 5);
  };
  Show([&] {
    SimClick(c.Btn_Add_Server, 5, 5);
    ASSERT_EQ(c.OPC_UA_Server_List.size(), 1u);
    const TOPC_UA_Server& s = *c.OPC_UA_Server_List[0];
    EXPECT_TRUE(s.Enable);
    EXPECT_EQ(s.Authorization, "Anonymous");
    EXPECT_EQ(s.UserName + "/" + s.Password, "op/pw");
    EXPECT_EQ(s.SecurityType + "/" + s.SecurityPolicy, "None/None");
    EXPECT_EQ(c.ECG_OPC_UA_Server->Cells(2, 1), "opc.tcp://127.0.0.1:4840");
    c.OPC_UA_Server_List[0]->SecurityPolicy = "Basic 256";
    Click(c.ECG_OPC_UA_Server, 2, 1);
    SimClick(c.Btn_Modify_Server, 5, 5);
    EXPECT_EQ(s.Authorization, "Certificate");
    EXPECT_EQ(s.SecurityPolicy, "None");
  });
}

TEST_F(OpcUaClient, DeletingTheShownServerShowsTheNextOnesVariables) {
  File({Server("a", Var("r1")), Server("b", Var("r2"))});
  plat::MessageBoxRecorder boxes({mrYes});
  Show([&] {
    SimClick(c.Btn_Delete_Server, 5, 5);
    EXPECT_EQ(boxes.Texts(), V{"Do you really want to delete the selected OPC UA Server?"});
    ASSERT_EQ(c.OPC_UA_Server_List.size(), 1u);
    EXPECT_EQ(c.ECG_OPC_UA_Server->Cells(2, 1), "b");
    EXPECT_EQ(c.ECG_OPC_UA_Var_R->Cells(2, 1), "r2");
  });
}

TEST_F(OpcUaClient, ADamagedFileShowsItsErrorAndNoServer) {
  Write(
      "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server "
      "ServerAddress=\"a\"/></OPC_UA_Server_List></OPC_UA_Client>");
  plat::MessageBoxRecorder boxes({mrNo});
  Show([&] {
    EXPECT_EQ(boxes.Texts(), V{"Server 1: the attribute \"Authorization\" is missing."});
    EXPECT_TRUE(c.OPC_UA_Server_List.empty());
    SimClick(c.Btn_OK, 5, 5);  // asks before replacing the file: No
  });
  EXPECT_EQ(boxes.Calls.size(), 2u);
  EXPECT_NE(Read().find("ServerAddress=\"a\"/>"), std::string::npos);
}

// The tables hold 1024 variables each: a file with more would lose the rest
// at the next save, so it is refused like a damaged one and kept as it is.
TEST_F(OpcUaClient, AFileWithMoreVariablesThanATableHoldsIsNotCut) {
  std::string vars;
  for (int i = 0; i <= kOPC_UA_Table_Rows; ++i) vars += Var("v" + std::to_string(i));
  File({Server("a", vars)});
  const std::string before = Read();
  plat::MessageBoxRecorder boxes({mrOk, mrNo});
  Show([&] {
    EXPECT_EQ(boxes.Texts(), V{"Server 1, read variable 1025: a table holds at most 1024 variables."});
    EXPECT_TRUE(c.OPC_UA_Server_List.empty());
    SimClick(c.Btn_OK, 5, 5);  // asks before replacing the file: No
  });
  EXPECT_EQ(Read(), before);
}

// --- the browse ---

class OpcUaBrowse : public OpcUaClient {
 protected:
  // Browses server 1 and runs `inScan` in the browse window once the timer ran.
  int Browse(const std::function<void()>& inScan, const std::function<void()>& after = nullptr) {
    plat::FakeTimers timers;
    onScan = [&] {
      EXPECT_TRUE(scan.LWaiting->Visible());
      timers.Advance(100);
      inScan();
    };
    int result = 0;
    Show([&] {
      Click(c.ECG_OPC_UA_Server, 2, 1);
      SimClick(c.Btn_Scan_Server, 5, 5);
      result = scan.ModalResult();
      if (after) after();
    });
    return result;
  }
};

TEST_F(OpcUaBrowse, FillsRowsAndTicksByAccessLevelAndKeepsTheTextsAfterTheUnload) {
  File({Server("four", "")});
  Browse(
      [&] {
        TExColumnGrid* g = scan.ECG_OPC_UA_Scan_Var;
        EXPECT_FALSE(scan.LWaiting->Visible());
        ASSERT_EQ(g->RowCount(), 5);
        EXPECT_EQ(Column(g, 1, 4), (V{"Y", "Y", "N", "Y"}));
        EXPECT_EQ(Column(g, 2, 4), (V{"Y", "N", "Y", "Y"}));
        EXPECT_EQ(Column(g, 8, 4), (V{"Read/Write", "Read", "Write", "Read/Write"}));
        // Read from the copies: the library is gone and scribbled its memory.
        EXPECT_EQ(Column(g, 3, 4), (V{"Temperature", "Speed", "Serial", "Blob"}));
        EXPECT_EQ(Column(g, 4, 4), (V{"Numeric", "String", "Guid", "ByteString"}));
        EXPECT_EQ(Column(g, 5, 4), (V{"1001", "Line.Speed", "00000001-0002-0003-0405-060708090A0B", "AQID"}));
        EXPECT_EQ(Column(g, 6, 4), (V{"Float", "Double", "Guid", "ByteString"}));
        EXPECT_EQ(Column(g, 7, 4), (V{"1", "2", "3", "4"}));
        SimClick(scan.Btn_OK, 5, 5);
      },
      [&] {
        const TOPC_UA_Server& s = *c.OPC_UA_Server_List[0];
        ASSERT_EQ(s.Var_List_R.size(), 3u);
        EXPECT_EQ(s.Var_List_R[1]->DispalyName, "Speed");
        EXPECT_EQ(s.Var_List_R[1]->NodeID(), "Line.Speed");
        EXPECT_EQ(s.Var_List_R[2]->NodeID(), "AQID");
        EXPECT_EQ(s.Var_List_R[2]->nameSpaceIndex, 4);
        EXPECT_TRUE(s.Var_List_R[0]->Enable);
        EXPECT_EQ(s.Var_List_R[0]->Position + "/" + s.Var_List_R[0]->StartBit, "/0");
        ASSERT_EQ(s.Var_List_W.size(), 3u);
        EXPECT_EQ(s.Var_List_W[1]->NodeID(), "00000001-0002-0003-0405-060708090A0B");
        EXPECT_EQ(s.Var_List_W[1]->VarType(), "Guid");
        EXPECT_EQ(Column(c.ECG_OPC_UA_Var_W, 2, 4), (V{"Temperature", "Serial", "Blob", ""}));
      });
}

TEST_F(OpcUaBrowse, TheServerGoesToTheLibraryAndTheQuestionsDecideAppendOrReplace) {
  const std::string server =
      "<OPC_UA_Server Enable=\"1\" ServerAddress=\"echo\" Authorization=\"Username and Password\" "
      "UserName=\"op\" "
      "Password=\"pw\" Certificate=\"C\" PrivateKey=\"K\" SecurityType=\"Sign\" SecurityPolicy=\"Basic 256\" "
      "Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var>" +
      Var("old") + "</OPC_UA_Read_Var><OPC_UA_Write_Var>" + Var("old") +
      "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>";
  File({server});
  plat::MessageBoxRecorder boxes({mrYes, mrNo});
  Browse(
      [&] {
        EXPECT_EQ(scan.ECG_OPC_UA_Scan_Var->Cells(3, 1), "echo|1|op|pw|C|K|1|2");
        SimClick(scan.Btn_OK, 5, 5);
      },
      [&] {
        const TOPC_UA_Server& s = *c.OPC_UA_Server_List[0];
        ASSERT_EQ(s.Var_List_R.size(), 2u);  // Yes: appended
        EXPECT_EQ(s.Var_List_R[0]->DispalyName, "old");
        ASSERT_EQ(s.Var_List_W.size(), 1u);  // No: replaced
        EXPECT_EQ(s.Var_List_W[0]->DispalyName, "echo|1|op|pw|C|K|1|2");
      });
  EXPECT_EQ(boxes.Texts(), (V{"Do you want to append the new variables in Read?",
                              "Do you want to append the new variables in Write?"}));
}

TEST_F(OpcUaBrowse, ClearedTicksAddNothingButTheQuestionsAreAsked) {
  File({Server("four", Var("old"))});
  plat::MessageBoxRecorder boxes({mrNo, mrCancel});
  Browse(
      [&] {
        SimClick(scan.Btn_ClearAllRead, 5, 5);
        SimClick(scan.Btn_SelectAllWrite, 5, 5);
        EXPECT_EQ(Column(scan.ECG_OPC_UA_Scan_Var, 2, 4), (V{"Y", "Y", "Y", "Y"}));
        SimClick(scan.Btn_OK, 5, 5);
      },
      [&] {
        EXPECT_TRUE(c.OPC_UA_Server_List[0]->Var_List_R.empty());  // No empties the list
        EXPECT_EQ(c.OPC_UA_Server_List[0]->Var_List_W.size(), 4u);
      });
  EXPECT_EQ(boxes.Calls.size(), 1u);  // the write list was empty: no question
}

TEST_F(OpcUaBrowse, CancelLeavesTheVariablesAlone) {
  File({Server("four", Var("old"))});
  Browse([&] { SimClick(scan.Btn_Cancel, 5, 5); },
         [&] { EXPECT_EQ(c.OPC_UA_Server_List[0]->Var_List_R.size(), 1u); });
}

TEST_F(OpcUaBrowse, ClosingBeforeTheBrowseStartsRunsNone) {
  File({Server("four", "")});
  plat::FakeTimers timers;
  onScan = [&] { SimClick(scan.Btn_Cancel, 5, 5); };
  Show([&] {
    Click(c.ECG_OPC_UA_Server, 2, 1);
    SimClick(c.Btn_Scan_Server, 5, 5);
  });
  timers.Advance(1000);
  EXPECT_FALSE(scan.Timer_Scan->Enabled());
  EXPECT_TRUE(scan.List_Var.empty());
}

TEST_F(OpcUaBrowse, AMissingLibraryOrEntryPointGivesItsErrorBox) {
  File({Server("four", "")});
  const std::pair<std::string, const char*> cases[] = {
      {dir.path().string(),
       "Error!! The OPC UA browsing library libOPC_UA_Search.so cannot be found or loaded"},
      {(testsupport::BuildDir() / "fake_opc_ua_search" / "partial").string(),
       "Error!! The OPC UA browsing library lacks its entry points opcua_client_begin and "
       "opcua_return_variable"}};
  for (const auto& [folder, message] : cases) {
    SCOPED_TRACE(message);
    plat::SetProgramFolder(folder);
    plat::MessageBoxRecorder boxes;
    Browse(
        [&, message = message] {
          EXPECT_EQ(boxes.Texts(), V{message});
          EXPECT_EQ(boxes.Calls.at(0).Type, mtError);
          EXPECT_TRUE(scan.LWaiting->Visible());
          EXPECT_EQ(scan.ECG_OPC_UA_Scan_Var->RowCount(), 2);
          EXPECT_EQ(scan.ECG_OPC_UA_Scan_Var->Cells(3, 1), "");
          SimClick(scan.Btn_OK, 5, 5);
        },
        [&] { EXPECT_TRUE(c.OPC_UA_Server_List[0]->Var_List_R.empty()); });
  }
}

TEST_F(OpcUaBrowse, NoServerSelectedSaysSo) {
  plat::MessageBoxRecorder boxes;
  Show([&] { SimClick(c.Btn_Scan_Server, 5, 5); });
  EXPECT_EQ(boxes.Texts(), V{"Error!! Select one Server OPC UA before use the Scan operation"});
}

TEST_F(OpcUaBrowse, AppendingStopsAtTheTablesCapacityAndSaysSo) {
  std::string many;
  for (int i = 0; i < 1000; ++i) many += Var("old" + std::to_string(i));
  File({Server("many:30", many)});
  plat::MessageBoxRecorder boxes({mrYes});
  Browse([&] { SimClick(scan.Btn_OK, 5, 5); },
         [&] {
           const TOPC_UA_Server& s = *c.OPC_UA_Server_List[0];
           ASSERT_EQ(s.Var_List_R.size(), 1024u);
           EXPECT_EQ(s.Var_List_R.back()->DispalyName, "v23");
           EXPECT_EQ(s.Var_List_W.size(), 30u);
           EXPECT_EQ(c.ECG_OPC_UA_Var_R->Cells(2, 1024), "v23");
         });
  EXPECT_EQ(boxes.Texts(),
            (V{"Do you want to append the new variables in Read?",
               "The table holds at most 1024 variables: the variables after the 1024th were not added."}));
}

}  // namespace

namespace {

// Every message of the check and of the browse has English words: no error
// box is empty.
TEST(OpcUaTexts, NoMessageIsBlank) {
  Load_Default_Texts();
  for (int id : {5497, 5498, 5499, 5500, 5501, 5502, 5503, 5504, 5519, 5520, 5521, 5522, 5523, 5524,
                 5533, 5534, 5535, 5536, 5537, 5628, 5629, 5630, 5631, 5632, 5730, 5731, 5827})
    EXPECT_GT(Lang_Text(id).size(), 10u) << id;
}

}  // namespace
