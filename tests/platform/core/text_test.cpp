#include "platform/core/text.h"

#include <gtest/gtest.h>

TEST(TextRules, StrToIntDefTable) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"12", 12},   {" 12", 12},  {"+12", 12},   {"-12", -12},          {"$1F", 31},
      {"0x1F", 31}, {"x1F", 31},  {"0X1f", 31},  {"-$10", -16},         {"2147483647", 2147483647},
      {"$FFFFFFFF", -1},          {"12 ", -99},  {"", -99},             {"1.5", -99},
      {"0x", -99},  {"$", -99},   {"+", -99},    {"2147483648", -99},   {"12a", -99},
      {"$1FFFFFFFF", -99},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToIntDef(c.text, -99), c.expected) << '"' << c.text << '"';
  EXPECT_EQ(StrToIntDef("-2147483648", 0), -2147483647 - 1);
}

TEST(TextRules, TrimUpperCompare) {
  EXPECT_EQ(Trim("\t  a b \r\n"), "a b");
  EXPECT_EQ(Trim(std::string("\x01x\x1f", 3)), "x");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(UpperCase("abz-\xc3\xa9"), "ABZ-\xc3\xa9");
  EXPECT_TRUE(SameText("Progetto", "PROGETTO"));
  EXPECT_FALSE(SameText("a", "ab"));
  EXPECT_LT(CompareText("abc", "ABD"), 0);
}

// A message quotes the first 40 characters of a value, then "…"; a large
// value (100 MB, as a paste from another program may be) is cut the same way.
TEST(TextRules, QuotedValueKeepsFortyCharactersAndAnEllipsis) {
  const std::string forty(40, 'a');
  EXPECT_EQ(QuotedValue(""), "");
  EXPECT_EQ(QuotedValue(forty), forty);
  EXPECT_EQ(QuotedValue(forty + "b"), forty + "\xE2\x80\xA6");
  // Characters, not bytes: a character of several bytes is never cut.
  std::string wide;
  for (int i = 0; i < 41; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(QuotedValue(wide), wide.substr(0, 80) + "\xE2\x80\xA6");
  const std::string huge(100u << 20, 'Y');
  EXPECT_EQ(QuotedValue(huge), std::string(40, 'Y') + "\xE2\x80\xA6");
}

TEST(TextRules, ControlCharactersAreTheC0SetDelAndTheC1Set) {
  const std::pair<const char*, bool> cases[] = {
      {"nord/a", false},  {"a\tb", true},         {"a\rb", true},  {"a\nb", true},  {"\x01", true},
      {"a\x7F", true},    {"a\xC2\x85" "b", true}, {"\xC2\x9F", true}, {"\xC2\xA0", false},  // NEL, APC; NBSP is none
      {"\xC3\xA9t\xC3\xA9", false}, {"\xE2\x82\xAC", false},
  };
  for (const auto& [text, control] : cases) EXPECT_EQ(HoldsControlChar(text), control) << text;
}
