// Built-in English texts of the open-project dialog.
#include <iterator>

#include "services/texts/default_texts.h"

// extern keeps this const array reachable from default_texts.cpp; it sets every slot from 200 to
// 207.
extern const DefaultText kTexts_OpenConf[] = {
    {200, "Open Configuration"},
    {201, "Open an Existing Configuration"},
    {202, "List of Avaliable Configurations"},
    {203, "OK"},
    {204, "Cancel"},
    {205, "Select from this list the configuration to open"},
    {206, "Open the Selected Configuration"},
    {207, "Cancel open of Configuration"},
};
// The count named by the _Count suffix that KT_TEXT_BLOCK reads.
extern const size_t kTexts_OpenConf_Count = std::size(kTexts_OpenConf);
