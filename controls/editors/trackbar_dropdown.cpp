/*
 * Drop-down editor for an integer in a range whose own fields (min, max, position, page size,
 * frequency) are copied into the track bar each time the form opens. Each setter stores the value
 * first, so it works before the track bar exists, then reads back the bar's own value once it
 * does. Track bar moves come back through TrackChanged, which writes the number into the edit and
 * fires OnTrackChange. Typed text, Up and Down, and sideways drags over the edit all end in
 * SetPosition.
 */
#include "controls/editors/trackbar_dropdown.h"

#include <charconv>

TExTrackBarDropDown::TExTrackBarDropDown(TWinControl* AParent) : TExCustomDropDown(AParent) {
  // Building the form here means the track bar exists from construction on, so later setters reach
  // it.
  CreateDropDownForm();
  // With the editor disabled, the key and mouse handlers below can step the value instead of
  // leaving it to typing.
  SetEditorEnabled(false);
  DropDownEnabled = true;
  SetEditType(etNumeric);
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
  ForceShadow = true;
}

void TExTrackBarDropDown::CreateDropDownForm() {
  TExCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  // The form is as high as the track bar within its border; the family's
  // minimum height would leave an empty band under the bar.
  DropDownForm()->Constraints.MinHeight = 0;
  // The guard reuses an existing bar when the form is rebuilt, so it keeps its range and position.
  if (!FTrackBar) {
    FTrackBar = new TTrackBar(DropDownForm()->Client());
    FTrackBar->SetBounds(0, 0, FTrackBar->Width(), 40);
    FTrackBar->SetMin(FMin);
    FTrackBar->SetMax(FMax);
    FTrackBar->SetPageSize(FPageSize);
    FTrackBar->SetFrequency(FFrequency);
    FTrackBar->SetPosition(FPosition);
  }
  // Rebound on every call, so the handler stays attached even when the bar was made by an earlier
  // call.
  FTrackBar->OnChange = [this](TObject*) { TrackChanged(); };
}

void TExTrackBarDropDown::BeforeDropDown() {
  TExCustomDropDown::BeforeDropDown();
  // Clicking elsewhere closes keeping the value.
  DropDownForm()->CancelOnDeActivate = false;
  // Min and Max go in before Position, so the position is applied against the current range.
  FTrackBar->SetMin(FMin);
  FTrackBar->SetMax(FMax);
  FTrackBar->SetPosition(FPosition);
  FTrackBar->SetPageSize(FPageSize);
  FTrackBar->SetFrequency(FFrequency);
  // The bar takes the edit's width and keeps its own height.
  FTrackBar->SetBounds(0, 0, Width(), FTrackBar->Height());
  SetControl(FTrackBar);
}

void TExTrackBarDropDown::SetMin(int v) {
  FMin = v;
  if (!FTrackBar) return;
  FTrackBar->SetMin(v);
  // Reads back the bar's Min, so the field holds what the bar actually took.
  FMin = FTrackBar->Min();
}

void TExTrackBarDropDown::SetMax(int v) {
  FMax = v;
  if (!FTrackBar) return;
  FTrackBar->SetMax(v);
  FMax = FTrackBar->Max();
}

void TExTrackBarDropDown::SetPosition(int v) {
  FPosition = v;
  if (!FTrackBar) return;
  FTrackBar->SetPosition(v);
  FPosition = FTrackBar->Position();
}

void TExTrackBarDropDown::SetPageSize(int v) {
  FPageSize = v;
  if (FTrackBar) FTrackBar->SetPageSize(v);
}

void TExTrackBarDropDown::SetFrequency(int v) {
  FFrequency = v;
  if (FTrackBar) FTrackBar->SetFrequency(v);
}

void TExTrackBarDropDown::TrackChanged() {
  // Taken from the bar rather than from the last setter call, since the user moved the bar.
  FPosition = FTrackBar->Position();
  SetEditText(std::to_string(FPosition));
  if (OnTrackChange) OnTrackChange(this);
}

void TExTrackBarDropDown::HandleChange() {
  TExCustomDropDown::HandleChange();
  // A text that is no integer leaves the position as it is.
  const std::string t = GetText();
  int v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be consumed: "12" sets 12, while "12a", " 12" and an empty text leave the
  // position alone.
  if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) SetPosition(v);
}

void TExTrackBarDropDown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  // The base handler takes Key by reference, so the original key is saved before it runs.
  const uint16_t key = Key;
  TExCustomDropDown::HandleKeyDown(Key, Shift);
  // Up steps toward Min and Down toward Max by Frequency; with Position 3, Frequency 2 and Min 0,
  // Up gives 1, and a second Up would need -1, so nothing happens.
  if (EditorEnabled() || (Shift & ssAlt)) return;
  // A step that would pass Min or Max does nothing.
  if (key == VK_UP && FPosition - FFrequency >= FMin) SetPosition(FPosition - FFrequency);
  else if (key == VK_DOWN && FPosition + FFrequency <= FMax) SetPosition(FPosition + FFrequency);
}

void TExTrackBarDropDown::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) {
  TExCustomDropDown::HandleMouseDown(Button, Shift, X, Y, Handled);
  // A drag starts only when typing is off; FMouseX anchors the distance measured by the next move.
  if (!DropDownEnabled || EditorEnabled()) return;
  FMouseX = X;
  FMouseDraging = true;
}

void TExTrackBarDropDown::HandleMouseMove(TShiftState Shift, int X, int Y) {
  TExCustomDropDown::HandleMouseMove(Shift, X, Y);
  // Without a positive page size a drag makes no step.
  if (!FMouseDraging || FPageSize <= 0) return;
  // Integer division truncates toward zero: with PageSize 2, a move from 10 to 15 gives 2 steps
  // and one from 10 to 7 gives -1.
  const int steps = (X - FMouseX) / FPageSize;
  FMouseX = X;
  SetPosition(FPosition + steps);
}

void TExTrackBarDropDown::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) {
  TExCustomDropDown::HandleMouseUp(Button, Shift, X, Y, Handled);
  // Any button release ends the drag.
  FMouseDraging = false;
}
