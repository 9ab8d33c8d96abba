/*
 * Parses an edit mask into one slot per position and keeps it as a named child object of the
 * edit's widget, so the mask lives and dies with that widget. SetEditMask replaces any earlier
 * state and pads the current caption; TextUnderMask and TypeUnderMask look the state up again on
 * each call. Typing rewrites the whole padded text one position at a time and only writes it back
 * when something changed. Literal positions are never overwritten by typing.
 */
#include "platform/ui/edit_mask.h"

#include <QLineEdit>
#include <vector>

#include "platform/ui/qt_glue.h"
#include "platform/ui/sound.h"
#include "platform/ui/stdctrls.h"

namespace {

// One position of the mask: a literal, or the class of character it takes.
struct Slot {
  bool literal = false;
  QChar ch;      // the literal, or the class letter
  int caseMode;  // 1 upper, -1 lower, 0 as typed
};

// The parsed mask, kept on the edit's window.
class MaskState : public QObject {
 public:
  // Example: "!>LL-00;1;*" gives the body "!>LL-00" and blank '*'; '!' is skipped, '>' turns on
  // upper case, then come two letter slots, a literal '-' and two digit slots, five places in all.
  MaskState(QObject* parent, const std::string& mask) : QObject(parent) {
    setObjectName("ktEditMask");
    std::string body = mask;
    if (const size_t semi = mask.find(';'); semi != std::string::npos) {
      body = mask.substr(0, semi);
      const size_t second = mask.find(';', semi + 1);
      // The blank changes only when a character follows the second ';'.
      if (second != std::string::npos && second + 1 < mask.size()) blank = QChar(mask[second + 1]);
    }
    const QString b = ToQ(body);
    int caseMode = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
      const QChar c = b[i];
      // '!' is skipped only as the first character and is a literal anywhere else.
      if (c == '!' && i == 0) continue;
      if (c == '<' && i + 1 < b.size() && b[i + 1] == '>') {
        caseMode = 0;
        ++i;
        continue;
      }
      if (c == '>' || c == '<') {
        caseMode = c == '>' ? 1 : -1;
        continue;
      }
      if (c == '\\' && i + 1 < b.size()) {
        // An escaped character is always a literal with no case change, even when it is a class
        // letter.
        places.push_back({true, b[++i], 0});
        continue;
      }
      const bool cls = QString("09#LlAaCc").contains(c);
      places.push_back({!cls, c, caseMode});
    }
  }
  std::vector<Slot> places;
  QChar blank = '_';

  // Only called for slots that take typing; 'C', 'c' and any other letter accept any printable
  // character.
  bool Takes(const Slot& s, QChar c) const {
    switch (s.ch.unicode()) {
      case '0':
        return c.isDigit();
      case '9':
        return c.isDigit() || c == ' ';
      case '#':
        return c.isDigit() || c == ' ' || c == '+' || c == '-';
      case 'L':
      case 'l':
        return c.isLetter();
      case 'A':
      case 'a':
        return c.isLetterOrNumber();
      default:
        return c.isPrint();
    }
  }
  // Fills from the text's end to the mask's length, e.g. "AB" on the five places above gives
  // "AB-**". Text as long as the mask or longer is returned unchanged.
  QString Padded(QString t) const {
    for (size_t i = size_t(t.size()); i < places.size(); ++i) t += places[i].literal ? places[i].ch : blank;
    return t;
  }
  // The first position from i on (forward) or before i (backward) that takes typing; -1 none.
  int Editable(int i, bool forward) const {
    for (int k = forward ? i : i - 1; k >= 0 && k < int(places.size()); k += forward ? 1 : -1)
      if (!places[size_t(k)].literal) return k;
    return -1;
  }
};

// Only direct children are searched, by the object name the state sets on itself.
MaskState* StateOf(const TEdit* Edit) {
  return Edit ? Edit->Handle()->findChild<MaskState*>("ktEditMask", Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

// The old state is deleted first so that a lookup never finds two.
void SetEditMask(TEdit* Edit, const std::string& Mask) {
  if (!Edit) return;
  delete StateOf(Edit);
  if (Mask.empty()) return;
  new MaskState(Edit->Handle(), Mask);
  const std::string padded = TextUnderMask(Edit, Edit->Caption());
  if (padded != Edit->Caption()) Edit->SetCaption(padded);
}

bool HasEditMask(const TEdit* Edit) { return StateOf(Edit) != nullptr; }

std::string TextUnderMask(const TEdit* Edit, const std::string& Text) {
  const MaskState* m = StateOf(Edit);
  return m ? FromQ(m->Padded(ToQ(Text))) : Text;
}

bool TypeUnderMask(TEdit* Edit, TKeyChar Ch) {
  const MaskState* m = StateOf(Edit);
  if (!m) return false;
  auto* e = static_cast<QLineEdit*>(Edit->Handle());
  // A read-only edit swallows the key without changing anything.
  if (e->isReadOnly()) return true;
  QString t = m->Padded(e->text());
  int caret = e->cursorPosition();
  // A selection goes back to blanks first; the caret then stands at its start.
  if (e->hasSelectedText()) {
    caret = int(e->selectionStart());
    const int end = caret + int(e->selectedText().size());
    for (int k = caret; k < end && k < int(m->places.size()); ++k)
      if (!m->places[size_t(k)].literal) t[k] = m->blank;
  }
  // Backspace blanks the nearest editable position before the caret and moves the caret onto it;
  // with a selection, blanking the selection is all it does.
  if (Ch == 8) {
    if (!e->hasSelectedText()) {
      const int q = m->Editable(caret, false);
      if (q >= 0) {
        t[q] = m->blank;
        caret = q;
      }
    }
  } else if (Ch == 127) {
    if (!e->hasSelectedText())
      if (const int q = m->Editable(caret, true); q >= 0) t[q] = m->blank;
  } else {
    QChar c(Ch);
    const int q = m->Editable(caret, true);
    if (caret < int(m->places.size()) && m->places[size_t(caret)].literal && m->places[size_t(caret)].ch == c) {
      // The literal typed as it stands steps over it.
      ++caret;
    } else if (q < 0 || !m->Takes(m->places[size_t(q)], c)) {
      // A refused character beeps and is consumed with the text unchanged.
      plat::MessageBeep(0);
      return true;
    } else {
      const int mode = m->places[size_t(q)].caseMode;
      t[q] = mode > 0 ? c.toUpper() : mode < 0 ? c.toLower() : c;
      caret = q + 1;
    }
  }
  if (t != e->text()) {
    e->selectAll();
    e->insert(t);
  }
  // Set last, because inserting the text moves the caret to its end.
  e->setCursorPosition(caret);
  return true;
}
