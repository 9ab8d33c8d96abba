/*
 * Declares the settings objects the grid publishes, most of them built from two macros. Each macro
 * gives a setting a value-initialized field, a getter and a setter. Every class that uses the
 * macros defines a private Changed, which the generated setters call. Changed forwards to the
 * class's OnChange handler, or for TCellNode to OnRepaint, so the owner learns of a change only
 * through the handler it hooks. THTMLSettings and TPrintSettings are plain public fields with no
 * events at all.
 */
#pragma once
// Settings objects the extended grid publishes as single properties. A plain
// property that really changes tells the owner through the object's change
// event (Changed); the setters named in the comments do more. Assign copies
// without firing any event.
#include <string>
#include <vector>

#include "controls/grid/model/grid_lists.h"
#include "controls/grid/model/grid_types.h"
#include "platform/ui/printer.h"

// The generated setter compares with ==, so T needs an equality operator, and the class must
// declare a Changed member. An equal value is ignored. The {} initializer starts bools at false
// and ints at 0. The macro ends in public, so whatever follows it is public.
#define KT_GRID_PROP(T, N)             \
 protected:                            \
  T F##N{};                            \
                                       \
 public:                               \
  const T& N() const { return F##N; } \
  void Set##N(const T& v) {            \
    if (F##N == v) return;             \
    F##N = v;                          \
    Changed();                         \
  }

// Same field and getter, but the setter is only declared; its body in the .cpp decides when to
// fire and what else to change.
#define KT_GRID_PROP_DECL(T, N)        \
 protected:                            \
  T F##N{};                            \
                                       \
 public:                               \
  const T& N() const { return F##N; } \
  void Set##N(const T& v);

// All of the footer's setters are hand-written; some of them fire Changed even when the value is
// unchanged.
class TSearchFooter : public TObject {
 public:
  TSearchFooter(TObject* AOwner, bool InitDesign);
  void Assign(const TObject* Source);
  TNotifyEvent OnChange;
  std::string FLastSearch;

  KT_GRID_PROP_DECL(bool, Visible)
  KT_GRID_PROP_DECL(TColor, Color)
  KT_GRID_PROP_DECL(TColor, ColorTo)
  KT_GRID_PROP_DECL(TFont, Font)
  KT_GRID_PROP_DECL(std::string, FindNextCaption)
  KT_GRID_PROP_DECL(std::string, FindPrevCaption)
  KT_GRID_PROP_DECL(std::string, MatchCaseCaption)
  KT_GRID_PROP_DECL(std::string, HighLightCaption)
  KT_GRID_PROP_DECL(std::string, HintClose)
  KT_GRID_PROP_DECL(std::string, HintFindNext)
  KT_GRID_PROP_DECL(std::string, HintFindPrev)
  KT_GRID_PROP_DECL(std::string, HintHighlight)
  KT_GRID_PROP_DECL(bool, ShowFindNext)
  KT_GRID_PROP_DECL(bool, ShowFindPrev)
  KT_GRID_PROP_DECL(bool, ShowMatchCase)
  KT_GRID_PROP_DECL(bool, ShowHighLight)
  KT_GRID_PROP_DECL(bool, ShowClose)
  KT_GRID_PROP_DECL(bool, AutoSearch)
  KT_GRID_PROP_DECL(bool, AlwaysHighLight)
  KT_GRID_PROP_DECL(int, SearchColumn)
  KT_GRID_PROP_DECL(bool, SearchActiveColumnOnly)
  KT_GRID_PROP_DECL(bool, SearchMatchStart)
  KT_GRID_PROP_DECL(bool, SearchFixedCells)
  KT_GRID_PROP_DECL(bool, SearchHiddenRows)
  KT_GRID_PROP_DECL(TSearchDirection, SearchDirection)
  KT_GRID_PROP_DECL(bool, AutoThemeAdapt)

 private:
  TObject* FOwner;
  // Every setter of the footer ends here, with this footer as the sender.
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

// All but three settings use the generated setter. AdvanceInsert, AdvanceAuto and AdvanceDirection
// have bodies in the .cpp.
class TNavigation : public TObject {
 public:
  TNavigation();
  void Assign(const TObject* Source);
  TNotifyEvent OnChange;

  KT_GRID_PROP(bool, AdvanceOnEnterLoop)
  KT_GRID_PROP(bool, AdvanceAutoEdit)
  KT_GRID_PROP(bool, AdvanceSkipReadOnlyCells)
  KT_GRID_PROP(bool, AllowCtrlEnter)
  KT_GRID_PROP(bool, AllowClipboardRowGrow)
  KT_GRID_PROP(bool, AllowClipboardColGrow)
  KT_GRID_PROP(bool, EditSelectAll)
  KT_GRID_PROP(bool, ComboGetUpDown)
  KT_GRID_PROP(bool, CursorWalkAlwaysEdit)
  KT_GRID_PROP(bool, LeftRightRowSelect)
  KT_GRID_PROP(bool, CopyHTMLTagsToClipboard)
  KT_GRID_PROP(bool, SkipFixedCells)
  KT_GRID_PROP(bool, SkipDisabledRows)
  KT_GRID_PROP(bool, AllowInsertRow)
  KT_GRID_PROP(bool, AllowDeleteRow)
  KT_GRID_PROP(bool, AlwaysEdit)
  KT_GRID_PROP(bool, AdvanceOnEnter)
  KT_GRID_PROP_DECL(bool, AdvanceInsert)
  KT_GRID_PROP_DECL(bool, AdvanceAuto)
  KT_GRID_PROP(bool, AutoGotoWhenSorted)
  KT_GRID_PROP(bool, AutoGotoIncremental)
  KT_GRID_PROP(bool, AutoComboDropSize)
  KT_GRID_PROP(bool, AllowClipboardShortCuts)
  KT_GRID_PROP(bool, AllowSmartClipboard)
  KT_GRID_PROP(bool, AllowRTFClipboard)
  KT_GRID_PROP(bool, AllowFmtClipboard)
  KT_GRID_PROP(bool, AllowClipboardAlways)
  KT_GRID_PROP(bool, AppendOnArrowDown)
  KT_GRID_PROP(bool, CursorWalkEditor)
  KT_GRID_PROP(bool, CursorMoveRows)
  KT_GRID_PROP(bool, MoveRowOnSort)
  KT_GRID_PROP(bool, KeepScrollOnSort)
  KT_GRID_PROP(bool, MoveScrollOnly)
  KT_GRID_PROP(bool, ImproveMaskSel)
  KT_GRID_PROP(bool, KeepHorizScroll)
  KT_GRID_PROP(bool, LineFeedOnEnter)
  KT_GRID_PROP(bool, TabToNextAtEnd)
  KT_GRID_PROP_DECL(TAdvanceDirection, AdvanceDirection)
  KT_GRID_PROP(TAdvanceDirection, TabAdvanceDirection)
  KT_GRID_PROP(TInsertPosition, InsertPosition)
  KT_GRID_PROP(TClipboardPasteAction, ClipboardPasteAction)
  KT_GRID_PROP(TCursorAdvance, CursorAdvance)
  KT_GRID_PROP(THomeEndAction, HomeEndKey)

 private:
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

// Six settings have hand-written setters: the three disjunct modes, EditOnDblClickOnly,
// HotmailRowSelect and WheelAction. The rest use the generated one.
class TMouseActions : public TObject {
 public:
  explicit TMouseActions(TObject* AOwner);
  void Assign(const TObject* Source);
  TNotifyEvent OnChange, OnInvalidate, OnDisableEdit;
  // The disjunct setters ask through this handler whether the grid is being designed; the handler
  // fills in the bool it is passed.
  TIsDesigningEvent OnIsDesigning;

  KT_GRID_PROP(bool, AutoSizeColOnDblClick)
  KT_GRID_PROP(bool, PreciseNodeClick)
  KT_GRID_PROP(bool, AllColumnSize)
  KT_GRID_PROP(bool, AllRowSize)
  KT_GRID_PROP(bool, AllSelect)
  KT_GRID_PROP(bool, CaretPositioning)
  KT_GRID_PROP(bool, CheckAllCheck)
  KT_GRID_PROP(bool, ColSelect)
  KT_GRID_PROP(bool, RowSelect)
  KT_GRID_PROP(bool, DirectComboClose)
  KT_GRID_PROP(bool, DirectComboDrop)
  KT_GRID_PROP(bool, DirectDateClose)
  KT_GRID_PROP(bool, DirectDateDrop)
  KT_GRID_PROP(bool, DirectEdit)
  KT_GRID_PROP_DECL(bool, DisjunctRowSelect)
  KT_GRID_PROP(bool, DisjunctRowSelectNoCtrl)
  KT_GRID_PROP_DECL(bool, DisjunctColSelect)
  KT_GRID_PROP_DECL(bool, DisjunctCellSelect)
  KT_GRID_PROP_DECL(bool, EditOnDblClickOnly)
  KT_GRID_PROP_DECL(bool, HotmailRowSelect)
  KT_GRID_PROP(bool, MoveRowOnNodeClick)
  KT_GRID_PROP(bool, NoAutoRangeScroll)
  KT_GRID_PROP(bool, NodeAllExpandContract)
  KT_GRID_PROP(bool, NoScrollOnPartialRow)
  KT_GRID_PROP(bool, PreciseCheckBoxCheck)
  KT_GRID_PROP(bool, RangeSelectAndEdit)
  KT_GRID_PROP(bool, RowSelectPersistent)
  KT_GRID_PROP(bool, SelectOnRightClick)
  KT_GRID_PROP(bool, SizeFixedCol)
  KT_GRID_PROP(bool, SizeFixedRow)
  KT_GRID_PROP(TGridFixedCellEdit, FixedRowsEdit)
  KT_GRID_PROP(TGridFixedCellEdit, FixedColsEdit)
  KT_GRID_PROP(TGridFixedCellEditor, FixedRowsEditor)
  KT_GRID_PROP(TGridFixedCellEditor, FixedColsEditor)
  KT_GRID_PROP(std::vector<std::string>, FixedComboValues)
  KT_GRID_PROP(int, WheelIncrement)
  KT_GRID_PROP_DECL(TWheelAction, WheelAction)

 private:
  TObject* FOwner;
  bool designing();
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

class TBands : public TObject {
 public:
  TBands();
  void Assign(const TObject* Source);
  TNotifyEvent OnChange;
  // A cached sum of the two lengths, kept up to date by their setters and by Assign.
  int TotalLength() const { return FTotalLength; }

  // Active, the colours and the lengths have hand-written setters. Print uses the generated one,
  // so it fires Changed even while the bands are inactive.
  KT_GRID_PROP_DECL(bool, Active)
  KT_GRID_PROP_DECL(TColor, PrimaryColor)
  KT_GRID_PROP_DECL(int, PrimaryLength)
  KT_GRID_PROP_DECL(TColor, SecondaryColor)
  KT_GRID_PROP_DECL(int, SecondaryLength)
  KT_GRID_PROP(bool, Print)

 private:
  // Starts at 2 to match the default lengths of 1 and 1.
  int FTotalLength = 2;
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

class TSyncGrid : public TObject {
 public:
  explicit TSyncGrid(TObject* AOwner) : FOwner(AOwner) {}
  void Assign(const TObject* Source);
  TNotifyEvent OnChange;
  TObject* Grid() const { return FGrid; }
  // A pointer equal to the owner is ignored and the old grid is kept; any other pointer replaces
  // it.
  void SetGrid(TObject* AGrid) {
    if (AGrid != FOwner) FGrid = AGrid;
  }
  KT_GRID_PROP(bool, ScrollVertical)
  KT_GRID_PROP(bool, ScrollHorizontal)
  KT_GRID_PROP(bool, SelectionColumn)
  KT_GRID_PROP(bool, SelectionRow)
  KT_GRID_PROP(bool, MoveColumn)
  KT_GRID_PROP(bool, MoveRow)

 private:
  TObject* FOwner;
  TObject* FGrid = nullptr;
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

class TFocusHelper : public TObject {
 public:
  explicit TFocusHelper(TObject* AOwner) : FOwner(AOwner) {}
  void Assign(const TObject* Source);
  TNotifyEvent OnChange;
  KT_GRID_PROP(bool, Enabled)
 private:
  TObject* FOwner;
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

// ---- the second group of settings objects ----

enum TNodeType { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };

// A bitmap held by value; the painting layer fills and reads it.
struct TGridBitmapData {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  // The defaulted equality lets the property macro compare glyphs element by element, so setting
  // an identical bitmap fires nothing.
  bool operator==(const TGridBitmapData&) const = default;
};

class TCellNode : public TObject {
 public:
  explicit TCellNode(TObject* AOwner);
  void Assign(const TObject* Source);
  // The owner's repaint of the whole grid; every setting that changes fires it.
  TNotifyEvent OnRepaint;

  KT_GRID_PROP(TColor, Color)
  KT_GRID_PROP_DECL(TNodeType, NodeType)
  KT_GRID_PROP(TColor, NodeColor)
  KT_GRID_PROP(TGridBitmapData, ExpandGlyph)
  KT_GRID_PROP(bool, ExpandOne)
  KT_GRID_PROP(TGridBitmapData, ContractGlyph)
  KT_GRID_PROP_DECL(bool, ShowTree)
  KT_GRID_PROP_DECL(bool, ShowTreeFull)
  KT_GRID_PROP_DECL(int, NodeIndent)
  KT_GRID_PROP_DECL(TColor, TreeColor)

 private:
  TObject* FOwner;
  void Repaint() {
    if (OnRepaint) OnRepaint(this);
  }
  // Sends the generated setters to Repaint, so every property of this class asks for a repaint on
  // change rather than firing an OnChange.
  void Changed() { Repaint(); }
};

struct TSizeWhileTyping {
  bool Height = false;
  bool Width = false;
};

enum TColumnSizeLocation { clRegistry, clIniFile };
enum TAutoSizeRows { arAll, arNormal, arFixed };

class TColumnSize : public TObject {
 public:
  explicit TColumnSize(TObject* AOwner) : Owner(AOwner) {}
  void Assign(const TObject* Source);
  TObject* Owner;
  // Called when Stretch is set: the grid stretches at once.
  TNotifyEvent OnStretch;
  TNotifyEvent OnChange;

  KT_GRID_PROP(bool, Save)
  KT_GRID_PROP(std::string, Key)
  KT_GRID_PROP(std::string, Section)
  KT_GRID_PROP_DECL(bool, Stretch)

 protected:
  // Declared by hand so it can start at -1; its setter below fires no event.
  int FStretchColumn = -1;

 public:
  int StretchColumn() const { return FStretchColumn; }
  void SetStretchColumn(int v) { FStretchColumn = v; }
  KT_GRID_PROP(bool, SynchWithGrid)
  KT_GRID_PROP(bool, SynchNormalCellsOnly)
  KT_GRID_PROP(TColumnSizeLocation, Location)
  KT_GRID_PROP(TAutoSizeRows, Rows)

 private:
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

// Plain public fields: changing one notifies nobody.
class THTMLSettings : public TObject {
 public:
  void Assign(const TObject* Source);
  bool AutoPreview = false;
  bool ConvertSpecialChars = false;
  bool NonBreakingText = false;
  bool SaveColor = true;
  bool SaveFonts = true;
  std::string FooterFile, HeaderFile;
  int BorderSize = 1;
  int CellSpacing = 0;
  int CellPadding = 0;
  std::string TableStyle, PrefixTag, SuffixTag, Summary;
  int Width = 100;
  // Built with no cell coordinates, so a change handler hooked to it receives -1 and -1.
  TIntList ColWidths;
  bool XHTML = false;
  bool ExportImages = true;
};

enum TPrintPosition { ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter };
enum TPrintBorders { pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical, pbAroundHorizontal, pbCustom };
enum TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };

class TPrintSettings : public TObject {
 public:
  // The grid link passed here is kept by Assign.
  explicit TPrintSettings(TObject* AGrid) : FGrid(AGrid) {}
  // Raises std::bad_cast for a source of another class.
  void Assign(const TObject* Source);

  TPrintPosition Time = ppNone, Date = ppNone, PageNr = ppNone;
  std::string PageNumSep = "/";
  std::string DateFormat = "dd/mm/yyyy";
  TPrintPosition Title = ppNone;
  TFont Font, HeaderFont, FooterFont;
  TPrintBorders Borders = pbSingle;
  TPenStyle BorderStyle = psSolid;
  std::string TitleText;
  std::vector<std::string> TitleLines;
  bool Centered = true;
  bool RepeatFixedRows = false, RepeatFixedCols = false;
  int FooterSize = 0, HeaderSize = 0, LeftSize = 0, RightSize = 0;
  int ColumnSpacing = 0, RowSpacing = 0, TitleSpacing = 0;
  TPrinterOrientation Orientation = poPortrait;
  std::string PagePrefix, PageSuffix;
  int FixedHeight = 0;
  bool UseFixedHeight = false;
  int FixedWidth = 0;
  bool UseFixedWidth = false;
  TFitToPage FitToPage = fpNever;
  bool NoAutoSize = false, PrintGraphics = false;
  std::string JobName;
  bool NoAutoSizeRow = false;
  int PageNumberOffset = 0, MaxPagesOffset = 0;
  TFont FixedFont;
  bool UseDisplayFont = true, UseDefaultOrientation = false;
  // Public like the rest, but Assign keeps the target's value.
  bool FFixedCellsAlways = false;
  TColor BorderColor = clBlack;

 private:
  TObject* FGrid;
};

class TShowModified : public TObject {
 public:
  void Assign(const TObject* Source);
  TNotifyEvent OnChange;
  bool Enabled() const { return FEnabled; }
  // SetEnabled fires nothing; SetColor below fires OnChange on every call, even with the same
  // colour.
  void SetEnabled(bool v) { FEnabled = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) {
    FColor = v;
    if (OnChange) OnChange(this);
  }

 private:
  bool FEnabled = false;
  TColor FColor = clYellow;
};

// The look and behaviour of grouping (header and summary rows).
class TGrouping : public TObject {
 public:
  explicit TGrouping(TObject* AOwner);
  // Copies everything but Summary and the line colours and widths.
  void Assign(const TObject* Source);
  TNotifyEvent OnChange;

  KT_GRID_PROP(bool, MergeHeader)
  KT_GRID_PROP(bool, MergeSummary)
  KT_GRID_PROP(TColor, HeaderColor)
  KT_GRID_PROP(TColor, SummaryColor)
  KT_GRID_PROP(TColor, HeaderColorTo)
  KT_GRID_PROP(TColor, HeaderTextColor)
  KT_GRID_PROP(bool, Summary)
  KT_GRID_PROP(TColor, SummaryTextColor)
  KT_GRID_PROP(TColor, SummaryColorTo)
  KT_GRID_PROP(bool, HeaderUnderline)
  KT_GRID_PROP(bool, SummaryLine)
  KT_GRID_PROP(int, SummaryLineWidth)
  KT_GRID_PROP(int, HeaderLineWidth)
  KT_GRID_PROP(TColor, SummaryLineColor)
  KT_GRID_PROP(TColor, HeaderLineColor)
  KT_GRID_PROP(bool, ShowGroupCount)
  KT_GRID_PROP(std::string, GroupCountFormat)
  KT_GRID_PROP(bool, AutoSelectGroup)
  KT_GRID_PROP(bool, AutoCheckGroup)

 private:
  TObject* FOwner;
  // Fired by every generated setter of the grouping object, with the object as the sender.
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

#undef KT_GRID_PROP
#undef KT_GRID_PROP_DECL
