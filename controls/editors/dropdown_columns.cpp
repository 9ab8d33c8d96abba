/*
 * Copies column and item definitions and looks up item lines. It also measures for a string-grid
 * list whose row 0 is the header and whose data row r shows item r - 1. The measuring helpers draw
 * on a 1-by-1 bitmap canvas with DT_CALCRECT, so nothing reaches the screen.
 */
#include "controls/editors/dropdown_columns.h"

#include <cmath>

// Every field is copied, the font included. The copy constructor and assignment both come through
// here.
void TDropDownColumn::Assign(const TDropDownColumn& Source) {
  if (&Source == this) return;
  Wordwrap = Source.Wordwrap;
  Width = Source.Width;
  AutoSize = Source.AutoSize;
  Header = Source.Header;
  Alignment = Source.Alignment;
  Color = Source.Color;
  ColumnType = Source.ColumnType;
  FFont.Assign(Source.FFont);
  Ellipsis = Source.Ellipsis;
}

// Only the image index and the lines are copied.
void TDropDownItem::Assign(const TDropDownItem& Source) {
  if (&Source == this) return;
  ImageIndex = Source.ImageIndex;
  FText = Source.FText;
}

std::string TDropDownItem::Line(int Column) const { return HasLine(Column) ? FText[size_t(Column)] : std::string(); }

int TDropDownItems::IndexInColumn(int Column, const std::string& Value) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->HasLine(Column) && Items(i)->Line(Column) == Value) return i;
  return -1;
}

namespace dropdown {

int WholeRowsHeight(int Height, int Strips, int HeaderHeight, int RowHeight, int Extra) {
  // A row height below 1 counts as 1: the rows are counted by division.
  const int row = std::max(1, RowHeight);
  // For example, Height 300, Strips 20, HeaderHeight 24, RowHeight 22 and Extra 4 leave 254, which
  // holds 11 whole rows (242). The result is 20 + 24 + 242 + 4 = 290.
  return Strips + HeaderHeight + ((Height - Strips - HeaderHeight - 2) / row) * row + Extra;
}

std::vector<int> FitColumnWidths(const std::vector<int>& Widths, int Available) {
  // The sum starts at 1, so an empty or all-zero list never divides by zero. It also keeps the
  // spread total slightly under Available.
  double total = 1;
  for (int w : Widths) total += w;
  const double f = Available / total;
  double carry = 0;
  std::vector<int> out;
  out.reserve(Widths.size());
  for (int width : Widths) {
    const double x = f * width;
    int w = int(std::nearbyint(x));  // halves to even under the default rounding mode
    carry += x - w;
    // Only a carry above one whole pixel adds a pixel; a negative carry never takes one away. For
    // example, widths 1,1,1 over 10 give f = 2.5 and the results 2, 2, 3.
    if (carry > 1) {
      carry -= 1;
      ++w;
    }
    out.push_back(w);
  }
  return out;
}

namespace {

// An image is counted only for an image column with a list, a line present for that column, and a
// non-negative index.
bool HasImage(const TDropDownColumn& Def, int Column, const TDropDownItem& Item, const TCustomImageList* Images) {
  return Images && Def.ColumnType == ctImage && Item.HasLine(Column) && Item.ImageIndex >= 0;
}

}  // namespace

void AutoSizeListColumn(TStringGrid& List, TDropDownColumns& Columns, int Index, const TDropDownItems& Items,
                        const TCustomImageList* Images) {
  // An index out of range, or a column with AutoSize off, leaves the widths untouched.
  if (Index < 0 || Index >= Columns.Count() || !Columns.Items(Index)->AutoSize) return;
  TDropDownColumn& def = *Columns.Items(Index);
  TBitmap measure(1, 1);
  TCanvas& canvas = measure.Canvas();
  canvas.Font.Assign(def.Font());
  int widest = 0;
  // The loop stops at the end of either the grid rows or the items. For example, a 16-pixel image
  // plus text 50 wide measures 16 + 4 + 50 + 6 = 76.
  for (int r = 1; r < List.RowCount() && r - 1 < Items.Count(); ++r) {
    const TDropDownItem& item = *Items.Items(r - 1);
    int w = HasImage(def, Index, item, Images) ? Images->Width() + 4 : 0;
    const std::string text = item.Line(Index);
    if (!text.empty()) {
      TRect box = Rect(0, 0, 1000, 500);
      canvas.DrawText(text, box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      w += box.Width() + 6;
    }
    widest = std::max(widest, w);
  }
  def.Width = widest;
  List.SetColWidths(Index, widest);
}

void UpdateListRowHeights(TStringGrid& List, const TDropDownColumns& Columns, const TDropDownItems& Items,
                          const TCustomImageList* Images) {
  bool wraps = false;
  for (int c = 0; c < Columns.Count(); ++c) wraps = wraps || Columns.Items(c)->Wordwrap;
  // With no word-wrap column, the row heights are left exactly as they are.
  if (!wraps) return;
  TBitmap measure(1, 1);
  TCanvas& canvas = measure.Canvas();
  for (int r = List.FixedRows(); r < List.RowCount(); ++r) {
    int height = 24;
    const TDropDownItem* item = r >= 1 && r - 1 < Items.Count() ? Items.Items(r - 1) : nullptr;
    for (int c = 0; item && c < Columns.Count() && c < List.ColCount(); ++c) {
      const TDropDownColumn& def = *Columns.Items(c);
      if (!def.Wordwrap) continue;
      int h = HasImage(def, c, *item, Images) ? Images->Height() + 6 : 0;
      const std::string text = item->Line(c);
      if (!text.empty()) {
        canvas.Font.Assign(def.Font());
        // Text wraps at the current grid column width. The row takes the larger of the text height
        // + 6 and the image height + 6, and never less than 24.
        TRect box = Rect(0, 0, List.ColWidths(c), 500);
        canvas.DrawText(text, box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        h = std::max(h, box.Height() + 6);
      }
      height = std::max(height, h);
    }
    List.SetRowHeights(r, height);
  }
}

}  // namespace dropdown
