#pragma once
// TBaseLazyTree: the tree view control. Every item is a small record
// (TLazyNode) under a hidden root; the application's data lives right
// behind it and everything else is asked through events when the tree first
// needs it. The memory, the sums and the walks are separate units
// (model/); this class binds them to the control, its options and events.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "controls/tree/clipboard_format_registry.h"
#include "controls/tree/edit_link.h"
#include "controls/tree/header_mouse_types.h"
#include "controls/tree/header_paint.h"
#include "controls/tree/lazy_tree_colors.h"
#include "controls/tree/lazy_tree_options.h"
#include "controls/tree/lazy_tree_paint_types.h"
#include "controls/tree/lazy_tree_types.h"
#include "controls/tree/model/lazy_node.h"
#include "controls/tree/model/node_store.h"
#include "controls/tree/model/node_sums.h"
#include "controls/tree/model/node_walk.h"
#include "controls/tree/model/position_cache.h"
#include "controls/tree/model/tree_errors.h"
#include "controls/tree/scroll_bar_options.h"
#include "controls/tree/stored_properties.h"
#include "controls/tree/style_hook.h"
#include "controls/tree/tree_class.h"
#include "controls/tree/tree_data_object.h"
#include "controls/tree/tree_messages.h"
#include "controls/tree/tree_hint_window.h"
#include "controls/tree/tree_stream.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/form.h"
#include "platform/ui/hint_window.h"
#include "platform/ui/menus.h"

enum TLazyTreeState : uint8_t {
  tsCancelHintAnimation,
  tsChangePending,
  tsCheckPropagation,
  tsCollapsing,
  tsToggleFocusedSelection,
  tsClearPending,
  tsClipboardFlushing,
  tsCopyPending,
  tsCutPending,
  tsDrawSelPending,
  tsDrawSelecting,
  tsEditing,
  tsEditPending,
  tsExpanding,
  tsNodeHeightTracking,
  tsNodeHeightTrackPending,
  tsHint,
  tsInAnimation,
  tsIncrementalSearching,
  tsIncrementalSearchPending,
  tsIterating,
  tsKeyCheckPending,
  tsLeftButtonDown,
  tsLeftDblClick,
  tsMouseCheckPending,
  tsMiddleButtonDown,
  tsMiddleDblClick,
  tsNeedRootCountUpdate,
  tsOLEDragging,
  tsOLEDragPending,
  tsPainting,
  tsRightButtonDown,
  tsRightDblClick,
  tsPopupMenuShown,
  tsScrolling,
  tsScrollPending,
  tsSizing,
  tsStopValidation,
  tsStructureChangePending,
  tsSynchMode,
  tsThumbTracking,
  tsToggling,
  tsUpdateHiddenChildrenNeeded,
  tsUpdating,
  tsUseCache,
  tsUserDragObject,
  tsUseThemes,
  tsValidating,
  tsPreviouslySelectedLocked,
  tsValidationNeeded,
  tsVCLDragging,
  tsVCLDragPending,
  tsVCLDragFinished,
  tsWheelPanning,
  tsWheelScrolling,
  tsWindowCreating,
  tsUseExplorerTheme
};
using TLazyTreeStates = TEnumSet<TLazyTreeState, uint64_t>;

using TBorderStyle = TFormBorderStyle;

// What the hint-show message carries: the platform's hint text and information.
struct TLTHintShowArgs {
  std::string* HintStr = nullptr;
  THintInfo* Info = nullptr;
};

enum TLTUpdateState : uint8_t { usBegin, usBeginSynch, usSynch, usUpdate, usEnd, usEndSynch };

enum TDragMode : uint8_t { dmManual, dmAutomatic };
enum TDragKind : uint8_t { dkDrag, dkDock };
enum TBevelKind : uint8_t { bkNone, bkTile, bkSoft, bkFlat };
enum TBevelEdge : uint8_t { beLeft, beTop, beRight, beBottom };
using TBevelEdges = TEnumSet<TBevelEdge, uint8_t>;
enum TScalingFlag : uint8_t { sfLeft, sfTop, sfWidth, sfHeight, sfFont };
using TScalingFlags = TEnumSet<TScalingFlag, uint8_t>;
enum TOperation : uint8_t { opInsert, opRemove };
enum TScrollDirection : uint8_t { sdLeft, sdUp, sdRight, sdDown };
using TScrollDirections = TEnumSet<TScrollDirection, uint8_t>;

// The window's styles as the tree chooses them before its window is made.
struct TCreateParams {
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  uint32_t WindowClassStyle = 0;
};

// An item of the common tree-view protocol (the item handle is the node).
struct TTVItem {
  uint32_t Mask = 0;
  PLazyNode Item = nullptr;
  uint32_t State = 0, StateMask = 0;
  char* Text = nullptr;
  int TextMax = 0;
  int Image = -1, SelectedImage = -1;
  int Children = 0;
  intptr_t Param = 0;
};

class TBaseLazyTree;
class TLTHeader;
class TLazyTreeColumn;
class TPrinter;
class TTimer;
enum TSortDirection : uint8_t;  // with the columns
class TLTLazyNodeEnumeration;
class IAccessible;
class TLTDragImage;
// The platform's standard edit actions.
enum TLTEditAction : uint8_t { eaSelectAll, eaCopy, eaCut, eaPaste, eaDelete };

using TLTInitNodeEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode ParentNode, PLazyNode Node,
                                            TLazyNodeInitStates& InitialStates)>;
using TLTInitChildrenEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, uint32_t& ChildCount)>;
using TLTFreeNodeEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node)>;
using TLTChangeEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node)>;
using TLTChangingEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, bool& Allowed)>;
using TLTMeasureItemEvent =
    std::function<void(TBaseLazyTree* Sender, TCanvas* TargetCanvas, PLazyNode Node, int& NodeHeight)>;
using TLTGetNodeDataSizeEvent = std::function<void(TBaseLazyTree* Sender, int& NodeDataSize)>;
using TLTStructureChangeEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TChangeReason Reason)>;
using TLTStateChangeEvent =
    std::function<void(TBaseLazyTree* Sender, TLazyTreeStates Enter, TLazyTreeStates Leave)>;
using TLTUpdatingEvent = std::function<void(TBaseLazyTree* Sender, TLTUpdateState State)>;
using TLTNodeMovingEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode Node, PLazyNode Target, bool& Allowed)>;
using TLTNodeMovedEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node)>;
using TLTNodeCopyingEvent = TLTNodeMovingEvent;
using TLTNodeCopiedEvent = TLTNodeMovedEvent;
using TLTCompareEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node1, PLazyNode Node2,
                                           TColumnIndex Column, int& Result)>;
using TLTFocusChangingEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode OldNode, PLazyNode NewNode, TColumnIndex OldColumn,
                       TColumnIndex NewColumn, bool& Allowed)>;
using TLTFocusChangeEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column)>;
using TLTSelectionEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node)>;
using TLTCheckChangingEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TCheckState& NewState, bool& Allowed)>;
using TLTNodeClickEvent = std::function<void(TBaseLazyTree* Sender, const THitInfo& HitInfo)>;
using TLTColumnClickEvent = std::function<void(TBaseLazyTree* Sender, TColumnIndex Column, TShiftState Shift)>;
using TLTHotNodeChangeEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode OldNode, PLazyNode NewNode)>;
using TLTKeyActionEvent =
    std::function<void(TBaseLazyTree* Sender, uint16_t& CharCode, TShiftState& Shift, bool& DoDefault)>;
using TLTGetCursorEvent = std::function<void(TBaseLazyTree* Sender, TCursor& Cursor)>;
using TLTPopupEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column,
                                         const TPoint& P, bool& AskParent, TPopupMenu*& PopupMenu)>;
using TLTHelpContextEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column, int& HelpContext)>;
using TLTCanSplitterResizeNodeEvent =
    std::function<void(TBaseLazyTree* Sender, TPoint P, PLazyNode Node, TColumnIndex Column, bool& Allowed)>;
using TLTNodeHeightTrackingEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column, TShiftState Shift,
                       TPoint& TrackPoint, TPoint P, bool& Allowed)>;
using TLTNodeHeightDblClickResizeEvent = std::function<void(
    TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column, TShiftState Shift, TPoint P, bool& Allowed)>;
using TLTDragAllowedEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column, bool& Allowed)>;
using TLTScrollBarShowEvent = std::function<void(TBaseLazyTree* Sender, int Bar, bool Show)>;

class TBaseLazyTree : public TCustomControl, private TWalkHooks {
 public:
  explicit TBaseLazyTree(TWinControl* AParent = nullptr);
  ~TBaseLazyTree() override;

  // ---- node model
  virtual const char* ClassName() const { return "TBaseLazyTree"; }
  PLazyNode RootNode() const { return FRoot; }
  int NodeDataSize() const { return FStore.DataSize(); }
  void SetNodeDataSize(int Value);
  uint32_t RootNodeCount() const { return FRoot->ChildCount; }
  void SetRootNodeCount(uint32_t Value);
  uint32_t DefaultNodeHeight() const { return FDefaultNodeHeight; }
  void SetDefaultNodeHeight(uint32_t Value);
  // Every node the tree has (every child record is made first).
  uint32_t TotalCount();
  uint32_t VisibleCount() const { return FVisibleCount; }
  TLazyTreeStates TreeStates() const { return FStates; }
  uint32_t UpdateCount() const { return FUpdateCount; }
  uint32_t BottomSpace() const { return FBottomSpace; }
  void SetBottomSpace(uint32_t Value);
  // The content height.
  uint32_t RangeY() const { return FRangeY; }

  TCustomLazyTreeOptions& TreeOptions();
  void SetTreeOptions(const TCustomLazyTreeOptions& Value) { TreeOptions().Assign(Value); }
  // The class the clipboard format registry knows this tree by.
  virtual const TTreeClassInfo& TreeClass() const { return kBaseLazyTreeClass; }

  // ---- sub-objects and tree properties
  TLTColors& Colors() { return *FColors; }
  void SetColors(const TLTColors& Value) { FColors->Assign(Value); }
  TScrollBarOptions& ScrollBarOptions() { return *FScrollBarOptions; }
  void SetScrollBarOptions(const TScrollBarOptions& Value) { FScrollBarOptions->Assign(Value); }
  TClipboardFormats& ClipboardFormats() { return *FClipboardFormats; }
  // Names the registry does not know for this tree's class are dropped.
  void SetClipboardFormats(const std::vector<std::string>& Value) { FClipboardFormats->Assign(Value); }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  uint32_t AnimationDuration() const { return FAnimationDuration; }
  void SetAnimationDuration(uint32_t Value);
  const TBitmap& Background() const { return FBackground; }
  void SetBackground(const TBitmap& Value);
  int BackgroundOffsetX() const { return FBackgroundOffsetX; }
  int BackgroundOffsetY() const { return FBackgroundOffsetY; }
  // Index 0 is X, 1 is Y.
  void SetBackgroundOffset(int Index, int Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TLTButtonFillMode ButtonFillMode() const { return FButtonFillMode; }
  void SetButtonFillMode(TLTButtonFillMode Value);
  TLTButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TLTButtonStyle Value);
  TCheckImageKind CheckImageKind() const { return FCheckImageKind; }
  void SetCheckImageKind(TCheckImageKind Value);
  TCustomImageList* CustomCheckImages() const { return FCustomCheckImages; }
  void SetCustomCheckImages(TCustomImageList* Value);
  // The list the check controls are drawn from.
  TCustomImageList* CheckImages() const { return FCheckImages; }
  bool DoubleBuffered() const { return true; }
  void SetDoubleBuffered(bool) {}
  const std::string& EmptyListMessage() const { return FEmptyListMessage; }
  void SetEmptyListMessage(const std::string& Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* StateImages() const { return FStateImages; }
  void SetStateImages(TCustomImageList* Value);
  // What a linked image list calls after a change of its pictures.
  void ImageListChanged();
  TLTIncrementalSearch IncrementalSearch() const { return FIncrementalSearch; }
  void SetIncrementalSearch(TLTIncrementalSearch Value);
  uint32_t Indent() const { return FIndent; }
  void SetIndent(uint32_t Value);
  TLTLineMode LineMode() const { return FLineMode; }
  void SetLineMode(TLTLineMode Value);
  TLTLineStyle LineStyle() const { return FLineStyle; }
  void SetLineStyle(TLTLineStyle Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  TLTNodeAlignment NodeAlignment() const { return FNodeAlignment; }
  void SetNodeAlignment(TLTNodeAlignment Value);
  uint32_t SelectionCurveRadius() const { return FSelectionCurveRadius; }
  void SetSelectionCurveRadius(uint32_t Value);
  int TextMargin() const { return FTextMargin; }
  void SetTextMargin(int Value);
  int CutCopyCount();
  // The header band with its columns.
  TLTHeader& Header() { return *FHeader; }
  const TLTHeader& Header() const { return *FHeader; }
  void SetHeader(const TLTHeader& Value);
  TFont& HeaderFont();

  // Settings without side effects (defaults as a new tree has them).
  TDragOperations DragOperations{doCopy, doMove};
  TCursor HotCursor = crDefault;
  TLTDragImageKind DragImageKind = diComplete;
  THintAnimationType HintAnimation = hatSystemDefault;
  uint8_t SelectionBlendFactor = 128;
  uint32_t AutoExpandDelay = 1000;
  uint32_t AutoScrollDelay = 1000;
  uint32_t AutoScrollInterval = 1;
  TLTNodeAttachMode DefaultPasteMode = amAddChildLast;
  TLTDragType DragType = dtOLE;
  int DragHeight = 350;
  int DragWidth = 200;
  uint32_t EditDelay = 1000;
  uint32_t IncrementalSearchTimeout = 1000;
  TLTSearchStart IncrementalSearchStart = ssFocusedNode;
  TLTSearchDirection IncrementalSearchDirection = sdForward;
  TLTHintMode HintMode = hmDefault;
  // Owner-drawn hints: the kind per cell, the size the application wants and its drawing.
  std::function<void(TBaseLazyTree* Sender, TCanvas& HintCanvas, PLazyNode Node, const TRect& R,
                     TColumnIndex Column)>
      OnDrawHint;
  std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column, TRect& R)> OnGetHintSize;
  std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column, TLTHintKind& Kind)>
      OnGetHintKind;
  void DoDrawHint(TCanvas& Canvas, PLazyNode Node, TRect R, TColumnIndex Column);
  virtual void DoGetHintSize(PLazyNode Node, TColumnIndex Column, TRect& R);
  TLTHintKind DoGetHintKind(PLazyNode Node, TColumnIndex Column);
  virtual TLTHintKind GetDefaultHintKind() const { return vhkText; }
  // The mouse rests on the tree: the hint-show message decides what shows.
  bool HintShow(std::string& HintStr, THintInfo& Info) override;
  // A node's hint and its tooltip (the cut-off text): the control's hint here.
  virtual std::string DoGetNodeHint(PLazyNode Node, TColumnIndex Column,
                                    TLTTooltipLineBreakStyle& LineBreakStyle);
  virtual std::string DoGetNodeTooltip(PLazyNode Node, TColumnIndex Column,
                                       TLTTooltipLineBreakStyle& LineBreakStyle);
  // Makes the window of the tree's hints; empty leaves them to the application's window.
  using TLTHintWindowClass = std::function<TLazyTreeHintWindow*()>;
  virtual TLTHintWindowClass GetHintWindowClass();
  // The part of the client area in which the shown hint stays valid.
  const TRect& LastHintRect() const { return FLastHintRect; }
  // Where the pointer was last seen over the tree (client coordinates).
  TPoint LastPointerPos() const { return FLastPointerPos; }
  // The text the incremental search matched so far.
  const std::string& SearchBuffer() const { return FSearchBuffer; }
  std::function<void(TBaseLazyTree* Sender, PLazyNode Node, const std::string& SearchText, int& Result)>
      OnIncrementalSearch;
  TLTDrawSelectionMode DrawSelectionMode = smDottedRectangle;
  bool WantTabs = false;
  // Milliseconds a change report waits for more changes (0: at once).
  uint32_t ChangeDelay = 0;

  // ---- window
  // Between BeginLoading and Loaded (a tree read from a form).
  bool IsLoading() const { return FLoading; }
  bool HandleAllocated() const { return !FDestroying; }
  // The number of times the window was made again (border, scroll bars).
  uint32_t RecreateCount() const { return FRecreateCount; }
  virtual void RecreateWnd();
  void RedrawFrame() { Invalidate(); }
  void ReleaseEditLink();
  // Builds the expand buttons (NeedButtons) and the line brush (NeedLines)
  // for the current look.
  virtual void PrepareButtonBitmaps(bool NeedButtons, bool NeedLines);
  bool IsOleDropTarget() const { return FOleDropTarget; }
  // Kills one of the tree's numbered timers.
  void StopTimer(int ID);
  // NoColumn without header columns.
  TColumnIndex MainColumn() const;
  // A column's width changed (NoColumn: several at once).
  virtual void DoColumnResize(TColumnIndex Column);
  virtual void MainColumnChanged();
  std::function<void(TLTHeader* Sender, TColumnIndex Column)> OnColumnResize;
  // Owner drawing of header cells: whole cells, or chosen elements of them.
  TLTHeaderPaintEvent OnHeaderDraw;
  TLTHeaderPaintQueryElementsEvent OnHeaderDrawQueryElements;
  TLTAdvancedHeaderPaintEvent OnAdvancedHeaderDraw;
  // The mouse in the header band (Sender is the header; points are header points).
  TLTHeaderClickEvent OnHeaderClick, OnHeaderDblClick;
  TLTHeaderMouseEvent OnHeaderMouseDown, OnHeaderMouseUp;
  TLTHeaderMouseMoveEvent OnHeaderMouseMove;
  TLTHeaderDraggingEvent OnHeaderDragging;
  TLTHeaderDraggedEvent OnHeaderDragged;
  TLTHeaderDraggedOutEvent OnHeaderDraggedOut;
  TLTGetHeaderCursorEvent OnGetHeaderCursor;
  std::function<void(TBaseLazyTree* Sender, TColumnIndex Column, bool Visible)> OnColumnVisibilityChanged;
  TLTColumnNotifyShiftEvent OnBeforeColumnWidthTracking;
  TLTColumnWidthTrackingEvent OnColumnWidthTracking;
  TLTHeaderNotifyColumnEvent OnAfterColumnWidthTracking;
  TLTHeaderShiftEvent OnBeforeHeaderHeightTracking;
  TLTHeaderHeightTrackingEvent OnHeaderHeightTracking, OnHeaderHeightDblClickResize;
  TLTHeaderNotifyEvent OnAfterHeaderHeightTracking;
  TLTCanSplitterResizeColumnEvent OnCanSplitterResizeColumn;
  TLTCanSplitterResizeHeaderEvent OnCanSplitterResizeHeader;
  TLTColumnWidthDblClickResizeEvent OnColumnWidthDblClickResize;
  // The column's check box takes its next state (a click on it in the header).
  void UpdateColumnCheckState(TLazyTreeColumn* Column);
  void DoColumnVisibilityChanged(TColumnIndex Column, bool Visible);
  // The horizontal scroll position as a positive distance: the content
  // hidden left of the client area.
  int EffectiveOffsetX() const { return FEffectiveOffsetX; }
  // Right to left, OffsetX counts the content hidden right of the client
  // area (0 shows where the rows start); these turn it into the effective
  // offset and back, and give OffsetX after the content moves Dx to the right.
  int EffectiveOffsetOf(int OffsetX) const;
  int OffsetXOf(int EffectiveOffset) const;
  int OffsetXMovedBy(int Dx) const;
  void SetFocusedColumn(TColumnIndex Value);

  uint32_t ChildCount(PLazyNode Node) const { return Node ? Node->ChildCount : FRoot->ChildCount; }
  virtual void SetChildCount(PLazyNode Node, uint32_t NewChildCount);
  void SetNodeData(PLazyNode Node, void* UserData);
  void SetNodeData(PLazyNode Node, IInterface* UserData);
  void SetNodeData(PLazyNode Node, std::nullptr_t) { SetNodeData(Node, static_cast<void*>(nullptr)); }
  void* GetNodeData(PLazyNode Node);
  template <typename T>
  T* GetNodeData(PLazyNode Node) {
    return static_cast<T*>(GetNodeData(Node));
  }
  IInterface* GetNodeDataInterface(PLazyNode Node);
  void InitRecursive(PLazyNode Node, uint32_t Levels = ~0u, bool VisibleOnly = true);
  int CompareNodePositions(PLazyNode Node1, PLazyNode Node2, bool ConsiderChildrenAbove = false);
  uint32_t GetNodeHeight(PLazyNode Node);

  // ---- node properties
  bool GetVisible(PLazyNode Node);
  void SetVisible(PLazyNode Node, bool Value);
  using TCustomControl::SetVisible;
  bool GetFiltered(PLazyNode Node) const { return Node->States.Contains(vsFiltered); }
  void SetFiltered(PLazyNode Node, bool Value);
  bool GetExpanded(PLazyNode Node) const { return Node && Node->States.Contains(vsExpanded); }
  void SetExpanded(PLazyNode Node, bool Value);
  bool GetHasChildren(PLazyNode Node) const { return (Node ? Node : FRoot)->States.Contains(vsHasChildren); }
  void SetHasChildren(PLazyNode Node, bool Value);
  bool GetChildrenInitialized(PLazyNode Node) const {
    return !(Node->States.Contains(vsHasChildren) && Node->ChildCount == 0);
  }
  bool GetDisabled(PLazyNode Node) const { return Node && Node->States.Contains(vsDisabled); }
  void SetDisabled(PLazyNode Node, bool Value);
  bool GetMultiline(PLazyNode Node) const {
    return Node && Node != FRoot && Node->States.Contains(vsMultiline);
  }
  void SetMultiline(PLazyNode Node, bool Value);
  void SetNodeHeight(PLazyNode Node, uint32_t Value);
  PLazyNode GetNodeParent(PLazyNode Node) const {
    return Node && Node->Parent != FRoot ? Node->Parent : nullptr;
  }
  void SetNodeParent(PLazyNode Node, PLazyNode Value);
  bool GetFullyVisible(PLazyNode Node) const;
  void SetFullyVisible(PLazyNode Node, bool Value);
  bool GetVisiblePath(PLazyNode Node) const;
  void SetVisiblePath(PLazyNode Node, bool Value);
  uint8_t GetVerticalAlignment(PLazyNode Node) const { return Node->Align; }
  void SetVerticalAlignment(PLazyNode Node, uint8_t Value);
  bool GetSelected(PLazyNode Node) const { return Node && Node->States.Contains(vsSelected); }
  void SetSelected(PLazyNode Node, bool Value);
  TCheckState GetCheckState(PLazyNode Node) const { return TCheckState(Node->CheckState); }
  TCheckType GetCheckType(PLazyNode Node) const { return TCheckType(Node->CheckType); }
  void SetCheckState(PLazyNode Node, TCheckState Value);
  void SetCheckType(PLazyNode Node, TCheckType Value);
  void SetCheckStateForAll(TCheckState aCheckState, bool pSelectedOnly, bool pExcludeDisabled);
  int CheckedCount();
  void ToggleNode(PLazyNode Node);

  PLazyNode FocusedNode() const { return FFocusedNode; }
  void SetFocusedNode(PLazyNode Value);
  // Both at once; a refused change keeps the old column.
  void SetFocusedNodeAndColumn(PLazyNode Node, TColumnIndex Column);
  // Taking the input focus may select a node (toAlwaysSelectNode).
  void DoEnter() override;
  TColumnIndex FocusedColumn() const { return FFocusedColumn; }
  uint32_t SelectedCount() const { return uint32_t(FSelectionCount); }
  void ClearSelection();
  bool SelectionLocked() const { return FSelectionLocked; }
  void SetSelectionLocked(bool Value) { FSelectionLocked = Value; }
  virtual void RemoveFromSelection(PLazyNode Node);
  // The selected nodes in tree order; Resolve leaves out those whose
  // ancestor is selected too.
  std::vector<PLazyNode> GetSortedSelection(bool Resolve);
  // With toAlwaysSelectNode: selects the prepared (or first) node when none is.
  virtual void EnsureNodeSelected();

  // ---- expanding and collapsing
  virtual void FullExpand(PLazyNode Node = nullptr);
  virtual void FullCollapse(PLazyNode Node = nullptr);

  // ---- long operations
  void StartOperation(TLTOperationKind OperationKind);
  void EndOperation(TLTOperationKind OperationKind);
  // Asks a running long operation to stop.
  void CancelOperation();
  bool OperationCanceled() const { return FOperationCount > 0 && FOperationCanceled; }
  uint32_t OperationCount() const { return FOperationCount; }
  THintAnimationType DetermineHintAnimationType() const;

  // ---- geometry, hit testing and scrolling (tree coordinates start at the
  // top of the first node; client coordinates add the offsets, 0 or less)
  TRect GetDisplayRect(PLazyNode Node, TColumnIndex Column, bool TextOnly, bool Unclipped = false,
                       bool ApplyCellContentMargin = false);
  PLazyNode GetNodeAt(int X, int Y);
  PLazyNode GetNodeAt(TPoint P) { return GetNodeAt(P.X, P.Y); }
  PLazyNode GetNodeAt(int X, int Y, bool Relative, int& NodeTop);
  virtual void GetHitTestInfoAt(int X, int Y, bool Relative, THitInfo& HitInfo);
  TRect GetTreeRect();
  // The width that shows every cell of the column (the tree column for NoColumn).
  virtual int GetMaxColumnWidth(TColumnIndex Column, bool UseSmartColumnWidth = false);
  bool ScrollIntoView(PLazyNode Node, bool Center, bool Horizontally = false);
  bool ScrollIntoView(TColumnIndex Column, bool Center);
  int OffsetX() const { return FOffsetX; }
  int OffsetY() const { return FOffsetY; }
  TPoint OffsetXY() const { return Point(FOffsetX, FOffsetY); }
  void SetOffsetX(int Value);
  void SetOffsetY(int Value);
  void SetOffsetXY(TPoint Value);
  // The content width.
  uint32_t RangeX() const { return FRangeX; }
  PLazyNode TopNode();
  void SetTopNode(PLazyNode Value);
  PLazyNode BottomNode();
  void SetBottomNode(PLazyNode Value);
  // The node's row, invalidated; empty when it is not shown.
  virtual TRect InvalidateNode(PLazyNode Node);
  void InvalidateToBottom(PLazyNode Node);
  void UpdateHorizontalRange();
  void UpdateRanges();
  void UpdateHorizontalScrollBar(bool DoRepaint);
  void UpdateVerticalScrollBar(bool DoRepaint);
  struct TScrollBarState {
    bool Visible = false;
    int Max = 0, Position = 0, Page = 0;
  };
  const TScrollBarState& HorzScrollBar() const { return FHorzScrollBar; }
  const TScrollBarState& VertScrollBar() const { return FVertScrollBar; }
  // The window's scroll bars lie in its frame beside the rows (the vertical
  // one on the left for a right-to-left scroll bar): a bar's rectangle in
  // client coordinates, empty while it is hidden. A shown bar is disabled
  // while there is nothing to scroll or the tree is disabled.
  TRect ScrollBarRect(int Bar) const;
  bool ScrollBarEnabled(int Bar) const;
  // As the window system answers them (OBJID_VSCROLL, OBJID_HSCROLL; SB_VERT, SB_HORZ).
  void GetScrollBarInfo(int32_t ObjectId, TScrollBarInfo& Info) const;
  void GetScrollInfo(int Bar, TScrollInfo& Info) const;
  // Sets what Info.fMask names; Redraw repaints the bar.
  void SetScrollInfo(int Bar, const TScrollInfo& Info, bool Redraw);
  // A bar's shown state changed: the frame makes room for it and the tree hears of its new size.
  void ScrollBarShownChanged(int Bar, bool Show);
  // The visual style's hook, attached with the window when the tree's class has one; null otherwise.
  TStyleHook* StyleHook() const { return FStyleHook.get(); }
  std::function<void(TBaseLazyTree* Sender, int DeltaX, int DeltaY)> OnScroll;

  // ---- in-place editing
  bool EditNode(PLazyNode Node, TColumnIndex Column);
  bool EndEditNode();
  bool CancelEditNode();
  virtual bool CanEdit(PLazyNode Node, TColumnIndex Column);
  bool IsEditing() const { return FStates.Contains(tsEditing); }
  ILTEditLink* EditLink() const { return FEditLink; }
  TColumnIndex EditColumn() const { return FEditColumn; }

  // ---- update brackets, validation and re-initialisation
  virtual void BeginUpdate();
  virtual void EndUpdate();
  void BeginSynch();
  void EndSynch();
  void ValidateChildren(PLazyNode Node, bool Recursive);
  virtual void ReinitNode(PLazyNode Node, bool Recursive);
  virtual void ReinitChildren(PLazyNode Node, bool Recursive);
  virtual void ResetNode(PLazyNode Node);

  // ---- insertion, deletion, move and copy
  virtual PLazyNode AddChild(PLazyNode Parent, void* UserData = nullptr);
  PLazyNode AddChild(PLazyNode Parent, IInterface* UserData);
  PLazyNode AddChild(PLazyNode Parent, TObject* UserData) {
    return AddChild(Parent, static_cast<void*>(UserData));
  }
  PLazyNode AddChild(PLazyNode Parent, std::nullptr_t) {
    return AddChild(Parent, static_cast<void*>(nullptr));
  }
  PLazyNode InsertNode(PLazyNode Node, TLTNodeAttachMode Mode, void* UserData = nullptr);
  void DeleteNode(PLazyNode Node);
  void DeleteChildren(PLazyNode Node, bool ResetHasChildren = false);
  virtual void DeleteSelectedNodes();
  virtual void Clear();

  // ---- the tree stream (structure only: no header, no options)
  virtual void SaveToStream(TTreeStream& Stream, PLazyNode Node = nullptr);
  bool SaveToFile(const std::string& FileName, std::string& Error);
  // Streams from outside are not trusted: a damaged one raises ELazyTreeError
  // and leaves what was read so far.
  virtual void LoadFromStream(TTreeStream& Stream);
  bool LoadFromFile(const std::string& FileName, std::string& Error);
  void AddFromStream(TTreeStream& Stream, PLazyNode TargetNode);
  std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TTreeStream& Stream)> OnSaveNode, OnLoadNode;
  std::function<void(TBaseLazyTree* Sender, TTreeStream& Stream)> OnSaveTree, OnLoadTree;

  // ---- clipboard and drag and drop: nodes travel as tree stream records
  // ("Lazy Tree Data"); within the process a cut or a move works on the
  // source tree's nodes directly.
  virtual void CopyToClipboard();
  virtual void CutToClipboard();
  virtual bool PasteFromClipboard();
  void CancelCutOrCopy();
  void FinishCutOrCopy();
  void FlushClipboard();
  bool Dragging() const;
  bool ProcessDrop(TLTDataObject* DataObject, PLazyNode TargetNode, int& Effect, TLTNodeAttachMode Mode);
  bool ProcessOLEData(TBaseLazyTree* Source, TLTDataObject* DataObject, PLazyNode TargetNode,
                      TLTNodeAttachMode Mode, bool Optimized);
  virtual HRESULT RenderOLEData(const TFormatEtc& FormatEtcIn, TStgMedium& Medium, bool ForClipboard);
  virtual void GetNativeClipboardFormats(TFormatEtcArray& Formats);
  // The tree of this process a data object comes from; null for any other.
  static TBaseLazyTree* GetTreeFromDataObject(TLTDataObject* DataObject);
  ILTDragManager& DragManager();
  TLTDragImage& DragImage();
  int LastDragEffect() const { return FLastDragEffect; }
  const std::vector<PLazyNode>& DragSelection() const { return FDragSelection; }
  // The drop side (the drag manager forwards the window system's steps; points on the screen).
  virtual HRESULT DragEnter(TShiftState KeyState, TPoint Pt, int& Effect);
  virtual HRESULT DragOver(TBaseLazyTree* Source, TShiftState KeyState, TDragState DragState, TPoint Pt,
                           int& Effect);
  virtual void DragLeave();
  virtual HRESULT DragDrop(TLTDataObject* DataObject, TShiftState KeyState, TPoint Pt, int& Effect);
  virtual TLTDropMode DetermineDropMode(const TPoint& P, THitInfo& HitInfo, TRect& NodeRect);
  virtual int SuggestDropEffect(TBaseLazyTree* Source, TShiftState Shift, TPoint Pt, int AllowedEffects);
  virtual void DragAndDrop(int AllowedEffects, TLTDataObject* DataObject, int& DragEffect);
  // After the platform's own drag ended or was cancelled.
  void DragFinished();
  // The program's own drag (DragType dtVCL) inside the tree: its start, its
  // end at a client point (dropped on this tree or on nothing) and its cancel.
  virtual void HandleStartDrag(TLTDragObject*& DragObject);
  virtual void HandleEndDrag(TBaseLazyTree* Target, int X, int Y);
  virtual void HandleDragCanceled();
  // Repaints a part of the tree under the drag picture of Tree (when the tree draws that picture itself).
  virtual void UpdateWindowAndDragImage(TBaseLazyTree* Tree, TRect TreeRect, bool UpdateNCArea,
                                        bool ReshowDragImage);
  virtual void PrepareDragImage(TPoint HotSpot, TLTDataObject* DataObject);
  // The standard edit actions; false when not handled.
  virtual bool ExecuteAction(TLTEditAction Action);
  std::function<void(TBaseLazyTree* Sender, TBaseLazyTree* Source, TShiftState Shift, TDragState State,
                     TPoint Pt, TLTDropMode Mode, int& Effect, bool& Accept)>
      OnDragOver;
  std::function<void(TBaseLazyTree* Sender, TBaseLazyTree* Source, TLTDataObject* DataObject,
                     const std::vector<uint16_t>& Formats, TShiftState Shift, TPoint Pt, int& Effect,
                     TLTDropMode Mode)>
      OnDragDrop;
  std::function<void(TBaseLazyTree* Sender, std::unique_ptr<TLTDataObject>& DataObject)> OnCreateDataObject;
  std::function<void(TBaseLazyTree* Sender, std::unique_ptr<ILTDragManager>& DragManager)> OnCreateDragManager;
  std::function<void(TBaseLazyTree* Sender, const TFormatEtc& FormatEtcIn, TStgMedium& Medium,
                     bool ForClipboard, HRESULT& Result)>
      OnRenderOLEData;
  std::function<void(TBaseLazyTree* Sender, TFormatEtcArray& Formats)> OnGetUserClipboardFormats;
  // A drag starts; the application may supply a drag object (kept for the program's
  // own drag, freed at once for a drag through the window system).
  std::function<void(TBaseLazyTree* Sender, TLTDragObject*& DragObject)> OnStartDrag;
  // A drag ended at the client point (0, 0 when it was cancelled).
  std::function<void(TBaseLazyTree* Sender, int X, int Y)> OnEndDrag;
  TLTDragObject* DragObject() const { return FDragObject.get(); }

  // ---- assignment and control integration
  // The settings of another tree (no nodes: RootNodeCount only makes empty root nodes).
  virtual void Assign(const TBaseLazyTree& Source);
  // False while the form the tree is on is disabled or hidden.
  virtual bool CanFocus() const;
  TAlignment GetControlsAlignment() const { return FAlignment; }
  virtual void RefreshStyleElements();
  virtual void AdjustDefaultNodeHeightToFont();

  // ---- sorting and subtree iteration
  // Stable: nodes that compare equal keep their order in both directions.
  virtual void Sort(PLazyNode Node, TColumnIndex Column, TSortDirection Direction, bool DoInit = true);
  virtual void SortTree(TColumnIndex Column, TSortDirection Direction, bool DoInit = true);
  // With toAutoSort: the node's children in the header's sort order.
  void AutoSortChildren(PLazyNode Node, bool DoInit);
  // With toAutoSort: the whole tree (the end of an update).
  void AutoSortTree();
  // Whether nodes can compare unequal (a tree overriding DoCompareNodes says so).
  virtual bool HasNodeComparison() const { return static_cast<bool>(OnCompareNodes); }
  using TLTGetNodeProc = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, void* Data, bool& Abort)>;
  PLazyNode IterateSubtree(PLazyNode Node, const TLTGetNodeProc& Callback, void* Data,
                           TLazyNodeStates Filter = {}, bool DoInit = false, bool ChildNodesOnly = false);
  void InvertSelection(bool VisibleOnly);
  std::vector<PLazyNode> GetSortedCutCopySet(bool Resolve);
  void ClearChecked();
  void MoveTo(PLazyNode Source, PLazyNode Target, TLTNodeAttachMode Mode, bool ChildrenOnly);
  void MoveTo(PLazyNode Node, TBaseLazyTree* Tree, TLTNodeAttachMode Mode, bool ChildrenOnly);
  PLazyNode CopyTo(PLazyNode Source, PLazyNode Target, TLTNodeAttachMode Mode, bool ChildrenOnly);
  PLazyNode CopyTo(PLazyNode Source, TBaseLazyTree* Tree, TLTNodeAttachMode Mode, bool ChildrenOnly);
  bool HasAsParent(PLazyNode Node, PLazyNode PotentialParent) const;

  // ---- navigation (tree order, display order, sibling order)
  uint32_t GetNodeLevel(PLazyNode Node) const;
  uint32_t AbsoluteIndex(PLazyNode Node);
  PLazyNode GetVisibleParent(PLazyNode Node, bool IncludeFiltered = false);
  bool GetEffectivelyFiltered(PLazyNode Node) const { return FSums.EffectivelyFiltered(Node); }
  bool GetEffectivelyVisible(PLazyNode Node) const { return FSums.EffectivelyVisible(Node); }

  PLazyNode GetFirst(bool ConsiderChildrenAbove = false);
  PLazyNode GetFirstNoInit(bool ConsiderChildrenAbove = false);
  PLazyNode GetNext(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetNextNoInit(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetPrevious(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetPreviousNoInit(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetLast(PLazyNode Node = nullptr, bool ConsiderChildrenAbove = false);
  PLazyNode GetLastNoInit(PLazyNode Node = nullptr, bool ConsiderChildrenAbove = false);
  PLazyNode GetFirstChild(PLazyNode Node);
  PLazyNode GetFirstChildNoInit(PLazyNode Node);
  PLazyNode GetLastChild(PLazyNode Node);
  PLazyNode GetLastChildNoInit(PLazyNode Node);
  PLazyNode GetNextSibling(PLazyNode Node);
  PLazyNode GetNextSiblingNoInit(PLazyNode Node);
  PLazyNode GetPreviousSibling(PLazyNode Node);
  PLazyNode GetPreviousSiblingNoInit(PLazyNode Node);

  PLazyNode GetFirstVisible(PLazyNode Node = nullptr, bool ConsiderChildrenAbove = true,
                            bool IncludeFiltered = false);
  PLazyNode GetFirstVisibleNoInit(PLazyNode Node = nullptr, bool ConsiderChildrenAbove = true,
                                  bool IncludeFiltered = false);
  PLazyNode GetNextVisible(PLazyNode Node, bool ConsiderChildrenAbove = true);
  PLazyNode GetNextVisibleNoInit(PLazyNode Node, bool ConsiderChildrenAbove = true);
  PLazyNode GetPreviousVisible(PLazyNode Node, bool ConsiderChildrenAbove = true);
  PLazyNode GetPreviousVisibleNoInit(PLazyNode Node, bool ConsiderChildrenAbove = true);
  PLazyNode GetFirstVisibleChild(PLazyNode Node, bool IncludeFiltered = false);
  PLazyNode GetFirstVisibleChildNoInit(PLazyNode Node, bool IncludeFiltered = false);
  PLazyNode GetLastVisibleChild(PLazyNode Node, bool IncludeFiltered = false);
  PLazyNode GetLastVisibleChildNoInit(PLazyNode Node, bool IncludeFiltered = false);
  PLazyNode GetNextVisibleSibling(PLazyNode Node, bool IncludeFiltered = false);
  PLazyNode GetNextVisibleSiblingNoInit(PLazyNode Node, bool IncludeFiltered = false);
  PLazyNode GetPreviousVisibleSibling(PLazyNode Node, bool IncludeFiltered = false);
  PLazyNode GetPreviousVisibleSiblingNoInit(PLazyNode Node, bool IncludeFiltered = false);
  PLazyNode GetLastVisible(PLazyNode Node = nullptr, bool ConsiderChildrenAbove = true,
                           bool IncludeFiltered = false);
  PLazyNode GetLastVisibleNoInit(PLazyNode Node = nullptr, bool ConsiderChildrenAbove = true,
                                 bool IncludeFiltered = false);

  PLazyNode GetFirstInitialized(bool ConsiderChildrenAbove = false);
  PLazyNode GetNextInitialized(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetPreviousInitialized(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetLastInitialized(PLazyNode Node = nullptr, bool ConsiderChildrenAbove = false);
  PLazyNode GetFirstChecked(TCheckState State = csCheckedNormal, bool ConsiderChildrenAbove = false);
  PLazyNode GetNextChecked(PLazyNode Node, TCheckState State, bool ConsiderChildrenAbove = false);
  PLazyNode GetNextChecked(PLazyNode Node, bool ConsiderChildrenAbove = false) {
    return GetNextChecked(Node, csCheckedNormal, ConsiderChildrenAbove);
  }
  PLazyNode GetPreviousChecked(PLazyNode Node, TCheckState State = csCheckedNormal,
                               bool ConsiderChildrenAbove = false);
  PLazyNode GetFirstCutCopy(bool ConsiderChildrenAbove = false);
  PLazyNode GetNextCutCopy(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetPreviousCutCopy(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetFirstSelected(bool ConsiderChildrenAbove = false);
  PLazyNode GetNextSelected(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetPreviousSelected(PLazyNode Node, bool ConsiderChildrenAbove = false);
  PLazyNode GetFirstLeaf();
  PLazyNode GetNextLeaf(PLazyNode Node);
  PLazyNode GetPreviousLeaf(PLazyNode Node);
  PLazyNode GetFirstLevel(uint32_t NodeLevel);
  PLazyNode GetNextLevel(PLazyNode Node, uint32_t NodeLevel);
  PLazyNode GetPreviousLevel(PLazyNode Node, uint32_t NodeLevel);

  TLTLazyNodeEnumeration Nodes(bool ConsiderChildrenAbove = false);
  TLTLazyNodeEnumeration CheckedNodes(TCheckState State = csCheckedNormal,
                                      bool ConsiderChildrenAbove = false);
  TLTLazyNodeEnumeration ChildNodes(PLazyNode Node);
  TLTLazyNodeEnumeration CutCopyNodes(bool ConsiderChildrenAbove = false);
  TLTLazyNodeEnumeration InitializedNodes(bool ConsiderChildrenAbove = false);
  TLTLazyNodeEnumeration LeafNodes();
  TLTLazyNodeEnumeration LevelNodes(uint32_t NodeLevel);
  TLTLazyNodeEnumeration NoInitNodes(bool ConsiderChildrenAbove = false);
  TLTLazyNodeEnumeration SelectedNodes(bool ConsiderChildrenAbove = false);
  TLTLazyNodeEnumeration VisibleNodes(PLazyNode Node = nullptr, bool ConsiderChildrenAbove = true,
                                      bool IncludeFiltered = false);
  TLTLazyNodeEnumeration VisibleChildNodes(PLazyNode Node, bool IncludeFiltered = false);
  TLTLazyNodeEnumeration VisibleChildNoInitNodes(PLazyNode Node, bool IncludeFiltered = false);
  TLTLazyNodeEnumeration VisibleNoInitNodes(PLazyNode Node = nullptr, bool ConsiderChildrenAbove = true,
                                            bool IncludeFiltered = false);

  // ---- events
  TLTInitNodeEvent OnInitNode;
  TLTInitChildrenEvent OnInitChildren;
  TLTFreeNodeEvent OnFreeNode;
  TLTChangeEvent OnResetNode;
  TLTMeasureItemEvent OnMeasureItem;
  TLTGetNodeDataSizeEvent OnGetNodeDataSize;
  TLTChangeEvent OnChange;
  TLTStructureChangeEvent OnStructureChange;
  TLTStateChangeEvent OnStateChange;
  TLTUpdatingEvent OnUpdating;
  TLTNodeMovingEvent OnNodeMoving;
  TLTNodeMovedEvent OnNodeMoved;
  TLTNodeCopyingEvent OnNodeCopying;
  TLTNodeCopiedEvent OnNodeCopied;
  TLTCompareEvent OnCompareNodes;
  TLTChangingEvent OnExpanding;
  TLTChangingEvent OnCollapsing;
  TLTChangeEvent OnExpanded;
  TLTChangeEvent OnCollapsed;
  TLTFocusChangingEvent OnFocusChanging;
  TLTFocusChangeEvent OnFocusChanged;
  TLTCheckChangingEvent OnChecking;
  TLTChangeEvent OnChecked;
  std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column, ILTEditLink*& EditLink)>
      OnCreateEditor;
  std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column, bool& Allowed)> OnEditing;
  std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column)> OnEdited;
  std::function<void(TBaseLazyTree* Sender, TColumnIndex Column)> OnEditCancelled;
  TLTSelectionEvent OnAddToSelection;
  std::function<void(TBaseLazyTree* Sender, TLTOperationKind Kind)> OnStartOperation;
  std::function<void(TBaseLazyTree* Sender, TLTOperationKind Kind)> OnEndOperation;
  TLTSelectionEvent OnRemoveFromSelection;

  // ---- painting
  // A new colour or font: the buttons are drawn again in it.
  void ColorChanged() override;
  void FontChanged() override;
  void BiDiModeChanged() override;
  // Paints the part of the client area the window system asks for.
  void Paint() override;
  // Draws Window (tree coordinates) with its top-left at Target on the
  // canvas: row by row through a bitmap one row high unless poUnbuffered.
  virtual void PaintTree(TCanvas& TargetCanvas, const TRect& Window, TPoint Target,
                         TLTInternalPaintOptions PaintOptions, TPixelFormat PixelFormat = pfDevice);
  // The whole tree, white, cut into pages of the target. Nothing without a target.
  void Print(TLTPrintTarget* Printer, bool PrintHeader);
  // The same on a printer; false with the printer's message when the job
  // fails. Nothing (and true) without a printer.
  bool Print(TPrinter* Printer, bool PrintHeader, std::string& Error);
  // The node a drag hovers over and where a drop would go.
  PLazyNode DropTargetNode() const { return FDropTargetNode; }
  TLTDropMode LastDropMode() const { return FLastDropMode; }
  void SetDropTarget(PLazyNode Node, TLTDropMode Mode);
  PLazyNode HotNode() const { return FCurrentHotNode; }
  // The expand buttons as last prepared.
  const TBitmap& PlusBitmap() const { return FPlusBM; }
  const TBitmap& MinusBitmap() const { return FMinusBM; }
  // The indentation steps of a node's tree lines; the number of its selected ancestors.
  virtual int DetermineLineImageAndSelectLevel(PLazyNode Node, TLTLineImage& LineImage);
  // The check image's index in the strip (-1 for none); a null node takes the arguments.
  virtual int GetCheckImage(PLazyNode Node, TCheckType ImgCheckType = ctNone,
                            TCheckState ImgCheckState = csUncheckedNormal, bool ImgEnabled = true);
  static TCustomImageList* GetCheckImageListFor(TCheckImageKind Kind);
  TSize GetNodeImageSize(PLazyNode Node);
  // The text of an image, asked from the application.
  virtual std::string DoGetImageText(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column);

  TLTPaintEvent OnBeforePaint, OnAfterPaint;
  TLTBeforeItemEraseEvent OnBeforeItemErase;
  TLTAfterItemEraseEvent OnAfterItemErase;
  TLTBeforeItemPaintEvent OnBeforeItemPaint;
  TLTAfterItemPaintEvent OnAfterItemPaint;
  TLTBeforeCellPaintEvent OnBeforeCellPaint;
  TLTAfterCellPaintEvent OnAfterCellPaint;
  TLTBackgroundPaintEvent OnPaintBackground;
  TLTGetImageEvent OnGetImageIndex;
  TLTGetImageExEvent OnGetImageIndexEx;
  TLTGetImageTextEvent OnGetImageText;
  TLTGetLineStyleEvent OnGetLineStyle;
  TLTBeforeDrawLineImageEvent OnBeforeDrawTreeLine;
  TLTPrepareButtonImagesEvent OnPrepareButtonBitmaps;
  TLTGetCellIsEmptyEvent OnGetCellIsEmpty;

  // The position cache (entries and lookups) for geometry and painting.
  const TPositionCache& PositionCache() const { return FPositionCache; }
  uint32_t GetCacheEntryCount() const { return TPositionCache::EntryCountFor(FVisibleCount); }
  PLazyNode FindCacheEntryByNode(PLazyNode Node, uint32_t& CurrentPos);
  PLazyNode FindCacheEntryByPosition(uint32_t Position, uint32_t& CurrentPos);

 protected:
  // ---- painting steps (each one a descendant may replace)
  virtual void FillButtonBitmap(TBitmap& Bitmap, TSize Size);
  void ComputeVAlignment(bool HasImages, bool HasStateImages, PLazyNode Node, int& VAlignment, int& ButtonY);
  void ShiftContentByIndent(TLTPaintInfo& PaintInfo, int IndentSize);
  virtual void PlaceCellImage(TCustomImageList* Images, bool RightToLeft, int VAlignment, TRect& ContentRect,
                              TLTImageInfo& ImageInfo);
  virtual void AdjustPaintCellRect(TLTPaintInfo& PaintInfo, TColumnIndex& NextNonEmpty);
  void PrepareFirstColumnCell(TLTPaintInfo& PaintInfo);
  void DrawLineImage(const TLTPaintInfo& PaintInfo, int X, int Y, int H, int VAlignment, TLTLineType Style,
                     bool Reverse);
  void EraseRowBackground(TLTPaintInfo& PaintInfo, bool UseBackground, TRect R);
  void DrawBackgroundStatic(const TBitmap& Picture, TCanvas& Canvas, const TRect& Area, TPoint Target);
  void DrawBackgroundTiled(const TBitmap& Picture, TCanvas& Canvas, TRect Area, TPoint Target);
  bool HasVisibleNextSibling(PLazyNode Node);
  bool HasVisiblePreviousSibling(PLazyNode Node);
  bool IsFirstVisibleChild(PLazyNode Parent, PLazyNode Node);
  bool IsLastVisibleChild(PLazyNode Parent, PLazyNode Node);
  static bool SameImageInfo(const TLTImageInfo& A, const TLTImageInfo& B) {
    return A.Index == B.Index && A.Images == B.Images;
  }
  virtual void PaintTreeLines(const TLTPaintInfo& PaintInfo, int VAlignment, int IndentSize,
                              const TLTLineImage& LineImage);
  virtual void DrawDottedHLine(const TLTPaintInfo& PaintInfo, int Left, int Right, int Top);
  virtual void DrawDottedVLine(const TLTPaintInfo& PaintInfo, int Top, int Bottom, int Left,
                               bool UseSelectedBkColor = false);
  virtual void PaintNodeButton(TCanvas& Canvas, PLazyNode Node, TColumnIndex Column, const TRect& R, int ButtonX,
                               int ButtonY, TBiDiMode BidiMode);
  virtual void PaintCheckImage(TCanvas& Canvas, const TLTImageInfo& ImageInfo, bool Selected);
  virtual void GetImageIndex(TLTPaintInfo& PaintInfo, TLTImageKind Kind, TLTImageInfoIndex InfoIndex,
                             TCustomImageList* DefaultImages);
  virtual void PaintImage(TLTPaintInfo& PaintInfo, TLTImageInfoIndex ImageInfoIndex, bool DoOverlay);
  virtual void PaintNodeSelection(TLTPaintInfo& PaintInfo, int WindowOrgX, int MaxWidth);
  virtual void PaintSelectionRectangle(TLTPaintInfo& PaintInfo, int WindowOrgX, const TRect& SelectionRect,
                                       const TRect& TargetRect);
  virtual void DoPaintDropMark(TCanvas& Canvas, PLazyNode Node, const TRect& R);
  // The bevel and the BorderWidth ring in BorderColor on a canvas of the whole window.
  virtual void PaintNonClientBorder(TCanvas& Canvas);
  // The cell's content; the string tree draws its text here.
  virtual void DoPaintNode(TLTPaintInfo& PaintInfo);
  virtual int DoGetNodeExtraWidth(PLazyNode Node, TColumnIndex Column, TCanvas* Canvas);
  virtual bool ColumnIsEmpty(PLazyNode Node, TColumnIndex Column);
  virtual TCustomImageList* DoGetImageIndex(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column,
                                            bool& Ghosted, int& Index);
  virtual void DoGetLineStyle(uint16_t (&Bits)[8]);
  virtual void DoBeforeDrawLineImage(PLazyNode Node, int Level, int& XPos);
  virtual void DoBeforeCellPaint(TCanvas& Canvas, PLazyNode Node, TColumnIndex Column,
                                 TLTCellPaintMode CellPaintMode, const TRect& CellRect, TRect& ContentRect);
  // Font-change redirection: FFontChanged tells whether a handler changed
  // the canvas font while it was on.
  void RedirectFontChangeEvent(TCanvas& Canvas);
  void RestoreFontChangeEvent(TCanvas& Canvas);
  bool FFontChanged = false;
  // The colour the selection is drawn in now, and its border.
  TColor ActiveSelectionColor();
  TColor ActiveSelectionBorderColor();
  TLTDropMode FLastDropMode = dmNowhere;

 protected:
  virtual TTreeOptionsClass GetOptionsClass() const;
  virtual uint32_t AllocateInternalDataArea(uint32_t Size);
  void* InternalData(PLazyNode Node, uint32_t Offset) const { return FStore.InternalData(Node, Offset); }

  virtual void InitNode(PLazyNode Node);
  virtual void InitChildren(PLazyNode Node);
  virtual void DoInitNode(PLazyNode Parent, PLazyNode Node, TLazyNodeInitStates& InitStates);
  virtual bool DoInitChildren(PLazyNode Node, uint32_t& ChildCount);
  virtual void DoFreeNode(PLazyNode Node);
  virtual void DoGetNodeDataSize(int& Size);
  virtual void DoMeasureItem(TCanvas* TargetCanvas, PLazyNode Node, int& NodeHeight);
  virtual void MeasureItemHeight(TCanvas* Canvas, PLazyNode Node);

 public:
  virtual void ValidateNode(PLazyNode Node, bool Recursive);
  // Run by the shared worker thread: builds the position cache and queues
  // it to the window thread.
  void ValidateOnWorker(uint64_t Generation);

 protected:
  virtual void DoChange(PLazyNode Node);
  virtual void Change(PLazyNode Node);
  virtual void StructureChange(PLazyNode Node, TChangeReason Reason);
  // Records a change to report later (timers 5 and 6, or the end of an update).
  virtual void RecordPendingChange(bool IsStructureChange, PLazyNode Node, TChangeReason Reason);
  virtual void DoStructureChange(PLazyNode Node, TChangeReason Reason);
  virtual void DoStateChange(TLazyTreeStates Enter, TLazyTreeStates Leave = {});
  virtual void DoUpdating(TLTUpdateState State);
  virtual bool DoNodeMoving(PLazyNode Node, PLazyNode Target);
  virtual void DoNodeMoved(PLazyNode Node);
  virtual bool DoNodeCopying(PLazyNode Node, PLazyNode Target);
  virtual void DoNodeCopied(PLazyNode Node);
  virtual void WriteNode(TTreeStream& Stream, PLazyNode Node);
  virtual void WriteChunks(TTreeStream& Stream, PLazyNode Node);
  // Reads one anchor chunk into Node; Limit is where the enclosing data ends.
  virtual void ReadNode(TTreeStream& Stream, int Version, PLazyNode Node, size_t Limit, int Depth);
  virtual bool ReadChunk(TTreeStream& Stream, int Version, PLazyNode Node, int ChunkType, size_t ChunkEnd,
                         int Depth);
  virtual void InternalAddFromStream(TTreeStream& Stream, int Version, PLazyNode Node);
  virtual void SkipNode(TTreeStream& Stream);
  void FinishChunkHeader(TTreeStream& Stream, size_t StartPos, size_t EndPos);
  void ReadRecords(TTreeStream& Stream, int Version, PLazyNode Target);
  virtual int DoCompareNodes(PLazyNode Node1, PLazyNode Node2, TColumnIndex Column);
  virtual bool DoExpanding(PLazyNode Node);
  virtual bool DoCollapsing(PLazyNode Node);
  virtual void DoExpanded(PLazyNode Node);
  virtual void DoCollapsed(PLazyNode Node);
  virtual bool DoFocusChanging(PLazyNode OldNode, PLazyNode NewNode, TColumnIndex OldColumn,
                               TColumnIndex NewColumn);
  virtual void DoFocusChanged(PLazyNode Node, TColumnIndex Column);
  virtual void DoFocusNode(PLazyNode Node, bool Ask);
  virtual void DoRemoveFromSelection(PLazyNode Node);
  virtual void DoEdit();
  virtual bool DoEndEdit();
  virtual bool DoCancelEdit();
  virtual ILTEditLink* DoCreateEditor(PLazyNode Node, TColumnIndex Column);
  virtual bool DoEditing(PLazyNode Node, TColumnIndex Column);
  virtual void UpdateEditBounds();
  virtual bool DoChecking(PLazyNode Node, TCheckState& NewState);
  virtual void DoCheckClick(PLazyNode Node, TCheckState NewState);
  virtual void DoChecked(PLazyNode Node);
  virtual TCheckState DetermineNextCheckState(TCheckType CheckType, TCheckState CheckState);
  virtual bool CheckParentCheckState(PLazyNode Node, TCheckState NewState);
  virtual void DetermineHiddenChildrenFlag(PLazyNode Node);
  virtual void DetermineHiddenChildrenFlagAllNodes();
  virtual uint32_t CountVisibleChildren(PLazyNode Node);
  virtual int CountLevelDifference(PLazyNode Node1, PLazyNode Node2);
  virtual void InternalConnectNode(PLazyNode Node, PLazyNode Destination, TBaseLazyTree* Target,
                                   TLTNodeAttachMode Mode);
  virtual PLazyNode InternalDisconnectNode(PLazyNode Node, bool KeepFocus, bool Reindex = true,
                                           bool ParentClearing = false);
  void InternalDeleteNode(PLazyNode Node, bool Reindex, bool ParentClearing);
  virtual void AddToSelection(PLazyNode Node);
  virtual void AddToSelection(const std::vector<PLazyNode>& NewItems, int NewLength, bool ForceInsert);
  virtual bool FindNodeInSelection(PLazyNode P, int& Index, int LowBound, int HighBound);
  bool InternalAddToSelection(PLazyNode Node, bool ForceInsert);
  bool InternalAddToSelection(const std::vector<PLazyNode>& NewItems, int NewLength, bool ForceInsert);
  virtual void InternalCacheNode(PLazyNode Node);
  virtual void ClearTempCache();
  virtual void InternalClearSelection();
  virtual void ClearSelectionWithNotify(bool Notify);
  virtual void InternalRemoveFromSelection(PLazyNode Node);
  virtual void SelectNodes(PLazyNode StartNode, PLazyNode EndNode, bool AddOnly);
  virtual void ToggleSelection(PLazyNode StartNode, PLazyNode EndNode);
  virtual void UnselectNodes(PLazyNode StartNode, PLazyNode EndNode);
  virtual void UpdateNextNodeToSelect(PLazyNode Node);
  virtual void EnsureFocusedNode();
  virtual void MarkCutCopyNodes();
  // Packs marked entries out of the array; the number kept (-1 for none given).
  static int CompactNodeArray(std::vector<PLazyNode>& TheArray, int Count);
  void CompactNodeArray();
  virtual void ResetRangeAnchor();
  // Selection by a click on NewNode with the keys held.
  void HandleClickSelection(PLazyNode LastFocused, PLazyNode NewNode, TShiftState Shift, bool DragPending);
  // The rubber band: its moving corner follows the pointer; true when it moved.
  virtual bool UpdateSelectionRect(int X, int Y);
  // Applies the band's move to the selection; true when that changed.
  bool HandleDrawSelection(int X, int Y);
  // The band's nodes for a main column reading left to right, or right to
  // left (indentation and images from the right edge, alignment mirrored).
  bool CollectSelectedNodesLTR(const TRect& NewRect, const TRect& OldRect, int NodeLeft, int NodeRight,
                               TAlignment Alignment);
  bool CollectSelectedNodesRTL(const TRect& NewRect, const TRect& OldRect, int NodeLeft, int NodeRight,
                               TAlignment Alignment);
  virtual bool CanAutoScroll();
  virtual bool CanShowDragImage();
  virtual void UpdatePanningCursor(int X, int Y);
  // Calls Callback(step, step size) for Steps steps spread over Duration ms,
  // then once with (0, 0); nothing with a duration of 0.
  virtual void Animate(uint32_t Steps, uint32_t Duration, const std::function<bool(uint32_t, int)>& Callback);

 public:
  // What a toggle's slide moves: up to two client areas, each up or down by
  // its distance (R1 the farther one), planned from the rows before the change.
  enum TSlideMode : int8_t { smNoScroll, smScrollUp, smScrollDown };
  struct TToggleAnimationData {
    TRect R1{}, R2{};
    TSlideMode Mode1 = smNoScroll, Mode2 = smNoScroll;
    int Distance1 = 0, Distance2 = 0;
    double ScaleFactor = 0, MissedSteps = 0;
  };
  // The geometry of an expansion the slide and the scrolling after it use.
  struct TToggleFits {
    bool Holdable = false, RoomAbove = false, NodeFits = false, ChildrenFit = false;
  };
  // The plan of the last slide (kept after it ran).
  const TToggleAnimationData& ToggleAnimationData() const { return FToggleAnimationData; }

 protected:
  void AnimateToggle(PLazyNode Node, int64_t HeightChange, const TToggleFits& Fits);
  void ToggleAnimationStep(uint32_t Step, int StepSize);
  TToggleAnimationData FToggleAnimationData;

  // The rubber band in content coordinates and the keys held when it started.
  TRect FLastSelRect{};
  TRect FNewSelRect{};
  TShiftState FDrawSelShiftState = 0;
  TPoint FLastClickPos{};
  // The name of the panning cursor in use.
  std::string FPanningCursor;
  virtual bool DoValidateCache();
  virtual void ValidateCache();
  void InvalidateCache();
  void InterruptValidation();
  // Before a node's states change: a worker validating this tree reads them,
  // so it is stopped and lets go of the tree first.
  void WaitForWorker() {
    if (FStates.Contains(tsValidating)) InterruptValidation();
  }
  // True while the cache serves lookups; a cache that is needed and not on
  // its way is asked for again.
  bool CacheReady();
  virtual void UpdateScrollBars(bool DoRepaint);
  void UpdateVerticalRange();
  // The width of a node's content (the string tree measures its text).
  virtual int DoGetNodeWidth(PLazyNode Node, TColumnIndex Column, TCanvas* Canvas);
  // The widest right edge of the content without columns.
  virtual uint32_t GetMaxRightExtend();
  enum TScrollUpdateOption : uint8_t {
    suoRepaintHeader,
    suoRepaintScrollBars,
    suoScrollClientArea,
    suoUpdateNCArea
  };
  using TScrollUpdateOptions = TEnumSet<TScrollUpdateOption, uint8_t>;
  static constexpr TScrollUpdateOptions kAllScrollUpdates{suoRepaintHeader, suoRepaintScrollBars,
                                                          suoScrollClientArea, suoUpdateNCArea};
  virtual bool DoSetOffsetXY(TPoint Value, TScrollUpdateOptions Options, const TRect* ClipRect = nullptr);
  // The part of a node's row at X (relative to the column's left edge).
  void DetermineHitPositionLTR(THitInfo& HitInfo, int X, TAlignment ColumnAlignment, int ColumnRight);
  // The top of the node's row in tree coordinates (the node must be shown).
  int NodeTop(PLazyNode Node);
  // When no update is open: the cache, the scroll bars and the picture follow a change.
  void RefreshView();
  PLazyNode MakeNewNode();
  // A tree being destroyed frees its nodes also when it is read-only.
  bool IsReadOnly() { return !FDestroying && TreeOptions().MiscOptions().Contains(toReadOnly); }

 public:
  // ---- window messages (every input stage of the platform arrives here as its message)
  intptr_t Perform(uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0, TShiftState Shift = 0);
  // The first look at every message (a style hook's, then the header's); then the message's own handler.
  virtual void HandleWindowMessage(TMessage& Message);
  // The tree's own processing of a message, without the style hook (what the hook passes on).
  void DispatchWindowMessage(TMessage& Message);
  // The numbered window timers: 1 expand delay, 2 edit delay, 3 header,
  // 4 auto-scroll, 5 change delay, 6 structure-change delay, 7 search
  // time-out, 8 delayed re-creation, 9 the repeat of a held scroll-bar arrow or track.
  static constexpr int ExpandTimer = 1, EditTimer = 2, HeaderTimer = 3, ScrollTimer = 4, ChangeTimer = 5,
                       StructureChangeTimer = 6, SearchTimer = 7, ThemeChangedTimer = 8, ScrollBarTimer = 9;
  // The first repeat of a held scroll-bar arrow or track comes after this, the next ones after the interval.
  static constexpr int kScrollBarRepeatDelay = 400, kScrollBarRepeatInterval = 50;
  // The stages of the platform, turned into messages.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void DoExit() override;
  void Resize() override;
  void EnabledChanged() override;
  void Timer(int id) override;
  // The window system's theme changed: the theme-changed message.
  void ThemeChanged() override;
  unsigned WantedKeys() const override;

  // ---- mouse
  // The mouse handling of a button press, release or double click at the hit.
  virtual void HandleMouseDown(TMessage& Message, THitInfo& HitInfo);
  virtual void HandleMouseUp(TMessage& Message, const THitInfo& HitInfo);
  virtual void HandleMouseDblClick(TMessage& Message, const THitInfo& HitInfo);
  virtual void HandleMouseMove(TShiftState Shift, int X, int Y);
  virtual void HandleHotTrack(int X, int Y);
  bool IsMouseSelecting() const {
    return FStates.Contains(tsDrawSelPending) || FStates.Contains(tsDrawSelecting);
  }
  virtual bool HasPopupMenu(PLazyNode Node, TColumnIndex Column, TPoint P);
  // The font, place and text of a cell (the string tree has texts).
  virtual void GetTextInfo(PLazyNode Node, TColumnIndex Column, TFont& AFont, TRect& R, std::string& Text);
  bool HasImage(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column);
  void DetermineHitPositionRTL(THitInfo& HitInfo, int X, TAlignment ColumnAlignment, int ColumnRight);
  bool CanSplitterResizeNode(TPoint P, PLazyNode Node, TColumnIndex Column);
  TColumnIndex HotColumn() const { return FCurrentHotColumn; }
  bool HotNodeButtonHit() const { return FHotNodeButtonHit; }
  PLazyNode CheckNode() const { return FCheckNode; }
  PLazyNode RangeAnchor() const { return FRangeAnchor; }
  TPoint LastClickPos() const { return FLastClickPos; }
  // A drag from the tree: pending until the pointer passes the threshold
  // (negative: the platform's), or at once.
  void BeginDrag(bool Immediate, int Threshold = -1);
  TDragMode DragMode = dmManual;
  TDragKind DragKind = dkDrag;
  // Pixels the pointer moves before a pending drag starts.
  int DragThreshold() const { return FDragThreshold; }
  void SetDragThreshold(int Value) { FDragThreshold = Value; }
  TPopupMenu* PopupMenu = nullptr;

  // ---- keys
  void HandleKeyDownMessage(TMessage& Message);
  void HandleKeyUpMessage(TMessage& Message);
  void HandleCharMessage(TMessage& Message);
  virtual bool DoKeyAction(uint16_t& CharCode, TShiftState& Shift);
  // Selects every node (VisibleOnly: every node shown) of a multi-select tree.
  void SelectAll(bool VisibleOnly);
  // The pressed and the searched-for parts of the keyboard state.
  TCheckState PendingCheckState() const { return FPendingCheckState; }

  // ---- auto-scroll, wheel panning and the offsets
  virtual TScrollDirections DetermineScrollDirections(int X, int Y);
  virtual void DoAutoScroll(int X, int Y);
  virtual void DoTimerScroll();
  virtual void StartWheelPanning(TPoint Position);
  virtual void StopWheelPanning();
  virtual void DoShowScrollBar(int Bar, bool Show);
  virtual void DoScroll(int DeltaX, int DeltaY);
  TScrollDirections ScrollDirections() const { return FScrollDirections; }
  uint64_t DragScrollStart() const { return FDragScrollStart; }
  // The panning window's picture ("LT_MOVEALL", "LT_MOVEEW", "LT_MOVENS"); empty without panning.
  const std::string& PanningImage() const { return FPanningImage; }
  const std::string& PanningCursor() const { return FPanningCursor; }
  // The window marking the start of wheel panning; null without panning.
  TCustomControl* PanningWindow() const { return FPanningWindow.get(); }

  // ---- loading, scaling and the window
  // Reading the tree from a form: properties are stored raw until Loaded.
  void BeginLoading() { FLoading = true; }
  virtual void Loaded();
  // The extra properties of a form description: "Columns" (left out when
  // Ancestor's columns are the same).
  virtual void WriteStoredProperties(TStoredProperties& Properties,
                                     const TBaseLazyTree* Ancestor = nullptr) const;
  // "Columns", and the old "Options" set (read only); other names are passed
  // over. False with the reason for a damaged value, which changes nothing.
  virtual bool ReadStoredProperty(const std::string& Name, const std::string& Value, std::string& Error);
  // The form scales its controls by M / D.
  virtual void ApplyScale(int M, int D);
  TScalingFlags ScalingFlags{sfLeft, sfTop, sfWidth, sfHeight, sfFont};
  virtual void BuildCreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  // Makes the window when it is first needed (shown, sized, painted, asked about).
  void EnsureWindow() {
    if (!FWindowCreated && !FDestroying && !FConstructing) CreateWnd();
  }
  const TCreateParams& CreateParams() {
    EnsureWindow();
    return FCreateParams;
  }
  // A component or image list the tree refers to goes away (known by its
  // address; image lists the tree is given send it through their free notice).
  virtual void ComponentNotification(const void* AComponent, TOperation Operation);
  virtual TSize GetBorderDimensions();
  virtual void UpdateHeaderRect();
  const TRect& HeaderRect() const { return FHeaderRect; }
  // In right-to-left layout: how far the content and the header's columns
  // move right so that they end at the right edge (the room of a vertical
  // scroll bar on the left, or what the header is wider than the columns);
  // ExcludeScrollBar leaves the bar's width out.
  int ComputeRTLOffset(bool ExcludeScrollBar = false) const;
  // The header band in client coordinates (above the client area: negative y).
  TRect HeaderClientRect() const;
  // Paints the header band above the client area.
  void PaintNonClient() override;
  void PaintWindowFrame(TCanvas& Canvas);
  // Gives the window a theme of its own (empty: the default).
  void ApplyWindowTheme(const std::string& Name);
  const std::string& WindowTheme() const { return FWindowTheme; }
  virtual void VclStyleChanged();
  bool VclStyleEnabled() const { return FVclStyleEnabled; }
  bool IsEmpty() const { return FRoot->ChildCount == 0; }
  bool Ctl3D = true;
  // The ring and the bevels around the rows; setting one lays out and repaints the frame.
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TBevelKind BevelKind() const { return FBevelKind; }
  void SetBevelKind(TBevelKind Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  TBevelEdges BevelEdges() const { return FBevelEdges; }
  void SetBevelEdges(TBevelEdges Value);

  // ---- events of the input
  TLTNodeClickEvent OnNodeClick, OnNodeDblClick;
  TLTColumnClickEvent OnColumnClick, OnColumnDblClick;
  TLTHotNodeChangeEvent OnHotChange;
  TLTKeyActionEvent OnKeyAction;
  TLTGetCursorEvent OnGetCursor;
  TLTPopupEvent OnGetPopupMenu;
  TLTHelpContextEvent OnGetHelpContext;
  TLTCanSplitterResizeNodeEvent OnCanSplitterResizeNode;
  TLTNodeHeightTrackingEvent OnNodeHeightTracking;
  TLTNodeHeightDblClickResizeEvent OnNodeHeightDblClickResize;
  TLTDragAllowedEvent OnDragAllowed;
  TLTScrollBarShowEvent OnShowScrollBar;

  // What assistive technology was given for the tree and for its focused item.
  IAccessible* Accessible = nullptr;
  IAccessible* AccessibleItem = nullptr;

 protected:
  // One handler per message.
  void HandleButtonDownMessage(TMessage& Message, TMouseButton Button);
  void HandleButtonUpMessage(TMessage& Message, TMouseButton Button);
  void HandleButtonDblClickMessage(TMessage& Message, TMouseButton Button);
  void HandleMouseMoveMessage(TMessage& Message);
  void HandlePrintClientMessage(TMessage& Message);
  void HandleKillFocusMessage(TMessage& Message);
  void HandleSetFocusMessage(TMessage& Message);
  void HandleCancelModeMessage(TMessage& Message);
  void HandleContextMenuMessage(TMessage& Message);
  void HandleTimerMessage(TMessage& Message);
  void HandleHScrollMessage(TMessage& Message);
  void HandleVScrollMessage(TMessage& Message);
  void HandleMouseWheelMessage(TMessage& Message);
  void HandleMouseLeaveMessage(TMessage& Message);
  void HandleSetCursorMessage(TMessage& Message);
  void HandleSizeMessage(TMessage& Message);
  void HandleThemeChangedMessage(TMessage& Message);
  void HandleHintShowPauseMessage(TMessage& Message);
  void HandleFontChangedMessage(TMessage& Message);
  void HandleBiDiModeChangedMessage(TMessage& Message);
  void HandleGetNextItemMessage(TMessage& Message);
  void HandleGetItemMessage(TMessage& Message);
  void HandleGetItemRectMessage(TMessage& Message);
  // With an accessibility factory: the tree's accessible objects, made when missing.
  void HandleGetObjectMessage(TMessage& Message);
  // CM_HINTSHOW: LParam points to a TLTHintShowArgs; Result 0 shows a hint.
  void HandleHintShowMessage(TMessage& Message);
  // The stage of the platform behind a message ("inherited handling").
  void InheritedMessage(TMessage& Message);
  // Hit information at the message's point (client coordinates).
  THitInfo HitAt(const TMessage& Message);
  virtual TPopupMenu* DoGetPopupMenu(PLazyNode Node, TColumnIndex Column, TPoint Position);
  virtual void DoPopupMenu(PLazyNode Node, TColumnIndex Column, TPoint Position);
  virtual void DoColumnClick(TColumnIndex Column, TShiftState Shift);
  virtual void DoColumnDblClick(TColumnIndex Column, TShiftState Shift);
  virtual void DoNodeClick(const THitInfo& HitInfo);
  virtual void DoNodeDblClick(const THitInfo& HitInfo);
  virtual void DoHotChange(PLazyNode Old, PLazyNode New);
  virtual bool DoDragAllowed(PLazyNode Node, TColumnIndex Column);
  virtual bool DoCanSplitterResizeNode(TPoint P, PLazyNode Node, TColumnIndex Column, bool Allowed);
  virtual bool DoNodeHeightTracking(PLazyNode Node, TColumnIndex Column, TShiftState Shift, TPoint& TrackPoint,
                                    TPoint P);
  virtual bool DoNodeHeightDblClickResize(PLazyNode Node, TColumnIndex Column, TShiftState Shift, TPoint P);
  virtual TCursor DoGetCursor(TCursor Cursor);
  // Starts dragging the selection from P (the data transfer comes with the drag manager).
  virtual void DoDragging(TPoint P);
  // The drag expand of timer 1 (the drop side expands its target).
  virtual void DoDragExpand();
  // The width one horizontal step scrolls: the columns' mean width (the indent without columns).
  int ScrollWidth() const;
  // The incremental search fed with the typed character (8: backspace).
  virtual void HandleIncrementalSearch(uint16_t CharCode);
  // 0 when the node matches the text typed so far.
  virtual int DoIncrementalSearch(PLazyNode Node, const std::string& Text);
  bool IsFixedColumn(TColumnIndex Column) const;
  // Tab with extended focus: the focus moves cell by cell.
  void TabToNextCell(bool Backward);
  // Shift+Alt+Page Up/Down: the focus moves a page of columns.
  void PageColumns(bool Forward);
  // Presses the node's check box (the mouse's or the key's pending check); false when not taken.
  bool PressCheckBox(PLazyNode Node, TLazyTreeState PendingState, bool LeftButton = true);
  // Ends the key check or mouse check that is pending without applying it.
  void CancelPendingCheck(TLazyTreeState PendingState);

 private:
  // Steps of the key-down message.
  void HandleNavigationKey(uint16_t Key, TShiftState Shift);
  void HandleOtherKey(uint16_t& Key, TShiftState Shift);
  void HandleHelpKey();
  void ClearSearch();
  TPoint FHeightTrackPoint{};
  PLazyNode FHeightTrackNode = nullptr;
  TColumnIndex FHeightTrackColumn = NoColumn;
  TColumnIndex FCurrentHotColumn = NoColumn;
  bool FHotNodeButtonHit = false;
  TCheckState FPendingCheckState = csUncheckedNormal;
  int FDragThreshold = 5;
  TScrollDirections FScrollDirections;
  uint64_t FDragScrollStart = 0;
  std::string FPanningImage;
  std::unique_ptr<TCustomControl> FPanningWindow;
  TRect FHeaderRect{};
  TCreateParams FCreateParams;
  bool FVclStyleEnabled = false;
  bool FChangingTheme = false;
  std::string FWindowTheme;
  bool FLoading = false;
  bool FWindowCreated = false;
  bool FConstructing = true;  // until the base constructor ends: no window yet
  TColumnIndex FHeaderClickIndex = NoColumn;
  // Where the pointer was last seen (client coordinates), and whether it is over the tree.
  TPoint FLastPointerPos{};
  bool FPointerInside = false;
  // The last press began in the header band (its moves and release go there too).
  bool FPressInHeader = false;
  // The header consumed the message handled last.
  bool FHeaderTookMessage = false;
  // Whether a pointer stage at a client point goes to the header band as its
  // non-client message (the header owns the mouse while it tracks or drags).
  bool PointerInHeaderBand(int X, int Y) const;
  // Whether a pointer stage goes to a scroll bar as its non-client message:
  // over a bar, or while a press that began on one lasts (unless the mouse is captured).
  bool PointerOnScrollBar(int X, int Y) const;
  TMessage PointerMessage(uint32_t Msg, TShiftState Shift, int X, int Y, bool InBand);
  // The window system's own answer to a press on a scroll bar: an arrow steps
  // a line, the track a page, again and again while held there (ScrollBarTimer);
  // the release ends the scrolling.
  void HandleScrollBarPress(const TMessage& Message);
  void HandleScrollBarRepeat();
  void HandleScrollBarRelease();
  // The scroll code of the bar's part at a client point: -1 off the bar, on the thumb or while disabled.
  int ScrollBarCodeAt(int Bar, TPoint P) const;
  std::unique_ptr<TStyleHook> FStyleHook;
  // The last press began on a scroll bar; the bar a press steps (-1: none).
  bool FPressOnScrollBar = false;
  int FScrollBarPressBar = -1, FScrollBarPressCode = -1;

 private:
  friend class TLTLazyNodeEnumerator;
  friend class TCustomLazyTreeOptions;
  friend class TLazyTreeColumns;
  friend class TLTHeader;
  friend class TLazyTreeHintWindow;
  bool CollectSelectedNodes(const TRect& NewRect, const TRect& OldRect, int NodeLeft, int NodeRight,
                            TAlignment Alignment, bool RightToLeft);
  // The window's pass over the fixed columns runs (their cells keep to the
  // content's left edge instead of following the horizontal offset).
  bool FPaintingFixedArea = false;
  // Asks List for its free notice, which reaches ComponentNotification.
  void WatchImageList(TCustomImageList* List);
  TLTHintData FHintData;
  TRect FLastHintRect{};
  // Asks an event whose last argument is Allowed (true unless the handler says no).
  template <typename Event, typename... Args>
  bool AskAllowed(const Event& event, Args... args) {
    bool allowed = true;
    if (event) event(this, args..., allowed);
    return allowed;
  }
  void EnsureInitialized(PLazyNode Node) override { InitNode(Node); }
  void EnsureChildren(PLazyNode Node) override { InitChildren(Node); }
  TNodeWalker Walker(bool Init) {
    return TNodeWalker(FRoot, FSums, FChildrenAbove, Init ? static_cast<TWalkHooks*>(this) : nullptr);
  }
  void InitRootNode(uint32_t OldSize);
  bool ApplyCheckState(PLazyNode Node, TCheckState Value);
  void AddThreadReference();
  void ReleaseThreadReference();
  bool BuildPositionCache(TPositionCache& Cache);
  void CacheValidated(TPositionCache& Cache, bool Ok, uint64_t Generation);
  void AdjustTotalHeight(PLazyNode Node, int64_t Value, bool Relative);
  void AddInvisibleChange(PLazyNode Parent);
  void SetChildCountNow(PLazyNode Node, uint32_t NewChildCount);
  void ShowFilteredChanged(bool Shown);
  void ChildrenAboveChanged(bool On);
  PLazyNode TreeRootOf(PLazyNode Node) const;
  PLazyNode ShownRangeEnd(PLazyNode Node);
  PLazyNode ToggleRangeStart(PLazyNode StartNode, PLazyNode EndNode);
  // A copy of the node and its subtree made for `Dest` (the records as the
  // tree stream carries them), not yet linked anywhere.
  PLazyNode CloneForTree(PLazyNode Source, TBaseLazyTree* Dest);

  PLazyNode FRoot = nullptr;
  TNodeStore FStore;
  TNodeSums FSums;
  bool FChildrenAbove = false;
  uint32_t FDefaultNodeHeight = 18;
  uint32_t FVisibleCount = 0;
  uint32_t FBottomSpace = 0;
  uint32_t FRangeY = 0;
  TLazyTreeStates FStates;
  uint32_t FUpdateCount = 0;
  uint32_t FSynchUpdateCount = 0;
  std::thread::id FMainThread = std::this_thread::get_id();
  TPositionCache FPositionCache;
  // Read by the worker between nodes; set before the tree is taken from it.
  std::atomic<bool> FStopValidation{false};
  uint64_t FValidationGeneration = 0;
  bool FPreparingCache = false;
  // Cleared when the tree goes, so that a result on its way is dropped.
  std::shared_ptr<TBaseLazyTree*> FSelfRef = std::make_shared<TBaseLazyTree*>(this);
  std::unique_ptr<TCustomLazyTreeOptions> FOptions;

  // References the tree keeps to nodes; cleared when those are freed.
  PLazyNode FFocusedNode = nullptr;
  TColumnIndex FFocusedColumn = NoColumn;
  PLazyNode FCurrentHotNode = nullptr;
  PLazyNode FDropTargetNode = nullptr;
  PLazyNode FLastChangedNode = nullptr;
  PLazyNode FRangeAnchor = nullptr;
  PLazyNode FCheckNode = nullptr;
  PLazyNode FLastVCLDragTarget = nullptr;
  PLazyNode FLastSearchNode = nullptr;
  PLazyNode FNextNodeToSelect = nullptr;
  PLazyNode FLastStructureChangeNode = nullptr;
  TChangeReason FLastStructureChangeReason = crIgnore;
  int FLastSelectionLevel = -1;
  uint32_t FCheckPropagationCount = 0;
  int FOffsetX = 0;
  int FOffsetY = 0;
  int FEffectiveOffsetX = 0;
  uint32_t FRangeX = 0;
  TScrollBarState FHorzScrollBar, FVertScrollBar;
  int FBorderWidth = 0;
  TBevelKind FBevelKind = bkNone;
  TBevelCut FBevelInner = bvRaised;
  TBevelCut FBevelOuter = bvLowered;
  int FBevelWidth = 1;
  TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
  // Selected nodes; removed entries are null until the array is packed.
  // Selected nodes in address order; an entry with its lowest bit set is
  // on its way out until the array is packed.
  std::vector<PLazyNode> FSelection;
  size_t FSelectionCount = 0;
  bool FSelectionLocked = false;
  std::vector<PLazyNode> FTempNodeCache;
  uint32_t FOperationCount = 0;
  bool FOperationCanceled = false;
  bool FDestroying = false;

  std::unique_ptr<TLTColors> FColors;
  std::unique_ptr<TScrollBarOptions> FScrollBarOptions;
  std::unique_ptr<TClipboardFormats> FClipboardFormats;
  TAlignment FAlignment = taLeftJustify;
  uint32_t FAnimationDuration = 200;
  TBitmap FBackground;
  int FBackgroundOffsetX = 0;
  int FBackgroundOffsetY = 0;
  TBorderStyle FBorderStyle = bsSingle;
  TLTButtonFillMode FButtonFillMode = fmTreeColor;
  TLTButtonStyle FButtonStyle = bsRectangle;
  TCheckImageKind FCheckImageKind = ckSystemDefault;
  TCustomImageList* FCustomCheckImages = nullptr;
  TCustomImageList* FCheckImages = nullptr;
  std::string FEmptyListMessage;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FStateImages = nullptr;
  TLTIncrementalSearch FIncrementalSearch = isNone;
  std::string FSearchBuffer;
  // Timer 7 runs on a timer object so that it follows the test clock.
  std::shared_ptr<TTimer> FSearchTimer;
  uint32_t FIndent = 18;
  TLTLineMode FLineMode = lmNormal;
  TLTLineStyle FLineStyle = lsDotted;
  int FMargin = 4;
  TLTNodeAlignment FNodeAlignment = naProportional;
  uint32_t FSelectionCurveRadius = 0;
  int FTextMargin = 4;
  std::unique_ptr<TLTHeader> FHeader;
  // The expand buttons in their plain, hot and selected-hot forms.
  TBitmap FPlusBM, FHotPlusBM, FMinusBM, FHotMinusBM, FSelectedHotPlusBM, FSelectedHotMinusBM;
  std::vector<PLazyNode> FSingletonNodeArray = std::vector<PLazyNode>(1);
  uint32_t FRecreateCount = 0;
  bool FOleDropTarget = false;
  ILTEditLink* FEditLink = nullptr;
  TColumnIndex FEditColumn = NoColumn;
  // The line pattern: eight rows, bit 7 leftmost, 0 bits drawn in the line colour.
  uint8_t FDottedBits[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  // The pattern in colours and phases as drawn so far.
  std::map<uint64_t, TBitmap> FDottedBrushes;
  const TBitmap& DottedBrush(TColor Foreground, TColor Background, TPoint Origin);
  std::function<void()> FSavedFontChange;
  bool FFontRedirected = false;

  // Clipboard and drag and drop.
  std::vector<PLazyNode> FDragSelection;
  int FLastDragEffect = 0;
  std::unique_ptr<ILTDragManager> FDragManager;
  std::unique_ptr<TLTDragImage> FDragImage;
  bool FDropTargetRegistered = false;
  // The drag over the tree started here with this button (the window system tells only the keys).
  TPoint FLastDragPoint{};
  void RegisterAsDropTarget(bool On);
  std::unique_ptr<TLTDragObject> FDragObject;
  // The pointer moved or was released during the program's own drag.
  void DragOverInside(TShiftState Shift, int X, int Y);
  void DropInside(TShiftState Shift, int X, int Y);
  void DoDragDrop(TBaseLazyTree* Source, TLTDataObject* DataObject, const std::vector<uint16_t>& Formats,
                  TShiftState Shift, TPoint Pt, int& Effect, TLTDropMode Mode);
  bool DoDragOver(TBaseLazyTree* Source, TShiftState Shift, TDragState State, TPoint Pt, TLTDropMode Mode,
                  int& Effect);
  void ReleaseClipboardObject();
  // A pending cut or copy of this tree leaves the clipboard empty and ends.
  void EmptyClipboardOfNodes();
};

// A for-in style walk over one family of nodes.
enum TVZLazyNodeEnumerationMode : uint8_t {
  vneAll,
  vneChecked,
  vneChild,
  vneCutCopy,
  vneInitialized,
  vneLeaf,
  vneLevel,
  vneNoInit,
  vneSelected,
  vneVisible,
  vneVisibleChild,
  vneVisibleNoInitChild,
  vneVisibleNoInit
};

class TLTLazyNodeEnumerator {
 public:
  explicit TLTLazyNodeEnumerator(const TLTLazyNodeEnumeration* Enumeration) : FEnumeration(Enumeration) {}
  bool MoveNext();
  PLazyNode Current() const { return FNode; }

  // Range-for support: the end is the exhausted enumerator.
  PLazyNode operator*() const { return FNode; }
  TLTLazyNodeEnumerator& operator++() {
    MoveNext();
    return *this;
  }
  bool operator!=(const TLTLazyNodeEnumerator& Other) const { return FCanModeNext != Other.FCanModeNext; }

 private:
  friend class TLTLazyNodeEnumeration;
  PLazyNode FNode = nullptr;
  bool FCanModeNext = true;
  const TLTLazyNodeEnumeration* FEnumeration;
};

class TLTLazyNodeEnumeration {
 public:
  TLTLazyNodeEnumeration(TVZLazyNodeEnumerationMode Mode, TBaseLazyTree* Tree, PLazyNode Node = nullptr,
                         bool ConsiderChildrenAbove = false, uint32_t NodeLevel = 0,
                         TCheckState State = csCheckedNormal, bool IncludeFiltered = false)
      : FMode(Mode),
        FTree(Tree),
        FConsiderChildrenAbove(ConsiderChildrenAbove),
        FNode(Node),
        FNodeLevel(NodeLevel),
        FState(State),
        FIncludeFiltered(IncludeFiltered) {}
  TLTLazyNodeEnumerator GetEnumerator() const { return TLTLazyNodeEnumerator(this); }
  TLTLazyNodeEnumerator begin() const;
  TLTLazyNodeEnumerator end() const;

 private:
  friend class TLTLazyNodeEnumerator;
  TVZLazyNodeEnumerationMode FMode;
  TBaseLazyTree* FTree;
  bool FConsiderChildrenAbove;
  PLazyNode FNode;
  uint32_t FNodeLevel;
  TCheckState FState;
  bool FIncludeFiltered;
};
