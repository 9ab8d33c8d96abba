// Built-in English texts of the OPC UA server variable table (block 5800).
#include <iterator>

#include "services/texts/default_texts.h"

// extern lets default_texts.cpp reach this const array. Text 5827 takes the row and then the upper
// bound: Lang_Text_Numbers with {3, 99} gives "Error row 3!! Position Must be Between 0 and 99".
// Text 5828 takes one number, and Fill_Places drops any extra number. Text 5831 has no
// placeholder, so the row number is appended after its trailing space.
extern const DefaultText kTexts_OPC_UA_Server_Access[] = {
    {5800, "Definition of OPC UA Server Variables"},
    {5801, "Definition of OPC UA Server Variables"},
    {5802, "OK"},
    {5803, "Cancel"},
    {5804, "Delete Row"},
    {5805, "Insert Row"},
    {5806, "Copy Row"},
    {5807, "Paste Row"},
    {5808, "Confirm and save the SNMP Trap List"},
    {5809, "Exit without save the SNMP Trap List"},
    {5810, "Delete the selected Row in the table"},
    {5811, "Insert a Row in the Table"},
    {5812, "Copy all Fields of the Selected Row"},
    {5813, "Paste the Copied Fields in the Selected Row"},
    {5814, "N"},
    {5815, "Enable"},
    {5816, "Type"},
    {5817, "Position"},
    {5818, "Length"},
    {5819, "Name"},
    {5820, "Mnemonic"},
    {5821, "Enable/Disable the OPC UA Server Variable"},
    {5822, "Select the Type of OPC UA Server Variable"},
    {5823, "Insert the Internal array Position of OPC UA Server Variable"},
    {5824, "Insert the Dimension in byte of OPC UA Server Variable"},
    {5825, "Insert the Name of OPC UA Server Variable"},
    {5826, "Insert a Description of OPC UA Server Variable"},
    {5827, "Error row %d!! Position Must be Between 0 and %d"},
    {5828, "Are you sure to delete the Row number %d"},
    {5829, "R/W"},
    {5830, "Select the access of Var, Read Only or Read/Write for OPC UA Server Variable"},
    // Ahead of the row number of a value of one line that holds a control character.
    {5831, "Error row "},
};
// The entry count that DefaultTextBlocks pairs with the array by the _Count suffix.
extern const size_t kTexts_OPC_UA_Server_Access_Count = std::size(kTexts_OPC_UA_Server_Access);
