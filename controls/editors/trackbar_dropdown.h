#pragma once
// TExTrackBarDropDown: a drop-down editor for an integer in a range. The edit
// shows the number; the form holds a track bar. The number changes by the
// track bar, by Up and Down in the edit and by dragging the mouse sideways
// over the edit.
#include "controls/editors/ex_custom_dropdown.h"
#include "platform/ui/trackbar.h"

class TExTrackBarDropDown : public TExCustomDropDown {
 public:
  explicit TExTrackBarDropDown(TWinControl* AParent = nullptr);

  int Min() const { return FMin; }
  void SetMin(int v);
  int Max() const { return FMax; }
  void SetMax(int v);
  int Position() const { return FPosition; }
  void SetPosition(int v);
  // The track bar's page step, and the pixels a drag takes per step.
  int PageSize() const { return FPageSize; }
  void SetPageSize(int v);
  // Tick spacing of the track bar and the step of Up and Down.
  int Frequency() const { return FFrequency; }
  void SetFrequency(int v);
  TTrackBar* TrackBar() const { return FTrackBar; }
  TNotifyEvent OnTrackChange;

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void HandleChange() override;
  void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
  void HandleMouseMove(TShiftState Shift, int X, int Y) override;
  void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;

 private:
  void TrackChanged();
  TTrackBar* FTrackBar = nullptr;
  int FMin = 0;
  int FFrequency = 1;
  int FPageSize = 2;
  int FMax = 10;
  int FPosition = 0;
  bool FMouseDraging = false;
  int FMouseX = 0;
};
