// termios2 through ioctl (not <termios.h>), so any rate the driver accepts can
// be set with BOTHER, the original's 14400, 56000, 128000 and 256000 included.
#include "platform/core/serial_port.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/serial.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace plat {

// Closing on destruction also releases the exclusive hold taken in Open.
SerialPort::~SerialPort() { Close(); }

int SerialPort::Open(const std::string& device) {
  // Any device already open is closed first, so one object never holds two descriptors.
  Close();
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  // fstat rules out regular files and other non-devices before any terminal ioctl is tried on
  // them.
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
    ::close(fd);
    return ENOTTY;
  }
  struct termios2 t {};
  // A character device that does not answer TCGETS2 is no terminal, so ENOTTY is reported rather
  // than the ioctl's errno.
  if (::ioctl(fd, TCGETS2, &t) != 0) {
    ::close(fd);
    return ENOTTY;
  }
  ::ioctl(fd, TIOCEXCL);  // other programs cannot open it beside us
  // Raw bytes both ways: the line discipline must not touch M-Bus frames. It
  // only marks breaks and faulty bytes (PARMRK), which reads take out again.
  t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | IGNPAR | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  t.c_iflag |= PARMRK;
  t.c_oflag &= ~tcflag_t(OPOST);
  t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag |= CREAD | CLOCAL;
  // VMIN and VTIME of 0 make read return at once with whatever is queued. ReadAvailable depends on
  // this.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  ::ioctl(fd, TCSETS2, &t);
  // fd_ is published only after configuration, so IsOpen on another thread never sees a half-set
  // device.
  fd_ = fd;
  // The marking state and carried bytes of a previous device must not leak into the new one.
  unmark_.Reset();
  carry_.clear();
  return 0;
}

void SerialPort::Close() {
  // The exchange lets only one caller take the descriptor. A second Close, or a Close on a
  // never-opened port, returns at once.
  const int fd = fd_.exchange(-1);
  if (fd < 0) return;
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
}

int SerialPort::Apply(const SerialLine& line, std::string& why) {
  if (fd_ < 0) return EBADF;
  why.clear();
  auto refuse = [&](const char* text) {
    why = text;
    return EINVAL;
  };
  // These checks come before any ioctl, so a refused setting leaves the device as it was.
  if (line.ByteSize < 5 || line.ByteSize > 8) return refuse("4 data bits cannot be set on this system");
  if (line.StopBits == 1 && line.ByteSize != 5)
    return refuse("1.5 stop bits can be set only with 5 data bits on this system");
  if (line.DsrFlow) return refuse("DTR/DSR flow control cannot be set on this system");
  if (line.BaudRate <= 0) return refuse("the baud rate must be above 0");

  struct termios2 t {};
  if (::ioctl(fd_, TCGETS2, &t) != 0) return errno;
  // Clearing every field that Apply sets keeps the settings of an earlier Apply from lingering.
  t.c_cflag &= ~tcflag_t(CBAUD | CIBAUD | CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
  // BOTHER in both the output and the input speed fields makes the kernel take c_ospeed and
  // c_ispeed literally, for example 14400.
  t.c_cflag |= BOTHER | (BOTHER << IBSHIFT) | CREAD | CLOCAL;
  t.c_ispeed = t.c_ospeed = speed_t(line.BaudRate);
  static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  // ByteSize was checked to 5-8 above, so the index is 0-3: 5 gives CS5 and 8 gives CS8.
  t.c_cflag |= sizes[line.ByteSize - 5];
  if (line.StopBits != 0) t.c_cflag |= CSTOPB;
  // Mark parity is PARODD with CMSPAR and space parity is CMSPAR alone. Any Parity outside 1-4
  // means none.
  switch (line.Parity) {
    case 1: t.c_cflag |= PARENB | PARODD; break;
    case 2: t.c_cflag |= PARENB; break;
    case 3: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (line.CtsFlow) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~tcflag_t(IXON | IXOFF | INPCK);
  if (line.SoftwareFlow) t.c_iflag |= IXON | IXOFF;
  // Without parity only framing errors can be marked: always look for them.
  if (line.ParityCheck || line.Parity == 0) t.c_iflag |= INPCK;
  t.c_cc[VSTART] = cc_t(line.XonChar);
  t.c_cc[VSTOP] = cc_t(line.XoffChar);
  if (::ioctl(fd_, TCSETS2, &t) != 0) return errno;
  return 0;
}

size_t SerialUnmark::Feed(const uint8_t* in, size_t n, uint8_t* out, SerialFaults& faults, int errorChar) {
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t c = in[i];
    switch (state_) {
      case 0:
        // State 0 passes bytes through; a 0xFF only begins a mark sequence.
        if (c == 0xFF) state_ = 1;
        else out[k++] = c;
        break;
      // After 0xFF, a 0 begins a fault mark. A second 0xFF is an escaped data byte; any other byte
      // follows a lone 0xFF and both are kept.
      case 1:
        if (c == 0) {
          state_ = 2;
        } else {
          out[k++] = 0xFF;  // an escaped 0xFF; a lone one where nothing is escaped
          if (c != 0xFF) out[k++] = c;
          state_ = 0;
        }
        break;
      default:
        // After 0xFF 0, a 0 is a break with no data byte. Any other byte is the faulty byte
        // itself.
        if (c == 0) {
          ++faults.Breaks;
        } else {
          ++faults.Errors;
          out[k++] = errorChar >= 0 && errorChar <= 255 ? uint8_t(errorChar) : c;
        }
        state_ = 0;
        break;
    }
  }
  return k;
}

int SerialPort::ReadAvailable(void* buf, int count, int& err, SerialFaults* faults, int errorChar) {
  err = 0;
  if (fd_ < 0) {
    err = EBADF;
    return -1;
  }
  if (count <= 0) return 0;
  auto* out = static_cast<uint8_t*>(buf);
  // Bytes left over from an earlier read go out first, in their order.
  int done = int(std::min(carry_.size(), size_t(count)));
  std::copy_n(carry_.begin(), done, out);
  carry_.erase(0, size_t(done));
  // Marks take room: read until data came or nothing is left.
  uint8_t raw[4096], data[sizeof raw + 1];
  // data has one byte more than raw because a 0xFF left pending from the previous piece can add a
  // byte to what one read gives.
  SerialFaults found;
  while (done == 0) {
    // Reading no more than count keeps the bytes carried past this call small.
    const ssize_t n = ::read(fd_, raw, std::min(sizeof raw, size_t(count)));
    if (n <= 0) {
      // EAGAIN means nothing is queued now. That ends the loop with done 0, which is no error.
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EIO) {  // EIO: pty peer not open yet
        err = errno;
        return -1;
      }
      break;
    }
    const size_t k = unmark_.Feed(raw, size_t(n), data, found, errorChar);
    done = int(std::min(k, size_t(count)));
    std::copy_n(data, done, out);
    // Data beyond count is kept in carry_ for the next read, and InQueue counts it.
    carry_.append(reinterpret_cast<const char*>(data) + done, k - size_t(done));
  }
  if (faults) {
    faults->Breaks += found.Breaks;
    faults->Errors += found.Errors;
  }
  return done;
}

int SerialPort::Write(const void* buf, int count, int timeoutMs, int& err) {
  err = 0;
  if (fd_ < 0) {
    err = EBADF;
    return -1;
  }
  // The deadline covers the whole write, not each part. A timeoutMs of 0 returns -2 at the first
  // write that would block.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  const char* p = static_cast<const char*>(buf);
  int done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, p + done, size_t(count - done));
    if (n > 0) {
      done += int(n);
      continue;
    }
    // A write of 0 bytes, EAGAIN or EINTR all lead to waiting for room until the deadline.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      err = errno;
      return -1;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                            std::chrono::steady_clock::now());
    // Bytes written so far are not reported on time-out. The caller only learns that the write did
    // not finish.
    if (left.count() <= 0) return -2;
    pollfd pf{fd_, POLLOUT, 0};
    ::poll(&pf, 1, int(left.count()));
  }
  return done;
}

bool SerialPort::WaitReadable(int timeoutMs, int wakeFd) const {
  if (fd_ < 0) return false;
  pollfd pf[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  // A negative wakeFd leaves the second entry out of the poll. A wake-up or a time-out returns
  // false; only input on the device returns true.
  const int n = ::poll(pf, wakeFd >= 0 ? 2 : 1, timeoutMs);
  return n > 0 && (pf[0].revents & POLLIN);
}

int SerialPort::InQueue() const {
  int n = 0;
  if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &n) != 0) return -1;
  // Bytes already taken from the kernel into carry_ still count as waiting.
  return n + int(carry_.size());
}

int SerialPort::OutQueue() const {
  int n = 0;
  if (fd_ < 0 || ::ioctl(fd_, TIOCOUTQ, &n) != 0) return -1;
  return n;
}

void SerialPort::PurgeIn() {
  // Clearing the marking state and carry_ along with the kernel queue keeps old bytes and
  // half-read marks out of later reads.
  if (fd_ >= 0) ::ioctl(fd_, TCFLSH, TCIFLUSH);
  unmark_.Reset();
  carry_.clear();
}

void SerialPort::PurgeOut() {
  if (fd_ >= 0) ::ioctl(fd_, TCFLSH, TCOFLUSH);
}

namespace {
int ModemBit(int fd, int bit, bool on) {
  if (fd < 0) return EBADF;
  // TIOCMBIS sets and TIOCMBIC clears the modem lines in the mask, leaving the other lines as they
  // are.
  return ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bit) == 0 ? 0 : errno;
}
}  // namespace

int SerialPort::SetDtr(bool on) { return ModemBit(fd_, TIOCM_DTR, on); }
int SerialPort::SetRts(bool on) { return ModemBit(fd_, TIOCM_RTS, on); }

int SerialPort::SetBreak(bool on) {
  if (fd_ < 0) return EBADF;
  return ::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) == 0 ? 0 : errno;
}

int SerialPort::SetXon(bool on) {
  if (fd_ < 0) return EBADF;
  return ::ioctl(fd_, TCXONC, on ? TCOON : TCOOFF) == 0 ? 0 : errno;
}

bool SerialPort::FaultCounters(SerialCounters& c) const {
  serial_icounter_struct ic{};
  // A pseudo-terminal, or any driver without TIOCGICOUNT, makes this return false with `c`
  // unchanged.
  if (fd_ < 0 || ::ioctl(fd_, TIOCGICOUNT, &ic) != 0) return false;
  c.Breaks = ic.brk;
  c.Frame = ic.frame;
  c.Parity = ic.parity;
  c.Overrun = ic.overrun;
  c.BufferOverrun = ic.buf_overrun;
  return true;
}

bool SerialPort::TransmitterEmpty() const {
  // OutQueue is -1 when the port is closed or unknown, so that case counts as not empty.
  if (OutQueue() != 0) return false;
  unsigned int lsr = 0;
  // Drivers without the line-status query count as empty once the queue is.
  return ::ioctl(fd_, TIOCSERGETLSR, &lsr) != 0 || (lsr & TIOCSER_TEMT);
}

bool SerialPort::ModemStatus(SerialStatus& s) const {
  int bits = 0;
  if (fd_ < 0 || ::ioctl(fd_, TIOCMGET, &bits) != 0) return false;
  // TIOCM_CAR is the carrier-detect line, reported as Rlsd.
  s.Cts = bits & TIOCM_CTS;
  s.Dsr = bits & TIOCM_DSR;
  s.Ring = bits & TIOCM_RNG;
  s.Rlsd = bits & TIOCM_CAR;
  return true;
}

}  // namespace plat
