// Built-in English texts of the known TLS server certificates window (block 5100).
#include <iterator>

#include "services/texts/default_texts.h"

// Ids match txt::tls_known_cert, which names only the first id of each run. There are six button
// captions at 5102 and their hints in the same order at 5108, then four headers at 5114 and hints
// at 5118 for the Enable, Certificate and Mnemonic columns; N has none. 5121 ends in a space ahead
// of the row number.
extern const DefaultText kTexts_TLS_Known_Cert[] = {
    {5100, "Definition the list of Known Certificates"},
    {5101, "Definition the list of Known Certificates"},
    {5102, "OK"},
    {5103, "Cancel"},
    {5104, "Delete Row"},
    {5105, "Insert Row"},
    {5106, "Copy Row"},
    {5107, "Paste Row"},
    {5108, "Confirm and save the TLS Certificates List"},
    {5109, "Exit without save the TLS Certificates List"},
    {5110, "Delete the selected Row in the table"},
    {5111, "Insert a Row in the Table"},
    {5112, "Copy all Fields of the Selected Row"},
    {5113, "Paste the Copied Fields in the Selected Row"},
    {5114, "N"},
    {5115, "Enable"},
    {5116, "Certificate"},
    {5117, "Mnemonic"},
    {5118, "Enable/Disable the Row with TLS Certificate"},
    {5119, "Insert the TLS Certificate"},
    {5120, "Insert a Description of TLS Certificate"},
    {5121, "Are you sure to delete the Row number "},
};
// The count follows the array at compile time.
extern const size_t kTexts_TLS_Known_Cert_Count = std::size(kTexts_TLS_Known_Cert);
