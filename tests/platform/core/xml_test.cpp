/*
 * Checks how XmlDocument writes and reads: element order and the version comment as written, and
 * parse errors with their line. UTF-8 is checked with its line and character column unless the
 * file names another encoding. Line breaks and control characters must still give well-formed XML
 * 1.0, and WriteFileAtomic must leave the old file whole when a write fails.
 */
#include "platform/core/xml.h"
#include "platform/core/files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xml_chars.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat;

TEST(Xml, WritesRootCommentAndElementsInOrder) {
  TempDir dir;
  XmlDocument doc;
  XmlNode root = doc.CreateRoot("Par_Gen");
  AddChild(root, "B", "2");
  AddChild(root, "A", "1");
  SetAttr(AddChild(root, "row"), "Key", "x&y");
  doc.AddVersionComment("1.003");
  std::string err;
  ASSERT_TRUE(doc.SaveFile(dir / "p.xml", err)) << err;

  std::string text;
  ASSERT_TRUE(ReadFileBytes(dir / "p.xml", text, err, plat::read_limit::Project));
  // The file is written with no XML declaration, and the version comment follows the root's end
  // tag.
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  EXPECT_LT(text.find("<B>2</B>"), text.find("<A>1</A>"));
  EXPECT_GT(text.find("<!--SW_VERSION = 1.003-->"), text.find("</Par_Gen>"));

  XmlDocument back;
  ASSERT_TRUE(back.LoadFile(dir / "p.xml", err, plat::read_limit::Project)) << err;
  // ChildText and AttrText return the given default when the child or attribute is not there.
  EXPECT_EQ(ChildText(back.Root(), "A", "d"), "1");
  EXPECT_EQ(ChildText(back.Root(), "Missing", "d"), "d");
  EXPECT_EQ(AttrText(ChildNode(back.Root(), "row"), "Key"), "x&y");
  EXPECT_EQ(AttrText(ChildNode(back.Root(), "row"), "Other", "z"), "z");
}

TEST(Xml, ParseErrorGivesParserMessageAndForeignRootIsRead) {
  XmlDocument doc;
  std::string err;
  EXPECT_FALSE(doc.LoadString("<a>\n<b></a>", err));
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  EXPECT_NE(err.find("mismatch"), std::string::npos) << err;
  // After a failed load the document has no root.
  EXPECT_FALSE(doc.Root());

  // A comment before the root is skipped, and a root of any name is accepted.
  ASSERT_TRUE(doc.LoadString("<!--x--><Other><v>3</v></Other>", err)) << err;
  EXPECT_EQ(ChildText(doc.Root(), "v"), "3");
}

// Text read as UTF-8 must be UTF-8, and so must what its character references
// stand for; bytes of an encoding the file names are read in it. Columns count
// characters.
TEST(Xml, InvalidUtf8IsRefusedWithItsPlaceUnlessTheFileNamesAnother) {
  struct Case {
    std::string text;
    const char* error;  // empty: loads
  };
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r><v>caf\xE9</v></r>";
  std::string utf16 = "\xFF\xFE";
  // This builds UTF-16 little-endian by hand: the byte-order mark, then each byte followed by a
  // zero byte, so 0xE9 stays the same character.
  for (char c : std::string("<r><v>caf\xE9</v></r>")) (utf16 += c) += '\0';
  // Columns count characters. In the first case two spaces, <v>, caf, é and a space take columns 1
  // to 10, so the stray byte is column 11. In the second the mark counts for nothing and <r><v>
  // takes six.
  const Case cases[] = {
      {"<r>\n  <v>caf\xC3\xA9 \xE9</v>\n</r>", "p.xml: Invalid UTF-8 at line 2, column 11"},
      {"\xEF\xBB\xBF<r><v>\xC3</v></r>", "p.xml: Invalid UTF-8 at line 1, column 7"},
      {"<r>\r\n<v a=\"\xED\xA0\x80\"/></r>", "p.xml: Invalid UTF-8 at line 2, column 7"},  // a surrogate
      {"<r>\r<!-- \xC0\xAF --></r>", "p.xml: Invalid UTF-8 at line 2, column 6"},         // overlong
      // references to no character, which the parser would turn into such bytes
      {"<r><v>&#xD800;</v></r>", "p.xml: Invalid character reference at line 1, column 7"},
      {"<r>\n<v a=\"&#x110000;\"/></r>", "p.xml: Invalid character reference at line 2, column 2"},
      {latin1, ""},
      {utf16, ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string err;
    ASSERT_TRUE(WriteFileAtomic(dir / "p.xml", c.text, err)) << err;
    XmlDocument doc;
    err.clear();
    const bool loaded = doc.LoadFile(dir / "p.xml", err, plat::read_limit::Project);
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(loaded, std::string(c.error).empty());
    // Whatever the encoding, a loaded value comes back as UTF-8.
    if (loaded) EXPECT_EQ(ChildText(doc.Root(), "v"), "caf\xC3\xA9");
    else EXPECT_FALSE(doc.Root());
  }
}

TEST(Files, FailedWriteLeavesOldFileWhole) {
  if (::geteuid() == 0) {
    // root ignores folder permissions: make the rename fail instead, over a folder.
    TempDir dir;
    std::filesystem::create_directory(dir / "target");
    std::string err;
    EXPECT_FALSE(WriteFileAtomic(dir / "target", "new", err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "target"));
    // One entry in the folder: the target, with no temporary file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    return;
  }
  TempDir dir;
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(dir / "f.txt", "old contents", err));
  ::chmod(dir.path().c_str(), 0500);
  // The folder is read-only for its owner, so no file can be made in it and the write fails.
  EXPECT_FALSE(WriteFileAtomic(dir / "f.txt", "new", err));
  ::chmod(dir.path().c_str(), 0700);
  std::string text;
  ASSERT_TRUE(ReadFileBytes(dir / "f.txt", text, err, plat::read_limit::Project));
  EXPECT_EQ(text, "old contents");
}

TEST(Files, WriteCutShortPartWayLeavesOldFileWholeAndNoTemporary) {
  TempDir dir;
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(dir / "f.txt", "old contents", err));
  {
    // The cap lives only in this block, so the reading back below runs without it.
    FileSizeLimit cap(100);
    EXPECT_FALSE(WriteFileAtomic(dir / "f.txt", std::string(1000, 'n'), err));
  }
  EXPECT_FALSE(err.empty());
  std::string text;
  ASSERT_TRUE(ReadFileBytes(dir / "f.txt", text, err, plat::read_limit::Project));
  EXPECT_EQ(text, "old contents");
  // One entry in the folder: the old file, with nothing left from the cut write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Xml, LineBreaksInValuesReadBackAsWritten) {
  TempDir dir;
  const std::string values[] = {"a\rb", "a\r\nb", "\r", "a\n\rb\r", "pem\r\n-----END-----\r\n", "x\ty\nz"};
  XmlDocument doc;
  XmlNode root = doc.CreateRoot("Par_Gen");
  for (const std::string& v : values) SetAttr(AddChild(root, "V", v), "A", v);
  std::string err;
  ASSERT_TRUE(doc.SaveFile(dir / "p.xml", err)) << err;

  std::string text;
  ASSERT_TRUE(ReadFileBytes(dir / "p.xml", text, err, plat::read_limit::Project));
  // No carriage return reaches the file as a raw byte, yet each value reads back exactly as set,
  // with its CR, LF and tab.
  EXPECT_EQ(text.find('\r'), std::string::npos);

  XmlDocument back;
  ASSERT_TRUE(back.LoadFile(dir / "p.xml", err, plat::read_limit::Project)) << err;
  XmlNode n = ChildNode(back.Root(), "V");
  for (const std::string& v : values) {
    ASSERT_TRUE(n);
    EXPECT_EQ(n.text().get(), v);
    EXPECT_EQ(AttrText(n, "A"), v);
    n = n.next_sibling("V");
  }
}

// XML 1.0 has no way to hold the controls other than tab, line feed and carriage
// return, nor U+FFFE and U+FFFF, not even as references: whatever a value holds,
// the file is well-formed, and each such character reads back as U+FFFD, the
// others as they were. So also for a value put into the document past the
// setters, and for bytes that are not UTF-8.
TEST(Xml, EveryValueGivesWellFormedXml10) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    std::string value, back;
  };
  std::vector<Case> cases;
  // c runs 0 to 0x1F, then jumps to 0x7F and stops. That makes 33 single-character cases, of which
  // tab, LF, CR and DEL are kept.
  for (int c = 0; c <= 0x7F; c = c == 0x1F ? 0x7F : c + 1) {
    const bool kept = c == '\t' || c == '\n' || c == '\r' || c == 0x7F;
    cases.push_back(
        {"a" + std::string(1, char(c)) + "b", "a" + (kept ? std::string(1, char(c)) : replacement) + "b"});
  }
  cases.push_back(
      {"\xEF\xBF\xBE|\xEF\xBF\xBF|\xEF\xBF\xBD", replacement + "|" + replacement + "|" + replacement});
  // The lone byte 0xE9 becomes one U+FFFD, and each of the surrogate's three bytes becomes its
  // own, so four in all.
  cases.push_back(
      {"caf\xE9 \xED\xA0\x80", "caf" + replacement + " " + replacement + replacement + replacement});
  cases.push_back({"\xC2\x85\xF0\x9F\x98\x80", "\xC2\x85\xF0\x9F\x98\x80"});  // allowed, as they are

  TempDir dir;
  XmlDocument doc;
  XmlNode root = doc.CreateRoot("Scan");
  for (const Case& c : cases) {
    SetAttr(AddChild(root, "V", c.value), "A", c.value);
    // past the setters (pugixml ends a value at a NUL)
    XmlNode raw = root.append_child("R");
    raw.text().set(c.value.c_str());
    raw.append_attribute("A").set_value(c.value.c_str());
  }
  std::string err;
  ASSERT_TRUE(doc.SaveFile(dir / "scan.xml", err)) << err;
  std::string text;
  ASSERT_TRUE(ReadFileBytes(dir / "scan.xml", text, err, plat::read_limit::Project));
  // NonXmlCharIn gives an empty string when the file holds no character that XML 1.0 forbids.
  EXPECT_EQ(NonXmlCharIn(text), "");

  XmlDocument back;
  ASSERT_TRUE(back.LoadFile(dir / "scan.xml", err, plat::read_limit::Project)) << err;
  // Each case added a V node and then an R node, so the nodes are checked pair by pair in that
  // order.
  XmlNode n = back.Root().first_child();
  for (const Case& c : cases) {
    // The raw setters take a C string, which ends at a NUL, so for c == 0 the R node holds only
    // "a".
    const std::string rawBack = c.value[1] == '\0' ? "a" : c.back;
    for (const std::string& expected : {c.back, rawBack}) {
      ASSERT_TRUE(n);
      EXPECT_EQ(n.text().get(), expected) << n.name() << " " << int(c.value[1]);
      EXPECT_EQ(AttrText(n, "A"), expected) << n.name() << " " << int(c.value[1]);
      n = n.next_sibling();
    }
  }
}
