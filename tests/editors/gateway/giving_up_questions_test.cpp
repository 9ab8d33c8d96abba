// The program's own questions whose Yes gives up stored data keep it when the
// user presses Enter out of habit, or Escape, in the real box: No is their
// default button and their Escape answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/windows.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/common/table_form.h"
#include "editors/fieldbus/can_receive_window.h"
#include "editors/gateway/general_parameters_window.h"
#include "platform/ui/stdctrls.h"
#include "services/texts/text_ids.h"
#include "tests/support/program_windows.h"

namespace {

using GivingUpQuestions = ProgramWindowsTest;

TFaceButton* OkOf(TForm* f) {
  if (auto* t = dynamic_cast<TTableEditorForm*>(f)) return t->Btn_OK.get();
  if (auto* d = dynamic_cast<TDialogFrameForm*>(f)) return d->Btn_OK.get();
  if (auto* p = dynamic_cast<TFParGen*>(f)) return p->Btn_OK;
  return nullptr;
}

// The key pressed in the message box that shows next, as a user presses it;
// Text becomes the box's text.
void PressInTheNextBox(uint16_t key, std::string& Text) {
  QTimer::singleShot(0, [key, &Text] {
    QMessageBox* box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      return box && IsExposed(box);
    }));
    Text = box->text().toStdString();
    SimKey(box, key, 0, key == VK_RETURN ? U'\r' : U'\x1b');
  });
}

}  // namespace

TEST_F(GivingUpQuestions, EnterOrEscapeKeepsWhatIsStored) {
  const std::string okNet = "<DNET_Net><row ID=\"3\" NB_IN=\"3\" NB_OUT=\"0\" Mnemonic=\"\"/></DNET_Net>";
  const std::string parGen = "<ParGen><LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>Fixed</LoRa_FPort></ParGen>";
  enum class Asked { ReplaceUnreadFile, InsertDropsLastRow };
  struct Case {
    Asked question;
    TWindowId window;
    // The files of the project, the first the one at stake.
    std::vector<std::pair<int, std::string>> files;
  };
  const Case cases[] = {
      {Asked::ReplaceUnreadFile, wFParGen, {{kFile_ParGen, "<Par_Gen><Eth_Conn_Device_Name>B</Par_Gen>"}}},
      {Asked::ReplaceUnreadFile,
       wFLoRa_Set_Access,
       {{kFile_LoRaWAN_SetAccess, "<Rules><LoRaWAN_Uplink><row StartByte=\"1\"/>"}, {kFile_ParGen, parGen}}},
      {Asked::ReplaceUnreadFile, wFMQTT_Set_Topic, {{kFile_MQTT_Set_Topic, "<MQTT_Set_Topic><MQTT_Publish>"}}},
      {Asked::ReplaceUnreadFile, wFReceiveCAN, {{kFile_CAN_Rec_Frames, "<Receive_Frames><row COBID=\"1\""}}},
      {Asked::ReplaceUnreadFile,
       wFDefOffset,
       {{kFile_DNETM_DefOff, "<Define_Offset><Nodo_DNET>"}, {kFile_DNETM_Net, okNet}}},
      {Asked::ReplaceUnreadFile, wFIEC_61850_Access, {{kFile_IEC_61850_Client, "<IEC61850_Client><Device"}}},
      {Asked::ReplaceUnreadFile, wFOPC_UA_Client_Access, {{kFile_OPC_UA_Client, "<OPC_UA_Client><Server"}}},
      {Asked::InsertDropsLastRow, wFReceiveCAN, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Window_Class_Name(c.window)) + (c.question == Asked::InsertDropsLastRow ? " insert" : " OK"));
    for (const auto& [file, text] : c.files) Write(file, text);
    TForm* f = Window(c.window);
    ASSERT_NE(f, nullptr);
    // The damaged file's report as the window shows; the question is the real box.
    std::optional<plat::MessageBoxRecorder> showing(std::in_place);
    Show(*f, [&] {
      showing.reset();
      plat::MessageBoxHandler keep = plat::SetUnhookedMessageBoxHandler(nullptr);
      TExColumnGrid* g = nullptr;
      // The defaults a damaged file leaves need a poll time the check takes.
      if (auto* p = dynamic_cast<TFParGen*>(f)) p->Ctl<TEdit>("E_NTP_Poll_Time")->SetText("5");
      if (c.question == Asked::InsertDropsLastRow) {
        g = static_cast<TTableEditorForm*>(f)->ActiveTable();
        g->SetCells(crCobID, g->RowCount() - 1, "7");
        g->SetCells(crCobID, 1, "1");
        g->SetRow(1);
      }
      // What the question puts at stake.
      const auto stored = [&] {
        if (!g) return Read(c.files.front().first);
        return g->Cells(crCobID, 1) + "|" + g->Cells(crCobID, 2) + "|" + g->Cells(crCobID, g->RowCount() - 1);
      };
      const std::string before = stored();
      const std::string question =
          g ? Lang_Text_Numbers(txt::table_rows::Ask_Insert_Drops_Last_Row, {g->RowCount() - 1})
            : App_State.Project_File_Paths[size_t(c.files.front().first)] + "\n\n" +
                  Lang_Text(txt::table_rows::Ask_Replace_Unread_File);
      for (const uint16_t key : {uint16_t(VK_RETURN), uint16_t(VK_ESCAPE)}) {
        SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Escape");
        std::string asked;
        PressInTheNextBox(key, asked);
        SimClick(g ? static_cast<TTableEditorForm*>(f)->Btn_InsRow.get() : OkOf(f), 5, 5);
        ProcessEvents();
        EXPECT_EQ(asked, question);
        EXPECT_EQ(f->ModalResult(), mrNone);
        EXPECT_EQ(stored(), before);
      }
      plat::SetUnhookedMessageBoxHandler(keep);
    });
  }
}
