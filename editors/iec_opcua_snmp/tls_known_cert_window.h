#pragma once
// TFTLS_Server_Known_Cert: up to ten TLS server certificates the gateway
// accepts from IEC 61850 servers, each with a real check box (its state kept
// by the grid) and a description; stored in TLS_Known_Cert.xml. Nothing is
// checked.
#include "editors/common/table_editor.h"

class TFTLS_Server_Known_Cert : public TTableEditorWindow {
 public:
  explicit TFTLS_Server_Known_Cert(TComponent* AOwner = nullptr);
  ~TFTLS_Server_Known_Cert() override;

  TFormPart<TExColumnGrid> ESG{this};
};

extern TFTLS_Server_Known_Cert* FTLS_Server_Known_Cert;
