#pragma once
// TEsgUnitEditBtn: a value with a unit. The button offers the units in a
// pop-up menu; the chosen unit is drawn between the text and the button.
#include <functional>
#include <string>

#include "controls/editors/esg_edit_btn.h"
#include "platform/ui/strings.h"

using TUnitChangeEvent = std::function<void(TObject* Sender, const std::string& NewUnit)>;

class TEsgUnitEditBtn : public TEsgEditBtn {
 public:
  explicit TEsgUnitEditBtn(TWinControl* AParent = nullptr);

  std::string UnitID() const { return FUnitID; }
  // Does not fire OnUnitChanged.
  void SetUnitID(const std::string& u);
  TStringList& Units() { return FUnits; }
  // Copies the list; null is ignored.
  void SetUnits(const TStrings* list);
  int UnitSpace() const { return UnitSize; }
  void SetUnitSpace(int v);
  // The text followed by the unit. Writing takes the first unit of the list
  // that ends the value and occurs nowhere earlier in it; with none, nothing
  // changes.
  std::string TextAndUnit() const;
  void SetTextAndUnit(const std::string& v);

  TUnitChangeEvent OnUnitChanged;

  void ButtonClick(TObject* Sender) override;
  // A menu command: n from 1 picks the n-th unit.
  void UnitCommand(int n);
  void Paint() override;

 private:
  std::string FUnitID;
  TStringList FUnits;
};
