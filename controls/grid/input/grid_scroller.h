#pragma once
// The scroll bars of a grid: their looks (normal, flat, encarta and the thin
// in-grid bars), bars shown while everything fits, the proportional thumb's
// range, the thumb-drag hint, live scrolling and the linked grid that scrolls
// along. The grid keeps the scroll settings' names as its public face; the
// scroller, made once with the grid, keeps the settings and the bars' state.
#include <string>

#include "platform/gfx/color.h"
#include "platform/grid/grid.h"

class TExStringGrid;
class TScrollControl;
class TGridScroller;

enum TScrollType : int { ssNormalScroll, ssFlat, ssEncarta, ssMetro };
enum TScrollBarAlways : int { saNone, saVert, saHorz, saBoth };

// What the scroller needs of the grid beyond its public members.
class TGridScrollerHost {
 public:
  // The framework's own handling of a scroll bar's request.
  virtual void ScrollerDefaultScroll(bool Vertical, TScrollCode Code, int Pos) = 0;
  // The scroller of another grid (the linked one).
  virtual TGridScroller& ScrollerOf(TExStringGrid& Grid) = 0;
  // The hint window that shows while a thumb or a size is dragged is shown
  // (or not); the sizing hint shares the flag.
  virtual void ScrollerHintShown(bool Shown) = 0;

 protected:
  ~TGridScrollerHost() = default;
};

class TGridScroller {
 public:
  TGridScroller(TExStringGrid& g, TGridScrollerHost& host) : G(g), H(host) {}
  TGridScroller(const TGridScroller&) = delete;
  TGridScroller& operator=(const TGridScroller&) = delete;
  TScrollType ScrollType() const { return FScrollType; }
  void SetScrollType(TScrollType Value);
  TColor ScrollColor() const { return FScrollColor; }
  void SetScrollColor(TColor Value);
  int ScrollWidth() const { return FScrollWidth; }
  void SetScrollWidth(int Value);
  bool ScrollProportional() const { return FScrollProportional; }
  void SetScrollProportional(bool Value);
  TScrollBarAlways ScrollBarAlways() const { return FScrollBarAlways; }
  void SetScrollBarAlways(TScrollBarAlways Value);
  void ApplyScrollBarAlways(bool Force);
  const std::string& HintText() const { return FHintText; }
  bool FlatScrollBars() const { return FIsFlat; }
  void InitFlatScrollBars();
  void DoneFlatScrollBars();
  void ApplyFlatScrollStyle();
  void ApplyFlatScrollColor();
  void ApplyFlatScrollWidth();
  void UpdateFlatScrollBars();
  void CreateThinScrollBars();
  TScrollControl* VertThinScrollBar() const { return FVertThin; }
  TScrollControl* HorzThinScrollBar() const { return FHorzThin; }
  void UpdateHorzScrollProportional();
  void UpdateVertScrollProportional();
  void ScrollMessage(bool Vertical, TScrollCode Code, int Pos);
  // A linked grid scrolls along; the thin bars follow the view.
  void TopLeftChanged();
  // The bars after the row or column count changed.
  void SizeChanged();

 private:
  // The fixed lines, the scrollable lines and those scrolled past, each with
  // its grid line.
  struct TExtents {
    int Fixed, Scrollable, Before;
  };
  TExtents Extents(bool Vertical) const;
  void FreeThinScrollBars();
  TExStringGrid& G;
  TGridScrollerHost& H;
  TScrollType FScrollType = ssNormalScroll;
  TColor FScrollColor = clNone;
  int FScrollWidth = 17;
  bool FScrollProportional = false;
  TScrollBarAlways FScrollBarAlways = saNone;
  bool FIsFlat = false;
  // This grid follows its linked grid, and sends no scroll back.
  bool FSyncing = false;
  std::string FHintText;
  // The thin bars of ssMetro (children of the grid; null while absent).
  TScrollControl* FVertThin = nullptr;
  TScrollControl* FHorzThin = nullptr;
};
