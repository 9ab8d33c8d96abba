// The grid following its form's size.
#include "controls/grid/structure/grid_form_follow.h"

#include <exception>

#include "controls/grid/ex_string_grid.h"

void TGridFormFollow::FollowParentForm() {
  if (FResizeForm || G.Destroying()) return;
  TForm* form = G.ParentForm();
  if (!form || static_cast<TControl*>(form) == &G) return;
  FResizeForm = form;
  FOnResize = form->OnResize;
  ResizeAssigned = static_cast<bool>(FOnResize);
  PrevSizeX = form->Width();
  PrevSizeY = form->Height();
  // The form may outlive the grid: the handler then only calls the one it found.
  FResizeToken = std::make_shared<TExStringGrid*>(&G);
  form->OnResize = [token = FResizeToken, previous = FOnResize](TObject* Sender) {
    if (*token) (*token)->HandleFormResize(Sender);
    else if (previous) previous(Sender);
  };
}

void TGridFormFollow::HandleFormResize(TObject* Sender) {
  if (G.Destroying()) return;
  auto* form = dynamic_cast<TForm*>(Sender);
  if (G.SizeWithForm && form) {
    const int w = form->Width() + G.Width() - PrevSizeX;
    const int h = form->Height() + G.Height() - PrevSizeY;
    if (w > 0 && h > 0) {
      G.SetBounds(G.Left(), G.Top(), w, h);
      PrevSizeX = form->Width();
      PrevSizeY = form->Height();
    }
  }
  if (ResizeAssigned && FOnResize) {
    try {
      FOnResize(Sender);
    } catch (const std::exception&) {
      // The form's own handler may fail; the grid still stretches.
    }
  }
  G.StretchColumnToClient(G.ColumnSize().StretchColumn());
}

void TGridFormFollow::Detach() {
  if (FResizeToken) *FResizeToken = nullptr;
}
