#pragma once
// Hooks through which a test sees and answers every message box, every form
// shown modally and every file dialog, and replaces shell "open". Each hook
// object is active for its scope; hooks nest (the innermost answers).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"

class TForm;

namespace plat {

struct MessageBoxCall {
  TMsgDlgType Type = mtInformation;
  std::string Text;
  std::string Caption;
  TMsgDlgButtons Buttons = mbOK;
  TMsgDlgButtons DefaultButton = mbOK;  // the one Enter presses
  int EscapeResult = mrOk;              // the answer of Escape and the close box
};

// Answers a message box with a modal result (mrOk, mrYes, ...).
using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;
// Acts on a form that ShowModal has just shown (its OnShow has run) and gives
// the result to close it with, when the form did not set one itself (0 then
// counts as mrCancel).
using ModalFormHandler = std::function<int(TForm&)>;

struct FileDialogCall {
  bool Save = false;
  std::string Filter;
  std::string DefaultExt;
  std::string InitialDir;
  std::string FileName;
  std::string Title;
};
// Answers a file dialog: true with the chosen name, or false for Cancel.
using FileDialogHandler = std::function<bool(const FileDialogCall&, std::string& fileName)>;
// Replaces the shell's "open" of a web address or document; returns success.
using ShellOpenHandler = std::function<bool(const std::string& target)>;

struct BalloonTipCall {
  std::string Title, Text;
  int Icon = 0;  // 0 none, 1 information, 2 warning, 3 error
};
// Sees a balloon tip instead of the screen.
using BalloonTipHandler = std::function<void(const BalloonTipCall&)>;

// Makes `handler` the one in force for the hook's scope.
template <class Handler>
class ScopedHook {
 public:
  explicit ScopedHook(Handler handler);
  ~ScopedHook();
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;
};

using MessageBoxHook = ScopedHook<MessageBoxHandler>;
using ModalFormHook = ScopedHook<ModalFormHandler>;
using FileDialogHook = ScopedHook<FileDialogHandler>;
using ShellOpenHook = ScopedHook<ShellOpenHandler>;
using BalloonTipHook = ScopedHook<BalloonTipHandler>;

// Records every message box and answers them from a queue of answers; when
// the queue is empty it answers `otherwise`.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(std::deque<int> answers = {}, int otherwise = mrOk);
  std::vector<MessageBoxCall> Calls;
  std::deque<int> Answers;
  int Otherwise;
  // The texts of the recorded boxes, in order.
  std::vector<std::string> Texts() const;

 private:
  MessageBoxHook hook_;
};

// What happens to a message box, file dialog or shell "open" while no hook
// is active. The test runner sets handlers that fail the test at once; the
// program leaves them unset and shows real dialogs.
// Each returns the handler it replaces.
MessageBoxHandler SetUnhookedMessageBoxHandler(MessageBoxHandler h);
void SetUnhookedFileDialogHandler(FileDialogHandler h);
void SetUnhookedShellOpenHandler(ShellOpenHandler h);

// Platform internal: the handler in force, or null.
const MessageBoxHandler* ActiveMessageBoxHandler();
const ModalFormHandler* ActiveModalFormHandler();
const FileDialogHandler* ActiveFileDialogHandler();
const ShellOpenHandler* ActiveShellOpenHandler();
const BalloonTipHandler* ActiveBalloonTipHandler();

}  // namespace plat
