/*
 * Keeps a unit string next to an edit's text. The button opens a pop-up menu built from the unit
 * list; the picked command goes through UnitCommand, which stores the unit and fires OnUnitChanged
 * only when it differs from the old one. Paint draws the unit in a strip UnitSize pixels wide just
 * left of the button. TextAndUnit joins text and unit; SetTextAndUnit splits a combined string by
 * matching the list's units against its end.
 */
#include "controls/editors/esg_unit_edit_btn.h"

#include "platform/ui/menus.h"

TEsgUnitEditBtn::TEsgUnitEditBtn(TWinControl* AParent) : TEsgEditBtn(AParent) {
  // The unit strip starts 20 pixels wide and the text is right-aligned.
  SetUnitSpace(20);
  SetRightAlign(true);
}

void TEsgUnitEditBtn::SetUnitID(const std::string& u) {
  FUnitID = u;
  Invalidate();
}

void TEsgUnitEditBtn::SetUnits(const TStrings* list) {
  if (list) FUnits.Assign(*list);
}

void TEsgUnitEditBtn::SetUnitSpace(int v) {
  UnitSize = v;
  LayoutEdit();
  Invalidate();
}

std::string TEsgUnitEditBtn::TextAndUnit() const { return Text() + FUnitID; }

void TEsgUnitEditBtn::SetTextAndUnit(const std::string& v) {
  // The list order decides ties. With units "m", "mm" and value "5mm", "m" is first found at 1,
  // not at 2, so it is skipped. "mm" is found at 1 = 3 - 2, giving text "5" and unit "mm".
  for (int i = 0; i < FUnits.Count(); ++i) {
    const std::string u = FUnits[i];
    // The unit must end the value and stand nowhere earlier in it.
    if (u.empty() || u.size() > v.size() || v.find(u) != v.size() - u.size()) continue;
    SetText(v.substr(0, v.size() - u.size()));
    SetUnitID(u);
    return;
  }
}

void TEsgUnitEditBtn::ButtonClick(TObject*) {
  if (OnClickBtn) OnClickBtn(this);
  const TPoint at = ClientToScreen(Point(ClientWidth() - 15, ClientHeight()));
  // A result of 0 or below leaves the unit as it was.
  const int n = plat::TrackPopupMenu(FUnits.ToVector(), at, this);
  if (n > 0) UnitCommand(n);
}

void TEsgUnitEditBtn::UnitCommand(int n) {
  // Commands are 1-based; anything outside 1..Count is ignored.
  if (n < 1 || n > FUnits.Count()) return;
  const std::string old = FUnitID;
  SetUnitID(FUnits[n - 1]);
  if (FUnitID != old && OnUnitChanged) OnUnitChanged(this, FUnitID);
}

void TEsgUnitEditBtn::Paint() {
  TEsgEditBtn::Paint();
  TCanvas& c = Canvas();
  // With ClientWidth 100, ButtonWidth 17 and FrameWidth 2, right is 80 and the unit rectangle
  // spans x 62..82.
  const int f = FrameWidth(), right = ClientWidth() - (ButtonWidth() + 3);
  TRect r = Rect(f + right - UnitSize, f + 2, f + right, f + ClientHeight());
  c.Font.Assign(EffectiveFont());
  // A clear brush draws the unit over the edit's face without a filled box behind it.
  c.Brush.Style = bsClear;
  c.DrawText(FUnitID, r, DT_SINGLELINE | DT_NOPREFIX);
}
