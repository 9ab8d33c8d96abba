/*
 * Implements the shared behaviour of the column drop-downs. SetItemIndex is the one path that
 * turns a choice into edit text: it writes the chosen item's lookup-column line. FLookupItems
 * caches those lines in item order, filled by UpdateLookupList; completion in HandleChange and the
 * Enter and Escape matching in HandleKeyDown index into it. Typing into the open list builds
 * FLookupEntry through SearchInList, whose lookups fail until the descendant's ListGrid exists.
 * The form's height is rounded to whole rows, its width follows the list's columns, and
 * SetComponentStyle picks its colours from kLooks.
 */
#include "controls/editors/columns_dropdown.h"

#include <algorithm>

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/edit_completion.h"
#include "platform/core/text.h"
#include "platform/grid/grid.h"
#include "platform/ui/scrollbar.h"

using namespace dropdown;

namespace {

// The first entry equal to s, case ignored; -1 for none.
int IndexOfIgnoreCase(const std::vector<std::string>& list, const std::string& s) {
  // Both sides are upper-cased, so "abc" matches "ABC"; with duplicates the lowest index wins.
  const std::string key = AnsiUpperCase(s);
  for (size_t i = 0; i < list.size(); ++i)
    if (AnsiUpperCase(list[i]) == key) return int(i);
  return -1;
}

// A marker value: SetComponentStyle leaves any setting whose kLooks entry equals it unchanged.
constexpr TColor kKeep = clNone - 1;

struct ColumnsLook {
  TColor header, headerTo;
  // Rows with this flag are skipped when StylesOffice2010 returns false.
  bool office2010;
  // Passed to SetSelectionColorStyle, which also resets both line colours before the row's own
  // line colours are applied.
  TSelectionColorStyle selection;
  TColor headerFont, selectionText, line, fixedLine;
};

// By TSuiteStyle; kKeep leaves a setting as it is.
constexpr ColumnsLook kLooks[] = {
    {RGB(89, 135, 214), RGB(3, 56, 147), false, scOffice2007, clWhite, clBlack, RGB(0, 45, 150),
     RGB(0, 45, 150)},
    {RGB(165, 164, 189), RGB(117, 116, 149), false, scOffice2007, kKeep, clBlack, RGB(124, 124, 148),
     RGB(124, 124, 148)},
    {RGB(175, 192, 130), RGB(99, 122, 68), false, scOffice2007, kKeep, clBlack, RGB(96, 128, 88),
     RGB(96, 128, 88)},
    {RGB(128, 128, 128), RGB(128, 128, 128), false, scOffice2007, kKeep, clBlack, RGB(128, 128, 128),
     RGB(128, 128, 128)},
    {RGB(227, 239, 255), RGB(175, 210, 255), false, scOffice2007, RGB(8, 55, 114), clBlack,
     RGB(175, 210, 255), RGB(175, 210, 255)},
    {RGB(240, 241, 242), RGB(189, 194, 201), false, scOffice2007, RGB(55, 60, 67), clBlack, RGB(76, 83, 92),
     RGB(76, 83, 92)},
    {clBtnFace, clBtnFace, false, scCustom, clBlack, clHighlightText, RGB(192, 192, 192), clBlack},
    {RGB(235, 238, 239), RGB(126, 152, 152), false, scOffice2007, clWhite, clBlack, RGB(0, 45, 150),
     RGB(0, 45, 150)},
    {kKeep, kKeep, false, scCustom, kKeep, kKeep, kKeep, kKeep},
    {RGB(246, 247, 248), RGB(219, 224, 232), false, scOffice2007, RGB(21, 66, 139), clBlack,
     RGB(111, 112, 116), RGB(111, 112, 116)},
    {RGB(249, 253, 255), RGB(240, 250, 255), false, scWindowsVista, clBlack, clBlack, RGB(218, 242, 252),
     RGB(218, 242, 252)},
    {RGB(250, 251, 253), RGB(235, 243, 253), false, scWindows7, clBlack, clBlack, RGB(184, 214, 251),
     RGB(184, 214, 251)},
    {clBtnFace, clBtnFace, false, scCustom, clBlack, clHighlightText, RGB(128, 128, 128),
     RGB(128, 128, 128)},
    {RGB(205, 219, 237), clNone, true, scCustom, RGB(30, 57, 91), clBlack, RGB(207, 221, 238),
     RGB(207, 221, 238)},
    {RGB(229, 233, 237), clNone, true, scCustom, RGB(30, 57, 91), clBlack, RGB(207, 221, 238),
     RGB(207, 221, 238)},
    {RGB(130, 130, 130), clNone, true, scCustom, RGB(214, 215, 215), clBlack, RGB(207, 221, 238),
     RGB(207, 221, 238)},
};

}  // namespace

TExColumnsDropDown::TExColumnsDropDown(TWinControl* AParent)
    : TExCustomDropDown(AParent), FItems(std::make_unique<TDropDownItems>(this)) {
  // SetSelectionColorStyle runs after LineColor is set, so with scOffice2007 LineColor ends as
  // RGB(235, 237, 241), not RGB(192, 192, 192).
  FHeaderFont.SetColor(RGB(8, 55, 114));
  SetDropDownColor(clWhite);
  SetDropDownHeight(200);
  LineColor = RGB(192, 192, 192);
  SetSelectionColorStyle(scOffice2007);
}

TExColumnsDropDown::~TExColumnsDropDown() = default;

std::string TExColumnsDropDown::Fold(const std::string& s, bool KeepCase) const {
  return KeepCase ? s : AnsiUpperCase(s);
}

// ---- choice ---------------------------------------------------------------------

void TExColumnsDropDown::SetItemIndex(int Value) {
  // Indexes at or past Count are ignored. A negative index, or a negative lookup column, empties
  // the edit text, e.g. -1 leaves FItemIndex at -1 and the text empty.
  if (Value >= FItems->Count()) return;
  FItemIndex = Value;
  const bool line = Value >= 0 && FLookupColumn >= 0;
  SetText(line ? FItems->Items(Value)->Line(FLookupColumn) : std::string());
}

int TExColumnsDropDown::GetItemIndex(const std::string& Value) const {
  return FItems->IndexInColumn(FLookupColumn, Value);
}

void TExColumnsDropDown::SelectFirst() {
  if (GetItemCount() > 0) SetItemIndex(0);
}

void TExColumnsDropDown::SelectLast() {
  if (GetItemCount() > 0) SetItemIndex(GetItemCount() - 1);
}

void TExColumnsDropDown::SelectNext() {
  if (GetItemCount() == 0) return;
  // With no choice the first step lands on item 0; at either end the choice stays put.
  if (FItemIndex < 0) SetItemIndex(0);
  else if (FItemIndex + 1 < GetItemCount()) SetItemIndex(FItemIndex + 1);
}

void TExColumnsDropDown::SelectPrevious() {
  if (GetItemCount() == 0) return;
  if (FItemIndex < 0) SetItemIndex(0);
  else if (FItemIndex > 0) SetItemIndex(FItemIndex - 1);
}

void TExColumnsDropDown::SelectNextPage() {
  if (GetItemCount() == 0) return;
  // Pages step by ten items, clamped: index 95 of 100 items goes to min(105, 99) = 99.
  SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 10, GetItemCount() - 1));
}

void TExColumnsDropDown::SelectPreviousPage() {
  if (GetItemCount() == 0) return;
  // Index 7 goes to 0, index 25 to 15; no choice also goes to 0.
  SetItemIndex(FItemIndex < 10 ? 0 : FItemIndex - 10);
}

void TExColumnsDropDown::UpdateLookupList() {
  // With no lookup column or no items FLookupItems is left as it is. Otherwise it is rebuilt in
  // item order, so a position in it is an item index, as HandleChange and HandleKeyDown assume.
  if (FLookupColumn < 0 || FItems->Count() == 0) return;
  FLookupItems.clear();
  for (int i = 0; i < FItems->Count(); ++i) FLookupItems.push_back(FItems->Items(i)->Line(FLookupColumn));
}

// ---- search ---------------------------------------------------------------------

bool TExColumnsDropDown::LookupInItems(const std::string& AText, std::string& FoundText, int& Row) const {
  // A prefix match: with CaseSensitive off, "ap" finds "Apple". An empty key never matches, and
  // items without a line in the lookup column are skipped.
  const std::string key = Fold(AText, CaseSensitive);
  if (key.empty()) return false;
  for (int i = 0; i < FItems->Count(); ++i) {
    const TDropDownItem& item = *FItems->Items(i);
    if (!item.HasLine(FLookupColumn) || Fold(item.Line(FLookupColumn), CaseSensitive).rfind(key, 0) != 0) continue;
    FoundText = item.Line(FLookupColumn);
    Row = i;
    return true;
  }
  return false;
}

bool TExColumnsDropDown::LookupText(const std::string& AText, std::string& FoundText, int& Row) {
  FoundText.clear();
  // Outputs are reset first so a failed search leaves Row at -1.
  Row = -1;
  if (!ListGrid()) return false;
  return LookupInItems(AText, FoundText, Row);
}

void TExColumnsDropDown::SelectAfterEntry() {
  // Highlights the completed tail: entry "ap" in "Apple" gives typed 2 and all 5, selecting 3
  // characters from position 2 ("ple"), so the next typed character replaces them.
  const int typed = Units(FLookupEntry), all = Units(GetText());
  if (all >= typed) Edit()->SetSelection(typed, all - typed);
}

bool TExColumnsDropDown::SearchBackspace(TKeyChar Ch) {
  // Character 8 is Backspace. With nothing selected it drops the entry's last character and shows
  // the shortened entry; otherwise it deletes the selected characters, using ByteAt to turn
  // character positions into byte offsets.
  if (Ch != 8) return false;
  if (Edit()->SelLength() == 0) {
    if (!FLookupEntry.empty()) FLookupEntry.erase(ByteAt(FLookupEntry, Units(FLookupEntry) - 1));
    SetEditText(FLookupEntry);
  } else {
    std::string t = GetText();
    const size_t a = ByteAt(t, Edit()->SelStart());
    t.erase(a, ByteAt(t, Edit()->SelStart() + Edit()->SelLength()) - a);
    SetEditText(t);
  }
  Edit()->SetSelStart(Units(GetText()));
  return true;
}

int TExColumnsDropDown::SearchInList(TKeyChar Ch) {
  // Backspace and Tab are not added to the entry; Backspace is handled on its own and returns -1.
  if (Ch != 8 && Ch != 9) FLookupEntry += Utf8Char(Ch);
  if (SearchBackspace(Ch)) return -1;
  std::string found;
  int row = -1;
  if (LookupText(FLookupEntry, found, row)) {
    FItemIndex = row;
    SetEditText(found);
    SelectAfterEntry();
    return row;
  }
  // The search starts again from this character.
  if (LookupText(Utf8Char(Ch), found, row)) {
    FItemIndex = row;
    SetEditText(found);
    FLookupEntry = Utf8Char(Ch);
    return row;
  }
  // Nothing matched, so the next character starts a fresh search.
  FLookupEntry.clear();
  return -1;
}

// ---- form -----------------------------------------------------------------------

void TExColumnsDropDown::AdjustDropDownHeight(int& Height) {
  int strips = 0;
  // The visible header and footer heights are taken off before the rest is rounded to whole rows.
  if (DropDownHeader().Visible()) strips += DropDownHeader().Height;
  if (DropDownFooter().Visible()) strips += DropDownFooter().Height;
  Height = WholeRowsHeight(Height, strips, HeaderHeight, DropDownRowHeight, HeightExtra());
}

void TExColumnsDropDown::UpdateDropDownSize() {
  TExCustomDropDown::UpdateDropDownSize();
  TStringGrid* list = ListGrid();
  if (!DropDownAutoWidth || !list || !DropDownForm()) return;
  TDropDownForm& f = *DropDownForm();
  // The list leaves client alignment so its width can be set; the form is then widened to the list
  // plus both borders, and client alignment is restored to fill it.
  list->SetAlign(alNone);
  list->SetWidth(ListColumnsWidth());
  f.SetBounds(f.Left(), f.Top(), list->Width() + 2 * DropDownBorderWidth, f.Height());
  list->SetAlign(alClient);
}

void TExColumnsDropDown::PlaceDropDownControl() {
  // The list must be set as the control before the base places it.
  SetControl(ListGrid());
  TExCustomDropDown::PlaceDropDownControl();
}

void TExColumnsDropDown::FitColumns() {
  TStringGrid* list = ListGrid();
  if (!ColumnSizeWithDropDown || !list || !DropDownForm()) return;
  // Vertical-only scroll bars are set even when there are no columns to fit.
  list->SetScrollBars(sbVertical);
  if (FColumns.Count() == 0) return;
  int available = DropDownForm()->Width();
  // A scroll bar shows when not every data row is visible, so its width is taken from the room.
  if (list->VisibleRowCount() < list->RowCount() - list->FixedRows()) available -= TScrollBar::SystemSize();
  std::vector<int> widths;
  // Widths come from the column definitions, not from the grid, and are applied only as far as
  // both the grid's and the result's counts reach.
  for (int i = 0; i < FColumns.Count(); ++i) widths.push_back(FColumns.Items(i)->Width);
  const std::vector<int> fitted = FitColumnWidths(widths, available);
  for (int i = 0; i < list->ColCount() && i < int(fitted.size()); ++i) list->SetColWidths(i, fitted[size_t(i)]);
}

void TExColumnsDropDown::DropDownResizing() {
  TExCustomDropDown::DropDownResizing();
  FitColumns();
}

// Over the open form the wheel steps the list's row without choosing it.
void TExColumnsDropDown::DoWheelDown() {
  TExCustomDropDown::DoWheelDown();
  // 120 is one wheel notch and a negative delta scrolls down. With the form open the list's row
  // moves; closed, the choice steps.
  if (DroppedDown() && ListGrid()) ListGrid()->DoMouseWheel(0, -120, TPoint{0, 0});
  else SelectNext();
}

void TExColumnsDropDown::DoWheelUp() {
  TExCustomDropDown::DoWheelUp();
  if (DroppedDown() && ListGrid()) ListGrid()->DoMouseWheel(0, 120, TPoint{0, 0});
  else SelectPrevious();
}

// ---- typing and keys ------------------------------------------------------------

void TExColumnsDropDown::HandleChange() {
  // Cleared before the base runs so a change between key-down and key-up does not apply an old
  // completion.
  FCompletion.Pending = false;
  TExCustomDropDown::HandleChange();
  // Only what the user types is completed.
  if (!workmode || SettingText()) return;
  SetIsModified(GetText() != FOldValue);
  // The index returned is a position in FLookupItems, and therefore an item index; it is recorded
  // with the caret for FinishCompletion.
  const int i = CompleteTypedText(
      *this, int(FLookupItems.size()), [this](int n) { return FLookupItems[size_t(n)]; }, MatchCase);
  if (i < 0) return;
  FItemIndex = i;
  FCompletion.Record(i, Edit()->SelStart());
}

void TExColumnsDropDown::FinishCompletion() {
  // Runs on key-up, applying the recorded index through SetItemIndex.
  FCompletion.Finish(*this, [this](int i) { SetItemIndex(i); });
}

void TExColumnsDropDown::HandleKeyUp(uint16_t& Key, TShiftState Shift) {
  TExCustomDropDown::HandleKeyUp(Key, Shift);
  FinishCompletion();
}

void TExColumnsDropDown::HandleEnter() {
  TExCustomDropDown::HandleEnter();
  // The editor counts as modified once its text differs from the one it had on entry.
  FOldValue = GetText();
}

void TExColumnsDropDown::HandleKeyPress(TKeyChar& Key) {
  // Character 13 is Enter; with ReturnIsTab it is swallowed before the base sees it.
  if (Key == 13 && ReturnIsTab) {
    Key = 0;
    return;
  }
  TExCustomDropDown::HandleKeyPress(Key);
}

void TExColumnsDropDown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  // Copied because the base handler may zero Key, while the checks after it need the pressed key.
  const uint16_t key = Key;
  if (FLookupColumn >= 0 && FItems->Count() > 0) {
    if (key == VK_BACK || key == VK_ESCAPE || key == VK_DELETE) workmode = false;
    else if (key != VK_RETURN) workmode = true;
    if (key == VK_RETURN) {
      // Enter matches the typed text ignoring case and writes the item's own spelling, e.g.
      // "apple" becomes "Apple".
      const int i = IndexOfIgnoreCase(FLookupItems, GetText());
      if (i >= 0) {
        SetText(FLookupItems[size_t(i)]);
        SetItemIndex(i);
        HandleChange();
      }
    }
  }
  TExCustomDropDown::HandleKeyDown(Key, Shift);
  // Escape resyncs the choice with the text; with no match SetItemIndex(-1) empties the edit.
  if (FLookupColumn >= 0 && FItems->Count() > 0 && key == VK_ESCAPE)
    SetItemIndex(IndexOfIgnoreCase(FLookupItems, GetText()));
  // The closed editor steps through the items.
  if (!Enabled() || (Shift & ssAlt) || DroppedDown()) return;
  // By default Home and End step only when the edit itself is not enabled.
  const bool homeEnd = HomeEndSelects(Shift);
  switch (key) {
    case VK_PRIOR: SelectPreviousPage(); break;
    case VK_NEXT: SelectNextPage(); break;
    case VK_END: if (homeEnd) SelectLast(); break;
    case VK_HOME: if (homeEnd) SelectFirst(); break;
    case VK_UP: SelectPrevious(); break;
    case VK_DOWN: SelectNext(); break;
    default: return;
  }
  // Only a key that stepped the choice resets the search entry; other keys return above.
  FLookupEntry.clear();
}

// ---- styles and copying ---------------------------------------------------------

void TExColumnsDropDown::SetSelectionColorStyle(TSelectionColorStyle Style) {
  // The base runs last, so these line colours stand before it applies the style.
  switch (Style) {
    case scOffice2007:
      LineColor = RGB(235, 237, 241);
      FixedLineColor = RGB(164, 187, 209);
      break;
    case scWindowsVista:
    case scWindows7:
      LineColor = RGB(240, 236, 236);
      FixedLineColor = RGB(209, 210, 212);
      break;
    case scCustom:
      break;
  }
  TExCustomDropDown::SetSelectionColorStyle(Style);
}

void TExColumnsDropDown::SetComponentStyle(TSuiteStyle AStyle) {
  TExCustomDropDown::SetComponentStyle(AStyle);
  // The row is picked by the style's numeric value, so kLooks' rows must follow the TSuiteStyle
  // order and AStyle must be below 16.
  const ColumnsLook& l = kLooks[size_t(AStyle)];
  // tsCustom, and the Office 2010 rows when StylesOffice2010 returns false, keep only what the
  // base set.
  if (AStyle == tsCustom || (l.office2010 && !StylesOffice2010())) return;
  auto set = [](TColor& to, TColor v) {
    if (v != kKeep) to = v;
  };
  set(HeaderColor, l.header);
  set(HeaderColorTo, l.headerTo);
  // Runs before the row's line colours, which then override the ones this call sets unless they
  // are kKeep.
  SetSelectionColorStyle(l.selection);
  if (l.headerFont != kKeep) FHeaderFont.SetColor(l.headerFont);
  set(SelectionTextColor, l.selectionText);
  set(LineColor, l.line);
  set(FixedLineColor, l.fixedLine);
  if (AStyle == tsWindowsXP || AStyle == tsTerminal) {
    SetSelectionColor(clHighlight);
    SetSelectionColorTo(clHighlight);
  } else if (l.office2010) {
    SetSelectionColor(RGB(255, 208, 108));
    SetSelectionColorTo(RGB(255, 208, 108));
  }
}

void TExColumnsDropDown::Assign(const TObject* Source) {
  TExCustomDropDown::Assign(Source);
  auto* s = dynamic_cast<const TExColumnsDropDown*>(Source);
  // A source that is not a column drop-down copies only the base part; copying from itself stops
  // here.
  if (!s || s == this) return;
  CaseSensitive = s->CaseSensitive;
  DropDownAutoWidth = s->DropDownAutoWidth;
  DropDownRowHeight = s->DropDownRowHeight;
  LineColor = s->LineColor;
  FixedLineColor = s->FixedLineColor;
  ColumnSizing = s->ColumnSizing;
  ColumnSizeWithDropDown = s->ColumnSizeWithDropDown;
  FColumns.Assign(s->FColumns);
  HeaderColor = s->HeaderColor;
  HeaderColorTo = s->HeaderColorTo;
  HeaderHeight = s->HeaderHeight;
  FHeaderFont.Assign(s->FHeaderFont);
  FLookupColumn = s->FLookupColumn;
  SelectionTextColor = s->SelectionTextColor;
  FItems->Assign(*s->FItems);
  FItemIndex = s->FItemIndex;
}
