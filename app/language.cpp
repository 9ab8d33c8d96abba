#include "app/language.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "services/globals.h"
#include "services/text_table.h"

namespace {

const std::string kPilcrow = "\xC2\xB6";  // U+00B6 in UTF-8

// Removes the last UTF-8 character of `s` (continuation bytes and their lead).
void DropLastChar(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

void ApplyLine(const std::string& line) {
  std::string t = Trim(line);
  if (t.compare(0, 3, "STR") != 0) return;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return;
  // The number stands between "STR" and the character before the "=".
  std::string num = t.substr(3, eq - 3);
  DropLastChar(num);
  int index = num.empty() ? -1 : StrToIntDef(Trim(num), -1);
  if (index < 0 || index >= Lang_Text_Count) return;
  std::string value = Trim(std::string_view(t).substr(eq + 1));
  if (value.empty()) return;
  size_t comment = value.find("/#/");
  if (comment != std::string::npos) {
    value = Trim(std::string_view(value).substr(0, comment));
    if (value.empty()) return;
  }
  if (value.compare(0, kPilcrow.size(), kPilcrow) == 0) value.erase(0, kPilcrow.size());
  size_t end = value.find(kPilcrow);
  if (end != std::string::npos) value.erase(end);
  Lang_Texts[size_t(index)] = value;
}

// The language file of `name` as the options dialog offers it: any file
// "<name>.lng" whatever the case of its ending, "<name>.lng" itself first.
// Empty when there is none.
std::string LanguageFile(const std::string& name) {
  std::string found;
  for (const std::string& f : plat::FindFiles(App_State.Language_Dir, "*.lng")) {
    if (f.size() != name.size() + 4 || f.compare(0, name.size(), name) != 0) continue;
    if (found.empty() || f.compare(name.size(), 4, ".lng") == 0) found = f;
  }
  return found.empty() ? found : Path_Join(App_State.Language_Dir, found);
}

// A text a line of the file can carry as it is: a line break, a comment mark
// or a pilcrow inside would end or split it.
bool Writable(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos && text.find("/#/") == std::string::npos &&
         text.find(kPilcrow) == std::string::npos;
}

}  // namespace

void Apply_Language_Lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ApplyLine(line);
}

bool Load_Language_File(const std::string& path, std::string& error) {
  std::vector<std::string> lines;
  // Without a mark the file is 8-bit text, where any byte is a character; one
  // marked as UTF-8 must be UTF-8, or the texts would show what it does not hold.
  if (!plat::ReadTextLines(path, lines, error, plat::read_limit::Language, plat::MarkedUtf8::Refuse))
    return false;
  Apply_Language_Lines(lines);
  return true;
}

bool Load_Language(std::string& error) {
  Load_Default_Texts();
  std::string file = LanguageFile(App_State.Language_Name);
  if (file.empty()) {
    App_State.Language_Name = "English";
    file = LanguageFile(App_State.Language_Name);
    if (file.empty()) return true;
  }
  return Load_Language_File(file, error);
}

std::string English_Language_Lines() {
  const std::vector<std::string>& texts = Default_Texts();
  std::string out = "\xEF\xBB\xBF" "English: the program's built-in texts\r\n";
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& t = texts[i];
    if (t == " " || !Writable(t)) continue;  // free entries stay as built in
    // Pilcrows keep blanks at the ends and an empty text.
    const bool marked = t.empty() || Trim(t) != t;
    out += "STR" + std::to_string(i) + " = " + (marked ? kPilcrow + t + kPilcrow : t) + "\r\n";
  }
  return out;
}

bool Ensure_English_Language_File(std::string& error) {
  if (!LanguageFile("English").empty()) return true;
  return plat::WriteFileAtomic(Path_Join(App_State.Language_Dir, "English.lng"), English_Language_Lines(), error);
}
