// The grid's settings files: the work is in grid_visual_props and the
// model's print_settings_file.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/grid_visual_props.h"
#include "controls/grid/model/print_settings_file.h"

// The result and the error message come from SaveGridVisualProps as they are; this member adds no
// check of its own.
bool TExStringGrid::SaveVisualProps(const std::string& FileName, std::string& error) {
  return SaveGridVisualProps(*this, FileName, error);
}

bool TExStringGrid::LoadVisualProps(const std::string& FileName, std::string& error) {
  return LoadGridVisualProps(*this, FileName, error);
}

bool TExStringGrid::SavePrintSettings(const std::string& Key, const std::string& Section,
                                      std::string& error) {
  // Both print-settings members act on the grid's PrintSettings() object and pass Key and Section
  // on unchanged.
  return SavePrintSettingsSection(PrintSettings(), Key, Section, error);
}

bool TExStringGrid::LoadPrintSettings(const std::string& Key, const std::string& Section,
                                      std::string& error) {
  return LoadPrintSettingsSection(PrintSettings(), Key, Section, error);
}
