// Built-in English texts of the BACnet engineering-unit picker (block 1600).
#include <iterator>

#include "services/texts/default_texts.h"

// extern keeps this const array reachable from default_texts.cpp; slots 1600 to 1608 are all set
// here.
extern const DefaultText kTexts_Eng_Unit[] = {
    {1600, "Select the BACnet Engineering Unit"},
    {1601, "Select the BACnet Engineering Unit"},
    {1602, "OK"},
    {1603, "Cancel"},
    {1604, "Selected BACnet Engineering Unit"},
    {1605, "Select a New BACnet Engineering Unit"},
    {1606, "Select the Type"},
    {1607, "Select Unit"},
    {1608, "Select Engineering Unit"},
};
// The entry count DefaultTextBlocks pairs with the array.
extern const size_t kTexts_Eng_Unit_Count = std::size(kTexts_Eng_Unit);
