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
