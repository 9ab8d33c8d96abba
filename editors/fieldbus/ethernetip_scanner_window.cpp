/*
 * An editor for the scanner's target rows: IP address, input and output ranges, poll time,
 * connection instances and points, header sizes, an optional electronic key and data segment.
 * TTableEditorWindow runs the grid, the row rules, the byte limits and the project file. This
 * class adds one TTargetConfig slot per row in ArrTargetConf, stored as a "TargetCong" child of
 * the row. The row delete, insert and paste handlers keep each slot beside its row. The import
 * button fills the first free row from a connection chosen in the EDS picker. Double-clicking a
 * data segment cell edits a copy of its slot in the data segment editor.
 */
#include "editors/fieldbus/ethernetip_scanner_window.h"

#include <algorithm>
#include <limits>

#include "app/address_routines.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/fieldbus/ethernetip_data_segment_window.h"
#include "editors/fieldbus/ethernetip_eds_window.h"
#include "platform/core/text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace ethernetip_scanner_ids = txt::ethernetip_scanner;

// Set by the constructor; the destructor clears it only while it still points to that instance.
TFEtherNetIP_Master_Access* FEtherNetIP_Master_Access = nullptr;

namespace {

// The byte list's check: 1 a bad byte, 2 a count that `countOk` refuses.
// The items are checked as they are split off: a segment holds up to 65535.
template <class CountOk>
int Check_Byte_List(const std::string& listBytes, CountOk countOk) {
  // For "1, 2,3" the loop splits off "1", " 2" and "3", trims and checks each, and leaves count at
  // 3.
  size_t count = 0;
  for (size_t start = 0;;) {
    const size_t comma = listBytes.find(',', start);
    const bool last = comma == std::string::npos;
    const std::string_view item =
        std::string_view(listBytes).substr(start, last ? std::string_view::npos : comma - start);
    if (last && count > 0 && item.empty()) break;  // a comma at the end adds no item
    // An item that does not read as a number takes -1 and fails as a bad byte, as does one above
    // 255.
    const int v = StrToIntDef(Trim(item), -1);
    if (v < 0 || v > 255) return 1;
    ++count;
    if (last) break;
    start = comma + 1;
  }
  // The count is judged only after every item passed, so a list with a bad byte and a wrong count
  // reports the bad byte.
  return countOk(count) ? 0 : 2;
}

// Any case of "y" counts; all other text, the empty cell included, is a no.
bool Is_Yes(const std::string& cell) { return UpperCase(cell) == "Y"; }

// A Dim Header cell: "Default" in any case, or 0..7.
TRowRule Dim_Header_Rule(int col, int text) {
  return [=](const TRowCells& row, std::string& message) {
    if (UpperCase(Trim(row.Text(col))) == "DEFAULT") return true;
    return Range_Rule(col, 0, 7, text)(row, message);
  };
}

// An enabled byte list: filled, every byte valid, the count right.
TRowRule Byte_List_Rule(int enableCol, int col, int (*check)(const std::string&), int emptyText,
                        int bytesText, int countText) {
  return [=](const TRowCells& row, std::string& message) {
    // A byte list whose check box is off is not checked at all, whatever its text.
    if (!Is_Yes(row.Text(enableCol))) return true;
    int text = -1;
    // The order of checks sets the message: an empty cell first, then a bad byte, then a wrong
    // count.
    if (Trim(row.Text(col)).empty()) text = emptyText;
    else if (const int r = check(row.Text(col)); r == 1) text = bytesText;
    else if (r == 2) text = countText;
    if (text < 0) return true;
    message = Lang_Text(text);
    return false;
  };
}

// A fixed English text, not one from the language table.
std::string Missing_Attr(int row, const char* name) {
  return "Row " + std::to_string(row) + ": the attribute \"" + name + "\" is missing.";
}

// The attributes of a stored configuration; a missing one or a number that
// does not convert ends the reading with its message.
struct TAttrReader {
  int row;
  // Shared with the caller, so the first failing attribute leaves its message there.
  std::string& error;
  bool Text(plat::XmlNode n, const char* name, std::string& out) {
    const pugi::xml_attribute a = n.attribute(name);
    if (!a) {
      error = Missing_Attr(row, name);
      return false;
    }
    out = a.value();
    return true;
  }
  template <class Int>
  bool Number(plat::XmlNode n, const char* name, Int& out) {
    std::string text;
    int64_t v = 0;
    if (!Text(n, name, text)) return false;
    if (!TryStrToInt64(text, v) || v < int64_t(std::numeric_limits<Int>::min()) ||
        v > int64_t(std::numeric_limits<Int>::max())) {
      error = "'" + QuotedValue(text) + "' is not a valid integer value";
      return false;
    }
    out = Int(v);
    return true;
  }
};

// Only element children are kept, and a null parent gives an empty list, so a missing ParamObjects
// or EnumList reads as no entries.
std::vector<plat::XmlNode> Elements(plat::XmlNode parent) {
  std::vector<plat::XmlNode> v;
  if (parent)
    for (plat::XmlNode n = parent.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_element) v.push_back(n);
  return v;
}

}  // namespace

// Exactly eight bytes: "1,2,3,4,5,6,7,8" gives 0 and seven bytes give 2.
int CheckBytesElectronicKey(const std::string& listBytes) {
  return Check_Byte_List(listBytes, [](size_t n) { return n == 8; });
}

// Any count up to 510 passes; an empty list never gets here, since its first item fails as a bad
// byte.
int CheckBytesDataSegment(const std::string& listBytes) {
  return Check_Byte_List(listBytes, [](size_t n) { return n <= 510; });
}

// Each 16-bit field is written low byte first: vendor 1, type 7, product 5, revision 2.1 give
// "0x01, 0x00, 0x07, 0x00, 0x05, 0x00, 0x82, 0x01".
std::string Electronic_Key_Text(uint16_t vendCode, uint16_t prodType, uint16_t prodCode, uint8_t majRev,
                                uint8_t minRev) {
  // The top bit of the major revision is the key's compatibility flag.
  const unsigned bytes[] = {
      vendCode & 0xFFu, unsigned(vendCode) >> 8u, prodType & 0xFFu,         unsigned(prodType) >> 8u,
      prodCode & 0xFFu, unsigned(prodCode) >> 8u, (majRev & 0x7Fu) | 0x80u, minRev};
  std::string text;
  // Only the first byte is written without a leading comma.
  for (const unsigned b : bytes) text += (text.empty() ? "0x" : ", 0x") + IntToHex(b, 2);
  return text;
}

TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FEtherNetIP_Master_Access = this;
  TEditorTable t;
  t.grid = "ECG";
  t.rows = kSlots;
  t.keyColumn = snIP;
  t.enableColumn = snEnable;
  t.enableTest = TEnableTest::Upper;
  t.disabledRowsGoOn = true;
  // The row rules, the import and the hooks index this list by the sn constants, so its order must
  // match them.
  t.columns = {
      Editor_Column(4114, -1, nullptr, 40),
      Editor_Column(4115, 4123, "Enable", 50, clWindow, edDataCheckBox, "N"),
      Editor_Column(4116, 4124, "IP_Address", 110),
      Editor_Column(4117, 4125, "Start_Input", 70),
      Editor_Column(4118, 4126, "Num_Input", 70),
      Editor_Column(4119, 4127, "Start_Output", 85),
      Editor_Column(4120, 4128, "Num_Output", 85),
      Editor_Column(4121, 4129, "Time_Poll", 70),
      Editor_Column(4141, 4143, "Instance_T_O", 90),
      Editor_Column(4147, 4149, "Connection_Point_T_O", 105),
      Editor_Column(4142, 4144, "Instance_O_T", 95),
      Editor_Column(4148, 4150, "Connection_Point_O_T", 105),
      Editor_Column(4153, 4155, "Dim_Header_T_O", 110, clWindow, edComboEdit, "Default"),
      Editor_Column(4154, 4156, "Dim_Header_O_T", 110, clWindow, edComboEdit, "Default"),
      Editor_Column(4161, 4163, "EnableElectronicKey", 45, clWindow, edDataCheckBox, "N"),
      Editor_Column(4162, 4164, "ElectronicKey", 100),
      Editor_Column(4165, 4167, "EnableDataSegment", 45, clWindow, edDataCheckBox, "N"),
      Editor_Column(4166, 4168, "DataSegment", 100),
      Editor_Column(4175, 4176, "ResetData", 80, clWindow, edDataCheckBox, "N"),
      Editor_Column(4122, 4130, "Mnemonic", 95),
  };
  t.columns[snEnable].showDefault = "Y";
  // The drop-down offers only "Default"; header sizes 0..7 are typed in.
  t.columns[snDimHeaderTO].look.items = {"Default"};
  t.columns[snDimHeaderOT].look.items = {"Default"};
  t.rules = {
      [](const TRowCells& row, std::string& message) {
        std::string a, b, c, d;
        // The address must split into its four parts; the text of the parts is not checked further
        // here.
        if (Split_IP_Address(row.Text(snIP), a, b, c, d)) return true;
        message = Lang_Text(ethernetip_scanner_ids::Msg_IP_Address);
        return false;
      },
      Range_Rule(snStartIn, 0, 65535, ethernetip_scanner_ids::Msg_Start_Input),
      Range_Rule(snNumIn, 0, 65535, ethernetip_scanner_ids::Msg_Num_Input),
      Range_Rule(snStartOut, 0, 65535, ethernetip_scanner_ids::Msg_Start_Output),
      Range_Rule(snNumOut, 0, 65535, ethernetip_scanner_ids::Msg_Num_Output),
      Range_Rule(snPoll, 1, 100000000, ethernetip_scanner_ids::Msg_Poll_Time),
      Range_Rule(snInstanceTO, 0, 65535, ethernetip_scanner_ids::Msg_Instance_T_O),
      Range_Rule(snConnPointTO, 0, 65535, ethernetip_scanner_ids::Msg_Conn_Point_T_O),
      Range_Rule(snInstanceOT, 0, 65535, ethernetip_scanner_ids::Msg_Instance_O_T),
      Range_Rule(snConnPointOT, 0, 65535, ethernetip_scanner_ids::Msg_Conn_Point_O_T),
      Dim_Header_Rule(snDimHeaderTO, ethernetip_scanner_ids::Msg_Dim_Header_T_O),
      Dim_Header_Rule(snDimHeaderOT, ethernetip_scanner_ids::Msg_Dim_Header_O_T),
      Byte_List_Rule(snKeyEnable, snKey, CheckBytesElectronicKey, ethernetip_scanner_ids::Msg_Key_Empty,
                     ethernetip_scanner_ids::Msg_Key_Bytes, ethernetip_scanner_ids::Msg_Key_Count),
      Byte_List_Rule(snSegmentEnable, snSegment, CheckBytesDataSegment,
                     ethernetip_scanner_ids::Msg_Segment_Empty, ethernetip_scanner_ids::Msg_Segment_Bytes,
                     ethernetip_scanner_ids::Msg_Segment_Count),
  };
  // Each budget pairs a row's byte count with a limit read when the check runs, so the values set
  // in Show_Values apply.
  t.endBudgets = {
      {[](const TRowCells& row) { return row.Number(snNumIn); }, [this] { return int64_t(Num_Byte_In); },
       ethernetip_scanner_ids::Msg_Total_Input},
      {[](const TRowCells& row) { return row.Number(snNumOut); }, [this] { return int64_t(Num_Byte_Out); },
       ethernetip_scanner_ids::Msg_Total_Output},
  };
  // Called per stored row; a false return with error stops the reading of the project file.
  t.readElements = [this](plat::XmlNode e, int r, std::string& error) {
    return Read_Target_Conf(e, r, error);
  };
  t.writeElements = [this](plat::XmlNode e, int r) { Write_Target_Conf(e, r); };

  TEditorDef def;
  def.name = "FEtherNetIP_Master_Access";
  def.clientWidth = 1180;
  def.textBlock = ethernetip_scanner_ids::Caption;
  def.buttonHints = ethernetip_scanner_ids::Button_Hints;
  def.errorRow = ethernetip_scanner_ids::Msg_Error_Row;
  def.deleteQuestion = ethernetip_scanner_ids::Ask_Delete_Row;
  def.projectFile = kFile_EtherNetIP_Master_Rules;
  def.root = "EtherNetIP_Master_Access";
  def.tables.push_back(std::move(t));
  Build(std::move(def));
  OD_EDS = new TOpenDialog(this);
  OD_EDS->Filter = "EtherNet/IP EDS (*.eds)|*.eds";
  // ECG and Btn_Import_EDS stay null until this deferred code runs; Set_Lang and the row buttons
  // use them.
  DeferControls([this] {
    ECG = Table(0);

    Btn_Import_EDS = Table_Button(P_Button, "Btn_Import_EDS", 724);
    Btn_Import_EDS->SetShowHint(true);
    Btn_Import_EDS->OnClick = [this](TObject* s) { Btn_Import_EDSClick(s); };
  });
}

TFEtherNetIP_Master_Access::~TFEtherNetIP_Master_Access() {
  if (FEtherNetIP_Master_Access == this) FEtherNetIP_Master_Access = nullptr;
}

void TFEtherNetIP_Master_Access::Set_Lang() {
  TTableEditorWindow::Set_Lang();
  Btn_Import_EDS->SetCaption(Lang_Text(ethernetip_scanner_ids::Btn_Import_EDS));
  Btn_Import_EDS->SetHint(Lang_Text(ethernetip_scanner_ids::Hint_Import_EDS));
}

void TFEtherNetIP_Master_Access::Show_Values() {
  // Every slot is emptied and both byte limits are set to 1438.
  for (auto& slot : ArrTargetConf) slot.reset();
  Num_Byte_In = 1438;
  Num_Byte_Out = 1438;
}

bool TFEtherNetIP_Master_Access::Read_Target_Conf(plat::XmlNode row, int r, std::string& error) {
  // The child name must stay as Write_Target_Conf spells it, or stored configurations no longer
  // read back.
  const plat::XmlNode node = plat::ChildNode(row, "TargetCong");
  // A row without a stored configuration, or beyond the slots, succeeds and leaves its slot as it
  // is.
  if (!node || r < 1 || r > kSlots) return true;
  auto tc = std::make_unique<TTargetConfig>();
  TAttrReader read{r, error};
  if (!read.Text(node, "FileName", tc->FileName) || !read.Text(node, "Size", tc->Size) ||
      !read.Text(node, "Format", tc->Format) || !read.Text(node, "AO_Name", tc->AO_Name) ||
      !read.Text(node, "AO_SizeBit", tc->AO_SizeBit))
    return false;
  for (const plat::XmlNode n : Elements(plat::ChildNode(node, "ParamObjects"))) {
    TTC_ParamObj p;
    std::string isEnum;
    if (!read.Text(n, "BitSize", p.BitSize) || !read.Text(n, "ParamName", p.ParamName) ||
        !read.Text(n, "Name", p.Name) || !read.Number(n, "DataSizeByte", p.DataSizeByte) ||
        !read.Number(n, "DataType", p.DataType) || !read.Number(n, "Min", p.Min) ||
        !read.Number(n, "Max", p.Max) || !read.Number(n, "Default", p.Default) ||
        !read.Number(n, "Value", p.Value) || !read.Text(n, "Enum", isEnum))
      return false;
    // Only "1" marks an enumeration; any other text is a plain number.
    p.Enum = isEnum == "1";
    for (const plat::XmlNode en : Elements(plat::ChildNode(n, "EnumList"))) {
      TTC_EnumObj e;
      if (!read.Number(en, "Value", e.Value) || !read.Text(en, "Description", e.Description)) return false;
      p.ListEnum.push_back(e);
      // EnumString runs parallel to ListEnum and supplies the data segment editor's drop-down
      // items.
      p.EnumString.push_back(e.Description);
    }
    tc->ListParamObject.push_back(std::move(p));
  }
  // The slot is replaced only after everything has read; an error earlier keeps the previous slot.
  ArrTargetConf[size_t(r - 1)] = std::move(tc);
  return true;
}

void TFEtherNetIP_Master_Access::Write_Target_Conf(plat::XmlNode row, int r) const {
  // Rows without a configuration write no child, so reading them back leaves their slot empty.
  if (r < 1 || r > kSlots || !ArrTargetConf[size_t(r - 1)]) return;
  const TTargetConfig& tc = *ArrTargetConf[size_t(r - 1)];
  plat::XmlNode node = plat::AddChild(row, "TargetCong");
  plat::SetAttr(node, "FileName", tc.FileName);
  plat::SetAttr(node, "Size", tc.Size);
  plat::SetAttr(node, "Format", tc.Format);
  plat::SetAttr(node, "AO_Name", tc.AO_Name);
  plat::SetAttr(node, "AO_SizeBit", tc.AO_SizeBit);
  plat::XmlNode params = plat::AddChild(node, "ParamObjects");
  for (const TTC_ParamObj& p : tc.ListParamObject) {
    plat::XmlNode n = plat::AddChild(params, "ParamObject");
    plat::SetAttr(n, "BitSize", p.BitSize);
    plat::SetAttr(n, "ParamName", p.ParamName);
    plat::SetAttr(n, "Name", p.Name);
    plat::SetAttr(n, "DataSizeByte", std::to_string(p.DataSizeByte));
    plat::SetAttr(n, "DataType", std::to_string(p.DataType));
    plat::SetAttr(n, "Min", std::to_string(p.Min));
    plat::SetAttr(n, "Max", std::to_string(p.Max));
    plat::SetAttr(n, "Default", std::to_string(p.Default));
    plat::SetAttr(n, "Value", std::to_string(p.Value));
    plat::SetAttr(n, "Enum", p.Enum ? "1" : "0");
    // The list element is written even when empty, which reads back as no entries.
    plat::XmlNode list = plat::AddChild(n, "EnumList");
    for (const TTC_EnumObj& e : p.ListEnum) {
      plat::XmlNode en = plat::AddChild(list, "Enum");
      plat::SetAttr(en, "Value", std::to_string(e.Value));
      plat::SetAttr(en, "Description", e.Description);
    }
  }
}

void TFEtherNetIP_Master_Access::Btn_OKClick(TObject* Sender) {
  TTableEditorWindow::Btn_OKClick(Sender);
  // The slots are freed only once the base has accepted the table; a failed check keeps them.
  if (ModalResult() == mrOk)
    for (auto& slot : ArrTargetConf) slot.reset();
}

void TFEtherNetIP_Master_Access::Btn_DelRowClick(TObject*) {
  const int r = ECG->RealRow();
  if (r < 1 || MessageDlg(Lang_Text(ethernetip_scanner_ids::Ask_Delete_Row) + std::to_string(r),
                          mtConfirmation, mbYesNo) != mrYes)
    return;
  // Later slots move up by one and the last becomes empty: deleting row 2 of [A,B,C,D] gives
  // [A,C,D,empty].
  if (r <= kSlots) {
    ArrTargetConf[size_t(r - 1)].reset();
    std::move(ArrTargetConf.begin() + r, ArrTargetConf.end(), ArrTargetConf.begin() + (r - 1));
  }
  Grid_Delete_Row(r, ECG);
}

void TFEtherNetIP_Master_Access::Btn_InsRowClick(TObject*) {
  const int r = ECG->RealRow();
  // The slots follow the rows only when the rows moved (the user may keep a
  // full table's last row).
  if (r < 1 || !Grid_Insert_Row(r, ECG, true)) return;
  if (r <= kSlots) {
    // The last slot is dropped and slots from r move down: inserting at row 2 of [A,B,C,D] gives
    // [A,empty,B,C].
    ArrTargetConf.back().reset();
    std::move_backward(ArrTargetConf.begin() + (r - 1), ArrTargetConf.end() - 1, ArrTargetConf.end());
  }
}

void TFEtherNetIP_Master_Access::Btn_PasteRowClick(TObject* Sender) {
  const int r = ECG->RealRow();
  // The row's cells from column 1 on are saved before pasting, so a change can be detected
  // afterwards.
  std::vector<std::string> before;
  for (int c = 1; c < ECG->ColCount() + ECG->NumHiddenColumns() && r >= 1; ++c)
    before.push_back(ECG->Cells(c, r));
  TTableEditorWindow::Btn_PasteRowClick(Sender);
  if (r < 1 || r > kSlots) return;
  for (int c = 1; c <= int(before.size()); ++c)
    if (ECG->Cells(c, r) != before[size_t(c - 1)]) {
      // The pasted data segment text belongs to no configuration of this row.
      ArrTargetConf[size_t(r - 1)].reset();
      return;
    }
}

void TFEtherNetIP_Master_Access::Btn_Import_EDSClick(TObject*) {
  if (!OD_EDS->Execute() || !FEtherNEtIP_EDS) return;
  TFEtherNEtIP_EDS& picker = *FEtherNEtIP_EDS;
  picker.EDS_FileName = OD_EDS->FileName;
  if (picker.ShowModal() != mrOk) return;
  int r = 1;
  // The target is the first row whose IP and T→O instance cells are both blank: with rows 1 and 2
  // filled, row 3. When every row is taken, nothing is imported.
  while (r <= kSlots && !(Trim(ECG->Cells(snIP, r)).empty() && Trim(ECG->Cells(snInstanceTO, r)).empty()))
    ++r;
  // The picker's selected row pr shows List_Conn[pr-1].
  const int pr = picker.ECG->Row();
  if (r > kSlots || pr < 1 || size_t(pr) > picker.List_Conn.size()) return;
  // Picker columns 3..8 go to the matching cells; column 7 holds the O→T header size and column 8
  // the T→O one, hence the crossed order of the last two.
  const std::pair<int, int> copies[] = {{3, snInstanceOT},  {4, snConnPointOT}, {5, snInstanceTO},
                                        {6, snConnPointTO}, {8, snDimHeaderTO}, {7, snDimHeaderOT}};
  for (const auto& [from, to] : copies) ECG->SetCells(to, r, picker.ECG->Cells(from, pr));
  // The key is written only when the file gave some identity; otherwise the row keeps its key
  // text.
  if (picker.VendCode || picker.ProdType || picker.ProdCode || picker.MajRev || picker.MinRev)
    ECG->SetCells(
        snKey, r,
        Electronic_Key_Text(picker.VendCode, picker.ProdType, picker.ProdCode, picker.MajRev, picker.MinRev));
  // The old segment text and slot are dropped first, so a failed decode below leaves the row with
  // neither.
  ECG->SetCells(snSegment, r, "");
  auto& slot = ArrTargetConf[size_t(r - 1)];
  slot.reset();
  const TConnData& conn = picker.List_Conn[size_t(pr - 1)];
  // A connection without both target configuration texts imports no data segment.
  if (conn.TargetConfSize.empty() || conn.TargetConfFormat.empty()) return;
  auto tc = std::make_unique<TTargetConfig>();
  tc->FileName = OD_EDS->FileName;
  tc->Size = conn.TargetConfSize;
  tc->Format = conn.TargetConfFormat;
  std::string error;
  if (!tc->DecodeTargetConf(error)) {
    MessageDlg(error, mtError, mbOK);
    return;
  }
  ECG->SetCells(snSegment, r, tc->GetConfigStrData());
  // The slot takes the configuration only after the decode passed and its text is in the cell.
  slot = std::move(tc);
}

void TFEtherNetIP_Master_Access::DblClickCell(TObject* Sender, int ARow, int ACol) {
  TTableEditorWindow::DblClickCell(Sender, ARow, ACol);
  // Only data segment cells of slot rows open the editor; other double-clicks stop after the base
  // handler.
  if (Sender != ECG || ECG->RealColIndex(ACol) != snSegment || ARow < 1 || ARow > kSlots) return;
  TTargetConfig* tc = ArrTargetConf[size_t(ARow - 1)].get();
  if (!tc || !FEtherNetIP_Data_Seg) return;
  // The cell's text comes from the editor, not from an open in-cell edit.
  ECG->HideInplaceEdit();
  // The editor works on a copy, so its changes, drop-down picks included, reach the slot only on
  // OK; Cancel discards them.
  std::unique_ptr<TTargetConfig> copy = TFEtherNetIP_Data_Seg::CopyTargetConf(*tc);
  FEtherNetIP_Data_Seg->TC = copy.get();
  if (FEtherNetIP_Data_Seg->ShowModal() == mrOk) {
    // Only the values are copied back, position by position, over the length both lists share.
    for (size_t k = 0; k < tc->ListParamObject.size() && k < copy->ListParamObject.size(); ++k)
      tc->ListParamObject[k].Value = copy->ListParamObject[k].Value;
    ECG->SetCells(snSegment, ARow, tc->GetConfigStrData());
  }
  // The editor's pointer is cleared because the copy is destroyed when this method returns.
  FEtherNetIP_Data_Seg->TC = nullptr;
}

void TFEtherNetIP_Master_Access::GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr) {
  // Data cells keep the hint the table gives them (their own text).
  if (ARow == 0) TTableEditorWindow::GridHint(Sender, ARow, ACol, hintstr);
}
