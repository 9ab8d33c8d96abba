/*
 * Builds and runs the BACnet client editor: a window with two 512-row tables, one of objects to
 * read and one of objects to write, each made of columns plus row rules that accept a row or fill
 * in a message text. The constructor passes both table definitions to Build, then binds the grid,
 * sheet and button fields in a deferred block. FormCreate and Show_Values then hide columns and
 * set up the address column from the BACnet_Master_Type stored in the ParGen project file. That
 * type is kept in App_BACnet_Type, which the address rule reads each time it runs and which the
 * EDE import form receives as a copy. Importing an EDE file fills rows from the first free row,
 * with Position values continuing after those already in use.
 */
#include "editors/modbus_bacnet/bacnet_client_window.h"

#include <algorithm>
#include <filesystem>

#include "app/address_routines.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/common/table_form.h"
#include "editors/modbus_bacnet/bacnet_ede_import.h"
#include "editors/modbus_bacnet/bacnet_objects.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/screen.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace ids = txt::bacnet_client;

// Points to the live window. The constructor sets it and the destructor clears it, but only while
// it still points to that same instance.
TFBACnetAccess* FBACnetAccess = nullptr;

namespace {

// Row count of both tables; Free_Row, Next_Position and the import loop all stop at this bound.
constexpr int kRows = 512;
// Number of Position choices, "0" to "1439", filled in by Position_List.
constexpr int kPositions = 1440;

// Numeric lengths 1, 2 and 6 and the codes M1 to M8 match the cases Destination_Rule accepts.
const std::vector<std::string> kDestLengths = {"1", "2", "6", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"};
const std::vector<std::string> kStartBits = {"0", "1", "2", "3", "4", "5", "6", "7"};

// Wraps Editor_Column and attaches an optional item list for combo editors; title is a text id and
// attr the attribute name, where nullptr is passed for columns without one.
TEditorColumn Column(int title, const char* attr, int width, TColor color, TEditorType editor = edNormal,
                     std::vector<std::string> items = {}) {
  TEditorColumn c = Editor_Column(title, -1, attr, width, color, editor);
  c.look.items = std::move(items);
  return c;
}

TEditorColumn Enable_Column(int title) {
  // Enable uses "Y" both as its shown default and as its missing value, so a row counts as enabled
  // unless it says otherwise.
  TEditorColumn c = Column(title, "Enable", 50, TColor(11589887), edDataCheckBox);
  c.showDefault = "Y";
  c.missing = "Y";
  return c;
}

TEditorColumn Flag_Column(int title, const char* attr) {
  // Flag columns use "N" as their missing value, unlike Enable.
  TEditorColumn c = Column(title, attr, 55, TColor(16045820), edDataCheckBox);
  c.missing = "N";
  return c;
}

// A table of 512 rows keyed by the address, enabled only by exactly "Y".
TEditorTable Client_Table(const char* grid, const char* sheet, int sheetCaption, const char* section,
                          int errorRow) {
  TEditorTable t;
  t.grid = grid;
  t.sheet = sheet;
  t.sheetCaption = sheetCaption;
  t.section = section;
  t.rows = kRows;
  t.keyColumn = brAddress;
  t.enableColumn = brEnable;
  t.enableTest = TEnableTest::Exact;
  t.errorRow = errorRow;
  return t;
}

// Where the destination columns of a table stand, and its texts (the write
// table's are the read table's plus `textShift`, the last four plus one).
struct TDestination {
  int enDest, dNet, dLen, dAdd;
  bool inRead;
};

// Read texts pass through unchanged. For the write table, an id below Msg_Dest_Byte moves up by
// five and Msg_Dest_Byte or any later id moves up by one, which matches the layout described
// above.
int Dest_Text(int readText, bool inRead) {
  if (inRead) return readText;
  return readText < ids::Msg_Dest_Byte ? readText + 5 : readText + 1;
}

// Any fault other than Byte or TooMany, None included, maps to the too-few text; callers only
// reach this function after ruling out None.
int Dest_Fault_Text(TDestAddFault f, bool inRead) {
  switch (f) {
    case TDestAddFault::Byte:
      return Dest_Text(ids::Msg_Dest_Byte, inRead);
    case TDestAddFault::TooMany:
      return Dest_Text(ids::Msg_Dest_Too_Many, inRead);
    default:
      return Dest_Text(ids::Msg_Dest_Too_Few, inRead);
  }
}

// The network-layer destination of a row whose En Dest is "Y".
TRowRule Destination_Rule(TDestination d) {
  // The TDestination is captured by value, so each table's rule keeps its own column indexes and
  // its read or write flag.
  return [d](const TRowCells& row, std::string& message) {
    auto fail = [&](int readText) {
      message = Lang_Text(Dest_Text(readText, d.inRead));
      return false;
    };
    // The destination is checked only when En Dest, trimmed and upper-cased, is exactly "Y"; a
    // blank or "N" passes.
    if (UpperCase(Trim(row.Text(d.enDest))) != "Y") return true;
    const int64_t net = row.Number(d.dNet);
    // The network number must lie between 1 and 65535 inclusive, so 0 fails first.
    if (net < 1 || net > 65535) return fail(ids::Msg_Dest_Net);
    int len = 0;
    // Numeric lengths go through this switch. For example, length 2 with address 300 passes, while
    // length 1 with address 300 fails. A number outside 1, 2 and 6, such as "3", fails with the
    // length text and never reaches the M-code path.
    if (TryStrToInt(row.Text(d.dLen), len)) {
      const int64_t add = row.Number(d.dAdd);
      uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
      uint16_t port = 0;
      switch (len) {
        case 1:
          return add >= 0 && add <= 255 ? true : fail(ids::Msg_Dest_Add_1);
        case 2:
          return add >= 1 && add <= 65535 ? true : fail(ids::Msg_Dest_Add_2);
        case 6:
          // Length 6 expects an IP-and-port text; the split results are discarded and only the
          // success flag is used.
          return Split_IP_Port(Trim(row.Text(d.dAdd)), b1, b2, b3, b4, port) ? true
                                                                             : fail(ids::Msg_Dest_Add_6);
        default:
          return fail(ids::Msg_Dest_Len);
      }
    }
    // A length that does not parse as a number must be "M" followed by a digit from 1 to 8,
    // checked after trimming and upper-casing, so "m3" is accepted.
    const std::string code = UpperCase(Trim(row.Text(d.dLen)));
    if (code.size() != 2 || code[0] != 'M' || code[1] < '1' || code[1] > '8')
      return fail(ids::Msg_Dest_Len_List);
    // The digit after M is passed as the count to Dest_Add_Fault; for example, "M3" passes 3.
    const TDestAddFault f = Dest_Add_Fault(row.Text(d.dAdd), code[1] - '0');
    if (f == TDestAddFault::None) return true;
    message = Lang_Text(Dest_Fault_Text(f, d.inRead));
    return false;
  };
}

// A range over 64 bits (the instance).
TRowRule Range64_Rule(int col, int64_t lo, int64_t hi, int text) {
  // Uses Number64 because the instance upper bound, 4294967295, does not fit in a 32-bit int.
  return [=](const TRowCells& row, std::string& message) {
    const int64_t v = row.Number64(col);
    if (v >= lo && v <= hi) return true;
    message = Lang_Text(text);
    return false;
  };
}

// Builds the strings "0" to "1439" for the Position combo lists; Show_Values assigns the result to
// both tables.
std::vector<std::string> Position_List() {
  std::vector<std::string> items;
  for (int i = 0; i < kPositions; ++i) items.push_back(std::to_string(i));
  return items;
}

// The largest Position + NByte over the rows with an address; 0 for none.
int Next_Position(const TExColumnGrid& g, int posCol, int nbyteCol) {
  // Only rows with a non-blank column 2, the address column in both column lists, are counted. A
  // row whose Position or NByte does not parse becomes -1 and is skipped. Example: rows (0, 4) and
  // (10, 2) give 12.
  int next = 0;
  // Also stops at the grid's RowCount, so a grid with fewer rows is not read past its end.
  for (int r = 1; r <= kRows && r < g.RowCount(); ++r) {
    if (Trim(g.Cells(2, r)).empty()) continue;
    const int pos = StrToIntDef(g.Cells(posCol, r), -1), nbyte = StrToIntDef(g.Cells(nbyteCol, r), -1);
    if (pos >= 0 && nbyte >= 0) next = std::max(next, pos + nbyte);
  }
  return next;
}

// The first row without an address; kRows + 1 when every row has one.
int Free_Row(const TExColumnGrid& g) {
  // Stops at the first blank column-2 cell; a grid full up to kRows returns 513, which the import
  // loop treats as full.
  int r = 1;
  while (r <= kRows && !Trim(g.Cells(2, r)).empty()) ++r;
  return r;
}

}  // namespace

TFBACnetAccess::TFBACnetAccess(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FBACnetAccess = this;
  // Three colours group the columns into key, data and position-related sets.
  const TColor key = TColor(16710368), data = TColor(11075496), pos = TColor(16045820);
  // Object types offered for reading; the write list is a shorter set of these names.
  const std::vector<std::string> readTypes = {"Accumulator",
                                              "Multi-State Input",
                                              "Multi-State Output",
                                              "Multi-State Value",
                                              "Analog Input",
                                              "Analog Output",
                                              "Analog Value",
                                              "Binary Input",
                                              "Binary Output",
                                              "Binary Value",
                                              "Integer Value",
                                              "Large Analog Value",
                                              "Positive Integer Value",
                                              "Life Safety Point",
                                              "Life Safety Zone"};
  const std::vector<std::string> writeTypes = {
      "Multi-State Output", "Multi-State Value",  "Analog Output",
      "Analog Value",       "Binary Output",      "Binary Value",
      "Integer Value",      "Large Analog Value", "Positive Integer Value"};
  const std::vector<std::string> properties = {
      "Present Value (85)", "Object Identifier (75)", "Units (117)",      "Scale (187)",
      "PreScale (185)",     "Polarity (84)",          "Event State (36)", "Status Flags (111)",
      "Object Type (79)",   "Number of States (74)"};
  const std::vector<std::string> dataTypes = {"Null",       "Boolean",    "Unsigned Int", "Signed Int",
                                              "Real",       "Double",     "Octet String", "Character String",
                                              "Bit String", "Enumerated", "Date",         "Time",
                                              "Object ID"};

  // Read table, grid ECG1. Its columns below are indexed by the br constants used in the rules.
  TEditorTable r =
      Client_Table("ECG1", "TS_BACnet_Read", ids::TS_BACnet_Read, "BACnet_Read", ids::Msg_Read_Row);
  r.columns = {
      Column(ids::Read_N, nullptr, 40, clWindow),
      Enable_Column(ids::Read_Enable),
      Column(ids::Read_IP, "IP_Address_Slave_ID", 100, key),
      Column(ids::Read_Object_Type, "Object_Type", 150, key, edComboEdit, readTypes),
      Column(ids::Read_Instance, "Instance", 70, key),
      Column(ids::Read_Property, "Property", 150, key, edComboEdit, properties),
      Column(ids::Read_NByte, "NumByte", 50, data),
      Flag_Column(ids::Read_En_Dest, "Enable_Destination"),
      Column(ids::Read_D_Net, "Destination_Network", 50, data),
      Column(ids::Read_D_Len, "Destination_Length", 50, data, edComboList, kDestLengths),
      Column(ids::Read_D_Add, "Destination_Address", 120, data),
      Column(ids::Read_Poll_Time, "PollTime", 70, data),
      Column(ids::Read_Max_Err, "MaxError", 60, data),
      Column(ids::Read_Position, "Position", 60, pos, edComboList),
      Column(ids::Read_Start_Bit, "StartBit", 60, pos, edComboList, kStartBits),
      Column(ids::Read_Swap, nullptr, 50, pos, edDataCheckBox),
      Column(ids::Read_Convertion, nullptr, 120, pos, edComboList,
             {"None", "Float to Int", "(Float to Int) * 10", "(Float to Int) * 100"}),
      Column(ids::Read_Mnemonic, "Mnemonic", 185, clWindow),
  };
  // Makes an address rule that takes message texts per table. App_BACnet_Type is read when the
  // rule runs, not when it is built, so it follows the value Show_Values loaded. Types other than
  // 0 and 1 skip both checks.
  auto address = [this](int ipText, int idText) -> TRowRule {
    return [this, ipText, idText](const TRowCells& row, std::string& message) {
      const std::string a = Trim(row.Text(brAddress));
      uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
      // A non-numeric text gives -1, so with type 1 it fails the 0 to 254 range check.
      const int id = StrToIntDef(a, -1);
      int fault = -1;
      if (App_BACnet_Type == 0 && IP_Text_To_Bytes(a, b1, b2, b3, b4)) fault = ipText;
      if (App_BACnet_Type == 1 && (id < 0 || id > 254)) fault = idText;
      if (fault < 0) return true;
      message = Lang_Text(fault);
      return false;
    };
  };
  r.rules = {
      address(ids::Msg_Read_IP, ids::Msg_Read_Slave_ID),
      [](const TRowCells& row, std::string& message) {
        // Check_Object_Type with 0 means the read set, and with 1 the write set in the write
        // table's rules; -1 is the failure value.
        if (Check_Object_Type(row.Text(brObjectType), 0) != -1) return true;
        message = Lang_Text(ids::Msg_Read_Object_Type);
        return false;
      },
      Range64_Rule(brInstance, 0, 4294967295LL, ids::Msg_Read_Instance),
      [](const TRowCells& row, std::string& message) {
        // Takes the class from the row's object type, so the property is judged against that type.
        const int cls = Check_Object_Type(row.Text(brObjectType), 0);
        if (Check_Property(row.Text(brProperty), 0, cls) != -1) return true;
        message = Lang_Text(ids::Msg_Read_Property);
        return false;
      },
      Range_Rule(brNByte, 0, 255, ids::Msg_Read_NByte),
      Destination_Rule({brEnDest, brDNet, brDLen, brDAdd, true}),
      Range_Rule(brPollTime, 0, 100000000, ids::Msg_Read_Poll_Time),
      Range_Rule(brMaxErr, 0, 65535, ids::Msg_Read_Max_Err),
  };

  // Write table, grid ECG2. It has Data_Type and Priority columns and OnChange and OnTimer flags
  // that the read table lacks, so its bw indexes differ from the br ones.
  TEditorTable w =
      Client_Table("ECG2", "TS_BACnet_Write", ids::TS_BACnet_Write, "BACnet_Write", ids::Msg_Write_Row);
  w.columns = {
      Column(ids::Write_N, nullptr, 40, clWindow),
      Enable_Column(ids::Write_Enable),
      Column(ids::Write_IP, "IP_Address_Slave_ID", 100, key),
      Column(ids::Write_Object_Type, "Object_Type", 150, key, edComboEdit, writeTypes),
      Column(ids::Write_Data_Type, "Data_Type", 100, key, edComboList, dataTypes),
      Column(ids::Write_Instance, "Instance", 70, key),
      Column(ids::Write_Property, "Property", 150, key, edComboEdit, {"Present Value (85)"}),
      Column(ids::Write_Priority, "Priority", 50, data),
      Column(ids::Write_NByte, "NumByte", 50, data),
      Flag_Column(ids::Write_En_Dest, "Enable_Destination"),
      Column(ids::Write_D_Net, "Destination_Network", 50, data),
      Column(ids::Write_D_Len, "Destination_Length", 50, data, edComboList, kDestLengths),
      Column(ids::Write_D_Add, "Destination_Address", 120, data),
      Flag_Column(ids::Write_Change, "OnChange"),
      Flag_Column(ids::Write_Timer, "OnTimer"),
      Column(ids::Write_Poll_Time, "PollTime", 70, data),
      Column(ids::Write_Max_Err, "MaxError", 60, data),
      Column(ids::Write_Position, "Position", 60, pos, edComboList),
      Column(ids::Write_Start_Bit, "StartBit", 60, pos, edComboList, kStartBits),
      Column(ids::Write_Swap, nullptr, 50, pos, edDataCheckBox),
      Column(ids::Write_Convertion, nullptr, 120, pos, edComboList,
             {"None", "Int to Float", "(Int to Float) / 10", "(Int to Float) / 100"}),
      Column(ids::Write_Mnemonic, "Mnemonic", 185, clWindow),
  };
  w.rules = {
      address(ids::Msg_Write_IP, ids::Msg_Write_Slave_ID),
      [](const TRowCells& row, std::string& message) {
        if (Check_Object_Type(row.Text(bwObjectType), 1) != -1) return true;
        message = Lang_Text(ids::Msg_Write_Object_Type);
        return false;
      },
      Range64_Rule(bwInstance, 0, 4294967295LL, ids::Msg_Write_Instance),
      [](const TRowCells& row, std::string& message) {
        const int cls = Check_Object_Type(row.Text(bwObjectType), 1);
        if (Check_Property(row.Text(bwProperty), 1, cls) != -1) return true;
        message = Lang_Text(ids::Msg_Write_Property);
        return false;
      },
      [](const TRowCells& row, std::string& message) {
        // The data type is checked against the class and property found from the same row. When
        // Aspected_Data_Type_Value returns text, the message adds that expected type to the text.
        const int cls = Check_Object_Type(row.Text(bwObjectType), 1);
        const int prop = Check_Property(row.Text(bwProperty), 1, cls);
        if (Check_Data_Type(row.Text(bwDataType), cls, prop) != -1) return true;
        const std::string expected = Aspected_Data_Type_Value(cls, prop);
        message = expected.empty() ? Lang_Text(ids::Msg_Data_Type)
                                   : Lang_Text(ids::Msg_Expected_Data_Type) + expected;
        return false;
      },
      Range_Rule(bwPriority, 0, 16, ids::Msg_Priority),
      [](const TRowCells& row, std::string& message) {
        // The upper NByte bound depends on the row's data type, and the failure message appends
        // that bound.
        const int max = Check_Num_Byte_Max(row.Text(bwDataType));
        const int64_t n = row.Number(bwNByte);
        if (n >= 0 && n <= max) return true;
        message = Lang_Text(ids::Msg_Write_NByte) + std::to_string(max);
        return false;
      },
      Destination_Rule({bwEnDest, bwDNet, bwDLen, bwDAdd, false}),
      [](const TRowCells& row, std::string& message) {
        // Poll time matters only for rows written on a timer; with OnTimer not "Y", any poll time
        // passes. This flag is upper-cased but not trimmed.
        if (UpperCase(row.Text(bwTimer)) != "Y") return true;
        const int64_t t = row.Number(bwPollTime);
        if (t >= 0 && t <= 100000000) return true;
        message = Lang_Text(ids::Msg_Write_Poll_Time);
        return false;
      },
      Range_Rule(bwMaxErr, 0, 65535, ids::Msg_Write_Max_Err),
  };

  TEditorDef def;
  def.name = "FBACnetAccess";
  // The window is 1305 wide on a primary screen wider than 1270 pixels, and 1000 otherwise.
  def.clientWidth = plat::PrimaryScreenRect().Width() > 1270 ? 1305 : 1000;
  def.clientHeight = 337;
  def.textBlock = ids::Caption;
  def.deleteQuestion = ids::Ask_Delete_Row;
  // Window-level error row text; each table also carries its own through Client_Table.
  def.errorRow = ids::Msg_Read_Row;
  def.projectFile = kFile_BACnet_Master_Access;
  def.root = "BACnet_Master_Access";
  def.version = "1.004";
  // The push order sets the indexes used later: 0 for read and 1 for write, both here and in
  // Table_Def.
  def.tables.push_back(std::move(r));
  def.tables.push_back(std::move(w));
  Build(std::move(def));
  OD_EDE_File = new TOpenDialog(this);
  OD_EDE_File->Name = "OD_EDE_File";
  OD_EDE_File->Filter = "BACnet EDE File (*.csv)|*.csv";
  // FormCreate is routed through OnCreate so the base setup runs before this window's column
  // hiding.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  DeferControls([this] {
    // These fields point at the controls Build created; the rest of the class relies on them being
    // bound.
    ECG1 = Table(0);
    ECG2 = Table(1);
    TS_BACnet_Read = Sheet(0);
    TS_BACnet_Write = Sheet(1);

    // Five buttons: no copy and paste (nor their keys); Import EDE takes the fifth place.
    Btn_CopyRow->SetVisible(false);
    Btn_PasteRow->SetVisible(false);
    for (TExColumnGrid* g : {ECG1, ECG2}) g->Navigation().SetAllowClipboardShortCuts(false);
    // Adds the import button to the button panel; 488 is passed through to Table_Button unchanged.
    Btn_Import_CSV = Table_Button(P_Button, "Btn_Import_CSV", 488);
    Btn_Import_CSV->OnClick = [this](TObject* s) { Btn_Import_CSVClick(s); };
  });
}

TFBACnetAccess::~TFBACnetAccess() {
  if (FBACnetAccess == this) FBACnetAccess = nullptr;
}

void TFBACnetAccess::FormCreate(TObject* Sender) {
  TTableEditorWindow::FormCreate(Sender);
  DeferControls([this] {
    // Conversion and Swap columns stay defined, so their cells and attributes are still handled,
    // but they are not shown.
    ECG1->HideColumn(brConvertion);
    ECG1->HideColumn(brSwap);
    ECG2->HideColumn(bwConvertion);
    ECG2->HideColumn(bwSwap);
  });
  // The open dialog starts in the last EDE folder remembered in App_State.
  OD_EDE_File->InitialDir = App_State.EDE_Import_Dir;
}

void TFBACnetAccess::Set_Lang() {
  TTableEditorWindow::Set_Lang();
  // The import button is not part of the base table set, so its caption is set here after the base
  // texts.
  Btn_Import_CSV->SetCaption(Lang_Text(ids::Btn_Import_CSV));
}

void TFBACnetAccess::Show_Values() {
  // Reloading always opens on the read sheet and resets the type to 0 before looking for a saved
  // one.
  PageControl1->SetActivePage(TS_BACnet_Read);
  App_BACnet_Type = 0;
  const std::string parGen = App_State.Project_File_Paths[kFile_ParGen];
  bool typeGiven = false;
  // With no ParGen path, no such file, a failed load, or no BACnet_Master_Type node, the type
  // stays 0 and the user is shown an error.
  if (!parGen.empty() && plat::FileExists(parGen)) {
    plat::XmlDocument doc;
    std::string error;
    if (doc.LoadFile(parGen, error, plat::read_limit::ParGen)) {
      const plat::XmlNode element = plat::ChildNode(doc.Root(), "BACnet_Master_Type");
      if (element) {
        typeGiven = true;
        // A node text that does not parse also gives 0, but still counts as given, so no message
        // appears.
        App_BACnet_Type = StrToIntDef(element.text().get(), 0);
      }
    }
  }
  if (!typeGiven) MessageDlg(Lang_Text(ids::Msg_Select_Type), mtError, mbOK);

  // Type 0 labels the address as IP and type 1 as Slave ID; any other value hides the address
  // column in both tables.
  const bool addressed = App_BACnet_Type == 0 || App_BACnet_Type == 1;
  if (addressed) {
    ECG1->UnHideColumn(brAddress);
    ECG2->UnHideColumn(bwAddress);
    ECG1->Columns()[brAddress]->SetHeader(
        Lang_Text(App_BACnet_Type == 0 ? ids::Read_IP : ids::Read_Slave_ID));
    ECG2->Columns()[bwAddress]->SetHeader(
        Lang_Text(App_BACnet_Type == 0 ? ids::Write_IP : ids::Write_Slave_ID));
  } else {
    ECG1->HideColumn(brAddress);
    ECG2->HideColumn(bwAddress);
  }
  // Without an address column the object type ends each table.
  Table_Def(0).keyColumn = addressed ? brAddress : brObjectType;
  Table_Def(1).keyColumn = addressed ? bwAddress : bwObjectType;

  // The Position lists are rebuilt on each load.
  const std::vector<std::string> positions = Position_List();
  ECG1->Columns()[brPosition]->ComboItems = positions;
  ECG2->Columns()[bwPosition]->ComboItems = positions;
}

bool TFBACnetAccess::Check_Dest_Add(const std::string& values, int NumByte, int Row, bool InRead) {
  // Returns true after showing an error that names the table's row text, the row number and the
  // fault; returns false with no dialog when the values pass.
  const TDestAddFault f = Dest_Add_Fault(values, NumByte);
  if (f == TDestAddFault::None) return false;
  MessageDlg(Lang_Text(InRead ? ids::Msg_Read_Row : ids::Msg_Write_Row) + std::to_string(Row) +
                 Lang_Text(Dest_Fault_Text(f, InRead)),
             mtError, mbOK);
  return true;
}

std::string TFBACnetAccess::Str_Hint_Read(int ARow, int ACol) const {
  // A hint appears only on the NByte column and on data rows, row 0 being excluded.
  if (ARow < 1 || ACol != brNByte) return "";
  const std::string type = Trim(ECG1->Cells(brObjectType, ARow)), prop = Trim(ECG1->Cells(brProperty, ARow));
  if (type.empty() || prop.empty()) return "";
  const int cls = Check_Object_Type(type, 0);
  const int result = Check_Property(prop, 0, cls);
  // A property result from 1 to 49 is itself the byte count shown. Apart from that, only 100 gives
  // a hint, chosen by class; for example class 9 gives "8" and classes 6 and 7 give "1".
  if (result >= 1 && result <= 49) return std::to_string(result);
  if (result != 100) return "";
  switch (cls) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 10:
      return "4";
    case 6:
    case 7:
      return "1";
    case 9:
      return "8";
    default:
      return "";
  }
}

// The write table shows no hints.
std::string TFBACnetAccess::Str_Hint_Write(int, int) const { return ""; }

void TFBACnetAccess::GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr) {
  // The read grid's column is mapped through RealColIndex before comparing it with brNByte; the
  // write path passes ACol as it is, since its hint is always empty.
  if (Sender == ECG1) hintstr = Str_Hint_Read(ARow, ECG1->RealColIndex(ACol));
  else hintstr = Str_Hint_Write(ARow, ACol);
}

void TFBACnetAccess::Btn_Import_CSVClick(TObject*) {
  // The import form is created only when FImportEDEFile is null, and is then reused on later
  // clicks.
  if (!FImportEDEFile) (new TFImportEDEFile(this))->DoCreate();
  FImportEDEFile->App_BACnet_Type = App_BACnet_Type;
  OD_EDE_File->InitialDir = App_State.EDE_Import_Dir;
  // A cancelled dialog returns before the folder is saved.
  if (!OD_EDE_File->Execute()) return;
  const std::string file = OD_EDE_File->FileName;
  if (plat::FileExists(file)) {
    FImportEDEFile->EDE_File = file;
    // Objects are copied into the grids only when the import form closes with OK.
    if (FImportEDEFile->ShowModal() == mrOk) Import_EDE_Objects();
  }
  // The chosen file's folder is remembered even when the file did not exist.
  App_State.EDE_Import_Dir = std::filesystem::path(file).parent_path().string();
  OD_EDE_File->InitialDir = App_State.EDE_Import_Dir;
}

void TFBACnetAccess::Import_EDE_Objects() {
  // New rows start after the last filled row of each table, and Positions start after the furthest
  // Position plus NByte already used.
  int readRow = Free_Row(*ECG1), writeRow = Free_Row(*ECG2);
  int readPos = Next_Position(*ECG1, brPosition, brNByte),
      writePos = Next_Position(*ECG2, bwPosition, bwNByte);
  // Every imported row takes the single address typed in the import form.
  const std::string address = FImportEDEFile->E_ID_IP->Text();
  for (const auto& var : FImportEDEFile->List_EDE_Var) {
    const TBACnet_Var& v = *var;
    const int nbyte = Get_NumByte_EDE(v.object_type);
    const std::string mnemonic = v.object_name + " - " + v.description;
    // Objects beyond the last row of a table are dropped.
    if (v.import && v.read && readRow <= kRows) {
      // The values fill columns 1 to 17 in read-table order, from Enable through Mnemonic; column
      // 0 is left untouched. Polling defaults to 1000 and the destination is off.
      const std::vector<std::string> cells = {"Y",
                                              address,
                                              Get_ObjType_EDE(v.object_type),
                                              std::to_string(v.object_instance),
                                              "Present Value (85)",
                                              std::to_string(nbyte),
                                              "N",
                                              "",
                                              "",
                                              "",
                                              "1000",
                                              "0",
                                              std::to_string(readPos),
                                              "0",
                                              "N",
                                              "",
                                              mnemonic};
      for (size_t c = 0; c < cells.size(); ++c) ECG1->SetCells(int(c) + 1, readRow, cells[c]);
      ++readRow;
      // Positions are packed back to back; for example, a start of 12 with NByte 4 gives 12, and
      // the next object gets 16.
      readPos += nbyte;
    }
    if (v.import && v.write && writeRow <= kRows) {
      // The values fill columns 1 to 21 in write-table order: priority 0, OnChange and OnTimer set
      // to "N", and the data type taken from the EDE object type.
      const std::vector<std::string> cells = {"Y",
                                              address,
                                              Get_ObjType_EDE(v.object_type),
                                              Get_DataType_EDE(v.object_type),
                                              std::to_string(v.object_instance),
                                              "Present Value (85)",
                                              "0",
                                              std::to_string(nbyte),
                                              "N",
                                              "",
                                              "",
                                              "",
                                              "N",
                                              "N",
                                              "1000",
                                              "0",
                                              std::to_string(writePos),
                                              "0",
                                              "N",
                                              "",
                                              mnemonic};
      for (size_t c = 0; c < cells.size(); ++c) ECG2->SetCells(int(c) + 1, writeRow, cells[c]);
      ++writeRow;
      // The write table keeps its own running position, separate from the read table's.
      writePos += nbyte;
    }
  }
}
