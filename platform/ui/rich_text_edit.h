#pragma once
// A rich-text edit: runs of bold, italic, underlined, coloured, sized and
// raised or lowered text in paragraphs, loaded from and read as TRichText
// (and so as RTF). It reports the size its content asks for whenever that
// changes, and which control the focus goes to when it leaves.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/rich_text.h"
#include "platform/ui/control.h"

class TRichTextEdit : public TWinControl {
 public:
  explicit TRichTextEdit(TWinControl* AParent);
  ~TRichTextEdit() override;

  // The plain text, paragraphs joined by CR LF.
  std::string Caption() const override;
  void SetCaption(const std::string& s) override;
  TRichText RichText() const;
  void SetRichText(const TRichText& t);
  std::string Rtf() const { return WriteRtf(RichText()); }
  // RTF, or any other text as plain text.
  void SetRtf(const std::string& s) { SetRichText(ReadRtf(s)); }

  void SelectAll();
  int SelStart() const;
  int SelLength() const;
  void SetSelection(int Start, int Length);
  // The selection's vertical offset in twips (0, or below or above 0).
  void SetSelOffset(int Twips);
  int SelOffset() const;
  void SetSelBold(bool v);
  void SetSelColor(int64_t Color);

  // The frame around the text.
  void SetBorder(bool v);
  // Whether the selection stays shown while the edit has no focus.
  void SetHideSelection(bool v);
  // The text's rectangle inside the control (client coordinates).
  void SetFormatRect(const TRect& r);
  void SetColor(TColor c) override;
  void SetWordWrap(bool v);

  // Every change the user makes.
  TNotifyEvent OnChange;
  // Each key before the edit sees it; Key 0 takes it.
  std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)> OnKeyDown;
  TKeyPressEvent OnKeyPress;
  // Asked for Tab: true lets it reach OnKeyDown instead of moving the focus.
  std::function<bool(TObject* Sender)> OnWantsTab;
  // The content now needs this rectangle (width and height of what it holds).
  std::function<void(TObject* Sender, const TRect& Requested)> OnRequestResize;
  // The focus left the edit; Next is the control that got it (null when none of ours).
  std::function<void(TObject* Sender, TControl* Next)> OnKillFocus;

 private:
  struct Impl;
  Impl* d_;
};
