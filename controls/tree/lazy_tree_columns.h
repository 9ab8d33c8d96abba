#pragma once
// The columns of the tree's header. A column's index is its place in the
// collection; its display slot is a separate position, kept in a permutation
// array, so moving a column never renumbers the others.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/tree/lazy_tree_paint_types.h"
#include "controls/tree/lazy_tree_types.h"
#include "controls/tree/stored_properties.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/types.h"

class TBaseLazyTree;
class TLTHeader;
class TLTStreamReader;
class TLazyTreeColumns;
class TLTHeaderPopupMenu;

using TColumnPosition = uint32_t;

enum TLTColumnOption : uint8_t {
  coAllowClick,
  coDraggable,
  coEnabled,
  coParentBidiMode,
  coParentColor,
  coResizable,
  coShowDropMark,
  coVisible,
  coAutoSpring,
  coFixed,
  coSmartResize,
  coAllowFocus,
  coDisableAnimatedResize,
  coWrapCaption,
  coUseCaptionAlignment,
  coEditable
};
using TLTColumnOptions = TEnumSet<TLTColumnOption, uint16_t>;
inline constexpr TLTColumnOptions kDefaultColumnOptions = TLTColumnOptions::FromBits(0x88FF);

enum TLazyTreeColumnStyle : uint8_t { vsText, vsOwnerDraw };
// Scoped: the buttons have layouts of the same names.
enum class TLTHeaderColumnLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TSortDirection : uint8_t { sdAscending, sdDescending };

class TLazyTreeColumn {
 public:
  explicit TLazyTreeColumn(TLazyTreeColumns* Collection);
  virtual ~TLazyTreeColumn() = default;

  TLazyTreeColumns* Owner() const { return FOwner; }
  TColumnIndex Index() const;

  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  // Scrolled unless the column is visible and fixed.
  int Left() const;
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  int LastWidth() const { return FLastWidth; }
  TColumnPosition Position() const { return FPosition; }
  void SetPosition(TColumnPosition Value);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  TLazyTreeColumnStyle Style() const { return FStyle; }
  void SetStyle(TLazyTreeColumnStyle Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  TLTHeaderColumnLayout Layout() const { return FLayout; }
  void SetLayout(TLTHeaderColumnLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  TLTColumnOptions Options() const { return FOptions; }
  void SetOptions(TLTColumnOptions Value);
  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t Value) { FTag = Value; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Alignment unless coUseCaptionAlignment is on.
  TAlignment CaptionAlignment() const;
  void SetCaptionAlignment(TAlignment Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  const std::string& CaptionText() const { return FCaptionText; }
  void SetCaptionText(const std::string& Value) { FCaptionText = Value; }
  bool CheckBox() const { return FCheckBox; }
  void SetCheckBox(bool Value);
  TCheckType CheckType() const { return FCheckType; }
  void SetCheckType(TCheckType Value);
  TCheckState CheckState() const { return FCheckState; }
  void SetCheckState(TCheckState Value);
  TSortDirection DefaultSortDirection() const { return FDefaultSortDirection; }
  void SetDefaultSortDirection(TSortDirection Value) { FDefaultSortDirection = Value; }
  bool BonusPixel() const { return FBonusPixel; }
  void SetBonusPixel(bool Value) { FBonusPixel = Value; }
  float SpringRest() const { return FSpringRest; }
  void SetSpringRest(float Value) { FSpringRest = Value; }
  // Where the glyph or check box was last painted (header coordinates).
  const TRect& ImageRect() const { return FImageRect; }
  bool HasImage() const { return FHasImage; }
  void SetImageRect(const TRect& R, bool Has) {
    FImageRect = R;
    FHasImage = Has;
  }

  // The header cell in window coordinates, unscrolled.
  TRect GetRect() const;
  void GetAbsoluteBounds(int& ALeft, int& ARight) const {
    ALeft = FLeft;
    ARight = FLeft + FWidth;
  }
  int AbsoluteLeft() const { return FLeft; }
  void ParentBiDiModeChanged();
  void ParentColorChanged();
  void RestoreLastWidth();
  bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
  // The caption a collection editor shows.
  std::string EditorCaption() const;

  virtual void Assign(const TLazyTreeColumn& Source);
  virtual bool Equals(const TLazyTreeColumn& Other) const;
  // Where glyph, sort glyph and caption go in a cell of the size of Client.
  void ComputeHeaderLayout(TCanvas& Canvas, const TRect& Client, bool ShowHeaderGlyph, bool ShowSortGlyph,
                           TPoint& GlyphPos, TPoint& SortGlyphPos, TSize& SortGlyphSize, TRect& TextBounds,
                           unsigned DrawFormat);
  virtual void SaveToStream(std::string& Stream) const;
  // The reader was checked beforehand: every value is there.
  virtual void LoadFromStream(TLTStreamReader& Reader, int Version);
  // The properties a form description keeps: those that differ from their
  // defaults, always the position, "WideText" and "WideHint" when not empty.
  virtual void WriteStoredProperties(TStoredProperties& Properties) const;
  // Unknown names and values that cannot be read are passed over.
  virtual void ReadStoredProperty(const std::string& Name, const std::string& Value);

 protected:
  void Changed();
  // Stores a changed value and reports the change.
  template <typename T>
  void Store(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }

 private:
  friend class TLazyTreeColumns;
class TLTHeaderPopupMenu;
  friend class TLTHeader;
  TBaseLazyTree* Tree() const;
  TLTHeader* Header() const;

  TLazyTreeColumns* FOwner;
  std::string FText, FHint;
  int FLeft = 0;
  int FWidth = 50;
  TColumnPosition FPosition = 0;
  int FMinWidth = 10, FMaxWidth = 10000;
  TLazyTreeColumnStyle FStyle = vsText;
  int FImageIndex = -1;
  TBiDiMode FBiDiMode = bdLeftToRight;
  TLTHeaderColumnLayout FLayout = TLTHeaderColumnLayout::blGlyphLeft;
  int FMargin = 4, FSpacing = 3;
  TLTColumnOptions FOptions = kDefaultColumnOptions;
  intptr_t FTag = 0;
  TAlignment FAlignment = taLeftJustify, FCaptionAlignment = taLeftJustify;
  int FLastWidth = 50;
  TColor FColor = clWindow;
  bool FBonusPixel = false;
  float FSpringRest = 0;
  std::string FCaptionText;
  bool FCheckBox = false;
  TCheckType FCheckType = ctCheckBox;
  TCheckState FCheckState = csUncheckedNormal;
  TRect FImageRect{};
  bool FHasImage = false;
  TSortDirection FDefaultSortDirection = sdAscending;
};

using TColumnsArray = std::vector<TLazyTreeColumn*>;

class TLazyTreeColumns {
 public:
  explicit TLazyTreeColumns(TLTHeader* AOwner);
  virtual ~TLazyTreeColumns();

  TLTHeader* Header() const { return FHeader; }
  TBaseLazyTree* Tree() const;
  TLazyTreeColumn* Add();
  int Count() const { return int(FItems.size()); }
  TLazyTreeColumn* Items(TColumnIndex Index) const { return FItems[size_t(Index)].get(); }
  TLazyTreeColumn* operator[](TColumnIndex Index) const { return Items(Index); }
  // Deletes one column, keeping the indexes that point behind it right.
  void Delete(TColumnIndex Index);
  void Clear();
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  int DefaultWidth() const { return FDefaultWidth; }
  void SetDefaultWidth(int Value) { FDefaultWidth = Value; }
  bool IsValidColumn(TColumnIndex Column) const { return Column >= 0 && Column < Count(); }

  TColumnIndex ColumnFromPosition(TPoint P, bool Relative = true) const;
  TColumnIndex ColumnFromPosition(TColumnPosition PositionIndex) const;
  TColumnIndex GetColumnAndBounds(TPoint P, int& ColumnLeft, int& ColumnRight, bool Relative = true) const;
  void GetColumnBounds(TColumnIndex Column, int& ALeft, int& ARight) const;
  int TotalWidth() const;
  int GetVisibleFixedWidth() const;
  int GetScrollWidth() const;
  TColumnsArray GetVisibleColumns() const;

  TColumnIndex GetFirstColumn() const;
  TColumnIndex GetNextColumn(TColumnIndex Column) const;
  TColumnIndex GetPreviousColumn(TColumnIndex Column) const;
  TColumnIndex GetFirstVisibleColumn(bool ConsiderAllowFocus = false) const;
  TColumnIndex GetLastVisibleColumn(bool ConsiderAllowFocus = false) const;
  TColumnIndex GetNextVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus = false) const;
  TColumnIndex GetPreviousVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus = false) const;

  void AnimatedResize(TColumnIndex Column, int NewWidth);
  void AdjustAutoSize(TColumnIndex CurrentIndex = NoColumn, bool Force = false);
  void UpdatePositions(bool Force = false);
  void FixPositions();
  void ArrangeForBiDi(bool RightToLeft);
  const std::vector<TColumnIndex>& PositionToIndex() const { return FPositionToIndex; }
  bool NeedPositionsFix() const { return FNeedPositionsFix; }

  void Assign(const TLazyTreeColumns& Source);
  bool Equals(const TLazyTreeColumns& Other) const;
  void SaveToStream(std::string& Stream) const;
  void LoadFromStream(TLTStreamReader& Reader, int Version);

  // Paints the part R of the band (band coordinates) scrolled by HOffset into
  // Target at R, through the off-screen header bitmap.
  virtual void PaintHeader(TCanvas& Target, const TRect& R, int HOffset);
  // Paints the columns lying in R onto TargetCanvas with R's top-left at Target.
  virtual void PaintHeader(TCanvas& TargetCanvas, TRect R, TPoint Target, int RTLOffset = 0);
  const TBitmap& HeaderBitmap() const { return FHeaderBitmap; }

  // ---- the mouse (client points)
  bool CanSplitterResize(TPoint P, TColumnIndex Column);
  // The column under P becomes the hot one; false when unchanged.
  bool DetermineHoverIndex(TPoint P);
  // The clickable column under P becomes the pressed one.
  void DetermineDownIndex(TPoint P);
  virtual void HandleClick(TPoint P, TMouseButton Button, bool Force, bool DblClick);
  // The menu a right click on the header made (hoAutoColumnPopupMenu).
  TLTHeaderPopupMenu* ColumnPopupMenu() const { return FColumnPopupMenu.get(); }

  // Mouse bookkeeping (hot, pressed, tracked and clicked column).
  TColumnIndex HoverIndex = NoColumn;
  TColumnIndex DownIndex = NoColumn;
  TColumnIndex TrackIndex = NoColumn;
  TColumnIndex ClickIndex = NoColumn;
  bool CheckBoxHit = false;
  TColumnIndex DragIndex = NoColumn;
  TColumnIndex DropTarget = NoColumn;
  bool DropBefore = false;

 protected:
  // The class of new columns (a tree may use its own).
  virtual std::unique_ptr<TLazyTreeColumn> NewColumn() { return std::make_unique<TLazyTreeColumn>(this); }

 private:
  friend class TLazyTreeColumn;
  friend class TLTHeader;
  void SyncPositionArray();
  void MovePosition(TLazyTreeColumn* Column, TColumnPosition NewPosition);
  void RemovePositionEntry(TColumnIndex Index);
  // Every change of a column or of the whole collection (Item null).
  void Update(TLazyTreeColumn* Item);
  int StartOffset(const TPoint& P, bool Relative) const;
  void DrawCaption(TCanvas& Canvas, const std::string& Caption, bool Wrap, unsigned DrawFormat, bool Hot,
                   bool Enabled, TRect Bounds);

  TLTHeader* FHeader;
  std::vector<std::unique_ptr<TLazyTreeColumn>> FItems;
  std::vector<TColumnIndex> FPositionToIndex;
  TBitmap FHeaderBitmap;
  int FDefaultWidth = 50;
  int FUpdateCount = 0;
  bool FNeedPositionsFix = false;
  bool FClearing = false;
  std::unique_ptr<TLTHeaderPopupMenu> FColumnPopupMenu;
};
