#pragma once
// Qt side of the grid's in-place editor (platform internal): the line edit
// behind TInplaceEdit, which runs the editor's key stages.
#include <QLineEdit>

#include "platform/grid/grid.h"

class InplaceLineEdit : public QLineEdit {
 public:
  InplaceLineEdit(TInplaceEdit* owner, QWidget* parent);
  TInplaceEdit* owner;
  // The line edit's own handling of a key, without the editor's stages.
  void DefaultKey(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};

struct TInplaceEditPrivate {
  InplaceLineEdit* edit = nullptr;
};
