// Built-in English texts of the shared table-row routines (1100-1102, 1106, 1108),
// of the question before a window's changes are discarded (1110), of the tables'
// paste (1120-1124), of the check of a value of one line (1130) and of a row
// that shows no number (1131).
#include <iterator>

#include "services/texts/default_texts.h"

extern const DefaultText kTexts_Table_Rows[] = {
    {1100, "Row Already used. Do you want to overwrite the values?"},
    {1101, "Error in the Copy values!!! Copy a valid row before Paste it"},
    {1102, "Error!!! Copy a valid row before Paste it"},
    {1106,
     "The file could not be read completely. Saving replaces it with what this window shows. Do you want to "
     "save?"},
    {1108,
     "Row %d, the last row of the table, is not empty: inserting a row pushes it out of the table and its "
     "values "
     "are lost. Do you want to insert the row?"},
    {1110, "The changes made in this window are not saved. Do you want to close it and discard them?"},
    {1120,
     "Nothing was pasted: the copied text has %d columns, but the table has %d from the selected column to "
     "its last"},
    {1121,
     "Nothing was pasted: the copied text has %d lines, but the table has %d rows from the selected row to "
     "its last"},
    {1122, "Nothing was pasted: the column \"%s\" takes only \"%s\" or \"%s\", not \"%s\" (row %s)"},
    {1123,
     "Nothing was pasted: the column \"%s\" takes at most %s characters, and the value would have %s "
     "(row %s)"},
    {1124,
     "Nothing was pasted: a copied value has %s characters, more than the %s that one paste into a cell "
     "takes (column \"%s\", row %s)"},
    {1130, "!! %s must be one line, without tabs, line breaks or other control characters"},
    {1131, "%d (counted from the top of the table, as this row shows no number)"},
};
extern const size_t kTexts_Table_Rows_Count = std::size(kTexts_Table_Rows);
