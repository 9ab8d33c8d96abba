// termios2 through ioctl (not <termios.h>), so any rate the driver accepts can
// be set with BOTHER, the original's 14400, 56000, 128000 and 256000 included.
#include "platform/core/serial_port.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace plat {

SerialPort::~SerialPort() { Close(); }

int SerialPort::Open(const std::string& device) {
  Close();
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
    ::close(fd);
    return ENOTTY;
  }
  struct termios2 t {};
  if (::ioctl(fd, TCGETS2, &t) != 0) {
    ::close(fd);
    return ENOTTY;
  }
  ::ioctl(fd, TIOCEXCL);  // other programs cannot open it beside us
  // Raw bytes both ways: the line discipline must not touch M-Bus frames.
  t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  t.c_oflag &= ~tcflag_t(OPOST);
  t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag |= CREAD | CLOCAL;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  ::ioctl(fd, TCSETS2, &t);
  fd_ = fd;
  return 0;
}

void SerialPort::Close() {
  if (fd_ < 0) return;
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  fd_ = -1;
}

int SerialPort::Apply(const SerialLine& line, std::string& why) {
  if (fd_ < 0) return EBADF;
  why.clear();
  auto refuse = [&](const char* text) {
    why = text;
    return EINVAL;
  };
  if (line.ByteSize < 5 || line.ByteSize > 8) return refuse("4 data bits cannot be set on this system");
  if (line.StopBits == 1 && line.ByteSize != 5)
    return refuse("1.5 stop bits can be set only with 5 data bits on this system");
  if (line.DsrFlow) return refuse("DTR/DSR flow control cannot be set on this system");
  if (line.DsrSensitivity || line.ErrorChar || line.NullStrip || line.IgnoreXoff)
    return refuse("this line option cannot be set on this system");
  if (line.BaudRate <= 0) return refuse("the baud rate must be above 0");

  struct termios2 t {};
  if (::ioctl(fd_, TCGETS2, &t) != 0) return errno;
  t.c_cflag &= ~tcflag_t(CBAUD | CIBAUD | CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
  t.c_cflag |= BOTHER | (BOTHER << IBSHIFT) | CREAD | CLOCAL;
  t.c_ispeed = t.c_ospeed = speed_t(line.BaudRate);
  static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= sizes[line.ByteSize - 5];
  if (line.StopBits != 0) t.c_cflag |= CSTOPB;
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
  if (line.ParityCheck) t.c_iflag |= INPCK;
  t.c_cc[VSTART] = cc_t(line.XonChar);
  t.c_cc[VSTOP] = cc_t(line.XoffChar);
  if (::ioctl(fd_, TCSETS2, &t) != 0) return errno;
  return 0;
}

int SerialPort::ReadAvailable(void* buf, int count, int& err) {
  err = 0;
  if (fd_ < 0) {
    err = EBADF;
    return -1;
  }
  if (count <= 0) return 0;
  const ssize_t n = ::read(fd_, buf, size_t(count));
  if (n >= 0) return int(n);
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EIO) return 0;  // EIO: pty peer not open yet
  err = errno;
  return -1;
}

int SerialPort::Write(const void* buf, int count, int timeoutMs, int& err) {
  err = 0;
  if (fd_ < 0) {
    err = EBADF;
    return -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  const char* p = static_cast<const char*>(buf);
  int done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, p + done, size_t(count - done));
    if (n > 0) {
      done += int(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      err = errno;
      return -1;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                            std::chrono::steady_clock::now());
    if (left.count() <= 0) return -2;
    pollfd pf{fd_, POLLOUT, 0};
    ::poll(&pf, 1, int(left.count()));
  }
  return done;
}

bool SerialPort::WaitReadable(int timeoutMs, int wakeFd) const {
  if (fd_ < 0) return false;
  pollfd pf[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  const int n = ::poll(pf, wakeFd >= 0 ? 2 : 1, timeoutMs);
  return n > 0 && (pf[0].revents & POLLIN);
}

int SerialPort::InQueue() const {
  int n = 0;
  if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &n) != 0) return -1;
  return n;
}

int SerialPort::OutQueue() const {
  int n = 0;
  if (fd_ < 0 || ::ioctl(fd_, TIOCOUTQ, &n) != 0) return -1;
  return n;
}

void SerialPort::PurgeIn() {
  if (fd_ >= 0) ::ioctl(fd_, TCFLSH, TCIFLUSH);
}

void SerialPort::PurgeOut() {
  if (fd_ >= 0) ::ioctl(fd_, TCFLSH, TCOFLUSH);
}

namespace {
int ModemBit(int fd, int bit, bool on) {
  if (fd < 0) return EBADF;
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

bool SerialPort::ModemStatus(SerialStatus& s) const {
  int bits = 0;
  if (fd_ < 0 || ::ioctl(fd_, TIOCMGET, &bits) != 0) return false;
  s.Cts = bits & TIOCM_CTS;
  s.Dsr = bits & TIOCM_DSR;
  s.Ring = bits & TIOCM_RNG;
  s.Rlsd = bits & TIOCM_CAR;
  return true;
}

}  // namespace plat
