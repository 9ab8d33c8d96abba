/*
 * Builds the DeviceNet slave editor as one 64-row table keyed on column 1, the ID, with no enable
 * column. Every attribute is required on reading, and the rules bound the ID and the two byte
 * counts.
 */
#include "editors/fieldbus/devicenet_network_window.h"

#include "controls/grid/column_grid.h"
#include "services/globals.h"
#include "services/texts/text_ids.h"

namespace devicenet_network_ids = txt::devicenet_network;

TFDNet::TFDNet(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  TEditorTable t;
  t.grid = "ESG";
  t.rows = 64;
  t.keyColumn = 1;
  t.trimKey = false;
  t.enableColumn = -1;
  t.insertWithEnable = false;
  t.columns = {
      Editor_Column(devicenet_network_ids::Headers, -1, nullptr, 45),
      Editor_Column(devicenet_network_ids::Headers + 1, devicenet_network_ids::Hints, "ID", 100),
      Editor_Column(devicenet_network_ids::Headers + 2, devicenet_network_ids::Hints + 1, "NB_IN", 100),
      Editor_Column(devicenet_network_ids::Headers + 3, devicenet_network_ids::Hints + 2, "NB_OUT", 100),
      Editor_Column(devicenet_network_ids::Headers + 4, devicenet_network_ids::Hints + 3, "Mnemonic", 375)};
  // Every attribute must be there: a row without one ends the load.
  for (size_t c = 1; c < t.columns.size(); ++c) t.columns[c].required = true;
  // IDs 0 .. 63 match the 64 rows. Byte counts up to 65535 fit the uint16_t fields TFDefOffset
  // reads them into.
  t.rules = {Range_Rule(1, 0, 63, devicenet_network_ids::Msg_ID),
             Range_Rule(2, 0, 65535, devicenet_network_ids::Msg_Byte_In),
             Range_Rule(3, 0, 65535, devicenet_network_ids::Msg_Byte_Out)};
  TEditorDef def;
  def.name = "FDNet";
  def.clientWidth = 745;
  def.textBlock = devicenet_network_ids::Caption;
  def.buttonHints = devicenet_network_ids::Button_Hints;
  def.errorRow = devicenet_network_ids::Msg_Error_Row;
  def.deleteQuestion = devicenet_network_ids::Ask_Delete_Row;
  def.projectFile = kFile_DNETM_Net;
  def.root = "DNET_Net";
  def.tables.push_back(std::move(t));
  // Set before Build, as in the CANopen windows.
  Select_Row_On_Click = true;
  Build(std::move(def));
  // The grid exists only once the controls are made, hence the deferred binding.
  DeferControls([this] {
    ESG = Table(0);
  });
}
