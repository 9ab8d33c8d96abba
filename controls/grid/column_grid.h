#pragma once
// The column grid: the extended grid with one column item per stored column
// (hidden columns included) that describes the column's title, width, look,
// editor kind with its choices, read-only flag, edit length and check texts.
// Per-cell questions are answered from the item first; editing follows the
// items, without goEditing.
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"

class TEditLink;
class TExColumnGrid;
class TGridColumnCollection;

enum TColumnPopupType {
  cpFixedCellsRClick, cpFixedCellsLClick, cpNormalCellsRClick, cpNormalCellsLClick, cpAllCellsRClick, cpAllCellsLClick
};

class TGridColumnItem : public TObject {
 public:
  explicit TGridColumnItem(TGridColumnCollection* Collection);
  // Copies the look (not colour, font, choices, title, name or tag).
  void AssignVisuals(const TObject* Source);
  // Copies everything AssignVisuals copies plus colour, font, choices,
  // drop-down count, header font, title, name and tag.
  void Assign(const TObject* Source);

  int Index() const;
  TExColumnGrid* Grid() const;
  std::string GetDisplayName() const;

  int Width() const;
  void SetWidth(int v);
  const std::string& Header() const { return FColumnHeader; }
  void SetHeader(const std::string& v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  TEditorType Editor() const { return FEditorType; }
  void SetEditor(TEditorType v);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& v);
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  const std::string& FloatFormat() const { return FFloatFormat; }
  void SetFloatFormat(const std::string& v);
  TAlignment HeaderAlignment() const { return FHeaderAlignment; }
  void SetHeaderAlignment(TAlignment v);
  const TFont& HeaderFont() const { return FHeaderFont; }
  void SetHeaderFont(const TFont& v);
  bool Fixed() const { return FFixed; }
  void SetFixed(bool v);
  bool Password() const { return FPassword; }
  void SetPassword(bool v);
  bool ShowBands() const { return FShowBands; }
  void SetShowBands(bool v);
  TCellBorders Borders() const { return FBorders; }
  void SetBorders(TCellBorders v);

  // Cells of this column through the grid.
  std::string Rows(int idx) const;
  void SetRows(int idx, const std::string& v);
  int Ints(int idx) const;
  void SetInts(int idx, int v);
  double Floats(int idx) const;
  void SetFloats(int idx, double v);

  TSortStyle SortStyle = ssAutomatic;
  std::string SortPrefix, SortSuffix;
  std::string EditMask;
  int EditLength = 0;
  TEditLink* EditLink = nullptr;
  bool ReadOnly = false;
  std::vector<std::string> ComboItems;
  int DropDownCount = 8;
  int SpinMin = 0, SpinMax = 0, SpinStep = 1;
  TFont PrintFont;
  TColor PrintColor = 16777215;
  TPen BorderPen{12632256, 1};
  TCellBorders PrintBorders = 0x0F;
  TPen PrintBorderPen{0, 1};
  int Tag = 0;
  int FDefIdx = 0;
  std::string Name;
  std::string CheckFalse = "N";
  std::string CheckTrue = "Y";
  std::vector<std::string> Filter;
  int MaxSize = 0, MinSize = 0, AutoMinSize = 0, AutoMaxSize = 0;
  TColumnPopupType ColumnPopupType = cpFixedCellsRClick;
  void* ColumnPopup = nullptr;
  bool FilterCaseSensitive = false;
  bool PrintBorderCustom = true;
  bool PrintFontCustom = true;

  TGridColumnCollection* FCollection;
  int FWidth = 50;

 private:
  friend class TExColumnGrid;  // copies a column's look into the grid's
  void copyLook(const TGridColumnItem& s);
  void changed();
  TAlignment FAlignment = taLeftJustify;
  std::string FColumnHeader;
  TFont FFont;
  TColor FColor = 0;
  TEditorType FEditorType = edNormal;
  bool FFixed = false;
  bool FPassword = false;
  TCellBorders FBorders = 0;
  bool FShowBands = false;
  std::string FFloatFormat;
  TAlignment FHeaderAlignment = taLeftJustify;
  TFont FHeaderFont;
};

class TGridColumnCollection {
 public:
  explicit TGridColumnCollection(TExColumnGrid* AOwner) : FOwner(AOwner) {}
  TGridColumnItem* Add();
  TGridColumnItem* Insert(int Index);
  void Delete(int Index);
  int Count() const { return int(FItems.size()); }
  TGridColumnItem* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
  TGridColumnItem* operator[](int Index) const { return Items(Index); }
  int IndexOf(const TGridColumnItem* item) const;
  TExColumnGrid* Owner() const { return FOwner; }
  void Assign(const TGridColumnCollection& Source);
  // After a change: keep the column count in step and rewrite the titles.
  void Update(TGridColumnItem* Item);
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() {
    if (--FUpdateCount == 0) Update(nullptr);
  }
  void SetOrganization();
  void ResetOrganization();
  bool FNoRecursiveUpdate = false;
  // Moves an item (the grid does it when a column moves).
  void Move(int From, int To);

 private:
  TExColumnGrid* FOwner;
  std::vector<std::unique_ptr<TGridColumnItem>> FItems;
  int FUpdateCount = 0;
};

using TAfterColumnMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TFloatFormatEvent2 = TFloatFormatEvent;

class TExColumnGrid : public TExStringGrid {
 public:
  explicit TExColumnGrid(TWinControl* AParent = nullptr);
  ~TExColumnGrid() override;

  TGridColumnCollection& Columns() { return *FColumnCollection; }
  void SetColumns(const TGridColumnCollection& v) { FColumnCollection->Assign(v); }
  int ColCount() const { return TExStringGrid::ColCount(); }
  void SetColCount(int Value) override;
  TGridColumnItem* GetColumnByName(const std::string& AValue) const;
  int GetVersionNr() const override { return 50397953; }
  std::string VersionDate() const override { return "Aug, 2012"; }
  void SyncColumnsToColCount();
  void RefreshColumnHeaders();
  void Loaded() override;

  // Column items as text: one block per item, written and read back.
  std::string SaveColumnsToStream() const;
  void LoadColumnsFromStream(const std::string& data);
  // "CP<i>" keys of an INI file: the position each column had when organised.
  bool SaveColumnPositions(const std::string& Key, const std::string& Section);
  void LoadColumnPositions(const std::string& Key, const std::string& Section);

  void InsertCols(int ColIndex, int CCount) override;
  void RemoveCols(int ColIndex, int CCount) override;
  void MoveColumn(int FromIndex, int ToIndex);
  // The grouped column's item waits in FSaveCol until the column comes back.
  void Group(int Colindex) override;
  void UnGroup() override;

  // Per-cell answers from the column item first.
  void DoGetCellColor(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TGridDrawState AState) override;
  void DoGetCellBorder(int ACol, int ARow, TCellBorders& Borders, TPen& APen) override;
  void DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) override;
  void DoGetFormat(int ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix) override;
  void GetCellEditorType(int ACol, int ARow, TEditorType& AEditor) override;
  void DoIsFixedCell(int ACol, int ARow, bool& IsFixed) override;
  void CanEditCell(int ACol, int ARow, bool& CanEdit) override;
  void DoIsPasswordCell(int ACol, int ARow, bool& IsPassword) override;
  bool DoHasComboBox(int ACol, int ARow) override;
  void GetCheckTrue(int ACol, int ARow, std::string& Value) override;
  void GetCheckFalse(int ACol, int ARow, std::string& Value) override;
  std::string GetColumnFloatFormat(int ACol, int ARow) override;
  std::string GetFormattedCell(int ACol, int ARow) override;
  TCellGraphic* GetCellGraphic(int ACol, int ARow) override;
  TCellGraphic* HiddenCellGraphic(int ACol, int ARow, TCellProperties* Props) override;
  TCellType GetCellType(int ACol, int ARow) override;
  bool BuildFilterList(int ACol) override;
  void GetCellDefaults(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                       TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                       TCellGradientDirection& GD) override;
  void ColumnHeadersChanged() override;
  void CellsBulkChanged() override;
  std::string GetCellEditMask(int ACol, int ARow) override;
  // A data column's limit is its item's, any other column's the grid's.
  int ColEditLimit(int ACol) override;
  // Widths found by sizing keep within the column's own limits.
  void DoUpdateColumnSize(int ACol, int& AWidth) override;
  void DoUpdateAutoColumnSize(int ACol, int& AWidth) override;
  // Whether a real cell can be edited now (the column grid's rule).
  bool CanEdit(int ACol, int ARow) {
    bool e = false;
    CanEditCell(ACol, ARow, e);
    return e;
  }
  // The items take the widths the user or code gave the displayed columns.
  void HandleColWidthsChanged();

  // Moves the current cell without the select check (for windows that place
  // the cursor themselves).
  void PlaceCurrentCell(int ACol, int ARow) { MoveColRow(ACol, ARow, true, false); }

  bool AutoFilterDisplay = false;
  TAfterColumnMovedEvent OnAfterColumnMoved;
  TFloatFormatEvent OnGetFloatFormat;
  // The choices the in-cell combo shows for the cell asked last.
  std::vector<std::string> ComboItemsOfLastCell;

 protected:
  void DefaultComboItems(std::vector<std::string>& Items) override { Items = ComboItemsOfLastCell; }
  bool IsNormalDescribed(int c, int r) const;
  // A described normal column, whatever the row.
  bool IsDescribedColumn(int c) const;
  // The shared graphic of a column's data check box (nil for other columns).
  TCellGraphic* ColumnCheckGraphic(int c);
  TGridColumnItem* ItemOf(int c) const;
  std::unique_ptr<TGridColumnCollection> FColumnCollection;
  std::unique_ptr<TGridColumnItem> FSaveCol;
  std::unique_ptr<TCellGraphic> FColCellGraphic;
  bool FColMoving = false;
  friend class TGridColumnItem;  // the column being moved and its saved copy
  friend class TGridColumnCollection;  // the column being moved and its saved copy
};
