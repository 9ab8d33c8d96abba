/*
 * Builds the DMX default-values editor as a one-table editor window and sizes that table from the
 * project's parameter file each time it is shown. The constructor describes three columns
 * (channel, default value, mnemonic) with a 0..255 range rule on the value column and hands that
 * description to Build. Once the controls exist, it hides the row-editing buttons. Show_Values
 * reads the channel count through Read_DMX_Channels and resizes the table to it, reporting a read
 * failure but still using the count it got.
 */
#include "editors/fieldbus/dmx_defaults_window.h"

#include <algorithm>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/dialogs.h"
#include "project/par_gen.h"
#include "services/globals.h"
#include "services/texts/text_ids.h"

namespace dmx_defaults_ids = txt::dmx_defaults;

TFDMXDefVal* FDMXDefVal = nullptr;

namespace {

constexpr int kDefaultChannels = 512;
// Far above any DMX set-up; a damaged ParGen.xml must not ask for millions of rows.
constexpr int kMaxChannels = 65536;

}  // namespace

// The count starts at the default, so every early return leaves a usable value: an unreadable file
// returns false with 512, and a missing file returns true with 512. A present file's text is
// clamped: "600" stays 600, "-3" becomes 0, "99999999" becomes 65536, and non-numeric text falls
// back to 512.
bool Read_DMX_Channels(const std::string& path, int& channels, std::string& error) {
  channels = kDefaultChannels;
  TParGen_Values v;
  switch (Read_ParGen_File(path, v, error)) {
    case ParGenLoadResult::Unreadable: return false;
    case ParGenLoadResult::NoFile: return true;
    case ParGenLoadResult::Loaded: break;
  }
  channels = std::clamp(StrToIntDef(v.Text("DMX_Num_Channels"), kDefaultChannels), 0, kMaxChannels);
  return true;
}

TFDMXDefVal::TFDMXDefVal(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FDMXDefVal = this;
  TEditorTable t;
  t.grid = "ECG_DMX_Def_Val";
  t.rows = kDefaultChannels;
  t.rowElement = "Row";
  t.keyColumn = 0;  // every row is a channel: the row number never ends the table
  t.enableColumn = -1;
  TEditorColumn value =
      Editor_Column(dmx_defaults_ids::Headers + 1, dmx_defaults_ids::Hints, "Default_Value", 100);
  value.showDefault = "0";
  value.missing = "0";
  TEditorColumn mnemonic =
      Editor_Column(dmx_defaults_ids::Headers + 2, dmx_defaults_ids::Hints + 1, "Mnemonic", 250);
  mnemonic.missing = "";
  t.columns = {Editor_Column(dmx_defaults_ids::Headers, -1, nullptr, 100), value, mnemonic};
  // Column 1, the default value, is the one limited to 0..255; its message is Msg_Default_Value.
  t.rules = {Range_Rule(1, 0, 255, dmx_defaults_ids::Msg_Default_Value)};

  TEditorDef def;
  def.name = "FDMXDefVal";
  def.clientWidth = 475;
  def.clientHeight = 337;
  def.textBlock = dmx_defaults_ids::Caption;
  def.buttonHints = dmx_defaults_ids::Button_Hints;
  def.errorRow = dmx_defaults_ids::Msg_Error_Row;
  def.projectFile = kFile_DMX_Default_Values;
  def.root = "DMX_Default_Values";
  def.tables.push_back(std::move(t));
  Select_Row_On_Click = true;
  Build(std::move(def));
  // Table(0) and the buttons are used only inside the deferred call, after the controls have been
  // made.
  DeferControls([this] {
    ECG_DMX_Def_Val = Table(0);
    // The window has only OK and Cancel: no clipboard keys either.
    for (TFaceButton* b : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) {
      b->SetVisible(false);
      b->SetEnabled(false);
    }
    ECG_DMX_Def_Val->Navigation().SetAllowClipboardShortCuts(false);
  });
}

// Clears the global only while it still points to this window, so a different window that took the
// global later is not unset.
TFDMXDefVal::~TFDMXDefVal() {
  if (FDMXDefVal == this) FDMXDefVal = nullptr;
}

// A failed read shows the parser's message, yet the table is still resized to the 512 the reader
// left in Num_Channels.
void TFDMXDefVal::Show_Values() {
  std::string error;
  if (!Read_DMX_Channels(App_State.Project_File_Paths[kFile_ParGen], Num_Channels, error))
    MessageDlg(error, mtError, mbOK);
  Set_Table_Rows(0, Num_Channels);
}
