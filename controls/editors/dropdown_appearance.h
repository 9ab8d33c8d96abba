/*
 * Declares the push-button colours for every state, plus a small bounds-checked list. Each colour
 * getter and setter pair comes from one macro. Every setter writes through the TLookStore base's
 * Store, and the Changed override relays the notification to OnChange. TDbgList wraps a vector and
 * reports out-of-range reads and writes with an exception.
 */
#pragma once
// The look of the drop-down family's push buttons, beside the header and
// footer strips' look (strip_appearance.h).
#include <stdexcept>
#include <vector>

#include "controls/drawing/look_store.h"
#include "controls/drawing/strip_appearance.h"

// The colours of the push buttons in every state; each setter notifies
// OnChange when the value changes.
class TExButtonAppearance : public TObject, private TLookStore<> {
 public:
  TExButtonAppearance();
  // From another button appearance (not its font); anything else is ignored.
  void Assign(const TObject* Source);

// Each use of the macro expands to a getter and a setter, and the setter writes through Store.
#define KT_APPEARANCE_COLOR(Name, Field) \
  TColor Name() const { return Field; }  \
  void Set##Name(TColor v) { Store(Field, v); }
  KT_APPEARANCE_COLOR(BorderColor, FBorderColor)
  KT_APPEARANCE_COLOR(BorderColorHot, FBorderColorHot)
  KT_APPEARANCE_COLOR(BorderColorDown, FBorderColorDown)
  KT_APPEARANCE_COLOR(BorderColorDisabled, FBorderColorDisabled)
  KT_APPEARANCE_COLOR(BorderColorChecked, FBorderColorChecked)
  KT_APPEARANCE_COLOR(Color, FColor)
  KT_APPEARANCE_COLOR(ColorTo, FColorTo)
  KT_APPEARANCE_COLOR(ColorDown, FColorDown)
  KT_APPEARANCE_COLOR(ColorDownTo, FColorDownTo)
  KT_APPEARANCE_COLOR(ColorHot, FColorHot)
  KT_APPEARANCE_COLOR(ColorHotTo, FColorHotTo)
  KT_APPEARANCE_COLOR(ColorCheckedTo, FColorCheckedTo)
  KT_APPEARANCE_COLOR(ColorDisabled, FColorDisabled)
  KT_APPEARANCE_COLOR(ColorDisabledTo, FColorDisabledTo)
  KT_APPEARANCE_COLOR(ColorChecked, FColorChecked)
#undef KT_APPEARANCE_COLOR
  TGradientDirection Gradient() const { return FGradient; }
  void SetGradient(TGradientDirection g);
  // Changes made through this reference, and through SetFont, do not go through Store, so they
  // raise no OnChange.
  TFont& Font() { return FFont; }
  void SetFont(const TFont& f) { FFont.Assign(f); }

  TNotifyEvent OnChange;

 private:
  // The hook through which changes from the setters reach OnChange. Without a handler nothing
  // happens.
  void Changed() override {
    if (OnChange) OnChange(this);
  }
  // FColorCheckedTo and FColorChecked have no default here; the constructor initialises them.
  TColor FBorderColor = clNone, FBorderColorHot = clGray, FBorderColorDown = clNavy, FBorderColorDisabled = clGray,
         FBorderColorChecked = clBlue, FColor = clNone, FColorTo = clNone, FColorDown = RGB(202, 216, 245),
         FColorDownTo = RGB(160, 189, 249), FColorHot = RGB(225, 240, 245), FColorHotTo = RGB(178, 210, 249),
         FColorCheckedTo, FColorDisabled = RGB(242, 242, 242), FColorDisabledTo = clNone, FColorChecked;
  TGradientDirection FGradient = gdVertical;
  TFont FFont;
};

// A list that names its bad indexes.
template <class T>
class TDbgList {
 public:
  int Count() const { return int(items_.size()); }
  void Add(T item) { items_.push_back(item); }
  void Clear() { items_.clear(); }
  void AssignList(const TDbgList& ListA) { items_ = ListA.items_; }
  T GetItemsEx(int Index) const {
    // Only indexes at or past the end reach this message. A negative index converts to a huge
    // size_t, and at() then throws std::out_of_range instead.
    if (Index >= Count()) throw std::runtime_error("Index out of bounds in list read access");
    return items_.at(size_t(Index));
  }
  void SetItemsEx(int Index, T Value) {
    if (Index >= Count()) throw std::runtime_error("Index out of bounds in list write access");
    items_.at(size_t(Index)) = Value;
  }

 private:
  std::vector<T> items_;
};
