/*
 * Builds the grid's search bar. The constructor creates the edit, four glyph buttons and the
 * match-case box, and routes their events to the panel's public notify events. Layout places the
 * children and loads their texts and glyphs, and Paint draws the background and a line along the
 * top. The glyphs are drawn in code and registered once per process under resource names, and
 * Layout loads them back by those names. The find and highlight buttons are enabled only while the
 * edit holds text.
 */
#include "controls/grid/parts/search_panel.h"

#include <mutex>

#include "controls/drawing/gradients.h"
#include "platform/gfx/bitmap_resources.h"

namespace {

// Side of the arrow and marker glyphs; the close glyph is 14 pixels instead.
constexpr int kGlyph = 16;

// A glyph on the transparent colour (the bottom-left pixel stays clFuchsia).
void Blank(TBitmap& b, int size = kGlyph) {
  b.SetSize(size, size);
  b.Canvas().Brush.Style = bsSolid;
  b.Canvas().Brush.Color = clFuchsia;
  // The whole square is filled, so every pixel a glyph leaves unpainted stays on the transparent
  // colour.
  b.Canvas().FillRect(Rect(0, 0, size, size));
}

// A filled triangle pointing down or up.
void Arrow(TBitmap& b, bool down, TColor color) {
  Blank(b);
  // Five rows that shrink by one pixel at each end, giving widths 9, 7, 5, 3 and 1 (x runs from
  // 4+i to 12-i). A down arrow runs from y 6 to y 10 and an up arrow from y 10 to y 6.
  for (int i = 0; i < 5; ++i) {
    const int y = down ? 6 + i : 10 - i;
    for (int x = 4 + i; x <= 12 - i; ++x) b.SetPixel(x, y, color);
  }
}

void Cross(TBitmap& b, TColor color, TColor back) {
  Blank(b, 14);
  // clFuchsia as the background means none, so the face stays transparent; any other colour fills
  // the inside and leaves a one-pixel transparent rim.
  if (back != clFuchsia) {
    b.Canvas().Brush.Color = back;
    b.Canvas().FillRect(Rect(1, 1, 13, 13));
  }
  // Two diagonals, each two pixels thick, over rows 3 to 10: one falls from left to right and the
  // other is its mirror (x becomes 13 - x).
  for (int i = 3; i <= 10; ++i) {
    b.SetPixel(i, i, color), b.SetPixel(i + 1, i, color);
    b.SetPixel(13 - i, i, color), b.SetPixel(12 - i, i, color);
  }
}

// A marker pen stroke over a text line.
void Marker(TBitmap& b, TColor ink, TColor line) {
  Blank(b);
  b.Canvas().Brush.Color = ink;
  // The ink band covers columns 2 to 13 and rows 5 to 10; the text line crosses row 8 from column
  // 3 to column 12.
  b.Canvas().FillRect(Rect(2, 5, 14, 11));
  for (int x = 3; x < 13; ++x) b.SetPixel(x, 8, line);
}

void RegisterGlyphs() {
  // call_once limits the registration to the first panel that is created, whichever thread creates
  // it.
  static std::once_flag once;
  std::call_once(once, [] {
    // Layout loads these names back. The D variants of the arrows and the marker are the disabled
    // glyphs, while ESGCLOSEH and ESGCLOSED are the close button's hot and pressed faces.
    RegisterBitmapResource("ESGARDOWN", [](TBitmap& b) { Arrow(b, true, clBlack); });
    RegisterBitmapResource("ESGARDOWND", [](TBitmap& b) { Arrow(b, true, clGray); });
    RegisterBitmapResource("ESGARUP", [](TBitmap& b) { Arrow(b, false, clBlack); });
    RegisterBitmapResource("ESGARUPD", [](TBitmap& b) { Arrow(b, false, clGray); });
    RegisterBitmapResource("ESGCLOSE", [](TBitmap& b) { Cross(b, clGray, clFuchsia); });
    RegisterBitmapResource("ESGCLOSEH", [](TBitmap& b) { Cross(b, clBlack, RGB(255, 230, 160)); });
    RegisterBitmapResource("ESGCLOSED", [](TBitmap& b) { Cross(b, clBlack, RGB(250, 190, 100)); });
    RegisterBitmapResource("ESGHI", [](TBitmap& b) { Marker(b, clYellow, clBlack); });
    RegisterBitmapResource("ESGHID", [](TBitmap& b) { Marker(b, clSilver, clGray); });
  });
}

// Returns a new bitmap by value, drawn by the function that was registered under name.
TBitmap Resource(const char* name) {
  TBitmap b;
  b.LoadFromResourceName(name);
  return b;
}

void SetHintText(TControl* c, const std::string& hint) {
  c->SetHint(hint);
  // An empty hint also turns the hint display off for that control.
  c->SetShowHint(!hint.empty());
}

}  // namespace

TRetEdit::TRetEdit(TWinControl* AParent) : TEdit(AParent) {
  // Zeroing Key means the edit itself never acts on Enter. OnKeyPress still receives a carriage
  // return, and Ctrl then picks OnCtrlReturn over OnReturn.
  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
    if (Key != VK_RETURN) return;
    Key = 0;
    TKeyChar ch = u'\r';
    if (OnKeyPress) OnKeyPress(this, ch);
    TNotifyEvent& e = (Shift & ssCtrl) ? OnCtrlReturn : OnReturn;
    if (e) e(this);
  };
}

TSearchPanel::TSearchPanel(TWinControl* Grid) : TCustomControl(Grid), FGrid(Grid) {
  // The glyphs must be registered before Layout loads them by name.
  RegisterGlyphs();
  FEdit = new TRetEdit(this);
  FExitButton = new TExGridButton(this);
  FForwardButton = new TExGridButton(this);
  FBackwardButton = new TExGridButton(this);
  FHiliteButton = new TExGridButton(this);
  FMatchCase = new TExCheckBox(this);
  FEdit->OnChange = [this](TObject*) { EditChanged(); };
  FEdit->OnReturn = [this](TObject*) {
    if (OnForwardClick) OnForwardClick(this);
  };
  FEdit->OnCtrlReturn = [this](TObject*) {
    if (OnBackwardClick) OnBackwardClick(this);
  };
  // forward makes a click handler bound to one event member and reads that member at click time,
  // so a handler assigned after construction is still called.
  auto forward = [this](TNotifyEvent TSearchPanel::*e) {
    return [this, e](TObject*) {
      if (this->*e) (this->*e)(this);
    };
  };
  FForwardButton->OnClick = forward(&TSearchPanel::OnForwardClick);
  FBackwardButton->OnClick = forward(&TSearchPanel::OnBackwardClick);
  FExitButton->OnClick = forward(&TSearchPanel::OnExitClick);
  FHiliteButton->OnClick = forward(&TSearchPanel::OnHighlightClick);
  // The highlight button stays down until pressed again.
  FHiliteButton->SetStyle(tasCheck);
}

void TSearchPanel::SetColorTo(TColor v) {
  FColorTo = v;
  // Repaints so the gradient uses the new end colour.
  Invalidate();
}

void TSearchPanel::Layout() {
  // Fixed pixel positions; the edit keeps only its own height.
  FEdit->SetBounds(25, 6, 110, FEdit->Height());
  const bool hasText = !FEdit->Caption().empty();

  struct Spec {
    TExGridButton* b;
    int left, top, w, h;
    // hint is held by reference to one of the panel's strings, and caption is held by pointer so
    // the close button can have no caption.
    const std::string &hint, *caption;
    const char *glyph, *disabled;
  };
  const Spec specs[] = {
      {FForwardButton, 140, 5, 90, 23, HintFindNext, &FindNextCaption, "ESGARDOWN", "ESGARDOWND"},
      {FBackwardButton, 235, 5, 90, 23, HintFindPrev, &FindPrevCaption, "ESGARUP", "ESGARUPD"},
      {FExitButton, 5, 7, 14, 14, HintClose, nullptr, "ESGCLOSE", nullptr},
      {FHiliteButton, 330, 5, 90, 23, HintHighlight, &HighLightCaption, "ESGHI", "ESGHID"},
  };
  for (const Spec& s : specs) {
    s.b->SetBounds(s.left, s.top, s.w, s.h);
    SetHintText(s.b, s.hint);
    s.b->SetCaption(s.caption ? *s.caption : std::string());
    s.b->SetGlyph(Resource(s.glyph));
    if (s.disabled) s.b->SetGlyphDisabled(Resource(s.disabled));
    // The close button stays enabled whatever the edit holds.
    if (s.b != FExitButton) s.b->SetEnabled(hasText);
  }
  FExitButton->SetGlyphHot(Resource("ESGCLOSEH"));
  FExitButton->SetGlyphDown(Resource("ESGCLOSED"));
  FHiliteButton->Font().SetStyle(0);

  // Mirroring example: a control at Left 25 and 110 wide in a 600-wide panel moves to 600 - 110 -
  // 25 = 465. The match-case box is placed below and is not mirrored.
  if (RightToLeft)
    for (TControl* c : {static_cast<TControl*>(FEdit), static_cast<TControl*>(FForwardButton),
                        static_cast<TControl*>(FBackwardButton), static_cast<TControl*>(FExitButton),
                        static_cast<TControl*>(FHiliteButton)})
      c->SetLeft(Width() - c->Width() - c->Left());

  // The box moves into the highlight button's place at 330 when that button is hidden.
  FMatchCase->SetBounds(FHiliteButton->Visible() ? 425 : 330, 8, 120, 17);
  FMatchCase->SetCaption(MatchCaseCaption);
  // Runs at the end of every layout, not only the first one.
  if (OnCreated) OnCreated(this);
}

void TSearchPanel::EditChanged() {
  // Applies the same enabling rule as Layout each time the text changes.
  const bool hasText = !FEdit->Caption().empty();
  FForwardButton->SetEnabled(hasText);
  FBackwardButton->SetEnabled(hasText);
  FHiliteButton->SetEnabled(hasText);
  if (OnEditChange) OnEditChange(this);
}

void TSearchPanel::Paint() {
  TCanvas& c = Canvas();
  const TRect r = ClientRect();
  // clNone as ColorTo selects a flat fill; any other value selects a gradient from Color to
  // ColorTo.
  if (FColorTo == clNone) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = Color();
    c.Pen.Color = Color();
    c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  } else {
    DrawGradient(c, Color(), FColorTo, 31, r, false);
  }
  // Drawn after the fill so that the background does not cover it.
  c.Pen.Color = LineColor;
  c.MoveTo(0, 0);
  c.LineTo(Width(), 0);
  TCustomControl::Paint();
}
