#pragma once
// The grid following the form that holds it: the grid hooks itself into the
// form's resize handler once (calling the handler it found there too), takes
// the form's size changes when SizeWithForm is set, and stretches its column.
// The grid keeps the settings and the handler as its public face; this part,
// made once with the grid, keeps the form, its handler and its last size.
#include <memory>

#include "platform/ui/form.h"

class TExStringGrid;
class TObject;

class TGridFormFollow {
 public:
  explicit TGridFormFollow(TExStringGrid& g) : G(g) {}
  TGridFormFollow(const TGridFormFollow&) = delete;
  TGridFormFollow& operator=(const TGridFormFollow&) = delete;
  // Installs the grid's handler on the form that holds it (once).
  void FollowParentForm();
  void HandleFormResize(TObject* Sender);
  // The grid goes: the form's handler then only calls the one it found.
  void Detach();

 private:
  TExStringGrid& G;
  TForm* FResizeForm = nullptr;
  TNotifyEvent FOnResize;
  bool ResizeAssigned = false;
  int PrevSizeX = 0, PrevSizeY = 0;
  std::shared_ptr<TExStringGrid*> FResizeToken;
};
