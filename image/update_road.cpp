/*
 * Connects the device-image compile and the update window to the main window. One static
 * TDevice_Image is shared: the compile hook fills it and the bin-file hook writes from it.
 * Open_Project_Context builds both hooks' context from App_State each time they run, so they
 * always see the current project. The Form_Type hook reaches the window only when it is a TFBoot.
 */
#include "image/update_road.h"

#include "app/windows.h"
#include "image/image_messages.h"
#include "image/update_window.h"
#include "services/globals.h"

#include <memory>

namespace {

image::TDevice_Image& deviceImage() {
  // Created on first use and kept for the process. The compile hook, the bin-file hook and
  // Last_Device_Image all share this one image.
  static std::unique_ptr<image::TDevice_Image> img = std::make_unique<image::TDevice_Image>();
  return *img;
}

}  // namespace

const image::TDevice_Image& Last_Device_Image() { return deviceImage(); }

image::TCompile_Context Open_Project_Context() {
  image::TCompile_Context ctx = image::TCompile_Context::For_Project(App_State.Project_Dir);
  // With no project open, the context stays as For_Project made it from the empty folder, without
  // project file paths.
  if (!App_State.Project_Dir.empty()) {
    ctx.ParGen_File = App_State.Project_File_Paths[kFile_ParGen];
    ctx.LoRaWAN_File = App_State.Project_File_Paths[kFile_LoRaWAN_SetAccess];
    ctx.MQTT_File = App_State.Project_File_Paths[kFile_MQTT_Set_Topic];
  }
  return ctx;
}

void Install_Device_Update() {
  Set_Window_Factory(wFBoot, Form_Factory<TFBoot>());
  Update_Hooks.Compile_Configuration = [](std::string& error) {
    // An update program left running past its wait may still be sending the
    // bank files: they stay as they are until it ends.
    if (FBoot && FBoot->Program_Running()) FBoot->Program_TimerTimer(nullptr);
    // Checked a second time because the poll above may have found that the program ended, clearing
    // it.
    if (FBoot && FBoot->Program_Running()) {
      error = Lang_Text(image::kMsg_Update_Program_Still_Running);
      return false;
    }
    // error is always overwritten, with an empty or non-empty message.
    const image::TImage_Result r = image::Compile_Configuration(Open_Project_Context(), deviceImage());
    error = r.Message;
    return r.Ok;
  };
  Update_Hooks.Save_Bin_Files = [](std::string& error) {
    const image::TImage_Result r = image::Save_Bin_Files(Open_Project_Context(), deviceImage());
    error = r.Message;
    return r.Ok;
  };
  Update_Hooks.Set_Boot_Form_Type = [](TForm* f, int t) {
    // A form that is not a TFBoot is left unchanged.
    if (auto* boot = dynamic_cast<TFBoot*>(f)) boot->Form_Type = t;
  };
}
