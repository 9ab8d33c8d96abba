#pragma once
// Qt side of the framework grid (platform internal): the window that shows a
// TCustomGrid, its scroll bars, and the line edit behind TInplaceEdit.
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include "platform/grid/grid.h"

class GridWindow : public QWidget {
 public:
  explicit GridWindow(TCustomGrid* grid);
  TCustomGrid* grid;
  QScrollBar* vbar;
  QScrollBar* hbar;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;
};

class InplaceLineEdit : public QLineEdit {
 public:
  InplaceLineEdit(TInplaceEdit* owner, QWidget* parent);
  TInplaceEdit* owner;
  // The line edit's own handling of a key, without the editor's stages.
  void DefaultKey(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

struct TInplaceEditPrivate {
  InplaceLineEdit* edit = nullptr;
  bool loading = false;  // text set by the grid, not typed
};

struct TCustomGridPrivate {
  GridWindow* window = nullptr;
  QPainter* painter = nullptr;
  TRect clip;
  bool focused = false;
  bool syncing_bars = false;
  bool in_paint = false;
};

// Key translation between Qt and the virtual key codes.
uint16_t VirtualKeyOf(int qtKey);
int QtKeyOf(uint16_t vk);
TShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton);
