#pragma once
// The hint window of the table control: shows a hint written in the grid's
// HTML cell markup (with the grid's pictures) or in its encoded wide-text
// form, sized to its text and kept inside the monitor that holds it.
#include <string>

#include "platform/ui/hint_window.h"

class TCustomImageList;
class TPictureContainer;

class THTMLHintWindow : public THintWindow {
 public:
  THTMLHintWindow();
  TRect CalcHintRect(int MaxWidth, const std::string& AHint, void* AData) override;
  void ActivateHint(TRect Rect, const std::string& AHint) override;
  // AData, when given, is the grid whose pictures the text may show.
  void ActivateHintData(TRect Rect, const std::string& AHint, void* AData) override;
  void Paint() override;
  int TextWidth() const { return FTextWidth; }
  int TextHeight() const { return FTextHeight; }
  // The font of wide-text hints: the grid's, recorded before a hint shows.
  static std::string& HintFontName();

 private:
  // The text's extent from a width of MaxWidth; Margin is the horizontal margin it needs.
  TSize Measure(int MaxWidth, const std::string& AHint, int& Margin);
  const TCustomImageList* FImages = nullptr;
  TPictureContainer* FPictureContainer = nullptr;
  int FTextWidth = 0, FTextHeight = 0;
  std::u16string FWideCaption;
};
