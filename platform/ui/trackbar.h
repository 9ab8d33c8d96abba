#pragma once
// The window system's track bar: a horizontal slider over an integer range
// with ticks every Frequency positions.
#include <cstdint>
#include <functional>

#include "platform/ui/control.h"

class TTrackBar : public TWinControl {
 public:
  explicit TTrackBar(TWinControl* AParent);
  int Min() const;
  int Max() const;
  void SetMin(int v);
  void SetMax(int v);
  // Kept inside Min and Max.
  int Position() const;
  void SetPosition(int v);
  int PageSize() const;
  void SetPageSize(int v);
  int Frequency() const;
  void SetFrequency(int v);

  // Every change of the position, by the user or by code.
  TNotifyEvent OnChange;
};

