#pragma once
// TFSNMPManagerAccess: the requests the gateway sends as an SNMP manager
// ("Set SNMP Manager Access"), one row per request with the agent's address,
// the SNMP version with its community or version-3 user and security, the
// object identifier, type, mode, sending events and the value's place in the
// internal data array; stored in SNMP_Manager.xml.
#include "editors/common/table_editor.h"

// Columns of ECG_SNMP.
enum TSnmpManagerCol {
  smNumber,
  smEnable,
  smIP,
  smVersion,
  smCommunity,
  smOID,
  smType,
  smMode,
  smOnChange,
  smOnCMD,
  smOnTimer,
  smTime,
  smPosition,
  smNumBytes,
  smConversion,
  smCancel,
  smUser,
  smAuthPass,
  smPrivPass,
  smSecurityLevel,
  smAuthMode,
  smPrivMode,
  smMnemonic,
  smCount
};

class TFSNMPManagerAccess : public TTableEditorWindow {
 public:
  explicit TFSNMPManagerAccess(TComponent* AOwner = nullptr);
  ~TFSNMPManagerAccess() override;

  TFormPart<TExColumnGrid> ECG_SNMP{this};

 protected:
  // The Position list "0" .. "1439".
  void Show_Values() override;
};

extern TFSNMPManagerAccess* FSNMPManagerAccess;

// The characters the device keeps for the requests' texts, which may not
// exceed 47104: 1, plus for every enabled row before the first empty IP
// Address its OID, and its User and passwords (version 3, each by the
// security level) or its Community Name (versions 1 and 2), each non-empty
// one with its length + 1.
int64_t SNMP_Manager_Text_Total(const TExColumnGrid& g, const TEditorTable& t);
