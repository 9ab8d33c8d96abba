/*
 * Keeps a list of detail items, each with a caption, a picture, HTML notes and owner data, and
 * edits a choice among them through a text box with a drop-down list. FItems and FItemIndex hold
 * the real state. Before each drop-down, SelectorItemsChanged copies captions and pictures into
 * the selector, and DrawListItem paints each row from FItems by the same index. A pick in the list
 * goes through SelectorItemSelect and SetItemIndex, which set the text and fire OnSelect. Typing
 * runs completion in HandleChange, and HandleKeyUp then applies the recorded completion.
 * BeforeDropDown records FOldItemIndex so that a cancelled hide can restore it.
 */
#include "controls/editors/detail_dropdown.h"

#include <algorithm>

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/edit_completion.h"
#include "controls/grid/painting/html_render.h"

// Copies the base selector fields first, then the detail fields; ItemObject is copied as a
// pointer, so both items refer to the same object.
void TDetailItem::Assign(const TDetailItem& Source) {
  TSelectorItem::Assign(Source);
  Notes = Source.Notes;
  Tag = Source.Tag;
  ItemObject = Source.ItemObject;
}

// Linear search with an exact string compare, so a caption that differs only in case does not
// match.
int TDetailItems::IndexOf(const std::string& AValue) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Caption() == AValue) return i;
  return -1;
}

// Both fonts start as copies of the control's font. The drop-down form, and the selector when the
// form exists, are built here rather than on first open.
TExDetailDropDown::TExDetailDropDown(TWinControl* AParent) : TExSelectorDropDown(AParent) {
  SetEditorEnabled(true);
  DropDownEnabled = true;
  FCaptionFont.Assign(Font());
  FNotesFont.Assign(Font());
  CreateDropDownForm();
}

// ---- value ----------------------------------------------------------------------

void TExDetailDropDown::SetItemIndex(int Value) {
  // Setting the current index again does nothing and fires no OnSelect. The value -1 clears the
  // text quietly, with no repaint and no event.
  if (Value == FItemIndex) return;
  if (Value == -1) {
    SetText("");
    FItemIndex = -1;
    return;
  }
  // Any other index outside the items is ignored and leaves text and selection unchanged.
  if (Value < 0 || Value >= FItems.Count()) return;
  FItemIndex = Value;
  SetText(FItems.Items(Value)->Caption());
  SelectAll();
  if (FItemSelector) FItemSelector->Invalidate();
  // OnSelect fires only for a changed index that is in range.
  if (OnSelect) OnSelect(this);
}

// ---- form -----------------------------------------------------------------------

void TExDetailDropDown::CreateDropDownForm() {
  TExCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  // Tested before EnsureSelector runs, so the handlers below are attached only on the call that
  // first creates the selector.
  const bool first = !FItemSelector;
  EnsureSelector(stImage);
  if (first) {
    FItemSelector->SetTabStop(true);
    FItemSelector->OnDrawItem = [this](TObject*, TCanvas& c, TRect r, int i) { DrawListItem(c, r, i); };
    FItemSelector->OnItemSize = [this](TObject*, TSize& size) {
      // Row width comes from DropDownWidth when it is set, otherwise from the form, less 2 * 1 +
      // 4. For example, a form 200 wide with no scroll bar gives rows 194 wide and ItemHeight
      // tall.
      int w = DropDownWidth() > 0 ? DropDownWidth() : DropDownForm()->Width();
      w -= 2 * 1 + 4;
      if (FItemSelector->VertScrollBarVisible()) w -= TScrollBar::SystemSize();
      size = TSize{w, ItemHeight};
    };
    FItemSelector->OnResize = [this](TObject*) { FItemSelector->UpdateSelectorPanel(); };
    SetFocusControl(FItemSelector);
  }
}

void TExDetailDropDown::SelectorItemsChanged() {
  // The selector rows receive only caption, picture and image index. Notes stay in FItems and are
  // read by index in DrawListItem, so both lists must keep the same order.
  SyncSelector(
      1, Layout,
      [this](TSelectorItems& items) {
        for (int i = 0; i < FItems.Count(); ++i) {
          TSelectorItem* item = items.Add();
          item->SetCaption(FItems.Items(i)->Caption());
          item->SetImage(FItems.Items(i)->Image());
          item->SetImageIndex(FItems.Items(i)->ImageIndex());
        }
      },
      false);
}

void TExDetailDropDown::BeforeDropDown() {
  TExCustomDropDown::BeforeDropDown();
  // The list is rebuilt on every open so that edits made to Items since the last open show up. The
  // index recorded next is what a cancelled hide restores.
  SelectorItemsChanged();
  FOldItemIndex = FItemIndex;
}

void TExDetailDropDown::DoShowDropDown() {
  TExCustomDropDown::DoShowDropDown();
  // Focus moves to the list only when it actually opened and can take the focus.
  if (DroppedDown() && FItemSelector->CanFocus()) FItemSelector->SetFocus();
}

void TExDetailDropDown::UpdateDropDownSize() {
  if (FItemSelector) {
    // The selector is released from alignment and sized before the base step runs. Its width
    // follows the editor unless DropDownWidth is set, and its height is 100 unless DropDownHeight
    // is set.
    FItemSelector->SetAlign(alNone);
    if (DropDownWidth() <= 0) FItemSelector->SetWidth(Width());
    if (DropDownHeight() <= 0) FItemSelector->SetHeight(100);
  }
  TExCustomDropDown::UpdateDropDownSize();
}

void TExDetailDropDown::DropDownResizing() {
  TExCustomDropDown::DropDownResizing();
  if (FItemSelector) FItemSelector->UpdateSelectorPanel();
}

void TExDetailDropDown::SelectorItemSelect() {
  const int i = FItemSelector->ItemIndex();
  // SetItemIndex returns early when the index has not changed, so the caption is written again
  // below. This restores the text the user typed over even when the same row is picked.
  SetItemIndex(i);
  if (i >= 0 && i < FItems.Count()) {
    SetText(FItems.Items(i)->Caption());
    SelectAll();
  }
  // A selection made while FInternalCall is set, as with the wheel's moves through Internal, keeps
  // the list open. Any other pick closes it without cancelling.
  if (!FInternalCall) HideDropDown(false);
}

void TExDetailDropDown::DoHideDropDown(bool CancelChanges) {
  // Read before the base call closes the list. A cancel then restores the old index only if the
  // list had been open and an index was recorded; a recorded -1 restores nothing.
  const bool wasOpen = DroppedDown();
  TExCustomDropDown::DoHideDropDown(CancelChanges);
  if (CancelChanges && wasOpen && FItemSelector && FOldItemIndex != -1) SetItemIndex(FOldItemIndex);
}

void TExDetailDropDown::Wheel(bool Down) {
  if (!DroppedDown() || !FItemSelector) {
    Down ? SelectNext() : SelectPrevious();
    return;
  }
  TExCustomItemSelector& s = *FItemSelector;
  // With no row selected, the first row is chosen. Otherwise the selection moves one row. With 5
  // rows at index 4, a move down computes 5, which is ignored.
  const int i = s.ItemIndex() < 0 ? 0 : s.ItemIndex() + (Down ? 1 : -1);
  if (i >= 0 && i < s.Items().Count()) Internal([&] { s.SetItemIndex(i); });
  Invalidate();
}

void TExDetailDropDown::DoWheelDown() {
  TExCustomDropDown::DoWheelDown();
  Wheel(true);
}

void TExDetailDropDown::DoWheelUp() {
  TExCustomDropDown::DoWheelUp();
  Wheel(false);
}

// ---- drawing --------------------------------------------------------------------

void TExDetailDropDown::DrawListItem(TCanvas& Canvas, TRect R, int Index) {
  // A handler replaces all painting, even for an index outside FItems.
  if (OnDrawSelectedImage) {
    OnDrawSelectedImage(this, Canvas, R);
    return;
  }
  if (Index < 0 || Index >= FItems.Count()) return;
  const TDetailItem& item = *FItems.Items(Index);
  const std::string caption = item.Caption();
  if (!item.Image().Empty()) {
    const TBitmap& pic = item.Image();
    // A picture is centred when the caption is empty and placed 2 pixels in otherwise. For
    // example, a row 100 wide with a 16-pixel picture and no caption puts x at R.Left + 42. A copy
    // is marked transparent so that the item's own bitmap is left unchanged.
    const int x = caption.empty() ? R.Left + (R.Width() - pic.Width()) / 2 : R.Left + 2;
    TBitmap transparent(pic);
    transparent.Transparent = true;
    Canvas.Draw(x, R.Top + (R.Height() - pic.Height()) / 2, transparent);
    R.Left += pic.Width() + 4;
  } else if (Images() && item.ImageIndex() >= 0) {
    const int x = caption.empty() ? R.Left + (R.Width() - Images()->Width()) / 2 : R.Left + 2;
    Images()->Draw(Canvas, x, R.Top + (R.Height() - Images()->Height()) / 2, item.ImageIndex(), true);
    R.Left += Images()->Width() + 4;
  }
  // The selected colour is set after the hot colour, so a row that is both hot and selected shows
  // the selected colour. Other rows keep the font's colour.
  auto colour = [&](TFont& f) {
    if (FItemSelector && Index == FItemSelector->ItemHot()) f.SetColor(FItemAppearance.ColorHotText);
    if (Index == FItemIndex) f.SetColor(FItemAppearance.ColorSelectedText);
  };
  Canvas.Font.Assign(FCaptionFont);
  colour(Canvas.Font);
  Canvas.Brush.Style = bsClear;
  R.Left += 4;
  R.Top += 2;
  R.Right -= 4;
  // A copy is passed so that R stays the reference rectangle for the notes below.
  TRect cr = R;
  Canvas.DrawText(caption, cr, DT_LEFT | DT_TOP | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (!item.Notes.empty()) {
    // Measured while the caption font is still set, so the notes start one caption line below the
    // caption.
    R.Top += Canvas.TextHeight("gh");
    Canvas.Font.Assign(FNotesFont);
    colour(Canvas.Font);
    THTMLDrawIn in;
    in.Rect = R;
    in.Images = Images();
    in.LinkColor = RGB(0, 0, 255);
    in.HoverColor = clNone;
    in.HoverTextColor = clNone;
    in.ShadowColor = RGB(128, 128, 128);
    THTMLDrawOut out;
    DrawHTMLText(Canvas, item.Notes, in, out);
  }
  Canvas.Brush.Style = bsSolid;
}

// ---- typing and keys ------------------------------------------------------------

void TExDetailDropDown::HandleChange() {
  // Any change drops a completion not yet finished. With FWorkMode off, which Back, Escape or
  // Delete set, neither the modified flag nor completion runs.
  FCompletion.Pending = false;
  TExCustomDropDown::HandleChange();
  if (!FWorkMode) return;
  SetIsModified(GetText() != FOldValue);
  // A text the program sets is taken as it stands.
  if (SettingText()) return;
  const int i = dropdown::CompleteTypedText(
      *this, FItems.Count(), [this](int n) { return FItems.Items(n)->Caption(); }, MatchCase);
  if (i < 0) return;
  // Stored directly rather than through SetItemIndex, so typing fires no OnSelect. The index and
  // caret are recorded, and HandleKeyUp passes them to SetItemIndex through Finish.
  FItemIndex = i;
  FCompletion.Record(i, Edit()->SelStart());
}

void TExDetailDropDown::HandleKeyUp(uint16_t& Key, TShiftState Shift) {
  TExCustomDropDown::HandleKeyUp(Key, Shift);
  FCompletion.Finish(*this, [this](int i) { SetItemIndex(i); });
}

void TExDetailDropDown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  // With no items, keys get the base handling only; navigation and work mode are skipped.
  if (FItems.Count() == 0) {
    TExCustomDropDown::HandleKeyDown(Key, Shift);
    return;
  }
  if (NavigationKey(Key, Shift)) {
    Key = 0;
    return;
  }
  const uint16_t key = Key;
  // Deleting keys turn completion off, so the text they shorten is not completed again. Any other
  // key except Return turns it back on.
  if (key == VK_BACK || key == VK_ESCAPE || key == VK_DELETE) FWorkMode = false;
  else if (key != VK_RETURN) FWorkMode = true;
  // Return applies a caption only on an exact match; otherwise only the base handling runs.
  if (key == VK_RETURN) {
    const int i = FItems.IndexOf(GetText());
    if (i != -1) {
      SetText(FItems.Items(i)->Caption());
      SetItemIndex(i);
      HandleChange();
    }
  }
  TExCustomDropDown::HandleKeyDown(Key, Shift);
  if (key == VK_ESCAPE) {
    // After the base handling of Escape, text that matches a caption selects that item again.
    const int i = FItems.IndexOf(GetText());
    if (i != -1) SetItemIndex(i);
  }
}

bool TExDetailDropDown::NavigationKey(uint16_t Key, TShiftState Shift) {
  // Disabled controls and Alt combinations are never consumed.
  if (!Enabled() || (Shift & ssAlt)) return false;
  const bool open = DroppedDown();
  // A closed editor takes typed characters: no type-ahead.
  if (!open && Key != VK_PRIOR && Key != VK_NEXT && Key != VK_UP && Key != VK_DOWN && Key != VK_HOME &&
      Key != VK_END)
    return false;
  if (!SelectorListKey(Key, Shift, 1, !EditorEnabled())) return false;
  if (Key == VK_UP || Key == VK_DOWN) Invalidate();
  // The open list consumes its paging and arrow keys; Up and Down of the
  // closed editor step the choice and must not move the focus on.
  const bool arrow = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP ||
                     Key == VK_DOWN;
  // For example, Home on a closed editor passes the filter above but returns false here, so the
  // edit also handles it.
  return (open && arrow) || (!open && (Key == VK_UP || Key == VK_DOWN));
}
