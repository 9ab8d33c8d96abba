/*
 * Holds the grid's filter conditions and decides whether a row passes. Each TFilterData tests one
 * column's text, and TFilter owns the items in order. MatchFilterRow folds the items' results from
 * first to last through each item's Operation.
 */
#include "controls/grid/model/row_filter.h"

#include "controls/grid/model/filter_expression.h"
#include "platform/core/text.h"

void TFilterData::Assign(const TFilterData& s) {
  Column = s.Column;
  Condition = s.Condition;
  CaseSensitive = s.CaseSensitive;
  Data = s.Data;
  Prefix = s.Prefix;
  Suffix = s.Suffix;
  Operation = s.Operation;
}

bool TFilterData::Matches(const std::string& CellText) const {
  std::string t = Trim(CellText);
  // A row condition is a substring test in any letter case on the trimmed text. Prefix, Suffix,
  // Method and CaseSensitive play no part here.
  if (Data == fcRow) return AnsiUpperCase(t).find(AnsiUpperCase(Condition)) != std::string::npos;
  // The prefix is removed only at the start and the suffix only at the end. With Prefix "$" and
  // Suffix " kg", the cell " $12 kg " is tested as "12".
  if (!Prefix.empty() && t.rfind(Prefix, 0) == 0) t.erase(0, Prefix.size());
  if (!Suffix.empty()) {
    const size_t p = t.find(Suffix);
    if (p != std::string::npos && p + Suffix.size() == t.size()) t.erase(p);
  }
  // An empty condition passes every cell.
  if (Condition.empty()) return true;
  // An expression that throws counts as no match rather than an error.
  try {
    if (Method == fmLiteral) return t == Condition;
    return MatchFilterExpression(Condition, t, CaseSensitive);
  } catch (const std::exception&) {
    return false;
  }
}

TFilterData& TFilter::Add() {
  FItems.push_back(std::make_unique<TFilterData>());
  FItems.back()->Operation = FItems.size() == 1 ? foNONE : foAND;
  return *FItems.back();
}

TFilterData& TFilter::Insert(int) {
  FItems.push_back(std::make_unique<TFilterData>());
  return *FItems.back();
}

TFilterData& TFilter::GetColFilter(int Col) {
  for (auto& it : FItems)
    if (it->Column == Col) return *it;
  TFilterData& d = Add();
  d.Column = Col;
  return d;
}

bool TFilter::HasFilter(int Col) const {
  for (const auto& it : FItems)
    if (it->Column == Col) return true;
  return false;
}

void TFilter::RemoveColumnFilter(int Col) {
  for (int i = Count() - 1; i >= 0; --i)
    if (FItems[size_t(i)]->Column == Col) Delete(i);
  if (OnColumnRemoved) OnColumnRemoved(Col);
}

bool MatchFilterRow(TFilter& Filter, const std::function<std::string(const TFilterData&)>& Text) {
  bool result = true;
  for (int i = 0; i < Filter.Count(); ++i) {
    const TFilterData& f = Filter.Items(i);
    bool match = false;
    try {
      match = f.Matches(Text(f));
    } catch (const std::exception&) {
      match = false;
    }
    // foSHORT stops at the first failure, and foNONE restarts the result from this item. For A
    // (foNONE) true, B (foOR) false and C (foAND) false, the result goes true, true, false.
    switch (f.Operation) {
      case foSHORT:
        result = match;
        if (!match) return false;
        break;
      case foNONE: result = match; break;
      case foAND: result = result && match; break;
      case foXOR: result = result != match; break;
      case foOR: result = result || match; break;
    }
  }
  return result;
}
