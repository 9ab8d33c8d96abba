/*
 * A dialog that lists the connections of the EDS file named in EDS_FileName and lets the user
 * select one row. FormShow reads the file into List_Conn and the identity fields, then
 * ShowDatainGrid fills one read-only row per connection. When there is none, the 10 ms timer is
 * started; its handler shows the read error, or a no-connection text, and closes with Cancel. The
 * caller reads the selected grid row, List_Conn and the identity fields after OK.
 */
#include "editors/fieldbus/ethernetip_eds_window.h"

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/common/table_columns.h"
#include "platform/core/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/timer.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace ethernetip_eds_ids = txt::ethernetip_eds;

TFEtherNEtIP_EDS* FEtherNEtIP_EDS = nullptr;

namespace {

constexpr int kWidths[] = {100, 200, 100, 110, 120, 110, 120, 125, 125};

}  // namespace

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS(TComponent* AOwner) : TDialogFrameForm(AOwner) {
  FEtherNEtIP_EDS = this;
  Name = "FEtherNEtIP_EDS";
  // OK closes with mrOk at once; nothing is checked, since every row is a valid choice.
  Btn_OK->SetModalResult(mrOk);

  ECG = new TExColumnGrid(this);
  ECG->Name = "ECG";
  ECG->SetAlign(alClient);
  std::vector<TRuleColumn> cols;
  for (int c = 0; c < 9; ++c) {
    TRuleColumn look;
    look.title = ethernetip_eds_ids::Headers + c;
    look.width = kWidths[c];
    cols.push_back(look);
  }
  Shape_Rule_Table(*ECG, cols);
  ECG->SetFixedCols(0);
  // Every column is read-only; the grid only serves to select a row.
  for (int c = 0; c < 9; ++c) ECG->Columns()[c]->ReadOnly = true;
  ECG->SetOptions(ECG->Options() + goRowSelect);
  ECG->SetShowHint(true);
  ECG->SetRowCount(2);

  // The error message and the Cancel close run from this timer rather than inside the show
  // handler; the handler disables the timer first, so it fires once per show.
  TClose = new TTimer(this);
  TClose->SetEnabled(false);
  TClose->SetInterval(10);
  TClose->OnTimer = [this](TObject* s) { TCloseTimer(s); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFEtherNEtIP_EDS::~TFEtherNEtIP_EDS() {
  if (FEtherNEtIP_EDS == this) FEtherNEtIP_EDS = nullptr;
}

void TFEtherNEtIP_EDS::FormCreate(TObject*) {
  SetClientWidth(1150);
  SetClientHeight(337);
  List_Conn.clear();
  Set_Lang();
}

void TFEtherNEtIP_EDS::Set_Lang() {
  SetDialogTexts(ethernetip_eds_ids::Caption);
  for (int c = 0; c < 9; ++c) ECG->Columns()[c]->SetHeader(Lang_Text(ethernetip_eds_ids::Headers + c));
}

void TFEtherNEtIP_EDS::FormShow(TObject*) {
  // The identity stays zero when the file is missing, and the scanner then leaves its electronic
  // key cell unchanged.
  TEdsIdentity id;
  // A missing file has no connections; one that cannot be read or is no EDS
  // file is named in the message that closes the window.
  Read_Error.clear();
  if (!plat::FileExists(EDS_FileName)) List_Conn.clear();
  else Read_EDS_File(EDS_FileName, List_Conn, id, Read_Error);
  VendCode = id.VendCode;
  ProdType = id.ProdType;
  ProdCode = id.ProdCode;
  MajRev = id.MajRev;
  MinRev = id.MinRev;
  ShowDatainGrid();
}

void TFEtherNEtIP_EDS::ShowDatainGrid() {
  ECG->SetRowCount(2);
  // Row 1 is blanked, hidden columns included, so an earlier show's first connection does not stay
  // visible when this file has none.
  for (int c = 0; c < ECG->ColCount() + ECG->NumHiddenColumns(); ++c) ECG->SetCells(c, 1, "");
  if (List_Conn.empty()) {
    TClose->SetEnabled(true);
    return;
  }
  ECG->SetRowCount(int(List_Conn.size()) + 1);
  for (size_t i = 0; i < List_Conn.size(); ++i) {
    const TConnData& c = List_Conn[i];
    const int r = int(i) + 1;
    ECG->SetCells(0, r, "Connection" + std::to_string(r));
    ECG->SetCells(1, r, c.ConnName);
    ECG->SetCells(2, r, c.HelpStr);
    ECG->SetCells(3, r, std::to_string(c.InstanceOT));
    ECG->SetCells(4, r, std::to_string(c.ConnPointOT));
    ECG->SetCells(5, r, std::to_string(c.InstanceTO));
    ECG->SetCells(6, r, std::to_string(c.ConnPointTO));
    // A header size of 4 in this direction and 0 in the other are shown as "Default"; the scanner
    // copies that text into its Dim Header cells, where "Default" passes the check.
    ECG->SetCells(7, r, c.DimHeaderOT == 4 ? "Default" : std::to_string(c.DimHeaderOT));
    ECG->SetCells(8, r, c.DimHeaderTO == 0 ? "Default" : std::to_string(c.DimHeaderTO));
  }
  // Selects the first connection, so OK without a click returns row 1.
  ECG->SetRow(1);
}

void TFEtherNEtIP_EDS::TCloseTimer(TObject*) {
  TClose->SetEnabled(false);
  // An empty Read_Error means the file was missing or declared no connection.
  MessageDlg(Read_Error.empty() ? Lang_Text(ethernetip_eds_ids::Msg_No_Connection) : Read_Error, mtError,
             mbOK);
  SetModalResult(mrCancel);
}
