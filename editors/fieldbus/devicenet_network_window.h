#pragma once
// TFDNet: the DeviceNet slaves of the gateway ("DeviceNet Network"), up to 64
// with node ID and input and output byte counts; stored in DNETM_Net.xml,
// which the byte-offset window reads too.
#include "editors/common/table_editor.h"

class TFDNet : public TTableEditorWindow {
 public:
  explicit TFDNet(TComponent* AOwner = nullptr);
  TFormPart<TExColumnGrid> ESG{this};
};
