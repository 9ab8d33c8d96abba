#pragma once
// The look of the header and footer strips of the drop-down family, with
// their button lists; the grid keeps one of each for its in-cell drop-downs.
// Only the setters named below notify; the other properties are plain fields
// the owner reads when it paints.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/types.h"

enum TGradientDirection { gdHorizontal, gdVertical };
enum TButtonAlignment { baLeft, baRight };

// A list of buttons of a header or footer; a changed caption, Enabled or
// Width notifies the list's OnChange; adding and deleting notify nobody.
class TStripButtonsBase {
 public:
  void Changed() {
    if (OnChange) OnChange(nullptr);
  }
  TNotifyEvent OnChange;
};

template <class Item>
class TStripButtons : public TStripButtonsBase {
 public:
  int Count() const { return int(items_.size()); }
  Item* Add() { return Insert(Count()); }
  Item* Insert(int Index) {
    auto it = items_.insert(items_.begin() + Index, std::make_unique<Item>());
    (*it)->list_ = this;
    return it->get();
  }
  void Delete(int Index) { items_.erase(items_.begin() + Index); }
  void Clear() { items_.clear(); }
  Item* Items(int Index) const { return items_.at(size_t(Index)).get(); }
  void SetItem(int Index, const Item& Value) { Items(Index)->Assign(Value); }
  void Assign(const TStripButtons& Source) {
    if (&Source == this) return;
    items_.clear();
    for (int i = 0; i < Source.Count(); ++i) Add()->Assign(*Source.Items(i));
  }

 private:
  std::vector<std::unique_ptr<Item>> items_;
};

class THeaderButton {
 public:
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& v);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  int Width() const { return FWidth; }
  void SetWidth(int v);
  int Height() const { return FHeight; }
  void SetHeight(int v) { FHeight = v; }
  int ImageIndex = -1;
  void Assign(const THeaderButton& Source);

 private:
  template <class>
  friend class TStripButtons;
  void Changed();
  TStripButtonsBase* list_ = nullptr;
  std::string FCaption;
  bool FEnabled = true;
  int FHeight = 0, FWidth = 0;
};

class TFooterButton : public THeaderButton {
 public:
  TModalResult ModalResult = mrNone;
  void Assign(const TFooterButton& Source) {
    THeaderButton::Assign(Source);
    ModalResult = Source.ModalResult;
  }
};

using THeaderButtons = TStripButtons<THeaderButton>;
using TFooterButtons = TStripButtons<TFooterButton>;

// Fields common to the header and the footer look.
class TStripAppearance : public TObject {
 public:
  explicit TStripAppearance(TObject* AOwner) : FOwner(AOwner) {}
  virtual ~TStripAppearance() = default;
  TObject* GetOwner() const { return FOwner; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  TFont& Font() { return FFont; }
  void SetFont(const TFont& f) { FFont.Assign(f); }

  int Height = 22;
  int BorderWidth = 1;
  int ImageIndex = -1;
  std::string Caption;
  TColor ColorTo = clWhite;
  TColor Color = clSilver;
  TColor BorderColor = clBlack;
  TGradientDirection GradientDirection = gdVertical;
  TButtonAlignment ButtonAlignment = baRight;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnButtonsChanged;

 protected:
  void ButtonsChanged() {
    if (FOnButtonsChanged) FOnButtonsChanged(FOwner);
  }
  void CopyColors(const TStripAppearance& s);
  TObject* FOwner;
  bool FVisible = true;
  TFont FFont;
};

class THeaderAppearance : public TStripAppearance {
 public:
  explicit THeaderAppearance(TObject* AOwner);
  THeaderButtons& Buttons() { return FButtons; }
  void SetButtons(const THeaderButtons& b) { FButtons.Assign(b); }
  // From a header appearance only; anything else is ignored.
  void Assign(const TObject* Source);
  void AssignColors(const TObject* Source);

 private:
  THeaderButtons FButtons;
};

class TFooterAppearance : public TStripAppearance {
 public:
  explicit TFooterAppearance(TObject* AOwner);
  TFooterButtons& Buttons() { return FButtons; }
  void SetButtons(const TFooterButtons& b) { FButtons.Assign(b); }
  bool SizeGrip = true;
  void Assign(const TObject* Source);
  void AssignColors(const TObject* Source);

 private:
  TFooterButtons FButtons;
};
