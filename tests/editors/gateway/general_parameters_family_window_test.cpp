// The family's other panels in the general-parameters window: created hidden
// with their contents, re-texted on a language change, and worked with keys
// and the mouse once another model's order step has shown them.
#include <gtest/gtest.h>

#include "editors/gateway/general_parameters_window.h"
#include "platform/gfx/keys.h"
#include "platform/ui/category_panels.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

// Drives the real TFParGen window. The program code KT52M18 and the ParGen file path inside a
// temporary directory are both set before the window is created.
class ParGenFamilyWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_File_Paths[kFile_ParGen] = (dir_ / "ParGen.xml").string();
    form_ = std::make_unique<TFParGen>();
    form_->DoCreate();
  }
  // The window is destroyed first, then the default texts are reloaded, so Lang_Texts edits made
  // in one test do not reach the next.
  void TearDown() override {
    form_.reset();
    Load_Default_Texts();
  }
  // The hook runs once the window is modal. It flushes pending events, runs act with the window
  // up, and returns mrCancel so ShowModal comes back.
  void Show(const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm&) {
      ProcessEvents();
      act();
      return mrCancel;
    });
    form_->ShowModal();
  }
  // Looks up a control by name and type and records a non-fatal failure when none matches.
  template <class T>
  T* C(const std::string& name) {
    T* c = form_->Ctl<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  int PanelHeight(const char* name) { return form_->Panel(name)->Height(); }
  // Puts the MQTT will flag in without a re-layout, so that the MQTT panel's
  // height tells whether the next event re-laid out the window.
  void ArmWillFlag(bool on) {
    // The MQTT panel reads 292 after a layout with the flag off and 404 after one with it on,
    // which the option tests use as a re-layout probe.
    GeneralParameters p = form_->Values();
    p.MQTT_WillFlag = on;
    form_->SetValues(p);
  }

  TempDir dir_;
  std::unique_ptr<TFParGen> form_;
};

TEST_F(ParGenFamilyWindowTest, FamilyPanelsStartHiddenWithTheirContents) {
  Show([&] {
    int shown = 0;
    for (const ParGenPanel& p : form_->Design().panels) shown += form_->Panel(p.name)->Visible();
    // At creation only 52M18's six panels show: the two lead panels plus MQTT, Ethernet, TLS and
    // NTP. Every family panel is hidden.
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(form_->Panel("CP_WiFi")->Caption(), "6. Wi-Fi");
    EXPECT_EQ(C<TComboBox>("CB_MBus_Parity")->Text(), "EVEN");
    EXPECT_EQ(C<TComboBox>("CB_CANopen_Baudrate")->Text(), "1000K");
    EXPECT_EQ(C<TComboBox>("CB_MBus_OnWire_Present")->Text(), "Not Present");
    EXPECT_EQ(C<TEdit>("E_PROFINET_NByte_In")->Text(), "1438");
    EXPECT_EQ(C<TEdit>("E_BACnet_IP_Master_Port")->Text(), "502");
    EXPECT_EQ(C<TEdit>("E_SNMP_Agent_GAT3")->Text(), "0");
    EXPECT_EQ(C<TEdit>("E_PROFINET_NameStation")->CharCase(), ecLowerCase);
    // The VLAN takes digits only; editing keys still work.
    TEdit* vlan = C<TEdit>("E_IEC61850_Client_VLAN");
    vlan->SetFocus();
    vlan->SelectAll();
    // Typing "1a2-3 " keeps only 123, and the backspace removes the 3, leaving 12.
    SimType(vlan, "1a2-3 ");
    SimKey(vlan, VK_BACK);
    EXPECT_EQ(vlan->Text(), "12");
    EXPECT_FALSE(C<TComboBox>("CB_KNX_Type")->Enabled());
    EXPECT_FALSE(C<TEdit>("E_EtherNetIP_Master_Port")->Enabled());
    EXPECT_FALSE(C<TCheckBox>("CB_TLS_Server_Enable")->Checked());
    EXPECT_EQ(C<TCheckBox>("CB_SNMP_Agent_Version2")->Caption(), "2");
    EXPECT_EQ(C<TControl>("L_ModbusSlave_Serial")->Caption(), "Serial");
    EXPECT_EQ(C<TControl>("L_OPC_UA_Client_SM")->Caption(), "SubNet Mask");
    EXPECT_EQ(C<TControl>("E_S7_Protocol_GAT4")->Hint(), "Insert Fourth byte of Default Gateway");
  });
}

TEST_F(ParGenFamilyWindowTest, ALanguageChangeReTextsThePanelsAndResetsTheirListsWithoutReLayout) {
  Show([&] {
    // The 52M56 order step shows the M-Bus panel. The down key moves Present to item 1, and the
    // re-layout then grows the panel to 207.
    ASSERT_TRUE(form_->Order_TAB_Panels_Of("52M56"));
    auto* present = C<TComboBox>("CB_MBus_OnWire_Present");
    present->SetFocus();
    SimKey(present, VK_DOWN);
    EXPECT_EQ(present->Text(), "Present");
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M56"));
    EXPECT_EQ(PanelHeight("CP_MBus"), 207);
    EXPECT_TRUE(C<TControl>("CB_MBus_SelectCField")->Visible());
    C<TComboBox>("CB_WiFi_Channel")->SetItemIndex(5);

    // TearDown restores these overwritten entries. Ids 632 to 635 feed the M-Bus present label,
    // its items and its hint, 2654 feeds the Wi-Fi channel's first item, and 2870 feeds the SNMP
    // user label.
    Lang_Texts[632] = "M-Bus am Draht";
    Lang_Texts[633] = "Nicht vorhanden";
    Lang_Texts[634] = "Vorhanden";
    Lang_Texts[635] = "Ist ein M-Bus angeschlossen?";
    Lang_Texts[2654] = "Automatisch";
    Lang_Texts[2870] = "Benutzer";
    // Set_Lang refills each list and puts it back at item 0. Present loses its choice, the channel
    // drops from 5 to its first item, and Secure Type lands on Unsecured.
    form_->Set_Lang();
    EXPECT_EQ(C<TControl>("L_MBus_OnWire_Present")->Caption(), "M-Bus am Draht");
    EXPECT_EQ(present->Hint(), "Ist ein M-Bus angeschlossen?");
    EXPECT_EQ(present->Items().Count(), 2);
    EXPECT_EQ(present->ItemIndex(), 0);
    EXPECT_EQ(present->Text(), "Nicht vorhanden");
    EXPECT_EQ(C<TComboBox>("CB_WiFi_Channel")->Text(), "Automatisch");
    EXPECT_EQ(C<TComboBox>("CB_WiFi_Type")->ItemIndex(), 0);
    EXPECT_EQ(C<TComboBox>("CB_WiFi_Secure_Type")->Text(), "Unsecured");
    EXPECT_EQ(C<TControl>("L_SNMP_Agent_User")->Caption(), "Benutzer");
    // The rows stay shown until the next re-layout.
    EXPECT_TRUE(C<TControl>("CB_MBus_SelectCField")->Visible());
    EXPECT_EQ(PanelHeight("CP_MBus"), 207);
    // Only the explicit re-layout acts on Present being back at item 0, hiding the row and
    // returning the height to 67.
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M56"));
    EXPECT_FALSE(C<TControl>("CB_MBus_SelectCField")->Visible());
    EXPECT_EQ(PanelHeight("CP_MBus"), 67);
  });
}

TEST_F(ParGenFamilyWindowTest, TheirOptionsRunTheReLayoutAndOtherControlsDoNot) {
  // This model's re-layout shows in the MQTT panel's height.
  auto mqtt = [&] { return form_->Design().Panel("CP_MQTT")->height; };
  Show([&] {
    form_->SetClientHeight(1200);  // the user's size: every row in sight
    ASSERT_TRUE(form_->Order_TAB_Panels_Of("52M56"));
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M56"));
    EXPECT_FALSE(form_->Panel("CP_MQTT")->Visible());
    EXPECT_FALSE(C<TControl>("CB_MBus_Baud")->Visible());
    // Setting the flag alone leaves MQTT at 292. The Present change then runs the window's own
    // 52M18 layout, which picks the flag up as 404 but leaves the M-Bus rows hidden until the
    // 52M56 layout runs.
    ArmWillFlag(true);
    EXPECT_EQ(mqtt(), 292);
    auto* present = C<TComboBox>("CB_MBus_OnWire_Present");
    present->SetFocus();
    SimKey(present, VK_DOWN);
    EXPECT_EQ(mqtt(), 404);  // the re-layout ran
    // ... and it is this model's: the family's panels stay as they were.
    EXPECT_FALSE(C<TControl>("CB_MBus_Baud")->Visible());
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M56"));
    EXPECT_TRUE(C<TControl>("CB_MBus_Baud")->Visible());

    // With the flag off, the clicks on FixCField and Baud leave MQTT at 404, which shows they
    // start no re-layout.
    ArmWillFlag(false);
    auto* fix = C<TCheckBox>("CB_MBus_FixCField");
    SimClick(fix, 5, 5);
    EXPECT_TRUE(fix->Checked());
    auto* baud = C<TComboBox>("CB_MBus_Baud");
    baud->SetFocus();
    SimKey(baud, VK_DOWN);
    EXPECT_EQ(baud->ItemIndex(), 1);
    EXPECT_EQ(mqtt(), 404);  // no re-layout

    ASSERT_TRUE(form_->Order_TAB_Panels_Of("52M15"));
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M15"));
    EXPECT_FALSE(form_->Panel("CP_MBus")->Visible());
    // Ticking TLS enable re-lays out with the flag now off, so MQTT falls back to 292. The
    // explicit 52M15 layout then gives the TLS panel 205.
    auto* tls = C<TCheckBox>("CB_TLS_Server_Enable");
    SimClick(tls, 5, 5);
    EXPECT_TRUE(tls->Checked());
    EXPECT_EQ(mqtt(), 292);  // re-laid out
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M15"));
    EXPECT_EQ(PanelHeight("CP_TLS_Server"), 205);
    EXPECT_EQ(form_->Panel("CP_NTP")->Caption(), "5. NTP (Network Time Protocol)");
  });
}

TEST_F(ParGenFamilyWindowTest, ABacnetModelShowsItsEthernetPanelWithMstp) {
  Show([&] {
    form_->SetClientHeight(1200);
    ASSERT_TRUE(form_->Order_TAB_Panels_Of("52M62"));
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M62"));
    EXPECT_EQ(form_->Panel("CP_BACnet_Slave")->Caption(), "3. BACnet Slave");
    EXPECT_FALSE(form_->Panel("CP_Ethernet")->Visible());
    EXPECT_EQ(PanelHeight("CP_BACnet_Slave"), 261);
    auto* type = C<TComboBox>("CB_BACnet_Slave_Type");
    type->SetFocus();
    // The down key picks MS/TP, and the next layout shows Ethernet and grows the slave panel to
    // 317, with the description in row 10.
    SimKey(type, VK_DOWN);
    EXPECT_EQ(type->Text(), "BACnet MS/TP");
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M62"));
    EXPECT_TRUE(form_->Panel("CP_Ethernet")->Visible());
    EXPECT_EQ(form_->Panel("CP_Ethernet")->Caption(), "4. Ethernet");
    EXPECT_EQ(PanelHeight("CP_BACnet_Slave"), 317);
    EXPECT_EQ(C<TControl>("CB_BACnet_Slave_Desc_32_Chars")->Top(), 264);
    EXPECT_FALSE(C<TControl>("E_BACnet_IP_Slave_IP1")->Visible());

    // Version 3 of the SNMP agent is one of the options that re-lay out.
    ASSERT_TRUE(form_->Order_TAB_Panels_Of("52M33"));
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M33"));
    // With the flag armed, a Version1 click keeps MQTT at 292 while a Version3 click reaches 404.
    // Level 0 then shows two rows at 291, as in the form-level test.
    ArmWillFlag(true);
    SimClick(C<TCheckBox>("CB_SNMP_Agent_Version1"), 5, 5);
    EXPECT_EQ(form_->Design().Panel("CP_MQTT")->height, 292);
    SimClick(C<TCheckBox>("CB_SNMP_Agent_Version3"), 5, 5);
    EXPECT_EQ(form_->Design().Panel("CP_MQTT")->height, 404);
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M33"));
    EXPECT_EQ(PanelHeight("CP_SNMP_Agent"), 291);
    EXPECT_TRUE(C<TControl>("E_SNMP_Agent_User")->Visible());
  });
}

TEST_F(ParGenFamilyWindowTest, ADotTypedInAFamilyOctetIsDroppedAndTheFocusStays) {
  Show([&] {
    ASSERT_TRUE(form_->Order_TAB_Panels_Of("52M09"));
    ASSERT_TRUE(form_->RePosition_Objects_Of("52M09"));
    EXPECT_EQ(form_->Panel("CP_PROFINET")->Caption(), "3. PROFINET");
    EXPECT_EQ(PanelHeight("CP_PROFINET"), 234);
    auto* ip1 = C<TEdit>("E_PROFINET_IP1");
    ip1->SetFocus();
    ip1->SelectAll();
    // With all selected, "10." leaves 10. GAT4 has no selection, so its 5 survives the typed dot,
    // and both edits keep the focus.
    SimType(ip1, "10.");
    EXPECT_EQ(ip1->Text(), "10");
    EXPECT_TRUE(ip1->Focused());
    auto* gat4 = C<TEdit>("E_PROFINET_GAT4");
    gat4->SetFocus();
    SimType(gat4, ".");
    EXPECT_EQ(gat4->Text(), "5");
    EXPECT_TRUE(gat4->Focused());
  });
}

}  // namespace
