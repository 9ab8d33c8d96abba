#include "platform/ui/edit_mask.h"

#include <QLineEdit>

#include "platform/ui/qt_glue.h"
#include "platform/ui/stdctrls.h"

std::string EditMaskToInputMask(const std::string& Mask) {
  if (Mask.empty()) return {};
  std::string body = Mask, blank = "_";
  if (const size_t semi = Mask.find(';'); semi != std::string::npos) {
    body = Mask.substr(0, semi);
    const size_t second = Mask.find(';', semi + 1);
    if (second != std::string::npos && second + 1 < Mask.size()) blank = Mask.substr(second + 1, 1);
  }
  std::string out;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '!' && i == 0) continue;
    if (c == '\\' && i + 1 < body.size()) {
      out += '\\';
      out += body[++i];
      continue;
    }
    if (c == '<' && i + 1 < body.size() && body[i + 1] == '>') {
      out += '!';
      ++i;
      continue;
    }
    switch (c) {
      case '0':
        out += '9';
        break;
      case '9':
        out += '0';
        break;
      case '#':
        out += '#';
        break;
      case 'L':
        out += 'A';
        break;
      case 'l':
        out += 'a';
        break;
      case 'A':
        out += 'N';
        break;
      case 'a':
        out += 'n';
        break;
      case 'C':
        out += 'X';
        break;
      case 'c':
        out += 'x';
        break;
      case '>':
        out += '>';
        break;
      case '<':
        out += '<';
        break;
      default:
        // A literal; the window system's own mask letters need their escape.
        if (std::string("AaNnXx90Dd#HhBb><!{}[]\\;").find(c) != std::string::npos) out += '\\';
        out += c;
    }
  }
  return out + ";" + blank;
}

void SetEditMask(TEdit* Edit, const std::string& Mask) {
  if (!Edit) return;
  auto* e = static_cast<QLineEdit*>(Edit->Handle());
  e->setInputMask(ToQ(EditMaskToInputMask(Mask)));
}
