// The small hooks through which loading, saving, inserting, deleting and
// filtering reach the application, and the text of a cell's balloon.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_text.h"

void TExStringGrid::AutoInsertRow(int ARow) { InsertRows(ARow, 1); }

void TExStringGrid::AutoDeleteRow(int ARow) {
  // The only normal row is emptied, not removed, unless the fixed rows may stand alone.
  if (RowCount() - FixedRows() - FFixedFooters == 1 && !FixedRowAlways) ClearRows(ARow, 1);
  else RemoveRows(ARow, 1);
  if (OnAutoDeleteRow) OnAutoDeleteRow(this, ARow);
}

void TExStringGrid::DoFilterDone() {
  if (OnFilterDone) OnFilterDone(this);
}

void TExStringGrid::DoFixedEdit(int ACol, int ARow, TEditorType& AEditor, std::vector<std::string>& Values) {
  if (OnFixedEdit) OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

bool TExStringGrid::CellBalloon(int ACol, int ARow, std::string& Title, std::string& Text, int& Icon) {
  Title.assign(1, ' ');
  Icon = 1;
  Text.clear();
  const bool valid = ACol >= 0 && ARow >= 0 && ACol < TotalColCount() && ARow < RowCount();
  if (valid) {
    const TGridCoord b = BaseCell(ACol, ARow);
    std::string s = GetCellEx(b.X, b.Y);
    const int kind = ClassifyCellText(s, FEnableHTML);
    if (kind == ctkHTML) s = StripHTMLTags(s);
    else if (kind == ctkWide) s = Utf16ToUtf8(DecodeWideText(s));
    // Tabs inside become blanks; leading line breaks and tabs go.
    for (size_t i = 0; i + 1 < s.size(); ++i)
      if (s[i] == '\t') s[i] = ' ';
    const size_t first = s.find_first_not_of("\r\n\t");
    s = first == std::string::npos ? std::string() : s.substr(first);
    if (s.size() > 2048) s = s.substr(0, 2045) + "...";
    Text = s;
    std::string t, x;
    TBalloonIcon i = biInfo;
    if (IsBalloon(ACol, ARow, t, x, i)) {
      Title = t;
      Text = x;
      Icon = i;
    }
  }
  if (OnCellBalloon) OnCellBalloon(this, ACol, ARow, Title, Text, Icon);
  if (Title.size() > 100) Title = Title.substr(0, 97) + "...";
  return valid;
}
