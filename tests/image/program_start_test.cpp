// The program's start with every library's windows in place.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/address_routines.h"
#include "app/main_window.h"
#include "platform/core/program_folder.h"
#include "platform/ui/test_hooks.h"
#include "program/program_windows.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/support/temp_dir.h"

namespace {

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    plat::SetProgramFolder(dir.path());
    Install_Program_Windows();
  }
  void TearDown() override {
    Release_All_Windows();
    Update_Hooks = {};
    plat::ClearProgramFolder();
  }
  TempDir dir;
};

TEST_F(ProgramStart, EveryWindowOnceAndReTexted) {
  plat::MessageBoxRecorder boxes;
  Create_All_Windows();
  EXPECT_TRUE(boxes.Calls.empty());
  ASSERT_EQ(Application->Forms().size(), size_t(kWindowCount));
  for (int i = 0; i < kWindowCount; ++i)
    EXPECT_EQ(Application->Forms()[size_t(i)], Window(TWindowId(i))) << Window_Class_Name(TWindowId(i));
  EXPECT_EQ(Application->MainForm(), FVitraneFirmWare);
  for (TWindowId real : {wFAbout, wFSoftOptions, wFParGen, wFBoot, wFLoRa_Set_Access, wFMQTT_Set_Topic,
                         wFTopicTemplate, wFSetAccess, wFModbus_TCP_Master_Set_Access,
                         wFS7_Protocol_Set_Access, wFKNXAccess, wFSNMPManagerAccess, wFSNMP_Trap_Access,
                         wFScanDecode, wFInsertKeyWireless, wFScanModbusStart, wFModbusStartAdd_SD})
    EXPECT_EQ(dynamic_cast<TPlaceholderForm*>(Window(real)), nullptr) << Window_Class_Name(real);
  EXPECT_TRUE(Update_Hooks.Compile_Configuration && Update_Hooks.Save_Bin_Files &&
              Update_Hooks.Set_Boot_Form_Type);
  FVitraneFirmWare->Change_Language();
  EXPECT_EQ(FVitraneFirmWare->L_Begin->Caption(), Lang_Texts[0]);
}

// Windows not shown at start (the family's table editors and other windows
// not opened in this product, the Update Device window, the about box) make
// their controls at first need: the title is there at once, and the first
// look at a control finds the window as creation left it; a language change
// re-texts them like every window.
TEST_F(ProgramStart, WindowsNotShownAtStartMakeTheirControlsAtFirstNeed) {
  Create_All_Windows();
  auto* knx = Window_As<TTableEditorWindow>(wFKNXAccess);
  ASSERT_NE(knx, nullptr);
  EXPECT_FALSE(knx->ControlsMade());
  EXPECT_EQ(knx->ComponentCount(), 0);
  EXPECT_EQ(knx->Caption(), Lang_Text(txt::knx_access::Caption));
  EXPECT_EQ(knx->L_SW_Code->Caption(), "KT52M18");
  EXPECT_TRUE(knx->ControlsMade());
  EXPECT_EQ(knx->L_SW_Desc->Caption(), Lang_Text(txt::knx_access::Caption + 1));
  EXPECT_EQ(knx->Table(0)->Name, "ECG_KNX_in_Write");
  EXPECT_EQ(knx->Table(0), static_cast<TExColumnGrid*>(Window_As<TFKNXAccess>(wFKNXAccess)->ECG_KNX_in_Write));
  int tableEditors = 0;
  for (int i = 0; i < kWindowCount; ++i) {
    const auto id = TWindowId(i);
    if (id == wFKNXAccess || !Window_As<TTableEditorWindow>(id)) continue;
    ++tableEditors;
    EXPECT_FALSE(Window(id)->ControlsMade()) << Window_Class_Name(id);
  }
  EXPECT_EQ(tableEditors, 22);
  // So do these windows of the family and the Update Device window and about box.
  for (TWindowId id : {wFOPC_UA_Add_Server, wFOPC_UA_Client_Access, wFIEC_61850_Access, wFDefOffset, wFMeter_Bus,
                       wFParGen, wFScanDecode, wFBoot, wFAbout})
    EXPECT_FALSE(Window(id)->ControlsMade()) << Window_Class_Name(id);
  Lang_Texts[size_t(txt::knx_access::Caption) + 1] = "KNX tables";
  FVitraneFirmWare->Change_Language();
  EXPECT_EQ(knx->L_SW_Desc->Caption(), "KNX tables");
  EXPECT_EQ(Window_As<TFBACnetAccess>(wFBACnetAccess)->Btn_Import_CSV->Left(), 488);
}

TEST_F(ProgramStart, TheHiddenScanButtonOpensTheScanWindowOnTheProjectsNetworkFile) {
  Create_All_Windows();
  App_State.Project_Dir = dir.path().string();
  Set_Project_Files();
  auto* scan = Window_As<TFScanDecode>(wFScanDecode);
  ASSERT_NE(scan, nullptr);
  scan->Form_Type = 1;
  std::vector<std::string> shown;
  plat::ModalFormHook forms([&](TForm& f) {
    shown.push_back(f.Name);
    return mrCancel;
  });
  FVitraneFirmWare->Btn_Click(FVitraneFirmWare->Protocol_Button("Btn_ScanDecode"));
  EXPECT_EQ(shown, std::vector<std::string>{"FScanDecode"});
  EXPECT_EQ(scan->FileName_MBus, App_State.Project_File_Paths[kFile_M_Bus]);
  EXPECT_EQ(scan->XML_Code_Dev, Get_XML_Code_Dev());
  EXPECT_EQ(scan->Form_Type, 0);
}

}  // namespace
