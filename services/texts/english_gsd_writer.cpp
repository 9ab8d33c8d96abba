// Built-in English texts of the PROFIBUS GSD writer (1103-1104).
#include <iterator>

#include "services/texts/default_texts.h"

extern const DefaultText kTexts_GSD_Writer[] = {
    {1103, "File already exists! Do you want to overwrite the file?"},
    {1104, "Error! Please set the Set Communication Parameter before to create the GSD file"},
};
extern const size_t kTexts_GSD_Writer_Count = std::size(kTexts_GSD_Writer);
