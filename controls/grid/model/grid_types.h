/*
 * Plain enumerations and std::function aliases with one helper, CellBorderBit, which turns a
 * border ordinal into its bit in a one-byte set. The event aliases are how the grid calls
 * handlers. Anything a handler may change comes by non-const reference, such as an Allow, CanEdit,
 * DoSort or Handled flag, a text, a colour or a style, and the grid reads it back after the call
 * returns. Because ordinals are stored, a new enumerator can only be appended to its list;
 * inserting one would shift every later value.
 */
#pragma once
// The vocabulary the whole table control shares: editor kinds, border and
// gradient kinds, sort styles, navigation and mouse enumerations, and the
// types of the grid's events. Ordinals are fixed: stored layouts carry them.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gfx/color.h"
#include "platform/gfx/graphics.h"
#include "platform/grid/grid.h"
#include "platform/ui/types.h"

// The ordinals are the bit positions CellBorderBit uses: cbTop is bit 0 (value 1), cbLeft bit 1
// (2), cbRight bit 2 (4) and cbBottom bit 3 (8).
enum TCellBorder { cbTop, cbLeft, cbRight, cbBottom };
using TCellBorders = uint8_t;  // bit (1 << TCellBorder)
// Example: top and bottom borders are CellBorderBit(cbTop) | CellBorderBit(cbBottom) = 1 | 8 = 9,
// and a border is tested with (borders & CellBorderBit(b)) != 0. With four enumerators, only the
// low four of the byte's eight bits are ever set.
constexpr TCellBorders CellBorderBit(TCellBorder b) { return TCellBorders(1u << b); }

// A TGridGradientEvent handler chooses this through its last, by-reference parameter, together
// with the four colours.
enum TCellGradientDirection { GradientVertical, GradientHorizontal };
// The vertical partner of the platform's TAlignment; a TGridAlignEvent handler sets both through
// references.
enum TVAlignment { vtaTop, vtaCenter, vtaBottom };
enum TArrowDirection { arrUp, arrDown, arrLeft, arrRight };
enum TExGridButtonStyle { tasButton, tasCheck };
enum TSearchDirection { sdTopBottom, sdLeftRight };
enum THomeEndAction { heFirstLastColumn, heFirstLastRow, heFirstLastCell };
enum TClipboardPasteAction { paReplace, paInsert };
enum TAdvanceDirection { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum TInsertPosition { pInsertBefore, pInsertAfter };
enum TCursorAdvance { caDefault, caSnake, caLoop };
enum TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum TGridFixedCellEditor { fceEdit, fceComboEdit, fceComboList };
enum TWheelAction { waMoveSelection, waScroll };

// Twenty styles, ssAutomatic at 0 through ssAlphaNumericNoCase at 19. A TGridFormatEvent handler
// can replace a column's style and give a prefix and suffix.
enum TSortStyle {
  ssAutomatic, ssAlphabetic, ssNumeric, ssDate, ssAlphaNoCase, ssAlphaCase,
  ssShortDateEU, ssShortDateUS, ssCustom, ssFinancial, ssAnsiAlphaCase,
  ssAnsiAlphaNoCase, ssRaw, ssHTML, ssImages, ssCheckBox, ssDateTime, ssTime,
  ssAlphaNumeric, ssAlphaNumericNoCase
};

// Forty-three kinds, edNormal at 0 through edMaskEditBtn at 42. edNone sits at 27, in the middle,
// not at the end. A TGetEditorTypeEvent handler picks a cell's kind through its by-reference
// AEditor.
enum TEditorType {
  edNormal, edSpinEdit, edComboEdit, edComboList, edEditBtn, edCheckBox,
  edDateEdit, edDateEditUpDown, edTimeEdit, edButton, edDataCheckBox,
  edNumeric, edPositiveNumeric, edFloat, edCapital, edMixedCase, edPassword,
  edUnitEditBtn, edLowerCase, edUpperCase, edFloatSpinEdit, edTimeSpinEdit,
  edDateSpinEdit, edNumericEditBtn, edFloatEditBtn, edCustom, edRichEdit,
  edNone, edDateTimeEdit, edValidChars, edTrackbarDropDown, edMemoDropDown,
  edCalculatorDropDown, edTimePickerDropDown, edDetailDropDown,
  edGridDropDown, edColorPickerDropDown, edImagePickerDropDown,
  edExGridDropDown, edPositiveFloat, edNumericUnitEditBtn, edFloatUnitEditBtn,
  edMaskEditBtn
};
// A literal equal to edMaskEditBtn + 1 only while the list above is unchanged; appending an
// enumerator means raising it by hand.
inline constexpr int kEditorTypeCount = 43;

// acNONE at 0 means no calculation. GroupFooterCalc maps group methods onto acSUM, acAVG, acMIN,
// acMAX and acCOUNT, and everything else onto acNONE.
enum TColumnCalcType {
  acNONE, acSUM, acAVG, acCOUNT, acMIN, acMAX, acSPREAD, acCUSTOM, acDISTINCT, acSTDDEV
};
// Shares the ss prefix with TSortStyle. Unscoped enumerators live in one scope, so names across
// both lists must stay distinct.
enum TGridSelectionStyle { ssDefault, ssVista, ssWin7, ssOffice2007 };
enum THoverRowCell { hcNormal, hcFixed, hcSelected };
using THoverRowCells = uint8_t;

// Event types. Handlers receive the arguments in exactly this order: the
// click, edit-permission, anchor, colour, border, alignment and hint events
// name the row before the column.
using TGetDisplTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TGetDisplWideTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::u16string& Value)>;
using TFloatFormatEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& IsFloat, std::string& FloatFormat)>;
using TOnResizeEvent = std::function<void(TObject* Sender)>;
using TColumnSizeEvent = std::function<void(TObject* Sender, int ACol, bool& Allow)>;
using TColumnSizingEvent = std::function<void(TObject* Sender, int ACol, int ColumnSize)>;
using TRowSizingEvent = std::function<void(TObject* Sender, int ARow, int RowSize)>;
using TRowSizeEvent = std::function<void(TObject* Sender, int ARow, bool& Allow)>;
using TEndColumnSizeEvent = std::function<void(TObject* Sender, int ACol)>;
using TUpdateColumnSizeEvent = std::function<void(TObject* Sender, int ACol, int& AWidth)>;
using TEndRowSizeEvent = std::function<void(TObject* Sender, int ARow)>;
using TClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TDblClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TCanEditCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& CanEdit)>;
using TScrollHintEvent = std::function<void(TObject* Sender, int ARow, std::string& hintstr)>;
using TButtonClickEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TExpandClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool Expanded)>;
using TExpandClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool Expanded)>;
using TCheckBoxClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool State)>;
using TGetEditorTypeEvent = std::function<void(TObject* Sender, int ACol, int ARow, TEditorType& AEditor)>;
using TAnchorClickEvent = std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Anchor, bool& AutoHandle)>;
using TAnchorHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& Anchor)>;
using TAnchorEvent = std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Anchor)>;
using TClickSortEvent = std::function<void(TObject* Sender, int ACol)>;
using TCanSortEvent = std::function<void(TObject* Sender, int ACol, bool& DoSort)>;
using TCustomCompareEvent = std::function<void(TObject* Sender, const std::string& str1, const std::string& str2, int& Res)>;
using TRawCompareEvent = std::function<void(TObject* Sender, int ACol, int Row1, int Row2, int& Res)>;
using TGridFormatEvent = std::function<void(TObject* Sender, int ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix)>;
using TGridGradientEvent = std::function<void(TObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo, TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD)>;
using TGridAlignEvent = std::function<void(TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
using TGridHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& hintstr)>;
using TEllipsClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& S)>;
using TGridBalloonEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& ATitle, std::string& AText, int& AIcon)>;
using TCanInsertRowEvent = std::function<void(TObject* Sender, int ARow, bool& CanInsert)>;
using TAutoInsertRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TCanAddRowEvent = std::function<void(TObject* Sender, bool& CanAdd)>;
using TAutoAddRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TCanDeleteRowEvent = std::function<void(TObject* Sender, int ARow, bool& CanDelete)>;
using TAutoDeleteRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TAutoInsertColEvent = std::function<void(TObject* Sender, int ACol)>;
using TSearchEditChangeEvent = std::function<void(TObject* Sender, const std::string& Value, bool& DefaultSearch)>;
using TSpinClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown)>;
using TImageChangeEvent = std::function<void(TObject* Sender, int Acol, int Arow)>;
using TIsDesigningEvent = std::function<void(TObject* Sender, bool& IsDesigning)>;
