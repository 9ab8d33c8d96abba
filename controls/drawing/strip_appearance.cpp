/*
 * Setters and copying for the strip buttons and for the header and footer looks. A button's
 * caption, Enabled or Width setter reports to the list that holds it, and each look hands its
 * list's changes on to FOnButtonsChanged. Only SetVisible raises a look's own FOnChange. Assign
 * copies everything, while AssignColors copies only the colours, font and gradient direction.
 */
#include "controls/drawing/strip_appearance.h"

// A button that was never inserted into a list has no list_, so its changes go nowhere.
void THeaderButton::Changed() {
  if (list_) list_->Changed();
}

void THeaderButton::SetCaption(const std::string& v) {
  if (v == FCaption) return;
  FCaption = v;
  Changed();
}

void THeaderButton::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Changed();
}

void THeaderButton::SetWidth(int v) {
  if (v == FWidth) return;
  FWidth = v;
  Changed();
}

// ImageIndex and Height are set without notifying, while each of the other three setters may
// notify, so one Assign can raise the list's OnChange up to three times.
void THeaderButton::Assign(const THeaderButton& Source) {
  SetCaption(Source.FCaption);
  ImageIndex = Source.ImageIndex;
  SetEnabled(Source.FEnabled);
  SetWidth(Source.FWidth);
  SetHeight(Source.FHeight);
}

void TStripAppearance::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  if (FOnChange) FOnChange(FOwner);
}

void TStripAppearance::CopyColors(const TStripAppearance& s) {
  ColorTo = s.ColorTo;
  Color = s.Color;
  BorderColor = s.BorderColor;
  FFont.Assign(s.FFont);
  GradientDirection = s.GradientDirection;
}

THeaderAppearance::THeaderAppearance(TObject* AOwner) : TStripAppearance(AOwner) {
  FFont.SetName("Tahoma");
  FButtons.OnChange = [this](TObject*) { ButtonsChanged(); };
}

// A null source, another type or this object itself leaves everything unchanged. The button list
// is rebuilt from copies, not shared.
void THeaderAppearance::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const THeaderAppearance*>(Source);
  if (!s || s == this) return;
  CopyColors(*s);
  Caption = s->Caption;
  ImageIndex = s->ImageIndex;
  BorderWidth = s->BorderWidth;
  Height = s->Height;
  SetVisible(s->FVisible);
  ButtonAlignment = s->ButtonAlignment;
  FButtons.Assign(s->FButtons);
}

void THeaderAppearance::AssignColors(const TObject* Source) {
  if (auto* s = dynamic_cast<const THeaderAppearance*>(Source)) CopyColors(*s);
}

TFooterAppearance::TFooterAppearance(TObject* AOwner) : TStripAppearance(AOwner) {
  FButtons.OnChange = [this](TObject*) { ButtonsChanged(); };
}

void TFooterAppearance::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TFooterAppearance*>(Source);
  if (!s || s == this) return;
  CopyColors(*s);
  Caption = s->Caption;
  SizeGrip = s->SizeGrip;
  BorderWidth = s->BorderWidth;
  Height = s->Height;
  ImageIndex = s->ImageIndex;
  SetVisible(s->FVisible);
  ButtonAlignment = s->ButtonAlignment;
  FButtons.Assign(s->FButtons);
}

void TFooterAppearance::AssignColors(const TObject* Source) {
  if (auto* s = dynamic_cast<const TFooterAppearance*>(Source)) CopyColors(*s);
}
