#pragma once
// TFDMXDefVal: the default value (0..255) and mnemonic of every DMX channel;
// the channel count comes from DMX_Num_Channels of ParGen.xml at every show,
// the values are stored in DMX_Default_Values.xml, one Row element a channel.
#include "editors/common/table_editor.h"

class TFDMXDefVal : public TTableEditorWindow {
 public:
  explicit TFDMXDefVal(TComponent* AOwner = nullptr);
  ~TFDMXDefVal() override;

  TFormPart<TExColumnGrid> ECG_DMX_Def_Val{this};
  int Num_Channels = 512;  // of the last show

 protected:
  // The channel count from ParGen.xml and a table of that many rows.
  void Show_Values() override;
};

// DMX_Num_Channels of the ParGen.xml at `path`: 512 when the file, the
// element or a number is missing; false with the parser's message (and 512)
// for a file that cannot be read.
bool Read_DMX_Channels(const std::string& path, int& channels, std::string& error);

extern TFDMXDefVal* FDMXDefVal;
