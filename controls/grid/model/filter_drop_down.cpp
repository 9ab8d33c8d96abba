/*
 * Holds how a grid's filter list looks; the picture setters copy the bitmap and then fire
 * OnChange, and Assign reuses them for both pictures.
 */
#include "controls/grid/model/filter_drop_down.h"

void TFilterDropDown::SetGlyph(const TBitmap& v) {
  FGlyph.Assign(v);
  if (OnChange) OnChange(this);
}

void TFilterDropDown::SetGlyphActive(const TBitmap& v) {
  FGlyphActive.Assign(v);
  if (OnChange) OnChange(this);
}

void TFilterDropDown::Assign(const TObject* Source) {
  const auto* s = dynamic_cast<const TFilterDropDown*>(Source);
  if (!s) return;
  Color = s->Color;
  ColumnWidth = s->ColumnWidth;
  Font = s->Font;
  Height = s->Height;
  Width = s->Width;
  SetGlyph(s->FGlyph);
  SetGlyphActive(s->FGlyphActive);
}
