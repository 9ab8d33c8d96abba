#include "platform/io/comm.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/scope_guard.h"
#include "platform/core/serial_ports.h"
#include "platform/ui/application.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

const int kRates[] = {110,   300,   600,    1200,   2400,   4800,   9600,    14400,  19200,
                      38400, 56000, 57600, 115200, 128000, 256000, 1500000, 3000000};
// EV_* bits in the order of TCommEventType.
const uint32_t kEventBits[] = {0x0040, 0x0008, 0x0010, 0x0080, 0x0100, 0x0020, 0x0001, 0x0002, 0x0004};

[[noreturn]] void RaiseCommError(const std::string& text, int code) { throw ECommError(text, code); }

// "COM<n>" in any case names a port by the program's COM numbering; any other
// name is a device path (a pseudo-terminal in tests).
std::string DevicePath(const std::string& name) {
  if (name.size() > 3) {
    std::string head = name.substr(0, 3);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::string digits = name.substr(3);
    if (head == "COM" && digits.size() <= 3 &&
        std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
      return plat::SerialPortDevice(std::stoi(digits)).string();
  }
  return name;
}

}  // namespace

ECommError::ECommError(const std::string& text, int code)
    : std::runtime_error(text + " (Error: " + std::to_string(code) + ") "), ErrorCode(code) {}

int BaudRateValue(TBaudrate b) { return kRates[b]; }

uint32_t CommEventMask(TCommEventTypes e) {
  uint32_t m = 0;
  for (int i = 0; i < 9; ++i)
    if (e & (1u << i)) m |= kEventBits[i];
  return m;
}

void TCommEventChars::SetChar(char& field, char c) {
  field = c;
  if (FOwner) FOwner->UpdateDataControlBlock();
}

void TCommEventChars::Assign(const TObject* source) {
  auto* other = dynamic_cast<const TCommEventChars*>(source);
  if (!other) throw std::invalid_argument("Cannot assign to a TCommEventChars");
  FXon = other->FXon;
  FXoff = other->FXoff;
  FError = other->FError;
  FEof = other->FEof;
  FEvt = other->FEvt;
}

// The event thread watches the port and hands each event to the main thread,
// waiting until it has been handled. Stopping wakes both waits, so Close can
// join the thread even when it is called on the main thread.
struct TCustomComm::EventThread {
  std::thread Thread;
  std::mutex Lock;
  std::condition_variable Handled;
  bool Pending = false;
  std::atomic<bool> Terminated{false};
  TCustomComm* Port = nullptr;  // cleared under Lock when stopping
  int Wake[2] = {-1, -1};
};

TCustomComm::TCustomComm(TComponent* AOwner)
    : TComponent(AOwner), FEventChars(std::make_unique<TCommEventChars>(this)) {}

TCustomComm::~TCustomComm() {
  Close();
  FEventChars.reset();
}

void TCustomComm::CheckPortClosed() const {
  if (Enabled()) RaiseCommError("Port already assigned (open)", -1);
}

void TCustomComm::CreatePortHandle() {
  const int err = port_.Open(DevicePath(FDeviceName));
  if (err == ENOTTY) RaiseCommError("Invalid device handle, access denied", -1);
  if (err != 0) RaiseCommError("Error accessing specified device", err);
}

void TCustomComm::Open() {
  CheckPortClosed();
  {
    std::lock_guard<std::mutex> guard(FCriticalSection);
    std::lock_guard<std::mutex> rx(FRxLock);
    CreatePortHandle();
    FRxQueue.clear();
    FLineErrors = FPendingEvents = 0;
  }
  FPortCtsFlow = FPortSoftwareFlow = false;  // opening puts the line in raw mode
  FTxPending = false;
  StartEventThread();
  // Reads take what is waiting at once and writes are not limited by the
  // driver: the port is non-blocking, so there is nothing to set for that.
  UpdateDataControlBlock();
  // The kernel's queues have fixed sizes; ReadBufSize bounds the port's own
  // receive queue.
}

void TCustomComm::Close() {
  if (!Enabled()) return;
  StopEventThread();
  // A scan closes the port on its own thread while a receive event on the
  // main thread may be reading it: the descriptor goes only between reads and
  // writes, never under one (its number may already be another file's).
  std::lock_guard<std::mutex> guard(FCriticalSection);
  std::lock_guard<std::mutex> rx(FRxLock);
  port_.Close();
}

void TCustomComm::UpdateDataControlBlock() {
  if (!Enabled()) return;
  plat::SerialLine line;
  line.BaudRate = BaudRateValue(FBaudRate);
  line.Parity = int(FParity);
  line.StopBits = int(FStopbits);
  line.ByteSize = int(FDatabits) + 4;
  line.XonChar = FEventChars->XonChar();
  line.XoffChar = FEventChars->XoffChar();
  line.CtsFlow = FPortCtsFlow;
  line.SoftwareFlow = FPortSoftwareFlow;
  switch (FFlowControl) {
    case fcNone: line.CtsFlow = line.SoftwareFlow = false; break;
    case fcCTS: line.CtsFlow = true; break;
    case fcDTR: line.DsrFlow = true; break;
    case fcSoftware: line.SoftwareFlow = true; break;
    case fcDefault: break;
  }
  // Linux goes on sending after it sent Xoff, as coIgnoreXOff asks; DSR
  // sensitivity, error characters and null stripping act on the received
  // bytes as they are taken in.
  line.ParityCheck = FOptions & CommOption(coParityCheck);
  std::string why;
  const int err = port_.Apply(line, why);
  if (err != 0)
    RaiseCommError(why.empty() ? "Error updating DataControlBlock"
                               : "Error updating DataControlBlock: " + why,
                   err);
  FPortCtsFlow = line.CtsFlow;
  FPortSoftwareFlow = line.SoftwareFlow;
}

int TCustomComm::Write(const void* Buf, int Count) {
  std::lock_guard<std::mutex> guard(FCriticalSection);
  int err = 0;
  const int n = port_.Write(Buf, Count, FWriteTimeout, err);
  if (n == -1) RaiseCommError("Write error", err);
  if (n > 0) FTxPending = true;
  return n < 0 ? -1 : n;
}

int TCustomComm::Take_Received() {
  if (!Enabled()) return EBADF;
  char buf[4096];
  const int errorChar = FOptions & CommOption(coErrorChar) ? uint8_t(FEventChars->ErrorChar()) : -1;
  for (;;) {
    int err = 0;
    plat::SerialFaults faults;
    int n = port_.ReadAvailable(buf, sizeof buf, err, &faults, errorChar);
    if (faults.Breaks > 0) {
      FPendingEvents |= 0x0040;
      FLineErrors |= CE_BREAK;
    }
    if (faults.Errors > 0) {
      // A marked byte does not tell parity from framing: with parity off it
      // can only be framing.
      FPendingEvents |= 0x0080;
      FLineErrors |= FParity != paNone ? CE_RXPARITY : CE_FRAME;
    }
    if (n < 0) return err;
    if (n == 0) return 0;
    plat::SerialStatus lines;
    if ((FOptions & CommOption(coDsrSensitivity)) && port_.ModemStatus(lines) && !lines.Dsr) continue;
    if (FOptions & CommOption(coNullStrip)) n = int(std::remove(buf, buf + n, '\0') - buf);
    if (n == 0) continue;
    FPendingEvents |= 0x0001;
    if (std::memchr(buf, FEventChars->EvtChar(), size_t(n))) FPendingEvents |= 0x0002;
    const size_t room = size_t(std::max(FReadBufSize, 0)) - std::min(FRxQueue.size(), size_t(std::max(FReadBufSize, 0)));
    if (size_t(n) > room) {
      // The queue is full: the rest is lost, as a full driver queue loses it.
      FPendingEvents |= 0x0080;
      FLineErrors |= CE_RXOVER;
    }
    FRxQueue.append(buf, std::min(size_t(n), room));
  }
}

uint32_t TCustomComm::Take_Line_Errors() {
  std::lock_guard<std::mutex> rx(FRxLock);
  const uint32_t e = FLineErrors;
  FLineErrors = 0;
  return e;
}

int TCustomComm::Read(void* Buf, int Count) {
  std::lock_guard<std::mutex> guard(FCriticalSection);
  std::lock_guard<std::mutex> rx(FRxLock);
  const int err = Take_Received();
  if (err != 0) RaiseCommError("Read error", err);
  const size_t n = std::min(FRxQueue.size(), size_t(std::max(Count, 0)));
  std::memcpy(Buf, FRxQueue.data(), n);
  FRxQueue.erase(0, n);
  return int(n);
}

int TCustomComm::InQueCount() {
  std::lock_guard<std::mutex> rx(FRxLock);
  if (!Enabled()) return -1;
  // Faults found while taking in the newest bytes stay for their own event.
  FLineErrors = 0;
  Take_Received();
  return int(FRxQueue.size());
}

int TCustomComm::OutQueCount() {
  std::lock_guard<std::mutex> rx(FRxLock);
  if (!Enabled()) return -1;
  FLineErrors = 0;
  return port_.OutQueue();
}

void TCustomComm::PurgeIn() {
  std::lock_guard<std::mutex> rx(FRxLock);
  port_.PurgeIn();
  FRxQueue.clear();
}

void TCustomComm::PurgeOut() {
  std::lock_guard<std::mutex> rx(FRxLock);
  port_.PurgeOut();
}

namespace {
void Escape(bool open, int err) {
  if (!open) RaiseCommError("Port not open, unable to complete operation", -1);
  if (err != 0) RaiseCommError("EscapeCommFunction failure", err);
}
}  // namespace

void TCustomComm::SetDTRState(bool State) { Escape(Enabled(), Enabled() ? port_.SetDtr(State) : 0); }
void TCustomComm::SetRTSState(bool State) { Escape(Enabled(), Enabled() ? port_.SetRts(State) : 0); }
void TCustomComm::SetXONState(bool State) { Escape(Enabled(), Enabled() ? port_.SetXon(State) : 0); }
void TCustomComm::SetBREAKState(bool State) {
  Escape(Enabled(), Enabled() ? port_.SetBreak(State) : 0);
  PurgeIn();
  PurgeOut();
}

// False on a closed port or one without modem lines.
static bool ModemLine(const plat::SerialPort& port, bool plat::SerialStatus::*line) {
  plat::SerialStatus s;
  return port.ModemStatus(s) && s.*line;
}

bool TCustomComm::CTS() const { return ModemLine(port_, &plat::SerialStatus::Cts); }
bool TCustomComm::DSR() const { return ModemLine(port_, &plat::SerialStatus::Dsr); }
bool TCustomComm::RING() const { return ModemLine(port_, &plat::SerialStatus::Ring); }
bool TCustomComm::RLSD() const { return ModemLine(port_, &plat::SerialStatus::Rlsd); }

// Settings that take effect at the next Open may not change while open.
template <class T>
static void SetWhileClosed(const TCustomComm& c, T& field, const T& v) {
  if (v == field) return;
  if (c.Enabled()) RaiseCommError("Port already assigned (open)", -1);
  field = v;
}

void TCustomComm::SetDeviceName(const std::string& v) { SetWhileClosed(*this, FDeviceName, v); }
void TCustomComm::SetMonitorEvents(TCommEventTypes v) { SetWhileClosed(*this, FMonitorEvents, v); }
void TCustomComm::SetReadBufSize(int v) { SetWhileClosed(*this, FReadBufSize, v); }
void TCustomComm::SetWriteBufSize(int v) { SetWhileClosed(*this, FWriteBufSize, v); }

// The event thread reads the settings (the options' error character) under
// the receive lock while it takes bytes in.
#define KT_COMM_SETTER(Name, Type, Field)          \
  void TCustomComm::Set##Name(Type v) {            \
    if (v == Field) return;                        \
    {                                              \
      std::lock_guard<std::mutex> rx(FRxLock);     \
      Field = v;                                   \
    }                                              \
    UpdateDataControlBlock();                      \
  }
KT_COMM_SETTER(BaudRate, TBaudrate, FBaudRate)
KT_COMM_SETTER(Parity, TParity, FParity)
KT_COMM_SETTER(Stopbits, TStopbits, FStopbits)
KT_COMM_SETTER(Databits, TDatabits, FDatabits)
KT_COMM_SETTER(Options, TCommOptions, FOptions)
KT_COMM_SETTER(FlowControl, TFlowControl, FFlowControl)
#undef KT_COMM_SETTER

void TCustomComm::DispatchCommEvents(uint32_t Status) {
  const uint32_t errors = Take_Line_Errors();
  if ((Status & 0x0040) && OnBreak) OnBreak(this);
  if ((Status & 0x0008) && OnCts) OnCts(this);
  if ((Status & 0x0010) && OnDsr) OnDsr(this);
  if ((Status & 0x0080) && OnError) OnError(this, errors);
  if ((Status & 0x0100) && OnRing) OnRing(this);
  if ((Status & 0x0020) && OnRlsd) OnRlsd(this);
  if ((Status & 0x0001) && OnRxChar) {
    const int count = InQueCount();
    if (count > 0) OnRxChar(this, count);
  }
  if ((Status & 0x0002) && OnRxFlag) OnRxFlag(this);
  if ((Status & 0x0004) && OnTxEmpty) OnTxEmpty(this);
}

void TCustomComm::StartEventThread() {
  auto t = std::make_shared<EventThread>();
  t->Port = this;
  if (::pipe2(t->Wake, O_CLOEXEC | O_NONBLOCK) != 0) t->Wake[0] = t->Wake[1] = -1;
  const uint32_t mask = CommEventMask(FMonitorEvents);
  t->Thread = std::thread([t, mask, this] {
    plat::SerialStatus last{};
    const bool hasLines = port_.ModemStatus(last);
    // A real UART counts its faults; a pseudo-terminal has only the marks
    // among the received bytes.
    plat::SerialCounters lastCounts{};
    const bool hasCounters = port_.FaultCounters(lastCounts);
    while (!t->Terminated) {
      // The received bytes are taken in at once, so the port is readable
      // only when new ones came. Written bytes are watched more often.
      port_.WaitReadable(FTxPending ? 10 : 50, t->Wake[0]);
      if (t->Terminated) break;
      uint32_t status = 0;
      {
        std::lock_guard<std::mutex> rx(FRxLock);
        Take_Received();
        status = FPendingEvents;
        FPendingEvents = 0;
      }
      plat::SerialStatus now{};
      if (hasLines && port_.ModemStatus(now)) {
        if (now.Cts != last.Cts) status |= 0x0008;
        if (now.Dsr != last.Dsr) status |= 0x0010;
        if (now.Rlsd != last.Rlsd) status |= 0x0020;
        if (now.Ring && !last.Ring) status |= 0x0100;
        last = now;
      }
      plat::SerialCounters counts{};
      if (hasCounters && port_.FaultCounters(counts)) {
        uint32_t errors = 0;
        if (counts.Breaks != lastCounts.Breaks) errors |= CE_BREAK;
        if (counts.Frame != lastCounts.Frame) errors |= CE_FRAME;
        if (counts.Parity != lastCounts.Parity) errors |= CE_RXPARITY;
        if (counts.Overrun != lastCounts.Overrun) errors |= CE_OVERRUN;
        if (counts.BufferOverrun != lastCounts.BufferOverrun) errors |= CE_RXOVER;
        lastCounts = counts;
        if (errors & CE_BREAK) status |= 0x0040;
        if (errors & ~CE_BREAK) status |= 0x0080;
        if (errors) {
          std::lock_guard<std::mutex> rx(FRxLock);
          FLineErrors |= errors;
        }
      }
      if (FTxPending && port_.TransmitterEmpty()) {
        FTxPending = false;
        status |= 0x0004;
      }
      status &= mask;
      if (status == 0) continue;
      {
        std::unique_lock<std::mutex> lk(t->Lock);
        t->Pending = true;
      }
      plat::QueueCall([t, status] {
        TCustomComm* port = nullptr;
        {
          std::lock_guard<std::mutex> lk(t->Lock);
          port = t->Terminated ? nullptr : t->Port;
        }
        // The handlers run without the lock, so one may close the port.
        plat::TScopeGuard done([t] {
          std::lock_guard<std::mutex> lk(t->Lock);
          t->Pending = false;
          t->Handled.notify_all();
        });
        if (port) port->DispatchCommEvents(status);
      });
      std::unique_lock<std::mutex> lk(t->Lock);
      t->Handled.wait(lk, [&] { return !t->Pending || t->Terminated; });
    }
    PurgeIn();
    port_.PurgeOut();
  });
  FEventThread = std::move(t);
}

void TCustomComm::StopEventThread() {
  auto t = std::move(FEventThread);
  if (!t) return;
  {
    std::lock_guard<std::mutex> lk(t->Lock);
    t->Terminated = true;
    t->Port = nullptr;
    t->Handled.notify_all();
  }
  if (t->Wake[1] >= 0) {
    const char c = 1;
    [[maybe_unused]] auto n = ::write(t->Wake[1], &c, 1);
  }
  if (t->Thread.joinable()) t->Thread.join();
  for (int fd : t->Wake)
    if (fd >= 0) ::close(fd);
}
