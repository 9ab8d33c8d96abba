// Find, find next, replace and the type-ahead search: the work is TGridFind's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/rows/grid_find.h"

TPoint TExStringGrid::Find(TPoint StartCell, const std::string& s, TFindParams P) {
  return TGridFind(*this).Find(StartCell, s, false, P);
}

TPoint TExStringGrid::FindWide(TPoint StartCell, const std::u16string& s, TFindParams P) {
  return TGridFind(*this).Find(StartCell, Utf16ToUtf8(s), true, P);
}

TPoint TExStringGrid::FindFirst(const std::string& s, TFindParams P) {
  SearchCell = Find({-1, -1}, s, P);
  return SearchCell;
}

TPoint TExStringGrid::FindNext() {
  // The cached text is prepared already; with fnMatchCase off it is upper case.
  SearchCell = Find(SearchCell, SearchCache, FindParams);
  return SearchCell;
}

int TExStringGrid::Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams P) {
  return TGridFind(*this).Replace(OrigStr, NewStr, P);
}

int TExStringGrid::Search(const std::string& s) { return TGridFind(*this).Search(s); }
