#pragma once
// Hidden lines of a grid (rows or columns) by real index, and the mapping
// between real indices and displayed ones, which skip the hidden lines.
#include <vector>

class TIndexMap {
 public:
  bool Empty() const { return FHidden.empty(); }
  int Count() const { return int(FHidden.size()); }
  const std::vector<int>& Hidden() const { return FHidden; }
  bool IsHidden(int real) const;
  void Hide(int real);
  void Show(int real);
  // Replaces the hidden set (any order; an index given twice counts twice
  // before later ones, as two stacked filters hide it twice).
  void Assign(std::vector<int> hidden);
  void Clear() {
    FHidden.clear();
    FTwice = false;
  }

  // Displayed index of a real one: the hidden lines before it are skipped.
  int RealToDispl(int real) const;
  // Real index of the displ-th shown line (-1 for a negative one).
  int DisplToReal(int displ) const;

  // count lines inserted before real index at: hidden ones from there move up.
  void Insert(int at, int count);
  // count lines removed from real index at on; returns how many of them were hidden.
  int Remove(int at, int count);
  // The line at real index from moves to to; the ones between close up.
  void Move(int from, int to);

 private:
  std::vector<int> FHidden;  // ascending
  // An index given twice (only Assign gives one): the display counts it once,
  // so the quick search, which takes every entry as a line of its own, is off.
  bool FTwice = false;
};
