#pragma once
// Which serial ports exist, numbered as COM ports:
//   /dev/ttyS<k>   is COM<k + 1>    (k 0 to 99)
//   /dev/ttyUSB<k> is COM<k + 101>  (k 0 to 99)
//   /dev/ttyACM<k> is COM<k + 201>  (k 0 to 55)
// Devices outside these ranges are not offered.
#include <filesystem>
#include <string>
#include <vector>

namespace plat {

// COM numbers of the ports present, rising. A port is present when its device opens,
// or refuses only because another program holds it or the user may not open it;
// a ttyS port whose driver reports no UART is not.
std::vector<int> SerialPortNumbers();

// The device path of COM port `number`, empty when the rule gives none.
std::filesystem::path SerialPortDevice(int number);

// Points the probe at other folders in place of /dev and /sys/class/tty; for tests.
void SetSerialProbeFolders(const std::filesystem::path& devices, const std::filesystem::path& sysTty);
void ClearSerialProbeFolders();

}  // namespace plat
