#pragma once
// Looks of the grid kept as plain values: the balloon hints, the group header
// and summary rows, and the background picture's placement and colours.
#include "platform/gfx/color.h"

struct TGridBalloon {
  TColor BackgroundColor = clNone;
  TColor TextColor = clNone;
  int Transparency = 0;
};

struct TGroupingAppearance {
  TColor HeaderColor = clNone, HeaderColorTo = clNone, HeaderTextColor = clNone;
  bool HeaderUnderline = false;
  TColor HeaderLineColor = clBlue;
  int HeaderLineWidth = 2;
  TColor SummaryColor = clNone, SummaryColorTo = clNone, SummaryTextColor = clNone;
  bool SummaryLine = false;
  TColor SummaryLineColor = clBlue;
  int SummaryLineWidth = 2;
};

enum TBackgroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackgroundCells { bcNormal, bcFixed, bcAll };

struct TGridBackGround {
  int Top = 0, Left = 0;
  TBackgroundDisplay Display = bdTile;
  TBackgroundCells Cells = bcNormal;
  TColor Color = clWhite, ColorTo = clWhite;
};
