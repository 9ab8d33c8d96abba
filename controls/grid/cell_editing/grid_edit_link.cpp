// The edCustom editor kind: the grid opens the application's edit link on the
// cell (in place, or on the popup form "gridform") and writes its value back.
#include "controls/grid/cell_editing/grid_edit_link.h"

#include "controls/grid/cell_editing/edit_link.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

namespace {
// Any component named "gridform" the application owns goes before a new one is made.
void DestroyStrayGridForm() {
  if (!Application) return;
  // Walks from the last index down, so that if deleting a component removes it from the
  // application's list, the indices still to visit do not shift.
  for (int i = Application->ComponentCount() - 1; i >= 0; --i) {
    TComponent* c = Application->Components(i);
    if (c->Name != "gridform") continue;
    // FormGone gets the form while it is still alive, just before the delete.
    if (auto* f = dynamic_cast<TForm*>(c)) TEditLink::FormGone(f);
    delete c;
  }
}
}  // namespace

void TGridEditLink::Show(int ACol, int ARow, const TRect& R, TColor Color, const TFont& Font) {
  TEditLink* link = G.EditLink;
  if (!link) return;
  // The link and the editor properties work with the real column; ACol stays displayed for the
  // edit text.
  const int rc = G.DisplToRealCol(ACol);
  G.EditCycle().EditMode = true;
  link->FOwner = &G;
  link->FEditCell = TPoint{rc, ARow};
  if (link->EditStyle == esPopup) {
    if (link->AutoPopupWidth) link->PopupWidth = R.Right - R.Left;
    if (!link->FPopupForm) {
      DestroyStrayGridForm();
      auto* form = new TForm(Application);
      form->Name = "gridform";
      form->SetBorderStyle(bsNone);
      link->FPopupForm = form;
    }
    TForm* form = link->FPopupForm;
    TPoint at{link->PopupLeft, link->PopupTop};
    // A PopupLeft or PopupTop of -1 puts the popup at the cell's top-left corner in screen
    // coordinates.
    if (link->PopupLeft == -1 || link->PopupTop == -1) at = G.ClientToScreen(TPoint{R.Left, R.Top});
    form->OnDeactivate = [link](TObject* Sender) { link->FormExit(Sender); };
    form->SetBounds(at.X, at.Y, 0, 0);
    form->SetStayOnTop(true);
    form->Show();
    form->SetBounds(at.X, at.Y, link->PopupWidth, link->PopupHeight);
    link->CreateEditor(form);
    // On the popup the editor fills the form from its own origin, not the cell's rectangle.
    link->SetRect(TRect{0, 0, link->PopupWidth, link->PopupHeight});
  } else {
    link->CreateEditor(&G);
    link->SetRect(R);
  }
  link->SetVisible(true);
  link->SetCellProps(Color, Font);
  link->SetProperties();
  G.DoGetEditorProp(rc, ARow, link);
  link->SetEditorValue(G.EditTextOf(ACol, ARow));
  // The opening character is saved before SetFocus and written back after it, so FStartEditChar
  // holds it whatever the focus change does.
  const TKeyChar start = G.EditCycle().FStartEditChar;
  link->SetFocus(true);
  G.EditCycle().FStartEditChar = start;
  G.EditCycle().FEditActive = true;
  if (start != 0)
    if (auto* edit = dynamic_cast<TEdit*>(link->GetEditControl())) {
      // The character that opened the editor is typed into it once it has the focus.
      std::weak_ptr<int> alive = G.EditCycle().Alive;
      plat::QueueCall([edit, start, alive] {
        // Runs later from the queue: an expired alive pointer means the edit cycle is gone, and a
        // hidden edit gets nothing typed.
        if (!alive.expired() && edit->Visible())
          edit->TypeText(Utf32ToUtf8(std::u32string(1, char32_t(start))));
      });
    }
}

void TGridEditLink::Hide(int ACol, int ARow) {
  // With drop-downs always visible, OnGetEditorType is asked again for the cell and may change the
  // editor kind kept in the cycle.
  if (G.ControlLook.DropDownAlwaysVisible() && G.OnGetEditorType) {
    TEditorType kind = G.EditCycle().EditControl;
    G.OnGetEditorType(&G, G.DisplToRealCol(ACol), ARow, kind);
    G.EditCycle().EditControl = kind;
  }
  TEditLink* link = G.EditLink;
  if (!link) return;
  // The link's value is stored for the real column before the link hides.
  G.StoreEditValue(G.DisplToRealCol(ACol), ARow, link->GetEditorValue());
  // A popup link is not hidden here; only an in-place link is.
  if (link->EditStyle != esPopup) link->SetVisible(false);
  link->RestoreWinProc();
  G.EditCycle().EditMode = false;
}

bool TGridEditLink::HasFocus(const TExStringGrid& G) {
  // True only while an edit cycle is open with the edCustom kind and a link whose edit control
  // exists and has the focus.
  if (!G.EditCycleOpen() || G.CurrentEditor() != edCustom || !G.EditLink) return false;
  TWinControl* c = G.EditLink->GetEditControl();
  return c && c->Focused();
}
