// The search footer: the panel along the bottom edge and the searches it runs.
#include <cctype>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/search_panel.h"

TSearchPanel* TExStringGrid::SearchPanel() {
  if (!FSearchPanel) {
    FSearchPanel = new TSearchPanel(this);
    FSearchPanel->SetVisible(false);
    FSearchPanel->OnEditChange = [this](TObject*) { SearchFooterEditChange(); };
    FSearchPanel->OnForwardClick = [this](TObject*) { SearchFooterFindNext(); };
    FSearchPanel->OnBackwardClick = [this](TObject*) { SearchFooterFindPrevious(); };
    FSearchPanel->OnExitClick = [this](TObject*) { SearchFooterClose(); };
    FSearchPanel->OnHighlightClick = [this](TObject*) { SearchFooterHighlight(); };
    FSearchPanel->OnCreated = [this](TObject*) {
      if (OnCreatedSearchFooter) OnCreatedSearchFooter(this);
    };
  }
  return FSearchPanel;
}

void TExStringGrid::SearchFooterChanged() {
  const TSearchFooter& sf = *FSearchFooter;
  if (!sf.Visible()) {
    if (FSearchPanel) FSearchPanel->SetVisible(false);
    FSearchPanelShown = false;
    return;
  }
  TSearchPanel* p = SearchPanel();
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
  p->LineColor = GridLineColor();
  p->ForwardButton()->SetVisible(sf.ShowFindNext());
  p->BackwardButton()->SetVisible(sf.ShowFindPrev());
  p->HiliteButton()->SetVisible(sf.ShowHighLight());
  p->ExitButton()->SetVisible(sf.ShowClose());
  p->MatchCase()->SetVisible(sf.ShowMatchCase());
  PlaceSearchPanel();
  if (!FSearchPanelShown) {
    FSearchPanelShown = true;
    p->Layout();
    p->SetVisible(true);
  }
}

void TExStringGrid::PlaceSearchPanel() {
  if (FSearchPanel) FSearchPanel->SetBounds(0, ClientHeight() - kSearchPanelHeight, ClientWidth(), kSearchPanelHeight);
}

bool TExStringGrid::SearchFooterKey(uint16_t Key, TShiftState Shift) {
  if (Key != 'F' || (Shift & (ssCtrl | ssAlt | ssShift)) != ssCtrl) return false;
  FSearchFooter->SetVisible(true);
  SearchPanel()->EditControl()->SetFocus();
  return true;
}

namespace {
// The button is shown, enabled and its caption's accelerator is Ch (any case).
bool IsAccelOf(TExGridButton* b, TKeyChar Ch) {
  if (!b->Visible() || !b->Enabled()) return false;
  const std::string& c = b->Caption();
  const size_t amp = c.find('&');
  if (amp == std::string::npos || amp + 1 >= c.size() || Ch > 0x7f) return false;
  return std::toupper(static_cast<unsigned char>(c[amp + 1])) == std::toupper(int(Ch));
}
}  // namespace

bool TExStringGrid::DialogChar(TKeyChar Ch, TShiftState Shift) {
  if (!FSearchFooter->Visible() || !FSearchPanel) return TBaseGrid::DialogChar(Ch, Shift);
  if (IsAccelOf(FSearchPanel->ForwardButton(), Ch)) {
    SearchFooterFindNext();
    return true;
  }
  if (IsAccelOf(FSearchPanel->BackwardButton(), Ch)) {
    SearchFooterFindPrevious();
    return true;
  }
  if (IsAccelOf(FSearchPanel->HiliteButton(), Ch)) {
    SearchFooterHighlight();
    return true;
  }
  return TBaseGrid::DialogChar(Ch, Shift);
}

TFindParams TExStringGrid::SearchFooterParams(bool Typing, bool Backward) {
  const TSearchFooter& sf = *FSearchFooter;
  TSearchPanel* p = SearchPanel();
  TFindParams P{fnAutoGoto};
  if (p->HiliteButton()->Down()) P.Include(fnIgnoreHTMLTags);
  if (p->MatchCase()->Checked()) P.Include(fnMatchCase);
  if (sf.SearchActiveColumnOnly()) P.Include(fnFindInCurrentCol);
  if (sf.SearchMatchStart()) P.Include(fnMatchStart);
  if (sf.SearchDirection() == sdLeftRight) P.Include(fnDirectionLeftRight);
  if (sf.SearchColumn() >= 0 && sf.SearchColumn() < ColCount()) {
    FindCol = sf.SearchColumn();
    P.Include(fnFindInPresetCol);
  }
  if (Typing && sf.SearchFixedCells()) P.Include(fnIncludeFixed);
  if (Typing && sf.SearchHiddenRows()) P.Include(fnIncludeHiddenRows);
  if (Backward) P.Include(fnBackward);
  return P;
}

void TExStringGrid::SearchFooterEditChange() {
  const TSearchFooter& sf = *FSearchFooter;
  TSearchPanel* p = SearchPanel();
  const std::string text = p->EditControl()->Caption();
  bool DefaultSearch = true;
  if (OnSearchEditChange) OnSearchEditChange(this, text, DefaultSearch);
  if (!DefaultSearch || !sf.AutoSearch()) return;
  const TFindParams P = SearchFooterParams(true, false);
  const bool hilite = p->HiliteButton()->Down() || sf.AlwaysHighLight();
  const int col = sf.SearchColumn();
  auto unhilite = [&] {
    if (col == -1) UnHilightInGrid(false);
    else UnHilightInCol(false, col);
  };
  if (hilite) unhilite();
  if (text.empty()) {
    p->EditControl()->SetColor(clWindow);
    if (p->HiliteButton()->Down()) unhilite();
    return;
  }
  SearchCell = Find(TPoint{-1, -1}, text, P);
  DoSearchFooterAction(text, SearchCell.X, SearchCell.Y, saFindFirst);
  if (SearchCell.X < 0) {
    p->EditControl()->SetColor(clRed);
    return;
  }
  p->EditControl()->SetColor(clWindow);
  ScrollInView(SearchCell.X, SearchCell.Y);
  if (!hilite) return;
  if (col == -1) HilightInGrid(false, P.Has(fnMatchCase), text);
  else HilightInCol(false, P.Has(fnMatchCase), col, text);
}

void TExStringGrid::SearchFooterFindNext() { SearchFooterFind(false); }

void TExStringGrid::SearchFooterFindPrevious() { SearchFooterFind(true); }

void TExStringGrid::SearchFooterFind(bool Backward) {
  TSearchFooter& sf = *FSearchFooter;
  TSearchPanel* p = SearchPanel();
  const std::string text = p->EditControl()->Caption();
  if (!sf.AutoSearch()) {
    // A changed text starts again at the first (last) cell.
    if (text != sf.FLastSearch) SearchCell = TPoint{-1, -1};
    sf.FLastSearch = text;
  }
  SearchCell = Find(SearchCell, text, SearchFooterParams(false, Backward));
  const bool found = SearchCell.X >= 0;
  // Keeps the current row clear of the footer that covers the last rows.
  auto stepDown = [this] {
    const int V = FloatingFooter.Visible ? 1 : 0;
    if (Row() > TopRow() + VisibleRowCount() + (1 - V) - 3 && V + VisibleRowCount() + FixedRows() < RowCount())
      SetTopRow(TopRow() + 2);
  };
  if (Backward) stepDown();
  if (found) ScrollInView(SearchCell.X, SearchCell.Y);
  if (!Backward) stepDown();
  DoSearchFooterAction(text, SearchCell.X, SearchCell.Y, Backward ? saFindPrevious : saFindNext);
  p->Invalidate();
}

void TExStringGrid::SearchFooterClose() {
  if (OnSearchFooterClose) OnSearchFooterClose(this);
  FSearchFooter->SetVisible(false);
  if (Showing()) SetFocus();
}

void TExStringGrid::SearchFooterHighlight() {
  TSearchPanel* p = SearchPanel();
  const int col = FSearchFooter->SearchColumn();
  const std::string text = p->EditControl()->Caption();
  const bool matchCase = p->MatchCase()->Checked();
  if (p->HiliteButton()->Down()) {
    if (col == -1) HilightInGrid(false, matchCase, text);
    else HilightInCol(false, matchCase, col, text);
  } else {
    if (col == -1) UnHilightInGrid(false);
    else UnHilightInCol(false, col);
  }
}

void TExStringGrid::DoSearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction SearchAction) {
  if (OnSearchFooterAction) OnSearchFooterAction(this, ACol, ARow, Value, SearchAction);
}
