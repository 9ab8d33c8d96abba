#pragma once
// The grid's filter conditions: one item per condition, each naming a column,
// the text it tests and how its result joins the ones before it, combined
// strictly left to right.
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum TFilterOperation { foSHORT, foNONE, foAND, foXOR, foOR };
enum TFilterCells { fcVirtual, fcNormal, fcStripHTML, fcCalculated, fcRow };
enum TFilterMethod { fmExpression, fmLiteral };

class TFilterData {
 public:
  int Column = 0;
  std::string Condition;
  bool CaseSensitive = true;
  std::string Suffix, Prefix;
  TFilterOperation Operation = foSHORT;
  TFilterCells Data = fcVirtual;
  TFilterMethod Method = fmExpression;
  // Keeps this item's Method.
  void Assign(const TFilterData& Source);
  // Whether a cell text (already taken by Data) passes this condition.
  bool Matches(const std::string& CellText) const;
};

class TFilter {
 public:
  int Count() const { return int(FItems.size()); }
  TFilterData& Items(int Index) { return *FItems.at(size_t(Index)); }
  void SetItems(int Index, const TFilterData& Value) { Items(Index).Assign(Value); }
  // The only item gets foNONE, later ones foAND.
  TFilterData& Add();
  // Appends (the index is not used) and leaves Operation as it is.
  TFilterData& Insert(int Index);
  void Delete(int Index) { FItems.erase(FItems.begin() + Index); }
  void Clear() { FItems.clear(); }
  TFilterData& GetColFilter(int Col);
  bool HasFilter(int Col) const;
  void RemoveColumnFilter(int Col);
  // Called after a column's conditions went (the grid repaints the header).
  std::function<void(int)> OnColumnRemoved;

 private:
  std::vector<std::unique_ptr<TFilterData>> FItems;
};

// Combines the items over a row; Text gives the text of an item's column.
bool MatchFilterRow(TFilter& Filter, const std::function<std::string(const TFilterData&)>& Text);
