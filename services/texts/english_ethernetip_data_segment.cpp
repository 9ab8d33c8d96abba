// Built-in English texts of the EtherNet/IP data segment editor (block 6300).
#include <iterator>

#include "services/texts/default_texts.h"

// extern gives the const array external linkage. Text 6315 takes three numbers in order:
// Lang_Text_Numbers with {4, 0, 255} gives "Param Number 4. The Value must be between 0 and 255".
extern const DefaultText kTexts_EtherNetIP_Data_Seg[] = {
    {6300, "EtherNet/IP Data Segment Editor"},
    {6301, "EtherNet/IP Data Segment Editor"},
    {6302, "OK"},
    {6303, "Cancel"},
    {6304, "Confirm and save the Data Segment octet string"},
    {6305, "Exit without save the Data Segment"},
    {6306, "Param"},
    {6307, "Name"},
    {6308, "Num Bytes"},
    {6309, "Data Type"},
    {6310, "Value"},
    {6311, "Default"},
    {6312, "Min"},
    {6313, "Max"},
    {6314, "Value (int)"},
    {6315, "Param Number %d. The Value must be between %d and %d"},
};
// The count that KT_TEXT_BLOCK reads by the _Count suffix.
extern const size_t kTexts_EtherNetIP_Data_Seg_Count = std::size(kTexts_EtherNetIP_Data_Seg);
