// The known TLS server certificates: real check boxes whose states the file
// keeps as "Y"/"N", the list ending at the first empty certificate, and the
// row buttons moving the states with the texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/iec_opcua_snmp/tls_known_cert_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/project_window.h"

namespace {

using V = std::vector<std::string>;

class TLSKnownCert : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    f.DoCreate();
  }
  void Write(const std::string& text) { ProjectWindowTest::Write(kFile_TLS_Known_Cert, text); }
  std::string Read() { return ProjectWindowTest::Read(kFile_TLS_Known_Cert); }
  int Show(const std::function<void()>& act) { return ProjectWindowTest::Show(f, act); }
  // Per row "+" ticked, "-" unticked, then the certificate.
  V Rows() {
    V v;
    for (int r = 1; r < f.ESG->RowCount(); ++r) {
      bool state = false;
      EXPECT_TRUE(f.ESG->GetCheckBoxState(1, r, state)) << r;
      EXPECT_EQ(f.ESG->Cells(1, r), "") << r;
      v.push_back((state ? "+" : "-") + f.ESG->Cells(2, r));
    }
    return v;
  }

  TFTLS_Server_Known_Cert f;
};

const char* const kFile =
    "<TLS_Server_Known_Cert>\n"
    "  <row Enable=\"N\" Certificate=\"-----BEGIN CERTIFICATE-----&#10;MIIB&#10;-----END CERTIFICATE-----\" "
    "Mnemonic=\"plant A\" />\n"
    "  <row Enable=\"Y\" Certificate=\" b \" Mnemonic=\"\" />\n"
    "</TLS_Server_Known_Cert>\n"
    "<!--SW_VERSION = 1.000-->\n";

}  // namespace

TEST_F(TLSKnownCert, CheckBoxStatesRoundTripThroughTheFile) {
  Write(kFile);
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.Caption(), "Definition the list of Known Certificates");
              EXPECT_EQ(f.ESG->RowCount(), 11);
              EXPECT_EQ(f.ESG->ColCount(), 4);
              EXPECT_EQ(f.ESG->RowHeights(3), 60);
              EXPECT_TRUE(f.ESG->Options().Contains(goRowSizing));
              EXPECT_EQ(f.ESG->Cells(2, 0), "Certificate");
              EXPECT_EQ(f.ESG->Cells(0, 10), "10");
              EXPECT_TRUE(f.Btn_PasteRow->ShowHint());
              EXPECT_EQ(f.Btn_PasteRow->Hint(), "Paste the Copied Fields in the Selected Row");
              const V rows = Rows();
              EXPECT_EQ(rows[0], "------BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----");
              EXPECT_EQ(rows[1], "+ b ");
              EXPECT_EQ(rows[2], "+");
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_EQ(Read(), kFile);

  // Any stored text but "N", and none at all, ticks the box; twelve rows fill ten.
  std::string twelve = "<x><row Enable=\"n\" Certificate=\"c1\"/><row Certificate=\"c2\"/>";
  for (int i = 3; i <= 12; ++i) twelve += "<row Enable=\"N\" Certificate=\"c" + std::to_string(i) + "\"/>";
  Write(twelve + "</x>");
  Show([&] {
    EXPECT_EQ(Rows(), (V{"+c1", "+c2", "-c3", "-c4", "-c5", "-c6", "-c7", "-c8", "-c9", "-c10"}));
    SimClick(f.Btn_OK, 5, 5);
  });
  const std::string saved = Read();
  EXPECT_NE(saved.find("<row Enable=\"Y\" Certificate=\"c1\" Mnemonic=\"\" />"), std::string::npos);
  EXPECT_NE(saved.find("<row Enable=\"N\" Certificate=\"c10\" Mnemonic=\"\" />"), std::string::npos);
  EXPECT_EQ(saved.find("c11"), std::string::npos);
}

TEST_F(TLSKnownCert, TheListEndsAtTheFirstEmptyCertificateAndNothingIsChecked) {
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(Rows(), V(10, "+"));
              f.ESG->SetCells(2, 1, "a");
              f.ESG->SetCells(2, 2, "   ");
              f.ESG->SetCells(2, 3, "c");
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_EQ(Read(),
            "<TLS_Server_Known_Cert>\n  <row Enable=\"Y\" Certificate=\"a\" Mnemonic=\"\" />\n"
            "</TLS_Server_Known_Cert>\n<!--SW_VERSION = 1.000-->\n");
}

TEST_F(TLSKnownCert, MouseKeysAndRowButtonsMoveTheStatesWithTheTexts) {
  plat::MessageBoxRecorder boxes({mrYes, mrYes});
  EXPECT_EQ(Show([&] {
              TExColumnGrid* g = f.ESG;
              Click(g, 2, 1);
              SimType(g, "first");
              SimKey(g, VK_RETURN);
              Click(g, 1, 1);  // untick
              Click(g, 2, 2);
              SimType(g, "second");
              SimKey(g, VK_RETURN);
              EXPECT_EQ(Rows()[0], "-first");
              // Copy row 1 over row 3: its state comes along.
              Click(g, 2, 1);
              SimClick(f.Btn_CopyRow, 5, 5);
              Click(g, 2, 3);
              SimClick(f.Btn_PasteRow, 5, 5);
              EXPECT_EQ(Rows()[2], "-first");
              // Insert on the last row empties it and ticks it, once the user agrees to lose it.
              g->SetCells(2, 10, "ten");
              g->SetCheckBoxState(1, 10, false);
              g->SetRow(10);
              SimClick(f.Btn_InsRow, 5, 5);
              EXPECT_EQ(Rows()[9], "+");
              // Delete row 1: the rows move up with their states; the last row is ticked and empty.
              g->SetRow(1);  // back into view: the rows are high
              Click(g, 2, 1);
              SimClick(f.Btn_DelRow, 5, 5);
              EXPECT_EQ(Rows(), (V{"+second", "-first", "+", "+", "+", "+", "+", "+", "+", "+"}));
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_EQ(boxes.Texts(), (V{Lang_Text_Numbers(1108, {10}), "Are you sure to delete the Row number 1"}));
  EXPECT_EQ(Read(),
            "<TLS_Server_Known_Cert>\n  <row Enable=\"Y\" Certificate=\"second\" Mnemonic=\"\" />\n"
            "  <row Enable=\"N\" Certificate=\"first\" Mnemonic=\"\" />\n"
            "</TLS_Server_Known_Cert>\n<!--SW_VERSION = 1.000-->\n");
  // The emptied last row can be written into at the next show.
  Show([&] {
    EXPECT_FALSE(f.ESG->ReadOnly(2, 10));
    f.ESG->SetRow(10);
    Click(f.ESG, 2, 10);
    SimType(f.ESG, "z");
    SimKey(f.ESG, VK_RETURN);
    EXPECT_EQ(f.ESG->Cells(2, 10), "z");
  });
}
