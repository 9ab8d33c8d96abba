#pragma once
// What a cell shows over its stored text: a link written in plain text made
// an anchor, and a group node's count after its text. The grid keeps
// GetDisplText as its public face; this class does the work.
#include <string>

class TExStringGrid;

class TGridDisplayText {
 public:
  explicit TGridDisplayText(const TExStringGrid& g) : G(g) {}
  // Value holds the base grid's display text and takes the grid's additions.
  void Decorate(int ACol, int ARow, std::string& Value) const;

 private:
  const TExStringGrid& G;
};
