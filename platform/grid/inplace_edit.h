#pragma once
// Qt side of the grid's in-place editor (platform internal): a line edit for
// one line and a plain-text edit for several, both running the editor's key
// stages.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/grid/grid.h"

// The editor's key, focus and double-click stages on a Qt edit.
template <class Base>
class InplaceWidget : public Base {
 public:
  InplaceWidget(TInplaceEdit* owner, QWidget* parent);
  TInplaceEdit* owner;
  // The edit's own handling of a key, without the editor's stages.
  void DefaultKey(QKeyEvent* e) { Base::keyPressEvent(e); }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  // The menu's Paste goes the way of the paste key.
  void contextMenuEvent(QContextMenuEvent* e) override;
  // A drop or a middle-click paste past TInplaceEdit::kPasteBound is refused.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};

using InplaceLineEdit = InplaceWidget<QLineEdit>;
using InplaceTextEdit = InplaceWidget<QPlainTextEdit>;

struct TInplaceEditPrivate {
  InplaceLineEdit* edit = nullptr;
  InplaceTextEdit* memo = nullptr;  // made on the first multi-line use
  bool multi = false;
  bool crlf = true;        // line breaks come back as CR LF
  bool loading = false;    // the text is set by the program, not typed
  bool switching = false;  // the focus moves between the two editors
  int maxLength = 0;
  bool leftByClick = false;
  QWidget* Active() const;
  // Positions in the text as Text() gives it and in the multi-line editor.
  int ToText(int pos) const;
  int ToEditor(int pos) const;
};
