/*
 * Runs a table editor window described entirely by a TEditorDef, whose TEditorTable entries give
 * each table's columns, file attributes, key and enable columns, row count and checks. Build
 * stores the definition and defers MakeTables, which makes one grid per table, each on its own tab
 * sheet when there are several tables. FormShow resets the grids and loads the project file into
 * them through Read_Editor_Rows. OK runs Check_Editor_Table on every grid, then Write_Editor_File,
 * then saves. A table ends at its first row with an empty key; the row factories return TRowRule
 * closures that Check_Editor_Table runs on each enabled row.
 */
#include "editors/common/table_editor.h"

#include <algorithm>

#include "app/address_routines.h"
#include "controls/grid/column_grid.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dialogs.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

TEditorColumn Editor_Column(int title, int hint, const char* attr, int width, TColor color, TEditorType editor,
                            const char* missing) {
  // The attribute and missing texts are stored as the given pointers, so those strings must
  // outlive the table definition.
  TEditorColumn c;
  c.look.title = title;
  c.look.hint = hint;
  c.look.width = width;
  c.look.color = color;
  c.look.editor = editor;
  c.look.centred = editor == edDataCheckBox;
  c.attr = attr;
  c.missing = missing;
  return c;
}

std::vector<TEditorColumn> Editor_Columns(std::initializer_list<TEditorColumnSpec> specs) {
  std::vector<TEditorColumn> cols;
  for (const TEditorColumnSpec& c : specs)
    cols.push_back(Editor_Column(c.title, c.hint, c.attr, c.width, clWindow, c.editor));
  return cols;
}

std::vector<std::string> Number_Items(int count) {
  std::vector<std::string> items;
  // Gives "0" to "count - 1"; a count of 0 or less gives no items.
  for (int i = 0; i < count; ++i) items.push_back(std::to_string(i));
  return items;
}

bool Rule_Fails(int text, std::string& message) {
  message = Lang_Text(text);
  // Always false, so that it can end an `a || Rule_Fails(...)` chain while setting the message.
  return false;
}

std::string TRowCells::Text(int col) const { return grid_.Cells(col, row_); }

// Text that is not a number reads as -1, which every range whose low end is 0 or more rejects.
int64_t TRowCells::Number(int col) const { return StrToIntDef(Text(col), -1); }

int64_t TRowCells::Number64(int col) const { return StrToInt64Def(Text(col), -1); }

TRowRule Range_Rule(int col, int64_t lo, int64_t hi, int text) {
  // The bounds are inclusive. With 1..255, "0" fails, and an empty cell reads as -1 and fails too.
  return [=](const TRowCells& row, std::string& message) {
    const int64_t v = row.Number(col);
    if (v >= lo && v <= hi) return true;
    message = Lang_Text(text);
    return false;
  };
}

TRowRule Limit_Rule(int col, int64_t lo, std::function<int64_t()> hi, int text) {
  // The limit is read anew on each check, and the message ends with that limit; for example, a top
  // of 100 gives the text followed by "100".
  return [=](const TRowCells& row, std::string& message) {
    const int64_t v = row.Number(col), top = hi();
    if (v >= lo && v <= top) return true;
    message = Lang_Text(text) + std::to_string(top);
    return false;
  };
}

TRowRule Filled_Rule(int col, int text) {
  return [=](const TRowCells& row, std::string& message) {
    if (!row.Text(col).empty()) return true;
    message = Lang_Text(text);
    return false;
  };
}

TRowRule Trimmed_Filled_Rule(int col, int text) {
  return [=](const TRowCells& row, std::string& message) {
    // Unlike Filled_Rule, a cell of spaces alone fails.
    return !Trim(row.Text(col)).empty() || Rule_Fails(text, message);
  };
}

bool Is_Start_Bit(const std::string& cell) {
  const std::string t = Trim(cell);
  // Exactly one digit from 0 to 7 once trimmed: " 3 " passes; "8", "03" and "" fail.
  return t.size() == 1 && t[0] >= '0' && t[0] <= '7';
}

TRowRule Start_Bit_Rule(int col, int text) {
  return [=](const TRowCells& row, std::string& message) {
    return Is_Start_Bit(row.Text(col)) || Rule_Fails(text, message);
  };
}

TRowRule IPv4_Rule(int col, int text) {
  return [=](const TRowCells& row, std::string& message) {
    std::string p1, p2, p3, p4;
    // Only Split_IP_Address's success counts; the four parts are thrown away.
    return Split_IP_Address(row.Text(col), p1, p2, p3, p4) || Rule_Fails(text, message);
  };
}

TRowRule Position_Rule(int col, std::function<int()> limit, int text, int tail) {
  return [=](const TRowCells& row, std::string& message) {
    const std::string cell = Trim(row.Text(col));
    // An empty cell or "None" means no position and always passes.
    if (cell.empty() || cell == "None") return true;
    const int64_t v = row.Number(col);
    // With a limit of 16 the top is 15, so "16" fails with the text, "15" and the tail; a limit of
    // 0 makes every number fail.
    const int top = limit() - 1;
    if (v >= 0 && v <= top) return true;
    message = Lang_Text(text) + std::to_string(top) + Lang_Text(tail);
    return false;
  };
}

namespace {

// Never past the grid's last row, even when the definition asks for more rows than the grid has.
int Last_Row(const TExColumnGrid& g, const TEditorTable& t) { return std::min(t.rows, g.RowCount() - 1); }

bool Key_Empty(const TExColumnGrid& g, const TEditorTable& t, int r) {
  const std::string key = g.Cells(t.keyColumn, r);
  // With trimKey set, a key of spaces alone counts as empty.
  return t.trimKey ? Trim(key).empty() : key.empty();
}

bool Row_Enabled(const TExColumnGrid& g, const TEditorTable& t, int r) {
  // A table without an enable column has every row enabled.
  if (t.enableColumn < 0) return true;
  const std::string cell = g.Cells(t.enableColumn, r);
  switch (t.enableTest) {
    // " y " passes only this test; each other test drops either the trimming or the upper-casing.
    case TEnableTest::TrimUpper: return UpperCase(Trim(cell)) == "Y";
    case TEnableTest::Trim: return Trim(cell) == "Y";
    case TEnableTest::Exact: return cell == "Y";
    case TEnableTest::Upper: return UpperCase(cell) == "Y";
  }
  // Reached only for a value outside the four enum cases.
  return false;
}

// The cell as the file stores it: a check box's state as "Y" or "N".
std::string Stored_Text(const TExColumnGrid& g, const TEditorColumn& col, int c, int r) {
  if (!col.checkBox) return g.Cells(c, r);
  bool state = false;
  // The grid's state query is not const; it changes nothing.
  const_cast<TExColumnGrid&>(g).GetCheckBoxState(c, r, state);
  // A ticked box is stored as "Y" and an unticked one as "N".
  return state ? "Y" : "N";
}

void Set_Stored_Text(TExColumnGrid& g, const TEditorColumn& col, int c, int r, const std::string& text) {
  // Any text other than exactly "N" ticks the box, including "" and "y".
  if (col.checkBox) g.SetCheckBoxState(c, r, text != "N");
  else g.SetCells(c, r, text);
}

void Add_Check_Boxes(TExColumnGrid& g, const TEditorTable& t) {
  for (size_t c = 1; c < t.columns.size(); ++c)
    if (t.columns[c].checkBox) g.AddCheckBoxColumn(int(c), std::string(t.columns[c].showDefault) == "Y", false);
}

// Whether column c of the table is text of one line the file stores.
bool One_Line_Column(const TEditorTable& t, int c) {
  if (c < 1 || size_t(c) >= t.columns.size()) return false;
  const TEditorColumn& col = t.columns[size_t(c)];
  // Needs a file attribute, and excludes check boxes and columns that keep line breaks.
  return col.attr && !col.checkBox && !col.lines;
}

std::vector<TRuleColumn> Looks(const TEditorTable& t) {
  std::vector<TRuleColumn> looks;
  // Only the look of each column, in the table's column order, for the shared table helpers.
  for (const TEditorColumn& c : t.columns) looks.push_back(c.look);
  return looks;
}

}  // namespace

// Returns one past the last row in use. With keys in rows 1 to 3 and row 4 empty it gives 4, and
// with every row filled it gives Last_Row + 1. When disabledRowsGoOn is set, a disabled row with
// an empty key does not end the table.
int Editor_Table_End(const TExColumnGrid& g, const TEditorTable& t) {
  int r = 1;
  for (; r <= Last_Row(g, t); ++r) {
    if (t.disabledRowsGoOn && !Row_Enabled(g, t, r)) continue;
    if (Key_Empty(g, t, r)) break;
  }
  return r;
}

bool Editor_Row_Enabled(const TExColumnGrid& g, const TEditorTable& t, int r) { return Row_Enabled(g, t, r); }

void Reset_Editor_Table(TExColumnGrid& g, const TEditorTable& t) {
  // Bounded by the grid's columns, hidden ones included, so a definition wider than the grid is
  // not indexed past its end.
  const int cols = std::min(int(t.columns.size()), g.ColCount() + g.NumHiddenColumns());
  for (int r = 1; r <= Last_Row(g, t); ++r) {
    // Column 0 gets the row number; the title row is left alone.
    g.SetCells(0, r, std::to_string(r));
    for (int c = 1; c < cols; ++c) {
      const TEditorColumn& col = t.columns[size_t(c)];
      if (col.checkBox) g.SetCheckBoxState(c, r, std::string(col.showDefault) == "Y");
      else g.SetCells(c, r, col.showDefault);
      // The check routines leave read-only flags behind (a deleted last row).
      if (t.routines == TRowRoutines::Check) g.SetReadOnly(c, r, false);
    }
  }
}

// Fills one grid row per element child, in file order. Other node kinds are skipped, and elements
// past the last row are ignored without an error.
bool Read_Editor_Rows(plat::XmlNode parent, TExColumnGrid& g, const TEditorTable& t, std::string& error) {
  int r = 1;
  for (plat::XmlNode child = parent.first_child(); child && r <= Last_Row(g, t); child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    for (size_t c = 1; c < t.columns.size(); ++c) {
      const TEditorColumn& col = t.columns[c];
      if (!col.attr) continue;
      // An attribute that is present goes through fromFile when set. An absent required one stops
      // the read with the row in the message, leaving the rows already read shown. An absent
      // optional one takes `missing`, or keeps the reset value.
      if (const pugi::xml_attribute a = child.attribute(col.attr)) {
        Set_Stored_Text(g, col, int(c), r, col.fromFile ? col.fromFile(a.value(), r) : std::string(a.value()));
      } else if (col.required) {
        error = "Row " + std::to_string(r) + ": the attribute \"" + col.attr + "\" is missing.";
        return false;
      } else if (col.missing) {
        Set_Stored_Text(g, col, int(c), r, col.missing);
      }
    }
    if (t.afterRead) t.afterRead(child, g, r);
    // The afterRead hook runs before readElements, and a readElements failure ends the read with
    // its error.
    if (t.readElements && !t.readElements(child, r, error)) return false;
    ++r;
  }
  return true;
}

void Write_Editor_Rows(plat::XmlNode parent, const TExColumnGrid& g, const TEditorTable& t) {
  // Stops at the first empty key whatever disabledRowsGoOn says, so later rows are not written.
  for (int r = 1; r <= Last_Row(g, t) && !Key_Empty(g, t, r); ++r) {
    plat::XmlNode row = parent.append_child(t.rowElement);
    for (size_t c = 1; c < t.columns.size(); ++c)
      if (const TEditorColumn& col = t.columns[c]; col.attr)
        plat::SetAttr(row, col.attr, col.toFile ? col.toFile(TRowCells(g, r)) : Stored_Text(g, col, int(c), r));
    if (t.writeElements) t.writeElements(row, r);
  }
}

// For each row, in this order: the one-line check runs on every kept row, enabled or not; disabled
// rows are then skipped; then the rules run with the running byte budget added just before rule
// afterRule. The end budgets are summed over enabled rows and compared once after the last row,
// and the table rules run last.
bool Check_Editor_Table(const TExColumnGrid& g, const TEditorTable& t, int errorRowText, std::string& message) {
  int64_t total = 0;
  std::vector<int64_t> endTotals(t.endBudgets.size(), 0);
  auto rowError = [&](int r) { return Lang_Text(errorRowText) + Grid_Row_Name(&g, r); };
  for (int r = 1; r <= Last_Row(g, t); ++r) {
    if (t.disabledRowsGoOn && !Row_Enabled(g, t, r)) continue;
    if (Key_Empty(g, t, r)) break;
    // Every row the file keeps, enabled or not: each value is one line.
    if (const int c = Control_Char_Column(g, r, [&t](int c) { return One_Line_Column(t, c); }); c >= 0) {
      message = rowError(r) + Control_Char_Text(Lang_Text(t.columns[size_t(c)].look.title));
      return false;
    }
    if (!Row_Enabled(g, t, r)) continue;
    const TRowCells row(g, r);
    // With afterRule at 2, rules 0 and 1 run, then the row's bytes are added and the total
    // compared, then rule 2 onwards; a negative afterRule puts the budget after every rule.
    const size_t budgetAt = t.budget.afterRule < 0 ? t.rules.size() : size_t(t.budget.afterRule);
    // The loop runs to rules.size() inclusive so that the budget can sit after the last rule.
    for (size_t i = 0; i <= t.rules.size(); ++i) {
      if (i == budgetAt && t.budget.bytes) {
        total += t.budget.bytes(row);
        if (total > t.budget.limit()) {
          message = Lang_Text(t.budget.text) + std::to_string(t.budget.limit());
          return false;
        }
      }
      if (i == t.rules.size()) break;
      std::string text;
      if (t.rules[i](row, text)) continue;
      message = rowError(r) + text;
      return false;
    }
    // Only rows that passed every rule reach this point.
    for (size_t k = 0; k < t.endBudgets.size(); ++k) endTotals[k] += t.endBudgets[k].bytes(row);
  }
  for (size_t k = 0; k < t.endBudgets.size(); ++k) {
    if (endTotals[k] <= t.endBudgets[k].limit()) continue;
    message = Lang_Text(t.endBudgets[k].text) + std::to_string(t.endBudgets[k].limit());
    return false;
  }
  for (const TTableRule& rule : t.tableRules)
    if (!rule(g, message)) return false;
  return true;
}

void Write_Editor_File(plat::XmlDocument& doc, const TEditorDef& def, const std::vector<TExColumnGrid*>& grids) {
  plat::XmlNode root = doc.CreateRoot(def.root);
  doc.AddVersionComment(def.version);
  // Tables and grids are paired by index; the shorter list decides how many are written.
  for (size_t i = 0; i < def.tables.size() && i < grids.size(); ++i) {
    const TEditorTable& t = def.tables[i];
    // A table with no section writes its rows directly under the root.
    Write_Editor_Rows(t.section ? root.append_child(t.section) : root, *grids[i], t);
  }
}

TTableEditorWindow::TTableEditorWindow(TComponent* AOwner) : TTableEditorForm(AOwner) {
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TTableEditorWindow::Build(TEditorDef def) {
  def_ = std::move(def);
  Name = def_.name;
  SetClientWidth(def_.clientWidth);
  SetClientHeight(def_.clientHeight);
  // One copy flag and one hint list per table, indexed like the grids.
  Do_Copy.assign(def_.tables.size(), false);
  Hints.assign(def_.tables.size(), {});
  // The grids are made later, through DeferControls, rather than inside Build.
  DeferControls([this] { MakeTables(); });
}

void TTableEditorWindow::MakeTables() {
  // Tab sheets only with two or more tables; a single grid sits on the form, and Sheets() stays
  // empty.
  const bool paged = def_.tables.size() > 1;
  if (paged) {
    PageControl1 = new TPageControl(this);
    PageControl1->Name = "PageControl1";
    PageControl1->SetAlign(alClient);
  }
  for (const TEditorTable& t : def_.tables) {
    TExColumnGrid* g = nullptr;
    if (paged) {
      TTabSheet* sheet = nullptr;
      g = AddTableSheet(PageControl1, sheet, t.sheet ? t.sheet : "", t.grid);
      sheets_.push_back(sheet);
    } else {
      g = new TExColumnGrid(this);
      g->Name = t.grid;
      g->SetAlign(alClient);
      TakeClipboardKeys(g);
    }
    // The shared look is applied first; the read-only flags and edit lengths then go on the
    // columns it has made.
    Shape_Rule_Table(*g, Looks(t));
    for (size_t c = 1; c < t.columns.size(); ++c) {
      g->Columns()[int(c)]->ReadOnly = t.columns[c].readOnly;
      g->Columns()[int(c)]->EditLength = t.columns[c].editLength;
    }
    // One extra row for the titles. The check boxes are added after the row count is set, so they
    // cover every row.
    g->SetRowCount(t.rows + 1);
    Add_Check_Boxes(*g, t);
    g->SetShowHint(true);
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
    g->OnKeyPress = [this, g](TObject*, TKeyChar& k) { KeyPress(g, k); };
    Bind_Cell_Clicks(
        g, [this](TObject* s, int r, int c) { ClickCell(s, r, c); },
        [this](TObject* s, int r, int c) { DblClickCell(s, r, c); });
    grids_.push_back(g);
  }
}

void TTableEditorWindow::Set_Table_Rows(size_t table, int rows) {
  TEditorTable& t = def_.tables[table];
  t.rows = rows;
  // Rows are set before the check boxes and the reset, so that the new rows also get check boxes
  // and default values.
  Grids()[table]->SetRowCount(rows + 1);
  Add_Check_Boxes(*Grids()[table], t);
  Reset_Editor_Table(*Grids()[table], t);
}

void TTableEditorWindow::FormCreate(TObject*) {
  SetClientWidth(def_.clientWidth);
  SetClientHeight(def_.clientHeight);
  // Size and caption are set at once; the rest waits for the deferred controls.
  SetCaption(Lang_Text(def_.textBlock));  // the window's own title at once, as before
  DeferControls([this] {
    for (auto& h : Hints) h.clear();
    if (PageControl1 && !Sheets().empty()) PageControl1->SetActivePage(Sheets().front());
    Set_Lang();
  });
}

void TTableEditorWindow::Set_Lang() {
  // The text block holds the two titles at textBlock and textBlock + 1, and the button texts from
  // textBlock + 2.
  SetTitleTexts(def_.textBlock, def_.textBlock + 1);
  SetButtonTexts(def_.textBlock + 2, def_.buttonHints);
  for (size_t i = 0; i < Grids().size(); ++i) {
    const TEditorTable& t = def_.tables[i];
    if (i < Sheets().size() && t.sheetCaption >= 0) Sheets()[i]->SetCaption(Lang_Text(t.sheetCaption));
    Set_Rule_Titles(*Grids()[i], Looks(t));
    // Hints is rebuilt here, index for index with the grids, for GridHint to use.
    Hints[i] = Rule_Hints(Looks(t));
  }
}

void TTableEditorWindow::FormShow(TObject*) {
  for (size_t i = 0; i < Grids().size(); ++i) {
    // Every grid is reset to its defaults before the file is read, so cells the file does not set
    // show their defaults.
    Reset_Editor_Table(*Grids()[i], def_.tables[i]);
    Rule_Table_Home(*Grids()[i]);
  }
  Show_Values();
  Load_Incomplete = false;
  bool rowsStopped = false;
  // With no project file index the path is empty and nothing is loaded; a path to a file that does
  // not exist also loads nothing and reports no error.
  const std::string path = def_.projectFile >= 0 ? App_State.Project_File_Paths[size_t(def_.projectFile)] : "";
  if (!path.empty() && plat::FileExists(path)) {
    std::string error;
    bool whole = XML1.LoadFile(path, error, plat::read_limit::Project);
    if (whole) {
      const plat::XmlNode root = XML1.Root();
      // Stops at the first table that fails; later tables keep their reset values.
      for (size_t i = 0; i < Grids().size() && whole; ++i) {
        const TEditorTable& t = def_.tables[i];
        const plat::XmlNode parent = t.section ? plat::ChildNode(root, t.section) : root;
        if (t.section && t.sectionRequired && !parent) {
          error = "The element \"" + std::string(t.section) + "\" is missing.";
          whole = false;
        } else {
          whole = Read_Editor_Rows(parent, *Grids()[i], t, error);
          // Only a failed row read sets rowsStopped; a missing required section does not.
          rowsStopped = !whole;
        }
      }
    }
    if (!whole) {
      // What was read stays shown; OK asks before it replaces the file.
      Load_Incomplete = true;
      MessageDlg(error, mtError, mbOK);
    }
  }
  After_Load();
  // The copy flags are cleared unless the row read stopped and the definition keeps copies in that
  // case.
  if (!(rowsStopped && def_.copyKeptOnStoppedLoad)) std::fill(Do_Copy.begin(), Do_Copy.end(), false);
  if (def_.focusAtShow && !Grids().empty() && Grids().front()->CanFocus()) Grids().front()->SetFocus();
}

bool TTableEditorWindow::Controllo_dati() {
  std::string message;
  for (size_t i = 0; i < Grids().size(); ++i) {
    const TEditorTable& t = def_.tables[i];
    // A table's own error-row text takes precedence over the window's; the first failing table
    // stops the check.
    if (!ErrorUnless(Check_Editor_Table(*Grids()[i], t, t.errorRow >= 0 ? t.errorRow : def_.errorRow, message),
                     message))
      return false;
  }
  return true;
}

void TTableEditorWindow::Btn_OKClick(TObject*) {
  if (!Controllo_dati()) return;
  const std::string path = def_.projectFile >= 0 ? App_State.Project_File_Paths[size_t(def_.projectFile)] : "";
  // After an incomplete load the user must agree to replace the file, whose unread part would
  // otherwise be lost.
  if (Load_Incomplete && !Ask_Replace_Unread_File(path)) return;
  Write_Editor_File(XML1, def_, Grids());
  std::string error;
  if (!ErrorUnless(XML1.SaveFile(path, error), error)) return;
  // The flag is cleared only once the save has succeeded, and only then does the window close.
  Load_Incomplete = false;
  SetModalResult(mrOk);
}

TExColumnGrid* TTableEditorWindow::ActiveTable() const {
  // The grid of the active page. PageControl1 is read only when sheets exist, so a single-table
  // window never touches it.
  for (size_t i = 0; i < Sheets().size(); ++i)
    if (PageControl1->ActivePage() == Sheets()[i]) return Grids()[i];
  // With no sheets the single grid is the active one; with no grids the result is nullptr.
  return Grids().empty() ? nullptr : Grids().front();
}

namespace {

size_t Index_Of(const std::vector<TExColumnGrid*>& grids, const TObject* g) {
  // A pointer that is not in the list gives grids.size().
  return size_t(std::find(grids.begin(), grids.end(), g) - grids.begin());
}

}  // namespace

bool TTableEditorWindow::Column_Holds_Lines(const TExColumnGrid* g, int col) const {
  const size_t i = Index_Of(grids_, g);
  // An unknown grid or a negative column has no lines.
  if (i >= def_.tables.size() || col < 0) return false;
  const std::vector<TEditorColumn>& cols = def_.tables[i].columns;
  return size_t(col) < cols.size() && cols[size_t(col)].lines;
}

void TTableEditorWindow::Btn_DelRowClick(TObject*) {
  TExColumnGrid* g = ActiveTable();
  const TEditorTable& t = def_.tables[Index_Of(Grids(), g)];
  // Plain tables use the shared delete; the others ask the same question and then use the check
  // routine.
  if (t.routines == TRowRoutines::Plain) {
    Rule_Row_Delete(g, def_.deleteQuestion);
  } else if (const int r = g->RealRow();
             r >= 1 && MessageDlg(Lang_Text(def_.deleteQuestion) + Grid_Row_Name(g, r), mtConfirmation,
                                  mbYesNo) == mrYes) {
    Grid_Delete_Row_Check(r, g, t.insertWithEnable);
  }
}

void TTableEditorWindow::Btn_InsRowClick(TObject*) {
  TExColumnGrid* g = ActiveTable();
  const TEditorTable& t = def_.tables[Index_Of(Grids(), g)];
  if (t.routines == TRowRoutines::Plain) Rule_Row_Insert(g, t.insertWithEnable);
  else if (g->RealRow() >= 1) Grid_Insert_Row_Check(g->RealRow(), g, t.insertWithEnable);
}

void TTableEditorWindow::Btn_CopyRowClick(TObject*) {
  TExColumnGrid* g = ActiveTable();
  const size_t i = Index_Of(Grids(), g);
  // On the title row nothing is copied and the flags stay as they were.
  if (g->RealRow() < 1) return;
  if (def_.tables[i].routines == TRowRoutines::Plain) Grid_Copy_Row(g, g->RealRow());
  else Grid_Copy_Row_Check(g, g->RealRow());
  // A copy in one table withdraws the other tables' copies.
  std::fill(Do_Copy.begin(), Do_Copy.end(), false);
  Do_Copy[i] = true;
}

void TTableEditorWindow::Btn_PasteRowClick(TObject*) {
  TExColumnGrid* g = ActiveTable();
  const size_t i = Index_Of(Grids(), g);
  // Each table pastes with its own copy flag.
  if (def_.tables[i].routines == TRowRoutines::Plain) Rule_Row_Paste(g, Do_Copy[i]);
  else if (g->RealRow() >= 1) Grid_Paste_Row_Check(g, g->RealRow(), Do_Copy[i]);
}

void TTableEditorWindow::KeyPress(TObject* Sender, TKeyChar& Key) {
  // Senders that are not grids are ignored.
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender)) Grid_Enter_Next_Cell(g, Key);
}

void TTableEditorWindow::DblClickCell(TObject* Sender, int ARow, int ACol) {
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender)) Grid_DblClick_AutoSize(g, ARow, ACol);
}

void TTableEditorWindow::GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr) {
  const size_t i = Index_Of(Grids(), Sender);
  // The hint is cleared for an unknown grid and for any row other than the title row.
  if (i >= Grids().size() || !Rule_Title_Hint(Grids()[i], ARow, ACol, Hints[i], hintstr)) hintstr.clear();
}

void TTableEditorWindow::ClickCell(TObject* Sender, int ARow, int ACol) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  // A click on a row-number cell selects that single row, when the window asks for it.
  if (Select_Row_On_Click && g && ACol == 0 && ARow >= 1) g->SelectRows(ARow, 1);
}
