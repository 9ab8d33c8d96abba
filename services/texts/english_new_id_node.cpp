// Built-in English texts of the network editor's new-ID dialog (block 2000).
#include <iterator>

#include "services/texts/default_texts.h"

// extern gives the const array external linkage. Each range is written into its text, and no text
// has a placeholder, so Lang_Text shows them as written. A language file that overrides one of
// these texts replaces the range the user reads.
extern const DefaultText kTexts_New_ID_Node[] = {
    {2000, "New Node ID"},
    {2001, "New Variable"},
    {2002, "Select the ID of the New Node"},
    {2003, "Select the new Registers for the Variable"},
    {2004, "OK"},
    {2005, "Cancel"},
    {2006, "Primary ID Node"},
    {2007, "Secondary ID Node"},
    {2008, "Modbus Register Node State"},
    {2009, "Modbus Register Identification Number"},
    {2010, "Modbus Registers of the Variables"},
    {2011, "Modbus Register RSSI"},
    {2012, "wM-Bus Address"},
    {2013, "Error!! Primary ID Node M-Bus must be between 0 and 255"},
    {2014, "Error!! Secondary ID Node M-Bus must be between 0 and 99999999"},
    {2015, "Error!! Address for a Node wM-Bus must be between 0x00000000 and 0xFFFFFF"},
    {2016, "Error!! ModBus Register must be between 1 and 59999"},
    {2017, "Error!! ModBus Register Scale must be between 0 and 59999"},
    {2018, "Error!! Year Time Point Register must be between 0 and 59995"},
    {2019, "Error!! The addresses and the registers of the node must be integer numbers"},
};
// The entry count DefaultTextBlocks pairs with this array.
extern const size_t kTexts_New_ID_Node_Count = std::size(kTexts_New_ID_Node);
