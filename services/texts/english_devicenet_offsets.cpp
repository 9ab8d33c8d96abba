// Built-in English texts of the DeviceNet byte-offset window (block 3900).
#include <iterator>

#include "services/texts/default_texts.h"

// extern lets default_texts.cpp reach this const array. Texts 3922 to 3925 have no placeholder and
// are joined by spaces and commas around values. Texts 3928 and 3929 hold a single "%d" for
// Lang_Text_Numbers: with {7} the first becomes "Error in ByteIN! ID = 7, Byte ".
extern const DefaultText kTexts_DeviceNet_Offsets[] = {
    {3900, "Define Offset"},
    {3901, "Define DeviceNet Offset"},
    {3902, "OK"},
    {3903, "Cancel"},
    {3904, "Confirm and save the Bytes Configuration"},
    {3905, "Exit without save the Bytes Configuration"},
    {3906, "Byte In"},
    {3907, "Byte Out"},
    {3908, "Select the Slave DeviceNet"},
    {3909, "Select the position in array of the DeviceNet bytes."},
    {3910, "Use \"None\" to not pass the byte from DeviceNet to LoRaWAN"},
    {3911, "ID Slave"},
    {3912, "Num Byte In"},
    {3913, "Num Byte Out"},
    {3914, "Mnemonic"},
    {3915, "Byte"},
    {3916, "Offset"},
    {3917, "Mnemonic"},
    {3918, "Byte"},
    {3919, "Offset"},
    {3920, "Mnemonic"},
    {3921, "Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet."},
    {3922, "First ID = "},
    {3923, " Byte = "},
    {3924, ", Second ID = "},
    {3925, " Byte = "},
    // A position edited into the file by hand may lie outside the array.
    {3926, "Error in ByteOUT! The position in array must be None or between 0 and "},
    {3927, "ID = "},
    {3928, "Error in ByteIN! ID = %d, Byte "},
    {3929, "Error in ByteOUT! ID = %d, Byte "},
};
// The count that KT_TEXT_BLOCK pairs with the array through the _Count suffix.
extern const size_t kTexts_DeviceNet_Offsets_Count = std::size(kTexts_DeviceNet_Offsets);
