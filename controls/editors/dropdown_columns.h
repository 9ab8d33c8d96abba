#pragma once
// The column and row model of the multi-column and grid drop-downs, and the
// measures both lists share: whole-row form heights, columns spread over the
// form, auto-sized columns and word-wrap row heights.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/graphics.h"
#include "platform/gfx/image_list.h"
#include "platform/grid/grid.h"
#include "platform/ui/types.h"

enum TColumnType { ctText, ctImage };

class TDropDownColumn : public TObject {
 public:
  TDropDownColumn() = default;
  TDropDownColumn(const TDropDownColumn& Source) : TObject() { Assign(Source); }
  TDropDownColumn& operator=(const TDropDownColumn& Source) {
    Assign(Source);
    return *this;
  }
  void Assign(const TDropDownColumn& Source);

  bool Wordwrap = false;
  int Width = 80;
  bool AutoSize = false;
  std::string Header;
  TAlignment Alignment = taLeftJustify;
  TColor Color = clWhite;
  TColumnType ColumnType = ctText;
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& f) { FFont.Assign(f); }
  bool Ellipsis = false;

 private:
  TFont FFont;
};

class TDropDownItem : public TObject {
 public:
  TDropDownItem() = default;
  TDropDownItem(const TDropDownItem& Source) : TObject() { Assign(Source); }
  TDropDownItem& operator=(const TDropDownItem& Source) {
    Assign(Source);
    return *this;
  }
  void Assign(const TDropDownItem& Source);

  int ImageIndex = -1;
  // Line n is the item's text in column n.
  std::vector<std::string>& Text() { return FText; }
  const std::vector<std::string>& Text() const { return FText; }
  void SetText(const std::vector<std::string>& Lines) { FText = Lines; }
  // Line Column, or empty when the item has fewer lines.
  std::string Line(int Column) const;
  bool HasLine(int Column) const { return Column >= 0 && Column < int(FText.size()); }

 private:
  std::vector<std::string> FText;
};

// An owned list of T with the collection's operations.
template <class T>
class TDropDownCollection {
 public:
  explicit TDropDownCollection(TObject* AOwner = nullptr) : FMyOwner(AOwner) {}
  virtual ~TDropDownCollection() = default;
  TDropDownCollection(const TDropDownCollection&) = delete;
  TDropDownCollection& operator=(const TDropDownCollection&) = delete;

  TObject* GetOwner() const { return FMyOwner; }
  int Count() const { return int(FList.size()); }
  T* Add() { return Insert(Count()); }
  T* Insert(int Index) {
    auto it = FList.begin() + std::clamp(Index, 0, Count());
    return FList.insert(it, NewItem())->get();
  }
  T* Items(int Index) const { return FList.at(size_t(Index)).get(); }
  T* GetItem(int Index) const { return Items(Index); }
  void SetItem(int Index, const T& Value) { Items(Index)->Assign(Value); }
  void Delete(int Index) { FList.erase(FList.begin() + Index); }
  void Clear() { FList.clear(); }
  void Assign(const TDropDownCollection& Source) {
    if (&Source == this) return;
    FList.clear();
    for (const auto& item : Source.FList) Add()->Assign(*item);
  }
  // No code of the collection fires it; kept for the owner's use.
  TNotifyEvent OnChange;

 protected:
  virtual std::unique_ptr<T> NewItem() const { return std::make_unique<T>(); }

 private:
  TObject* FMyOwner;
  std::vector<std::unique_ptr<T>> FList;
};

using TDropDownColumns = TDropDownCollection<TDropDownColumn>;

class TDropDownItems : public TDropDownCollection<TDropDownItem> {
 public:
  using TDropDownCollection::TDropDownCollection;
  // The first item whose line Column equals Value exactly; -1 for none.
  int IndexInColumn(int Column, const std::string& Value) const;

 protected:
  // Descendants supply their own item class here.
  std::unique_ptr<TDropDownItem> NewItem() const override { return GetItemClass(); }
  virtual std::unique_ptr<TDropDownItem> GetItemClass() const { return std::make_unique<TDropDownItem>(); }
};

namespace dropdown {

// The form height that shows whole rows only: Strips (header and footer strips
// shown) plus the header row plus whole data rows plus Extra.
int WholeRowsHeight(int Height, int Strips, int HeaderHeight, int RowHeight, int Extra);
// The widths spread over Available pixels in proportion to Widths, the
// rounding carried on so the total stays near Available.
std::vector<int> FitColumnWidths(const std::vector<int>& Widths, int Available);
// Auto-sizes list column Index (with AutoSize on) to its items: the widest
// text (single line + 6) or image (+ 4); 0 when every row is empty. The
// column's Width follows.
void AutoSizeListColumn(TStringGrid& List, TDropDownColumns& Columns, int Index, const TDropDownItems& Items,
                        const TCustomImageList* Images);
// Gives each data row the height its word-wrap columns need, at least 24;
// data row r shows item r - 1. A row without an item, or a column without a
// definition, adds nothing.
void UpdateListRowHeights(TStringGrid& List, const TDropDownColumns& Columns, const TDropDownItems& Items,
                          const TCustomImageList* Images);

}  // namespace dropdown
