#pragma once
// TExStringGridCheck: the base of a cell checker that a grid asks to correct
// a cell's text or to mark errors in it. The base changes nothing: its
// correction and marking give the text back, its start and stop hooks are
// empty; a checker overrides them. The flags tell the grid when to ask.
#include <string>

#include "platform/ui/control.h"

class TExStringGridCheck : public TComponent {
 public:
  explicit TExStringGridCheck(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

  // The grid moves to each cell it checks and back to the start after a range.
  bool GotoCell = false;
  // The grid corrects, and marks errors in, every edited value it validates.
  bool AutoCorrect = false;
  bool AutoMarkError = false;
  // An explicit check of a cell corrects, and marks errors.
  bool UseCorrect = false;
  bool UseMarkError = false;

  virtual std::string MarkError(int ACol, int ARow, const std::string& s);
  virtual std::string Correct(int ACol, int ARow, const std::string& s);
  // Once before, and once after, a range of cells is examined.
  virtual void StartCheck() {}
  virtual void StopCheck() {}
};
