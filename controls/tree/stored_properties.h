#pragma once
// The properties a form description keeps of a tree, as name/value pairs of
// text: sets as "[a, b]", collections as "<item Name = Value ... end ...>"
// with quoted texts.
#include <string>
#include <utility>
#include <vector>

using TStoredProperties = std::vector<std::pair<std::string, std::string>>;

// "[a, b]" into its names; false when the value is no set.
bool ReadStoredSet(const std::string& Value, std::vector<std::string>& Names);
std::string WriteStoredSet(const std::vector<std::string>& Names);

// A collection whose items are each a list of stored properties.
std::string WriteStoredCollection(const std::vector<TStoredProperties>& Items);
// The whole text is read before anything is returned: false with the reason
// when it is not a collection or ends early.
bool ReadStoredCollection(const std::string& Text, std::vector<TStoredProperties>& Items, std::string& Error);
