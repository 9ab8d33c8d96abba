// Built-in English texts of the PROFINET GSDML file-name dialog (block 4800).
#include <iterator>

#include "services/texts/default_texts.h"

// Ids match txt::profinet_file_name; 4803 and 4805 label the two fixed parts with one text, and
// the escapes in 4809 print / and \.
extern const DefaultText kTexts_Profinet_File_Name[] = {
    {4800, "PROFINET XML File Name"},
    {4801, "Create the PROFINET XML GSD File"},
    {4802, "Select the PROFINET XML File Name"},
    {4803, "Fixed Part"},
    {4804, "User Part"},
    {4805, "Fixed Part"},
    {4806, "OK"},
    {4807, "Cancel"},
    {4808, "File already exists! Do you want to overwrite the file?"},
    {4809, "Error!! The User Part must not hold \"/\" or \"\\\""},
};
// std::size counts the entries at compile time, and extern lets other files link to this const.
extern const size_t kTexts_Profinet_File_Name_Count = std::size(kTexts_Profinet_File_Name);
