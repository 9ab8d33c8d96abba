/*
 * Checks that CurrentLocale gives the system's values until an override replaces them and again
 * once it is cleared, and that serial device nodes in a chosen folder get port numbers by family,
 * dropping those the system folder marks as type 0.
 */
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/serial_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

TEST(Locale, SystemValuesAndOverride) {
  const plat::LocaleSettings sys = plat::CurrentLocale();
  EXPECT_FALSE(sys.decimal_separator.empty());
  EXPECT_FALSE(sys.short_date_format.empty());
  EXPECT_NE(sys.short_date_format.find(sys.date_separator), std::string::npos);

  plat::SetLocaleOverride({",", ".", ".", ":", "dd.MM.yyyy"});
  EXPECT_EQ(plat::CurrentLocale().decimal_separator, ",");
  EXPECT_EQ(plat::CurrentLocale().short_date_format, "dd.MM.yyyy");
  plat::ClearLocaleOverride();
  EXPECT_EQ(plat::CurrentLocale().decimal_separator, sys.decimal_separator);
}

TEST(SerialPorts, NumberedByFamily) {
  TempDir dev, sys;
  std::string err;
  // Only a family name with a plain number counts: ttyS, ttySX, ttyS01, ttyAMA0 and tty0 get no
  // port.
  for (const char* name : {"ttyS0", "ttyS2", "ttyS5", "ttyS99", "ttyS100", "ttyUSB0", "ttyUSB12", "ttyACM1",
                           "ttyACM56", "ttyS", "ttySX", "ttyS01", "ttyAMA0", "tty0"})
    ASSERT_TRUE(plat::WriteFileAtomic(dev / name, "", err));
  // ttyS5 is a device node the serial driver keeps without a UART behind it.
  std::filesystem::create_directories(sys / "ttyS5");
  std::filesystem::create_directories(sys / "ttyS2");
  ASSERT_TRUE(plat::WriteFileAtomic(sys / "ttyS5" / "type", "0\n", err));
  ASSERT_TRUE(plat::WriteFileAtomic(sys / "ttyS2" / "type", "4\n", err));

  plat::SetSerialProbeFolders(dev.path(), sys.path());
  // ttyS0 to ttyS99 give 1 to 100, ttyUSBn gives 101+n and ttyACMn gives 201+n up to 256, so
  // ttyUSB12 is 113. ttyS100 and ttyACM56 fall outside. ttyS5 drops out by its type 0, while
  // ttyS0, with no entry there at all, stays.
  EXPECT_EQ(plat::SerialPortNumbers(), (std::vector<int>{1, 3, 100, 101, 113, 202}));
  EXPECT_EQ(plat::SerialPortDevice(1), dev / "ttyS0");
  EXPECT_EQ(plat::SerialPortDevice(113), dev / "ttyUSB12");
  EXPECT_EQ(plat::SerialPortDevice(256), dev / "ttyACM55");
  EXPECT_TRUE(plat::SerialPortDevice(0).empty());
  EXPECT_TRUE(plat::SerialPortDevice(257).empty());
  plat::ClearSerialProbeFolders();
  EXPECT_EQ(plat::SerialPortDevice(1), std::filesystem::path("/dev/ttyS0"));
}
