/*
 * Runs the LoRaWAN rule editor window. The constructor builds one table sheet per direction and
 * routes both tables' events to shared handlers, and FormCreate sets the texts. Each FormShow
 * resets the tables, reads the port mode and maximum payload from ParGen.xml, then loads the rule
 * file. OK checks the tables against those values, asks before replacing a file the last show
 * could not read, and saves.
 */
#include "editors/gateway/lorawan_rules_window.h"

#include "controls/buttons/face_button.h"
#include "editors/common/table_columns.h"
#include "editors/gateway/lorawan_rules.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dialogs.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace lr = txt::lora_rules;

TFLoRa_Set_Access* FLoRa_Set_Access = nullptr;

TFLoRa_Set_Access::TFLoRa_Set_Access(TComponent* AOwner) : TTableEditorForm(AOwner) {
  FLoRa_Set_Access = this;
  Name = "FLoRa_Set_Access";
  SetClientWidth(900);
  SetClientHeight(337);
  Constraints.MinWidth = kTableEditorMinWidth;
  Constraints.MinHeight = kTableEditorMinHeight;

  PC_LoRa = new TPageControl(this);
  PC_LoRa->Name = "PC_LoRa";
  PC_LoRa->SetAlign(alClient);
  ECG_LoRa_Uplink = AddTableSheet(PC_LoRa, TS_LoRa_Uplink, "TS_LoRa_Uplink", "ECG_LoRa_Uplink");
  ECG_LoRa_Downlink = AddTableSheet(PC_LoRa, TS_LoRa_Downlink, "TS_LoRa_Downlink", "ECG_LoRa_Downlink");
  Shape_Rule_Table(*ECG_LoRa_Uplink, LoRa_Uplink_Columns());
  Shape_Rule_Table(*ECG_LoRa_Downlink, LoRa_Downlink_Columns());
  for (TExColumnGrid* g : {ECG_LoRa_Uplink, ECG_LoRa_Downlink}) {
    // Every table starts at the fixed port's row count; FormShow later sets the count from
    // ParGen.xml.
    g->SetRowCount(kLoRaRowsFixed);
    g->SetShowHint(false);
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
    // The lambda passes the table itself instead of the event's sender, so KeyPress always gets a
    // grid it can cast.
    g->OnKeyPress = [this, g](TObject*, TKeyChar& k) { KeyPress(g, k); };
    Bind_Cell_Clicks(
        g, [this](TObject* s, int r, int c) { ClickCell(s, r, c); },
        [this](TObject* s, int r, int c) { DblClickCell(s, r, c); });
  }

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFLoRa_Set_Access::~TFLoRa_Set_Access() {
  // The global is cleared only while it still points here, so destroying an older window does not
  // null a newer one's pointer.
  if (FLoRa_Set_Access == this) FLoRa_Set_Access = nullptr;
}

void TFLoRa_Set_Access::FormCreate(TObject*) {
  SetClientWidth(900);
  Hint_UpLink.clear();
  Hint_DownLink.clear();
  TS_LoRa_Downlink->SetTabVisible(true);
  Set_Lang();
}

void TFLoRa_Set_Access::Set_Lang() {
  SetTitleTexts(lr::Caption, lr::L_SW_Desc);
  SetButtonTexts(lr::Buttons);
  TS_LoRa_Uplink->SetCaption(Lang_Text(lr::TS_LoRa_Uplink));
  TS_LoRa_Downlink->SetCaption(Lang_Text(lr::TS_LoRa_Downlink));
  Set_Rule_Titles(*ECG_LoRa_Uplink, LoRa_Uplink_Columns());
  Set_Rule_Titles(*ECG_LoRa_Downlink, LoRa_Downlink_Columns());
  Hint_UpLink = Rule_Hints(LoRa_Uplink_Columns());
  Hint_DownLink = Rule_Hints(LoRa_Downlink_Columns());
}

void TFLoRa_Set_Access::FormShow(TObject*) {
  // Copy flags from an earlier show are dropped, so Paste cannot bring back rows copied before the
  // tables were reset.
  Do_Copy_Uplink = false;
  Do_Copy_Downlink = false;
  Reset_LoRa_Table(*ECG_LoRa_Uplink);
  Reset_LoRa_Table(*ECG_LoRa_Downlink);
  PC_LoRa->SetActivePage(TS_LoRa_Uplink);
  Rule_Table_Home(*ECG_LoRa_Uplink);
  Rule_Table_Home(*ECG_LoRa_Downlink);

  TLoRaParGen par;
  std::string error;
  // par is used whatever the load result, so after a failed read the window runs with whatever
  // values par then holds.
  const ParGenLoadResult parGen = LoadLoRaParGen(App_State.Project_File_Paths[kFile_ParGen], par, error);
  MaxPayloadSize = par.MaxPayloadSize;
  FPortFixed = par.FPortFixed;
  // The port mode is applied before the rules load, so the rows they are read into, and the
  // past-room warning, match the mode that OK checks and saves.
  Apply_LoRa_Port_Mode(*ECG_LoRa_Uplink, *ECG_LoRa_Downlink, FPortFixed);
  // A damaged ParGen.xml is reported, but the rules are still shown: ending
  // the show here would let the next OK write the rules file empty.
  if (parGen == ParGenLoadResult::Unreadable) MessageDlg(error, mtError, mbOK);
  if (MaxPayloadSize == 0) MessageDlg(Lang_Text(lr::Msg_No_Payload_Size), mtWarning, mbOK);

  bool pastRoom = false;
  // Only an Unreadable file sets Load_Incomplete; any other failed result leaves the tables reset
  // and brings no later prompt.
  Load_Incomplete = Load_LoRa_Rules(App_State.Project_File_Paths[kFile_LoRaWAN_SetAccess], XML1, *ECG_LoRa_Uplink,
                                    *ECG_LoRa_Downlink, error, &pastRoom) == TRuleFileLoad::Unreadable;
  if (Load_Incomplete) MessageDlg(error, mtError, mbOK);
  if (pastRoom) MessageDlg(Lang_Text(lr::Msg_Rules_Past_Room), mtWarning, mbOK);
}

bool TFLoRa_Set_Access::Controllo_dati() {
  std::string message;
  return ErrorUnless(Check_LoRa_Rules(*ECG_LoRa_Uplink, *ECG_LoRa_Downlink, MaxPayloadSize, message), message);
}

void TFLoRa_Set_Access::Btn_OKClick(TObject*) {
  if (!Controllo_dati()) return;
  const std::string& path = App_State.Project_File_Paths[kFile_LoRaWAN_SetAccess];
  // Prompts only when the last show failed to read the file; declining leaves the window open and
  // the file untouched.
  if (Load_Incomplete && !Ask_Replace_Unread_File(path)) return;
  std::string error;
  if (!ErrorUnless(Save_LoRa_Rules(path, XML1, *ECG_LoRa_Uplink, *ECG_LoRa_Downlink, error), error)) return;
  // Cleared after a successful save, so a second OK in the same show does not ask again; the modal
  // result below is reached only when every step has passed.
  Load_Incomplete = false;
  SetModalResult(mrOk);
}

TExColumnGrid* TFLoRa_Set_Access::ActiveTable() const {
  return PC_LoRa->ActivePage() == TS_LoRa_Downlink ? ECG_LoRa_Downlink : ECG_LoRa_Uplink;
}

void TFLoRa_Set_Access::Btn_DelRowClick(TObject*) { Rule_Row_Delete(ActiveTable(), lr::Ask_Delete_Row); }

void TFLoRa_Set_Access::Btn_InsRowClick(TObject*) { Rule_Row_Insert(ActiveTable(), true); }

void TFLoRa_Set_Access::Btn_CopyRowClick(TObject*) {
  CopyActiveRows(ECG_LoRa_Uplink, Do_Copy_Uplink, ECG_LoRa_Downlink, Do_Copy_Downlink);
}

void TFLoRa_Set_Access::Btn_PasteRowClick(TObject*) {
  PasteActiveRows(ECG_LoRa_Uplink, Do_Copy_Uplink, Do_Copy_Downlink);
}

void TFLoRa_Set_Access::ClickCell(TObject* Sender, int ARow, int ACol) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  // A click on the number column of a data row selects that row; the title row and the other
  // columns are left to the grid.
  if (g && ACol == 0 && ARow >= 1) g->SelectRows(ARow, 1);
}

void TFLoRa_Set_Access::DblClickCell(TObject* Sender, int ARow, int ACol) {
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender)) Grid_DblClick_AutoSize(g, ARow, ACol);
}

void TFLoRa_Set_Access::GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  // Each table uses its own hint list; when no title hint applies, or the sender is not a table,
  // the hint is emptied.
  if (!g || !Rule_Title_Hint(g, ARow, ACol, g == ECG_LoRa_Uplink ? Hint_UpLink : Hint_DownLink, hintstr))
    hintstr.clear();
}

void TFLoRa_Set_Access::KeyPress(TObject* Sender, TKeyChar& Key) {
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender)) Grid_Enter_Next_Cell(g, Key);
}
