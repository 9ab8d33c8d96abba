// The IEC 61850 client editor and IEC_61850_Client.xml on small SCL files:
// the catalogue, the device tree and picking in it, the variables and data
// set tables, the check, and the file read back with its pairings.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/iec_opcua_snmp/iec61850_client_file.h"
#include "editors/iec_opcua_snmp/iec61850_client_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/treeview.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/editors/iec_opcua_snmp/scl_fixture.h"
#include "tests/support/leave_window.h"
#include "tests/support/temp_dir.h"

namespace {

using V = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string kLln0 =
    scl::DataSet("DS1", scl::Fcda("LD0", "MMXU", "TotW", "f") + scl::Fcda("LD0", "GGIO", "Ind", "stVal")) +
    "<GSEControl name=\"gcb1\" datSet=\"DS1\"/>";

class IecClient : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    // A project folder that does not exist yet: the catalogue comes with its parents.
    App_State.Project_Dir = (dir / "projects" / "p1").string();
    App_State.Project_File_Paths[kFile_IEC_61850_Client] = (dir / "IEC_61850_Client.xml").string();
    c.DoCreate();
  }
  void TearDown() override { Reset_Globals(); }

  fs::path Catalog() const { return fs::path(App_State.Project_Dir) / "ICD_Catalog"; }
  std::string Source(const std::string& name, const std::string& text) {
    std::string err;
    EXPECT_TRUE(plat::WriteFileAtomic(dir / name, text, err)) << err;
    return (dir / name).string();
  }
  std::string Saved() {
    std::string text, err;
    return plat::ReadFileBytes(dir / "IEC_61850_Client.xml", text, err, plat::read_limit::Project) ? text
                                                                                                   : "(none)";
  }
  int Show(const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm& f) {
      ProcessEvents();
      if (&f == &c) act();
      return mrCancel;
    });
    return c.ShowModal();
  }
  // Adds the file through the open dialog and the button, as the user does.
  void Add_Device(const std::string& path) {
    plat::FileDialogHook files([&](const plat::FileDialogCall& call, std::string& name) {
      EXPECT_NE(call.Filter.find("*.icd"), std::string::npos);
      name = path;
      return true;
    });
    SimClick(c.Btn_Add_IEC_Device, 20, 10);
  }
  void Choose_Device(int k) { c.LB_IEC_Devices->UserSelect(k); }
  // The node reached by the texts from the root, opened on the way and clicked.
  TTreeNode* Pick(const V& path) {
    TTreeNode* n = c.TV_IEC_Device->GetFirstNode();
    for (const std::string& text : path) {
      n->Expand(false);
      TTreeNode* next = nullptr;
      for (int i = 0; i < n->Count() && !next; ++i)
        if (n->Item(i)->Text() == text) next = n->Item(i);
      EXPECT_TRUE(next) << text;
      if (!next) return nullptr;
      n = next;
    }
    ProcessEvents();
    const TRect r = n->DisplayRect(true);
    SimClick(c.TV_IEC_Device, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    return n;
  }
  void Press(TFaceButton* b) { SimClick(b, 20, 10); }
  static void Click(TExColumnGrid* g, int col, int row) {
    const TRect r = g->CellRect(col, row);
    SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  static V Row(const TExColumnGrid* g, int row, int from, int to) {
    V v;
    for (int col = from; col <= to; ++col) v.push_back(g->Cells(col, row));
    return v;
  }
  void Fill_DA_Row(int r, const V& cells) {
    if (c.ECG_DA->RowCount() <= r) c.ECG_DA->SetRowCount(r + 1);
    for (size_t i = 0; i < cells.size(); ++i) c.ECG_DA->SetCells(int(i) + 1, r, cells[i]);
  }

  TempDir dir;
  TFIEC_61850_Access c;
};

TEST_F(IecClient, CatalogueTreeAndPicks) {
  const std::string src = Source("dev.icd", scl::File("IED1", kLln0));
  plat::MessageBoxRecorder boxes;
  Show([&] {
    EXPECT_EQ(c.Caption(), "IEC61850 Client Set Access");
    EXPECT_EQ(V({c.ECG_DA->Cells(5, 0), c.ECG_DA->Cells(7, 0), c.ECG_DA->Cells(17, 0)}),
              V({"Start Byte", "IP Address", "Molt Fact"}));
    EXPECT_FALSE(c.Btn_MoveUp->Visible());
    Add_Device(src);
    EXPECT_TRUE(plat::FileExists(Catalog() / "dev.icd"));
    ASSERT_EQ(c.LB_IEC_Devices->Items().Count(), 1);
    EXPECT_EQ(c.LB_IEC_Devices->Items()[0], "IED1");
    EXPECT_EQ(c.TV_IEC_Device->ItemCount(), 0);  // no tree until a device is chosen

    Choose_Device(0);
    TTreeNode* root = c.TV_IEC_Device->GetFirstNode();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Text(), "IED1");
    EXPECT_TRUE(root->Expanded());
    TTreeNode* lln0 = root->Item(0)->Item(0);
    EXPECT_EQ(V({root->Item(0)->Text(), lln0->Text(), root->Item(0)->Item(2)->Text()}),
              V({"LD0", "LLN0", "BMMXU2"}));
    // Data objects first, then data sets; objects stay closed.
    ASSERT_EQ(lln0->Count(), 2);
    EXPECT_EQ(V({lln0->Item(0)->Text(), lln0->Item(1)->Text()}), V({"Mod", "DS1"}));
    EXPECT_FALSE(lln0->Item(0)->Expanded());
    EXPECT_EQ(V({std::to_string(root->ImageIndex()), std::to_string(lln0->Item(0)->ImageIndex()),
                 std::to_string(lln0->Item(1)->ImageIndex())}),
              V({"0", "3", "5"}));
    TColor color = clWhite;
    c.TV_IEC_DeviceCustomDrawItem(c.TV_IEC_Device, lln0->Item(0), color);
    EXPECT_EQ(color, TColor(16711680));
    c.TV_IEC_DeviceCustomDrawItem(c.TV_IEC_Device, lln0->Item(1), color);
    EXPECT_EQ(color, TColor(32768));
    c.TV_IEC_DeviceCustomDrawItem(c.TV_IEC_Device, root, color);
    EXPECT_EQ(color, TColor(0));

    // A data object or a structured attribute picks nothing.
    Pick({"LD0", "MMXU1", "TotW"});
    Press(c.Btn_AddVar);
    Pick({"LD0", "MMXU1", "TotW", "mag"});
    Press(c.Btn_AddVar);
    EXPECT_EQ(c.ECG_DA->Cells(1, 1), "");
    // Its leaf member is added with its whole reference and fixed size.
    Pick({"LD0", "MMXU1", "TotW", "mag", "f"});
    Press(c.Btn_AddVar);
    EXPECT_EQ(c.PC_DA_DataSet->ActivePage(), c.TS_DA);
    EXPECT_EQ(Row(c.ECG_DA, 1, 0, 11),
              V({"1", "0", "FLOAT32", "MX", "IED1LD0/MMXU1.TotW.mag.f", "0", "4", "", "", "N", "N", "N"}));
    EXPECT_TRUE(c.ECG_DA->ReadOnly(5, 1));
    Pick({"LD0", "GGIO1", "Ind", "stVal"});
    Press(c.Btn_AddVar);
    EXPECT_EQ(c.ECG_DA->RowCount(), 3);
    EXPECT_EQ(Row(c.ECG_DA, 2, 0, 6), V({"2", "0", "BOOLEAN", "ST", "IED1LD0/GGIO1.Ind.stVal", "0", "1"}));

    Pick({"LD0", "LLN0", "DS1"});
    Press(c.Btn_AddVar);
    EXPECT_EQ(c.PC_DA_DataSet->ActivePage(), c.TS_DataSet);
    EXPECT_EQ(Row(c.ECG_DataSet, 1, 0, 5), V({"1", "0", "IED1LD0/LLN0.DS1", "gcb1", "Y", ""}));
    ASSERT_EQ(c.List_DataSet.size(), 1u);
    EXPECT_EQ(c.List_DataSet[0]->List_DAs.size(), 2u);
  });
  EXPECT_TRUE(boxes.Calls.empty());
}

TEST_F(IecClient, SavedAndLoadedDataSetsKeepTheirMembersPaired) {
  const std::string a = Source("a.icd", scl::File("IEDA", kLln0));
  const std::string b = Source("b.icd", scl::File("IEDB", kLln0));
  plat::MessageBoxRecorder boxes;
  Show([&] {
    Add_Device(a);
    Add_Device(b);
    Choose_Device(1);
    Pick({"LD0", "LLN0", "DS1"});
    Press(c.Btn_AddVar);
    Click(c.ECG_DataSet, 2, 1);
    ASSERT_EQ(c.ECG_DS_Vars->RowCount(), 3);
    EXPECT_EQ(Row(c.ECG_DS_Vars, 2, 0, 2), V({"2", "BOOLEAN", "IEDBLD0/GGIO1.Ind.stVal"}));
    // A position typed into the member table goes into the member's mapping.
    Click(c.ECG_DS_Vars, 3, 2);
    SimType(c.ECG_DS_Vars, "17");
    SimKey(c.ECG_DS_Vars, VK_RETURN);
    ProcessEvents();  // the end of an edit is reported once the key is handled
    EXPECT_EQ(c.List_DataSet[0]->List_DAs[1]->Position, "17");
    c.List_DataSet[0]->List_DAs[0]->Mnemonic = "power";
    Press(c.Btn_OK);
  });
  const std::string saved = Saved();
  EXPECT_EQ(saved.find("<?xml"), std::string::npos);
  EXPECT_NE(saved.find("<!--SW_VERSION = 1.000-->"), std::string::npos);
  EXPECT_NE(saved.find("<ICD_File Name=\"IEDB\" FileName=\"b.icd\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Reference=\"IEDBLD0/GGIO1.Ind.stVal\" Position=\"17\""), std::string::npos) << saved;
  // The empty variables table writes an empty list.
  EXPECT_NE(saved.find("<List_DA_Selected />"), std::string::npos) << saved;

  // Read back: the row finds device 1's data set and both mappings.
  Show([&] {
    ASSERT_EQ(c.List_DataSet.size(), 1u);
    const TDataSet& set = *c.List_DataSet[0];
    EXPECT_EQ(set.Select_DataSet, c.Get_DataSet(1, "IEDBLD0/LLN0.DS1"));
    ASSERT_EQ(set.List_DAs.size(), 2u);
    EXPECT_EQ(V({set.List_DAs[0]->Mnemonic, set.List_DAs[1]->Position}), V({"power", "17"}));
    EXPECT_EQ(set.List_DAs[1]->Select_DA, set.Select_DataSet->List_DA[1]);
  });

  // A catalogue file gone: its place is kept, so Index 1 still names IEDB.
  fs::remove(Catalog() / "a.icd");
  Show([&] {
    ASSERT_EQ(c.List_IEC_Dev.size(), 2u);
    EXPECT_TRUE(c.List_IEC_Dev[0]->List_LDevice.empty());
    EXPECT_EQ(c.LB_IEC_Devices->Items()[1], "IEDB");
    ASSERT_EQ(c.List_DataSet.size(), 1u);
    EXPECT_TRUE(c.List_DataSet[0]->Select_DataSet);
    EXPECT_EQ(c.List_DataSet[0]->List_DAs.size(), 2u);
    Press(c.Btn_OK);
  });
  EXPECT_NE(Saved().find("<ICD_File Name=\"IEDA\" FileName=\"a.icd\""), std::string::npos);

  // The catalogue file replaced by one whose data set has other members:
  // only the member it still holds stays.
  std::string err;
  ASSERT_TRUE(
      plat::WriteFileAtomic(Catalog() / "b.icd",
                            scl::File("IEDB", scl::DataSet("DS1", scl::Fcda("LD0", "MMXU", "TotW", "f") +
                                                                      scl::Fcda("LD0", "MMXU", "TotW", "q"))),
                            err));
  Show([&] {
    ASSERT_EQ(c.List_DataSet.size(), 1u);
    ASSERT_EQ(c.List_DataSet[0]->List_DAs.size(), 1u);
    EXPECT_EQ(c.List_DataSet[0]->List_DAs[0]->Mnemonic, "power");
    EXPECT_EQ(c.ECG_DataSet->Cells(3, 1), "gcb1");  // the row stays as stored
  });
  EXPECT_TRUE(boxes.Calls.empty()) << boxes.Texts()[0];

  // A catalogue file that no longer decodes is reported and keeps its place too.
  ASSERT_TRUE(plat::WriteFileAtomic(Catalog() / "b.icd", "<SCL>", err));
  Show([&] {
    ASSERT_EQ(c.List_IEC_Dev.size(), 2u);
    EXPECT_EQ(c.LB_IEC_Devices->Items()[1], "IEDB");
    ASSERT_EQ(c.List_DataSet.size(), 1u);
    EXPECT_FALSE(c.List_DataSet[0]->Select_DataSet);
  });
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text.rfind("b.icd: ", 0), 0u) << boxes.Calls[0].Text;
}

// Stored members pair with the decoded ones by type and reference: an item
// that matches none is dropped without moving the ones after it onto other
// members, so saving and loading again keep every mapping the table showed.
TEST_F(IecClient, DataSetMembersPairByReferenceAcrossSaves) {
  std::string err;
  fs::create_directories(dir / "cat");
  ASSERT_TRUE(plat::WriteFileAtomic(
      dir / "cat" / "d.icd",
      scl::File("IED1", scl::DataSet("Events3", scl::Fcda("LD0", "GGIO", "Ind", "stVal") +
                                                    scl::Fcda("LD0", "GGIO", "Ind", "q") +
                                                    scl::Fcda("LD0", "MMXU", "TotW", "q"))),
      err));
  const auto file = [](const std::string& items) {
    return "<IEC_68850_Client><List_ICD_Files><ICD_File Name=\"IED1\" FileName=\"d.icd\"/></List_ICD_Files>"
           "<List_DA_Selected/><List_DataSet_Selected><DataSet_Item Index=\"0\" "
           "Reference=\"IED1LD0/LLN0.Events3\"><DataSet_List_DAs>" +
           items + "</DataSet_List_DAs></DataSet_Item></List_DataSet_Selected></IEC_68850_Client>";
  };
  const auto item = [](const std::string& type, const std::string& da, const std::string& position) {
    return "<DataSet_DA_Item bType=\"" + type + "\" Reference=\"IED1LD0/" + da + "\" Position=\"" + position +
           "\"/>";
  };
  const std::string stVal = item("BOOLEAN", "GGIO1.Ind.stVal", "10"), q = item("Quality", "GGIO1.Ind.q", "11"),
                    totW = item("Quality", "MMXU1.TotW.q", "12");
  const struct {
    const char* what;
    std::string items;
    V mappings;  // member reference and position, as the member table shows them
  } cases[] = {
      {"a second item for a member already paired",
       stVal + item("BOOLEAN", "GGIO1.Ind.stVal", "99") + totW,
       V({"IED1LD0/GGIO1.Ind.stVal 10", "IED1LD0/MMXU1.TotW.q 12"})},
      {"a member the set no longer holds", stVal + item("INT32", "GGIO1.Ind.gone", "5") + totW,
       V({"IED1LD0/GGIO1.Ind.stVal 10", "IED1LD0/MMXU1.TotW.q 12"})},
      {"items out of member order", totW + stVal,
       V({"IED1LD0/GGIO1.Ind.stVal 10", "IED1LD0/MMXU1.TotW.q 12"})},
      {"one item per member, as the editor writes them", stVal + q + totW,
       V({"IED1LD0/GGIO1.Ind.stVal 10", "IED1LD0/GGIO1.Ind.q 11", "IED1LD0/MMXU1.TotW.q 12"})},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    std::string text = file(k.items), first_save;
    for (int pass = 0; pass < 3; ++pass) {
      plat::XmlDocument doc;
      ASSERT_TRUE(doc.LoadString(text, err)) << err;
      TIEC_Client_File loaded;
      std::vector<std::string> problems;
      Read_IEC_61850_Client(doc, (dir / "cat").string(), loaded, problems);
      ASSERT_EQ(loaded.List_DataSet.size(), 1u);
      V mappings;
      for (const auto& m : loaded.List_DataSet[0]->List_DAs)
        mappings.push_back(m->Select_DA->fReference + " " + m->Position);
      EXPECT_EQ(mappings, k.mappings) << "pass " << pass;
      Write_IEC_61850_Client(doc, loaded.List_IEC_Dev, loaded.DA_Rows, loaded.DataSet_Rows, loaded.List_DataSet);
      text = doc.ToString();
      if (pass == 0) first_save = text;
    }
    EXPECT_EQ(text, first_save);  // what was saved once reads back and saves the same
  }
}

TEST_F(IecClient, TheDeviceListChangingClearsTreeAndPicks) {
  const std::string src = Source("dev.icd", scl::File("IED1", kLln0));
  plat::MessageBoxRecorder boxes({mrNo, mrNo});
  Show([&] {
    Add_Device(src);
    Add_Device(src);  // the same file again: asked whether to overwrite
    Add_Device(src);
    ASSERT_EQ(c.LB_IEC_Devices->Items().Count(), 3);
    Choose_Device(2);
    Pick({"LD0", "GGIO1", "Ind", "t"});
    Press(c.Btn_AddVar);
    EXPECT_EQ(c.ECG_DA->Cells(1, 1), "2");
    Choose_Device(1);
    Pick({"LD0", "GGIO1", "Ind", "q"});
    // Removing device 1, which no row uses, moves row Index 2 to 1 ...
    Press(c.Btn_Remove_IEC_Device);
    EXPECT_EQ(c.LB_IEC_Devices->Items().Count(), 2);
    EXPECT_EQ(c.ECG_DA->Cells(1, 1), "1");
    // ... and leaves neither a tree nor a pick of the removed device.
    EXPECT_EQ(c.TV_IEC_Device->ItemCount(), 0);
    EXPECT_FALSE(c.Selected_IEC_DA);
    Press(c.Btn_AddVar);
    EXPECT_EQ(c.ECG_DA->RowCount(), 2);
    // A device in use stays.
    Choose_Device(1);
    Press(c.Btn_Remove_IEC_Device);
    EXPECT_EQ(c.LB_IEC_Devices->Items().Count(), 2);
  });
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[0].Text, "File already exists in catalog directory. Do you want to overwrite file?");
}

// Entries that name one catalogue file each get its device, decoded once and
// shared; one of them removed leaves the others' device whole. A file that is
// gone or damaged gives each of its entries a stand-in; a damaged one is
// reported once, however many entries name it.
TEST_F(IecClient, EntriesNamingOneFileShareItsDecode) {
  std::string err;
  fs::create_directories(Catalog());
  ASSERT_TRUE(plat::WriteFileAtomic(Catalog() / "d.icd", scl::File("IED1", kLln0), err)) << err;
  ASSERT_TRUE(plat::WriteFileAtomic(Catalog() / "bad.icd", "<SCL>", err)) << err;
  const auto entry = [](const std::string& name, const std::string& file) {
    return "<ICD_File Name=\"" + name + "\" FileName=\"" + file + "\"/>";
  };
  const auto set = [](int index) {
    return "<DataSet_Item Index=\"" + std::to_string(index) +
           "\" Reference=\"IED1LD0/LLN0.DS1\"><DataSet_List_DAs><DataSet_DA_Item bType=\"BOOLEAN\" "
           "Reference=\"IED1LD0/GGIO1.Ind.stVal\" Position=\"" +
           std::to_string(index) + "\"/></DataSet_List_DAs></DataSet_Item>";
  };
  ASSERT_TRUE(plat::WriteFileAtomic(
      dir / "IEC_61850_Client.xml",
      "<IEC_68850_Client><List_ICD_Files>" + entry("IED1", "d.icd") + entry("GONE", "gone.icd") +
          entry("IED1", "d.icd") + entry("BAD", "bad.icd") + entry("IED1", "d.icd") +
          entry("BAD2", "bad.icd") + "</List_ICD_Files><List_DA_Selected/><List_DataSet_Selected>" + set(0) +
          set(4) + "</List_DataSet_Selected></IEC_68850_Client>",
      err))
      << err;
  plat::MessageBoxRecorder boxes;
  Show([&] {
    ASSERT_EQ(c.List_IEC_Dev.size(), 6u);
    V names;
    for (int i = 0; i < c.LB_IEC_Devices->Items().Count(); ++i) names.push_back(c.LB_IEC_Devices->Items()[i]);
    EXPECT_EQ(names, V({"IED1", "GONE", "IED1", "BAD", "IED1", "BAD2"}));
    EXPECT_EQ(c.List_IEC_Dev[0].get(), c.List_IEC_Dev[2].get());
    EXPECT_EQ(c.List_IEC_Dev[0].get(), c.List_IEC_Dev[4].get());
    EXPECT_EQ(c.List_IEC_Dev[0]->List_LDevice.size(), 2u);
    for (int k : {1, 3, 5}) EXPECT_TRUE(c.List_IEC_Dev[size_t(k)]->List_LDevice.empty()) << k;
    ASSERT_EQ(c.List_DataSet.size(), 2u);
    for (int r : {0, 1}) {
      const TDataSet& s = *c.List_DataSet[size_t(r)];
      EXPECT_EQ(s.Select_DataSet, c.Get_DataSet(r * 4, "IED1LD0/LLN0.DS1"));
      ASSERT_EQ(s.List_DAs.size(), 1u);
      EXPECT_EQ(s.List_DAs[0]->Position, std::to_string(r * 4));
    }

    // Entry 2, which no row uses, goes; the entry after it still shows the
    // whole device and picks from it.
    Choose_Device(2);
    Press(c.Btn_Remove_IEC_Device);
    ASSERT_EQ(c.LB_IEC_Devices->Items().Count(), 5);
    EXPECT_EQ(c.ECG_DataSet->Cells(1, 2), "3");
    Choose_Device(3);
    Pick({"LD0", "LLN0", "DS1"});
    Press(c.Btn_AddVar);
    EXPECT_EQ(Row(c.ECG_DataSet, 3, 0, 2), V({"3", "3", "IED1LD0/LLN0.DS1"}));
    ASSERT_EQ(c.List_DataSet.size(), 3u);
    EXPECT_EQ(c.List_DataSet[2]->List_DAs.size(), 2u);
    EXPECT_EQ(c.List_DataSet[0]->List_DAs[0]->Select_DA->fReference, "IED1LD0/GGIO1.Ind.stVal");
  });
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text.rfind("bad.icd: ", 0), 0u) << boxes.Calls[0].Text;
}

// A file naming many entries that cannot be read opens with one box that
// lists the first of them and counts the rest, not with a box an entry.
TEST_F(IecClient, ManyEntriesThatCannotBeReadAreToldInOneBox) {
  std::string err, entries;
  for (int i = 0; i < 30; ++i)
    entries += "<ICD_File Name=\"D" + std::to_string(i) + "\" FileName=\"../x" + std::to_string(i) + ".icd\"/>";
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "IEC_61850_Client.xml",
                                    "<IEC_68850_Client><List_ICD_Files>" + entries +
                                        "</List_ICD_Files><List_DA_Selected/><List_DataSet_Selected/></IEC_68850_Client>",
                                    err))
      << err;
  plat::MessageBoxRecorder boxes;
  Show([&] {});
  ASSERT_EQ(boxes.Calls.size(), 1u);
  const std::string& text = boxes.Calls[0].Text;
  EXPECT_EQ(text.rfind("../x0.icd: The file name is not a plain name of the catalogue folder.\n", 0), 0u) << text;
  EXPECT_NE(text.find("../x19.icd"), std::string::npos) << text;
  EXPECT_EQ(text.find("../x20.icd"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 10), "\n(10 more)") << text;
}

// The devices are no field of the window, and the member table shows one
// data set's members at a time: a device added or removed, or a member of a
// set no longer shown, asks before any way out without OK gives it up; No
// keeps the window with the change, Yes closes and leaves the file as it
// was. Looking through the devices and the sets asks nothing.
TEST_F(IecClient, AChangeNoFieldShowsIsGivenUpOnlyWhenTheUserAgrees) {
  // Device 0 with data set DS1 taken twice; device 1 is unused.
  Show([&] {
    Add_Device(Source("dev.icd", scl::File("IED1", kLln0)));
    Add_Device(Source("spare.icd", scl::File("IED3", kLln0)));
    Choose_Device(0);
    Pick({"LD0", "LLN0", "DS1"});
    Press(c.Btn_AddVar);
    Press(c.Btn_AddVar);
    Press(c.Btn_OK);
  });
  const std::string saved = Saved();
  ASSERT_NE(saved.find("spare.icd"), std::string::npos);
  enum Change { Look, Add, Remove, Member };
  struct Case {
    const char* name;
    Change change;
    int devices;  // shown after the change
  };
  int added = 0;
  for (const Case& k : {Case{"look", Look, 2}, Case{"add", Add, 3}, Case{"remove", Remove, 1},
                        Case{"member", Member, 2}})
    for (Leave how : kLeaves) {
      SCOPED_TRACE(std::string(k.name) + ", " + Name(how));
      plat::MessageBoxRecorder boxes({mrNo, mrYes});
      EXPECT_EQ(Show([&] {
                  Choose_Device(1);
                  if (k.change == Add)
                    Add_Device(Source("new" + std::to_string(++added) + ".icd", scl::File("IED2", kLln0)));
                  if (k.change == Remove) Press(c.Btn_Remove_IEC_Device);
                  if (k.change == Look || k.change == Member) {
                    c.PC_DA_DataSet->SetActivePage(c.TS_DataSet);
                    ProcessEvents();
                    Click(c.ECG_DataSet, 2, 2);
                    if (k.change == Member) {
                      Click(c.ECG_DS_Vars, 7, 1);  // Mnemonic
                      SimType(c.ECG_DS_Vars, "m");
                      SimKey(c.ECG_DS_Vars, VK_RETURN);
                      // The end of an edit is reported once the key is handled.
                      std::string& stored = c.List_DataSet[1]->List_DAs[0]->Mnemonic;
                      ASSERT_TRUE(WaitUntil([&] { return stored == "m"; })) << stored;
                    }
                    Click(c.ECG_DataSet, 2, 1);
                    ASSERT_EQ(c.ECG_DS_Vars->Cells(7, 1), "");
                  }
                  ASSERT_EQ(c.LB_IEC_Devices->Items().Count(), k.devices);
                  LeaveBy(c, c.Btn_Cancel, how);
                  if (k.change == Look) return;
                  EXPECT_EQ(c.ModalResult(), mrNone);
                  EXPECT_TRUE(c.Showing());
                  EXPECT_EQ(c.LB_IEC_Devices->Items().Count(), k.devices);
                  LeaveBy(c, c.Btn_Cancel, how);
                  EXPECT_EQ(c.ModalResult(), mrCancel);
                }),
                mrCancel);
      EXPECT_EQ(boxes.Texts(), (k.change == Look ? V{} : V{Discard_Question(), Discard_Question()}));
      EXPECT_EQ(Saved(), saved);
    }
}

TEST_F(IecClient, AFailedCopyOrDecodeAddsNoDevice) {
  const std::string cyclic = Source("loop.icd",
                                    "<SCL><IED name=\"I\"><AccessPoint><Server><LDevice inst=\"L\">"
                                    "<LN lnClass=\"GGIO\" inst=\"1\" lnType=\"C\"/></LDevice></Server>"
                                    "</AccessPoint></IED><DataTypeTemplates><LNodeType id=\"C\">"
                                    "<DO name=\"x\" type=\"D\"/></LNodeType><DOType id=\"D\">"
                                    "<SDO name=\"y\" type=\"D\"/></DOType></DataTypeTemplates></SCL>");
  const std::string broken = Source("broken.icd", "<SCL><IED");
  plat::MessageBoxRecorder boxes;
  Show([&] {
    Add_Device((dir / "missing.icd").string());
    Add_Device(cyclic);
    Add_Device(broken);
    EXPECT_EQ(c.LB_IEC_Devices->Items().Count(), 0);
    EXPECT_TRUE(c.List_IEC_Dev.empty());
  });
  ASSERT_EQ(boxes.Calls.size(), 3u);
  for (const auto& call : boxes.Calls) EXPECT_EQ(call.Type, mtError);
  EXPECT_NE(boxes.Calls[1].Text.find("contains itself"), std::string::npos);
  // The copies that could be made stay in the catalogue.
  EXPECT_TRUE(plat::FileExists(Catalog() / "broken.icd"));
  EXPECT_FALSE(plat::FileExists(Catalog() / "missing.icd"));
}

TEST_F(IecClient, RemoveVarTakesTheCurrentRowOfTheActivePage) {
  const std::string src =
      Source("dev.icd", scl::File("IED1", kLln0 + scl::DataSet("DS2", scl::Fcda("LD0", "GGIO", "Ind"))));
  plat::MessageBoxRecorder boxes;
  Show([&] {
    Add_Device(src);
    Choose_Device(0);
    for (const char* leaf : {"stVal", "q", "t"}) {
      Pick({"LD0", "GGIO1", "Ind", leaf});
      Press(c.Btn_AddVar);
    }
    Click(c.ECG_DA, 4, 2);
    Press(c.Btn_RemoveVar);
    EXPECT_EQ(c.ECG_DA->RowCount(), 3);
    EXPECT_EQ(Row(c.ECG_DA, 2, 0, 4), V({"2", "0", "Timestamp", "ST", "IED1LD0/GGIO1.Ind.t"}));
    EXPECT_EQ(Row(c.ECG_DA, 2, 5, 6), V({"0", "1"}));

    for (const char* set : {"DS1", "DS2"}) {
      Pick({"LD0", "LLN0", set});
      Press(c.Btn_AddVar);
    }
    ASSERT_EQ(c.List_DataSet.size(), 2u);
    // The first row goes with its member mappings; the second moves up.
    Click(c.ECG_DataSet, 0, 1);
    Press(c.Btn_RemoveVar);
    ASSERT_EQ(c.List_DataSet.size(), 1u);
    EXPECT_EQ(c.List_DataSet[0]->List_DAs.size(), 1u);
    EXPECT_EQ(Row(c.ECG_DataSet, 1, 0, 2), V({"1", "0", "IED1LD0/LLN0.DS2"}));
    Click(c.ECG_DataSet, 2, 1);
    EXPECT_EQ(Row(c.ECG_DS_Vars, 1, 0, 2), V({"1", "BOOLEAN", "IED1LD0/GGIO1.Ind.stVal"}));
    // The last one empties the row that stays.
    Press(c.Btn_RemoveVar);
    EXPECT_TRUE(c.List_DataSet.empty());
    EXPECT_EQ(Row(c.ECG_DataSet, 1, 1, 3), V({"", "", ""}));
    EXPECT_EQ(c.ECG_DataSet->RowCount(), 2);
  });
  EXPECT_TRUE(boxes.Calls.empty());
}

TEST_F(IecClient, ADamagedProjectFileIsReported) {
  std::string err;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "IEC_61850_Client.xml", "<IEC_68850_Client><List_ICD", err));
  // OK asks before it replaces the file it could not read; No keeps it.
  plat::MessageBoxRecorder boxes({mrOk, mrNo});
  EXPECT_EQ(Show([&] {
              EXPECT_TRUE(c.List_IEC_Dev.empty());
              Press(c.Btn_OK);
            }),
            mrCancel);
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_EQ(boxes.Calls[1].Type, mtConfirmation);
  EXPECT_EQ(Saved(), "<IEC_68850_Client><List_ICD");
}

TEST_F(IecClient, TheCheckOfTheVariables) {
  struct Case {
    const char* what;
    V row;  // bType, Start Byte, Num Byte, IP, Port, On Timer, Time, Position, Molt Fact
    std::string message;
  } cases[] = {
      {"passes", {"FLOAT32", "", "", "10.0.0.1", "102", "N", "", "0", "none"}, ""},
      {"empty bType is skipped", {"", "x", "x", "x", "x", "Y", "0", "x", "x"}, ""},
      {"string start",
       {"VisString255", "255", "1", "10.0.0.1", "102", "N", "", "0", "1"},
       "Error row 3!! Start Byte must be between 0 and 254"},
      {"string sum",
       {"VisString255", "200", "100", "10.0.0.1", "102", "N", "", "0", "1"},
       "Error row 3!! Start Byte plus Num Byte must be minor of 255"},
      {"octet length",
       {"Octet64", "0", "65", "10.0.0.1", "102", "N", "", "0", "1"},
       "Error row 3!! Num Byte must be between 1 and 64"},
      {"address",
       {"INT32", "", "", "10.0.0", "102", "N", "", "0", "1"},
       "Error row 3!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {"port",
       {"INT32", "", "", "10.0.0.1", "65536", "N", "", "0", "1"},
       "Error row 3!! Port must be between 0 and 65535"},
      {"timer",
       {"INT32", "", "", "10.0.0.1", "1", "Y", "0", "0", "1"},
       "Error row 3!! Time must be between 1 and 100000000 ms"},
      {"position",
       {"INT32", "", "", "10.0.0.1", "1", "N", "", "1400", "1"},
       "Error row 3!! Position must be between 0 and 1399"},
      {"factor",
       {"INT32", "", "", "10.0.0.1", "1", "N", "", "0", ""},
       "Error row 3!! Mult. Factor must be a valid Float"},
  };
  for (const Case& k : cases) {
    Show([&] {
      const V ok{"0", "BOOLEAN", "ST", "r", "", "", "10.0.0.1", "1",    "N",
                 "N", "N",       "",   "5", "", "", "",         "NONE", ""};
      Fill_DA_Row(1, ok);
      Fill_DA_Row(2, ok);
      V row = ok;
      const int cols[] = {2, 5, 6, 7, 8, 11, 12, 13, 17};
      for (int i = 0; i < 9; ++i) row[size_t(cols[i] - 1)] = k.row[size_t(i)];
      Fill_DA_Row(3, row);
      c.Set_Start_Num_Byte();
      plat::MessageBoxRecorder boxes;
      EXPECT_EQ(c.Controllo_dati(), k.message.empty()) << k.what;
      EXPECT_EQ(boxes.Texts(), k.message.empty() ? V{} : V{k.message}) << k.what;
      // A string keeps its byte cells editable; a fixed size sets them.
      EXPECT_EQ(c.ECG_DA->ReadOnly(5, 3), k.row[0] == "FLOAT32" || k.row[0] == "INT32") << k.what;
      EXPECT_EQ(Row(c.ECG_DA, 1, 5, 6), V({"0", "1"}));
    });
  }
}

TEST_F(IecClient, TheFileOnItsOwn) {
  plat::XmlDocument doc;
  TIEC_Device_List none;
  // A single row with an empty Index writes nothing; one with an Index is written.
  Write_IEC_61850_Client(doc, none, {V(18, "")}, {V{"0"}}, {});
  const std::string text = doc.ToString();
  EXPECT_NE(text.find("<List_DA_Selected />"), std::string::npos) << text;
  EXPECT_NE(text.find("<DataSet_Item Index=\"0\" Reference=\"\""), std::string::npos) << text;

  // Another root loads nothing; a missing list loads as empty.
  std::string err;
  ASSERT_TRUE(
      doc.LoadString("<IEC_61850_Client><List_DA_Selected><DA_Item Index=\"0\"/></List_DA_Selected>"
                     "</IEC_61850_Client>",
                     err));
  TIEC_Client_File file;
  std::vector<std::string> problems;
  Read_IEC_61850_Client(doc, dir.path().string(), file, problems);
  EXPECT_TRUE(file.DA_Rows.empty());
  ASSERT_TRUE(
      doc.LoadString("<?xml version=\"1.0\"?><IEC_68850_Client><List_DA_Selected><DA_Item Index=\"3\" "
                     "bType=\"INT8\"/></List_DA_Selected></IEC_68850_Client>",
                     err));
  Read_IEC_61850_Client(doc, dir.path().string(), file, problems);
  ASSERT_EQ(file.DA_Rows.size(), 1u);
  EXPECT_EQ(V(file.DA_Rows[0].begin(), file.DA_Rows[0].begin() + 3), V({"3", "INT8", ""}));

  // A stored name that leaves the catalogue decodes nothing: the device keeps
  // its place as a stand-in and the name is reported.
  std::filesystem::create_directories(dir / "cat");
  Source("outside.icd", scl::File("EVIL"));
  std::filesystem::copy_file(dir / "cat" / ".." / "outside.icd", dir / "cat" / "inside.icd");
  const std::string outside = (dir / "outside.icd").string();
  ASSERT_TRUE(doc.LoadString("<IEC_68850_Client><List_ICD_Files>"
                             "<ICD_File Name=\"A\" FileName=\"../outside.icd\"/>"
                             "<ICD_File Name=\"B\" FileName=\"" + outside + "\"/>"
                             "<ICD_File Name=\"C\" FileName=\"inside.icd\"/>"
                             "</List_ICD_Files></IEC_68850_Client>",
                             err));
  TIEC_Client_File listed;
  problems.clear();
  Read_IEC_61850_Client(doc, (dir / "cat").string(), listed, problems);
  ASSERT_EQ(listed.List_IEC_Dev.size(), 3u);
  EXPECT_EQ(listed.List_IEC_Dev[0]->fName, "A");
  EXPECT_EQ(listed.List_IEC_Dev[1]->fName, "B");
  EXPECT_EQ(listed.List_IEC_Dev[2]->fName, "EVIL");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "../outside.icd: The file name is not a plain name of the catalogue folder.");
}

}  // namespace
