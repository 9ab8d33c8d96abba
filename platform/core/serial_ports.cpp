/*
 * Lists the serial ports present as COM numbers and maps a COM number back to its device path.
 * SerialPortNumbers walks the device folder, matches each name against the three families, keeps
 * only plain decimal indices inside a family's range, drops ttyS nodes whose driver reports no
 * UART, and probes the rest by opening them. The two folder paths are shared state under one
 * mutex. Each call copies them out first, so the probing itself runs unlocked, and the test
 * setters can swap them at any time.
 */
#include "platform/core/serial_ports.h"

#include "platform/core/files.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace plat {

namespace {

struct Family {
  const char* prefix;
  int first;  // COM number of index 0
  int count;
};
// COM numbers come from first + index. ttyS covers COM1 to COM100, ttyUSB COM101 to COM200 and
// ttyACM COM201 to COM256, so the ranges never overlap.
constexpr Family kFamilies[] = {{"ttyS", 1, 100}, {"ttyUSB", 101, 100}, {"ttyACM", 201, 56}};

std::mutex gMutex;
std::filesystem::path gDevices = "/dev";
std::filesystem::path gSysTty = "/sys/class/tty";

bool digitsOnly(std::string_view s) {
  // At most three digits keeps the index inside every family's count range before the count check.
  // Decimal digits only also keeps StrToIntDef from reading a "$" or "0x" form.
  return !s.empty() && s.size() <= 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The 8250 driver keeps device nodes for UARTs that are not there, with type 0.
bool uartMissing(const std::filesystem::path& sysTty, const std::string& name) {
  std::string type, error;
  // An unreadable type file counts as a UART that is there, so the port is still probed.
  if (!ReadFileBytes(sysTty / name / "type", type, error, read_limit::System)) return false;
  return Trim(type) == "0";
}

bool present(const std::filesystem::path& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // Busy, permission and access refusals still prove the device exists. Any other error, such as
  // ENOENT or ENXIO, counts as absent.
  return errno == EACCES || errno == EBUSY || errno == EPERM;
}

}  // namespace

std::vector<int> SerialPortNumbers() {
  std::filesystem::path devices, sysTty;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    devices = gDevices;
    sysTty = gSysTty;
  }
  std::vector<int> numbers;
  std::error_code ec;
  std::filesystem::directory_iterator it(devices, ec), end;
  // An error opening or advancing the folder ends the walk, and the numbers found so far are
  // returned.
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const Family& f : kFamilies) {
      const std::string_view prefix = f.prefix;
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string_view rest = std::string_view(name).substr(prefix.size());
      // A leading zero is refused, so "ttyS01" is skipped and each device maps to exactly one COM
      // number.
      if (!digitsOnly(rest) || (rest.size() > 1 && rest[0] == '0')) continue;
      const int index = StrToIntDef(rest, -1);
      if (index < 0 || index >= f.count) continue;
      if (prefix == "ttyS" && uartMissing(sysTty, name)) continue;
      if (present(it->path())) numbers.push_back(f.first + index);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::filesystem::path SerialPortDevice(int number) {
  std::filesystem::path devices;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    devices = gDevices;
  }
  for (const Family& f : kFamilies)
    if (number >= f.first && number < f.first + f.count)
      return devices / (std::string(f.prefix) + std::to_string(number - f.first));
  return {};
}

void SetSerialProbeFolders(const std::filesystem::path& devices, const std::filesystem::path& sysTty) {
  std::lock_guard<std::mutex> lock(gMutex);
  gDevices = devices;
  gSysTty = sysTty;
}

void ClearSerialProbeFolders() {
  std::lock_guard<std::mutex> lock(gMutex);
  gDevices = "/dev";
  gSysTty = "/sys/class/tty";
}

}  // namespace plat
