/*
 * Tests the M-Bus scan engine's frame builders, gateway and radio set-up frames, key frames,
 * time-out arithmetic and datagram hand-over, comparing bytes exactly. Each builder replaces the
 * contents of Req_Array, so every expectation is read right after its build call. Engine fields
 * such as Baudrate, Parity, the Index_ values, Fix_C_Field, MBusType and RadioModule are set first
 * and then read by the next build or receive call. The fixture makes a fresh engine for each test,
 * but within a test these settings carry from one case to the next.
 */
#include "editors/mbus/mbus_scan_decode.h"
#include "tests/editors/mbus/mbus_test_support.h"

namespace {

class LinkFrames : public MBusTest {
 protected:
  TMBusScanDecode engine;
};

TEST_F(LinkFrames, Builders) {
  engine.Build_SND_NKE(0xFD);
  EXPECT_EQ(engine.Req_Array, Hex("10 40 FD 3D 16"));
  // The second argument flips the request byte: 0 gives 0x7B and 1 gives 0x5B, and the byte after
  // the address changes with it (0x80 and 0x60).
  engine.Build_REQ_UD2(5, 0);
  EXPECT_EQ(engine.Req_Array, Hex("10 7B 05 80 16"));
  engine.Build_REQ_UD2(5, 1);
  EXPECT_EQ(engine.Req_Array, Hex("10 5B 05 60 16"));
  engine.Build_App_Reset(1);
  EXPECT_EQ(engine.Req_Array, Hex("68 03 03 68 73 01 50 C4 16"));
  engine.Build_Select_Secondary();
  EXPECT_EQ(engine.Req_Array, Hex("68 0B 0B 68 73 FD 52 FF FF FF FF FF FF FF FF BA 16"));
  // With Index_A to Index_H set to 1..8, the eight values are packed in pairs and reversed: A and
  // B give the last byte 0x12, and G and H give the first byte 0x78.
  engine.Index_A = 1, engine.Index_B = 2, engine.Index_C = 3, engine.Index_D = 4;
  engine.Index_E = 5, engine.Index_F = 6, engine.Index_G = 7, engine.Index_H = 8;
  engine.Build_Select_Secondary();
  EXPECT_EQ(engine.Req_Array, Hex("68 0B 0B 68 73 FD 52 78 56 34 12 FF FF FF FF D2 16"));
  // Byte 9 comes from the Index_C and Index_D pair, so setting both to -1 makes it 0xFF.
  engine.Index_C = engine.Index_D = -1;
  engine.Build_Select_Secondary();
  EXPECT_EQ(engine.Req_Array[9], 0xFF);

  // A fixed C field: value 0 picks 0x53 / 0x5B, any other 0x73 / 0x7B whatever the count.
  engine.Fix_C_Field = true;
  engine.Build_App_Reset(1);
  EXPECT_EQ(engine.Req_Array, Hex("68 03 03 68 53 01 50 A4 16"));
  engine.Build_REQ_UD2(5, 0);
  EXPECT_EQ(engine.Req_Array, Hex("10 5B 05 60 16"));
  engine.Fix_C_Field_Value = 1;
  engine.Build_REQ_UD2(5, 1);
  EXPECT_EQ(engine.Req_Array, Hex("10 7B 05 80 16"));
  engine.Build_App_Reset(1);
  EXPECT_EQ(engine.Req_Array[4], 0x73);
}

TEST_F(LinkFrames, GatewaySetUpRadioAndKeys) {
  // 0x0960 is 2400 and 0x012C is 300, so the baud rate follows the 11-character text prefix, high
  // byte first. Parity 1 ends the frame with 2.
  engine.Baudrate = 2400;
  engine.Parity = 1;
  engine.Build_Gateway_Serial_Setup();
  std::vector<uint8_t> expected = {'V', 'a', 'r', 'n', 'e', 'l', '_', 'S', '_', 'M', ':'};
  for (uint8_t b : Hex("00 00 09 60 2C 02")) expected.push_back(b);
  EXPECT_EQ(engine.Req_Array, expected);
  // Parity 2 ends the frame with 1.
  engine.Parity = 2;
  engine.Build_Gateway_Serial_Setup();
  EXPECT_EQ(engine.Req_Array.back(), 1);
  engine.Parity = 0;
  engine.Baudrate = 300;
  engine.Build_Gateway_Serial_Setup();
  EXPECT_EQ(std::vector<uint8_t>(engine.Req_Array.begin() + 11, engine.Req_Array.end()),
            Hex("00 00 01 2C 2C 00"));

  // Each radio mode changes only the second byte of an otherwise fixed frame; modes 1 and 3 share
  // 0x03.
  struct Mode {
    int mode;
    uint8_t code;
  } modes[] = {{5, 0x01}, {11, 0x0A}, {15, 0x11}, {17, 0x10}, {1, 0x03}, {3, 0x03}};
  for (const Mode& m : modes) {
    auto expected = Hex("03 00 04 00 05 01 12 01 16 17 3A 01 3D 02 37 01");
    expected[1] = m.code;
    engine.wMBusMode = m.mode;
    engine.Build_Radio_Config();
    EXPECT_EQ(engine.Req_Array, expected) << m.mode;
  }

  engine.Build_Key_Erase_Block();
  EXPECT_EQ(engine.Req_Array, std::vector<uint8_t>(8, 0));
  // The key header holds the address low byte first, then the manufacturer low byte first, then
  // the version and the device type; the key block is the 16 key bytes in order.
  auto meter = std::make_unique<TSlave_wMBus>();
  meter->ALA_Address = 0x12345678;
  meter->ALA_Manufacturer = 0x0443;
  meter->ALA_Version = 1;
  meter->ALA_DeviceType = 7;
  for (int i = 0; i < 16; ++i) meter->Key[size_t(i)] = uint8_t(i);
  engine.Wireless_Key_Index = Add_WMBus_Slave(std::move(meter));
  engine.Build_Key_Header();
  EXPECT_EQ(engine.Req_Array, Hex("78 56 34 12 43 04 01 07"));
  engine.Build_Key_Block();
  EXPECT_EQ(engine.Req_Array, Hex("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
}

TEST_F(LinkFrames, GatewayTexts) {
  EXPECT_STREQ(Gateway_Commands[0], "Varnel_Enable_Analyzer_Mode");
  EXPECT_STREQ(Gateway_Commands[1],
               "\x0A\x0D"
               "Analyzer_Mode Enabled!\x0A\x0D");
  EXPECT_STREQ(Gateway_Commands[4],
               "\x0A\x0D"
               "Done!");
  EXPECT_STREQ(Gateway_Commands[9],
               "\x0A\x0D"
               "RADIOCRAFTS\x0A\x0D");
  EXPECT_STREQ(Gateway_Commands[12], "OK\x0D");
  EXPECT_EQ(Hex_To_Byte_String("2F0aFF"), std::string("\x2F\x0A\xFF", 3));
  // An input that cannot be read as hex still yields one zero byte.
  EXPECT_EQ(Hex_To_Byte_String("zz1"), std::string("\0", 1));
}

TEST_F(LinkFrames, TimeOuts) {
  struct Case {
    int baud, add, shortMs, longMs, gatewayMs;
  } cases[] = {{2400, 0, 587, 1802, 1000}, {300, 0, 1550, 11266, 1000}, {2400, 10000, 10587, 11802, 11000}};
  for (const Case& c : cases) {
    engine.Baudrate = c.baud;
    engine.Add_TimeOut = c.add;
    EXPECT_EQ(engine.Short_TimeOut(), c.shortMs);
    EXPECT_EQ(engine.Long_TimeOut(), c.longMs);
    EXPECT_EQ(engine.Gateway_TimeOut(), c.gatewayMs);
  }
  engine.TimeOut_Calc = 587;
  // Elapsed time is computed with wrapping unsigned subtraction. 587 - 0x100 wraps to 331, and 331
  // - 0xFFFFFF00 is 587, which is not past TimeOut_Calc. One more tick makes 588, which is past
  // it.
  engine.Start_Send = 0xFFFFFF00u;  // shortly before the counter wraps
  EXPECT_FALSE(engine.TimeOut_Expired(0xFFFFFF00u + 587));
  EXPECT_FALSE(engine.TimeOut_Expired(587 - 0x100));
  EXPECT_TRUE(engine.TimeOut_Expired(588 - 0x100));
  EXPECT_TRUE(engine.TimeOut_Expired(5000));
}

TEST_F(LinkFrames, DatagramHandOver) {
  engine.On_UDP_Read(Hex("E5"));
  EXPECT_TRUE(engine.Answer_Arrived);
  EXPECT_EQ(engine.Ans_Len, 1);
  EXPECT_EQ(engine.Ans_Array[0], 0xE5);

  // While a wireless scan listens only whole radio frames go on, and none is an answer.
  engine.Answer_Arrived = false;
  engine.MBusType = mtWireless;
  engine.Wireless_Receive_Message = true;
  int notified = 0;
  engine.UpdateListWirelessSlave = [&](int, TSlave_wMBus*) { ++notified; };
  // Only the full frame from an rmTelit module adds a slave and notifies the list. The same frame
  // missing its last byte, or received from rmRadioCrafts, adds nothing.
  const auto frame = Hex("14 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 04 13 E8 03 00 00 00 50");
  engine.On_UDP_Read(std::span<const uint8_t>(frame.data(), frame.size() - 1));
  EXPECT_EQ(WMBus_Slave_Count(), 0u);
  engine.RadioModule = rmRadioCrafts;
  engine.On_UDP_Read(frame);
  EXPECT_EQ(WMBus_Slave_Count(), 0u);
  engine.RadioModule = rmTelit;
  engine.On_UDP_Read(frame);
  EXPECT_EQ(WMBus_Slave_Count(), 1u);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(engine.Answer_Arrived);

  // A datagram longer than the buffer is cut to it.
  engine.MBusType = mtWired;
  // The 3000 bytes are stored only up to the 2048-byte buffer, so Ans_Len reports 2048.
  engine.On_UDP_Read(std::vector<uint8_t>(3000, 0x11));
  EXPECT_EQ(engine.Ans_Len, 2048);
}

}  // namespace
