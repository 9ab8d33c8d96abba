/*
 * Implements the grid's two date editors. The date picker remembers the date parts before each
 * digit, then moves the caret once a part changes. It commits Enter and Tab through the grid's
 * validation, and on Escape it reloads the cell's date. The date-and-time picker restores
 * FOriginalDateTime on Escape and writes its text straight to the cell on Tab. Both report every
 * change to the grid through DateTimePickerChanged.
 */
#include "controls/grid_cell_editors/grid_date_pickers.h"

#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grid_error.h"
#include "controls/grid/model/number_text.h"
#include "controls/grid_cell_editors/cell_editor_steps.h"
#include "platform/core/clock.h"
#include "platform/ui/application.h"

// The whole part is the date and the fraction is the time, rounded to the nearest millisecond. For
// 0.5, ms = 43200000, giving H = 12, Mi = 0, S = 0 and Ms = 0.
void DecodeDateTimeParts(double Value, uint16_t& Y, uint16_t& M, uint16_t& D, uint16_t& H, uint16_t& Mi,
                         uint16_t& S, uint16_t& Ms) {
  int y = 0, m = 0, d = 0;
  DecodeDate(std::floor(Value), y, m, d);
  Y = uint16_t(y);
  M = uint16_t(m);
  D = uint16_t(d);
  long long ms = std::llround((Value - std::floor(Value)) * 86400000.0);
  H = uint16_t(ms / 3600000);
  Mi = uint16_t(ms / 60000 % 60);
  S = uint16_t(ms / 1000 % 60);
  Ms = uint16_t(ms % 1000);
}

TGridDatePicker::TGridDatePicker(TExStringGrid* AOwner) : TEsgDateTimePicker(AOwner), FGrid(AOwner) {
  SetVisible(false);
  SetEnabled(false);
  SetTabStop(false);
  // Tab is wanted only when the grid lets Tab work inside the editor.
  OnWantsTab = [this](TObject*) { return HandleWantSpecialKey(VK_TAB); };
  OnChange = [this](TObject*) { FGrid->DateTimePickerChanged(DateTime()); };
}

bool TGridDatePicker::HandleWantSpecialKey(uint16_t Key) const {
  // Enter and Escape are always the picker's own keys.
  if (Key == VK_RETURN || Key == VK_ESCAPE) return true;
  return Key == VK_TAB && FGrid->WantsTabInEditor();
}

void TGridDatePicker::HandleExit() {
  if (cell_editors::ExitEndsEdit(*FGrid, *this)) FGrid->HideInplaceEdit();
}

void TGridDatePicker::DoExit() {
  // The calendar taking the focus is no leaving.
  if (DroppedDown()) return;
  HandleExit();
  TEsgDateTimePicker::DoExit();
}

// The calendar takes the picker's week-number and today settings each time it drops down.
void TGridDatePicker::CalendarDropping() {
  SetCalendarWeekNumbers(Weeknumbers);
  SetCalendarShowToday(ShowToday);
  SetCalendarShowTodayCircle(ShowTodayCircle);
}

// Two nested one-pixel frames in window colour are painted over the outer edge of the picker.
void TGridDatePicker::PaintOver(TCanvas& Canvas) {
  TEsgDateTimePicker::PaintOver(Canvas);
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = clWindow;
  Canvas.FrameRect(Rect(0, 0, Width(), Height()));
  Canvas.FrameRect(Rect(1, 1, Width() - 1, Height() - 1));
}

void TGridDatePicker::RememberParts() { DecodeDateTimeParts(DateTime(), Fy, Fm, Fd, Fth, Ftm, Fts, Ftms); }

void TGridDatePicker::HandleKeyPress(TKeyChar& Key) {
  // Only digits take a snapshot, taken before the base picker applies the key, so ShiftFocus has
  // the parts from before the change to compare against.
  if (Key >= '0' && Key <= '9') RememberParts();
  TEsgDateTimePicker::HandleKeyPress(Key);
}

void TGridDatePicker::KeyPressed(TKeyChar Key) {
  if (Key >= '0' && Key <= '9') {
    // The move is queued to run after the digit has taken effect. The weak pointer stops it if the
    // picker has gone by then.
    std::weak_ptr<bool> alive = alive_;
    plat::QueueCall([this, alive] {
      if (!alive.expired()) ShiftFocus();
    });
  }
  if (FGrid->OnKeyPress) {
    TKeyChar k = Key;
    FGrid->OnKeyPress(FGrid, k);
  }
}

void TGridDatePicker::ShiftFocus() {
  uint16_t y, m, d, h, mi, s, ms;
  DecodeDateTimeParts(DateTime(), y, m, d, h, mi, s, ms);
  bool next = false;
  // Example with the format "dd/MM/yyyy", whose last letter is y: a day digit changes d, so the
  // caret moves right. A year digit changes y, the last field, so it stays. With an empty format
  // only a day or month change moves it.
  if (Kind() == dtkTime) {
    next = h != Fth || mi != Ftm || s != Fts;
  } else if (!Format().empty()) {
    const char c = Format().back();
    const bool last = (d != Fd && (c == 'd' || c == 'D')) || (m != Fm && (c == 'm' || c == 'M')) ||
                      (y != Fy && (c == 'y' || c == 'Y'));
    next = !last && (d != Fd || m != Fm || y != Fy);
  } else {
    next = d != Fd || m != Fm;
  }
  if (next) PostKeyDown(VK_RIGHT);
}

void TGridDatePicker::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  TExStringGrid& g = *FGrid;
  const bool leave = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                     Key == VK_NEXT || Key == VK_END;
  if (!leave) {
    TEsgDateTimePicker::KeyDown(Key, Shift);
    return;
  }
  // If the cell cannot be read, the picker shows the current time. KeepCellText then makes the
  // write-back keep the old cell text.
  if (Key == VK_ESCAPE) {
    const std::string cell = g.CurrentCell();
    try {
      if (Kind() == dtkTime) SetTime(StrToTime(cell));
      else SetDate(StrToDate(cell));
    } catch (const EConvertError&) {
      SetDateTime(plat::Now());
      KeepCellText = true;
    }
  }
  const bool tab = Key == VK_TAB && g.WantsTabInEditor();
  if (Key == VK_RETURN || tab) {
    std::string shown;
    const bool ok = cell_editors::Commit(g, Text(), shown);
    double v = 0;
    // On a refused commit the picker shows the validated text, the key is used up and the edit
    // stays open.
    if (!ok) {
      if (ParseDateTimeText(g.NewCellText(), v)) SetDateTime(v);
      Invalidate();
      Key = 0;
      return;
    }
    if (ParseDateTimeText(g.CurrentCell(), v)) SetDateTime(v);
  }
  if (tab) {
    // With goTabs set, Tab moves to the next cell. Otherwise the Tab is posted back to the grid
    // and the edit ends below.
    if (g.Options().Contains(goTabs)) {
      cell_editors::TabMove(g, Shift);
      Key = 0;
      return;
    }
    g.PostKeyDown(VK_TAB, Shift);
  }
  // While the calendar is dropped down, a leave key does not end the edit and Key is left
  // unchanged.
  if (!DroppedDown()) {
    g.DoneInplaceEdit(Key, Shift);
    Key = 0;
  }
}

TGridDateTimePicker::TGridDateTimePicker(TExStringGrid* AOwner) : TExDateTimePicker(AOwner), FGrid(AOwner) {
  SetVisible(false);
  SetEnabled(false);
  SetTabStop(false);
  // Tab is wanted exactly when the grid lets Tab work inside the editor.
  OnWantsTab = [this](TObject*) { return FGrid->WantsTabInEditor(); };
  OnChange = [this](TObject*) { FGrid->DateTimePickerChanged(DateTime()); };
}

void TGridDateTimePicker::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  TExStringGrid& g = *FGrid;
  const bool own = Key == VK_ESCAPE || Key == VK_RETURN || (Key == VK_TAB && g.WantsTabInEditor());
  if (!own) {
    TExDateTimePicker::KeyDown(Key, Shift);
    return;
  }
  if (Key == VK_ESCAPE) {
    // The starting value is restored before the edit ends, so that is the value written back.
    SetDateTime(FOriginalDateTime);
    cell_editors::EndEdit(g);
  } else if (Key == VK_RETURN) {
    cell_editors::EndEdit(g);
    if (g.Navigation().AdvanceOnEnter()) {
      const bool autoEdit = g.Navigation().AdvanceAutoEdit();
      g.AdvanceToNextCell(g.Col(), g.Row(), false, autoEdit, true, false, autoEdit);
    }
  } else {
    cell_editors::EndEdit(g);
    // The picker's text is set into the cell after the edit ends, without the grid's validation.
    // Shift sends the Tab backwards.
    g.SetCurrentCell(Text());
    g.TabToNextCell((Shift & ssShift) != 0);
  }
  Key = 0;
}
