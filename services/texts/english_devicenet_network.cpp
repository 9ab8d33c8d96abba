// Built-in English texts of the DeviceNet network table (block 3800).
#include <iterator>

#include "services/texts/default_texts.h"

// extern gives the const array external linkage for default_texts.cpp. Each entry carries its own
// index, so the entries' order does not matter and equal texts, as at 3800 and 3801, still fill
// separate slots. Texts 3823 and 3824 to 3826 have no placeholder: their trailing space and
// leading "!!" show they are joined around a row number.
extern const DefaultText kTexts_DeviceNet_Network[] = {
    {3800, "DeviceNet Network"},
    {3801, "DeviceNet Network"},
    {3802, "OK"},
    {3803, "Cancel"},
    {3804, "Delete Row"},
    {3805, "Insert Row"},
    {3806, "Copy Row"},
    {3807, "Paste Row"},
    {3808, "Confirm and save the DeviceNet Slaves List"},
    {3809, "Exit without save the DeviceNet Slaves List"},
    {3810, "Delete the Selected Row in the Table"},
    {3811, "Insert a Row in the Table"},
    {3812, "Copy all Fields of the Selected Row"},
    {3813, "Paste the Copied Fields in the Selected Row"},
    {3814, "N"},
    {3815, "ID Slave"},
    {3816, "Num Byte In"},
    {3817, "Num Byte Out"},
    {3818, "Mnemonic"},
    {3819, "Insert the ID of DeviceNet Slave"},
    {3820, "Insert the Input Number of Bytes of DeviceNet Slave"},
    {3821, "Insert the Output Number of Bytes of DeviceNet Slave"},
    {3822, "Insert a description of DeviceNet Slave"},
    {3823, "Error in row "},
    {3824, "!! ID must be 0 or 63"},
    {3825, "!! Number Byte IN must be 0 or 65535"},
    {3826, "!! Number Byte OUT must be 0 or 65535"},
    {3827, "Are you sure to delete the Row number "},
};
// std::size gives the entry count that DefaultTextBlocks reads through the _Count name.
extern const size_t kTexts_DeviceNet_Network_Count = std::size(kTexts_DeviceNet_Network);
