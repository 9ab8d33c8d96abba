#pragma once
// TExRichEdit: the grid's rich edit. One hidden instance measures rich-text
// cells; the in-cell one edits an edRichEdit cell, gives Tab and (without
// word wrap) Up and Down back to the grid, ends the edit when the focus
// returns to the grid, and grows its row while the user types.
#include <cstdint>

#include "platform/ui/rich_text_edit.h"

class TExStringGrid;

class TExRichEdit : public TRichTextEdit {
 public:
  // Inplace: the in-cell editor (else the measuring instance).
  TExRichEdit(TExStringGrid* AOwner, bool Inplace);
  TExStringGrid* Grid() const { return FGrid; }
  void ReCreate() {}

  int ReqHeight() const { return FReqHeight; }
  int ReqWidth() const { return FReqWidth; }
  void SelNormal() { SetSelOffset(0); }
  void SelSubscript() { SetSelOffset(-40); }
  void SelSuperscript() { SetSelOffset(40); }
  bool IsSelNormal() const { return SelOffset() == 0; }
  bool IsSelSubscript() const { return SelOffset() == -40; }
  bool IsSelSuperscript() const { return SelOffset() == 40; }
  void Lock() { FLocked = true; }
  void Unlock() { FLocked = false; }
  bool Locked() const { return FLocked; }

  // The editor's own key event, before the grid's steps.
  std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)> OnEditorKeyDown;

  bool HandleGetDialogCode() const { return true; }
  void HandleKillFocus(TControl* Next);
  void HandleNotify(const TRect& Requested);
  void HandleKeyDown(uint16_t& Key, TShiftState Shift);

 private:
  TExStringGrid* FGrid;
  bool FInplace;
  int FReqHeight = 0, FReqWidth = 0;
  bool FLocked = false;
};
