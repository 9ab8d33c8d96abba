#pragma once
// The option sets of the tree (paint, animation, auto, selection, misc).
// Changing a set applies what the change means to the owning tree at once.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/tree/model/lazy_node.h"

class TBaseLazyTree;

enum TLTExportMode : uint8_t { emAll, emChecked, emUnchecked, emVisibleDueToExpansion, emSelected };

enum TLTPaintOption : uint8_t {
  toHideFocusRect,
  toHideSelection,
  toHotTrack,
  toPopupMode,
  toShowBackground,
  toShowButtons,
  toShowDropmark,
  toShowHorzGridLines,
  toShowRoot,
  toShowTreeLines,
  toShowVertGridLines,
  toThemeAware,
  toUseBlendedImages,
  toGhostedIfUnfocused,
  toFullVertGridLines,
  toAlwaysHideSelection,
  toUseBlendedSelection,
  toStaticBackground,
  toChildrenAbove,
  toFixedIndent,
  toUseExplorerTheme,
  toHideTreeLinesIfThemed,
  toShowFilteredNodes
};
using TLTPaintOptions = TEnumSet<TLTPaintOption, uint32_t>;

enum TLTAnimationOption : uint8_t { toAnimatedToggle, toAdvancedAnimatedToggle };
using TLTAnimationOptions = TEnumSet<TLTAnimationOption, uint8_t>;

enum TLTAutoOption : uint8_t {
  toAutoDropExpand,
  toAutoExpand,
  toAutoScroll,
  toAutoScrollOnExpand,
  toAutoSort,
  toAutoSpanColumns,
  toAutoTristateTracking,
  toAutoHideButtons,
  toAutoDeleteMovedNodes,
  toDisableAutoscrollOnFocus,
  toAutoChangeScale,
  toAutoFreeOnCollapse,
  toDisableAutoscrollOnEdit,
  toAutoBidiColumnOrdering
};
using TLTAutoOptions = TEnumSet<TLTAutoOption, uint16_t>;

enum TLTSelectionOption : uint8_t {
  toDisableDrawSelection,
  toExtendedFocus,
  toFullRowSelect,
  toLevelSelectConstraint,
  toMiddleClickSelect,
  toMultiSelect,
  toRightClickSelect,
  toSiblingSelectConstraint,
  toCenterScrollIntoView,
  toSimpleDrawSelection,
  toAlwaysSelectNode,
  toRestoreSelection
};
using TLTSelectionOptions = TEnumSet<TLTSelectionOption, uint16_t>;

enum TLTMiscOption : uint8_t {
  toAcceptOLEDrop,
  toCheckSupport,
  toEditable,
  toFullRepaintOnResize,
  toGridExtensions,
  toInitOnSave,
  toReportMode,
  toToggleOnDblClick,
  toWheelPanning,
  toReadOnly,
  toVariableNodeHeight,
  toFullRowDrag,
  toNodeHeightResize,
  toNodeHeightDblClickResize,
  toEditOnClick,
  toEditOnDblClick,
  toReverseFullExpandHotKey
};
using TLTMiscOptions = TEnumSet<TLTMiscOption, uint32_t>;

class TCustomLazyTreeOptions {
 public:
  explicit TCustomLazyTreeOptions(TBaseLazyTree* AOwner) : FOwner(AOwner) {}
  virtual ~TCustomLazyTreeOptions() = default;

  TBaseLazyTree* Owner() const { return FOwner; }
  TLTPaintOptions PaintOptions() const { return FPaintOptions; }
  void SetPaintOptions(TLTPaintOptions Value);
  TLTAnimationOptions AnimationOptions() const { return FAnimationOptions; }
  void SetAnimationOptions(TLTAnimationOptions Value) { FAnimationOptions = Value; }
  TLTAutoOptions AutoOptions() const { return FAutoOptions; }
  void SetAutoOptions(TLTAutoOptions Value);
  TLTSelectionOptions SelectionOptions() const { return FSelectionOptions; }
  void SetSelectionOptions(TLTSelectionOptions Value);
  TLTMiscOptions MiscOptions() const { return FMiscOptions; }
  void SetMiscOptions(TLTMiscOptions Value);
  TLTExportMode ExportMode() const { return FExportMode; }
  void SetExportMode(TLTExportMode Value) { FExportMode = Value; }
  // Applies the sets through this object's setters, paint first (the export
  // mode stays).
  void Assign(const TCustomLazyTreeOptions& Source);
  // The option names of the old single set ("voMultiSelect", ...): every set
  // is emptied and each known name switches its member on; null (the stored
  // value is no set) changes nothing.
  void ReadLegacyOptions(const std::vector<std::string>* Names);

 private:
  friend class TBaseLazyTree;
  TBaseLazyTree* FOwner;
  TLTPaintOptions FPaintOptions = TLTPaintOptions::FromBits(0x1B60);
  TLTAnimationOptions FAnimationOptions;
  TLTAutoOptions FAutoOptions = TLTAutoOptions::FromBits(0x559);
  TLTSelectionOptions FSelectionOptions;
  TLTMiscOptions FMiscOptions = TLTMiscOptions::FromBits(0x41A9);
  TLTExportMode FExportMode = emAll;
};

// The published forms; the string tree adds its own set beside them.
class TLazyTreeOptions : public TCustomLazyTreeOptions {
  using TCustomLazyTreeOptions::TCustomLazyTreeOptions;
};
enum TLTStringOption : uint8_t { toSaveCaptions, toShowStaticText, toAutoAcceptEditChange };
using TLTStringOptions = TEnumSet<TLTStringOption, uint8_t>;

class TCustomStringTreeOptions : public TCustomLazyTreeOptions {
 public:
  using TCustomLazyTreeOptions::TCustomLazyTreeOptions;
  TLTStringOptions StringOptions() const { return FStringOptions; }
  // A change of toShowStaticText repaints the owner.
  void SetStringOptions(TLTStringOptions Value);
  // The string options too when the source has them.
  void Assign(const TCustomLazyTreeOptions& Source);

 private:
  TLTStringOptions FStringOptions{toSaveCaptions, toAutoAcceptEditChange};
};
class TStringTreeOptions : public TCustomStringTreeOptions {
  using TCustomStringTreeOptions::TCustomStringTreeOptions;
};

// A class factory: makes the options object of a tree class.
using TTreeOptionsClass = TCustomLazyTreeOptions* (*)(TBaseLazyTree* AOwner);
