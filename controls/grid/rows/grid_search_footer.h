#pragma once
// The search footer: the panel along the bottom edge made and kept in step
// with the grid's SearchFooter settings, and the searches and highlights its
// edit and buttons run. Made once with the grid, it keeps the panel; the grid
// keeps the footer settings and the events as its public face, and all the
// footer needs of the grid is public.
#include <cstdint>
#include <string>

#include "controls/grid/model/find_match.h"
#include "platform/gfx/keys.h"

class TExStringGrid;
class TSearchPanel;

class TGridSearchFooter {
 public:
  explicit TGridSearchFooter(TExStringGrid& g) : G(g) {}
  TGridSearchFooter(const TGridSearchFooter&) = delete;
  TGridSearchFooter& operator=(const TGridSearchFooter&) = delete;
  // The panel, made the first time it is asked for.
  TSearchPanel* Panel();
  // The settings changed: the panel shows them (or hides).
  void Changed();
  void Place();
  // Ctrl+F shows the footer and puts the focus in its edit; true when taken.
  bool Key(uint16_t Key, TShiftState Shift);
  // Alt+the accelerator of a shown button runs it; true when taken.
  bool AcceleratorChar(TKeyChar Ch);
  void EditChange();
  void Find(bool Backward);
  void Close();
  void Highlight();

 private:
  TFindParams Params(bool Typing, bool Backward);
  // Highlights (or clears) the text in the search column or the whole grid.
  void Hilight(bool On, bool MatchCase, const std::string& Text);
  TExStringGrid& G;
  TSearchPanel* FPanel = nullptr;  // a child control of the grid
  bool FPanelShown = false;
};
