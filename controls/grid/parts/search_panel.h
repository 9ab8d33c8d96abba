#pragma once
// TSearchPanel: the search bar a grid shows along its bottom edge (close
// button, search edit, find next, find previous, highlight and match case),
// and TRetEdit, the edit that reports Enter and Ctrl+Enter instead of taking
// them. The panel only lays out, paints and forwards; the grid searches.
#include <string>

#include "controls/grid/parts/check_box.h"
#include "controls/grid/parts/grid_button.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/stdctrls.h"

class TRetEdit : public TEdit {
 public:
  explicit TRetEdit(TWinControl* AParent);
  // Enter and Ctrl+Enter: never typed, no line break, no beep; OnKeyPress
  // still sees the line end.
  TNotifyEvent OnReturn, OnCtrlReturn;
};

class TSearchPanel : public TCustomControl {
 public:
  // Grid: the owning grid (also the parent).
  explicit TSearchPanel(TWinControl* Grid);

  TWinControl* Grid() const { return FGrid; }
  TRetEdit* EditControl() const { return FEdit; }
  TExGridButton* ExitButton() const { return FExitButton; }
  TExGridButton* ForwardButton() const { return FForwardButton; }
  TExGridButton* BackwardButton() const { return FBackwardButton; }
  TExGridButton* HiliteButton() const { return FHiliteButton; }
  TExCheckBox* MatchCase() const { return FMatchCase; }

  TNotifyEvent OnForwardClick, OnBackwardClick, OnEditChange, OnExitClick, OnHighlightClick;
  // Fired at the end of each layout (the grid's creation notice).
  TNotifyEvent OnCreated;

  TColor ColorTo() const { return FColorTo; }
  void SetColorTo(TColor v);
  // The colour of the line along the top edge (the grid's lines).
  TColor LineColor = clSilver;
  // Right-to-left alignment mirrors the edit and the buttons.
  bool RightToLeft = false;
  std::string FindNextCaption, FindPrevCaption, MatchCaseCaption, HintFindPrev, HintClose, HintFindNext,
      HintHighlight, HighLightCaption;

  // Places the children and applies the texts: each time the panel is shown anew.
  void Layout();
  void Paint() override;

 private:
  void EditChanged();
  TWinControl* FGrid;
  TRetEdit* FEdit;
  TExGridButton *FExitButton, *FForwardButton, *FBackwardButton, *FHiliteButton;
  TExCheckBox* FMatchCase;
  TColor FColorTo = clNone;
};
