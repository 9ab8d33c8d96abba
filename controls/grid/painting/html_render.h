#pragma once
// Lays out HTML cell text in a rectangle and draws it, or only measures it
// and tests a point against its anchors, pictures and form controls. Each
// line is laid out twice: a measuring pass decides what fits, a drawing pass
// paints it. A canvas without a device measures only.
#include <functional>
#include <string>

#include "platform/gfx/graphics.h"
#include "platform/gfx/image_list.h"

class THTMLPictureCache;
class TPictureContainer;

struct THTMLDrawIn {
  TRect Rect;
  const TCustomImageList* Images = nullptr;  // "IDX:" picture sources
  int HitX = -1, HitY = -1;
  int FocusAnchor = -1;  // from 0
  int HoverAnchor = -1;  // from 1
  int ShadowOffset = 1;
  bool NoPainting = false;
  bool MeasureOnly = false;
  bool Printing = false;
  bool Selected = false;
  bool BlinkPhase = true;
  bool HoverStyle = false;
  bool WordWrap = false;
  bool MouseDown = false;
  double ResolutionFactor = 1.0;
  TColor LinkColor = clBlue;
  TColor HoverColor = clNone;
  TColor HoverTextColor = clNone;
  TColor ShadowColor = clGray;
  THTMLPictureCache* PictureCache = nullptr;
  TPictureContainer* PictureContainer = nullptr;
  // 0 left to right; 1 right to left; 2 right to left without alignment; 3 reading only.
  int ReadingOrder = 0;
};

struct THTMLDrawOut {
  std::string AnchorValue;  // written only on a hit
  std::string PlainText;
  std::string FocusLink;
  std::string AnchorHint;
  int Width = 0, Height = 0;
  int AnchorCount = 0;
  int MouseAnchor = -1;
  TRect HoverRect;  // written only on a hit
  TRect ControlRect;
  std::string ControlID;  // in: with NoPainting, the control to find
  std::string ControlValue;
  std::string ControlType;
};

// True when the hit point lies on an anchor, on a form control, or on a
// picture inside an anchor.
bool DrawHTMLText(TCanvas& Canvas, const std::string& Text, const THTMLDrawIn& In, THTMLDrawOut& Out);
