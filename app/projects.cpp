#include "app/projects.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/texts/text_ids.h"

namespace fs = std::filesystem;

bool Valid_Project_Name(const std::string& name) {
  // A leading dot would hide the folder from the project list.
  if (name.empty() || name[0] == '.') return false;
  for (unsigned char c : name) {
    if (c < 0x20) return false;
    switch (c) {
      case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return false;
      default:
        break;
    }
  }
  // A folder name on Windows cannot end in a blank or a dot; keep projects portable.
  return name.back() != ' ' && name.back() != '.';
}

std::vector<std::string> List_Project_Folders() {
  // Only folders that can be opened as projects are offered.
  std::vector<std::string> names = plat::SubFolders(App_State.Projects_Dir);
  std::erase_if(names, [](const std::string& n) { return !Valid_Project_Name(n); });
  return names;
}

int Search_Project_Name(const std::vector<std::string>& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (SameText(list[i], name)) return int(i);
  return -1;
}

int Create_Project(const std::string& name) {
  if (name.empty()) return txt::new_project::Msg_Name_Empty;
  std::error_code ec;
  if (Valid_Project_Name(name)) {
    // Folder names compare without regard to case, as on the systems the
    // projects are exchanged with.
    if (fs::exists(Path_Join(App_State.Projects_Dir, name), ec) ||
        Search_Project_Name(List_Project_Folders(), name) >= 0)
      return txt::new_project::Msg_Folder_Exists;
  }
  const std::string dir = Path_Join(App_State.Projects_Dir, name);
  if (!Valid_Project_Name(name) || !fs::create_directory(dir, ec) || ec)
    return txt::new_project::Msg_Name_Not_Valid;
  fs::create_directories(Path_Join(dir, "bin"), ec);
  App_State.Project_Name = name;
  App_State.Project_Dir = dir;
  Set_Project_Files();
  return 0;
}

std::string Open_Project_Name() {
  if (App_State.Project_Dir.empty()) return std::string();
  const std::string prefix = Path_Join(App_State.Projects_Dir, "");
  if (App_State.Project_Dir.compare(0, prefix.size(), prefix) == 0)
    return App_State.Project_Dir.substr(prefix.size());
  return std::string();
}

void Select_Project(const std::string& name) {
  App_State.Project_Name = name;
  std::error_code ec;
  if (Valid_Project_Name(name) && fs::is_directory(Path_Join(App_State.Projects_Dir, name), ec))
    App_State.Project_Dir = Path_Join(App_State.Projects_Dir, name);
  else App_State.Project_Dir.clear();
}
