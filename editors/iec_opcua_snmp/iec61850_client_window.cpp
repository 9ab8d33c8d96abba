/*
 * Runs the IEC 61850 client editor: a list of SCL devices from the project's catalogue folder, a
 * tree of the chosen device, a variables table, and a data set table with a member table below it.
 * FormShow reads the project file through Read_IEC_61850_Client and fills the tables. Clicking a
 * device builds its tree, clicking a tree node records a data attribute leaf or a data set, and
 * Add turns that pick into a new row. Data set row r stays paired with List_DataSet entry r - 1,
 * and member edits go straight into those entries. OK checks the rows and writes the file with
 * Write_IEC_61850_Client.
 */
#include "editors/iec_opcua_snmp/iec61850_client_window.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "app/address_routines.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/common/table_columns.h"
#include "editors/common/table_editor.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/grid/grid.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/treeview.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "services/unsaved_changes.h"

namespace ids = txt::iec61850_client;

// Names the last window constructed until that window is destroyed.
TFIEC_61850_Access* FIEC_61850_Access = nullptr;

namespace {

// Image indexes of the tree's nodes, in the order Fill_Images adds its pictures; the draw handler
// tells node kinds apart by them.
enum TNodeImage { niDevice, niLDevice, niLN, niDO, niDA, niDataSet };

// The variables table's columns.
enum {
  // Column 0 is the row number. Column c holds entry c - 1 of kIEC_DA_Attributes, and kDA_Cols
  // counts all 19 columns.
  cIndex = 1,
  cBType,
  cFC,
  cReference,
  cStartByte,
  cNumByte,
  cIP,
  cPort,
  cOnChange,
  cOnCMD,
  cOnTimer,
  cTime,
  cPosition,
  cStartBit,
  cReadWrite,
  cConversion,
  cFactor,
  cMnemonic,
  kDA_Cols
};

// The largest Position the data check accepts; it is also appended to the check's message.
constexpr int kLastPosition = 1399;
constexpr TColor kFixed = TColor(16710368), kAddress = TColor(11075583), kTrigger = TColor(13303754),
                 kPlace = TColor(16045820), kData = TColor(11589887);

// Start Bit choices for the list editors of the variables and member tables.
const std::vector<std::string> kBits{"0", "1", "2", "3", "4", "5", "6", "7"};
const std::vector<std::string> kConversions{"None", "ItoF/FtoI"};

TRuleColumn Col(int width, TColor color, TEditorType editor = edNormal, std::vector<std::string> items = {}) {
  return Rule_Column(width, color, editor, std::move(items));
}

// One entry per column, numbering column first, in the order of the enum above; the colours group
// the columns by kind.
std::vector<TRuleColumn> DA_Columns() {
  return {Col(40, clWindow),
          Col(60, clWindow),
          Col(60, kFixed),
          Col(30, kFixed),
          Col(150, kFixed),
          Col(65, kFixed),
          Col(60, kFixed),
          Col(70, kAddress),
          Col(45, kAddress),
          Col(70, kTrigger, edDataCheckBox),
          Col(50, kTrigger, edDataCheckBox),
          Col(60, kTrigger, edDataCheckBox),
          Col(64, kTrigger),
          Col(55, kPlace),
          Col(70, kPlace, edComboList, kBits),
          Col(60, kData, edComboList, {"Read", "Write"}),
          Col(70, kData, edComboList, kConversions),
          Col(64, kData),
          Col(150, clWindow)};
}

// The numbering column, then the eight kIEC_DataSet_Attributes columns.
std::vector<TRuleColumn> DataSet_Columns() {
  return {Col(40, clWindow),
          Col(60, clWindow),
          Col(150, kFixed),
          Col(80, kFixed),
          Col(60, kData, edDataCheckBox),
          Col(70, kAddress),
          Col(45, kAddress),
          Col(70, kTrigger),
          Col(100, clWindow)};
}

// Numbering, bType and Reference, then the five mapping fields in TDataSet_DA order; the edit
// handler finds a field by its column minus 3.
std::vector<TRuleColumn> Member_Columns() {
  return {Col(40, clWindow),
          Col(60, kFixed),
          Col(150, kFixed),
          Col(55, clWindow),
          Col(70, clWindow, edComboList, kBits),
          Col(70, clWindow, edComboList, kConversions),
          Col(64, clWindow),
          Col(150, clWindow)};
}

// The text-table entry of the variables table's column c: 0-4, then the two
// byte columns of their own, then 7-18.
int DA_Text(int c, int first, int seventh, int startByte) {
  // Example: column 3 gives first + 3, column 6 gives startByte + 1, and column 18 gives seventh +
  // 11.
  return c < cStartByte ? first + c : c <= cNumByte ? startByte + (c - cStartByte) : seventh + (c - cIP);
}

// The fixed Num Byte of a bType ("" for those sized by the user).
std::string Fixed_Size(const std::string& bType) {
  // The match ignores case. Any type not listed returns "", and its byte columns stay editable.
  const std::string t = UpperCase(bType);
  if (t == "FLOAT32" || t == "INT32U" || t == "INT32" || t == "QUALITY") return "4";
  if (t == "FLOAT64" || t == "INT64") return "8";
  if (t == "INT8U" || t == "INT8" || t == "BOOLEAN" || t == "TIMESTAMP" || t == "ENUM") return "1";
  if (t == "INT16U" || t == "INT16") return "2";
  return "";
}

// Six small node pictures: a coloured square each.
void Fill_Images(TImageList& list) {
  // Six colours in TNodeImage order, so image i is the square of node kind i.
  const TColor colors[] = {clNavy, clTeal, clOlive, clBlue, clGray, clGreen};
  for (TColor c : colors) {
    TBitmap b;
    b.SetSize(16, 16);
    b.Canvas().Brush.Color = clWhite;
    b.Canvas().FillRect(Rect(0, 0, 16, 16));
    b.Canvas().Brush.Color = c;
    b.Canvas().FillRect(Rect(3, 3, 13, 13));
    list.Add(b);
  }
}

}  // namespace

// MakeControls builds the controls later through DeferControls, and the unsaved-changes prompt
// gets Client_State as the form's data.
TFIEC_61850_Access::TFIEC_61850_Access(TComponent* AOwner) : TDialogFrameForm(AOwner) {
  FIEC_61850_Access = this;
  Name = "FIEC_61850_Access";
  SetClientHeight(550);
  SetClientWidth(1200);
  SetColor(TColor(15595512));
  Ask_Before_Discarding(this, [this] { return Client_State(); });
  DeferControls([this] { MakeControls(); });
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TFIEC_61850_Access::MakeControls() {
  Btn_AddVar = Table_Button(P_Button, "Btn_AddVar", 252);
  Btn_RemoveVar = Table_Button(P_Button, "Btn_RemoveVar", 370);
  Btn_MoveUp = Table_Button(P_Button, "Btn_MoveUp", 488);
  Btn_ModeDown = Table_Button(P_Button, "Btn_ModeDown", 606);
  // The move buttons are created but hidden. Set_Lang still sets their texts, which keeps its
  // button list in step with the text ids.
  Btn_MoveUp->SetVisible(false);
  Btn_ModeDown->SetVisible(false);
  for (TFaceButton* b : {Btn_AddVar, Btn_RemoveVar}) b->SetShowHint(true);

  PDevIEC = Table_Panel(this, "PDevIEC", alLeft, 0);
  PDevIEC->SetWidth(465);
  PDevIECList = Table_Panel(PDevIEC, "PDevIECList", alLeft, 0);
  PDevIECList->SetWidth(161);
  Btn_Add_IEC_Device = new TFaceButton(PDevIECList);
  Btn_Add_IEC_Device->Name = "Btn_Add_IEC_Device";
  UseDialogButtonLook(Btn_Add_IEC_Device);
  Btn_Add_IEC_Device->SetAlign(alTop);
  Btn_Add_IEC_Device->SetHeight(28);
  Btn_Remove_IEC_Device = new TFaceButton(PDevIECList);
  Btn_Remove_IEC_Device->Name = "Btn_Remove_IEC_Device";
  UseDialogButtonLook(Btn_Remove_IEC_Device);
  Btn_Remove_IEC_Device->SetAlign(alBottom);
  Btn_Remove_IEC_Device->SetHeight(28);
  for (TFaceButton* b : {Btn_Add_IEC_Device, Btn_Remove_IEC_Device}) b->SetShowHint(true);
  LB_IEC_Devices = new TListBox(PDevIECList);
  LB_IEC_Devices->Name = "LB_IEC_Devices";
  LB_IEC_Devices->SetAlign(alClient);
  Splitter2 = new TSplitter(PDevIEC);
  Splitter2->Name = "Splitter2";
  Splitter2->SetAlign(alLeft);
  Splitter2->SetWidth(3);
  PDevIECTree = Table_Panel(PDevIEC, "PDevIECTree", alClient, 0);
  // The images are filled before the tree is given the list.
  Fill_Images(IL_IEC);
  TV_IEC_Device = new TTreeView(PDevIECTree);
  TV_IEC_Device->Name = "TV_IEC_Device";
  TV_IEC_Device->SetAlign(alClient);
  TV_IEC_Device->SetReadOnly(true);
  TV_IEC_Device->SetIndent(19);
  TV_IEC_Device->Images = &IL_IEC;

  Splitter1 = new TSplitter(this);
  Splitter1->Name = "Splitter1";
  Splitter1->SetAlign(alLeft);
  Splitter1->SetWidth(3);
  PTable = Table_Panel(this, "PTable", alClient, 0);
  PC_DA_DataSet = new TPageControl(PTable);
  PC_DA_DataSet->Name = "PC_DA_DataSet";
  PC_DA_DataSet->SetAlign(alClient);
  TS_DA = new TTabSheet(PC_DA_DataSet);
  TS_DA->Name = "TS_DA";
  TS_DA->SetCaption("Variables");
  ECG_DA = new TExColumnGrid(TS_DA);
  ECG_DA->Name = "ECG_DA";
  ECG_DA->SetAlign(alClient);
  TS_DataSet = new TTabSheet(PC_DA_DataSet);
  TS_DataSet->Name = "TS_DataSet";
  TS_DataSet->SetCaption("DataSet");
  P_DataSet_List = Table_Panel(TS_DataSet, "P_DataSet_List", alTop, 185);
  ECG_DataSet = new TExColumnGrid(P_DataSet_List);
  ECG_DataSet->Name = "ECG_DataSet";
  ECG_DataSet->SetAlign(alClient);
  Splitter3 = new TSplitter(TS_DataSet);
  Splitter3->Name = "Splitter3";
  Splitter3->SetAlign(alTop);
  Splitter3->SetHeight(3);
  P_DataSet_Vars_List = Table_Panel(TS_DataSet, "P_DataSet_Vars_List", alClient, 0);
  ECG_DS_Vars = new TExColumnGrid(P_DataSet_Vars_List);
  ECG_DS_Vars->Name = "ECG_DS_Vars";
  ECG_DS_Vars->SetAlign(alClient);

  Shape_Rule_Table(*ECG_DA, DA_Columns());
  // bType, FC and Reference come from the chosen tree node, so the user cannot edit them.
  for (int c : {cBType, cFC, cReference}) ECG_DA->Columns()[c]->ReadOnly = true;
  Shape_Rule_Table(*ECG_DataSet, DataSet_Columns());
  // Reference and Goose Name come from the decoded data set.
  for (int c : {2, 3}) ECG_DataSet->Columns()[c]->ReadOnly = true;
  Shape_Rule_Table(*ECG_DS_Vars, Member_Columns());
  // A member's bType and Reference come from its decoded attribute; only the mapping columns 3 to
  // 7 can be edited.
  for (int c : {1, 2}) ECG_DS_Vars->Columns()[c]->ReadOnly = true;
  // The data set tables' titles are the same in every language.
  const char* setTitles[] = {"N",          "Index", "Reference", "Goose Name", "En. Goose",
                             "IP Address", "Port",  "Time (ms)", "Mnemonic"};
  for (int c = 0; c < 9; ++c) ECG_DataSet->Columns()[c]->SetHeader(setTitles[c]);
  const char* memberTitles[] = {"N",         "bType",      "Reference", "Position",
                                "Start Bit", "Convertion", "Mult Fact", "Mnemonic"};
  for (int c = 0; c < 8; ++c) ECG_DS_Vars->Columns()[c]->SetHeader(memberTitles[c]);
  // All three tables start with the title row and one empty row, and share the hint, key and click
  // handlers.
  for (TExColumnGrid* g : {ECG_DA, ECG_DataSet, ECG_DS_Vars}) {
    g->SetRowCount(2);
    g->SetShowHint(true);
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { ECG_DAGridHint(s, r, c, h); };
    g->OnKeyPress = [this, g](TObject*, TKeyChar& k) { ECG_DAKeyPress(g, k); };
    Bind_Cell_Clicks(
        g, [this](TObject* s, int r, int c) { ClickCell(s, r, c); },
        [this](TObject* s, int r, int c) { ECG_DADblClickCell(s, r, c); });
  }
  // Selecting a member cell records which data set row the member table shows, so a finished edit
  // goes into that set.
  ECG_DS_Vars->OnSelectCell = [this](TCustomGrid* s, int c, int r, bool& can) {
    ECG_DS_VarsSelectCell(s, c, r, can);
  };
  ECG_DS_Vars->OnEditCellDone = [this](TObject* s, int c, int r) { ECG_DS_VarsEditCellDone(s, c, r); };

  OD_IcdFile = new TOpenDialog(this);
  OD_IcdFile->Filter =
      "SCL Files (*.scd, *.ssd, *.sed, *.icd, *.iid, *.cid)|*.scd; *.ssd; *.sed; *.icd; *.iid; *.cid;|Any "
      "File "
      "(*.*)|*.*";

  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_AddVar->OnClick = [this](TObject* s) { Btn_AddVarClick(s); };
  Btn_RemoveVar->OnClick = [this](TObject* s) { Btn_RemoveVarClick(s); };
  Btn_Add_IEC_Device->OnClick = [this](TObject* s) { Btn_Add_IEC_DeviceClick(s); };
  Btn_Remove_IEC_Device->OnClick = [this](TObject* s) { Btn_Remove_IEC_DeviceClick(s); };
  LB_IEC_Devices->OnClick = [this](TObject* s) { LB_IEC_DevicesClick(s); };
  TV_IEC_Device->OnClick = [this](TObject* s) { TV_IEC_DeviceClick(s); };
  TV_IEC_Device->OnCustomDrawItem = [this](TObject* s, TTreeNode* n, TColor& c) {
    TV_IEC_DeviceCustomDrawItem(s, n, c);
  };
}

TFIEC_61850_Access::~TFIEC_61850_Access() {
  // The tree's items point into the devices: they go first.
  if (ControlsMade()) TV_IEC_Device->ClearItems();
  if (FIEC_61850_Access == this) FIEC_61850_Access = nullptr;
}

void TFIEC_61850_Access::FormCreate(TObject*) {
  SetCaption(Lang_Text(ids::Caption));
  SetClientHeight(550);
  SetClientWidth(1200);
  Hint.clear();
  List_DataSet.clear();
  // Texts that need the controls wait until the controls exist.
  DeferControls([this] {
    L_SW_Code->SetCaption(App_State.Program_Code);
    Set_Lang();
  });
}

void TFIEC_61850_Access::Set_Lang() {
  SetCaption(Lang_Text(ids::Caption));
  L_SW_Code->SetCaption(App_State.Program_Code);
  L_SW_Desc->SetCaption(Lang_Text(ids::L_SW_Desc));
  TFaceButton* buttons[] = {Btn_OK,     Btn_Cancel,   Btn_AddVar,         Btn_RemoveVar,
                            Btn_MoveUp, Btn_ModeDown, Btn_Add_IEC_Device, Btn_Remove_IEC_Device};
  // The eight buttons follow the order of the text ids: caption i is Buttons + i and hint i is
  // Button_Hints + i.
  for (int i = 0; i < 8; ++i) {
    buttons[i]->SetCaption(Lang_Text(ids::Buttons + i));
    buttons[i]->SetHint(Lang_Text(ids::Button_Hints + i));
  }
  Hint.clear();
  // Hint gets one text per variables column, column 0 included, so Hint[c] belongs to column c in
  // the hint handler.
  for (int c = 0; c < kDA_Cols; ++c) {
    ECG_DA->Columns()[c]->SetHeader(
        Lang_Text(DA_Text(c, ids::Headers, ids::Headers_7, ids::Header_Start_Byte)));
    Hint.push_back(Lang_Text(DA_Text(c, ids::Hints, ids::Hints_7, ids::Hint_Start_Byte)));
  }
}

void TFIEC_61850_Access::Empty_Table(TExColumnGrid* g) {
  // The cells of every data row are emptied before the table shrinks to the title row and one row,
  // so the row that is kept is blank.
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, r, "");
  g->SetRowCount(2);
}

void TFIEC_61850_Access::Forget_Tree() {
  // The models' TreeNode pointers refer to the cleared items, so NODE_ORIG and the picks go with
  // them. Tree_Device -1 makes the searches return null until a device is clicked.
  TV_IEC_Device->ClearItems();
  NODE_ORIG = nullptr;
  Tree_Device = -1;
  Selected_IEC_DA = nullptr;
  Selected_IEC_DS = nullptr;
}

void TFIEC_61850_Access::FormShow(TObject*) {
  // Each show starts empty: the tree, the devices, the data set entries and all three tables are
  // reset before the file is read.
  DataSet_Row_Select = 0;
  Load_Incomplete = false;
  Forget_Tree();
  while (!List_IEC_Dev.empty()) List_IEC_Dev.pop_back();
  LB_IEC_Devices->Items().Clear();
  List_DataSet.clear();
  for (TExColumnGrid* g : {ECG_DA, ECG_DataSet, ECG_DS_Vars}) Empty_Table(g);

  const std::string& path = App_State.Project_File_Paths[kFile_IEC_61850_Client];
  // A project without the file shows empty tables and is not marked incomplete.
  if (!path.empty() && plat::FileExists(path)) {
    std::string error;
    // An unreadable file leaves the tables empty and marks the load incomplete, so OK asks before
    // replacing the file.
    if (!XML1.LoadFile(path, error, plat::read_limit::Project)) {
      Load_Incomplete = true;
      MessageDlg(error, mtError, mbOK);
      return;
    }
    TIEC_Client_File file;
    std::vector<std::string> problems;
    const std::string catalog = (std::filesystem::path(App_State.Project_Dir) / kICD_Catalog).string();
    Read_IEC_61850_Client(XML1, catalog, file, problems);
    List_IEC_Dev = std::move(file.List_IEC_Dev);
    List_DataSet = std::move(file.List_DataSet);
    // Rows go in from column 1, with column 0 numbered from 1; with no rows, the blank row stays.
    auto fill = [](TExColumnGrid* g, const TCell_Rows& rows) {
      if (rows.empty()) return;
      g->SetRowCount(int(rows.size()) + 1);
      for (size_t i = 0; i < rows.size(); ++i) {
        g->SetCells(0, int(i) + 1, std::to_string(i + 1));
        for (size_t c = 0; c < rows[i].size(); ++c) g->SetCells(int(c) + 1, int(i) + 1, rows[i][c]);
      }
    };
    fill(ECG_DA, file.DA_Rows);
    // Fixed-size types get their byte columns filled and locked as soon as the variables rows
    // arrive.
    Set_Start_Num_Byte();
    fill(ECG_DataSet, file.DataSet_Rows);
    Show_IEC_Devices();
    Show_Load_Problems(problems);
  }
}

// Each problem is told once: a file whose many entries name one damaged file,
// or many names that cannot be read, gives one box for them all rather than a
// box an entry.
void TFIEC_61850_Access::Show_Load_Problems(const std::vector<std::string>& problems) {
  // Up to three distinct problems get a box each; more share one box of at most 20 lines.
  constexpr size_t kBoxesAlone = 3, kLinesShown = 20;
  std::vector<std::string> distinct;
  std::unordered_set<std::string> seen;
  for (const std::string& p : problems)
    if (seen.insert(p).second) distinct.push_back(p);
  if (distinct.size() <= kBoxesAlone) {
    for (const std::string& p : distinct) MessageDlg(p, mtError, mbOK);
    return;
  }
  std::string text;
  // Example: 25 distinct problems show the first 20 lines and "(5 more)"; 6 problems show six
  // lines with the last newline removed.
  for (size_t i = 0; i < std::min(distinct.size(), kLinesShown); ++i) text += distinct[i] + "\n";
  if (distinct.size() > kLinesShown) text += "(" + std::to_string(distinct.size() - kLinesShown) + " more)";
  else text.pop_back();
  MessageDlg(text, mtError, mbOK);
}

void TFIEC_61850_Access::Show_IEC_Devices() {
  TStrings& items = LB_IEC_Devices->Items();
  items.Clear();
  for (const auto& d : List_IEC_Dev) items.Add(d->fName);
  // No item is chosen, matching the cleared tree.
  LB_IEC_Devices->SetItemIndex(-1);
}

void TFIEC_61850_Access::Btn_Add_IEC_DeviceClick(TObject*) {
  // Cancelling the file dialog changes nothing.
  if (!OD_IcdFile->Execute()) return;
  const std::filesystem::path folder = std::filesystem::path(App_State.Project_Dir) / kICD_Catalog;
  // The catalogue folder is created on first use.
  if (!plat::DirectoryExists(folder) && !plat::ForceDirectories(folder)) {
    MessageDlg("The catalogue folder " + folder.string() + " cannot be created.", mtError, mbOK);
    return;
  }
  const std::filesystem::path source(OD_IcdFile->FileName);
  // The file keeps its own name inside the catalogue, so the stored FileName is a plain name that
  // Read_IEC_61850_Client accepts.
  const std::filesystem::path target = folder / source.filename();
  bool copy = true;
  if (plat::FileExists(target)) {
    const int answer = MessageDlg("File already exists in catalog directory. Do you want to overwrite file?",
                                  mtConfirmation, mbYesNoCancel);
    // No keeps the catalogue's existing file and decodes it; Cancel, or any other answer, stops
    // here.
    if (answer == mrCancel || (answer != mrYes && answer != mrNo)) return;
    copy = answer == mrYes;
  }
  std::string error;
  if (copy && !plat::CopyFileTo(source, target, true, plat::read_limit::Scl, error)) {
    MessageDlg(error, mtError, mbOK);  // nothing usable in the catalogue: no device
    return;
  }
  // If the decode fails, no device is added, and a file just copied stays in the catalogue.
  auto dev = TIEC_Device::Create(target.string(), error);
  if (!dev) {
    MessageDlg(error, mtError, mbOK);
    return;
  }
  List_IEC_Dev.push_back(std::move(dev));
  // The tree and the list are rebuilt with nothing chosen.
  Forget_Tree();
  Show_IEC_Devices();
}

void TFIEC_61850_Access::Btn_Remove_IEC_DeviceClick(TObject*) {
  const int k = LB_IEC_Devices->ItemIndex();
  if (k < 0 || size_t(k) >= List_IEC_Dev.size()) return;
  // A device whose position appears as the Index of any variables or data set row cannot be
  // removed, and the click does nothing.
  for (TExColumnGrid* g : {ECG_DA, ECG_DataSet})
    for (int r = 1; r < g->RowCount(); ++r)
      if (StrToIntDef(g->Cells(cIndex, r), -1) == k) return;  // a device in use stays
  Forget_Tree();
  List_IEC_Dev.erase(List_IEC_Dev.begin() + k);
  // Indexes above the removed device move down by one. Example: removing device 1 of three turns
  // Index 2 into 1, while rows holding 0 keep it.
  for (TExColumnGrid* g : {ECG_DA, ECG_DataSet})
    for (int r = 1; r < g->RowCount(); ++r)
      if (const int i = StrToIntDef(g->Cells(cIndex, r), -1); i > k)
        g->SetCells(cIndex, r, std::to_string(i - 1));
  Show_IEC_Devices();
}

void TFIEC_61850_Access::LB_IEC_DevicesClick(TObject*) {
  const int k = LB_IEC_Devices->ItemIndex();
  if (k < 0 || size_t(k) >= List_IEC_Dev.size()) return;
  // The previous tree and picks go before the chosen device's tree is built; Tree_Device is set
  // after Forget_Tree, which resets it.
  Forget_Tree();
  Show_Tree_IEC_Device(List_IEC_Dev[size_t(k)].get());
  Tree_Device = k;
}

namespace {

TTreeNode* Add_Node(TTreeView* tv, TTreeNode* parent, const std::string& text, int image) {
  TTreeNode* n = tv->AddChild(parent, text);
  n->SetImageIndex(image);
  return n;
}

void Show_Tree_IEC_DA(TTreeView* tv, TIEC_DA& da, TTreeNode* NodeOrig) {
  // Each model stores its node, so a clicked node can be matched back to its model by pointer.
  da.TreeNode = Add_Node(tv, NodeOrig, da.fName, niDA);
  for (auto& m : da.List_DA) Show_Tree_IEC_DA(tv, *m, da.TreeNode);
}

void Show_Tree_IEC_DO(TTreeView* tv, TIEC_DO& dobj, TTreeNode* NodeOrig) {
  dobj.TreeNode = Add_Node(tv, NodeOrig, dobj.fName, niDO);
  for (auto& s : dobj.List_DO) Show_Tree_IEC_DO(tv, *s, dobj.TreeNode);
  for (auto& a : dobj.List_DA) Show_Tree_IEC_DA(tv, *a, dobj.TreeNode);
}

void Show_Tree_IEC_LN(TTreeView* tv, TIEC_LN& ln, TTreeNode* NodeOrig) {
  ln.TreeNode = Add_Node(tv, NodeOrig, ln.fPrefix + ln.flnClass + ln.fInst, niLN);
  for (auto& o : ln.List_DO) Show_Tree_IEC_DO(tv, *o, ln.TreeNode);
  for (auto& ds : ln.List_DataSet) ds->TreeNode = Add_Node(tv, ln.TreeNode, ds->fName, niDataSet);
  // Logical nodes are expanded; the data objects below them stay collapsed.
  ln.TreeNode->Expand(false);
}

TIEC_DA* Search_Node_DA(TIEC_DA& da, const TTreeNode* node) {
  if (da.TreeNode == node) return &da;
  for (auto& m : da.List_DA)
    if (TIEC_DA* f = Search_Node_DA(*m, node)) return f;
  return nullptr;
}

// The attribute or member whose node it is; `found` tells a data object's
// node (which picks nothing) from no match.
TIEC_DA* Search_Node_DO(TIEC_DO& dobj, const TTreeNode* node, bool& found) {
  if (dobj.TreeNode == node) {
    found = true;
    return nullptr;
  }
  for (auto& s : dobj.List_DO)
    if (TIEC_DA* f = Search_Node_DO(*s, node, found); f || found) return f;
  for (auto& a : dobj.List_DA)
    if (TIEC_DA* f = Search_Node_DA(*a, node)) {
      found = true;
      return f;
    }
  return nullptr;
}

}  // namespace

void TFIEC_61850_Access::Show_Tree_IEC_Device(TIEC_Device* dev) {
  TTreeView* tv = TV_IEC_Device;
  // NODE_ORIG is the root node of the shown device.
  NODE_ORIG = Add_Node(tv, nullptr, dev->fName, niDevice);
  dev->TreeNode = NODE_ORIG;
  for (auto& ld : dev->List_LDevice) {
    ld->TreeNode = Add_Node(tv, NODE_ORIG, ld->fName, niLDevice);
    for (auto& ln : ld->List_LN) Show_Tree_IEC_LN(tv, *ln, ld->TreeNode);
    ld->TreeNode->Expand(false);
  }
  NODE_ORIG->Expand(false);
}

void TFIEC_61850_Access::TV_IEC_DeviceCustomDrawItem(TObject*, TTreeNode* Node, TColor& TextColor) {
  const int image = Node ? Node->ImageIndex() : -1;
  // Data object nodes and data set nodes each get a colour of their own; every other node, and a
  // null node, gets a third.
  TextColor = image == niDO ? TColor(16711680) : image == niDataSet ? TColor(32768) : TColor(0);
}

TIEC_DA* TFIEC_61850_Access::Search_Node_Selected() {
  const TTreeNode* node = TV_IEC_Device->Selected();
  if (!node || Tree_Device < 0 || size_t(Tree_Device) >= List_IEC_Dev.size()) return nullptr;
  bool found = false;
  for (auto& ld : List_IEC_Dev[size_t(Tree_Device)]->List_LDevice)
    for (auto& ln : ld->List_LN)
      for (auto& o : ln->List_DO) {
        TIEC_DA* da = Search_Node_DO(*o, node, found);
        // A data attribute with children is found but is not a leaf, so it yields null, as does a
        // data object's node.
        if (found) return da && da->List_DA.empty() ? da : nullptr;  // only leaves are picked
      }
  return nullptr;
}

TIEC_DataSet* TFIEC_61850_Access::Search_Node_Selected_DataSet() {
  const TTreeNode* node = TV_IEC_Device->Selected();
  if (!node || Tree_Device < 0 || size_t(Tree_Device) >= List_IEC_Dev.size()) return nullptr;
  for (auto& ld : List_IEC_Dev[size_t(Tree_Device)]->List_LDevice)
    for (auto& ln : ld->List_LN)
      for (auto& ds : ln->List_DataSet)
        if (ds->TreeNode == node) return ds.get();
  return nullptr;
}

void TFIEC_61850_Access::TV_IEC_DeviceClick(TObject*) {
  Selected_IEC_DA = Search_Node_Selected();
  // A data attribute leaf takes precedence. The data set is looked up only when no leaf was
  // picked, so at most one pick is set.
  Selected_IEC_DS = Selected_IEC_DA ? nullptr : Search_Node_Selected_DataSet();
}

int TFIEC_61850_Access::Row_To_Fill(TExColumnGrid* g) {
  // A table holding only its blank row (empty Index) reuses that row; otherwise a row is appended.
  if (g->RowCount() == 2 && g->Cells(cIndex, 1).empty()) return 1;
  g->SetRowCount(g->RowCount() + 1);
  return g->RowCount() - 1;
}

void TFIEC_61850_Access::Btn_AddVarClick(TObject*) {
  // Nothing is added before a device is shown in the tree.
  if (Tree_Device < 0) return;
  // The new row's Index is the shown device's position in List_IEC_Dev.
  const std::string index = std::to_string(Tree_Device);
  if (TIEC_DA* da = Selected_IEC_DA) {
    PC_DA_DataSet->SetActivePage(TS_DA);
    const int r = Row_To_Fill(ECG_DA);
    // A reused row is emptied first.
    for (int c = 0; c < kDA_Cols; ++c) ECG_DA->SetCells(c, r, "");
    ECG_DA->SetCells(0, r, std::to_string(r));
    ECG_DA->SetCells(cIndex, r, index);
    ECG_DA->SetCells(cBType, r, da->fbType);
    ECG_DA->SetCells(cFC, r, da->fFC);
    ECG_DA->SetCells(cReference, r, da->fReference);
    // The three triggers start as "N".
    for (int c : {cOnChange, cOnCMD, cOnTimer}) ECG_DA->SetCells(c, r, "N");
    Set_Start_Num_Byte();
  } else if (TIEC_DataSet* ds = Selected_IEC_DS) {
    PC_DA_DataSet->SetActivePage(TS_DataSet);
    const int r = Row_To_Fill(ECG_DataSet);
    // EnGoose is "Y" when the data set has a goose name; address, port, time and mnemonic start
    // empty.
    const std::string cells[] = {std::to_string(r),
                                 index,
                                 ds->fReference,
                                 ds->fGooseName,
                                 ds->fGooseName.empty() ? "N" : "Y",
                                 "",
                                 "",
                                 "",
                                 ""};
    for (int c = 0; c < 9; ++c) ECG_DataSet->SetCells(c, r, cells[c]);
    auto set = std::make_unique<TDataSet>();
    set->Select_DataSet = ds;
    // Every decoded member gets an empty mapping, in member order.
    for (TIEC_DA* m : ds->List_DA) {
      auto mapping = std::make_unique<TDataSet_DA>();
      mapping->Select_DA = m;
      set->List_DAs.push_back(std::move(mapping));
    }
    // Rows and entries stay paired: a row reused or added is entry r - 1.
    List_DataSet.resize(size_t(r - 1));
    // Example: reusing the blank row (r = 1) empties List_DataSet, while appending row 4 keeps
    // entries 0 to 2.
    List_DataSet.push_back(std::move(set));
  }
}

void TFIEC_61850_Access::Remove_Row(TExColumnGrid* g, int r) {
  // Cells from column 1 move up one row, starting at r; the numbering column is rewritten
  // afterwards.
  for (int i = r; i + 1 < g->RowCount(); ++i)
    for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, i, g->Cells(c, i + 1));
  g->SetRowCount(g->RowCount() - 1);
  for (int i = 1; i < g->RowCount(); ++i) g->SetCells(0, i, std::to_string(i));
}

void TFIEC_61850_Access::Btn_RemoveVarClick(TObject*) {
  if (PC_DA_DataSet->ActivePage() == TS_DataSet) {
    TExColumnGrid* g = ECG_DataSet;
    // The data set table's current row; its entry r - 1 is erased before its cells.
    const int r = g->Row();
    if (r < 1 || size_t(r) > List_DataSet.size()) return;
    List_DataSet.erase(List_DataSet.begin() + (r - 1));
    // While other rows remain, the row is removed; the last one is kept and blanked, so the table
    // keeps a data row.
    if (!List_DataSet.empty() && g->RowCount() > 2) {
      Remove_Row(g, r);
    } else {
      for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, 1, "");
    }
    return;
  }
  TExColumnGrid* g = ECG_DA;
  const int r = g->Row();
  if (r < 1 || r >= g->RowCount()) return;
  // The variables table likewise keeps its last row and blanks it.
  if (r == 1 && g->RowCount() == 2) {
    for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, 1, "");
  } else {
    Remove_Row(g, r);
  }
  // Read-only flags belong to cells, so after rows move they are set again from each row's bType.
  Set_Start_Num_Byte();
}

void TFIEC_61850_Access::Set_Start_Num_Byte() {
  for (int r = 1; r < ECG_DA->RowCount(); ++r) {
    const std::string size = Fixed_Size(ECG_DA->Cells(cBType, r));
    if (!size.empty()) {
      ECG_DA->SetCells(cStartByte, r, "0");
      ECG_DA->SetCells(cNumByte, r, size);
    }
    // Rows whose type is not fixed get both cells editable and keep whatever they hold.
    ECG_DA->SetReadOnly(cStartByte, r, !size.empty());
    ECG_DA->SetReadOnly(cNumByte, r, !size.empty());
  }
}

void TFIEC_61850_Access::Show_DataSet_DAs() {
  TExColumnGrid* g = ECG_DS_Vars;
  // The member table is emptied before any early return, so a row without an entry or members
  // shows a blank table.
  Empty_Table(g);
  const int r = ECG_DataSet->Row();
  if (r < 1 || size_t(r) > List_DataSet.size() || List_DataSet[size_t(r - 1)]->List_DAs.empty()) return;
  const auto& members = List_DataSet[size_t(r - 1)]->List_DAs;
  g->SetRowCount(int(members.size()) + 1);
  for (size_t k = 0; k < members.size(); ++k) {
    const TDataSet_DA& m = *members[k];
    const std::string cells[] = {std::to_string(k + 1),
                                 m.Select_DA ? m.Select_DA->fbType : "",
                                 m.Select_DA ? m.Select_DA->fReference : "",
                                 m.Position,
                                 m.bitAddress,
                                 m.conversion,
                                 m.multFactor,
                                 m.Mnemonic};
    for (int c = 0; c < 8; ++c) g->SetCells(c, int(k) + 1, cells[c]);
  }
}

void TFIEC_61850_Access::ClickCell(TObject* Sender, int ARow, int ACol) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  if (!g) return;
  // A click in the numbering column selects that whole row.
  if (ACol == 0 && ARow >= 1) g->SelectRows(ARow, 1);
  // Any click in the data set table shows the members of its current row.
  if (g == ECG_DataSet) Show_DataSet_DAs();
}

void TFIEC_61850_Access::ECG_DADblClickCell(TObject* Sender, int ARow, int ACol) {
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender)) Grid_DblClick_AutoSize(g, ARow, ACol);
}

void TFIEC_61850_Access::ECG_DAKeyPress(TObject* Sender, TKeyChar& Key) {
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender)) Grid_Enter_Next_Cell(g, Key);
}

void TFIEC_61850_Access::ECG_DAGridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  hintstr.clear();
  // Only title cells get a hint; RealColIndex turns the shown column into the column index that
  // Hint is kept by.
  if (!g || ARow != 0) return;
  const int c = g->RealColIndex(ACol);
  if (c >= 1 && size_t(c) < Hint.size()) hintstr = Hint[size_t(c)];
}

void TFIEC_61850_Access::ECG_DS_VarsSelectCell(TObject*, int, int, bool&) {
  // Only the data set row is recorded; the member cell's own position arrives with the edit.
  DataSet_Row_Select = ECG_DataSet->Row();
}

void TFIEC_61850_Access::ECG_DS_VarsEditCellDone(TObject*, int ACol, int ARow) {
  if (DataSet_Row_Select <= 0 || size_t(DataSet_Row_Select) > List_DataSet.size() || ARow < 1) return;
  auto& members = List_DataSet[size_t(DataSet_Row_Select - 1)]->List_DAs;
  if (size_t(ARow) > members.size()) return;
  TDataSet_DA& m = *members[size_t(ARow - 1)];
  std::string* fields[] = {&m.Position, &m.bitAddress, &m.conversion, &m.multFactor, &m.Mnemonic};
  // Columns 3 to 7 map to Position, bitAddress, conversion, multFactor and Mnemonic; for example,
  // column 4 writes bitAddress. Other columns are not stored.
  if (ACol >= 3 && ACol <= 7) *fields[ACol - 3] = ECG_DS_Vars->Cells(ACol, ARow);
}

// Builds a text of the form's data for the unsaved-changes comparison: device names and files, the
// two main tables, then each set's member count and each member's reference and fields.
std::string TFIEC_61850_Access::Client_State() {
  std::string out;
  for (const auto& d : List_IEC_Dev) {
    Add_State_Value(out, d->fName);
    Add_State_Value(out, d->fFileName);
  }
  out += Form_Data_Snapshot(TS_DA) + Form_Data_Snapshot(P_DataSet_List);
  // A member's cell goes into its set when its editor closes.
  int editCol = -1, editRow = -1;
  std::string editText;
  // editCol and editRow name the open cell; its text stands in for field f when the column is f +
  // 3 and the set is the one recorded in DataSet_Row_Select.
  const bool editing = ECG_DS_Vars->OpenEditorText(editCol, editRow, editText);
  for (size_t d = 0; d < List_DataSet.size(); ++d) {
    const auto& members = List_DataSet[d]->List_DAs;
    Add_State_Value(out, std::to_string(members.size()));
    for (size_t k = 0; k < members.size(); ++k) {
      const TDataSet_DA& m = *members[k];
      Add_State_Value(out, m.Select_DA ? m.Select_DA->fReference : "");
      const std::string* fields[] = {&m.Position, &m.bitAddress, &m.conversion, &m.multFactor, &m.Mnemonic};
      for (int f = 0; f < 5; ++f) {
        const bool open =
            editing && int(d) + 1 == DataSet_Row_Select && int(k) + 1 == editRow && editCol == f + 3;
        Add_State_Value(out, open ? editText : *fields[f]);
      }
    }
  }
  return out;
}

TIEC_DataSet* TFIEC_61850_Access::Get_DataSet(int index, const std::string& reference) const {
  return ::Get_DataSet(List_IEC_Dev, index, reference);
}

std::string TFIEC_61850_Access::Control_Char_Refusal() {
  const std::string rowText = Lang_Text(ids::Msg_Error_Row);
  std::string message;
  for (TExColumnGrid* g : {ECG_DA, ECG_DataSet})
    for (int r = 1; r < g->RowCount(); ++r)
      if (!Check_One_Line_Row(*g, r, rowText, message)) return message;
  // The members of every data set, also of those not shown: the refused one
  // is shown, so that the message's row is the one in view.
  for (size_t d = 0; d < List_DataSet.size(); ++d) {
    const auto& members = List_DataSet[d]->List_DAs;
    for (size_t k = 0; k < members.size(); ++k) {
      const TDataSet_DA& m = *members[k];
      const std::string* fields[] = {&m.Position, &m.bitAddress, &m.conversion, &m.multFactor, &m.Mnemonic};
      for (size_t f = 0; f < std::size(fields); ++f) {
        if (!HoldsControlChar(*fields[f])) continue;
        ECG_DataSet->SetRow(int(d) + 1);
        Show_DataSet_DAs();
        // Field f sits in member column f + 3.
        return Control_Char_Message(*ECG_DS_Vars, int(k) + 1, int(f) + 3, rowText);
      }
    }
  }
  return "";
}

bool TFIEC_61850_Access::Controllo_dati() {
  // Control characters are refused before any value check runs.
  if (const std::string refusal = Control_Char_Refusal(); !refusal.empty()) {
    MessageDlg(refusal, mtError, mbOK);
    return false;
  }
  // The factor is parsed with this separator.
  const char separator = Get_Decimal_Separator();
  for (int r = 1; r < ECG_DA->RowCount(); ++r) {
    const TRowCells row(*ECG_DA, r);
    const std::string type = UpperCase(row.Text(cBType));
    // Rows without a bType, such as the blank row, are skipped.
    if (row.Text(cBType).empty()) continue;
    int text = -1;
    std::string limit;
    const int64_t start = row.Number(cStartByte), num = row.Number(cNumByte);
    std::string p1, p2, p3, p4;
    float factor = 0;
    // The checks run in order, and the first failure ends the row. The byte checks apply only to
    // VISSTRING255 and OCTET64, and Time only when OnTimer is "Y". Example: a VISSTRING255 row
    // with Start Byte 250 and Num Byte 10 passes both range checks, but 260 exceeds 255, giving
    // Msg_String_Sum.
    if (type == "VISSTRING255" && (start < 0 || start > 254)) text = ids::Msg_String_Start;
    else if (type == "VISSTRING255" && (num < 1 || num > 255)) text = ids::Msg_String_Num;
    else if (type == "VISSTRING255" && start + num > 255) text = ids::Msg_String_Sum;
    else if (type == "OCTET64" && (start < 0 || start > 63)) text = ids::Msg_Octet_Start;
    else if (type == "OCTET64" && (num < 1 || num > 64)) text = ids::Msg_Octet_Num;
    else if (type == "OCTET64" && start + num > 64) text = ids::Msg_Octet_Sum;
    else if (!Split_IP_Address(row.Text(cIP), p1, p2, p3, p4)) text = ids::Msg_IP;
    else if (row.Number(cPort) < 0 || row.Number(cPort) > 65535) text = ids::Msg_Port;
    else if (Trim(row.Text(cOnTimer)) == "Y" && (row.Number(cTime) < 1 || row.Number(cTime) > 100000000))
      text = ids::Msg_Time;
    else if (row.Number(cPosition) < 0 || row.Number(cPosition) > kLastPosition) {
      text = ids::Msg_Position;
      // The position message is followed by the limit.
      limit = std::to_string(kLastPosition);
    } else if (UpperCase(Trim(row.Text(cFactor))) != "NONE" &&
               !Text_To_Float(row.Text(cFactor), separator, factor))
      text = ids::Msg_Factor;
    if (text >= 0) {
      // The message is the row text, the row number, the reason and, for positions, the limit; the
      // first failing row stops OK.
      MessageDlg(Lang_Text(ids::Msg_Error_Row) + std::to_string(r) + Lang_Text(text) + limit, mtError, mbOK);
      return false;
    }
  }
  return true;
}

// The numbering column is left out, so cell c - 1 comes from column c, matching the attribute
// tables.
TCell_Rows TFIEC_61850_Access::Rows_Of(const TExColumnGrid* g) {
  TCell_Rows rows;
  for (int r = 1; r < g->RowCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 1; c < g->ColCount(); ++c) cells.push_back(g->Cells(c, r));
    rows.push_back(std::move(cells));
  }
  return rows;
}

void TFIEC_61850_Access::Btn_OKClick(TObject*) {
  if (!Controllo_dati()) return;
  // The order is check, ask before replacing a file that could not be read, then write and save.
  if (Load_Incomplete && !Ask_Replace_Unread_File(App_State.Project_File_Paths[kFile_IEC_61850_Client])) return;
  // XML1 is rebuilt from the tables and entries, replacing whatever was loaded.
  Write_IEC_61850_Client(XML1, List_IEC_Dev, Rows_Of(ECG_DA), Rows_Of(ECG_DataSet), List_DataSet);
  std::string error;
  if (!XML1.SaveFile(App_State.Project_File_Paths[kFile_IEC_61850_Client], error)) {
    MessageDlg(error, mtError, mbOK);
    return;
  }
  // Cleared only after the file is saved.
  Load_Incomplete = false;
  SetModalResult(mrOk);
}
