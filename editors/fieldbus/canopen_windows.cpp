/*
 * Defines three CANopen editors on a shared base, each with two tables on tab sheets. A
 * constructor lays out each table's columns with Columns and Positions, and builds its row rules
 * with a local lambda whose message texts count on from a first id. It then passes both tables to
 * Build_Canopen, which marks every data column required, sets key column 1 and calls the base
 * Build. The byte-position limits come from PROFINET_NByte_IN and PROFINET_NByte_OUT through
 * lambdas read at check time, and Show_Values resets both to 1500. The SDO server window adds a
 * rule across both tables for its index and sub-index pairs.
 */
#include "editors/fieldbus/canopen_windows.h"

#include <string>
#include <utility>
#include <vector>

#include "controls/grid/column_grid.h"
#include "editors/fieldbus/eds_writer.h"
#include "platform/core/text.h"
#include "platform/ui/comctrls.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

constexpr TColor kKeyColor = TColor(16710368), kByteColor = TColor(16045820), kTimeColor = TColor(11075496);

// One column's XML attribute, width, colour and editor; headers and hints are assigned by position
// in Columns.
struct TCol {
  const char* attr;
  int width;
  TColor color;
  TEditorType editor = edNormal;
};
using TCols = std::vector<TCol>;

// The numbering column, then the groups' columns in order with their headers
// and hints counted on from the first ones.
std::vector<TEditorColumn> Columns(int headers, int hints, std::initializer_list<TCols> groups) {
  std::vector<TEditorColumn> out{Editor_Column(headers, -1, nullptr, 40)};
  for (const TCols& group : groups)
    for (const TCol& c : group) {
      // i is the index the new column gets. The numbering column has no hint, so hints lag by one:
      // the first group column has i = 1, header headers + 1 and hint hints.
      const int i = int(out.size());
      out.push_back(Editor_Column(headers + i, hints + i - 1, c.attr, c.width, c.color, c.editor));
    }
  return out;
}

// The data-array positions of bytes 1 .. count.
TCols Positions(int count, int width) {
  // Eight names, so count may range 0 .. 8; the callers pass 8 for PDOs and 4 for SDOs.
  static const char* const kAttrs[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                       "Address_B5", "Address_B6", "Address_B7", "Address_B8"};
  TCols cols;
  for (int k = 0; k < count; ++k) cols.push_back({kAttrs[k], width, kByteColor});
  return cols;
}

// The position of each value byte k = 1 .. the number in `countCol` (at most
// 8), in column firstCol + k - 1, must lie in 0 .. top(); else text
// firstText + k - 1 followed by the limit.
TRowRule Positions_Rule(int countCol, int firstCol, std::function<int64_t()> top, int firstText) {
  return [=](const TRowCells& row, std::string& message) {
    const int64_t count = row.Number(countCol);
    // A count of 0 or below checks nothing, and one above 8 checks only eight columns. The first
    // failing byte ends the check with its message. E.g. count 3 and firstCol 3 check columns 3, 4
    // and 5 with texts firstText .. firstText + 2.
    for (int k = 1; k <= count && k <= 8; ++k)
      if (!Limit_Rule(firstCol + k - 1, 0, top, firstText + k - 1)(row, message)) return false;
    return true;
  };
}

// The size of an SDO value: 1, 2 or 4 bytes.
TRowRule Size_Rule(int col, int text) {
  return [=](const TRowCells& row, std::string& message) {
    const int64_t n = row.Number(col);
    // Sizes such as 0, 3 or 8 fail with `text`.
    if (n == 1 || n == 2 || n == 4) return true;
    message = Lang_Text(text);
    return false;
  };
}

TEditorTable Sheet_Table(const char* grid, const char* sheet, int sheetCaption, const char* section,
                         int rows) {
  TEditorTable t;
  t.grid = grid;
  t.sheet = sheet;
  t.sheetCaption = sheetCaption;
  t.section = section;
  t.rows = rows;
  return t;
}

}  // namespace

void TCanopenTableWindow::Build_Canopen(const char* name, int width, int block, int errorRow,
                                        int deleteQuestion, int file, const char* root, TEditorTable a,
                                        TEditorTable b) {
  for (TEditorTable* t : {&a, &b}) {
    // Column 1 holds COB-ID, Device_ID or Index in these tables.
    t->keyColumn = 1;
    t->enableColumn = -1;
    t->insertWithEnable = false;
    // The window always writes every attribute: a row without one ends the load.
    for (size_t c = 1; c < t->columns.size(); ++c) t->columns[c].required = true;
  }
  TEditorDef def;
  def.name = name;
  def.clientWidth = width;
  def.textBlock = block;
  def.buttonHints = block + 8;
  def.errorRow = errorRow;
  def.deleteQuestion = deleteQuestion;
  def.projectFile = file;
  def.root = root;
  def.focusAtShow = false;
  def.tables.push_back(std::move(a));
  def.tables.push_back(std::move(b));
  Select_Row_On_Click = true;
  Build(std::move(def));
  DeferControls([this] {
    sga = Table(0);
    sgb = Table(1);
  });
}

void TCanopenTableWindow::Show_Values() {
  PageControl1->SetActivePage(PageControl1->Pages(0));
  // The position lambdas subtract one, so positions may run 0 .. 1499.
  PROFINET_NByte_IN = 1500;
  PROFINET_NByte_OUT = 1500;
}

TFSet_PDO_Access::TFSet_PDO_Access(TComponent* AOwner) : TCanopenTableWindow(AOwner) {
  namespace ids = txt::canopen_pdo;
  const TCols head = {{"COB-ID", 65, kKeyColor}, {"Dimension", 65, kKeyColor}};
  TEditorTable rx = Sheet_Table("sga", "TS_Receive_PDO", ids::TS_Receive_PDO, "Receive_PDO", 30);
  // Receive columns: 0 numbering, 1 COB-ID, 2 Dimension, 3 .. 10 Address_B1 .. B8, 11 TimeOut, 12
  // Mnemonic; the column numbers in the rules follow this.
  rx.columns = Columns(ids::Receive_Headers, ids::Receive_Hints,
                       {head, Positions(8, 45), {{"TimeOut", 65, kTimeColor}, {"Mnemonic", 173, clWhite}}});
  // COB-ID, dimension, the bytes' positions and the time, texts from `first` on.
  const auto rules = [](int first, int64_t timeTop, std::function<int64_t()> top) {
    // COB-ID 0 .. 2047 is the 11-bit range. The dimension in column 2 counts the positions checked
    // from column 3, whose texts take first + 2 .. first + 9, leaving first + 10 for the time in
    // column 11.
    return std::vector<TRowRule>{Range_Rule(1, 0, 2047, first), Range_Rule(2, 1, 8, first + 1),
                                 Positions_Rule(2, 3, std::move(top), first + 2),
                                 Range_Rule(11, 0, timeTop, first + 10)};
  };
  rx.rules = rules(ids::Msg_Rx_CobID, 65535, [this] { return int64_t(PROFINET_NByte_IN) - 1; });

  TEditorTable tx = Sheet_Table("sgb", "TS_Transmit_PDO", ids::TS_Transmit_PDO, "Transmit_PDO", 30);
  // Transmit adds On_Change at 12 and moves Mnemonic to 13. Column 11 is still the time, here
  // Send_Time up to 100000000 against the receive TimeOut's 65535.
  tx.columns = Columns(ids::Transmit_Headers, ids::Transmit_Hints,
                       {head,
                        Positions(8, 45),
                        {{"Send_Time", 65, kTimeColor},
                         {"On_Change", 68, kTimeColor, edDataCheckBox},
                         {"Mnemonic", 105, clWhite}}});
  tx.rules = rules(ids::Msg_Tx_CobID, 100000000, [this] { return int64_t(PROFINET_NByte_OUT) - 1; });

  Build_Canopen("FSet_PDO_Access", 798, ids::Caption, ids::Msg_Error_Row, ids::Ask_Delete_Row,
                kFile_PDO_CANopen, "PDO_CANopen", std::move(rx), std::move(tx));
  DeferControls([this] {
    TS_Receive_PDO = PageControl1->Pages(0);
    TS_Transmit_PDO = PageControl1->Pages(1);
  });
}

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(TComponent* AOwner) : TCanopenTableWindow(AOwner) {
  namespace ids = txt::sdo_client;
  // Columns 1 .. 5 in both SDO client tables: Device_ID, Index, SubIndex, NByte, Poll_Time. NByte
  // in column 4 counts the positions the rule checks.
  const TCols head = {{"Device_ID", 60, kKeyColor},
                      {"Index", 55, kKeyColor},
                      {"SubIndex", 60, kKeyColor},
                      {"NByte", 45, kKeyColor},
                      {"Poll_Time", 60, kTimeColor}};
  TEditorTable rd = Sheet_Table("sga", "TS_SDO_Read", ids::TS_SDO_Read, "SDO_Read", 256);
  rd.columns =
      Columns(ids::Read_Headers, ids::Read_Hints, {head, Positions(4, 70), {{"Mnemonic", 163, clWhite}}});
  // Device, index, sub-index, size, poll time and the bytes' positions, texts
  // from `first` on.
  const auto rules = [](int first, int64_t pollLow, int byte1Col, std::function<int64_t()> top) {
    // Device 1 .. 127, index 0x1000 .. 0xFFFF, sub-index 0 .. 255, size 1, 2 or 4 bytes, poll time
    // pollLow .. 100000000. E.g. NByte 2 checks columns byte1Col and byte1Col + 1.
    return std::vector<TRowRule>{Range_Rule(1, 1, 127, first),
                                 Range_Rule(2, 0x1000, 0xFFFF, first + 1),
                                 Range_Rule(3, 0, 255, first + 2),
                                 Size_Rule(4, first + 3),
                                 Range_Rule(5, pollLow, 100000000, first + 4),
                                 Positions_Rule(4, byte1Col, std::move(top), first + 5)};
  };
  rd.rules = rules(ids::Msg_Rd_Device, 1, 6, [this] { return int64_t(PROFINET_NByte_IN) - 1; });

  TEditorTable wr = Sheet_Table("sgb", "TS_SDO_Write", ids::TS_SDO_Write, "SDO_Write", 256);
  // On_Change takes column 6 here, so the write positions start at 7 and the rules get byte1Col 7
  // rather than the read table's 6.
  wr.columns = Columns(
      ids::Write_Headers, ids::Write_Hints,
      {head, {{"On_Change", 68, kTimeColor, edDataCheckBox}}, Positions(4, 70), {{"Mnemonic", 95, clWhite}}});
  // Writes may go on change only: a poll time of 0 passes here.
  wr.rules = rules(ids::Msg_Wr_Device, 0, 7, [this] { return int64_t(PROFINET_NByte_OUT) - 1; });

  Build_Canopen("FSet_SDO_Client_Access", 798, ids::Caption, ids::Msg_Error_Row, ids::Ask_Delete_Row,
                kFile_SDO_Client_CANopen, "SDO_Client_CANopen", std::move(rd), std::move(wr));
  DeferControls([this] {
    TS_SDO_Read = PageControl1->Pages(0);
    TS_SDO_Write = PageControl1->Pages(1);
  });
}

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(TComponent* AOwner) : TCanopenTableWindow(AOwner) {
  namespace ids = txt::sdo_server;
  // Server columns: 1 Index, 2 SubIndex, 3 NByte, 4 .. 7 Address_B1 .. B4, 8 Mnemonic.
  const TCols head = {{"Index", 65, kKeyColor}, {"SubIndex", 61, kKeyColor}, {"NByte", 55, kKeyColor}};
  const TCols tail = {{"Mnemonic", 170, clWhite}};
  TEditorTable rd = Sheet_Table("sga", "TS_SDO_Read", ids::TS_SDO_Read, "SDO_Read", 500);
  rd.columns = Columns(ids::Read_Headers, ids::Read_Hints, {head, Positions(4, 80), tail});
  // Index, sub-index, size and the bytes' positions, texts from `first` on.
  const auto rules = [](int first, std::function<int64_t()> top) {
    return std::vector<TRowRule>{Range_Rule(1, 0x2000, 0x5FFF, first), Range_Rule(2, 0, 255, first + 1),
                                 Size_Rule(3, first + 2), Positions_Rule(3, 4, std::move(top), first + 3)};
  };
  rd.rules = rules(ids::Msg_Rd_Index, [this] { return int64_t(PROFINET_NByte_IN) - 1; });

  TEditorTable wr = Sheet_Table("sgb", "TS_SDO_Write", ids::TS_SDO_Write, "SDO_Write", 500);
  wr.columns = Columns(ids::Write_Headers, ids::Write_Hints, {head, Positions(4, 80), tail});
  wr.rules = rules(ids::Msg_Wr_Index, [this] { return int64_t(PROFINET_NByte_OUT) - 1; });
  // Attached to the write table but reads both grids. Every row from 1 up to Editor_Table_End of
  // each table adds its (index, sub-index) pair, so a pair used once for reading and once for
  // writing reaches SDO_Server_Pairs_Unique twice. The grid passed in is not used.
  wr.tableRules = {[this](const TExColumnGrid&, std::string& message) {
    std::vector<std::pair<int64_t, int64_t>> pairs;
    for (size_t i = 0; i < 2; ++i) {
      const TExColumnGrid& g = *Table(i);
      const int end = Editor_Table_End(g, Def().tables[i]);
      for (int row = 1; row < end; ++row) {
        const TRowCells cells(g, row);
        pairs.emplace_back(cells.Number(1), cells.Number(2));
      }
    }
    return SDO_Server_Pairs_Unique(pairs, message);
  }};

  Build_Canopen("FSet_SDO_Server_Access", 749, ids::Caption, ids::Msg_Error_Row, ids::Ask_Delete_Row,
                kFile_SDO_Server_CANopen, "SDO_Server_CANopen", std::move(rd), std::move(wr));
  // The tab sheets exist only once the controls are made, so they are bound in a deferred step.
  DeferControls([this] {
    TS_SDO_Read = PageControl1->Pages(0);
    TS_SDO_Write = PageControl1->Pages(1);
  });
}
