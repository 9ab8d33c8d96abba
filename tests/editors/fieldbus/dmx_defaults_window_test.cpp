// The DMX default-value window: its row count from ParGen.xml at every show,
// the file of one Row element a channel, and the 0..255 check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/fieldbus/dmx_defaults_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/project_window.h"

namespace {

// Fixture for the window tests: the base setup runs first, then the window f is created once for
// the test, and every Show below opens that same object again.
class DMXDefaults : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    f.DoCreate();
  }
  std::string Read() { return ProjectWindowTest::Read(kFile_DMX_Default_Values); }
  void Channels(const std::string& text) {
    // The text goes into the DMX_Num_Channels element as it is, so cases such as "abc", "" or
    // "0x20" reach the window as the element's raw content.
    Write(kFile_ParGen, "<ParGen><DMX_Num_Channels>" + text + "</DMX_Num_Channels></ParGen>");
  }
  // A stored file of `n` channels, channel k holding k % 256 and "ck".
  void Stored(int n) {
    // Example: Stored(3) writes the values 1, 2 and 3 with mnemonics c1, c2 and c3. With 512
    // channels, channels 256 and 512 both hold 0 because k % 256 wraps.
    std::string x = "<DMX_Default_Values>";
    for (int k = 1; k <= n; ++k)
      x += "<Row Default_Value=\"" + std::to_string(k % 256) + "\" Mnemonic=\"c" + std::to_string(k) + "\"/>";
    Write(kFile_DMX_Default_Values, x + "</DMX_Default_Values>");
  }
  int Show(const std::function<void()>& act) { return ProjectWindowTest::Show(f, act); }
  static size_t Count(const std::string& s, const std::string& part) {
    size_t n = 0;
    // The search restarts one character after each hit, so overlapping matches are counted too. An
    // empty s gives 0.
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
  }

  TFDMXDefVal f;
};

}  // namespace

// The stored file always has 512 channels, but the number of rows shown follows ParGen.xml, which
// is read again before each show.
TEST_F(DMXDefaults, TheRowCountComesFromTheGeneralParametersAtEveryShow) {
  struct Case {
    const char* channels;  // null: no ParGen.xml
    int rows;
  };
  // A missing file, unreadable text or empty text falls back to 512 rows. "0x20" reads as
  // hexadecimal 32, "-3" gives no channel rows, and a huge count is held at 65536.
  const Case cases[] = {
      {nullptr, 512}, {"24", 24}, {"600", 600},         {"abc", 512}, {"", 512},
      {"0x20", 32},   {"-3", 0},  {"2000000000", 65536}};  // a damaged file must not ask for millions of rows
  Stored(512);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels ? c.channels : "(no file)");
    std::string err;
    // A null case deletes ParGen.xml instead of writing it. The later cases write it again.
    if (c.channels) Channels(c.channels);
    else plat::DeleteFile(App_State.Project_File_Paths[kFile_ParGen], err);
    Show([&] {
      TExColumnGrid* g = f.ECG_DMX_Def_Val;
      // RowCount includes the header row, so 24 channels give 25 rows.
      EXPECT_EQ(g->RowCount(), c.rows + 1);
      // Column 0 is the channel number, column 1 the default value and column 2 the mnemonic. Row
      // 24 is channel 24 because row 0 is the header.
      if (c.rows >= 24) {
        EXPECT_EQ(g->Cells(0, 24), "24");
        EXPECT_EQ(g->Cells(1, 24), "24");
        EXPECT_EQ(g->Cells(2, 24), "c24");
      }
      // Channels past the 512 stored ones show 0 and an empty mnemonic. Channel 512 is stored as 0
      // because 512 % 256 is 0.
      if (c.rows == 600) {
        EXPECT_EQ(g->Cells(1, 512), "0");  // 512 % 256
        EXPECT_EQ(g->Cells(1, 513), "0");
        EXPECT_EQ(g->Cells(2, 513), "");
        EXPECT_EQ(g->Cells(0, 600), "600");
      }
    });
  }
}

TEST_F(DMXDefaults, OkWritesOneRowElementPerChannel) {
  // The stored file has 512 rows, but only the 24 channels that ParGen.xml asks for are saved.
  Channels("24");
  Stored(512);
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.Caption(), "DMX Default Value");
              EXPECT_EQ(f.ECG_DMX_Def_Val->Cells(0, 0), "Channel");
              EXPECT_EQ(f.ECG_DMX_Def_Val->Cells(1, 0), "Default Value");
              EXPECT_EQ(f.Btn_OK->Hint(), "Confirm and save the DMX Default Values");
              EXPECT_FALSE(f.Btn_DelRow->Visible());
              EXPECT_FALSE(f.Btn_PasteRow->Visible());
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  // Saving valid values with OK must show no message box.
  EXPECT_TRUE(boxes.Calls.empty());
  const std::string saved = Read();
  EXPECT_EQ(Count(saved, "<Row "), 24u);
  // rfind at position 0 checks that the saved text starts with this prefix: two-space indentation,
  // with Default_Value written before Mnemonic.
  EXPECT_EQ(saved.rfind("<DMX_Default_Values>\n  <Row Default_Value=\"1\" Mnemonic=\"c1\" />\n", 0), 0u);
  EXPECT_NE(saved.find("</DMX_Default_Values>\n<!--SW_VERSION = 1.000-->\n"), std::string::npos);

  // No file, no ParGen.xml: 512 channels of 0 with empty mnemonics, all saved.
  std::string err;
  // ASSERT stops the test if the files cannot be removed, so the next show cannot read stale data.
  ASSERT_TRUE(plat::DeleteFile(App_State.Project_File_Paths[kFile_ParGen], err));
  ASSERT_TRUE(plat::DeleteFile(App_State.Project_File_Paths[kFile_DMX_Default_Values], err));
  EXPECT_EQ(Show([&] { SimClick(f.Btn_OK, 5, 5); }), mrOk);
  EXPECT_EQ(Count(Read(), "<Row Default_Value=\"0\" Mnemonic=\"\" />"), 512u);

  // A damaged ParGen.xml is reported, and the window shows 512 channels.
  Write(kFile_ParGen, "<ParGen><DMX_Num_Channels>24");
  {
    // The recorder is scoped to this block, so only the message about the damaged ParGen.xml is
    // counted.
    plat::MessageBoxRecorder damaged;
    // 513 rows means 512 default channels plus the header.
    Show([&] { EXPECT_EQ(f.ECG_DMX_Def_Val->RowCount(), 513); });
    ASSERT_EQ(damaged.Calls.size(), 1u);
    EXPECT_EQ(damaged.Calls[0].Type, mtError);
  }

  // No channel at all: the file holds no Row element.
  Channels("-1");
  // "-1" gives no channels, and the saved root then becomes an empty element.
  EXPECT_EQ(Show([&] { SimClick(f.Btn_OK, 5, 5); }), mrOk);
  EXPECT_EQ(Read(), "<DMX_Default_Values />\n<!--SW_VERSION = 1.000-->\n");
}

TEST_F(DMXDefaults, MissingAttributesAndTheCheck) {
  Channels("4");
  // The root element is not DMX_Default_Values. The first row lacks Default_Value and the second
  // lacks Mnemonic, so they show as "0" and "" respectively.
  Write(kFile_DMX_Default_Values, "<x><Row Mnemonic=\"m\"/><Row Default_Value=\"7\"/></x>");
  // "0x10" and "$FF" pass as hexadecimal. Out-of-range, empty, negative and fractional values
  // fail, and the message names row 3, the only cell changed.
  const std::pair<const char*, const char*> cases[] = {
      {"0x10", ""},
      {"255", ""},
      {"$FF", ""},
      {"256", "Error row 3!! Default Value must be between 0 and 255"},
      {"", "Error row 3!! Default Value must be between 0 and 255"},
      {"-1", "Error row 3!! Default Value must be between 0 and 255"},
      {"1.5", "Error row 3!! Default Value must be between 0 and 255"}};
  for (const auto& [value, message] : cases) {
    SCOPED_TRACE(value);
    plat::MessageBoxRecorder boxes;
    // The structured binding is copied into v because a lambda cannot capture a structured binding
    // before C++20.
    const int result = Show([&, v = value] {
      TExColumnGrid* g = f.ECG_DMX_Def_Val;
      EXPECT_EQ(g->Cells(1, 1), "0");
      EXPECT_EQ(g->Cells(2, 1), "m");
      EXPECT_EQ(g->Cells(1, 2), "7");
      EXPECT_EQ(g->Cells(2, 2), "");
      g->SetCells(1, 3, v);
      SimClick(f.Btn_OK, 5, 5);
    });
    // Show returns mrCancel when the check fails and mrOk when the file was written.
    EXPECT_EQ(result, *message ? mrCancel : mrOk);
    EXPECT_EQ(boxes.Texts(), *message ? std::vector<std::string>{message} : std::vector<std::string>{});
    // A failed check writes nothing; a passed one rewrites the file, which the next round reads.
    if (!*message) Write(kFile_DMX_Default_Values, "<x><Row Mnemonic=\"m\"/><Row Default_Value=\"7\"/></x>");
  }
}

TEST_F(DMXDefaults, ValuesTypedIntoTheTableAreSaved) {
  Channels("3");
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              TExColumnGrid* g = f.ECG_DMX_Def_Val;
              // Cell (1, 2) is channel 2's default value and cell (2, 3) is channel 3's mnemonic.
              // Return commits each edit before OK is clicked.
              Click(g, 1, 2);
              SimType(g, "200");
              SimKey(g, VK_RETURN);
              Click(g, 2, 3);
              SimType(g, "dimmer");
              SimKey(g, VK_RETURN);
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_EQ(
      Read(),
      "<DMX_Default_Values>\n  <Row Default_Value=\"0\" Mnemonic=\"\" />\n"
      "  <Row Default_Value=\"200\" Mnemonic=\"\" />\n  <Row Default_Value=\"0\" Mnemonic=\"dimmer\" />\n"
      "</DMX_Default_Values>\n<!--SW_VERSION = 1.000-->\n");
}

// Ctrl+V in a mnemonic cell must leave it empty while the row buttons are hidden.
TEST_F(DMXDefaults, WithoutRowButtonsTheTableTakesNoClipboardKeys) {
  Channels("3");
  Show([&] {
    TExColumnGrid* g = f.ECG_DMX_Def_Val;
    plat::SetClipboardText("dimmer");
    Click(g, 2, 2);
    SimKey(g, 'V', ssCtrl);
    // Pending events run first, so a paste the key had queued would show up in the cell.
    ProcessEvents();
    EXPECT_EQ(g->Cells(2, 2), "");
  });
}
