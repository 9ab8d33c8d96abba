/*
 * Reads another BACnet device's EDE file into TBACnet_Var objects and lets the user tick, in a
 * grid, which of them to import, read and write. Read_EDE_File finds the "# mandatory" line,
 * splits each later line on semicolons and keeps only the accepted object types. FormShow blanks
 * the grid, loads EDE_File into List_EDE_Var and shows one row per object. Row r of ECG stands for
 * List_EDE_Var[r-1], so the check-box handler and Select_All change an object and its cell
 * together. OK checks the address in E_ID_IP against App_BACnet_Type before the dialog closes with
 * mrOk.
 */
#include "editors/modbus_bacnet/bacnet_ede_import.h"

#include <algorithm>

#include "app/address_routines.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/common/table_columns.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace ede_import_ids = txt::ede_import;

// Set by the constructor and cleared by the destructor only while it still points at that dialog.
TFImportEDEFile* FImportEDEFile = nullptr;

namespace {

// Rows blanked on each show; the grid has one more row, row 0 being the header.
constexpr int kDesignedRows = 512;

bool Accepted_Type(int t) {
  // The same type numbers as the table of EDE types in bacnet_objects.cpp. A line of any other
  // type, or with a non-numeric type (-1), is dropped.
  static const int kTypes[] = {0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 45, 46, 48};
  return std::find(std::begin(kTypes), std::end(kTypes), t) != std::end(kTypes);
}

// "#", blanks, then "mandatory" (exact case).
bool Mandatory_Line(const std::string& line) {
  const std::string t = Trim(line);
  // rfind with position 0 tests for a prefix. So "# mandatory;mandatory;..." passes: after the "#"
  // and its blanks the text starts with "mandatory".
  return !t.empty() && t[0] == '#' && Trim(t.substr(1)).rfind("mandatory", 0) == 0;
}

// Where the object lines start; -1 without a "# mandatory" line.
int Object_Start(const std::vector<std::string>& lines) {
  // In the layout the writer produces, line index 6 is the "# mandatory" line and index 7 names
  // the columns, so the objects start at index 8. Otherwise the last such line in the file counts.
  if (lines.size() > 6 && Mandatory_Line(lines[6])) return 8;
  int start = -1;
  for (size_t i = 0; i < lines.size(); ++i)
    if (Mandatory_Line(lines[i])) start = int(i) + 2;
  return start;
}

// The sixteen fields of an object line, trimmed. Fields 2..15 end at their
// own ";"; the last takes everything after the fifteenth ";" (or after the
// last one when there are fewer), less one trailing ";".
std::vector<std::string> Split_Object_Line(const std::string& line) {
  std::vector<size_t> semis;
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == ';') semis.push_back(i);
  std::vector<std::string> f(16);
  // A line without ";" is all field 0.
  f[0] = semis.empty() ? line : line.substr(0, semis[0]);
  // Example "a;b;c": the semicolons sit at 1 and 3, so f[1] = "b", and f[2] stays empty because no
  // third ";" ends it.
  for (size_t k = 1; k < 15; ++k)
    if (semis.size() > k) f[k] = line.substr(semis[k - 1] + 1, semis[k] - semis[k - 1] - 1);
  if (!semis.empty()) {
    // For "a;b;c" this takes the text after the second ";", so f[15] = "c". For a full line it
    // takes the text after the fifteenth.
    std::string last = line.substr(semis[std::min<size_t>(semis.size(), 15) - 1] + 1);
    if (!last.empty() && last.back() == ';') last.pop_back();
    f[15] = last;
  }
  for (std::string& s : f) s = Trim(s);
  return f;
}

TRuleColumn Look(int col, int width, TEditorType editor) {
  TRuleColumn c;
  // Header text ids follow each other in column order, so the column index offsets the first one.
  c.title = ede_import_ids::Headers + col;
  c.width = width;
  c.editor = editor;
  // Only check-box columns are centred.
  c.centred = editor == edDataCheckBox;
  return c;
}

// The grid's check-box cells hold "Y" or "N".
const char* YN(bool b) { return b ? "Y" : "N"; }

}  // namespace

TBACnet_Var_List Read_EDE_Lines(const std::vector<std::string>& lines) {
  TBACnet_Var_List list;
  const int start = Object_Start(lines);
  // Without a "# mandatory" line, no object lines are read.
  if (start < 0) return list;
  for (size_t i = size_t(start); i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    if (line.empty()) continue;
    const std::vector<std::string> f = Split_Object_Line(line);
    auto v = std::make_unique<TBACnet_Var>();
    v->keyname = f[0];
    // StrToIntDef yields -1 for a non-number, and -1 is never an accepted type.
    v->device_obj_instance = StrToIntDef(f[1], -1);
    v->object_name = f[2];
    v->object_type = StrToIntDef(f[3], -1);
    v->object_instance = StrToIntDef(f[4], -1);
    v->description = f[5];
    v->present_value_default = f[6];
    v->min_present_value = f[7];
    v->max_present_value = f[8];
    // "y" counts as well, because the text is upper-cased first.
    v->commandable = UpperCase(f[9]) == "Y";
    v->support_COV = UpperCase(f[10]) == "Y";
    v->hi_limit = f[11];
    v->low_limit = f[12];
    v->stete_text_reference = f[13];
    v->unit_code = f[14];
    v->vendor_specific_address = f[15];
    // The line is parsed before the type test, but a refused object is never added to the list.
    if (!Accepted_Type(v->object_type)) continue;
    v->import = true;
    v->read = true;
    // Only commandable objects start out picked for writing, as the grid refuses write for the
    // others.
    v->write = v->commandable;
    list.push_back(std::move(v));
  }
  return list;
}

bool Read_EDE_File(const std::filesystem::path& file, TBACnet_Var_List& list, std::string& error) {
  // Cleared first, so a failed read leaves an empty list.
  list.clear();
  std::vector<std::string> lines;
  if (!plat::ReadTextLines(file, lines, error, plat::read_limit::Description)) return false;
  // Checked here only to give the file a message; Read_EDE_Lines finds the start again.
  if (Object_Start(lines) < 0) {
    error = file.filename().string() + ": Not an EDE file (no line \"# mandatory\")";
    return false;
  }
  list = Read_EDE_Lines(lines);
  return true;
}

TFImportEDEFile::TFImportEDEFile(TComponent* AOwner) : TForm(AOwner) {
  // Registers the global pointer before the controls are built.
  FImportEDEFile = this;
  Name = "FImportEDEFile";
  Table_Form_Look(this);
  P_Title = Table_Title_Panel(this, L_SW_Code, L_SW_Desc);
  P_Button = Table_Panel(this, "P_Button", alBottom, 40);
  Btn_OK = Table_Button(P_Button, "Btn_OK", 16);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_Cancel = Table_Button(P_Button, "Btn_Cancel", 134);
  // Cancel needs no handler: its modal result alone closes the dialog as cancelled.
  Btn_Cancel->SetModalResult(mrCancel);
  Btn_Select_All = Table_Button(P_Button, "Btn_Select_All", 252);
  Btn_Select_All->OnClick = [this](TObject* s) { Btn_Select_AllClick(s); };
  Btn_Unselect_All = Table_Button(P_Button, "Btn_Unselect_All", 370);
  Btn_Unselect_All->OnClick = [this](TObject* s) { Btn_Unselect_AllClick(s); };

  P_ID_IP = Table_Panel(this, "P_ID_IP", alTop, 36);
  LID_IP = new TLabel(P_ID_IP);
  LID_IP->Name = "LID_IP";
  LID_IP->SetBounds(16, 11, 280, 14);
  E_ID_IP = new TEdit(P_ID_IP);
  E_ID_IP->Name = "E_ID_IP";
  E_ID_IP->SetBounds(300, 7, 200, 22);

  ECG = new TExColumnGrid(this);
  ECG->Name = "ECG";
  ECG->SetAlign(alClient);
  Shape_Rule_Table(
      *ECG, {Look(eiNumber, 40, edNormal), Look(eiImport, 60, edDataCheckBox),
             Look(eiRead, 60, edDataCheckBox), Look(eiWrite, 60, edDataCheckBox), Look(eiName, 200, edNormal),
             Look(eiObjectType, 90, edNormal), Look(eiInstance, 90, edNormal),
             Look(eiDescription, 250, edNormal), Look(eiCommandable, 90, edDataCheckBox)});
  // The EDE data columns, check-box Commandable included, cannot be edited; only Import, Read and
  // Write can.
  for (int c = eiName; c <= eiCommandable; ++c) ECG->Columns()[c]->ReadOnly = true;
  ECG->SetRowCount(kDesignedRows + 1);
  ECG->OnCheckBoxClick = [this](TObject* s, int c, int r, bool st) { ECGCheckBoxClick(s, c, r, st); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFImportEDEFile::~TFImportEDEFile() {
  if (FImportEDEFile == this) FImportEDEFile = nullptr;
}

void TFImportEDEFile::FormCreate(TObject*) {
  L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientHeight(337);
  SetClientWidth(863);
  Set_Lang();
  // Drops any objects left from an earlier use.
  List_EDE_Var.clear();
}

void TFImportEDEFile::Set_Lang() {
  SetCaption(Lang_Text(ede_import_ids::Caption));
  L_SW_Desc->SetCaption(Lang_Text(ede_import_ids::L_SW_Desc));
  Btn_OK->SetCaption(Lang_Text(ede_import_ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(ede_import_ids::Btn_Cancel));
  for (int c = eiNumber; c <= eiCommandable; ++c)
    ECG->Columns()[c]->SetHeader(Lang_Text(ede_import_ids::Headers + c));
  LID_IP->SetCaption(Lang_Text(ede_import_ids::LID_IP));
  Btn_Select_All->SetCaption(Lang_Text(ede_import_ids::Btn_Select_All));
  Btn_Unselect_All->SetCaption(Lang_Text(ede_import_ids::Btn_Unselect_All));
}

void TFImportEDEFile::FormShow(TObject*) {
  // The row count is restored before blanking because Show_Data_in_Grid shrank it last time.
  // Blanking all 512 rows means the single row shown for an empty file is empty.
  ECG->SetRowCount(kDesignedRows + 1);
  for (int r = 1; r <= kDesignedRows; ++r) {
    ECG->SetCells(eiNumber, r, std::to_string(r));
    for (int c = eiImport; c <= eiCommandable; ++c) ECG->SetCells(c, r, "");
  }
  if (E_ID_IP->CanFocus()) E_ID_IP->SetFocus();
  // The list is emptied before loading, so a refused file shows no old objects.
  Cancel_EDE_List_Vars();
  const bool loaded = Load_EDE_File();
  // Runs even when the load failed, so the grid still matches the now empty list.
  Show_Data_in_Grid();
  // A refused file offers nothing to pick: the dialog closes as cancelled.
  if (!loaded) SetModalResult(mrCancel);
}

void TFImportEDEFile::Cancel_EDE_List_Vars() { List_EDE_Var.clear(); }

bool TFImportEDEFile::Load_EDE_File() {
  std::string error;
  if (Read_EDE_File(EDE_File, List_EDE_Var, error)) return true;
  MessageDlg(error, mtError, mbOK);
  return false;
}

void TFImportEDEFile::Show_Data_in_Grid() {
  // One row per object, but at least one data row after the header.
  ECG->SetRowCount(std::max(int(List_EDE_Var.size()), 1) + 1);
  for (size_t i = 0; i < List_EDE_Var.size(); ++i) {
    const TBACnet_Var& v = *List_EDE_Var[i];
    const int r = int(i) + 1;
    ECG->SetCells(eiNumber, r, std::to_string(r));
    ECG->SetCells(eiImport, r, YN(v.import));
    ECG->SetCells(eiRead, r, YN(v.read));
    ECG->SetCells(eiWrite, r, YN(v.write));
    ECG->SetCells(eiCommandable, r, YN(v.commandable));
    ECG->SetCells(eiName, r, v.object_name);
    ECG->SetCells(eiObjectType, r, std::to_string(v.object_type));
    ECG->SetCells(eiInstance, r, std::to_string(v.object_instance));
    ECG->SetCells(eiDescription, r, v.description);
  }
}

void TFImportEDEFile::ECGCheckBoxClick(TObject*, int ACol, int ARow, bool State) {
  // Row 0 is the header. Rows past the list exist only when the file had no objects.
  if (ARow < 1 || size_t(ARow) > List_EDE_Var.size()) {
    // The empty row of a file without objects: nothing stands behind it.
    if (ARow >= 1 && ARow < ECG->RowCount()) ECG->SetCells(ACol, ARow, "");
    return;
  }
  TBACnet_Var& v = *List_EDE_Var[size_t(ARow) - 1];
  switch (ACol) {
    case eiImport:
      v.import = State;
      break;
    case eiRead:
      v.read = State;
      break;
    case eiWrite:
      // A non-commandable object cannot be written: the cell goes back to "N" and v.write stays as
      // it was.
      if (!v.commandable) {
        MessageDlg(Lang_Text(ede_import_ids::Msg_Error_Line) + std::to_string(ARow) +
                       Lang_Text(ede_import_ids::Msg_Only_Read),
                   mtError, mbOK);
        ECG->SetCells(eiWrite, ARow, "N");
        return;
      }
      v.write = State;
      break;
    default:
      break;
  }
}

// Only the Import flags change; Read and Write keep the user's ticks.
void TFImportEDEFile::Select_All(bool state) {
  for (size_t i = 0; i < List_EDE_Var.size(); ++i) {
    List_EDE_Var[i]->import = state;
    ECG->SetCells(eiImport, int(i) + 1, YN(state));
  }
}

void TFImportEDEFile::Btn_Select_AllClick(TObject*) { Select_All(true); }

void TFImportEDEFile::Btn_Unselect_AllClick(TObject*) { Select_All(false); }

void TFImportEDEFile::Btn_OKClick(TObject*) {
  const std::string address = E_ID_IP->Text();
  // Type 0 (BACnet/IP): the text goes through IP_Text_To_Bytes, and a true result shows the IP
  // message and keeps the dialog open.
  if (App_BACnet_Type == 0) {
    uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    if (IP_Text_To_Bytes(address, b1, b2, b3, b4)) {
      MessageDlg(Lang_Text(ede_import_ids::Msg_IP), mtError, mbOK);
      return;
    }
  } else if (App_BACnet_Type == 1) {
    // Type 1 (MS/TP) wants a decimal id 0..254; any other type accepts the text unchecked.
    const int id = StrToIntDef(address, -1);
    if (id < 0 || id > 254) {
      MessageDlg(Lang_Text(ede_import_ids::Msg_Slave_ID), mtError, mbOK);
      return;
    }
  }
  SetModalResult(mrOk);
}
