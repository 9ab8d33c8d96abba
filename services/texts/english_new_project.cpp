// Built-in English texts of the new-project dialog.
#include <iterator>

#include "services/texts/default_texts.h"

// extern keeps this const array reachable from default_texts.cpp; slots 100 to 110 are all set
// here, with no placeholders.
extern const DefaultText kTexts_New_Project[] = {
    {100, "Create New Configuration"},
    {101, "Create New Configuration"},
    {102, "Name of the new Configuration"},
    {103, "OK"},
    {104, "Cancel"},
    {105, "Error! Name project is not valid"},
    {106, "Error! Name project is not valid because directory already exists"},
    {107, "Error! Name Project is not valid"},
    {108, "Insert here the name of new configuration"},
    {109, "Confirm the Name of new Configuration"},
    {110, "Cancel the New Configuration"},
};
// The count named by the _Count suffix that KT_TEXT_BLOCK expects.
extern const size_t kTexts_New_Project_Count = std::size(kTexts_New_Project);
