// The title texts of the rule, topic and template windows (kept apart from the
// table tests: the standard controls and the grid are not used together here).
#include <gtest/gtest.h>

#include "editors/gateway/lorawan_rules_window.h"
#include "editors/gateway/mqtt_topics_window.h"
#include "editors/gateway/topic_template_window.h"
#include "platform/ui/richedit.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"

TEST(RuleWindowTexts, TitlesAndTheTemplateEditorsModes) {
  Reset_Globals();
  Load_Default_Texts();
  App_State.Program_Code = "KT52M18";
  TFLoRa_Set_Access lora;
  lora.DoCreate();
  EXPECT_EQ(lora.L_SW_Code->Caption(), "KT52M18");
  EXPECT_EQ(lora.L_SW_Desc->Caption(), "LoRaWAN Uplink and Downlink Rules");
  TFMQTT_Set_Topic mqtt;
  mqtt.DoCreate();
  EXPECT_EQ(mqtt.L_SW_Code->Caption(), "KT52M18");
  EXPECT_EQ(mqtt.Caption(), "MQTT Set Topic");

  TFTopicTemplate t;
  t.DoCreate();
  EXPECT_EQ(t.Caption(), "Set Topic");
  EXPECT_EQ(t.L_List_Keywords->Caption(), "List of keywords");
  for (int mode : {1, 0}) {
    t.TopicTemplate = mode;
    t.SetTemplateText("line 1\nline 2");
    plat::ModalFormHook hook([&](TForm&) {
      EXPECT_EQ(t.Caption(), mode ? "Set Template" : "Set Topic");
      EXPECT_EQ(t.L_SW_Desc->Caption(), mode ? "Set Template" : "Set Topic");
      EXPECT_EQ(t.RE_TopicTemplate->Text(), "line 1\nline 2");
      return mrOk;
    });
    EXPECT_EQ(t.ShowModal(), mrOk);
  }
  Reset_Globals();
}
