// The grid's side of the exchange formats: the per-cell hooks every reader
// and writer goes through, and the cell's number.
#include <charconv>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"

std::string TExStringGrid::DoSaveCell(int ACol, int ARow) {
  std::string s = SaveVirtCells ? GetCellEx(ACol, ARow) : GridCells(ACol, ARow);
  if (s.empty() && HasCellProperties(ACol, ARow) && HasCheckBox(ACol, ARow)) {
    bool state = false;
    if (GetCheckBoxState(ACol, ARow, state)) {
      if (state) GetCheckTrue(ACol, ARow, s);
      else GetCheckFalse(ACol, ARow, s);
    }
  }
  // The cheap test first: most texts hold no tag at all.
  if (!SaveWithHTML && s.find('<') != std::string::npos && ClassifyCellText(s, true) == ctkHTML)
    s = StripHTMLTags(s);
  if (OnSaveCell) OnSaveCell(this, ACol, ARow, s);
  return s;
}

void TExStringGrid::DoLoadCell(int ACol, int ARow, const std::string& Value) {
  if (!OnLoadCell) {
    SetCellEx(ACol, ARow, Value);
    return;
  }
  std::string v = Value;
  OnLoadCell(this, ACol, ARow, v);
  SetCellEx(ACol, ARow, v);
}

double TExStringGrid::CellToReal(int ACol, int ARow) {
  const std::string s = Cells(ACol, ARow);
  if (s.empty()) return 0;
  const std::string n = NormalizeNumberText(s);
  double v = 0;
  const char* first = n.data();
  const char* last = n.data() + n.size();
  // A leading "+" is a number's sign too.
  if (first != last && *first == '+') ++first;
  const auto res = std::from_chars(first, last, v);
  if (res.ec != std::errc() || res.ptr != last || n.empty()) {
    const long bad = res.ec != std::errc() ? long(first - n.data()) : long(res.ptr - n.data());
    throw EGridError("Error at position: " + IntToStr(bad + 1) + " in Cell [" + IntToStr(ACol) + ", " +
                     IntToStr(ARow) + "].");
  }
  return v;
}

void TExStringGrid::ApplyScale(int M, int D) {
  if (M == D || D == 0) return;
  auto scale = [&](TFont& f) {
    const int64_t p = int64_t(M) * f.Size();
    // rounded to nearest, halves away from zero, as the platform's MulDiv
    const int64_t q = (p >= 0 ? p + D / 2 : p - D / 2) / D;
    f.SetSize(int(q));
  };
  scale(FixedFont);
  scale(ActiveCellFont);
}
