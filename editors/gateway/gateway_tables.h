#pragma once
// What the LoRaWAN rule editor and the MQTT topic editor share: the
// description of a table column (title, look, editor, XML attribute and read
// default), the table look, the reading and writing of one file section of
// `row` elements (the window frame is in gateway_form.h).
#include <functional>
#include <string>
#include <vector>

#include "controls/grid/model/column_grid.h"
#include "editors/gateway/gateway_form.h"
#include "platform/core/xml.h"

struct TRuleColumn {
  int title = -1;                 // text index of the column title
  int hint = -1;                  // text index of the title hint (-1: none)
  int width = 64;
  TColor color = clWhite;
  TEditorType editor = edNormal;
  bool centred = false;
  std::vector<std::string> items;  // combo choices
  const char* attr = nullptr;     // XML attribute; null: not in the file
  const char* readDefault = "";   // cell text when a row lacks the attribute
  const char* fixed = nullptr;    // non-null: a read puts this text whatever the file holds
};

// Column count, widths, colours, editors, options and row heights of a table.
void Shape_Rule_Table(TExColumnGrid& g, const std::vector<TRuleColumn>& cols);
// Column titles from the text table, and the title hints in column order
// (entry i for column i + 1).
void Set_Rule_Titles(TExColumnGrid& g, const std::vector<TRuleColumn>& cols);
std::vector<std::string> Rule_Hints(const std::vector<TRuleColumn>& cols);

// Puts the `row` elements of `section` into rows 1, 2, ... (element children
// only; rows beyond the table are dropped). Each attribute is read on its
// own: a missing one gives the column's read default.
void Read_Rule_Rows(plat::XmlNode section, TExColumnGrid& g, const std::vector<TRuleColumn>& cols);
// Adds one `row` per table row from row 1 on, up to the first row whose cell
// in `keyCol` is empty after trimming; attributes in column order, the cell
// texts untrimmed.
void Write_Rule_Rows(plat::XmlNode section, TExColumnGrid& g, const std::vector<TRuleColumn>& cols, int keyCol);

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

// Loads a project file for a show: NoFile when it does not exist, Unreadable
// with the message for the error box.
enum class TRuleFileLoad { NoFile, Loaded, Unreadable };
TRuleFileLoad Load_Rule_File(const std::string& path, plat::XmlDocument& doc, std::string& error);

// An integer cell as the data checks read it: the untrimmed text, -1 when it
// is not an integer.
int Rule_Number(const std::string& text);
