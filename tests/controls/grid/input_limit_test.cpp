// A field's limit of characters holds for every way text comes in over a
// selection, as it does for typing: a paste by Ctrl+V, Shift+Insert or the
// menu and an input method's commit, in an edit field, a combo's typing field
// and a cell's editor of one line and of several; and a commit into a cell's
// editor obeys the editors' paste bound.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QWidget>

#include <memory>
#include <string>

#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/ex_string_grid.h"
#include "platform/gfx/keys.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/sound.h"
#include "platform/ui/stdctrls.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

constexpr int kLimit = 16;

// A field with the limit, shown and focused.
class LimitedField {
 public:
  virtual ~LimitedField() = default;
  // Holds Stored (set by the program, so whole), Length characters from Start selected.
  virtual void Hold(const std::string& Stored, int Start, int Length) = 0;
  virtual std::string Text() const = 0;
  // What has the keyboard and the input method.
  virtual QWidget* Widget() const = 0;
  bool Focused() const { return QApplication::focusWidget() == Widget(); }
};

struct FieldForm : TForm {
  FieldForm() {
    SetClientWidth(300);
    SetClientHeight(100);
    Show();
    SimActivate(Handle());
  }
};

template <class Control>
class FormField : public LimitedField {
 public:
  FormField() : c_(new Control(&form_)) { c_->SetMaxLength(kLimit); }
  void Hold(const std::string& Stored, int Start, int Length) override {
    c_->SetText(Stored);
    c_->SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return Focused(); }));
    c_->SetSelection(Start, Length);
  }
  std::string Text() const override { return c_->Text(); }
  QWidget* Widget() const override { return c_->Handle(); }

 private:
  FieldForm form_;
  Control* c_;
};

// A cell's editor: the text editor of one line or of several, or the typing combo.
enum class CellEditor { Line, Lines, Combo };

class CellField : public LimitedField {
 public:
  explicit CellField(CellEditor Editor) {
    g_.SetColCount(2);
    g_.SetRowCount(2);
    g_.SetBounds(0, 0, 300, 80);
    g_.SetOptions(g_.Options() + goEditing);
    g_.SetMultilinecells(Editor == CellEditor::Lines);
    if (Editor == CellEditor::Combo) g_.OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edComboEdit; };
    ShowFocused(g_);
  }
  // The column's limit; 0: none.
  void SetLimit(int n) { g_.MaxEditLength = n; }
  void Hold(const std::string& Stored, int Start, int Length) override {
    g_.SetCells(1, 1, Stored);
    ClickCell(g_, 1, 1);
    SimKey(&g_, VK_F2);
    ASSERT_TRUE(WaitUntil([this] { return Focused(); }));
    if (Combo()) g_.Combobox()->SetSelection(Start, Length);
    else g_.InplaceEditor()->SetSelection(Start, Length);
  }
  std::string Text() const override { return Combo() ? g_.Combobox()->Text() : g_.InplaceEditor()->Text(); }
  QWidget* Widget() const override {
    if (Combo()) return g_.Combobox()->Handle();
    return g_.InplaceEditor() ? g_.InplaceEditor()->Widget() : nullptr;
  }
  bool MultiLine() const { return !Combo() && g_.InplaceEditor()->MultiLine(); }

 private:
  bool Combo() const { return g_.Combobox() && g_.Combobox()->Visible(); }
  std::unique_ptr<TExStringGrid> grid_ = std::make_unique<TExStringGrid>();
  TExStringGrid& g_ = *grid_;
};

enum class FieldKind { Edit, Combo, CellLine, CellLines };
enum class Input { CtrlV, ShiftInsert, MenuPaste, Commit };

std::unique_ptr<LimitedField> MakeField(FieldKind k) {
  switch (k) {
    case FieldKind::Edit: return std::make_unique<FormField<TEdit>>();
    case FieldKind::Combo: return std::make_unique<FormField<TComboBox>>();
    case FieldKind::CellLine:
    case FieldKind::CellLines: {
      auto f = std::make_unique<CellField>(k == FieldKind::CellLine ? CellEditor::Line : CellEditor::Lines);
      f->SetLimit(kLimit);
      return f;
    }
  }
  return nullptr;
}

const char* Name(FieldKind k) {
  const char* names[] = {"edit", "combo", "cell line", "cell lines"};
  return names[int(k)];
}

// Paste chosen from the menu a right click opens, as a click on the entry does.
void PasteFromMenu(QWidget* w) {
  SimMouseDown(w, mbRight, w->width() / 2, w->height() / 2);
  SimMouseUp(w, mbRight, w->width() / 2, w->height() / 2);
  QMenu* menu = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().remove('&').startsWith("Paste")) paste = a;
  ASSERT_NE(paste, nullptr);
  menu->hide();
  paste->trigger();
  ProcessEvents();
}

// An input method's commit as the input method sends it to the focused
// widget, replacing ReplaceLength characters from ReplaceFrom (relative to the
// caret), with a preedit text left after it.
void Commit(const QString& Text, int ReplaceFrom = 0, int ReplaceLength = 0, const QString& Preedit = {}) {
  QInputMethodEvent e(Preedit, {});
  e.setCommitString(Text, ReplaceFrom, ReplaceLength);
  QCoreApplication::sendEvent(QApplication::focusWidget(), &e);
  ProcessEvents();
}

void Bring(LimitedField& f, Input how, const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (how != Input::Commit) QApplication::clipboard()->setText(t);
  switch (how) {
    case Input::CtrlV: SimKey(f.Widget(), 'V', ssCtrl); break;
    case Input::ShiftInsert: SimKey(f.Widget(), VK_INSERT, ssShift); break;
    case Input::MenuPaste: PasteFromMenu(f.Widget()); break;
    case Input::Commit: Commit(t); break;
  }
  ProcessEvents();
}

const std::string k40 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
const std::string k100(100, 's');
const std::string k20 = "0123456789abcdefghij";

struct Case {
  const char* what;
  const std::string* stored;
  int start, length;  // the selection
  std::string coming;
  std::string result;
};

const Case kCases[] = {
    // The limit's 16 of 40 over a stored 100 all selected, as 40 typed characters give.
    {"all of a longer text selected", &k100, 0, 100, k40, k40.substr(0, 16)},
    // A character outside the BMP counts two: the cut falls before it.
    {"a pair at the cut", &k100, 0, 100, k40.substr(0, 15) + "\xF0\x9F\x98\x80" + "x", k40.substr(0, 15)},
    // Over part of a longer text its first character takes the selection's
    // place, as a typed one does, and the text never grows.
    {"part of a longer text selected", &k20, 5, 3, "XYZ", "01234X89abcdefghij"},
};

}  // namespace

TEST(InputLimit, WhatComesInOverASelectionIsHeldAsTypingIs) {
  struct Way {
    FieldKind field;
    Input input;
  };
  const Way ways[] = {
      {FieldKind::Edit, Input::CtrlV},       {FieldKind::Edit, Input::ShiftInsert},
      {FieldKind::Edit, Input::MenuPaste},   {FieldKind::Edit, Input::Commit},
      {FieldKind::Combo, Input::CtrlV},      {FieldKind::Combo, Input::ShiftInsert},
      {FieldKind::Combo, Input::MenuPaste},  {FieldKind::Combo, Input::Commit},
      {FieldKind::CellLine, Input::Commit},  {FieldKind::CellLines, Input::Commit},
  };
  for (const Way& w : ways)
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(Name(w.field)) + ", input " + std::to_string(int(w.input)) + ": " + c.what);
      std::unique_ptr<LimitedField> f = MakeField(w.field);
      f->Hold(*c.stored, c.start, c.length);
      ASSERT_EQ(f->Text(), *c.stored);
      Bring(*f, w.input, c.coming);
      EXPECT_EQ(f->Text(), c.result);
    }
}

// The input method's own range (text it replaces before the caret) counts as
// replaced, with or without a preedit text after the commit: over a longer
// text, the commit fills the limit, then the limit holds.
TEST(InputLimit, ACommitsReplacedRangeIsCountedAsReplaced) {
  for (FieldKind k : {FieldKind::Edit, FieldKind::Combo, FieldKind::CellLine, FieldKind::CellLines})
    for (const QString& preedit : {QString(), QStringLiteral("p")}) {
      SCOPED_TRACE(std::string(Name(k)) + " preedit '" + preedit.toStdString() + "'");
      std::unique_ptr<LimitedField> f = MakeField(k);
      f->Hold(k20, 20, 0);
      Commit(QStringLiteral("xyz"), -6, 6, preedit);
      EXPECT_EQ(f->Text(), k20.substr(0, 14) + "xy");
      Commit(QStringLiteral("w"));
      EXPECT_EQ(f->Text(), k20.substr(0, 14) + "xy");
    }
}

// A character outside the BMP (two of the editors' characters) where one is
// left goes in whole or not at all: typed, typed over a selection of one
// character, or dropped.
TEST(InputLimit, ACharacterOutsideTheBmpIsNeverHalvedAtTheLimit) {
  const std::string pair = "\xF0\x9F\x98\x80";
  const std::string full = k40.substr(0, 16);
  enum class Way { Typed, TypedOverOne, Dropped };
  for (FieldKind k : {FieldKind::Edit, FieldKind::Combo, FieldKind::CellLine, FieldKind::CellLines})
    for (Way way : {Way::Typed, Way::TypedOverOne, Way::Dropped}) {
      // The multi-line editor takes a drop as the window system's edit does.
      if (k == FieldKind::CellLines && way == Way::Dropped) continue;
      SCOPED_TRACE(std::string(Name(k)) + " way " + std::to_string(int(way)));
      std::unique_ptr<LimitedField> f = MakeField(k);
      const bool over = way == Way::TypedOverOne;
      const std::string stored = over ? full : full.substr(0, 15);
      f->Hold(stored, 15, over ? 1 : 0);
      QWidget* w = f->Widget();
      if (way == Way::Dropped) {
        // On the typing field under the pointer.
        const QPoint at(w->width() / 2, w->height() / 2);
        QWidget* field = w->childAt(at);
        SimDragDrop(field ? field : w, plat::TDragData({{plat::kMimeText, pair}}), {{at.x(), at.y()}});
        ProcessEvents();
      } else {
        SimType(w, pair);
      }
      EXPECT_EQ(f->Text(), stored);
      if (over) continue;
      // The one character left still goes in.
      SimKey(w, VK_END);
      SimType(w, "z");
      EXPECT_EQ(f->Text(), stored + "z");
    }
}

// A commit into a cell's editor (the text editor of one line or of several,
// the typing combo) of more than the editors' paste bound is refused whole
// with a beep, as a drop is; one of the bound goes in.
TEST(InputLimit, ACommitPastTheCellEditorsBoundIsRefused) {
  for (CellEditor editor : {CellEditor::Line, CellEditor::Lines, CellEditor::Combo})
    for (const int size : {TInplaceEdit::kPasteBound, TInplaceEdit::kPasteBound + 1}) {
      SCOPED_TRACE("editor " + std::to_string(int(editor)) + ", " + std::to_string(size));
      CellField f(editor);
      f.Hold("held", 4, 0);
      ASSERT_EQ(f.MultiLine(), editor == CellEditor::Lines);
      plat::BeepRecorder beeps;
      Commit(QString(size, QLatin1Char('c')));
      const std::string text = f.Text();
      if (size > TInplaceEdit::kPasteBound) {
        EXPECT_EQ(text, "held");
        EXPECT_EQ(beeps.Count, 1);
      } else {
        EXPECT_EQ(text.size(), size_t(4 + size));
        EXPECT_EQ(beeps.Count, 0);
      }
    }
}
