#pragma once
// The BACnet engineering units (numbers 0..236 of the standard's
// enumeration) by name, and the 23 categories the unit picker offers them in.
#include <string>
#include <vector>

constexpr int kUnitCount = 237;

// The name of a unit number; "unknown" outside 0..236.
std::string Desc_Unit(int Num_Unit);

struct TUnitCategory {
  const char* name;
  std::vector<int> units;  // in list order
};
const std::vector<TUnitCategory>& Unit_Categories();

// The text a category's list shows for a unit: its name, except for three
// entries that the list words differently.
std::string Unit_List_Text(int Num_Unit);
