/*
 * Holds the scroll bar settings of one tree. Changing whether the bars are always visible, or
 * which bars are shown, has the owner recreate its window through OwnerChanged. The bar style and
 * the step sizes only change the fields.
 */
#pragma once
// Which scroll bars the tree shows, how, and how far one step scrolls.
#include <cstdint>

#include "platform/ui/stdctrls.h"

class TBaseLazyTree;

enum TScrollBarStyle : uint8_t { sbmRegular, sbm3D };

class TScrollBarOptions {
 public:
  explicit TScrollBarOptions(TBaseLazyTree* AOwner) : FOwner(AOwner) {}

  bool AlwaysVisible() const { return FAlwaysVisible; }
  void SetAlwaysVisible(bool Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  TScrollBarStyle ScrollBarStyle() const { return FScrollBarStyle; }
  // Only the field changes here, with no call to OwnerChanged.
  void SetScrollBarStyle(TScrollBarStyle Value) { FScrollBarStyle = Value; }
  // 1..10000 pixels per step.
  uint16_t HorizontalIncrement() const { return FIncrementX; }
  void SetHorizontalIncrement(uint16_t Value) { FIncrementX = Clamp(Value); }
  uint16_t VerticalIncrement() const { return FIncrementY; }
  void SetVerticalIncrement(uint16_t Value) { FIncrementY = Clamp(Value); }
  void Assign(const TScrollBarOptions& Source);
  TBaseLazyTree* GetOwner() const { return FOwner; }

 private:
  // For example, 0 becomes 1, 20000 becomes 10000, and 20 stays 20.
  static uint16_t Clamp(uint16_t v) { return v < 1 ? 1 : v > 10000 ? 10000 : v; }
  void OwnerChanged();
  bool FAlwaysVisible = false;
  TBaseLazyTree* FOwner;
  TScrollStyle FScrollBars = ssBoth;
  TScrollBarStyle FScrollBarStyle = sbmRegular;
  uint16_t FIncrementX = 20;
  uint16_t FIncrementY = 20;
};
