#pragma once
// What the table editors share: the look of a table column (title, width,
// colour, editor), the table look, the row buttons and title hints, and the
// binding of a table to the rows of a rule file section
// (project/rule_files.h); the window frame is in table_form.h.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "controls/grid/column_grid.h"
#include "editors/common/table_form.h"
#include "platform/core/xml.h"
#include "project/rule_files.h"

struct TRuleColumn {
  int title = -1;                 // text index of the column title
  int hint = -1;                  // text index of the title hint (-1: none)
  int width = 64;
  TColor color = clWhite;
  TEditorType editor = edNormal;
  bool centred = false;
  std::vector<std::string> items;  // combo choices
};

// A column of the given look with no title or hint; check-box columns are centred.
TRuleColumn Rule_Column(int width, TColor color = clWhite, TEditorType editor = edNormal,
                        std::vector<std::string> items = {});

// The look of the section column `column`.
struct TRuleColumnOf {
  int column;
  TRuleColumn look;
};
// A table's looks in column order, each given by the section column it shows,
// so that look and storage are matched by name, not by place. Every column of
// `schema` must have one look: a missing or repeated one raises logic_error.
std::vector<TRuleColumn> Rule_Columns_Of(const TRule_Section& schema, std::initializer_list<TRuleColumnOf> looks);

// Column count, widths, colours, editors, options and row heights of a table.
void Shape_Rule_Table(TExColumnGrid& g, const std::vector<TRuleColumn>& cols);
// Column titles from the text table, and the title hints in column order
// (entry i for column i + 1).
void Set_Rule_Titles(TExColumnGrid& g, const std::vector<TRuleColumn>& cols);
std::vector<std::string> Rule_Hints(const std::vector<TRuleColumn>& cols);

// The rules of table rows 1 to RowCount - 1, every column of the section
// (hidden ones too).
std::vector<TRule_Row> Rule_Rows(const TExColumnGrid& g, const TRule_Section& schema);
// The table as the window opens it: no editor, scrolled to the top left, the
// first rule's first column current.
void Rule_Table_Home(TExColumnGrid& g);
// Puts the rules into table rows 1, 2, ... (rules beyond the table are
// dropped); only the columns the section reads are set.
void Show_Rule_Rows(TExColumnGrid& g, const TRule_Section& schema, const std::vector<TRule_Row>& rows);
// The section `schema` of the loaded file into the table. True when the file
// holds rules past the table's last row, which the table cannot show and a
// save would not keep.
bool Read_Rule_Rows(plat::XmlNode root, TExColumnGrid& g, const TRule_Section& schema);
// The table's rules as section `schema` under `root`.
void Write_Rule_Rows(plat::XmlNode root, const TExColumnGrid& g, const TRule_Section& schema);

// The row buttons on a table at its current row (nothing on the title row).
// Delete asks `confirmText` + row number first; Copy returns whether it copied.
void Rule_Row_Delete(TExColumnGrid* g, int confirmText);
void Rule_Row_Insert(TExColumnGrid* g, bool withEnable);
bool Rule_Row_Copy(TExColumnGrid* g);
void Rule_Row_Paste(TExColumnGrid* g, bool copied);
// The title hint of the shown column ACol: entry c - 1 of `hints` for the
// real column c; false for other rows.
bool Rule_Title_Hint(const TExColumnGrid* g, int ARow, int ACol, const std::vector<std::string>& hints,
                     std::string& hintstr);

// Cell click and double-click of a table (the displayed cell under the
// pointer at the left button's release); the table is the Sender.
using TCellClickHandler = std::function<void(TObject* Sender, int ARow, int ACol)>;
void Bind_Cell_Clicks(TExColumnGrid* g, TCellClickHandler click, TCellClickHandler dblClick);

// The first shown column c of row r with oneLine(c) (every shown column when
// oneLine is empty) whose text holds a tab, a line break or another control
// character, which a value of one line may not; -1 when none does.
int Control_Char_Column(const TExColumnGrid& g, int r, const std::function<bool(int c)>& oneLine = {});
// The check's refusal of such a cell after the text naming its row: the
// column's title and why.
std::string Control_Char_Text(const std::string& title);
// The title table g shows over column c.
std::string Column_Title(const TExColumnGrid& g, int c);
// The whole refusal: `rowText` with the row as the table shows it, then
// Control_Char_Text with the column's title.
std::string Control_Char_Message(const TExColumnGrid& g, int r, int c, const std::string& rowText);
// Both for row r: false with the message when the row holds such a cell.
bool Check_One_Line_Row(const TExColumnGrid& g, int r, const std::string& rowText, std::string& message,
                        const std::function<bool(int c)>& oneLine = {});
