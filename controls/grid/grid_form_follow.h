#pragma once
// The grid following the form that holds it: the grid hooks itself into the
// form's resize handler once (calling the handler it found there too), takes
// the form's size changes when SizeWithForm is set, and stretches its column.
// The grid keeps the settings and the handler as its public face; this class
// does the work.
class TExStringGrid;
class TObject;

class TGridFormFollow {
 public:
  explicit TGridFormFollow(TExStringGrid& g) : G(g) {}
  // Installs the grid's handler on the form that holds it (once).
  void FollowParentForm();
  void HandleFormResize(TObject* Sender);

 private:
  TExStringGrid& G;
};
