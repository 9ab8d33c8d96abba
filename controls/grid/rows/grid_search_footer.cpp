// The search footer: the panel along the bottom edge and the searches it runs.
#include "controls/grid/rows/grid_search_footer.h"

#include <cctype>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/search_panel.h"
#include "platform/ui/stdctrls.h"

// Creates the panel on the first call, keeps it in FPanel and returns that same panel on later
// calls. It starts hidden, so that Changed decides when it shows. Its edit and buttons forward to
// the grid's search-footer members through the captured grid pointer.
TSearchPanel* TGridSearchFooter::Panel() {
  if (!FPanel) {
    TExStringGrid* g = &G;
    TSearchPanel* p = FPanel = new TSearchPanel(g);
    p->SetVisible(false);
    p->OnEditChange = [g](TObject*) { g->SearchFooterEditChange(); };
    p->OnForwardClick = [g](TObject*) { g->SearchFooterFindNext(); };
    p->OnBackwardClick = [g](TObject*) { g->SearchFooterFindPrevious(); };
    p->OnExitClick = [g](TObject*) { g->SearchFooterClose(); };
    p->OnHighlightClick = [g](TObject*) { g->SearchFooterHighlight(); };
    p->OnCreated = [g](TObject*) {
      if (g->OnCreatedSearchFooter) g->OnCreatedSearchFooter(g);
    };
  }
  return FPanel;
}

// Copies the footer settings onto the panel. When the footer is not visible, an existing panel is
// hidden but none is created, and FPanelShown is cleared so the next visible call lays the panel
// out again.
void TGridSearchFooter::Changed() {
  const TSearchFooter& sf = G.SearchFooter();
  if (!sf.Visible()) {
    if (FPanel) FPanel->SetVisible(false);
    FPanelShown = false;
    return;
  }
  TSearchPanel* p = Panel();
  p->FindNextCaption = sf.FindNextCaption();
  p->FindPrevCaption = sf.FindPrevCaption();
  p->MatchCaseCaption = sf.MatchCaseCaption();
  p->HighLightCaption = sf.HighLightCaption();
  p->HintClose = sf.HintClose();
  p->HintFindNext = sf.HintFindNext();
  p->HintFindPrev = sf.HintFindPrev();
  p->HintHighlight = sf.HintHighlight();
  p->SetColor(sf.Color());
  p->SetColorTo(sf.ColorTo());
  p->LineColor = G.GridLineColor();
  p->ForwardButton()->SetVisible(sf.ShowFindNext());
  p->BackwardButton()->SetVisible(sf.ShowFindPrev());
  p->HiliteButton()->SetVisible(sf.ShowHighLight());
  p->ExitButton()->SetVisible(sf.ShowClose());
  p->MatchCase()->SetVisible(sf.ShowMatchCase());
  Place();
  // Layout and showing happen once per visible stretch; later calls only refresh the settings and
  // the place.
  if (!FPanelShown) {
    FPanelShown = true;
    p->Layout();
    p->SetVisible(true);
  }
}

// Spans the full client width along the bottom edge. For example, a client height of 300 and a
// panel height of 30 put the top at 270. Before the panel exists this does nothing.
void TGridSearchFooter::Place() {
  if (FPanel)
    FPanel->SetBounds(0, G.ClientHeight() - TExStringGrid::kSearchPanelHeight, G.ClientWidth(),
                              TExStringGrid::kSearchPanelHeight);
}

bool TGridSearchFooter::Key(uint16_t Key, TShiftState Shift) {
  // Masking with all three modifiers and comparing to ssCtrl accepts only plain Ctrl+F, so
  // Ctrl+Shift+F is rejected. Returning true tells the caller the key was handled.
  if (Key != 'F' || (Shift & (ssCtrl | ssAlt | ssShift)) != ssCtrl) return false;
  G.SearchFooter().SetVisible(true);
  Panel()->EditControl()->SetFocus();
  return true;
}

namespace {
// The button is shown, enabled and its caption's accelerator is Ch (any case).
bool IsAccelOf(TExGridButton* b, TKeyChar Ch) {
  return b->Visible() && b->Enabled() && IsAccel(Ch, b->Caption());
}
}  // namespace

bool TGridSearchFooter::AcceleratorChar(TKeyChar Ch) {
  // Reads FPanel instead of calling Panel(), so an accelerator never creates the panel. Forward,
  // backward and highlight are tried in that order, and the first match wins.
  TSearchPanel* p = FPanel;
  if (!G.SearchFooter().Visible() || !p) return false;
  if (IsAccelOf(p->ForwardButton(), Ch)) {
    Find(false);
    return true;
  }
  if (IsAccelOf(p->BackwardButton(), Ch)) {
    Find(true);
    return true;
  }
  if (IsAccelOf(p->HiliteButton(), Ch)) {
    Highlight();
    return true;
  }
  return false;
}

TFindParams TGridSearchFooter::Params(bool Typing, bool Backward) {
  const TSearchFooter& sf = G.SearchFooter();
  TSearchPanel* p = Panel();
  // fnAutoGoto is always set.
  TFindParams P{fnAutoGoto};
  if (p->HiliteButton()->Down()) P.Include(fnIgnoreHTMLTags);
  if (p->MatchCase()->Checked()) P.Include(fnMatchCase);
  if (sf.SearchActiveColumnOnly()) P.Include(fnFindInCurrentCol);
  if (sf.SearchMatchStart()) P.Include(fnMatchStart);
  if (sf.SearchDirection() == sdLeftRight) P.Include(fnDirectionLeftRight);
  // A preset column that is in range is written into G.FindCol as a side effect. A value of -1 or
  // a value past the last column leaves FindCol as it was and omits the flag.
  if (sf.SearchColumn() >= 0 && sf.SearchColumn() < G.ColCount()) {
    G.FindCol = sf.SearchColumn();
    P.Include(fnFindInPresetCol);
  }
  // Fixed cells and hidden rows join only searches made while typing, not the next or previous
  // buttons.
  if (Typing && sf.SearchFixedCells()) P.Include(fnIncludeFixed);
  if (Typing && sf.SearchHiddenRows()) P.Include(fnIncludeHiddenRows);
  if (Backward) P.Include(fnBackward);
  return P;
}

void TGridSearchFooter::Hilight(bool On, bool MatchCase, const std::string& Text) {
  // A SearchColumn of -1 covers the whole grid; any other value covers only that column.
  const int col = G.SearchFooter().SearchColumn();
  if (On) {
    if (col == -1) G.HilightInGrid(false, MatchCase, Text);
    else G.HilightInCol(false, MatchCase, col, Text);
  } else {
    if (col == -1) G.UnHilightInGrid(false);
    else G.UnHilightInCol(false, col);
  }
}

void TGridSearchFooter::EditChange() {
  const TSearchFooter& sf = G.SearchFooter();
  TSearchPanel* p = Panel();
  const std::string text = p->EditControl()->Caption();
  bool DefaultSearch = true;
  // The handler can clear DefaultSearch to take the search over. Without AutoSearch nothing more
  // happens either.
  if (G.OnSearchEditChange) G.OnSearchEditChange(&G, text, DefaultSearch);
  if (!DefaultSearch || !sf.AutoSearch()) return;
  const TFindParams P = Params(true, false);
  const bool hilite = p->HiliteButton()->Down() || sf.AlwaysHighLight();
  // Marks left from the previous text are cleared before the new search.
  if (hilite) Hilight(false, false, text);
  if (text.empty()) {
    p->EditControl()->SetColor(clWindow);
    if (p->HiliteButton()->Down()) Hilight(false, false, text);
    return;
  }
  // Each change restarts from the first corner, so adding letters can move the hit to an earlier
  // cell. The edit turns red when nothing is found.
  G.SearchCell = G.Find(TPoint{-1, -1}, text, P);
  G.DoSearchFooterAction(text, G.SearchCell.X, G.SearchCell.Y, TExStringGrid::saFindFirst);
  if (G.SearchCell.X < 0) {
    p->EditControl()->SetColor(clRed);
    return;
  }
  p->EditControl()->SetColor(clWindow);
  G.ScrollInView(G.SearchCell.X, G.SearchCell.Y);
  if (hilite) Hilight(true, P.Has(fnMatchCase), text);
}

void TGridSearchFooter::Find(bool Backward) {
  TSearchFooter& sf = G.SearchFooter();
  TSearchPanel* p = Panel();
  const std::string text = p->EditControl()->Caption();
  // Find continues from SearchCell, so repeated clicks step through the matches.
  if (!sf.AutoSearch()) {
    // A changed text starts again at the first (last) cell.
    if (text != sf.FLastSearch) G.SearchCell = TPoint{-1, -1};
    sf.FLastSearch = text;
  }
  G.SearchCell = G.Find(G.SearchCell, text, Params(false, Backward));
  const bool found = G.SearchCell.X >= 0;
  // Keeps the current row clear of the footer that covers the last rows.
  auto stepDown = [this] {
    const int V = G.FloatingFooter.Visible ? 1 : 0;
    if (G.Row() > G.TopRow() + G.VisibleRowCount() + (1 - V) - 3 &&
        V + G.VisibleRowCount() + G.FixedRows() < G.RowCount())
      G.SetTopRow(G.TopRow() + 2);
  };
  // Going backward, the step comes before ScrollInView, so the hit still ends in view. Going
  // forward, it comes after and lifts the new row clear of the footer. The step runs even when
  // nothing was found.
  if (Backward) stepDown();
  if (found) G.ScrollInView(G.SearchCell.X, G.SearchCell.Y);
  if (!Backward) stepDown();
  // When there is no hit, the action receives the negative cell.
  G.DoSearchFooterAction(text, G.SearchCell.X, G.SearchCell.Y,
                         Backward ? TExStringGrid::saFindPrevious : TExStringGrid::saFindNext);
  p->Invalidate();
}

void TGridSearchFooter::Close() {
  // The close handler runs before the footer hides. Focus returns only while the grid is showing.
  if (G.OnSearchFooterClose) G.OnSearchFooterClose(&G);
  G.SearchFooter().SetVisible(false);
  if (G.Showing()) G.SetFocus();
}

void TGridSearchFooter::Highlight() {
  TSearchPanel* p = Panel();
  Hilight(p->HiliteButton()->Down(), p->MatchCase()->Checked(), p->EditControl()->Caption());
}
