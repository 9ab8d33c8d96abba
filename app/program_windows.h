#pragma once
// Connects the windows and routines of the libraries above app (the editors
// and the device image) to the window list of app/windows.h. Included only by
// the program entry, the benchmarks and the start-up tests, which link every
// library: one line per window or routine.
#include "app/windows.h"
#include "editors/fieldbus/can_receive_window.h"
#include "editors/gateway/general_parameters_window.h"
#include "editors/gateway/lorawan_rules_window.h"
#include "editors/gateway/mqtt_topics_window.h"
#include "editors/gateway/topic_template_window.h"
#include "image/update_road.h"

inline void Install_Program_Windows() {
  Set_Window_Factory(wFParGen, Form_Factory<TFParGen>());
  Set_Window_Factory(wFLoRa_Set_Access, Form_Factory<TFLoRa_Set_Access>());
  Set_Window_Factory(wFMQTT_Set_Topic, Form_Factory<TFMQTT_Set_Topic>());
  Set_Window_Factory(wFTopicTemplate, Form_Factory<TFTopicTemplate>());
  Set_Window_Factory(wFReceiveCAN, Form_Factory<TFReceiveCAN>());
  Install_Device_Update();  // the update window and the compile of Update Device
}
