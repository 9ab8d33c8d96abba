#pragma once
// The header band above the tree's rows: owns the columns, keeps its height
// within its limits, the main and the sort column, and spreads width changes
// over several columns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/tree/header_mouse_types.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/tree_messages.h"
#include "platform/gfx/graphics.h"

class TPopupMenu;
class TCustomImageList;
class TLTHeaderDragImage;

enum TLTHeaderOption : uint8_t {
  hoAutoResize,
  hoColumnResize,
  hoDblClickResize,
  hoDrag,
  hoHotTrack,
  hoOwnerDraw,
  hoRestrictDrag,
  hoShowHint,
  hoShowImages,
  hoShowSortGlyphs,
  hoVisible,
  hoAutoSpring,
  hoFullRepaintOnResize,
  hoDisableAnimatedResize,
  hoHeightResize,
  hoHeightDblClickResize,
  hoHeaderClickAutoSort,
  hoAutoColumnPopupMenu
};
using TLTHeaderOptions = TEnumSet<TLTHeaderOption, uint32_t>;
inline constexpr TLTHeaderOptions kDefaultHeaderOptions = TLTHeaderOptions::FromBits(522);

enum THeaderState : uint8_t {
  hsAutoSizing,
  hsDragging,
  hsDragPending,
  hsLoading,
  hsColumnWidthTracking,
  hsColumnWidthTrackPending,
  hsHeightTracking,
  hsHeightTrackPending,
  hsResizing,
  hsScaling,
  hsNeedScaling
};
using THeaderStates = TEnumSet<THeaderState, uint16_t>;
// While any of these is set the header owns the mouse.
inline constexpr THeaderStates kHeaderMouseStates{
    hsDragging,       hsDragPending,       hsColumnWidthTracking, hsColumnWidthTrackPending,
    hsHeightTracking, hsHeightTrackPending};

// No header is taller, whatever its limits (the default maximum height): the
// band is painted whole into a picture of its height, and its edges and the
// window's frame add the height to other sizes.
inline constexpr int kMaxHeaderHeight = 10000;

enum TLTHeaderStyle : uint8_t { hsThickButtons, hsFlatButtons, hsPlates };
enum TSmartAutoFitType : uint8_t { smaAllColumns, smaNoColumn, smaUseColumnOption };

// Percentage limits (0 = none) of the header height and the fixed columns' width.
class TLTFixedAreaConstraints {
 public:
  enum TIndex : uint8_t {
    MaxHeightPercentIndex,
    MaxWidthPercentIndex,
    MinHeightPercentIndex,
    MinWidthPercentIndex
  };
  uint8_t MaxHeightPercent() const { return FValues[MaxHeightPercentIndex]; }
  uint8_t MaxWidthPercent() const { return FValues[MaxWidthPercentIndex]; }
  uint8_t MinHeightPercent() const { return FValues[MinHeightPercentIndex]; }
  uint8_t MinWidthPercent() const { return FValues[MinWidthPercentIndex]; }
  // Values above 100 become 100.
  void SetConstraints(TIndex Index, uint8_t Value);
  void Assign(const TLTFixedAreaConstraints& Source);
  std::function<void()> OnChange;

 private:
  friend class TLTHeader;
  void Change() {
    if (OnChange) OnChange();
  }
  uint8_t FValues[4] = {0, 0, 0, 0};
};

class TLTHeader {
 public:
  explicit TLTHeader(TBaseLazyTree* AOwner);
  virtual ~TLTHeader();

  TBaseLazyTree* Treeview() const { return FOwner; }
  TLazyTreeColumns& Columns() { return *FColumns; }
  const TLazyTreeColumns& Columns() const { return *FColumns; }
  void SetColumns(const TLazyTreeColumns& Value) { FColumns->Assign(Value); }
  bool UseColumns() const { return FColumns->Count() > 0; }

  int Height() const { return FHeight; }
  // Kept within 0 .. kMaxHeaderHeight; with a window also within the limits below.
  void SetHeight(int Value);
  int DefaultHeight() const { return FDefaultHeight; }
  void SetDefaultHeight(int Value);
  int MinHeight() const { return FMinHeight; }
  void SetMinHeight(int Value);
  int MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int Value);
  TFont& Font() { return FFont; }
  void SetFont(const TFont& Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TLTHeaderOptions Options() const { return FOptions; }
  void SetOptions(TLTHeaderOptions Value);
  TLTHeaderStyle Style() const { return FStyle; }
  void SetStyle(TLTHeaderStyle Value);
  TColor Background() const { return FBackgroundColor; }
  void SetBackground(TColor Value);
  TColumnIndex AutoSizeIndex() const { return FAutoSizeIndex; }
  void SetAutoSizeIndex(TColumnIndex Value);
  // -1 without columns.
  TColumnIndex MainColumn() const;
  void SetMainColumn(TColumnIndex Value);
  TColumnIndex SortColumn() const { return FSortColumn; }
  void SetSortColumn(TColumnIndex Value);
  TSortDirection SortDirection() const { return FSortDirection; }
  void SetSortDirection(TSortDirection Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value) { FPopupMenu = Value; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  int SplitterHitTolerance() const { return FSplitterHitTolerance; }
  void SetSplitterHitTolerance(int Value) { FSplitterHitTolerance = Value; }
  TLTFixedAreaConstraints& FixedAreaConstraints() { return FFixedAreaConstraints; }
  void SetFixedAreaConstraints(const TLTFixedAreaConstraints& Value) { FFixedAreaConstraints.Assign(Value); }
  THeaderStates States() const { return FStates; }
  void IncludeState(THeaderState S) { FStates.Include(S); }
  void ExcludeState(THeaderState S) { FStates.Exclude(S); }

  bool AllowFocus(TColumnIndex ColumnIndex) const {
    return FColumns->IsValidColumn(ColumnIndex) &&
           FColumns->Items(ColumnIndex)->Options().Contains(coAllowFocus);
  }
  void AutoFitColumns(bool Animated = true, TSmartAutoFitType SmartAutoFitType = smaUseColumnOption,
                      int RangeStartCol = NoColumn, int RangeEndCol = NoColumn);
  int ResizeColumns(int ChangeBy, TColumnIndex RangeStartCol, TColumnIndex RangeEndCol,
                    TLTColumnOptions Options = {coVisible});
  void RestoreColumns();
  // Repaints a column's cell (the whole header without one).
  void Invalidate(TLazyTreeColumn* Column, bool ExpandToBorder = false);
  void RescaleHeader();
  void UpdateSpringColumns();
  // The tree's size changed: the auto-size column fills it, or the fixed area is re-limited.
  void HandleSize();
  void UpdateMainColumn();
  virtual void ScaleHeader(int M, int D);
  virtual void RecalculateHeader();
  virtual void Assign(const TLTHeader& Source);
  // The header with its columns as bytes (appended to Stream).
  virtual void SaveToStream(std::string& Stream) const;
  // A damaged or truncated stream is refused with the reason and changes nothing.
  virtual bool LoadFromStream(std::string_view Stream, std::string& Error);
  // The columns as the stored property "Columns" of a form description.
  virtual bool CanWriteColumns() const { return true; }
  std::string WriteColumns() const;
  // A damaged value or one whose positions are no proper order is refused
  // with the reason and changes nothing.
  bool ReadColumns(const std::string& Value, std::string& Error);

  // ---- the mouse (client points; a header point adds the height to y)
  // True when the message was consumed.
  virtual bool HandleMessage(TMessage& Message);
  virtual bool InHeader(TPoint P) const;
  // The rows -2 .. 1 around the band's lower edge.
  virtual bool InHeaderSplitterArea(TPoint P) const;
  // The column border at P (client point): sets the track index and point.
  virtual bool DetermineSplitterIndex(TPoint P);
  bool CanSplitterResize(TPoint P);
  // The column dragged now, its picture and where a drop would go.
  TLTHeaderDragImage& DragImage() { return *FDragImage; }
  TPoint TrackPoint() const { return FTrackPoint; }

  // Events raised with the header as sender.
  std::function<void(TLTHeader* Sender, TColumnIndex Column, TSmartAutoFitType& SmartAutoFitType,
                     bool& Allowed)>
      OnBeforeAutoFitColumn;
  std::function<void(TLTHeader* Sender, TColumnIndex Column)> OnAfterAutoFitColumn;
  std::function<void(TLTHeader* Sender, TSmartAutoFitType& SmartAutoFitType)> OnBeforeAutoFitColumns;
  std::function<void(TLTHeader* Sender)> OnAfterAutoFitColumns;

 protected:
  virtual bool DoBeforeAutoFitColumn(TColumnIndex Column, TSmartAutoFitType SmartAutoFitType);
  virtual void DoAfterAutoFitColumn(TColumnIndex Column);
  virtual void DoSetSortColumn(TColumnIndex Value);
  virtual void DoAfterColumnWidthTracking(TColumnIndex Column);
  virtual void DoAfterHeightTracking();
  virtual void DoBeforeColumnWidthTracking(TColumnIndex Column, TShiftState Shift);
  virtual void DoBeforeHeightTracking(TShiftState Shift);
  virtual void DoCanSplitterResize(TPoint P, bool& Allowed);
  virtual bool DoColumnWidthDblClickResize(TColumnIndex Column, TPoint P, TShiftState Shift);
  virtual bool DoColumnWidthTracking(TColumnIndex Column, TShiftState Shift, TPoint& TrackPoint, TPoint P);
  virtual TPopupMenu* DoGetPopupMenu(TColumnIndex Column, TPoint P);
  virtual bool DoHeightTracking(TPoint& P, TShiftState Shift);
  virtual bool DoHeightDblClickResize(TPoint& P, TShiftState Shift);

 private:
  friend class TLazyTreeColumns;
  friend class TLazyTreeColumn;
  void FontChanged();
  void FixedAreaConstraintsChanged();
  // Steps of the mouse handling (header_mouse.cpp).
  bool HandleHeaderMouseMove(TMessage& Message);
  bool ColumnSplitterHit(TPoint P);
  bool HeightSplitterHit(TPoint P);
  bool HandleButtonDown(TMessage& Message, TPoint P);
  bool HandleButtonUp(TMessage& Message, TPoint P);
  bool HandleDblClick(TMessage& Message, TPoint P);
  bool HandleRightButtonUp(TMessage& Message, TPoint P);
  bool HandleSetCursor(TMessage& Message);
  void HandleHover(TPoint P, TShiftState Shift, intptr_t ScreenLParam);
  bool CancelTracking(TMessage& Message);
  void PrepareDrag(TPoint P, TPoint Start);
  void DragTo(TPoint P);
  // The client point of a message (non-client messages carry screen points).
  TPoint MessagePoint(const TMessage& Message) const;
  bool TreeLoading() const;
  void SortTreeBySortColumn();
  bool HasWindow() const;

  TBaseLazyTree* FOwner;
  std::unique_ptr<TLazyTreeColumns> FColumns;
  int FHeight = 19;
  TFont FFont;
  bool FParentFont = false;
  TLTHeaderOptions FOptions = kDefaultHeaderOptions;
  TLTHeaderStyle FStyle = hsThickButtons;
  TColor FBackgroundColor = clBtnFace;
  TColumnIndex FAutoSizeIndex = 0;
  TPopupMenu* FPopupMenu = nullptr;
  TColumnIndex FMainColumn = NoColumn;
  int FMaxHeight = 10000, FMinHeight = 10, FDefaultHeight = 19;
  TLTFixedAreaConstraints FFixedAreaConstraints;
  TCustomImageList* FImages = nullptr;
  int FSplitterHitTolerance = 8;
  TColumnIndex FSortColumn = NoColumn;
  TSortDirection FSortDirection = sdAscending;
  int FLastWidth = 0;
  THeaderStates FStates;
  TPoint FDragStart{}, FTrackStart{}, FTrackPoint{};
  // The keys held with the message being handled.
  TShiftState FMessageShift = 0;
  std::unique_ptr<TLTHeaderDragImage> FDragImage;
};
