#pragma once
// The sort settings of a grid: column, direction and the options that steer
// the row sort, the header click and the sort indicator, with the short text
// form an application can keep ("u3", "d0", "i;u2;d5").
#include <functional>
#include <string>

#include "controls/grid/model/grid_lists.h"
#include "controls/grid/model/sort_compare.h"
#include "platform/gfx/graphics.h"

enum TIndexSortKey { ikShift, ikCtrl };

// What the settings need of their grid.
struct TSortSettingsHost {
  std::function<int()> FixedRows;
  std::function<void()> Invalidate;
  std::function<void(int)> RepaintRow;
  std::function<void()> QSort, QSortIndexed;
  TSortIndexList* Indexes = nullptr;
};

class TSortSettings {
 public:
  TSortSettings() = default;
  TSortSettings(const TSortSettings& other) { Assign(other); }
  // Copying assigns the settings and keeps this object's grid.
  TSortSettings& operator=(const TSortSettings& other) {
    Assign(other);
    return *this;
  }
  // IgnoreCase and SortOnVirtualCells are not copied.
  void Assign(const TSortSettings& Source);

  bool Show = false;
  bool IndexShow = false;
  bool Full = true;
  bool SingleColumn = false;
  bool IgnoreBlanks = false;
  TSortBlankPosition BlankPos = blFirst;
  bool AutoFormat = true;
  TSortDirection Direction = sdAscending;
  TBitmap UpGlyph, DownGlyph, IndexUpGlyph, IndexDownGlyph;
  bool NormalCellsOnly = false;
  bool FixedCols = false;
  int Column = -1;
  int SortRow = 0;  // the fixed row with the indicator (property Row)
  bool AutoColumnMerge = false;
  TColor IndexColor = 0x0000FFFF;
  TSortDirection InitSortDirection = sdAscending;
  bool UndoSort = false;
  bool AutoSortForGrouping = true;
  bool SortOnVirtualCells = true;
  bool IgnoreCase = false;
  TColor HeaderColor = clNone, HeaderColorTo = clNone, HeaderMirrorColor = clNone, HeaderMirrorColorTo = clNone;
  TIndexSortKey IndexSortKey = ikShift;

  void SetShow(bool v);
  int Row() const { return SortRow; }
  // Raises std::runtime_error when the row is not a fixed row.
  void SetRow(int v);
  void SetHeaderColor(TColor v) { SetHeaderPart(HeaderColor, v); }
  void SetHeaderColorTo(TColor v) { SetHeaderPart(HeaderColorTo, v); }
  void SetHeaderMirrorColor(TColor v) { SetHeaderPart(HeaderMirrorColor, v); }
  void SetHeaderMirrorColorTo(TColor v) { SetHeaderPart(HeaderMirrorColorTo, v); }
  void SetUpGlyph(const TBitmap& b) { UpGlyph = b; }
  void SetDownGlyph(const TBitmap& b) { DownGlyph = b; }
  void SetIndexUpGlyph(const TBitmap& b) { IndexUpGlyph = b; }
  void SetIndexDownGlyph(const TBitmap& b) { IndexDownGlyph = b; }
  const TBitmap& GetUpGlyph() const { return UpGlyph; }
  const TBitmap& GetDownGlyph() const { return DownGlyph; }

  // Unsorted: no column, no index; the rows stay as they are.
  void Remove();
  std::string SaveToString() const;
  // Applies a text form and sorts the grid; "Invalid sort settings specifier"
  // (std::runtime_error) for a one-character text.
  void LoadFromString(const std::string& Value);
  void ToggleDirection() { Direction = Direction == sdAscending ? sdDescending : sdAscending; }

  TSortSettingsHost Host;

 private:
  void SetHeaderPart(TColor& field, TColor v);
};
