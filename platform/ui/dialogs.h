#pragma once
// Message boxes and the file open and save dialogs. Tests answer them through
// the hooks of platform/ui/test_hooks.h.
#include <string>

#include "platform/ui/control.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message box as a bit set.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1;
constexpr TMsgDlgButtons mbNo = 2;
constexpr TMsgDlgButtons mbOK = 4;
constexpr TMsgDlgButtons mbCancel = 8;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Shows a modal message box and returns the button pressed: mrOk 1,
// mrCancel 2, mrYes 6, mrNo 7. Escape and closing the box count as Cancel
// when it has one, else as No, else as OK. Enter presses `DefaultButton`, one
// of `Buttons`; without it the first of Yes, No, OK and Cancel it has.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0,
               TMsgDlgButtons DefaultButton = 0);
// An information box with an OK button.
void ShowMessage(const std::string& Msg);

// File dialogs. Filter: pairs "description|patterns" joined by "|", as in
// "CSV (MS-DOS) (*.csv)|*.csv". DefaultExt ("csv" or "*.csv") is added to a
// name typed without an ending. Execute returns true with FileName set when
// the user chose a file.
class TFileDialogBase : public TComponent {
 public:
  explicit TFileDialogBase(TComponent* AOwner) : TComponent(AOwner) {}
  std::string Filter;
  int FilterIndex = 1;
  std::string DefaultExt;
  std::string InitialDir;
  std::string FileName;
  std::string Title;
  bool OverwritePrompt = false;
  virtual bool Execute() = 0;

 protected:
  bool Run(bool save);
};

class TOpenDialog : public TFileDialogBase {
 public:
  explicit TOpenDialog(TComponent* AOwner) : TFileDialogBase(AOwner) {}
  bool Execute() override { return Run(false); }
};

class TSaveDialog : public TFileDialogBase {
 public:
  explicit TSaveDialog(TComponent* AOwner) : TFileDialogBase(AOwner) {}
  bool Execute() override { return Run(true); }
};

namespace plat {
// The name with DefaultExt added when it has no ending of its own.
std::string AddDefaultExt(const std::string& fileName, const std::string& defaultExt);
}  // namespace plat
