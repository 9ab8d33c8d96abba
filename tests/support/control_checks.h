#pragma once
// Checks that several window tests share: controls within reach, and two
// pictures of the same size compared pixel by pixel.
#include <string>

#include <gtest/gtest.h>

#include "platform/gfx/graphics.h"
#include "platform/ui/control.h"

// Every shown control of `parent` lies inside its parent's client area, and so on down.
inline void ExpectControlsInside(const TWinControl* parent, const std::string& where) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const TControl* c = parent->Controls(i);
    if (!c->Visible()) continue;
    const std::string name = where + "/" + (c->Name.empty() ? std::to_string(i) : c->Name);
    EXPECT_GE(c->Left(), 0) << name;
    EXPECT_GE(c->Top(), 0) << name;
    EXPECT_LE(c->Left() + c->Width(), parent->ClientWidth()) << name;
    EXPECT_LE(c->Top() + c->Height(), parent->ClientHeight()) << name;
    if (auto* w = dynamic_cast<const TWinControl*>(c)) ExpectControlsInside(w, name);
  }
}

// The number of pixels in which two pictures of one size differ.
inline int DifferingPixels(const TBitmap& a, const TBitmap& b) {
  int differ = 0;
  for (int x = 0; x < a.Width(); ++x)
    for (int y = 0; y < a.Height(); ++y) differ += a.Pixel(x, y) != b.Pixel(x, y);
  return differ;
}
