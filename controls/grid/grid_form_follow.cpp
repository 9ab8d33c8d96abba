// The grid following its form's size.
#include "controls/grid/grid_form_follow.h"

#include <exception>

#include "controls/grid/ex_string_grid.h"

void TGridFormFollow::FollowParentForm() {
  if (G.FResizeForm || G.FDestroying) return;
  TForm* form = G.ParentForm();
  if (!form || static_cast<TControl*>(form) == &G) return;
  G.FResizeForm = form;
  G.FOnResize = form->OnResize;
  G.ResizeAssigned = static_cast<bool>(G.FOnResize);
  G.PrevSizeX = form->Width();
  G.PrevSizeY = form->Height();
  // The form may outlive the grid: the handler then only calls the one it found.
  G.FResizeToken = std::make_shared<TExStringGrid*>(&G);
  form->OnResize = [token = G.FResizeToken, previous = G.FOnResize](TObject* Sender) {
    if (*token) (*token)->HandleFormResize(Sender);
    else if (previous) previous(Sender);
  };
}

void TGridFormFollow::HandleFormResize(TObject* Sender) {
  if (G.FDestroying) return;
  auto* form = dynamic_cast<TForm*>(Sender);
  if (G.SizeWithForm && form) {
    const int w = form->Width() + G.Width() - G.PrevSizeX;
    const int h = form->Height() + G.Height() - G.PrevSizeY;
    if (w > 0 && h > 0) {
      G.SetBounds(G.Left(), G.Top(), w, h);
      G.PrevSizeX = form->Width();
      G.PrevSizeY = form->Height();
    }
  }
  if (G.ResizeAssigned && G.FOnResize) {
    try {
      G.FOnResize(Sender);
    } catch (const std::exception&) {
      // The form's own handler may fail; the grid still stretches.
    }
  }
  G.StretchColumnToClient(G.FColumnSize->StretchColumn());
}
