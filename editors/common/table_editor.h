#pragma once
// The family's table editor windows as data. A window is its project file,
// its tables (columns with their attributes and defaults, the key and enable
// columns, the rules of the check) and its texts; TTableEditorWindow does
// everything else the same way for every editor: reset and load at show, the
// check, the save, the row buttons and the table events.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "editors/common/table_columns.h"
#include "platform/core/xml.h"
#include "platform/gfx/keys.h"

class TExColumnGrid;
class TPageControl;
class TTabSheet;
class TRowCells;

// One table column: its look (title and hint texts, width, colour, editor,
// combo items) and how the file stores it.
struct TEditorColumn {
  TRuleColumn look;
  const char* attr = nullptr;        // null: not stored (the numbering column)
  const char* showDefault = "";      // the text the reset puts in
  const char* missing = nullptr;     // text for a missing attribute; null: the reset text stays
  bool required = false;             // a missing attribute stops the load
  bool readOnly = false;
  int editLength = 0;
  // A check box whose state the grid keeps (the cell holds no text); the
  // file stores it as "Y" or "N", and any stored text but "N" ticks it.
  bool checkBox = false;
  // A value of several lines (a certificate): the check lets it hold line
  // breaks and tabs, and its open editor takes a pasted text of several lines.
  // Every other column holds one line.
  bool lines = false;
  // A column whose file value is not its cell text: the cell for the value
  // read into data row `row`, and the value to write for a row.
  std::function<std::string(const std::string& value, int row)> fromFile;
  std::function<std::string(const TRowCells& row)> toFile;
};

// A stored column; check-box columns are centred.
TEditorColumn Editor_Column(int title, int hint, const char* attr, int width, TColor color = clWindow,
                            TEditorType editor = edNormal, const char* missing = nullptr);

// A table's columns from 0 on, each by its title and hint texts, attribute,
// width and editor.
struct TEditorColumnSpec {
  int title, hint;
  const char* attr;
  int width;
  TEditorType editor = edNormal;
};
std::vector<TEditorColumn> Editor_Columns(std::initializer_list<TEditorColumnSpec> specs);

// The choices "0" .. count - 1 of a position column.
std::vector<std::string> Number_Items(int count);

// The cells of one row as the check reads them.
class TRowCells {
 public:
  TRowCells(const TExColumnGrid& grid, int row) : grid_(grid), row_(row) {}
  int Row() const { return row_; }
  // The cell text unchanged.
  std::string Text(int col) const;
  // The untrimmed cell as an integer (decimal, or hexadecimal after "$", "x",
  // "X", "0x" or "0X"); anything else, the empty cell included, is -1.
  int64_t Number(int col) const;
  // The same rules over 64 bits (BACnet instance numbers reach 4294967295).
  int64_t Number64(int col) const;

 private:
  const TExColumnGrid& grid_;
  int row_;
};

// A rule of the check: true when the row passes; otherwise `message` is the
// rule's own text (the window puts its row-error text and the row before it).
using TRowRule = std::function<bool(const TRowCells& row, std::string& message)>;

// The number in `col` must lie in lo..hi, else text `text`.
TRowRule Range_Rule(int col, int64_t lo, int64_t hi, int text);
// As Range_Rule with a bound known at check time; the message ends with it.
TRowRule Limit_Rule(int col, int64_t lo, std::function<int64_t()> hi, int text);
// The cell must not be empty (untrimmed), else text `text`.
TRowRule Filled_Rule(int col, int text);
// The same for the trimmed cell.
TRowRule Trimmed_Filled_Rule(int col, int text);
// Fails with `text` unless the cell, trimmed, is one of the start bits "0"
// to "7" its list offers (a file can hold anything there).
TRowRule Start_Bit_Rule(int col, int text);
bool Is_Start_Bit(const std::string& cell);
// The cell must be a dotted IPv4 address (Split_IP_Address), else text `text`.
TRowRule IPv4_Rule(int col, int text);
// For a rule's failure: false, with text `text` as the message.
bool Rule_Fails(int text, std::string& message);
// A data-array position: a cell that is empty or "None" after trimming
// passes; otherwise it must lie in 0..limit() - 1, else text `text` + the
// limit - 1 + text `tail`.
TRowRule Position_Rule(int col, std::function<int()> limit, int text, int tail);

// How a row's enable cell is read.
// Upper: upper-cased but not trimmed.
enum class TEnableTest { TrimUpper, Trim, Exact, Upper };

// A rule over the whole table, run once every visited row passed: true when
// the table passes; otherwise `message` is the whole text of the error box.
using TTableRule = std::function<bool(const TExColumnGrid& g, std::string& message)>;

// A byte budget: in every visited row, once its first `afterRule` rules
// passed (-1: all of them), the row's bytes are added up, and a total above
// limit() fails with text `text` followed by the limit (no row number).
struct TByteBudget {
  std::function<int64_t(const TRowCells& row)> bytes;
  std::function<int64_t()> limit;
  int text = -1;
  int afterRule = -1;
};

// Which row routines the buttons use: the plain ones move texts, the check
// ones also move check-box states and read-only flags.
enum class TRowRoutines { Plain, Check };

struct TEditorTable {
  const char* grid = "";            // the table's name
  const char* sheet = nullptr;      // its tab sheet in a window with several tables
  int sheetCaption = -1;
  int errorRow = -1;                // the table's own "Error row " text; -1: the window's
  const char* section = nullptr;    // null: the rows stand directly under the root
  bool sectionRequired = false;     // a file without the section is reported as unreadable
  const char* rowElement = "row";   // the element name of a saved row
  int rows = 0;                     // data rows
  std::vector<TEditorColumn> columns;  // column 0 is the numbering column
  int keyColumn = 1;                // its first empty cell ends the check and the save
  bool trimKey = true;              // false: a cell of blanks does not end the table
  int enableColumn = 1;             // -1: every row is checked
  TEnableTest enableTest = TEnableTest::TrimUpper;
  std::vector<TRowRule> rules;      // in their order
  TByteBudget budget;               // no `bytes`: no budget
  // Totals of the rows that passed every rule, tested in order once the
  // visit ended (no row number in their message).
  std::vector<TByteBudget> endBudgets;
  bool disabledRowsGoOn = false;  // a disabled row is skipped before its key ends the visit
  std::vector<TTableRule> tableRules;  // after the rows and the end budgets, in their order
  TRowRoutines routines = TRowRoutines::Plain;
  bool insertWithEnable = true;
  // Runs after a file row filled table row `row`, for what the attribute
  // defaults cannot say (defaults that hang on other cells, older layouts).
  std::function<void(plat::XmlNode element, TExColumnGrid& g, int row)> afterRead;
  // What a row element holds besides its attributes: read after afterRead
  // (false with `error` stops the load there), written after the attributes.
  std::function<bool(plat::XmlNode element, int row, std::string& error)> readElements;
  std::function<void(plat::XmlNode element, int row)> writeElements;
};

struct TEditorDef {
  const char* name = "";             // the window object's name
  int clientWidth = 1010;
  int clientHeight = 337;
  int textBlock = 0;                 // +0 caption, +1 description, +2..+7 the button captions
  int buttonHints = -1;              // first of the six button hints
  int errorRow = -1;                 // "Error row "
  int deleteQuestion = -1;           // "Are you sure to delete the Row number "
  int projectFile = -1;              // position in the project file paths
  const char* root = "";
  const char* version = "1.000";     // of the "SW_VERSION = " comment
  bool focusAtShow = true;           // the first table takes the focus at show
  bool copyKeptOnStoppedLoad = false;  // a row without a required attribute leaves the copy flags
  std::vector<TEditorTable> tables;
};

// What a load of the window's file came to.
enum class TEditorLoad { NoFile, Loaded, Incomplete };

// The rows the check visits lie before this one.
int Editor_Table_End(const TExColumnGrid& g, const TEditorTable& t);
// Whether the check tests row `r` (its enable cell by the table's test).
bool Editor_Row_Enabled(const TExColumnGrid& g, const TEditorTable& t, int r);

// The reset of a table: row numbers, show defaults (and, with the check
// routines, which move read-only flags, editable cells).
void Reset_Editor_Table(TExColumnGrid& g, const TEditorTable& t);
// The rows of one table from `parent` (the root or its section): children in
// order whatever their names, attribute by attribute. A missing required
// attribute stops the load with `error` and gives false; what was read stays.
bool Read_Editor_Rows(plat::XmlNode parent, TExColumnGrid& g, const TEditorTable& t, std::string& error);
// The rows up to the first empty key as `row` elements under `parent`.
void Write_Editor_Rows(plat::XmlNode parent, const TExColumnGrid& g, const TEditorTable& t);
// The check of one table: true, or false with "Error row " + row + rule text
// (or the budget's message) in `message`.
bool Check_Editor_Table(const TExColumnGrid& g, const TEditorTable& t, int errorRowText, std::string& message);
// The whole file as the window writes it: root, version comment, sections.
void Write_Editor_File(plat::XmlDocument& doc, const TEditorDef& def, const std::vector<TExColumnGrid*>& grids);

// The window of the pattern. A concrete editor builds its TEditorDef (rules
// may capture the window) and calls Build from its constructor.
class TTableEditorWindow : public TTableEditorForm {
 public:
  explicit TTableEditorWindow(TComponent* AOwner);

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang() override;
  virtual bool Controllo_dati();
  void Btn_OKClick(TObject* Sender) override;
  void Btn_DelRowClick(TObject* Sender) override;
  void Btn_InsRowClick(TObject* Sender) override;
  void Btn_CopyRowClick(TObject* Sender) override;
  void Btn_PasteRowClick(TObject* Sender) override;
  // Table events (Sender is the table); a window with handlers of its own
  // (or none) overrides them.
  virtual void KeyPress(TObject* Sender, TKeyChar& Key);
  virtual void DblClickCell(TObject* Sender, int ARow, int ACol);
  virtual void GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr);
  virtual void ClickCell(TObject* Sender, int ARow, int ACol);

  TExColumnGrid* ActiveTable() const override;
  bool Column_Holds_Lines(const TExColumnGrid* g, int col) const override;
  TExColumnGrid* Table(size_t i) const { return Grids()[i]; }
  TTabSheet* Sheet(size_t i) const { return i < Sheets().size() ? Sheets()[i] : nullptr; }
  const TEditorDef& Def() const { return def_; }
  // Per table: copied since the last show, and the column hints.
  std::vector<bool> Do_Copy;
  std::vector<std::vector<std::string>> Hints;
  // The last show could not read the whole file: OK asks before it replaces it.
  bool Load_Incomplete = false;

  TFormPart<TPageControl> PageControl1{this};  // only with several tables

 protected:
  void Build(TEditorDef def);
  // For values that follow the show (a key column that moves).
  TEditorTable& Table_Def(size_t i) { return def_.tables[i]; }
  // Window values and combo lists built at every show, after the reset.
  virtual void Show_Values() {}
  // What the window derives from the loaded rows, at every show.
  virtual void After_Load() {}
  // A table whose row count is set at show: `rows` data rows, reset.
  void Set_Table_Rows(size_t table, int rows);
  // Whether a click in the numbering column selects the row.
  bool Select_Row_On_Click = false;

  // The tables and their sheets (made at first need).
  const std::vector<TExColumnGrid*>& Grids() const {
    const_cast<TTableEditorWindow*>(this)->EnsureControls();
    return grids_;
  }
  const std::vector<TTabSheet*>& Sheets() const {
    const_cast<TTableEditorWindow*>(this)->EnsureControls();
    return sheets_;
  }

 private:
  void MakeTables();
  TEditorDef def_;
  std::vector<TExColumnGrid*> grids_;
  std::vector<TTabSheet*> sheets_;
  plat::XmlDocument XML1;
};
