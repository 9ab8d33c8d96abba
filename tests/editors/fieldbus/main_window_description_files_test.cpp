// The main window's description-file routines with the writers the program
// installs: the file asked for, its name, the question before replacing one,
// and the file written for the open project.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "controls/buttons/face_button.h"
#include "editors/fieldbus/profinet_file_name_dialog.h"
#include "platform/gfx/keys.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/program_windows.h"

namespace {

using V = std::vector<std::string>;

// The fixture takes the program's main window from its global and presses protocol buttons by
// name. It answers file dialogs and message boxes through recorders.
class MainWindowDescriptionFiles : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    main_ = FVitraneFirmWare;
    ASSERT_NE(main_, nullptr);
  }
  // What a protocol button of the main window does (they are hidden in this
  // model, so no click reaches them).
  void Press(const char* button) {
    // An unknown button name fails the test here instead of crashing later.
    TFaceButton* b = main_->Protocol_Button(button);
    ASSERT_NE(b, nullptr) << button;
    main_->Btn_Click(b);
  }
  // Answers every save dialog with `answer` (relative to the project), or
  // Cancel while `choose` is off, and keeps what they were asked.
  struct SaveDialogs {
    std::filesystem::path dir = {};
    std::string answer = {};
    bool choose = true;
    std::vector<plat::FileDialogCall> calls = {};
    plat::FileDialogHook hook{[this](const plat::FileDialogCall& c, std::string& name) {
      calls.push_back(c);
      name = (dir / answer).string();
      return choose;
    }};
  };

  TFVitraneFirmWare* main_ = nullptr;
};

// An ending of ".csv" in any letter case is kept. Anything else gets ".csv" appended: "Plant.txt"
// becomes "Plant.txt.csv", "csv" becomes "csv.csv" and "" becomes ".csv".
TEST_F(MainWindowDescriptionFiles, EdeFileNameGetsItsEndingUnlessItHasOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"Plant.Csv", "Plant.Csv"}, {"Plant.txt", "Plant.txt.csv"},
      {"Plant", "Plant.csv"},     {"a.CSV", "a.CSV"},
      {"csv", "csv.csv"},         {"", ".csv"}};
  for (const auto& [chosen, name] : cases)
    EXPECT_EQ(TFVitraneFirmWare::EDE_File_Name(chosen), name) << chosen;

  SaveDialogs dialogs{dir.path()};
  plat::MessageBoxRecorder boxes;
  for (const auto& [chosen, name] :
       {std::pair{"Plant.Csv", "Plant.Csv"}, std::pair{"Plant.txt", "Plant.txt.csv"},
        std::pair{"Plant", "Plant.csv"}}) {
    dialogs.answer = chosen;
    Press("Btn_BACnet_EDE_File");
    const std::string text = Read(dir / name);
    EXPECT_NE(text.find("PROJECT_NAME"), std::string::npos) << name << ": " << text.substr(0, 200);
  }
  // No file is written under the name as chosen when an ending was added.
  EXPECT_FALSE(std::filesystem::exists(dir / "Plant.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Plant"));
  EXPECT_TRUE(boxes.Calls.empty());
  ASSERT_EQ(dialogs.calls.size(), 3u);
  EXPECT_TRUE(dialogs.calls[0].Save);
  EXPECT_EQ(dialogs.calls[0].Filter, "CSV (MS-DOS) (*.csv)|*.csv");
  // Every save dialog opens in the project directory.
  EXPECT_EQ(dialogs.calls[0].InitialDir, dir.path().string());
}

TEST_F(MainWindowDescriptionFiles, AnExistingEdeFileIsReplacedOnlyAfterYes) {
  SaveDialogs dialogs{dir.path(), "Plant"};
  const std::filesystem::path file = dir / "Plant.csv";
  std::string err;
  ASSERT_TRUE(plat::WriteFileAtomic(file, "old", err));
  // The answers are used in order: No, then Cancel keep the old file, and Yes replaces it.
  plat::MessageBoxRecorder boxes({mrNo, mrCancel, mrYes});
  Press("Btn_BACnet_EDE_File");
  Press("Btn_BACnet_EDE_File");
  EXPECT_EQ(Read(file), "old");
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[0].Text, "File already exists! Do you want to replace the file?");
  EXPECT_EQ(boxes.Calls[0].Type, mtConfirmation);
  EXPECT_EQ(boxes.Calls[0].Buttons, mbYesNoCancel);
  Press("Btn_BACnet_EDE_File");
  EXPECT_NE(Read(file), "old");
  EXPECT_EQ(boxes.Calls.size(), 3u);

  // A cancelled save dialog asks and writes nothing.
  dialogs.choose = false;
  dialogs.answer = "Other";
  Press("Btn_BACnet_EDE_File");
  EXPECT_FALSE(std::filesystem::exists(dir / "Other.csv"));
  EXPECT_EQ(boxes.Calls.size(), 3u);

  // A project file that cannot be read is reported and nothing is written.
  Write(kFile_ParGen, "<ParGen><broken");
  dialogs.choose = true;
  Press("Btn_BACnet_EDE_File");
  EXPECT_FALSE(std::filesystem::exists(dir / "Other.csv"));
  ASSERT_EQ(boxes.Calls.size(), 4u);
  EXPECT_EQ(boxes.Calls[3].Type, mtError);
}

// An EDS file is overwritten without a question, unlike the EDE file. A cancelled dialog writes
// nothing.
TEST_F(MainWindowDescriptionFiles, EdsFileIsWrittenWhereChosenAndReplacedWithoutAQuestion) {
  SaveDialogs dialogs{dir.path(), "Node"};
  plat::MessageBoxRecorder boxes;
  Press("Btn_CANopen_EDS");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].Filter, "Electronic Data Sheet (*.eds)|*.eds");
  EXPECT_EQ(dialogs.calls[0].DefaultExt, "*.eds");
  EXPECT_EQ(dialogs.calls[0].InitialDir, dir.path().string());
  const std::string first = Read(dir / "Node.eds");
  EXPECT_NE(first.find("[FileInfo]"), std::string::npos) << first.substr(0, 200);
  std::string err;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "Node.eds", "old", err));
  Press("Btn_CANopen_EDS");
  EXPECT_NE(Read(dir / "Node.eds").find("[FileInfo]"), std::string::npos);
  EXPECT_TRUE(boxes.Calls.empty());
  dialogs.choose = false;
  dialogs.answer = "None";
  Press("Btn_CANopen_EDS");
  EXPECT_FALSE(std::filesystem::exists(dir / "None.eds"));
}

TEST_F(MainWindowDescriptionFiles, ProfinetAsksForTheNameThenTheFolder) {
  auto* names = Window_As<TFProfinetFileName>(wFProfinetFileName);
  ASSERT_NE(names, nullptr);
  std::filesystem::create_directory(dir / "out");
  SaveDialogs dialogs{dir.path(), "out/any.xml"};
  plat::MessageBoxRecorder boxes;
  bool ok = true;
  // The hook types a name and clicks OK or Cancel. The click decides what follows, since the hook
  // always returns mrCancel.
  plat::ModalFormHook hook([&](TForm& f) {
    EXPECT_EQ(&f, names);
    ProcessEvents();
    names->E_XML_User->SetFocus();
    SimType(names->E_XML_User, "Line1");
    SimClick(ok ? names->Btn_OK : names->Btn_Cancel, 5, 5);
    return mrCancel;
  });
  Press("Btn_PROFINET_XML");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  const std::string name = names->Name_File_XML;
  EXPECT_EQ(name.rfind("GSDML-V2.25-Varnel-_Line1-", 0), 0u) << name;
  // The name built from the typed text is offered as the save dialog's file name. The file is
  // written under the folder part of the answer.
  EXPECT_EQ(dialogs.calls[0].FileName, name);
  EXPECT_NE(Read(dir / "out" / name).find("DNS_CompatibleName"), std::string::npos);
  EXPECT_TRUE(boxes.Calls.empty());

  ok = false;  // Cancel in the name dialog asks for no folder
  Press("Btn_PROFINET_XML");
  // The count stays at 1, so Cancel led to no save dialog.
  EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST_F(MainWindowDescriptionFiles, GsdButtonRunsTheWriterAndNoWriterActsWithoutAProject) {
  SaveDialogs dialogs{dir.path(), "Slave"};
  plat::MessageBoxRecorder boxes;
  // The project parameters give the GSD writer byte counts. The written file must be something
  // other than "(none)".
  Write(kFile_ParGen,
        "<ParGen><PROFINET_NB_IN>8</PROFINET_NB_IN><PROFINET_NB_OUT>8</PROFINET_NB_OUT></ParGen>");
  Press("Btn_PROFIBUS_GSD");
  EXPECT_NE(Read(dir / "Slave.gsd"), "(none)");
  EXPECT_TRUE(boxes.Calls.empty());

  // Without a project directory, each of the four buttons shows one message and none of them opens
  // a save dialog. The first message is language text 18.
  App_State.Project_Dir.clear();
  Set_Project_Files();
  for (const char* b : {"Btn_BACnet_EDE_File", "Btn_CANopen_EDS", "Btn_PROFINET_XML", "Btn_PROFIBUS_GSD"})
    Press(b);
  EXPECT_EQ(dialogs.calls.size(), 1u);
  ASSERT_EQ(boxes.Calls.size(), 4u);
  EXPECT_EQ(boxes.Calls[0].Text, Lang_Text(18));
}

TEST_F(MainWindowDescriptionFiles, BacnetTypeOfTheProjectParameters) {
  EXPECT_EQ(main_->Get_Type_BACnet(), 0);  // no ParGen.xml
  // Only a number directly under the root counts. A leading space is allowed, while text, an empty
  // element, another element or a nested one give 0.
  const std::pair<const char*, int> cases[] = {{"<BACnet_Type>1</BACnet_Type>", 1},
                                               {"<BACnet_Type> 1</BACnet_Type>", 1},
                                               {"<BACnet_Type>MS/TP</BACnet_Type>", 0},
                                               {"<BACnet_Type></BACnet_Type>", 0},
                                               {"<Other>1</Other>", 0},
                                               {"<X><BACnet_Type>1</BACnet_Type></X>", 0}};
  for (const auto& [elements, type] : cases) {
    Write(kFile_ParGen, std::string("<ParGen>") + elements + "</ParGen>");
    EXPECT_EQ(main_->Get_Type_BACnet(), type) << elements;
  }
  // A root that is never closed gives 0, as if there were no file.
  Write(kFile_ParGen, "<ParGen><BACnet_Type>1</BACnet_Type>");  // damaged
  EXPECT_EQ(main_->Get_Type_BACnet(), 0);
}

}  // namespace
