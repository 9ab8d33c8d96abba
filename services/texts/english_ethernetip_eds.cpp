// Built-in English texts of the EtherNet/IP EDS connection picker (block 4200).
#include <iterator>

#include "services/texts/default_texts.h"

// extern lets default_texts.cpp reach this const array. The block sets every slot from 4200 to
// 4215, and no text has a placeholder, so Lang_Text alone reads each one.
extern const DefaultText kTexts_EtherNetIP_EDS[] = {
    {4200, "EtherNet/IP EDS Decode - Select the Connection to use"},
    {4201, "Select the Connection To use"},
    {4202, "OK"},
    {4203, "Cancel"},
    {4204, "Confirm the Connection to use with the EtherNet/IP Device"},
    {4205, "Exit without select any EtherNet/IP Device Connection"},
    {4206, "Connection"},
    {4207, "Connection Name"},
    {4208, "Help String"},
    {4209, "Instance O > T"},
    {4210, "Conn. Point O > T"},
    {4211, "Instance T > O"},
    {4212, "Conn. Point T > O"},
    {4213, "Dim Header O > T"},
    {4214, "Dim Header T > O"},
    {4215, "Error!! No Valid Connection found"},
};
// std::size gives the entry count paired with the array through the _Count name.
extern const size_t kTexts_EtherNetIP_EDS_Count = std::size(kTexts_EtherNetIP_EDS);
