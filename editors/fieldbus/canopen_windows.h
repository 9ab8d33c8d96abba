#pragma once
// The CANopen tables of the gateway, each a receive or read table `sga` and a
// transmit or write table `sgb` on two tab sheets:
// - TFSet_PDO_Access: the process data objects (COB-ID, data bytes and the
//   data-array position of each byte), stored in PDO_CANopen.xml;
// - TFSet_SDO_Client_Access: the SDO requests the gateway sends to other
//   devices, stored in SDO_Client_CANopen.xml;
// - TFSet_SDO_Server_Access: the objects the gateway offers as SDO server,
//   stored in SDO_Server_CANopen.xml.
// The EDS writer (eds_writer.h) reads the PDO and the SDO server files.
#include "editors/common/table_editor.h"

class TTabSheet;

class TCanopenTableWindow : public TTableEditorWindow {
 public:
  TFormPart<TExColumnGrid> sga{this};
  TFormPart<TExColumnGrid> sgb{this};
  // Data-array positions the two tables may address, set at every show.
  int PROFINET_NByte_IN = 1500;
  int PROFINET_NByte_OUT = 1500;

 protected:
  using TTableEditorWindow::TTableEditorWindow;
  // Finishes the window from its two tables: keys trimmed, no enable column,
  // every attribute required on reading, Insert Row without "Y", a click in
  // the numbering column selects the row, the focus stays where it is.
  // Button hints stand at block + 8.
  void Build_Canopen(const char* name, int width, int block, int errorRow, int deleteQuestion, int file,
                     const char* root, TEditorTable a, TEditorTable b);
  // The limits, and the first sheet comes to the front.
  void Show_Values() override;
};

class TFSet_PDO_Access : public TCanopenTableWindow {
 public:
  explicit TFSet_PDO_Access(TComponent* AOwner = nullptr);
  TFormPart<TTabSheet> TS_Receive_PDO{this};
  TFormPart<TTabSheet> TS_Transmit_PDO{this};
};

class TFSet_SDO_Client_Access : public TCanopenTableWindow {
 public:
  explicit TFSet_SDO_Client_Access(TComponent* AOwner = nullptr);
  TFormPart<TTabSheet> TS_SDO_Read{this};
  TFormPart<TTabSheet> TS_SDO_Write{this};
};

class TFSet_SDO_Server_Access : public TCanopenTableWindow {
 public:
  explicit TFSet_SDO_Server_Access(TComponent* AOwner = nullptr);
  TFormPart<TTabSheet> TS_SDO_Read{this};
  TFormPart<TTabSheet> TS_SDO_Write{this};
};
