// Built-in English texts of the payload template editor (5300-5399).
#include <iterator>

#include "services/texts/default_texts.h"

// Ids match txt::topic_template: 5300 and 5302 are the caption and description for a topic, and
// 5301 and 5303 are those for a template.
extern const DefaultText kTexts_TopicTemplate[] = {
    {5300, "Set Topic"},
    {5301, "Set Template"},
    {5302, "Set Topic"},
    {5303, "Set Template"},
    {5304, "List of keywords"},
    {5305, "Keyword"},
    {5306, "Description of Keyword"},
    {5307, "OK"},
    {5308, "Cancel"},
};
extern const size_t kTexts_TopicTemplate_Count = std::size(kTexts_TopicTemplate);
