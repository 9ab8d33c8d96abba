#pragma once
// A serial device on termios: opened non-blocking and exclusive, configured
// from the line settings of the original's device control block, read and
// written with poll-based time-outs. Every call reports failure as an errno
// value, so the component above can build its own messages.
#include <atomic>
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
  char XonChar = 17;
  char XoffChar = 19;
};

struct SerialStatus {
  bool Cts = false, Dsr = false, Ring = false, Rlsd = false;
};

// Line faults found in the received bytes.
struct SerialFaults {
  int Breaks = 0;
  int Errors = 0;  // bytes received with a parity or framing error
};

// The kernel's fault counters of a real UART (not kept for a pseudo-terminal).
struct SerialCounters {
  int Breaks = 0, Frame = 0, Parity = 0, Overrun = 0, BufferOverrun = 0;
};

// Undoes the kernel's marking of line faults in received bytes: "\377\377" is
// a data byte 0xFF, "\377\0\0" a break and "\377\0" c the byte c received with
// a parity or framing error (kept as data). A sequence cut by the end of one
// piece is finished by the next.
class SerialUnmark {
 public:
  // Appends the data bytes of `n` received bytes to `out`; `out` gets at most
  // `n`. A faulty byte is kept, or replaced by `errorChar` when that is 0-255.
  size_t Feed(const uint8_t* in, size_t n, uint8_t* out, SerialFaults& faults, int errorChar = -1);
  void Reset() { state_ = 0; }

 private:
  int state_ = 0;  // 0 data, 1 after \377, 2 after \377 \0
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

  // Reads what is waiting, without waiting: data bytes read (0 when nothing
  // is there), or -1 with errno in `err`. Line faults marked among the bytes
  // are taken out and counted into `faults`.
  int ReadAvailable(void* buf, int count, int& err, SerialFaults* faults = nullptr, int errorChar = -1);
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
  // False when the driver keeps no fault counters.
  bool FaultCounters(SerialCounters& c) const;
  // True when nothing waits to be sent: the output queue is empty and, where
  // the driver tells, the transmitter's shift register too.
  bool TransmitterEmpty() const;

 private:
  // Asked for (IsOpen) on other threads than the one that closes it; the
  // owner keeps a read and a close of the descriptor apart.
  std::atomic<int> fd_{-1};
  SerialUnmark unmark_;
  std::string carry_;  // data taken out of the kernel's queue but not yet read
};

}  // namespace plat
