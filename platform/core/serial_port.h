#pragma once
// A serial device on termios: opened non-blocking and exclusive, configured
// from the line settings of the original's device control block, read and
// written with poll-based time-outs. Every call reports failure as an errno
// value, so the component above can build its own messages.
#include <cstdint>
#include <string>

namespace plat {

struct SerialLine {
  int BaudRate = 9600;      // any rate the kernel accepts (arbitrary rates included)
  int Parity = 0;           // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int StopBits = 0;         // 0 one, 1 one and a half, 2 two
  int ByteSize = 8;         // 4 to 8
  bool ParityCheck = false;
  bool CtsFlow = false;     // RTS/CTS handshake
  bool DsrFlow = false;     // DTR/DSR handshake
  bool SoftwareFlow = false;
  bool IgnoreXoff = false;  // go on sending after Xoff was received
  bool DsrSensitivity = false;
  bool ErrorChar = false;
  bool NullStrip = false;
  char XonChar = 17;
  char XoffChar = 19;
};

struct SerialStatus {
  bool Cts = false, Dsr = false, Ring = false, Rlsd = false;
};

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // 0 on success, else the errno; ENOTTY when the name is no character device.
  int Open(const std::string& device);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Handle() const { return fd_; }

  // Applies the line settings; EINVAL (with `why` set) for a setting that
  // has no termios form, else the errno of the failed call, 0 on success.
  int Apply(const SerialLine& line, std::string& why);

  // Reads what is waiting, without waiting: bytes read (0 when nothing is
  // there), or -1 with errno in `err`.
  int ReadAvailable(void* buf, int count, int& err);
  // Writes all bytes within `timeoutMs`; the bytes written, -1 with `err` set
  // on a failure, or -2 when the time ran out (nothing stays pending here).
  int Write(const void* buf, int count, int timeoutMs, int& err);
  // Waits until bytes can be read, `timeoutMs` at most, or `wakeFd` becomes
  // readable; true when bytes are waiting.
  bool WaitReadable(int timeoutMs, int wakeFd = -1) const;

  int InQueue() const;   // -1 when closed or unknown
  int OutQueue() const;
  void PurgeIn();
  void PurgeOut();
  int SetDtr(bool on);   // errno or 0
  int SetRts(bool on);
  int SetBreak(bool on);
  int SetXon(bool on);   // restart (true) or stop (false) the output
  // False when the device has no modem lines (a pseudo-terminal).
  bool ModemStatus(SerialStatus& s) const;

 private:
  int fd_ = -1;
};

}  // namespace plat
