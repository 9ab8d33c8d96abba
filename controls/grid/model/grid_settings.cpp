/*
 * Gives the grid's settings objects their defaults, their hand-written setters and their Assign.
 * Setters report through each object's Changed, which calls OnChange when one is hooked; TCellNode
 * sends OnRepaint instead. Some setters also change related fields or fire extra events. Assign
 * copies from a source of the same class and returns quietly for any other class; TPrintSettings
 * throws instead. TNavigation, TMouseActions and TPrintSettings copy the whole object, then put
 * back the fields that belong to the target, such as owner pointers and event handlers.
 */
#include "controls/grid/model/grid_settings.h"

#include <typeinfo>

// ---- TSearchFooter ----

TSearchFooter::TSearchFooter(TObject* AOwner, bool InitDesign) : FOwner(AOwner) {
  FColor = clWhite;
  FColorTo = clBtnFace;
  // Captions and hints are filled only when InitDesign is set; otherwise they stay empty strings.
  if (InitDesign) {
    FFindNextCaption = "Find &next";
    FFindPrevCaption = "Find &previous";
    FMatchCaseCaption = "Match case";
    FHighLightCaption = "Highlight";
    FHintClose = "Close";
    FHintFindNext = "Find next occurrence";
    FHintFindPrev = "Find previous occurrence";
    FHintHighlight = "Highlight occurrences";
  }
  FShowFindNext = FShowFindPrev = FShowMatchCase = FShowHighLight = FShowClose = true;
  FAutoSearch = true;
  FSearchColumn = -1;
  FSearchDirection = sdTopBottom;
}

// Defines a setter that stores the value and fires Changed even when it equals the old one, so
// setting a caption or colour again still notifies the owner.
#define KT_SF_ALWAYS(T, N)                  \
  void TSearchFooter::Set##N(const T& v) { \
    F##N = v;                               \
    Changed();                              \
  }
// Defines a setter that returns early on an equal value, so only a real change fires Changed.
// Visible and the first four Show flags use this one.
#define KT_SF_ONCHANGE(T, N)                \
  void TSearchFooter::Set##N(const T& v) { \
    if (F##N == v) return;                  \
    F##N = v;                               \
    Changed();                              \
  }
KT_SF_ONCHANGE(bool, Visible)
KT_SF_ALWAYS(TColor, Color)
KT_SF_ALWAYS(TColor, ColorTo)
KT_SF_ALWAYS(TFont, Font)
KT_SF_ALWAYS(std::string, FindNextCaption)
KT_SF_ALWAYS(std::string, FindPrevCaption)
KT_SF_ALWAYS(std::string, MatchCaseCaption)
KT_SF_ALWAYS(std::string, HighLightCaption)
KT_SF_ALWAYS(std::string, HintClose)
KT_SF_ALWAYS(std::string, HintFindNext)
KT_SF_ALWAYS(std::string, HintFindPrev)
KT_SF_ALWAYS(std::string, HintHighlight)
KT_SF_ONCHANGE(bool, ShowFindNext)
KT_SF_ONCHANGE(bool, ShowFindPrev)
KT_SF_ONCHANGE(bool, ShowMatchCase)
KT_SF_ONCHANGE(bool, ShowHighLight)
KT_SF_ALWAYS(bool, ShowClose)
KT_SF_ALWAYS(bool, AutoSearch)
KT_SF_ALWAYS(bool, AlwaysHighLight)
KT_SF_ALWAYS(int, SearchColumn)
KT_SF_ALWAYS(bool, SearchActiveColumnOnly)
KT_SF_ALWAYS(bool, SearchMatchStart)
KT_SF_ALWAYS(bool, SearchFixedCells)
KT_SF_ALWAYS(bool, SearchHiddenRows)
KT_SF_ALWAYS(TSearchDirection, SearchDirection)
KT_SF_ALWAYS(bool, AutoThemeAdapt)
#undef KT_SF_ALWAYS
#undef KT_SF_ONCHANGE

void TSearchFooter::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TSearchFooter*>(Source);
  if (!s) return;
  // Fields are copied directly, so no setter runs and no event fires. FOwner, OnChange and
  // FLastSearch stay those of the target.
  FAlwaysHighLight = s->FAlwaysHighLight;
  FColor = s->FColor;
  FColorTo = s->FColorTo;
  FFindNextCaption = s->FFindNextCaption;
  FFindPrevCaption = s->FFindPrevCaption;
  FMatchCaseCaption = s->FMatchCaseCaption;
  FHighLightCaption = s->FHighLightCaption;
  FHintClose = s->FHintClose;
  FHintFindNext = s->FHintFindNext;
  FHintFindPrev = s->FHintFindPrev;
  FHintHighlight = s->FHintHighlight;
  FShowFindNext = s->FShowFindNext;
  FShowFindPrev = s->FShowFindPrev;
  FShowMatchCase = s->FShowMatchCase;
  FShowHighLight = s->FShowHighLight;
  FShowClose = s->FShowClose;
  FSearchActiveColumnOnly = s->FSearchActiveColumnOnly;
  FSearchMatchStart = s->FSearchMatchStart;
  FSearchColumn = s->FSearchColumn;
  FSearchDirection = s->FSearchDirection;
  FSearchHiddenRows = s->FSearchHiddenRows;
  FVisible = s->FVisible;
  FFont = s->FFont;
}

// ---- TNavigation ----

TNavigation::TNavigation() {
  // These get true in the constructor body; every other field keeps the false or zero that value
  // initialization gave it.
  FAdvanceOnEnterLoop = FAdvanceAutoEdit = FAdvanceSkipReadOnlyCells = FAllowCtrlEnter = true;
  FAllowClipboardRowGrow = FAllowClipboardColGrow = FEditSelectAll = FComboGetUpDown = true;
  FCursorWalkAlwaysEdit = FLeftRightRowSelect = FCopyHTMLTagsToClipboard = true;
  FSkipFixedCells = FSkipDisabledRows = true;
}

void TNavigation::SetAdvanceInsert(const bool& v) {
  if (FAdvanceInsert == v) return;
  FAdvanceInsert = v;
  Changed();
}

void TNavigation::SetAdvanceDirection(const TAdvanceDirection& v) {
  if (FAdvanceDirection == v) return;
  FAdvanceDirection = v;
  Changed();
}

void TNavigation::SetAdvanceAuto(const bool& v) {
  if (FAdvanceAuto == v) return;
  FAdvanceAuto = v;
  // Turning AdvanceAuto on also turns AdvanceOnEnter on. The field is written directly, so this
  // setter fires only its single Changed. Turning it off leaves AdvanceOnEnter as it was.
  if (v) FAdvanceOnEnter = true;
  Changed();
}

void TNavigation::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TNavigation*>(Source);
  if (!s) return;
  // The whole-object copy below also overwrites OnChange and KeepScrollOnSort. Both are saved
  // first and put back afterwards, so the target keeps its own listener and scroll setting.
  bool keepScroll = FKeepScrollOnSort;
  TNotifyEvent ev = OnChange;
  *this = *s;
  FKeepScrollOnSort = keepScroll;
  OnChange = ev;
}

// ---- TMouseActions ----

TMouseActions::TMouseActions(TObject* AOwner) : FOwner(AOwner) {
  FAutoSizeColOnDblClick = FPreciseNodeClick = true;
  FFixedRowsEdit = FFixedColsEdit = fceNone;
  FFixedRowsEditor = FFixedColsEditor = fceEdit;
  FWheelAction = waMoveSelection;
}

bool TMouseActions::designing() {
  bool d = false;
  // With no handler the answer is false, so the design-time exclusions below do not apply.
  if (OnIsDesigning) OnIsDesigning(this, d);
  return d;
}

void TMouseActions::SetDisjunctRowSelect(const bool& v) {
  const bool changed = FDisjunctRowSelect != v;
  FDisjunctRowSelect = v;
  // At design time the three disjunct modes exclude each other: turning one on clears the other
  // two directly. Changed fires only when this flag itself changed, even if the others were
  // cleared.
  if (v && designing()) FDisjunctColSelect = FDisjunctCellSelect = false;
  if (changed) Changed();
}
void TMouseActions::SetDisjunctColSelect(const bool& v) {
  const bool changed = FDisjunctColSelect != v;
  FDisjunctColSelect = v;
  if (v && designing()) FDisjunctRowSelect = FDisjunctCellSelect = false;
  if (changed) Changed();
}
void TMouseActions::SetDisjunctCellSelect(const bool& v) {
  const bool changed = FDisjunctCellSelect != v;
  FDisjunctCellSelect = v;
  if (v && designing()) FDisjunctRowSelect = FDisjunctColSelect = false;
  if (changed) Changed();
}
void TMouseActions::SetEditOnDblClickOnly(const bool& v) {
  const bool changed = FEditOnDblClickOnly != v;
  FEditOnDblClickOnly = v;
  // OnDisableEdit fires on every set to true, whether or not the value changed.
  if (v && OnDisableEdit) OnDisableEdit(this);
  if (changed) Changed();
}
void TMouseActions::SetHotmailRowSelect(const bool& v) {
  // There is no equality check and no Changed: this setter notifies through OnInvalidate on every
  // call. Turning it on sets DisjunctRowSelect and CheckAllCheck directly, bypassing their
  // setters, so the design-time exclusion does not run and those two fire no event.
  FHotmailRowSelect = v;
  if (v) {
    FDisjunctRowSelect = true;
    FCheckAllCheck = true;
  }
  if (OnInvalidate) OnInvalidate(this);
}
void TMouseActions::SetWheelAction(const TWheelAction& v) {
  if (FWheelAction == v) return;
  FWheelAction = v;
  Changed();
}

void TMouseActions::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TMouseActions*>(Source);
  if (!s) return;
  // These values survive the whole-object copy below: three properties, the fixed combo values,
  // every handler and the owner.
  const bool dbl = FEditOnDblClickOnly, hot = FHotmailRowSelect, sizeRow = FSizeFixedRow;
  auto values = FFixedComboValues;
  auto c = OnChange, i = OnInvalidate, d = OnDisableEdit;
  auto des = OnIsDesigning;
  auto owner = FOwner;
  *this = *s;
  FEditOnDblClickOnly = dbl;
  FHotmailRowSelect = hot;
  FSizeFixedRow = sizeRow;
  FFixedComboValues = values;
  OnChange = c;
  OnInvalidate = i;
  OnDisableEdit = d;
  OnIsDesigning = des;
  FOwner = owner;
}

// ---- TBands ----

TBands::TBands() {
  FPrimaryColor = clInfoBk;
  FPrimaryLength = 1;
  FSecondaryColor = clWindow;
  FSecondaryLength = 1;
}

void TBands::SetActive(const bool& v) {
  if (FActive == v) return;
  FActive = v;
  Changed();
}
void TBands::SetPrimaryColor(const TColor& v) {
  if (FPrimaryColor == v) return;
  FPrimaryColor = v;
  // While the bands are inactive a colour change is stored without firing; the next change of
  // Active fires Changed.
  if (FActive) Changed();
}
void TBands::SetSecondaryColor(const TColor& v) {
  if (FSecondaryColor == v) return;
  FSecondaryColor = v;
  if (FActive) Changed();
}
void TBands::SetPrimaryLength(const int& v) {
  if (FPrimaryLength == v) return;
  FPrimaryLength = v;
  // TotalLength is kept as the sum of the two lengths: primary 2 and secondary 3 give 5.
  FTotalLength = FPrimaryLength + FSecondaryLength;
  if (FActive) Changed();
}
void TBands::SetSecondaryLength(const int& v) {
  if (FSecondaryLength == v) return;
  FSecondaryLength = v;
  FTotalLength = FPrimaryLength + FSecondaryLength;
  if (FActive) Changed();
}

void TBands::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TBands*>(Source);
  if (!s) return;
  FActive = s->FActive;
  FPrimaryColor = s->FPrimaryColor;
  FPrimaryLength = s->FPrimaryLength;
  FSecondaryColor = s->FSecondaryColor;
  FSecondaryLength = s->FSecondaryLength;
  FPrint = s->FPrint;
  // Recomputed here because the lengths were copied as fields, without their setters.
  FTotalLength = FPrimaryLength + FSecondaryLength;
}

// ---- TSyncGrid, TFocusHelper ----

void TSyncGrid::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TSyncGrid*>(Source);
  if (!s) return;
  // SetGrid ignores a grid equal to this object's owner, so copying from a source whose grid is
  // that owner leaves FGrid as it was.
  SetGrid(s->FGrid);
  FScrollVertical = s->FScrollVertical;
  FScrollHorizontal = s->FScrollHorizontal;
  FSelectionColumn = s->FSelectionColumn;
  FSelectionRow = s->FSelectionRow;
  FMoveColumn = s->FMoveColumn;
  FMoveRow = s->FMoveRow;
}

void TFocusHelper::Assign(const TObject* Source) {
  if (auto* s = dynamic_cast<const TFocusHelper*>(Source)) FEnabled = s->FEnabled;
}

// ---- TCellNode ----

TCellNode::TCellNode(TObject* AOwner) : FOwner(AOwner) {
  FColor = clSilver;
  FNodeType = cnXP;
  FNodeColor = clBlack;
  FShowTree = FShowTreeFull = true;
  FNodeIndent = 12;
  FTreeColor = clGray;
}

void TCellNode::SetNodeType(const TNodeType& v) {
  if (FNodeType == v) return;
  FNodeType = v;
  // Each node setting that really changes asks for a repaint rather than firing a change
  // notification.
  Repaint();
}
void TCellNode::SetShowTree(const bool& v) {
  if (FShowTree == v) return;
  FShowTree = v;
  Repaint();
}
void TCellNode::SetShowTreeFull(const bool& v) {
  if (FShowTreeFull == v) return;
  FShowTreeFull = v;
  Repaint();
}
void TCellNode::SetNodeIndent(const int& v) {
  if (FNodeIndent == v) return;
  FNodeIndent = v;
  Repaint();
}
void TCellNode::SetTreeColor(const TColor& v) {
  if (FTreeColor == v) return;
  FTreeColor = v;
  Repaint();
}

void TCellNode::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TCellNode*>(Source);
  if (!s) return;
  FColor = s->FColor;
  FExpandOne = s->FExpandOne;
  FNodeType = s->FNodeType;
  FNodeColor = s->FNodeColor;
  FNodeIndent = s->FNodeIndent;
  FExpandGlyph = s->FExpandGlyph;
  FContractGlyph = s->FContractGlyph;
  FShowTree = s->FShowTree;
  FShowTreeFull = s->FShowTreeFull;
  FTreeColor = s->FTreeColor;
}

// ---- TColumnSize, THTMLSettings, TPrintSettings, TShowModified ----

void TColumnSize::SetStretch(const bool& v) {
  const bool changed = FStretch != v;
  FStretch = v;
  // OnStretch runs on every set, even an unchanged one, so the grid stretches at once; Changed
  // fires only for a real change.
  if (OnStretch) OnStretch(this);
  if (changed) Changed();
}

void TColumnSize::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TColumnSize*>(Source);
  if (!s) return;
  FRows = s->FRows;
  FSave = s->FSave;
  FKey = s->FKey;
  FSection = s->FSection;
  FStretch = s->FStretch;
  FStretchColumn = s->FStretchColumn;
  FSynchWithGrid = s->FSynchWithGrid;
  FSynchNormalCellsOnly = s->FSynchNormalCellsOnly;
  FLocation = s->FLocation;
}

void THTMLSettings::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const THTMLSettings*>(Source);
  if (!s) return;
  BorderSize = s->BorderSize;
  CellSpacing = s->CellSpacing;
  CellPadding = s->CellPadding;
  SaveColor = s->SaveColor;
  SaveFonts = s->SaveFonts;
  FooterFile = s->FooterFile;
  HeaderFile = s->HeaderFile;
  TableStyle = s->TableStyle;
  PrefixTag = s->PrefixTag;
  SuffixTag = s->SuffixTag;
  Summary = s->Summary;
  Width = s->Width;
  XHTML = s->XHTML;
  ConvertSpecialChars = s->ConvertSpecialChars;
  AutoPreview = s->AutoPreview;
  NonBreakingText = s->NonBreakingText;
}

void TPrintSettings::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TPrintSettings*>(Source);
  // Unlike the other Assigns, a source of another class raises an exception here.
  if (!s) throw std::bad_cast();
  // The grid link and FFixedCellsAlways belong to the target. They are saved before the
  // whole-object copy below overwrites them.
  TObject* grid = FGrid;
  bool fixedAlways = FFixedCellsAlways;
  *this = *s;
  FGrid = grid;
  FFixedCellsAlways = fixedAlways;
}

void TShowModified::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TShowModified*>(Source);
  if (!s) return;
  FColor = s->FColor;
  FEnabled = s->FEnabled;
}

// ---- TGrouping ----

TGrouping::TGrouping(TObject* AOwner) : FOwner(AOwner) {
  // The four header and summary colours, and the two summary colours below, start at clNone; both
  // lines start 2 wide in blue.
  FHeaderColor = FSummaryColor = FHeaderColorTo = FHeaderTextColor = clNone;
  FSummaryTextColor = FSummaryColorTo = clNone;
  FSummaryLineWidth = FHeaderLineWidth = 2;
  FSummaryLineColor = FHeaderLineColor = clBlue;
}

void TGrouping::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TGrouping*>(Source);
  if (!s) return;
  // Fields are copied directly, so no setter runs and no OnChange fires.
  FGroupCountFormat = s->FGroupCountFormat;
  FHeaderColor = s->FHeaderColor;
  FHeaderColorTo = s->FHeaderColorTo;
  FHeaderTextColor = s->FHeaderTextColor;
  FHeaderUnderline = s->FHeaderUnderline;
  FMergeHeader = s->FMergeHeader;
  FMergeSummary = s->FMergeSummary;
  FShowGroupCount = s->FShowGroupCount;
  FSummaryColor = s->FSummaryColor;
  FSummaryColorTo = s->FSummaryColorTo;
  FSummaryTextColor = s->FSummaryTextColor;
  FSummaryLine = s->FSummaryLine;
  FAutoCheckGroup = s->FAutoCheckGroup;
  FAutoSelectGroup = s->FAutoSelectGroup;
}
