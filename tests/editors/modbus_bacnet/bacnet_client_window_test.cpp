// The BACnet client tables: the check's rules and messages, the address
// column by BACnet type, the file, and the import of EDE files through the
// import dialog driven by clicks and keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/modbus_bacnet/bacnet_client_window.h"
#include "editors/modbus_bacnet/bacnet_ede_import.h"
#include "editors/modbus_bacnet/bacnet_ede_writer.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/screen.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/editors/modbus_bacnet/bacnet_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using V = std::vector<std::string>;

class BACnetClient : public ::testing::Test {
 protected:
  // Each test starts from reset globals and the default texts, in a fresh temporary project whose
  // ParGen.xml sets the BACnet type to "0". The window object is created once here. A test may
  // rewrite the type later, and the next Show reads it, as TheAddressColumnFollowsTheBACnetType
  // relies on.
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_Dir = dir.path().string();
    Set_Project_Files();
    Type("0");
    f.DoCreate();
  }
  // Resets the globals again, so App_State changes made by a test do not reach the next one, such
  // as EDE_Import_Dir or enable_jump_field_tables.
  void TearDown() override { Reset_Globals(); }
  // ASSERT_TRUE in a void helper returns only from the helper, so a failed write prints err but
  // the calling test keeps running.
  void Write(const std::filesystem::path& path, const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(path, text, err)) << err;
  }
  // Writes a ParGen.xml holding only the master type. In the tests, "0" titles the address column
  // IP Address, "1" titles it Slave ID, and "2" hides it.
  void Type(const std::string& type) {
    Write(dir / "ParGen.xml", "<ParGen><BACnet_Master_Type>" + type + "</BACnet_Master_Type></ParGen>");
  }
  // Gives "(none)" when the access file cannot be read. That is the case while OK has been refused
  // and nothing was ever saved, so tests compare against "(none)" to prove nothing was written.
  std::string Read() {
    std::string text, err;
    return plat::ReadFileBytes(dir / "BACnet_Master_Access.xml", text, err, plat::read_limit::Project)
               ? text
               : "(none)";
  }
  // Returns the modal result of the shown window; `act` runs while the window is up.
  int Show(const std::function<void()>& act) { return Show_With(f, act); }
  static void Row(TExColumnGrid* g, int r, const V& cells) { Fill_Row(g, r, cells); }
  // Reads columns from `from` to `to` inclusive. For example, bwChange to bwTimer gives the two
  // cells {"N", "N"}.
  static V Cells(TExColumnGrid* g, int r, int from, int to) {
    V v;
    for (int c = from; c <= to; ++c) v.push_back(g->Cells(c, r));
    return v;
  }
  // The message boxes of OK on the rows given (read rows, then write rows).
  std::vector<std::string> Check(const std::vector<V>& read, const std::vector<V>& write,
                                 int* result = nullptr) {
    // The recorder collects only the boxes raised while it lives, so each Check reports only its
    // own messages.
    plat::MessageBoxRecorder boxes;
    const int r = Show([&] {
      // Data rows start at 1 because row 0 holds the column titles. The read and write tables are
      // filled independently before OK runs the check.
      for (size_t i = 0; i < read.size(); ++i) Row(f.ECG1, int(i) + 1, read[i]);
      for (size_t i = 0; i < write.size(); ++i) Row(f.ECG2, int(i) + 1, write[i]);
      f.Btn_OK->Click();
    });
    // The caller passes `result` only when it also wants the modal result, which is mrCancel when
    // a rule refused and mrOk when all passed.
    if (result) *result = r;
    return boxes.Texts();
  }

  TempDir dir;
  TFBACnetAccess f;
};

// A read row: enable, address, type, instance, property, NByte, En Dest, D Net,
// D Len, D Add, poll time, max err.
V ReadRow(const std::string& type = "Analog Input", const std::string& property = "Present Value (85)",
          const std::string& nbyte = "4") {
  // These defaults pass every read rule (the first case in ReadRulesInTheirOrder expects no box).
  // Index 6 "N" leaves the destination columns 7 to 9 empty without complaint.
  return {"Y", "192.168.0.10", type, "1", property, nbyte, "N", "", "", "", "1000", "0"};
}
V ReadDest(const std::string& net, const std::string& len, const std::string& add) {
  // Sets En Dest to "Y", so the destination network, length and address at indices 7, 8 and 9 are
  // checked.
  V r = ReadRow();
  r[6] = "Y";
  r[7] = net;
  r[8] = len;
  r[9] = add;
  return r;
}
// `r` is taken by value, so the caller's row is untouched and a changed copy comes back.
V with_address(V r, const std::string& address) {
  r[1] = address;
  return r;
}
// A write row: enable, address, type, data type, instance, property,
// priority, NByte, En Dest, D Net, D Len, D Add, change, timer, poll, max err.
V WriteRow(const std::string& type, const std::string& dataType, const std::string& nbyte = "4",
           const std::string& property = "Present Value (85)") {
  // Sixteen cells: priority "0" at index 6, change and timer "N" at 12 and 13, and an empty poll
  // time at 14. The poll time only matters once the timer is set.
  return {"Y", "192.168.0.10", type, dataType, "1", property, "0", nbyte, "N", "", "", "", "N", "N", "", "0"};
}

}  // namespace

TEST_F(BACnetClient, AWriteRowWithTheWrongDataTypeNamesTheExpectedOne) {
  // An Analog Value writes Real, so Unsigned Int is refused, the box names Real, and the refusal
  // leaves no file behind.
  int result = 0;
  EXPECT_EQ(Check({}, {WriteRow("Analog Value", "Unsigned Int")}, &result),
            V{"Error in Write, row 1!! Data Type is not correct. Aspected Data Type is Real"});
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(Read(), "(none)");
}

TEST_F(BACnetClient, ReadRulesInTheirOrder) {
  const std::string row = "Error in Read, row 1";
  struct Case {
    V row;
    std::string message;  // "" passes
  };
  // Replaces one cell of a copy, so a case can break a single rule of an otherwise passing row.
  auto with = [](V r, size_t i, const std::string& v) {
    r[i] = v;
    return r;
  };
  // Each case breaks at most one rule. Object types match by name regardless of case and
  // surrounding spaces, or by number ("200" passes, "1024" does not). The instance range ends at
  // 4294967295, Max Err accepts 65535 but not 65536, and a row whose enable is not exactly "Y" is
  // skipped whatever else it holds.
  const Case cases[] = {
      {ReadRow(), ""},
      {ReadRow("  analog input  "), ""},
      {ReadRow("200"), ""},
      {ReadRow("1024"), "!! Object Type is not correct. Select one from the list"},
      {with(ReadRow(), 1, "192.168.0"), "!! IP Address is not correct"},
      {with(ReadRow(), 1, "300.1.1.1"), "!! IP Address is not correct"},
      {with(ReadRow(), 3, "4294967295"), ""},
      {with(ReadRow(), 3, "4294967296"), "!! Instance must be between 0 and 4294967295"},
      {ReadRow("Analog Input", "600"), ""},
      {ReadRow("Binary Input", "Units (117)"), "!! Property is not correct. Select one from the list"},
      {ReadRow("Accumulator", "Scale (187)"), ""},
      {ReadRow("Analog Input", "Present Value (85)", "256"), "!! NByte must be between 0 and 255"},
      {with(ReadRow(), 10, "100000001"), "!! Poll Time must be between 0 and 100000000 ms"},
      {with(ReadRow(), 11, "65535"), ""},
      {with(ReadRow(), 11, "65536"), "!! Max Err must be between 0 and 655535"},
      {with(with(ReadRow("nonsense"), 0, "y"), 11, "x"), ""},  // not exactly "Y": skipped
      {ReadDest("1", "M3", "10,20,30"), ""},
      {ReadDest("65535", " m3 ", " 10 , 20 , 30 "), ""},
      {ReadDest("0", "1", "0"), "!! Destination Network must be between 1 and 65535"},
      {ReadDest("5", "M3", "10,20"), "!! Destination Address has too few bytes"},
      {ReadDest("5", "M3", "10,20,30,40"), "!! Destination Address has too many bytes"},
      {ReadDest("5", "M3", "10,300,30"), "!! Bytes of Destination Address must be between 0 and 255"},
      {ReadDest("5", "M3", ""), "!! Destination Address has too few bytes"},
      {ReadDest("5", "M9", "1"), "!! Destination Length is Wrong, choose one in List"},
      {ReadDest("5", "M", "1"), "!! Destination Length is Wrong, choose one in List"},
      {ReadDest("5", "", "1"), "!! Destination Length is Wrong, choose one in List"},
      {ReadDest("5", "3", "1"), "!! Destination Lenght must be 1 or 2 or 6"},
      {ReadDest("5", "1", "255"), ""},
      {ReadDest("5", "1", "256"), "!! Destination Address must be between 0 and 255"},
      {ReadDest("5", "2", "0"), "!! Destination Address must be between 1 and 65535"},
      {ReadDest("5", "6", "192.168.0.15:47808"), ""},
      {ReadDest("5", "6", "192.168.0.15"),
       "!! Destination Address must be in correct form, IP Address plus Port (ex. 192.168.0.15:47808)"},
  };
  // The trace prints type, property, destination length and destination address, which tells the
  // failing case apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row[2] + " " + c.row[4] + " " + c.row[8] + " " + c.row[9]);
    int result = 0;
    const std::vector<std::string> boxes = Check({c.row}, {}, &result);
    if (c.message.empty()) {
      // gtest evaluates the streamed text only when the expectation fails, so front() is read only
      // when `boxes` has at least one entry.
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      EXPECT_EQ(result, mrOk);
    } else {
      // The row prefix and the rule's text are joined with no separator, for example "Error in
      // Read, row 1!! NByte must be between 0 and 255".
      EXPECT_EQ(boxes, V{row + c.message});
    }
  }
}

TEST_F(BACnetClient, WriteRulesInTheirOrder) {
  const std::string row = "Error in Write, row 1";
  struct Case {
    V row;
    std::string message;
  };
  // A lowercase "y" timer with an empty poll time leads to the poll time message, so the timer
  // flag is compared regardless of case.
  V timer = WriteRow("Analog Value", "Real");
  timer[13] = "y";
  timer[14] = "";
  // Length M2 with a single byte "1" gives the too-few-bytes message.
  V dest = WriteRow("Analog Value", "Real");
  dest[8] = "Y";
  dest[9] = "7";
  dest[10] = "M2";
  dest[11] = "1";
  // Priority 17 is one past the allowed 0 to 16.
  V priority = WriteRow("Analog Value", "Real");
  priority[6] = "17";
  // Among these cases, an Analog Input cannot be written, and Positive Integer Value names
  // Unsigned Int as its expected type. A Life Safety Point with Enumerated gets the bare data type
  // message. The NByte limit depends on the data type: 1 for Boolean, 4 for Enumerated, 255 for
  // Octet String. A numeric object type "300" with Double and 8 bytes passes.
  const Case cases[] = {
      {WriteRow("Analog Value", "Real"), ""},
      {WriteRow("Analog Input", "Real"), "!! Object Type is not correct. Select one from the list"},
      {WriteRow("Positive Integer Value", "Real"),
       "!! Data Type is not correct. Aspected Data Type is Unsigned Int"},
      {WriteRow("Life Safety Point", "Enumerated"), "!! Data Type is not correct"},
      {WriteRow("Analog Value", "Real", "4", "Units (117)"),
       "!! Property is not correct. Select one from the list"},
      {WriteRow("Analog Value", "Boolean", "1", "600"), ""},
      {WriteRow("Analog Value", "Boolean", "2", "600"), "!! NByte must be between 0 and 1"},
      {WriteRow("Analog Value", "Octet String", "255", "600"), ""},
      {WriteRow("300", "Double", "8"), ""},
      {WriteRow("Binary Value", "Enumerated", "5"), "!! NByte must be between 0 and 4"},
      {priority, "!! Priority must be between 0 and 16"},
      {dest, "!! Destination Address has too few bytes"},
      {timer, "!! Poll Time must be between 0 and 100000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row[2] + " " + c.row[3]);
    // Only the message list is compared here; the modal result of these write cases is not
    // checked.
    const std::vector<std::string> boxes = Check({}, {c.row});
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.empty()) << boxes.front();
    } else {
      EXPECT_EQ(boxes, V{row + c.message});
    }
  }
}

TEST_F(BACnetClient, TheDestinationListRoutineReportsItsOwnMessage) {
  plat::MessageBoxRecorder boxes;
  // The third argument is the row number named in the message, and the fourth picks "Read" (true)
  // or "Write" (false). Only the first and third calls leave a box, in that order.
  EXPECT_FALSE(f.Check_Dest_Add(" 1, 2 ", 2, 4, true));
  EXPECT_TRUE(f.Check_Dest_Add("", 2, 4, true));
  EXPECT_TRUE(f.Check_Dest_Add("1,2,3", 2, 9, false));
  EXPECT_EQ(boxes.Texts(), (V{"Error in Read, row 4!! Destination Address has too few bytes",
                              "Error in Write, row 9!! Destination Address has too many bytes"}));
}

TEST_F(BACnetClient, TheAddressColumnFollowsTheBACnetType) {
  // With type 1 the address is a Slave ID: 254 passes and 255 is refused.
  Type("1");
  EXPECT_EQ(Check({with_address(ReadRow(), "254")}, {}), V{});
  EXPECT_EQ(Check({with_address(ReadRow(), "255")}, {}),
            V{"Error in Read, row 1!! Slave ID must be between 0 and 254"});
  Show([&] {
    EXPECT_EQ(f.ECG1->Cells(brAddress, 0), "Slave ID");
    EXPECT_EQ(f.ECG2->Cells(bwAddress, 0), "Slave ID");
    EXPECT_FALSE(f.ECG1->IsHiddenColumn(brAddress));
  });

  // A type the general parameters never write: no address column, the
  // object type ends the table, and no address rule runs.
  Type("2");
  // Type 2 hides the address column in both tables, together with swap on the read side and
  // conversion on the write side.
  Show([&] {
    EXPECT_EQ(f.App_BACnet_Type, 2);
    EXPECT_TRUE(f.ECG1->IsHiddenColumn(brAddress));
    EXPECT_TRUE(f.ECG2->IsHiddenColumn(bwAddress));
    EXPECT_TRUE(f.ECG1->IsHiddenColumn(brSwap));
    EXPECT_TRUE(f.ECG2->IsHiddenColumn(bwConvertion));
  });
  V noAddress = ReadRow();
  noAddress[1] = "";
  int result = 0;
  // Row 1, with an empty address, raises nothing; only row 2's object type is reported, so no
  // address rule runs under this type.
  EXPECT_EQ(Check({noAddress, with_address(ReadRow("x"), "")}, {}, &result),
            V{"Error in Read, row 2!! Object Type is not correct. Select one from the list"});
  EXPECT_EQ(Check({noAddress}, {}, &result), V{});
  EXPECT_EQ(result, mrOk);
  // The saved row keeps the empty address attribute, followed directly by the object type.
  EXPECT_NE(Read().find("IP_Address_Slave_ID=\"\" Object_Type=\"Analog Input\""), std::string::npos);

  // Switching back to type 0 brings back the address column titled IP Address.
  Type("0");
  Show([&] {
    EXPECT_FALSE(f.ECG1->IsHiddenColumn(brAddress));
    EXPECT_EQ(f.ECG1->Cells(brAddress, 0), "IP Address");
  });
}

TEST_F(BACnetClient, WithoutTheBACnetTypeTheWindowSaysSoAndWorksAsBACnetIP) {
  // Without ParGen.xml the window shows the prompt once and works as type 0.
  std::filesystem::remove(dir / "ParGen.xml");
  {
    // This recorder ends with its block, so the second show's boxes are counted separately.
    plat::MessageBoxRecorder boxes;
    Show([&] { EXPECT_EQ(f.App_BACnet_Type, 0); });
    EXPECT_EQ(boxes.Texts(), V{"Select the BACnet Type in the \"Set Communication\" section"});
  }
  // A ParGen.xml without the BACnet type tag gives the same prompt as a missing file.
  Write(dir / "ParGen.xml", "<ParGen><Other>1</Other></ParGen>");
  plat::MessageBoxRecorder boxes;
  Show([] {});
  EXPECT_EQ(boxes.Texts(), V{"Select the BACnet Type in the \"Set Communication\" section"});
}

TEST_F(BACnetClient, TheFileRoundTripsAndMissingAttributesTakeTheirDefaults) {
  // The file holds a lowercase "y" enable, a mnemonic padded with spaces, an empty write poll time
  // and a trailing comment. Saving with OK must reproduce every byte of it.
  const std::string file =
      "<BACnet_Master_Access>\n"
      "  <BACnet_Read>\n"
      "    <row Enable=\"y\" IP_Address_Slave_ID=\"10.0.0.1\" Object_Type=\"Analog Input\" Instance=\"3\" "
      "Property=\"Present Value (85)\" NumByte=\"4\" Enable_Destination=\"N\" Destination_Network=\"\" "
      "Destination_Length=\"\" Destination_Address=\"\" PollTime=\"1000\" MaxError=\"0\" Position=\"12\" "
      "StartBit=\"0\" Mnemonic=\" T1 \" />\n"
      "  </BACnet_Read>\n"
      "  <BACnet_Write>\n"
      "    <row Enable=\"Y\" IP_Address_Slave_ID=\"10.0.0.2\" Object_Type=\"Analog Value\" "
      "Data_Type=\"Real\" "
      "Instance=\"4\" Property=\"Present Value (85)\" Priority=\"8\" NumByte=\"4\" Enable_Destination=\"Y\" "
      "Destination_Network=\"5\" Destination_Length=\"M2\" Destination_Address=\"1,2\" OnChange=\"Y\" "
      "OnTimer=\"N\" PollTime=\"\" MaxError=\"3\" Position=\"0\" StartBit=\"0\" Mnemonic=\"SP\" />\n"
      "  </BACnet_Write>\n"
      "</BACnet_Master_Access>\n"
      "<!--SW_VERSION = 1.004-->\n";
  Write(dir / "BACnet_Master_Access.xml", file);
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.Caption(), "Set BACnet Access");
              EXPECT_EQ(f.Btn_Import_CSV->Caption(), "Import EDE");
              // Shown on opening: Copy Row hidden, the read page active, 513 rows (the title row
              // plus 512), and 1440 position choices numbered 0 to 1439.
              EXPECT_FALSE(f.Btn_CopyRow->Visible());
              EXPECT_EQ(f.PageControl1->ActivePage(), f.TS_BACnet_Read);
              EXPECT_EQ(f.TS_BACnet_Write->Caption(), "BACnet Write");
              EXPECT_EQ(f.ECG1->RowCount(), 513);
              EXPECT_EQ(f.ECG1->Columns()[brPosition]->ComboItems.size(), 1440u);
              EXPECT_EQ(f.ECG2->Columns()[bwPosition]->ComboItems.back(), "1439");
              EXPECT_EQ(f.ECG1->Cells(brMnemonic, 1), " T1 ");
              // Read row 2 is not in the file, yet its enable shows "Y".
              EXPECT_EQ(f.ECG1->Cells(brEnable, 2), "Y");
              f.Btn_OK->Click();
            }),
            mrOk);
  EXPECT_TRUE(boxes.Calls.empty());
  // OK saved the file unchanged, and the check raised no box.
  EXPECT_EQ(Read(), file);

  // The root element is not BACnet_Master_Access, and the one write row gives only an address, yet
  // that row loads.
  Write(dir / "BACnet_Master_Access.xml",
        "<x><BACnet_Write><row IP_Address_Slave_ID=\"1.2.3.4\"/></BACnet_Write></x>");
  Show([&] {
    // Missing attributes default to enable "Y", En Dest "N", change and timer "N", and empty text
    // elsewhere. The read table, absent from this file, stays empty.
    EXPECT_EQ(Cells(f.ECG2, 1, bwEnable, bwDAdd),
              (V{"Y", "1.2.3.4", "", "", "", "", "", "", "N", "", "", ""}));
    EXPECT_EQ(Cells(f.ECG2, 1, bwChange, bwTimer), (V{"N", "N"}));
    EXPECT_EQ(f.ECG1->Cells(brAddress, 1), "");
  });
}

TEST_F(BACnetClient, TheReadNByteHintGivesTheBytesOfTheProperty) {
  Show([&] {
    // The NByte hint is the byte count of the property for that object type, with the property
    // matched regardless of case. It is empty for a property with no size here, for a numeric
    // property, and for an empty property.
    const std::pair<V, std::string> cases[] = {
        {{"Analog Input", "Present Value (85)"}, "4"},
        {{"Binary Value", "Present Value (85)"}, ""},
        {{"Binary Input", "Present Value (85)"}, "1"},
        {{"Large Analog Value", "present value (85)"}, "8"},
        {{"Accumulator", "PreScale (185)"}, "5"},
        {{"Analog Input", "600"}, ""},
        {{"Analog Input", ""}, ""},
        {{"Multi-State Input", "Units (117)"}, ""},
    };
    for (const auto& [cells, hint] : cases) {
      f.ECG1->SetCells(brObjectType, 1, cells[0]);
      f.ECG1->SetCells(brProperty, 1, cells[1]);
      // Presetting "old" shows that GridHint overwrites the string, even with an empty hint.
      std::string h = "old";
      f.GridHint(f.ECG1, 1, brNByte, h);
      EXPECT_EQ(h, hint) << cells[0] << " " << cells[1];
    }
    std::string h = "old";
    // Row 0 is the title row and gets no hint; the write table's NByte gets none either.
    f.GridHint(f.ECG1, 0, brNByte, h);
    EXPECT_EQ(h, "");
    f.ECG2->SetCells(bwObjectType, 1, "Analog Value");
    f.GridHint(f.ECG2, 1, bwNByte, h);
    EXPECT_EQ(h, "");
  });
}

namespace {

// An EDE file in the standard's layout: a title line, five header lines, the
// column kinds at index 6 and the column titles at index 7.
const char* const kStandardEde =
    "PROJECT_NAME;Plant room;;;;;;;;;;;;;;\r\n"
    "VERSION_OF_REFERENCEFILE;3;;;;;;;;;;;;;;\r\n"
    "TIMESTAMP_OF_LAST_CHANGE;2026-01-01;;;;;;;;;;;;;;\r\n"
    "AUTHOR_OF_LAST_CHANGE;someone;;;;;;;;;;;;;;\r\n"
    "VERSION_OF_LAYOUT;2.2;;;;;;;;;;;;;;\r\n"
    ";;;;;;;;;;;;;;;\r\n"
    "# "
    "mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;optional;optional;"
    "optional;optional;optional;optional;optional\r\n"
    "# keyname;device "
    "obj.-instance;object-name;object-type;object-instance;description;present-value-default;"
    "min-present-value;max-present-value;commandable;supports COV;hi-limit;low-limit;state-text-reference;"
    "unit-code;vendor-specific-address\r\n"
    "AV7;1000;Room Temp;2;7;Temperature;20;0;50;Y;Y;;;;62;;\r\n"
    "BI1;1000;Door;3;1;Door contact;;;;N;N;;;;95;;\r\n"
    "DEV;1000;Device;8;1000;The device;;;;N;N;;;;;;\r\n"
    "\r\n"
    "MSV3;1000;Mode;19;3;Operating mode;1;1;4;Y;N;;;;;;\r\n";

}  // namespace

// Import holds both hooks only for the click. The file hook checks that the dialog is an open
// dialog, checks its filter and its start folder in App_State.EDE_Import_Dir, and answers with
// `file`. The modal hook lets `act` drive the import dialog and then returns mrCancel whatever
// `act` did.
class BACnetClientImport : public BACnetClient {
 protected:
  // Clicks Import EDE, answers the file dialog with `file`, and lets `act`
  // work in the import dialog.
  void Import(const std::filesystem::path& file, const std::function<void(TFImportEDEFile&)>& act) {
    plat::FileDialogHook files([&](const plat::FileDialogCall& c, std::string& name) {
      EXPECT_FALSE(c.Save);
      EXPECT_EQ(c.Filter, "BACnet EDE File (*.csv)|*.csv");
      EXPECT_EQ(c.InitialDir, App_State.EDE_Import_Dir);
      name = file.string();
      return true;
    });
    plat::ModalFormHook dialog([&](TForm& form) {
      // A reference dynamic_cast throws std::bad_cast if some other form is shown modally here.
      auto& d = dynamic_cast<TFImportEDEFile&>(form);
      // Pending events are processed first, so the dialog is filled in before `act` inspects it.
      ProcessEvents();
      act(d);
      return mrCancel;
    });
    SimClick(f.Btn_Import_CSV, 5, 5);
  }
};

// Read row 1 is taken at position 10 with 4 bytes, so imported read rows start at row 2, position
// 14. The next one follows 4 bytes later, at 18.
TEST_F(BACnetClientImport, AStandardLayoutFileFillsRowsAndPositionsOfBothTables) {
  Write(dir / "plant.csv", kStandardEde);
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(
      Show([&] {
        // Row 1 is taken; the import goes below it and after its bytes.
        Row(f.ECG1, 1,
            {"Y", "10.0.0.1", "Analog Input", "1", "Present Value (85)", "4", "N", "", "", "", "1000", "0",
             "10"});
        Import(dir / "plant.csv", [&](TFImportEDEFile& d) {
          EXPECT_EQ(d.Caption(), "Import BACnet EDE File");
          // The title row plus three objects: the device object and the blank line are not listed.
          EXPECT_EQ(d.ECG->RowCount(), 4);
          EXPECT_EQ(Cells(d.ECG, 1, eiImport, eiCommandable),
                    (V{"Y", "Y", "Y", "Room Temp", "2", "7", "Temperature", "Y"}));
          EXPECT_EQ(Cells(d.ECG, 2, eiImport, eiCommandable),
                    (V{"Y", "Y", "N", "Door", "3", "1", "Door contact", "N"}));
          Click_Cell(d.ECG, eiWrite, 2);  // read only: refused
          EXPECT_EQ(d.ECG->Cells(eiWrite, 2), "N");
          Click_Cell(d.ECG, eiRead, 3);  // the mode is only written
          EXPECT_FALSE(d.List_EDE_Var[2]->read);
          // OK with no address is refused with the IP address box, and the dialog stays open
          // (mrNone).
          SimClick(d.Btn_OK, 5, 5);  // no address yet
          EXPECT_EQ(d.ModalResult(), mrNone);
          SimClick(d.E_ID_IP, 5, 5);
          SimType(d.E_ID_IP, "192.168.1.20");
          SimClick(d.Btn_OK, 5, 5);
        });
        // An imported row takes the typed address, a NByte of 4 for an Analog Value and the
        // mnemonic "name - description". The mode, whose read flag was cleared, gets no read row,
        // so row 4 stays empty.
        EXPECT_EQ(Cells(f.ECG1, 2, brEnable, brMnemonic),
                  (V{"Y", "192.168.1.20", "Analog Value", "7", "Present Value (85)", "4", "N", "", "", "",
                     "1000", "0", "14", "0", "N", "", "Room Temp - Temperature"}));
        EXPECT_EQ(Cells(f.ECG1, 3, brObjectType, brNByte),
                  (V{"Binary Input", "1", "Present Value (85)", "1"}));
        EXPECT_EQ(f.ECG1->Cells(brPosition, 3), "18");
        EXPECT_EQ(f.ECG1->Cells(brAddress, 4), "");
        // The write table had no rows, so positions start at 0. The mode follows at 4, written as
        // a Multi-State Value with Unsigned Int.
        EXPECT_EQ(Cells(f.ECG2, 1, bwEnable, bwMnemonic), (V{"Y",
                                                             "192.168.1.20",
                                                             "Analog Value",
                                                             "Real",
                                                             "7",
                                                             "Present Value (85)",
                                                             "0",
                                                             "4",
                                                             "N",
                                                             "",
                                                             "",
                                                             "",
                                                             "N",
                                                             "N",
                                                             "1000",
                                                             "0",
                                                             "0",
                                                             "0",
                                                             "N",
                                                             "",
                                                             "Room Temp - Temperature"}));
        EXPECT_EQ(Cells(f.ECG2, 2, bwObjectType, bwInstance), (V{"Multi-State Value", "Unsigned Int", "3"}));
        EXPECT_EQ(f.ECG2->Cells(bwPosition, 2), "4");
        EXPECT_EQ(f.ECG2->Cells(bwMnemonic, 2), "Mode - Operating mode");
        EXPECT_EQ(f.ECG2->Cells(bwAddress, 3), "");
        f.Btn_OK->Click();  // the imported rows pass the check
      }),
      mrOk);
  // The only boxes are the refused write click and the missing address; the final OK raised none.
  EXPECT_EQ(boxes.Texts(),
            (V{"Error line 2!! The Variable is only in read", "Error!! IP Address is not correct"}));
  // The folder of the imported file becomes the start folder for the next import, both in
  // App_State and in the window's open dialog.
  EXPECT_EQ(App_State.EDE_Import_Dir, dir.path().string());
  EXPECT_EQ(f.OD_EDE_File->InitialDir, dir.path().string());
}

TEST_F(BACnetClientImport, TheGatewaysOwnEdeFileIsReadAndASecondImportContinuesTheFirst) {
  // The server objects of a project, written out by the EDE writer.
  TempDir server;
  // Device id 77 gives the server keyname "77_ENERGY_0".
  Write(server / "ParGen.xml", "<ParGen><BACnet_DEV_IDE>77</BACnet_DEV_IDE></ParGen>");
  Write(server / "BACnet_Slave_SetAccess.xml",
        "<BACnet_to_Modbus><BACnet_in_Read>"
        "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Mnemonic=\"TEMP_1\"/>"
        "<row Data_Type=\"Large Analog Value\" Eng_Unit=\"95\" Mnemonic=\"ENERGY\"/>"
        "</BACnet_in_Read></BACnet_to_Modbus>");
  std::string error;
  // The EDE writer turns the two server objects into the file read back below.
  ASSERT_TRUE(Create_EDE_File(server.path().string(), (dir / "own.csv").string(), error)) << error;

  Type("1");
  plat::MessageBoxRecorder boxes;
  Show([&] {
    for (int round = 0; round < 2; ++round) {
      Import(dir / "own.csv", [&](TFImportEDEFile& d) {
        // The Large Analog Value arrives as object type 46 and is not writable, so it only reaches
        // the read table.
        EXPECT_EQ(d.List_EDE_Var.size(), 2u);
        EXPECT_EQ(d.List_EDE_Var[1]->keyname, "77_ENERGY_0");
        EXPECT_EQ(d.List_EDE_Var[1]->object_type, 46);
        EXPECT_FALSE(d.List_EDE_Var[1]->write);
        // The address box keeps its text from the previous show, so it is cleared before typing.
        d.E_ID_IP->SetText("");
        SimClick(d.E_ID_IP, 5, 5);
        SimType(d.E_ID_IP, round == 0 ? "255" : "254");
        SimClick(d.Btn_OK, 5, 5);
        // Under type 1, 255 is refused and the dialog stays open until 12 is typed.
        if (round == 0) {
          EXPECT_EQ(d.ModalResult(), mrNone);
          d.E_ID_IP->SetText("");
          SimClick(d.E_ID_IP, 5, 5);
          SimType(d.E_ID_IP, "12");
          SimClick(d.Btn_OK, 5, 5);
        }
      });
    }
    // Round one fills rows 1 and 2: 4 bytes, then 8 bytes at position 4. Round two continues at
    // row 3, position 12 (4 + 8), then row 4 at position 16.
    EXPECT_EQ(Cells(f.ECG1, 1, brAddress, brNByte),
              (V{"12", "Analog Input", "0", "Present Value (85)", "4"}));
    // The generated file repeats the mnemonic as the description, hence "TEMP_1 - TEMP_1".
    EXPECT_EQ(f.ECG1->Cells(brMnemonic, 1), "TEMP_1 - TEMP_1");
    EXPECT_EQ(Cells(f.ECG1, 2, brAddress, brNByte),
              (V{"12", "Large Analog Value", "0", "Present Value (85)", "8"}));
    EXPECT_EQ(f.ECG1->Cells(brPosition, 2), "4");
    EXPECT_EQ(f.ECG1->Cells(brAddress, 3), "254");
    EXPECT_EQ(f.ECG1->Cells(brPosition, 3), "12");
    EXPECT_EQ(f.ECG1->Cells(brPosition, 4), "16");
    EXPECT_EQ(f.ECG2->Cells(bwAddress, 1), "");
  });
  // Only the refused 255 raised a box.
  EXPECT_EQ(boxes.Texts(), V{"Error!! Slave ID must be between 0 and 254"});
}

TEST_F(BACnetClientImport, CancelUnselectAllAndAMissingFileChangeNoRow) {
  Write(dir / "plant.csv", kStandardEde);
  Show([&] {
    // Cancelling the import dialog adds no row.
    Import(dir / "plant.csv", [&](TFImportEDEFile& d) { SimClick(d.Btn_Cancel, 5, 5); });
    EXPECT_EQ(f.ECG1->Cells(brAddress, 1), "");
    Import(dir / "plant.csv", [&](TFImportEDEFile& d) {
      SimClick(d.E_ID_IP, 5, 5);
      SimType(d.E_ID_IP, "10.1.1.1");
      // Unselect All clears only the import ticks and leaves read and write as they were; OK then
      // adds nothing.
      SimClick(d.Btn_Unselect_All, 5, 5);
      EXPECT_EQ(d.ECG->Cells(eiImport, 3), "N");
      EXPECT_EQ(d.ECG->Cells(eiRead, 3), "Y");
      SimClick(d.Btn_OK, 5, 5);
    });
    EXPECT_EQ(f.ECG1->Cells(brAddress, 1), "");
    EXPECT_EQ(f.ECG2->Cells(bwAddress, 1), "");
    // Import ticked again for the door alone.
    Import(dir / "plant.csv", [&](TFImportEDEFile& d) {
      SimClick(d.Btn_Unselect_All, 5, 5);
      Click_Cell(d.ECG, eiImport, 2);
      EXPECT_EQ(d.E_ID_IP->Text(), "10.1.1.1");  // kept from the last show
      SimClick(d.Btn_OK, 5, 5);
    });
    // The door alone goes to read row 1. It is read only, so the write table stays empty.
    EXPECT_EQ(Cells(f.ECG1, 1, brAddress, brObjectType), (V{"10.1.1.1", "Binary Input"}));
    EXPECT_EQ(f.ECG1->Cells(brAddress, 2), "");
    EXPECT_EQ(f.ECG2->Cells(bwAddress, 1), "");

    // The file dialog cancelled: nothing happens.
    {
      // A cancelled file dialog leaves the start folder unchanged.
      plat::FileDialogHook cancel([](const plat::FileDialogCall&, std::string&) { return false; });
      SimClick(f.Btn_Import_CSV, 5, 5);
    }
    EXPECT_EQ(App_State.EDE_Import_Dir, dir.path().string());
    // A name typed for a file that is not there: the dialog is not shown.
    plat::ModalFormHook none([](TForm&) {
      ADD_FAILURE() << "no dialog expected";
      return mrCancel;
    });
    // The chosen name points at a file that does not exist. No dialog opens, but the start folder
    // still becomes that file's folder.
    plat::FileDialogHook files([&](const plat::FileDialogCall&, std::string& name) {
      name = (dir / "sub" / "gone.csv").string();
      return true;
    });
    SimClick(f.Btn_Import_CSV, 5, 5);
  });
  EXPECT_EQ(App_State.EDE_Import_Dir, (dir / "sub").string());
}

TEST_F(BACnetClientImport, AFullTableDropsWhatDoesNotFit) {
  Write(dir / "plant.csv", kStandardEde);
  Show([&] {
    // Rows 1 to 511 are taken, so only the last row, 512, is free.
    for (int r = 1; r <= 511; ++r) f.ECG1->SetCells(brAddress, r, "1.1.1.1");
    Import(dir / "plant.csv", [&](TFImportEDEFile& d) {
      SimClick(d.E_ID_IP, 5, 5);
      SimType(d.E_ID_IP, "2.2.2.2");
      SimClick(d.Btn_OK, 5, 5);
    });
    // Room Temp fills row 512 and the door has no room. The table keeps its 513 rows, while the
    // write table, which is not full, gets both of its rows.
    EXPECT_EQ(Cells(f.ECG1, 512, brAddress, brInstance), (V{"2.2.2.2", "Analog Value", "7"}));
    EXPECT_EQ(f.ECG1->RowCount(), 513);
    EXPECT_EQ(f.ECG2->Cells(bwAddress, 2), "2.2.2.2");
  });
}

TEST_F(BACnetClient, TheRowButtonsWorkOnTheActiveSheet) {
  // The recorder answers Yes, so the delete confirmation goes ahead.
  plat::MessageBoxRecorder boxes({mrYes});
  Show([&] {
    Row(f.ECG1, 1, {"Y", "1.1.1.1"});
    Row(f.ECG1, 2, {"N", "2.2.2.2"});
    Click_Cell(f.ECG1, brAddress, 1);
    // Deleting read row 1 moves row 2 up; inserting at row 1 adds a default row ("Y", no address)
    // and pushes the rest down.
    SimClick(f.Btn_DelRow, 5, 5);
    EXPECT_EQ(Cells(f.ECG1, 1, brEnable, brAddress), (V{"N", "2.2.2.2"}));
    SimClick(f.Btn_InsRow, 5, 5);
    EXPECT_EQ(Cells(f.ECG1, 1, brEnable, brAddress), (V{"Y", ""}));
    EXPECT_EQ(f.ECG1->Cells(brAddress, 2), "2.2.2.2");

    // After switching pages, the row buttons act on the write table at its selected row.
    f.PageControl1->SetActivePage(f.TS_BACnet_Write);
    ProcessEvents();
    Row(f.ECG2, 3, {"N", "3.3.3.3"});
    Click_Cell(f.ECG2, bwAddress, 3);
    SimClick(f.Btn_InsRow, 5, 5);
    EXPECT_EQ(Cells(f.ECG2, 3, bwEnable, bwAddress), (V{"Y", ""}));
    EXPECT_EQ(f.ECG2->Cells(bwAddress, 4), "3.3.3.3");
    // No Enter jump, no row selection in the numbering column.
    App_State.enable_jump_field_tables = true;
    Click_Cell(f.ECG2, bwAddress, 4);
    SimKey(f.ECG2, VK_RETURN);
    EXPECT_EQ(f.ECG2->Row(), 4);
  });
  // Only the delete asked for confirmation; the insert raised no box.
  EXPECT_EQ(boxes.Texts(), V{"Are you sure to delete the Row number 1"});
}

TEST_F(BACnetClient, TheWidthFollowsTheScreen) {
  // Each window takes its size when created under the overridden screen and work area. The
  // override is cleared once both are built, so only their creation saw it.
  plat::SetScreenOverride({0, 0, 1280, 1024}, {0, 0, 1280, 1000});
  TFBACnetAccess wide;
  wide.DoCreate();
  plat::SetScreenOverride({0, 0, 1024, 768}, {0, 0, 1024, 740});
  TFBACnetAccess narrow;
  narrow.DoCreate();
  plat::ClearScreenOverride();
  // A 1280 screen gives a client width of 1305, and a 1024 screen gives 1000 by 337.
  EXPECT_EQ(wide.ClientWidth(), 1305);
  EXPECT_EQ(narrow.ClientWidth(), 1000);
  EXPECT_EQ(narrow.ClientHeight(), 337);
}
