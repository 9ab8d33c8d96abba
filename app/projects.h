#pragma once
// Project folders in PROJECTS: creating a new one and listing the existing ones.
#include <string>
#include <vector>

// Text-table index of the refusal of a new project named `name`, or 0 when the
// project was created: folder Projects_Dir/name with its `bin` subfolder, and
// Project_Name, Project_Dir and the project file paths set to it.
//   107 empty name; 106 a folder of that name exists, ignoring the case of a-z;
//   105 a name that cannot be a folder of its own or whose folder cannot be made.
int Create_Project(const std::string& name);

// True when `name` can be a project folder directly inside PROJECTS: not empty,
// no leading dot (so not "." or ".." either), no path separator, no character that a folder name on
// Windows cannot hold, no trailing blank or dot.
bool Valid_Project_Name(const std::string& name);

// Names of the project folders that are valid project names (so no hidden
// ones), in name order without regard to case.
std::vector<std::string> List_Project_Folders();

// Position of the first entry equal to `name` ignoring the case of a-z, or -1.
int Search_Project_Name(const std::vector<std::string>& list, const std::string& name);

// The open project's name as given by Project_Dir (empty with no project open).
std::string Open_Project_Name();

// Makes `name` the open project when its folder exists (a name that is not a
// valid project name opens nothing); Project_Name takes `name` either way.
void Select_Project(const std::string& name);
