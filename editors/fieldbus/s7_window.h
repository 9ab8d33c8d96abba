#pragma once
// TFS7_Protocol_Set_Access: the S7 access tables ("S7comm Access"): read
// rules that poll one item of an S7 PLC into the data array and write rules
// that write one from it, each PLC named by its IPv4 address, port, type,
// rack and slot; stored in S7_Protocol.xml. The device keeps at most 10 PLC
// connections, which the check counts.
#include <cstdint>
#include <string>
#include <vector>

#include "editors/common/table_editor.h"

// Columns of both tables up to Poll Time.
enum TS7Col {
  s7Enable = 1,
  s7PLC_Address,
  s7PLC_Port,
  s7PLC_Type,
  s7Rack,
  s7Slot,
  s7Data_Type,
  s7Data_Identifier,
  s7DB_Number,
  s7PLC_Area,
  s7PLC_Add,
  s7PLC_Bit,
  s7PollTime
};
// Then the read table's and the write table's own.
enum TS7ReadCol { s7rPosition = 14, s7rBit, s7rSwap, s7rSwapWord, s7rMnemonic };
enum TS7WriteCol { s7wOnChange = 14, s7wOnCMD, s7wPosition, s7wBit, s7wSwap, s7wSwapWord, s7wMnemonic };

// A connection slot of the check: a PLC's address bytes in written order and
// its port; IP1 -1 marks a free slot.
struct TIPPort {
  int32_t IP1 = -1, IP2 = -1, IP3 = -1, IP4 = -1, Port = -1;
};

class TFS7_Protocol_Set_Access : public TTableEditorWindow {
 public:
  explicit TFS7_Protocol_Set_Access(TComponent* AOwner = nullptr);
  ~TFS7_Protocol_Set_Access() override;

  TFormPart<TExColumnGrid> ECG_S7_Read{this};
  TFormPart<TExColumnGrid> ECG_S7_Write{this};
  TFormPart<TTabSheet> TS_S7_Read{this};
  TFormPart<TTabSheet> TS_S7_Write{this};
  // Data-array positions the read and the write table may address.
  int NByte_IN = 1500;
  int NByte_OUT = 1500;
  // The connection slots of the running check (10 while it runs).
  std::vector<TIPPort> array_ip_Port;

  bool Do_Copy_In_Read() const { return Do_Copy[0]; }
  bool Do_Copy_In_Write() const { return Do_Copy[1]; }
  const std::vector<std::string>& Hint_S7_Set_Access_Read() const { return Hints[0]; }
  const std::vector<std::string>& Hint_S7_Set_Access_Write() const { return Hints[1]; }

  // Starts with 10 free connection slots, then checks both tables.
  bool Controllo_dati() override;
  // The slot of the PLC at b1.b2.b3.b4 and port p: the one it holds already
  // or the first free one (taken); -1 when all 10 hold other PLCs.
  int Check_IP_Port(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, int p);

 protected:
  // The read sheet active, the limits and the position lists.
  void Show_Values() override;
};

extern TFS7_Protocol_Set_Access* FS7_Protocol_Set_Access;
