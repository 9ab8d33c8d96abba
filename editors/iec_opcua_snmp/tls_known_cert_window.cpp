/*
 * Sets up the single-table editor for known TLS server certificates: one grid of at most ten rows,
 * keyed on the certificate text, with a check box column defaulting to Y, a multi-line certificate
 * column and a mnemonic. The definition goes to Build. The grid pointer, its row heights, its
 * editing options and the button hints are applied in the DeferControls callback. The global
 * pointer is set on construction and cleared on destruction only while it still names this window.
 */
#include "editors/iec_opcua_snmp/tls_known_cert_window.h"

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "services/globals.h"
#include "services/texts/text_ids.h"

namespace tls_known_cert_ids = txt::tls_known_cert;

TFTLS_Server_Known_Cert* FTLS_Server_Known_Cert = nullptr;

namespace {
constexpr int kCertificateRowHeight = 60;
}  // namespace

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FTLS_Server_Known_Cert = this;
  TEditorTable t;
  t.grid = "ESG";
  t.rows = 10;
  // Key column 2 is the Certificate column, the third entry of t.columns below.
  t.keyColumn = 2;
  t.enableColumn = -1;  // nothing is checked
  t.routines = TRowRoutines::Check;
  // Header and hint text ids are offset by column. The number column takes Headers and has no
  // hint, so each hint id sits one below its header offset.
  TEditorColumn enable = Editor_Column(tls_known_cert_ids::Headers + 1, tls_known_cert_ids::Hints, "Enable",
                                       50, TColor(11589887));
  enable.look.centred = true;
  enable.checkBox = true;
  enable.showDefault = "Y";
  enable.missing = "Y";
  TEditorColumn certificate = Editor_Column(tls_known_cert_ids::Headers + 2, tls_known_cert_ids::Hints + 1,
                                            "Certificate", 500, TColor(16710368));
  certificate.missing = "";
  certificate.lines = true;  // PEM text
  TEditorColumn mnemonic =
      Editor_Column(tls_known_cert_ids::Headers + 3, tls_known_cert_ids::Hints + 2, "Mnemonic", 160, clWhite);
  mnemonic.missing = "";
  t.columns = {Editor_Column(tls_known_cert_ids::Headers, -1, nullptr, 40), enable, certificate, mnemonic};

  TEditorDef def;
  def.name = "FTLS_Server_Known_Cert";
  def.clientWidth = 800;
  def.clientHeight = 337;
  def.textBlock = tls_known_cert_ids::Caption;
  def.buttonHints = tls_known_cert_ids::Button_Hints;
  def.deleteQuestion = tls_known_cert_ids::Ask_Delete_Row;
  def.projectFile = kFile_TLS_Known_Cert;
  def.root = "TLS_Server_Known_Cert";
  def.focusAtShow = false;
  def.tables.push_back(std::move(t));
  Select_Row_On_Click = true;
  Build(std::move(def));
  DeferControls([this] {
    ESG = Table(0);
    // Rows start 60 pixels tall so several PEM lines show, and goRowSizing lets the user resize
    // them.
    ESG->SetDefaultRowHeight(kCertificateRowHeight);
    ESG->SetFixedRowHeight(22);
    ESG->SetVAlignment(vtaCenter);
    ESG->SetOptions(ESG->Options() + goEditing + goRowSizing);
    for (TFaceButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
      b->SetShowHint(true);
  });
}

TFTLS_Server_Known_Cert::~TFTLS_Server_Known_Cert() {
  if (FTLS_Server_Known_Cert == this) FTLS_Server_Known_Cert = nullptr;
}
