#pragma once
// The rich edit: a memo whose text is handed back exactly as it was given or
// typed. Every line keeps the break that ended it (CR LF, LF or a lone CR); a
// line break the user types or pastes is CR LF. No character is replaced (a
// no-break space stays one). Like the window system's rich edit it has no
// menu of its own and takes no drops.
#include <memory>
#include <string>

#include "platform/ui/stdctrls.h"

class TRichEdit : public TMemo {
 public:
  explicit TRichEdit(TWinControl* AParent);
  ~TRichEdit() override;
  std::string Caption() const override;
  void SetCaption(const std::string& s) override;
  void Clear() { SetCaption(std::string()); }
  // On: a paste leaves the caret and the view at the text's start, so a
  // field that shows a few lines of a long pasted text shows its beginning.
  bool ShowStartAfterPaste = false;

 private:
  class LineBreakKeys;
  std::unique_ptr<LineBreakKeys> keys_;
};
