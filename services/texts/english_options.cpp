// Built-in English texts of the options dialog (300-322).
#include <iterator>

#include "services/texts/default_texts.h"

// extern gives the const array external linkage. Texts 316 to 318 have no placeholder: their
// spaces show they are joined around the two language names. The pieces 305 and 306 are joined the
// same way around numbers.
extern const DefaultText kTexts_Options[] = {
    {300, "Software Options"},
    {301, "Software Options"},
    {302, "Language"},
    {303, "Connection Options"},
    {304, "Selected Language : "},
    {305, "Page "},
    {306, " / "},
    {307, "Previous"},
    {308, "Next"},
    {309, "Enable Internet Connection"},
    {310, "Check Software Update at Start of Program"},
    {311, "Check Available Update"},
    {312, "OK"},
    {313, "Cancel"},
    {314, "New Version Available. Click Here for more Details"},
    {315, "No Update Available"},
    {316, "Do you want to change the Language from "},
    {317, " to "},
    {318, "?"},
    {319, "Software Settings"},
    {320, "Jump into next field in the tables by pressing the Enter Key"},
    {321, "Enable Auto Size of Table Columns by Double Click"},
    {322, "English.lng could not be written: English comes from the built-in texts"},
};
// std::size gives the entry count paired with the array through the _Count name.
extern const size_t kTexts_Options_Count = std::size(kTexts_Options);
