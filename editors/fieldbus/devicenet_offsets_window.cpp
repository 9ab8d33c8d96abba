/*
 * Edits, per DeviceNet slave, which data-array position and mnemonic each input and output byte
 * takes. On show it reads the slave list from the network file, then the offsets file, into
 * List_Slaves_DN: one TSlave_DN per slave, with per-byte vectors sized by its byte counts. The
 * upper grid lists the slaves and the two lower grids show the chosen slave's bytes. Choosing a
 * slave first copies the grids back into the slave shown before (Slave_Before_Select), so edits
 * live in the vectors except for the slave in view. OK stores, checks control characters and
 * output positions, asks before replacing a file read only in part, then saves.
 */
#include "editors/fieldbus/devicenet_offsets_window.h"

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/common/table_columns.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "services/unsaved_changes.h"

namespace devicenet_offsets_ids = txt::devicenet_offsets;

TFDefOffset* FDefOffset = nullptr;

namespace {

// Sizes both the position lists ("None", "0" .. "1439") and Check_Byte_Offset.
constexpr int kArrayPositions = 1440;

TRuleColumn Look(int title, int width, TEditorType editor = edNormal) {
  TRuleColumn c;
  c.title = title;
  c.width = width;
  c.editor = editor;
  return c;
}

std::vector<TRuleColumn> Slave_Columns() {
  return {Look(devicenet_offsets_ids::Slave_Headers, 100),
          Look(devicenet_offsets_ids::Slave_Headers + 1, 100),
          Look(devicenet_offsets_ids::Slave_Headers + 2, 100),
          Look(devicenet_offsets_ids::Slave_Headers + 3, 160)};
}

// Byte number (fixed), position (drop-down list), mnemonic.
std::vector<TRuleColumn> Byte_Columns(int firstTitle) {
  // Only the position column gets a drop-down list; its items are set in FormShow.
  return {Look(firstTitle, 60), Look(firstTitle + 1, 90, edComboList), Look(firstTitle + 2, 300)};
}

std::vector<std::string> Position_Items(int count) {
  // E.g. count 3 gives "None", "0", "1", "2".
  std::vector<std::string> items{"None"};
  for (int i = 0; i < count; ++i) items.push_back(std::to_string(i));
  return items;
}

std::string Missing_Attr(int row, const std::string& name) {
  return "Row " + std::to_string(row) + ": the attribute \"" + name + "\" is missing.";
}

// The attribute as an integer the way the network table stores it: false
// with the message when it is missing or not an integer.
bool Attr_Int(plat::XmlNode node, const char* name, int row, int& value, std::string& error) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) {
    error = Missing_Attr(row, name);
    return false;
  }
  // The value must parse as an integer; the message quotes it as found.
  if (!TryStrToInt(a.value(), value)) {
    error = "'" + QuotedValue(a.value()) + "' is not a valid integer value";
    return false;
  }
  return true;
}

// The byte rows of one direction: rows beyond the slave's count are skipped.
bool Read_Byte_Rows(plat::XmlNode dir, size_t count, std::vector<std::string>& pos,
                    std::vector<std::string>& mnem, std::string& error) {
  size_t j = 0;
  // j counts byte rows taken, so file rows beyond the slave's count are ignored. Non-element nodes
  // are skipped without counting. Positions past the last file row keep their "None" and ""
  // defaults.
  for (plat::XmlNode row = dir.first_child(); row && j < count; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    const pugi::xml_attribute offset = row.attribute("Offset");
    const pugi::xml_attribute mnemonic = row.attribute("Mnemonic");
    if (!offset || !mnemonic) {
      error = std::string(dir.name()) + " row " + std::to_string(j) + ": the attribute \"" +
              (offset ? "Mnemonic" : "Offset") + "\" is missing.";
      return false;
    }
    pos[j] = offset.value();
    mnem[j] = mnemonic.value();
    ++j;
  }
  return true;
}

void Show_Bytes(TExColumnGrid* g, const std::vector<std::string>& pos, const std::vector<std::string>& mnem) {
  // One title row plus one row per byte; column 0 shows the 0-based byte number, e.g. 3 bytes give
  // 4 rows numbered 0, 1, 2.
  g->SetRowCount(int(pos.size()) + 1);
  for (size_t j = 0; j < pos.size(); ++j) {
    const int r = int(j) + 1;
    g->SetCells(0, r, std::to_string(j));
    g->SetCells(1, r, pos[j]);
    g->SetCells(2, r, mnem[j]);
  }
}

void Store_Bytes(const TExColumnGrid* g, std::vector<std::string>& pos, std::vector<std::string>& mnem) {
  // Bounded by the grid's rows too, so entries with no grid row keep their stored values.
  for (size_t j = 0; j < pos.size() && int(j) + 1 < g->RowCount(); ++j) {
    pos[j] = g->Cells(1, int(j) + 1);
    mnem[j] = g->Cells(2, int(j) + 1);
  }
}

void Write_Bytes(plat::XmlNode parent, const char* name, const std::vector<std::string>& pos,
                 const std::vector<std::string>& mnem) {
  // Every entry is written, "None" included, so the file keeps one row per byte.
  plat::XmlNode dir = plat::AddChild(parent, name);
  for (size_t j = 0; j < pos.size(); ++j) {
    plat::XmlNode row = plat::AddChild(dir, "row");
    plat::SetAttr(row, "Offset", pos[j]);
    plat::SetAttr(row, "Mnemonic", mnem[j]);
  }
}

// A line of text across the top of `parent`.
TLabel* Top_Label(TWinControl* parent, const char* name) {
  auto* l = new TLabel(parent);
  l->Name = name;
  l->SetAlign(alTop);
  l->SetHeight(18);
  return l;
}

}  // namespace

TFDefOffset::TFDefOffset(TComponent* AOwner) : TDialogFrameForm(AOwner) {
  FDefOffset = this;
  Name = "FDefOffset";
  // The tables show one slave at a time: the question compares every slave's.
  Ask_Before_Discarding(this, [this] { return Offsets_State(); });
  DeferControls([this] { MakeControls(); });
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TFDefOffset::MakeControls() {
  Btn_OK->OnClick = [this](TObject* s) { bitbtn1Click(s); };

  // Slave list on a 200-pixel top panel, a splitter, then the two byte tables on a page control
  // filling the rest.
  Panel1 = Table_Panel(this, "Panel1", alTop, 200);
  Label1 = Top_Label(Panel1, "Label1");
  ECG_DN_Slaves = new TExColumnGrid(Panel1);
  ECG_DN_Slaves->Name = "ECG_DN_Slaves";
  ECG_DN_Slaves->SetAlign(alClient);
  Shape_Rule_Table(*ECG_DN_Slaves, Slave_Columns());
  ECG_DN_Slaves->SetFixedCols(0);
  // Slave data comes from the network file and is edited in that window, not here.
  for (int c = 0; c < 4; ++c) ECG_DN_Slaves->Columns()[c]->ReadOnly = true;
  ECG_DN_Slaves->SetRowCount(1);
  // A click in the slave grid runs the same handler Select_First and Control_Char_Refusal call
  // directly.
  Bind_Cell_Clicks(ECG_DN_Slaves, [this](TObject* s, int, int) { ECG_DN_SlavesClick(s); }, nullptr);

  Splitter1 = new TSplitter(this);
  Splitter1->Name = "Splitter1";
  Splitter1->SetAlign(alTop);
  Splitter1->SetHeight(3);

  Panel3 = Table_Panel(this, "Panel3", alClient, 0);
  Label2 = Top_Label(Panel3, "Label2");
  Label3 = Top_Label(Panel3, "Label3");
  PageControl1 = new TPageControl(Panel3);
  PageControl1->Name = "PageControl1";
  PageControl1->SetAlign(alClient);
  TFormPart<TExColumnGrid>* grids[] = {&ECG_ByteIN, &ECG_ByteOUT};
  TFormPart<TTabSheet>* sheets[] = {&TabSheet1, &TabSheet2};
  const char* gridNames[] = {"ECG_ByteIN", "ECG_ByteOUT"};
  const char* sheetNames[] = {"TabSheet1", "TabSheet2"};
  const int titles[] = {devicenet_offsets_ids::ByteIN_Headers, devicenet_offsets_ids::ByteOUT_Headers};
  // Index 0 builds the input sheet and grid, index 1 the output ones, from the parallel arrays
  // above.
  for (int i = 0; i < 2; ++i) {
    *sheets[i] = new TTabSheet(PageControl1);
    (*sheets[i])->Name = sheetNames[i];
    auto* g = new TExColumnGrid(*sheets[i]);
    g->Name = gridNames[i];
    g->SetAlign(alClient);
    Shape_Rule_Table(*g, Byte_Columns(titles[i]));
    g->SetRowCount(1);
    *grids[i] = g;
  }
}

TFDefOffset::~TFDefOffset() {
  if (FDefOffset == this) FDefOffset = nullptr;
}

void TFDefOffset::FormCreate(TObject*) {
  List_Slaves_DN.clear();
  SetClientWidth(482);
  SetClientHeight(610);
  SetCaption(Lang_Text(devicenet_offsets_ids::Caption));
  // TabSheet1 and the labels exist only after MakeControls, which is itself deferred.
  DeferControls([this] {
    PageControl1->SetActivePage(TabSheet1);
    Set_Lang();
  });
}

void TFDefOffset::Set_Lang() {
  SetDialogTexts(devicenet_offsets_ids::Caption);
  TabSheet1->SetCaption(Lang_Text(devicenet_offsets_ids::TabSheet1));
  TabSheet2->SetCaption(Lang_Text(devicenet_offsets_ids::TabSheet2));
  Label1->SetCaption(Lang_Text(devicenet_offsets_ids::Label1));
  Label2->SetCaption(Lang_Text(devicenet_offsets_ids::Label2));
  Label3->SetCaption(Lang_Text(devicenet_offsets_ids::Label3));
  // Straight into row 0: the titles stay when the tables shrink to it.
  const std::pair<TExColumnGrid*, int> titles[] = {{ECG_DN_Slaves, devicenet_offsets_ids::Slave_Headers},
                                                   {ECG_ByteIN, devicenet_offsets_ids::ByteIN_Headers},
                                                   {ECG_ByteOUT, devicenet_offsets_ids::ByteOUT_Headers}};
  // Every column of row 0 gets text first + c, so the header ids must be consecutive per table.
  for (const auto& [g, first] : titles)
    for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 0, Lang_Text(first + c));
}

void TFDefOffset::FormShow(TObject*) {
  // Everything is rebuilt at each show. Slave_Before_Select = -1 keeps the first selection from
  // storing stale grid contents into a slave. The offsets must load after the slaves, since they
  // are matched to them by order.
  List_Slaves_DN.clear();
  MAX_BYTE_IN = kArrayPositions;
  MAX_BYTE_OUT = kArrayPositions;
  // 1440 positions give 1441 items with "None".
  ECG_ByteIN->Columns()[1]->ComboItems = Position_Items(MAX_BYTE_IN);
  ECG_ByteOUT->Columns()[1]->ComboItems = Position_Items(MAX_BYTE_OUT);
  Slave_Before_Select = -1;
  Load_Incomplete = false;
  Load_Slave_DN();
  Load_Offset_Slave_DN();
  Select_First();
}

void TFDefOffset::Load_Slave_DN() {
  ECG_DN_Slaves->SetRowCount(1);
  const std::string& path = App_State.Project_File_Paths[kFile_DNETM_Net];
  // With no network file the slave table stays empty and no message is shown.
  if (path.empty() || !plat::FileExists(path)) return;
  std::string error;
  if (!XML1.LoadFile(path, error, plat::read_limit::Project)) {
    Load_Incomplete = true;  // the offsets of unknown slaves must not be dropped unasked
    MessageDlg(error, mtError, mbOK);
    return;
  }
  std::vector<plat::XmlNode> rows;
  // Element children only, in document order; each becomes one slave row.
  for (plat::XmlNode n = XML1.Root().first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) rows.push_back(n);
  ECG_DN_Slaves->SetRowCount(int(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = int(i) + 1;
    const char* attrs[] = {"ID", "NB_IN", "NB_OUT", "Mnemonic"};
    // The cells are filled before validation. On failure SetRowCount(r) drops this row again: e.g.
    // a bad third slave gives r = 3, so rows 1 and 2 remain and List_Slaves_DN holds two slaves.
    for (int c = 0; c < 4; ++c) ECG_DN_Slaves->SetCells(c, r, plat::AttrText(rows[i], attrs[c]));
    int id = 0, in = 0, out = 0;
    // Evaluation stops at the first failing attribute, whose message stays in `error`.
    bool ok = Attr_Int(rows[i], "ID", r, id, error) && Attr_Int(rows[i], "NB_IN", r, in, error) &&
              Attr_Int(rows[i], "NB_OUT", r, out, error);
    if (ok && !rows[i].attribute("Mnemonic")) {
      error = Missing_Attr(r, "Mnemonic");
      ok = false;
    }
    if (!ok) {
      // The slaves read so far stay; the table keeps only their rows.
      ECG_DN_Slaves->SetRowCount(r);
      Load_Incomplete = true;
      MessageDlg(error, mtError, mbOK);
      return;
    }
    auto s = std::make_unique<TSlave_DN>();
    s->ID = uint8_t(id);
    s->ByteIN = uint16_t(in);
    s->ByteOUT = uint16_t(out);
    // The vectors are sized by the counts, which Read_Byte_Rows, Show_Bytes and Write_Bytes all
    // follow.
    s->SL_ByteIN.assign(s->ByteIN, "None");
    s->SL_ByteIN_M.assign(s->ByteIN, "");
    s->SL_ByteOUT.assign(s->ByteOUT, "None");
    s->SL_ByteOUT_M.assign(s->ByteOUT, "");
    List_Slaves_DN.push_back(std::move(s));
  }
}

void TFDefOffset::Load_Offset_Slave_DN() {
  const std::string& path = App_State.Project_File_Paths[kFile_DNETM_DefOff];
  if (path.empty() || !plat::FileExists(path)) return;
  std::string error;
  // A failed load leaves `whole` false, so the loop is skipped and the error is shown.
  bool whole = XML1.LoadFile(path, error, plat::read_limit::Project);
  size_t k = 0;
  // The k-th element goes to the k-th slave, not by ID. Elements beyond the slave count are
  // ignored, and a missing ByteIN or ByteOUT child leaves that direction at its defaults.
  for (plat::XmlNode n = XML1.Root().first_child(); whole && n && k < List_Slaves_DN.size();
       n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    TSlave_DN& s = *List_Slaves_DN[k++];
    if (plat::XmlNode in = plat::ChildNode(n, "ByteIN"))
      whole = Read_Byte_Rows(in, s.ByteIN, s.SL_ByteIN, s.SL_ByteIN_M, error);
    // Skipped once ByteIN has failed; the loop condition then ends the walk.
    if (plat::XmlNode out = plat::ChildNode(n, "ByteOUT"); whole && out)
      whole = Read_Byte_Rows(out, s.ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M, error);
  }
  if (!whole) {
    Load_Incomplete = true;
    MessageDlg(error, mtError, mbOK);
  }
}

void TFDefOffset::Select_First() {
  // No slave rows: Update_Slave_DN empties both byte grids.
  if (ECG_DN_Slaves->RowCount() < 2) {
    Update_Slave_DN();
    return;
  }
  ECG_DN_Slaves->SetRow(1);
  // Goes through the click handler so that Slave_Before_Select is set as for a user click.
  ECG_DN_SlavesClick(ECG_DN_Slaves);
}

void TFDefOffset::ECG_DN_SlavesClick(TObject*) {
  // Must run before Slave_Before_Select changes, so the grids go back into the slave they show.
  Save_Data_ByteIN_ByteOUT();
  const int r = ECG_DN_Slaves->Row();
  if (r >= 1) ECG_DN_Slaves->SelectRows(r, 1);
  // Row r shows list entry r - 1; with the title row selected this becomes -1 and nothing is
  // stored next time.
  Slave_Before_Select = r - 1;
  Update_Slave_DN();
}

void TFDefOffset::Update_Slave_DN() {
  const int i = ECG_DN_Slaves->Row() - 1;
  // Row 0, an empty table or a row past the list shows empty byte grids.
  if (ECG_DN_Slaves->RowCount() < 2 || i < 0 || size_t(i) >= List_Slaves_DN.size()) {
    ECG_ByteIN->SetRowCount(1);
    ECG_ByteOUT->SetRowCount(1);
    return;
  }
  const TSlave_DN& s = *List_Slaves_DN[size_t(i)];
  Show_Bytes(ECG_ByteIN, s.SL_ByteIN, s.SL_ByteIN_M);
  Show_Bytes(ECG_ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M);
}

// Builds the text Ask_Before_Discarding compares. Per slave, it takes input positions, input
// mnemonics, output positions and output mnemonics in that order, through Add_State_Value.
std::string TFDefOffset::Offsets_State() {
  std::string out;
  for (size_t i = 0; i < List_Slaves_DN.size(); ++i) {
    const TSlave_DN& s = *List_Slaves_DN[i];
    // Both entries of a direction use the same grid: c = 1 pairs positions with grid column 1, c =
    // 2 mnemonics with column 2.
    const std::pair<TExColumnGrid*, const std::vector<std::string>*> dirs[][2] = {
        {{ECG_ByteIN, &s.SL_ByteIN}, {ECG_ByteIN, &s.SL_ByteIN_M}},
        {{ECG_ByteOUT, &s.SL_ByteOUT}, {ECG_ByteOUT, &s.SL_ByteOUT_M}}};
    // The shown slave's values are in its tables until another is chosen.
    const bool shown = int(i) == Slave_Before_Select;
    for (const auto& dir : dirs)
      for (int c = 1; c <= 2; ++c) {
        const auto& [g, values] = dir[c - 1];
        for (size_t j = 0; j < values->size(); ++j)
          Add_State_Value(
              out, shown && int(j) + 1 < g->RowCount() ? Shown_Cell_Text(g, c, int(j) + 1) : (*values)[j]);
      }
  }
  return out;
}

bool TFDefOffset::Save_Data_ByteIN_ByteOUT() {
  // Always returns true; with no slave shown nothing is stored.
  if (Slave_Before_Select < 0 || size_t(Slave_Before_Select) >= List_Slaves_DN.size()) return true;
  TSlave_DN& s = *List_Slaves_DN[size_t(Slave_Before_Select)];
  Store_Bytes(ECG_ByteIN, s.SL_ByteIN, s.SL_ByteIN_M);
  Store_Bytes(ECG_ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M);
  return true;
}

// Each entry holds the slave ID and byte number of the first claimant; -1 marks a free position.
void TFDefOffset::Reset_Array_Check() { Check_Byte_Offset.assign(kArrayPositions, {-1, -1}); }

// Returns the message for the first cell holding a control character, scanning slave by slave,
// inputs before outputs and position before mnemonic, or "" when there is none.
std::string TFDefOffset::Control_Char_Refusal() {
  for (size_t i = 0; i < List_Slaves_DN.size(); ++i) {
    const TSlave_DN& s = *List_Slaves_DN[i];
    const std::vector<std::string>* values[2][2] = {{&s.SL_ByteIN, &s.SL_ByteIN_M},
                                                    {&s.SL_ByteOUT, &s.SL_ByteOUT_M}};
    for (int d = 0; d < 2; ++d)
      for (size_t j = 0; j < values[d][0]->size(); ++j)
        for (int c = 1; c <= 2; ++c) {
          if (!HoldsControlChar((*values[d][c - 1])[j])) continue;
          // The slave's bytes in view, so that the row named is the one shown.
          ECG_DN_Slaves->SetRow(int(i) + 1);
          ECG_DN_SlavesClick(ECG_DN_Slaves);
          PageControl1->SetActivePage(d ? TabSheet2 : TabSheet1);
          const int rowText =
              d ? devicenet_offsets_ids::Msg_ByteOUT_Row : devicenet_offsets_ids::Msg_ByteIN_Row;
          return Control_Char_Message(d ? *ECG_ByteOUT : *ECG_ByteIN, int(j) + 1, c,
                                      Lang_Text_Numbers(rowText, {int(s.ID)}));
        }
  }
  return "";
}

bool TFDefOffset::Check_Data() {
  if (const std::string refusal = Control_Char_Refusal(); !refusal.empty()) {
    MessageDlg(refusal, mtError, mbOK);
    return false;
  }
  Reset_Array_Check();
  // Opens the bracket that the closing ")" of each message below ends.
  const std::string breakLine = "\n\r( ";
  // Only output positions are entered in Check_Byte_Offset; input positions are not compared here.
  for (const auto& s : List_Slaves_DN) {
    for (size_t j = 0; j < s->SL_ByteOUT.size(); ++j) {
      // "None" and any other non-integer text give -1, as do negative numbers, and are skipped.
      const int pos = StrToIntDef(s->SL_ByteOUT[j], -1);
      if (pos < 0) continue;  // "None"
      // E.g. position 1440 against 1440 entries fails, and the message names 1439 as the top.
      if (pos >= int(Check_Byte_Offset.size())) {
        // Only a hand-edited file can hold it: the gateway has no such place.
        MessageDlg(Lang_Text(devicenet_offsets_ids::Msg_Out_Of_Array) +
                       std::to_string(Check_Byte_Offset.size() - 1) + breakLine +
                       Lang_Text(devicenet_offsets_ids::Msg_ID) + std::to_string(s->ID) +
                       Lang_Text(devicenet_offsets_ids::Msg_First_Byte) + std::to_string(j) + ")",
                   mtError, mbOK);
        return false;
      }
      auto& taken = Check_Byte_Offset[size_t(pos)];
      // E.g. slave 5 byte 2 at position 100, then slave 7 byte 0 at 100: the message names both,
      // slave 5 first.
      if (taken.first >= 0) {
        MessageDlg(Lang_Text(devicenet_offsets_ids::Msg_Same_Position) + breakLine +
                       Lang_Text(devicenet_offsets_ids::Msg_First_ID) + std::to_string(taken.first) +
                       Lang_Text(devicenet_offsets_ids::Msg_First_Byte) + std::to_string(taken.second) +
                       Lang_Text(devicenet_offsets_ids::Msg_Second_ID) + std::to_string(s->ID) +
                       Lang_Text(devicenet_offsets_ids::Msg_Second_Byte) + std::to_string(j) + ")",
                   mtError, mbOK);
        return false;
      }
      taken = {int(s->ID), int(j)};
    }
  }
  return true;
}

bool TFDefOffset::Save_Offset_Slave_DN() {
  // One Nodo_DNET per slave in list order, which is the order Load_Offset_Slave_DN matches them
  // by.
  plat::XmlNode root = XML1.CreateRoot("Define_Offset");
  XML1.AddVersionComment("1.000");
  for (const auto& s : List_Slaves_DN) {
    plat::XmlNode node = plat::AddChild(root, "Nodo_DNET");
    Write_Bytes(node, "ByteIN", s->SL_ByteIN, s->SL_ByteIN_M);
    Write_Bytes(node, "ByteOUT", s->SL_ByteOUT, s->SL_ByteOUT_M);
  }
  std::string error;
  if (XML1.SaveFile(App_State.Project_File_Paths[kFile_DNETM_DefOff], error)) return true;
  MessageDlg(error, mtError, mbOK);
  return false;
}

void TFDefOffset::bitbtn1Click(TObject*) {
  // Storing first lets Check_Data see the shown slave's current grid values.
  if (!Save_Data_ByteIN_ByteOUT() || !Check_Data()) return;
  // After a partial read, declining the question leaves the window open and the file untouched.
  if (Load_Incomplete && !Ask_Replace_Unread_File(App_State.Project_File_Paths[kFile_DNETM_DefOff])) return;
  if (!Save_Offset_Slave_DN()) return;
  // Cleared only after a successful save, so a failed save asks again next time.
  Load_Incomplete = false;
  SetModalResult(mrOk);
}
