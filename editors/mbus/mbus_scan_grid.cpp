// The scan window's wireless meter grid: one row per meter heard, coloured
// by whether its frames can be read, a click showing the meter in its tree
// and a double click asking the key of an encrypted one.
#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "editors/mbus/mbus_scan_dialogs.h"
#include "editors/mbus/mbus_scan_window.h"
#include "editors/mbus/mbus_texts.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"

namespace {

// Row brush colours: the first marks an encrypted meter and the second a meter whose frames can be
// read. Cancel_Grid_Wireless resets them to white.
constexpr TColor kMeterEncrypted = TColor(0xB9BBFF);
constexpr TColor kMeterReadable = TColor(0xA8FFA8);

std::string num(int64_t v) { return std::to_string(v); }

// Gives the value in decimal, followed by the same value as hexadecimal of at least two digits in
// brackets.
std::string Version_Text(uint8_t v) { return num(v) + " (" + IntToHex(v, 2) + ")"; }

// The thirteen texts of a meter's grid row and its colour, taken on the
// thread that reports the meter.
struct TWirelessRow {
  // Row_Of fills Cells[0] to Cells[11]. Column 12 shows an image chosen from Cripted, not text.
  std::string Cells[13];
  bool Cripted = false;
};

// Index is the meter's zero-based position, shown one-based, so meter 0 reads "1". Because every
// text is copied out of the meter here, the row can be written later without the meter.
TWirelessRow Row_Of(int index, const TSlave_wMBus& m) {
  TWirelessRow row;
  row.Cells[0] = num(index + 1);
  row.Cells[1] = Date_Time_Text(m.DateTime);
  row.Cells[2] = "0x" + IntToHex(m.Message_Type, 2);
  row.Cells[3] = m.LLA_Manu_str + "(" + IntToHex(m.LLA_Manufacturer, 4) + ")";
  row.Cells[4] = IntToHex(m.LLA_Address, 8);
  row.Cells[5] = Version_Text(m.LLA_Version);
  row.Cells[6] = Version_Text(m.LLA_DeviceType);
  row.Cells[7] = m.ALA_Manu_str + "(" + IntToHex(m.ALA_Manufacturer, 4) + ")";
  row.Cells[8] = IntToHex(m.ALA_Address, 8);
  row.Cells[9] = Version_Text(m.ALA_Version);
  row.Cells[10] = Version_Text(m.ALA_DeviceType);
  row.Cells[11] = num(m.RSSI);
  row.Cripted = m.Cripted;
  return row;
}

// Grid row index+1 holds meter index, since row 0 is the header. For index 4 that is row 5, and
// the grid grows to at least 6 rows; it never shrinks here. Colouring starts at column 1 so the
// fixed column keeps its own look.
void Write_Row(TExStringGrid* g, int index, const TWirelessRow& row) {
  if (g->RowCount() < index + 2) g->SetRowCount(index + 2);
  const int r = index + 1;
  for (int c = 0; c < 12; ++c) g->SetCellEx(c, r, row.Cells[c]);
  g->SetCellEx(12, r, "");
  g->AddImageIdx(12, r, row.Cripted ? 0 : 1, haCenter, vaCenter);
  for (int c = 1; c < g->ColCount(); ++c)
    g->GetCellProperties(c, r)->SetBrushColor(row.Cripted ? kMeterEncrypted : kMeterReadable);
}

}  // namespace

// Thirteen columns, one fixed header row and one fixed number column. The grid starts with two
// rows so there is always one data row, even when it is empty.
void TFScanDecode::Build_Wireless_Grid(TWinControl* parent) {
  ESG_Wireless = new TExStringGrid(parent);
  ESG_Wireless->Name = "ESG_Wireless";
  ESG_Wireless->SetAlign(alClient);
  ESG_Wireless->SetColCount(13);
  ESG_Wireless->SetRowCount(2);
  ESG_Wireless->SetFixedRows(1);
  ESG_Wireless->SetFixedCols(1);
  ESG_Wireless->SetOptions(
      TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing});
  ESG_Wireless->SetScrollBars(sbBoth);
  ESG_Wireless->GridImages = &IL_Wireless_Table;
  ESG_Wireless->OnClickCell = [this](TObject* s, int r, int c) { ESG_WirelessClickCell(s, r, c); };
  ESG_Wireless->OnDblClickCell = [this](TObject* s, int r, int c) { ESG_WirelessDblClickCell(s, r, c); };
}

TControl* TFScanDecode::Grid_Control(TExStringGrid* grid) { return grid; }

int TFScanDecode::Grid_Row() const { return ESG_Wireless->Row(); }

// Grid row r shows meter r-1, so the header row (r 0) gives nullptr. The wireless tree reads its
// meter through this.
TSlave_wMBus* TFScanDecode::Shown_Meter() {
  const int r = ESG_Wireless->Row();
  return r >= 1 ? WMBus_Slave(size_t(r - 1)) : nullptr;
}

// Puts header texts in row 0 and sets the widths, one entry per column, in the same order as
// Row_Of's cells.
void TFScanDecode::Colomns_Width_Init() {
  static const struct {
    const char* header;
    int width;
  } columns[13] = {{"N", 40},
                   {"Date Time", 65},
                   {"Message Type", 90},
                   {"Manufacturer (LLA)", 120},
                   {"Address (LLA)", 90},
                   {"Version (LLA)", 85},
                   {"Device Type (LLA)", 110},
                   {"Manufacturer (ALA)", 120},
                   {"Address (ALA)", 90},
                   {"Version (ALA)", 85},
                   {"Device Type (ALA)", 110},
                   {"RSSI", 50},
                   {"Cripted", 70}};
  ESG_Wireless->SetFixedRowHeight(22);
  for (int c = 0; c < 13; ++c) {
    ESG_Wireless->SetColWidths(c, columns[c].width);
    ESG_Wireless->SetCellEx(c, 0, columns[c].header);
  }
}

// The texts are taken at once on the calling thread. The grid itself is touched only on the main
// thread: directly when already there, otherwise through the queue.
void TFScanDecode::Show_Wireless_Slave_Row(int Index, TSlave_wMBus* Meter) {
  if (!Meter || Index < 0) return;
  TWirelessRow row = Row_Of(Index, *Meter);
  if (plat::IsMainThread()) {
    Write_Row(ESG_Wireless, Index, row);
    return;
  }
  // Queued in the order the scan reports, with the texts of that moment.
  plat::QueueCall([self = std::weak_ptr<TFScanDecode*>(self_), Index, row] {
    // If the window's shared handle has been released, or holds no window, the queued row is
    // dropped.
    if (auto w = self.lock(); w && *w) Write_Row((*w)->ESG_Wireless, Index, row);
  });
}

// Returns the grid to the header plus one blank row and clears the texts, image and colour of row
// 1. SetRowCount drops the later rows.
void TFScanDecode::Cancel_Grid_Wireless() {
  ESG_Wireless->SetRowCount(2);
  for (int c = 0; c < ESG_Wireless->ColCount(); ++c) ESG_Wireless->SetCellEx(c, 1, "");
  ESG_Wireless->RemoveImageIdx(12, 1);
  for (int c = 1; c < ESG_Wireless->ColCount(); ++c)
    ESG_Wireless->GetCellProperties(c, 1)->SetBrushColor(clWhite);
}

void TFScanDecode::Cancel_Device_List_Wireless() {
  Clear_Tree(VST_Wireless);
  Clear_WMBus_Slave_List();
  Cancel_Grid_Wireless();
}

// Only rows 1 to the meter count map to a meter, namely meter ARow-1.
void TFScanDecode::ESG_WirelessClickCell(TObject*, int ARow, int) {
  if (ARow < 1 || size_t(ARow) > WMBus_Slave_Count()) return;
  Show_Slave_in_Tree_Wireless(ARow - 1);
}

// The shift keeps the dialog inside the window's client area. For example, with the cursor at
// client X 700, a dialog 300 wide and a client width of 800, the shift is 200, so the dialog's
// left edge is the cursor's screen X minus 200.
void TFScanDecode::ESG_WirelessDblClickCell(TObject*, int ARow, int) {
  TFInsertKeyWireless* dialog = KeyDialog();
  const TPoint screen = plat::CursorPos();
  const TPoint client = ScreenToClient(screen);
  const int shiftX = std::max(0, client.X + dialog->Width() - ClientWidth());
  const int shiftY = std::max(0, client.Y + dialog->Height() - ClientHeight());
  if (ARow < 1 || size_t(ARow) > WMBus_Slave_Count()) return;
  const TSlave_wMBus* m = WMBus_Slave(size_t(ARow - 1));
  // Only an encrypted meter asks for a key.
  if (!m || !m->Cripted) return;
  dialog->SetLeft(screen.X - shiftX);
  dialog->SetTop(screen.Y - shiftY);
  if (dialog->ShowModal() != mrOk) return;
  const std::string text = dialog->E_Key->Text();
  // The sixteen key bytes come from consecutive character pairs read as hexadecimal. Any pair past
  // the end of the text, or one that cannot be read, gives 0. For example, "A1B2" yields 0xA1,
  // 0xB2 and fourteen zeros.
  std::array<uint8_t, 16> key{};
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = uint8_t(StrToIntDef("$" + Trim(text.substr(std::min(text.size(), 2 * i), 2)), 0));
  TR_ScanDecode->Insert_Wireless_Key(ARow - 1, key);
}
