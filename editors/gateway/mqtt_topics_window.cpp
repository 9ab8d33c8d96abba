/*
 * Runs the MQTT topic editor window, which has two tabbed tables, publish and subscribe, shaped
 * from the column lists of mqtt_topics.h. Each show resets both tables and reads the project's
 * topic file into them through Load_MQTT_Topics. OK runs Check_MQTT_Topics and then
 * Save_MQTT_Topics, and asks first when the last read failed. The row buttons act on the table of
 * the active page. A double-click on a template cell hands its text to the shared TFTopicTemplate
 * editor and writes it back on OK.
 */
#include "editors/gateway/mqtt_topics_window.h"

#include "controls/buttons/face_button.h"
#include "editors/common/table_columns.h"
#include "editors/gateway/mqtt_topics.h"
#include "editors/gateway/topic_template_window.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dialogs.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace mt = txt::mqtt_topics;

// Points at the last window constructed; the destructor of that window resets it to null.
TFMQTT_Set_Topic* FMQTT_Set_Topic = nullptr;

TFMQTT_Set_Topic::TFMQTT_Set_Topic(TComponent* AOwner) : TTableEditorForm(AOwner) {
  FMQTT_Set_Topic = this;
  Name = "FMQTT_Set_Topic";
  SetClientWidth(1100);
  SetClientHeight(337);
  Constraints.MinWidth = kTableEditorMinWidth;
  Constraints.MinHeight = kTableEditorMinHeight;

  PageControl1 = new TPageControl(this);
  PageControl1->Name = "PageControl1";
  PageControl1->SetAlign(alClient);
  ECG_Pub = AddTableSheet(PageControl1, TS_MQTT_Publish, "TS_MQTT_Publish", "ECG_Pub");
  ECG_Sub = AddTableSheet(PageControl1, TS_MQTT_Subscribe, "TS_MQTT_Subscribe", "ECG_Sub");
  Shape_Rule_Table(*ECG_Pub, MQTT_Publish_Columns());
  Shape_Rule_Table(*ECG_Sub, MQTT_Subscribe_Columns());
  // Both tables get the title row plus kMQTT_Max_Topics data rows, cell hints and the same key and
  // double-click handlers; no single-click handler is bound.
  for (TExColumnGrid* g : {ECG_Pub, ECG_Sub}) {
    g->SetRowCount(kMqttRows);
    g->SetShowHint(true);
    g->HintShowCells = true;
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { ECG_MQTT_GridHint(s, r, c, h); };
    g->OnKeyPress = [this, g](TObject*, TKeyChar& k) { ECG_MQTT_KeyPress(g, k); };
    Bind_Cell_Clicks(g, nullptr, [this](TObject* s, int r, int c) { ECG_MQTT_DblClickCell(s, r, c); });
  }

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// The global is cleared only when it still names this window, so a newer window's pointer
// survives.
TFMQTT_Set_Topic::~TFMQTT_Set_Topic() {
  if (FMQTT_Set_Topic == this) FMQTT_Set_Topic = nullptr;
}

void TFMQTT_Set_Topic::FormCreate(TObject*) {
  SetClientWidth(1100);
  SetClientHeight(337);
  // The hint lists are emptied here and refilled by Set_Lang from the column lists.
  Hint_MQTT_Set_Topic_Pub.clear();
  Hint_MQTT_Set_Topic_Sub.clear();
  Set_Lang();
}

void TFMQTT_Set_Topic::Set_Lang() {
  SetTitleTexts(mt::Caption, mt::L_SW_Desc);
  SetButtonTexts(mt::Buttons);
  Set_Rule_Titles(*ECG_Pub, MQTT_Publish_Columns());
  Set_Rule_Titles(*ECG_Sub, MQTT_Subscribe_Columns());
  Hint_MQTT_Set_Topic_Pub = Rule_Hints(MQTT_Publish_Columns());
  Hint_MQTT_Set_Topic_Sub = Rule_Hints(MQTT_Subscribe_Columns());
  TS_MQTT_Publish->SetCaption(Lang_Text(mt::TS_MQTT_Publish));
  TS_MQTT_Subscribe->SetCaption(Lang_Text(mt::TS_MQTT_Subscribe));
}

void TFMQTT_Set_Topic::FormShow(TObject*) {
  // Each show starts from the byte limit and with no pending copy, so nothing from an earlier show
  // carries over.
  Byte_IN = kMQTT_Byte_Limit;
  Byte_OUT = kMQTT_Byte_Limit;
  Do_Copy_Pub = false;
  Do_Copy_Sub = false;
  // The tables are reset before the load, so a missing file or section leaves numbered empty rows.
  Prepare_MQTT_Tables(*ECG_Pub, *ECG_Sub);
  TS_MQTT_Subscribe->SetTabVisible(true);
  PageControl1->SetActivePage(TS_MQTT_Publish);
  Rule_Table_Home(*ECG_Pub);
  Rule_Table_Home(*ECG_Sub);
  std::string error;
  bool pastRoom = false;
  // Only an unreadable file marks the load incomplete; any other outcome leaves the flag false,
  // and OK then saves without asking.
  Load_Incomplete = Load_MQTT_Topics(App_State.Project_File_Paths[kFile_MQTT_Set_Topic], XML1, *ECG_Pub, *ECG_Sub,
                                     error, &pastRoom) == TRuleFileLoad::Unreadable;
  if (Load_Incomplete) MessageDlg(error, mtError, mbOK);
  // The warning tells the user that topics past the tables' last row were not read in and would be
  // lost on OK.
  if (pastRoom) MessageDlg(Lang_Text(mt::Msg_Topics_Past_Room), mtWarning, mbOK);
}

bool TFMQTT_Set_Topic::Error_In_Topic_Template(const std::string& Str) const {
  return ::Error_In_Topic_Template(Str);
}

bool TFMQTT_Set_Topic::Controllo_dati() {
  std::string message;
  // The check fills message, and its result goes through ErrorUnless with that message, so a
  // failed check makes this return false.
  return ErrorUnless(Check_MQTT_Topics(*ECG_Pub, *ECG_Sub, message), message);
}

void TFMQTT_Set_Topic::Btn_OKClick(TObject*) {
  // The data check comes first, so a refused table neither prompts nor writes the file.
  if (!Controllo_dati()) return;
  const std::string& path = App_State.Project_File_Paths[kFile_MQTT_Set_Topic];
  // After a failed read, saving would replace a file whose contents were never shown, so the user
  // must agree first.
  if (Load_Incomplete && !Ask_Replace_Unread_File(path)) return;
  std::string error;
  if (!ErrorUnless(Save_MQTT_Topics(path, XML1, *ECG_Pub, *ECG_Sub, error), error)) return;
  // The flag is cleared only after a successful save, so a failed save keeps asking on the next
  // OK.
  Load_Incomplete = false;
  SetModalResult(mrOk);
}

bool TFMQTT_Set_Topic::Column_Holds_Lines(const TExColumnGrid* g, int col) const {
  // The subscribe table reads the second section of MQTT_Topic_File and any other table the first;
  // a column outside the section's fields holds no lines.
  const TRule_Section& schema = g == ECG_Sub ? MQTT_Topic_File().second : MQTT_Topic_File().first;
  return col >= 0 && size_t(col) < schema.fields.size() && schema.fields[size_t(col)].lines;
}

TExColumnGrid* TFMQTT_Set_Topic::ActiveTable() const {
  // Any page other than the subscribe sheet counts as publish.
  return PageControl1->ActivePage() == TS_MQTT_Subscribe ? ECG_Sub : ECG_Pub;
}

void TFMQTT_Set_Topic::Btn_DelRowClick(TObject*) { Rule_Row_Delete(ActiveTable(), mt::Ask_Delete_Row); }

void TFMQTT_Set_Topic::Btn_InsRowClick(TObject*) { Rule_Row_Insert(ActiveTable(), false); }

// Copy gets both tables and both copy flags, which FormShow clears on each show.
void TFMQTT_Set_Topic::Btn_CopyRowClick(TObject*) { CopyActiveRows(ECG_Pub, Do_Copy_Pub, ECG_Sub, Do_Copy_Sub); }

void TFMQTT_Set_Topic::Btn_PasteRowClick(TObject*) { PasteActiveRows(ECG_Pub, Do_Copy_Pub, Do_Copy_Sub); }

void TFMQTT_Set_Topic::ECG_MQTT_DblClickCell(TObject* Sender, int ARow, int ACol) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  if (!g) return;
  // The current cell, read before the auto-size can change anything.
  const int col = g->RealCol();
  const int row = g->RealRow();
  Grid_DblClick_AutoSize(g, ARow, ACol);
  // The template column is 9 on publish and 11 on subscribe. Any other column, or the title row,
  // only gets the auto-size.
  const int templateCol = g == ECG_Pub ? kMqttPubTemplateCol : kMqttSubTemplateCol;
  if (col != templateCol || row < 1) return;
  // The cell's own editor, which the double-click opened, is closed (and
  // writes back) first: closing later would write over the edited template.
  g->HideInplaceEdit();
  Show_Form_Topic(g, row, col);
}

void TFMQTT_Set_Topic::Show_Form_Topic(TObject* Sender, int ARow, int ACol) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  if (!g) return;
  // The editor is built once and reused. Its constructor sets FTopicTemplate, which is why the new
  // pointer is not stored here.
  if (!FTopicTemplate) {
    auto* editor = new TFTopicTemplate(this);
    editor->DoCreate();
  }
  // Sets template mode, so the editor's caption and description speak of a template rather than a
  // topic.
  FTopicTemplate->TopicTemplate = 1;
  FTopicTemplate->SetTemplateText("");
  FTopicTemplate->SetTemplateText(g->Cells(ACol, ARow));
  // Cancel leaves the cell unchanged; OK writes the editor's whole text, line breaks included,
  // into the cell.
  if (FTopicTemplate->ShowModal() == mrOk) g->SetCells(ACol, ARow, FTopicTemplate->TemplateText());
}

void TFMQTT_Set_Topic::ECG_MQTT_GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr) {
  // Data cells keep the hint the grid prepared (their own text).
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender))
    Rule_Title_Hint(g, ARow, ACol, g == ECG_Pub ? Hint_MQTT_Set_Topic_Pub : Hint_MQTT_Set_Topic_Sub, hintstr);
}

void TFMQTT_Set_Topic::ECG_MQTT_KeyPress(TObject* Sender, TKeyChar& Key) {
  // Both tables pass the key to Grid_Enter_Next_Cell.
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender)) Grid_Enter_Next_Cell(g, Key);
}
