// Built-in English texts of the M-Bus scan and decode window (block 2100).
#include <iterator>

#include "services/texts/default_texts.h"

// Ids 2100-2142 run without gaps and match txt::scan_decode, where 2100 is the window caption and
// 2101 and 2102 are labels. The trailing space of 2114 is part of the text. The compiler joins the
// adjacent literals of 2130 into one string. 2138 gives the port range 0-65535, the range of a
// 16-bit unsigned value. 2137 is the question asked before scan results are added to an existing
// XML file.
extern const DefaultText kTexts_Scan_Decode[] = {
    {2100, "Scan & Decode"},
    {2101, "SCAN && DECODE"},
    {2102, "Scan && Decode M-Bus Network"},
    {2103, "Scan By"},
    {2104, "Primary Address"},
    {2105, "Secondary Address"},
    {2106, "Select Hardware Type"},
    {2107, "Ethernet"},
    {2108, "Serial"},
    {2109, "IP Address"},
    {2110, "Select Com Port"},
    {2111, "M-Bus Communication Parameters"},
    {2112, "Baudrate"},
    {2113, "Parity"},
    {2114, "Option for Scan "},
    {2115, "Send Application Reset"},
    {2116, "Send SND NKE"},
    {2117, "Cut After"},
    {2118, "Scan in Progress..."},
    {2119, "Number of Slaves"},
    {2120, "List of Device"},
    {2121, "Start Scan"},
    {2122, "Stop Scan"},
    {2123, "Abort Scan"},
    {2124, "New Scan"},
    {2125, "Save Conf."},
    {2126, "Another Scan Operation in Progress. Try again when finish"},
    {2127, "Start Scan By Secondary Address"},
    {2128, "Finish Scan By Secondary Address"},
    {2129, "Error! Device Analyzer not found"},
    {2130,
     "Configuration saved! To do a new Scan press \"New Scan\" button otherwise press top-right \"X\" to "
     "close "
     "the page"},
    {2131, "Scan Method"},
    {2132, "M-Bus Wired"},
    {2133, "M-Bus Wireless"},
    {2134, "Mode"},
    {2135, "Radio Channel"},
    {2136, "Port"},
    {2137, "File XML already exists. Do you want to add to this file?"},
    {2138, "Port must be between 0 and 65535"},
    {2139, "Save Node Add. Conf."},
    {2140, "Use Fix C Field"},
    {2141, "Check BCD to int if Variable is BCD"},
    {2142, "Enable Remote Scan (Enlarge TimeOut)"},
};
// The count is taken from the array, so entries added above are counted without editing this line;
// without extern, a namespace-scope const would have internal linkage.
extern const size_t kTexts_Scan_Decode_Count = std::size(kTexts_Scan_Decode);
