// Built-in English texts of the description-file writers (1105, 1107).
#include <iterator>

#include "services/texts/default_texts.h"

// extern gives this namespace-scope const array external linkage, so default_texts.cpp can reach
// it; text 1107 ends in a space so that appended text follows directly.
extern const DefaultText kTexts_Description_Writers[] = {
    {1105, "File already exists. Do you want to overwrite?"},
    {1107,
     "Error!! The MIB file can publish at most 256 enabled rows of each table. Too many enabled rows in "},
};
// Named with the _Count suffix that KT_TEXT_BLOCK pairs with the array.
extern const size_t kTexts_Description_Writers_Count = std::size(kTexts_Description_Writers);
