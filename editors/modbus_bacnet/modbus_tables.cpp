/*
 * Builds the read and write tables that both Modbus master windows share, their row checks, and
 * the window frame that holds them. Modbus_Table lays out the columns in order through TColumns,
 * so each column's header, hint and width follow from its position. Modbus_Rules returns the
 * checks in the order they run; any `shift` moves every rule's column, so the TCP tables reuse the
 * serial column enums. Build_Modbus puts the read table at index 0 and the write table at index 1,
 * and Show_Values later resets the data-array limits that the rules read.
 */
#include "editors/modbus_bacnet/modbus_tables.h"

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "platform/core/text.h"
#include "platform/ui/comctrls.h"
#include "services/text_table.h"

namespace {

constexpr TColor kAddressColor = TColor(16710368), kTimingColor = TColor(11075496),
                 kPlaceColor = TColor(16045820), kSwapColor = TColor(11075583),
                 kTopicColor = TColor(16766421), kEnableColor = TColor(11589887);

// Starts the stored columns of a table; each Add appends one.
class TColumns {
 public:
  // `widths` is held by reference, so it must outlive every Add; widths_.at throws
  // std::out_of_range when a table has more columns than widths.
  TColumns(const std::vector<int>& widths, TEditorTable& t) : widths_(widths), t_(t) {}
  TEditorColumn& Add(int header, int hint, const char* attr, TColor color, TEditorType editor = edNormal,
                     const char* missing = nullptr) {
    // The new column's index is the current count, so columns must be added in their final order.
    const int col = int(t_.columns.size());
    t_.columns.push_back(Editor_Column(header, hint, attr, widths_.at(size_t(col)), color, editor, missing));
    TEditorColumn& c = t_.columns.back();
    // The others are read without a default: a row without them ends the load.
    c.required = attr && !missing && col > 1;
    return c;
  }
  // A column counted from the table's first header and hint.
  TEditorColumn& Next(const TModbusTableTexts& x, const char* attr, TColor color,
                      TEditorType editor = edNormal, const char* missing = nullptr) {
    const int col = int(t_.columns.size());
    // Hints start at Enable. The TCP Port column (col 3) takes header headers+3 and hint hints+2.
    return Add(x.headers + col, x.hints + col - 1, attr, color, editor, missing);
  }

 private:
  const std::vector<int>& widths_;
  TEditorTable& t_;
};

}  // namespace

// Example: the TCP read table has 16 columns (0, Enable, IP, Port, Slave_ID … SwapWord, Topic,
// Mnemonic), and the serial write table has 15, because it drops Topic and adds OnChange and
// OnCMD.
TEditorTable Modbus_Table(bool read, bool tcp, const TModbusTableTexts& x, const std::vector<int>& widths) {
  TEditorTable t;
  t.grid = x.grid;
  t.sheet = x.sheet;
  t.sheetCaption = x.sheetCaption;
  t.section = read ? "Modbus_Read" : "Modbus_Write";
  t.rows = 512;
  t.keyColumn = 2;
  t.enableColumn = 1;
  t.enableTest = TEnableTest::Trim;
  TColumns cols(widths, t);
  // Column 0 has no attribute, so it is never stored.
  cols.Add(x.headers, -1, nullptr, clWindow);
  TEditorColumn& enable = cols.Next(x, "Enable", kEnableColor, edDataCheckBox, "Y");
  enable.showDefault = "Y";
  if (tcp) {
    cols.Next(x, "IP_Address", kAddressColor);
    cols.Next(x, "Port", kAddressColor);
  }
  cols.Next(x, "Slave_ID", kAddressColor);
  cols.Next(x, "Type", kAddressColor, edComboList).look.items =
      read ? std::vector<std::string>{"Coil Status", "Input Status", "Holding Register", "Input Register"}
           : std::vector<std::string>{"Coil Status", "Holding Register"};
  cols.Next(x, "Address", kAddressColor);
  cols.Next(x, "NPoint", kAddressColor);
  cols.Next(x, "PollTime", kTimingColor);
  if (!read) {
    cols.Next(x, "OnChange", kTimingColor, edDataCheckBox);
    cols.Next(x, "OnCMD", kTimingColor, edDataCheckBox, "N");
  }
  cols.Next(x, "MaxError", kTimingColor);
  cols.Next(x, "Position", kPlaceColor, edComboList);
  cols.Next(x, "Bit", kPlaceColor, edComboList).look.items = Number_Items(8);
  cols.Next(x, "Swap", kSwapColor, edDataCheckBox, "N");
  cols.Add(x.swapWordHeader, x.swapWordHint, "SwapWord", kSwapColor, edDataCheckBox, "N");
  // Required is cleared after Add, because Topic has no default.
  if (read) cols.Add(x.topicHeader, x.topicHint, "Index_Topic", kTopicColor, edComboList).required = false;
  cols.Add(x.mnemonicHeader, x.mnemonicHint, "Mnemonic", clWhite);
  return t;
}

std::vector<TRowRule> Modbus_Rules(bool read, int shift, const TModbusRuleTexts& x,
                                   std::function<int()> nbyte, std::function<bool()> topicShown) {
  // Slave_ID, Address, NPoint and PollTime have the same value in both enums, so those rules use
  // the mr names for the write table too. Bit, Position and MaxError differ. Example: the TCP
  // write Position is mwPosition 10 + 2 = 12.
  const int type = mrType + shift, npoint = mrNPoint + shift, bit = (read ? int(mrBit) : int(mwBit)) + shift,
            position = (read ? int(mrPosition) : int(mwPosition)) + shift;
  // Coils and discrete inputs are bit blocks; any other type counts as registers.
  auto bitRow = [=](const TRowCells& row) {
    const std::string t = UpperCase(Trim(row.Text(type)));
    // The type is compared trimmed and in upper case, so " coil status" counts as a bit block.
    return t == "COIL STATUS" || (read && t == "INPUT STATUS");
  };
  std::vector<TRowRule> rules;
  rules.push_back(Range_Rule(mrSlave_ID + shift, 1, 247, x.slave));
  rules.push_back(Filled_Rule(type, x.type));
  rules.push_back(Range_Rule(mrAddress + shift, 0, 65535, x.address));
  // The quantities of the Modbus functions: read coils or inputs 2000, read
  // registers 125, write coils 1968, write registers 123.
  rules.push_back([=](const TRowCells& row, std::string& message) {
    const int64_t limit = bitRow(row) ? (read ? 2000 : 1968) : (read ? 125 : 123);
    const int64_t n = row.Number(npoint);
    if (n >= 1 && n <= limit) return true;
    // The message ends with the limit that applies, for example 125 for a read register row.
    message = Lang_Text(x.npoint) + std::to_string(limit);
    return false;
  });
  // A read row needs a poll time of at least 1, while a write row may use 0.
  rules.push_back(Range_Rule(mrPollTime + shift, read ? 1 : 0, 100000000, x.pollTime));
  rules.push_back(Range_Rule((read ? int(mrMaxError) : int(mwMaxError)) + shift, 0, 100000000, x.maxError));
  // nbyte is called at each check, so a later change to NByte_IN or NByte_OUT takes effect without
  // rebuilding the rules.
  rules.push_back(Limit_Rule(
      position, 0, [nbyte] { return int64_t(nbyte()) - 1; }, x.position));
  // The last data-array byte the block uses must lie inside the array.
  rules.push_back([=](const TRowCells& row, std::string& message) {
    int64_t last = 0;
    if (bitRow(row)) {
      // A bit row with an empty Bit fails here, before any extent is computed.
      if (row.Text(bit).empty()) {
        message = Lang_Text(x.bit);
        return false;
      }
      // Example: Position 10, NPoint 20, Bit 5 gives 10 + (20+5-1)/8 = 13. A Bit that is not a
      // number counts as 0.
      last = row.Number(position) + (row.Number(npoint) + StrToIntDef(row.Text(bit), 0) - 1) / 8;
    } else {
      // Each register takes two bytes. With nbyte 1500, Position 1490 and NPoint 5 end at 1499 and
      // pass, but NPoint 6 ends at 1501 and fails.
      last = row.Number(position) + 2 * row.Number(npoint) - 1;
    }
    if (last < nbyte()) return true;
    message = Lang_Text(x.extent);
    return false;
  });
  if (read)
    rules.push_back([=, topic = mrTopic + shift](const TRowCells& row, std::string& message) {
      // While the Topic column is hidden, every read row passes this rule.
      if (!topicShown() || !Trim(row.Text(topic)).empty()) return true;
      message = Lang_Text(x.topic);
      return false;
    });
  return rules;
}

std::string TModbusAccessWindow::Get_Topic_From_Index(int Index) const {
  // A negative index or one past the list gives "".
  return Index >= 0 && size_t(Index) < List_Publish_Topic.size() ? List_Publish_Topic[size_t(Index)] : "";
}

int TModbusAccessWindow::Get_Index_From_Topic(const std::string& Topic) const {
  // With duplicate names, the first match wins.
  for (size_t i = 0; i < List_Publish_Topic.size(); ++i)
    if (List_Publish_Topic[i] == Topic) return int(i);
  return -1;
}

void TModbusAccessWindow::Build_Modbus(TEditorDef def, TEditorTable read, TEditorTable write, int shift) {
  shift_ = shift;
  // The order here sets Table(0) and Sheet(0) as read, and Table(1) and Sheet(1) as write.
  def.tables.push_back(std::move(read));
  def.tables.push_back(std::move(write));
  def.focusAtShow = false;
  def.copyKeptOnStoppedLoad = true;
  Select_Row_On_Click = true;
  Build(std::move(def));
  DeferControls([this] {
    ECG_Modbus_Read = Table(0);
    ECG_Modbus_Write = Table(1);
    TS_Modbus_Read = Sheet(0);
    TS_Modbus_Write = Sheet(1);
    // Only the read table shows its hints.
    ECG_Modbus_Write->SetShowHint(false);
    for (TFaceButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
      b->SetShowHint(false);
  });
}

void TModbusAccessWindow::Show_Values() {
  TS_Modbus_Write->SetTabVisible(true);
  if (!ECG_Modbus_Read->IsHiddenColumn(Topic_Column())) ECG_Modbus_Read->HideColumn(Topic_Column());
  // Position and Bit use the read enum, which matches the read table they are unhidden in.
  for (int c : {mrPosition + shift_, mrBit + shift_})
    if (ECG_Modbus_Read->IsHiddenColumn(c)) ECG_Modbus_Read->UnHideColumn(c);
  PageControl1->SetActivePage(TS_Modbus_Read);
  // Both limits go back to 1500 on every show, and the Position lists below are rebuilt from them.
  NByte_IN = 1500;
  NByte_OUT = 1500;
  ECG_Modbus_Read->Columns()[mrPosition + shift_]->ComboItems = Number_Items(NByte_IN);
  ECG_Modbus_Write->Columns()[mwPosition + shift_]->ComboItems = Number_Items(NByte_OUT);
}
