#pragma once
// TFModbus_TCP_Master_Set_Access: the Modbus TCP master access tables ("Set
// Modbus TCP Master Access"), the twin of TFSetAccess whose rules name each
// slave by its IPv4 address and TCP port besides its slave ID; stored in
// ModbusTCPM_SetAccess.xml.
#include <string>

#include "editors/modbus_bacnet/modbus_tables.h"

class TFModbus_TCP_Master_Set_Access : public TModbusAccessWindow {
 public:
  explicit TFModbus_TCP_Master_Set_Access(TComponent* AOwner = nullptr);
  ~TFModbus_TCP_Master_Set_Access() override;

  void Set_Lang() override;
  // True when the text is NOT a valid IPv4 address: four parts, each an
  // integer 0..255 read untrimmed (a fifth part spoils the fourth).
  bool Check_IP_Address(const std::string& IP_Address) const;
};

extern TFModbus_TCP_Master_Set_Access* FModbus_TCP_Master_Set_Access;
