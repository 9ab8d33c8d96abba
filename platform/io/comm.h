#pragma once
// TComm: the non-visual serial port component of the M-Bus scan. It owns one
// port (termios underneath), applies the line settings, reads and writes with
// time-outs in milliseconds, and reports line events on the main thread
// through an event thread of its own, one handler at a time.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/serial_port.h"
#include "platform/ui/control.h"

class ECommError : public std::runtime_error {
 public:
  ECommError(const std::string& text, int code);
  int ErrorCode;
};

enum TBaudrate {
  br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000,
  br57600, br115200, br128000, br256000, br1500000, br3000000
};
enum TParity { paNone, paOdd, paEven, paMark, paSpace };
enum TStopbits { sb10, sb15, sb20 };
enum TDatabits { da4, da5, da6, da7, da8 };
enum TCommOption { coParityCheck, coDsrSensitivity, coIgnoreXOff, coErrorChar, coNullStrip };
enum TFlowControl { fcNone, fcCTS, fcDTR, fcSoftware, fcDefault };
enum TCommEventType { evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty };

// Sets as bit masks over the enumerations' ordinals.
using TCommOptions = uint8_t;
using TCommEventTypes = uint16_t;
constexpr TCommOptions CommOption(TCommOption o) { return TCommOptions(1u << o); }
constexpr TCommEventTypes CommEvent(TCommEventType e) { return TCommEventTypes(1u << e); }
constexpr TCommEventTypes kAllCommEvents = 0x1FF;

// Line error bits, as OnError reports them.
constexpr uint32_t CE_RXOVER = 0x0001;    // the receive queue (ReadBufSize) overflowed
constexpr uint32_t CE_OVERRUN = 0x0002;   // the UART lost bytes
constexpr uint32_t CE_RXPARITY = 0x0004;
constexpr uint32_t CE_FRAME = 0x0008;
constexpr uint32_t CE_BREAK = 0x0010;

int BaudRateValue(TBaudrate b);           // 110 ... 3000000
uint32_t CommEventMask(TCommEventTypes e);  // EV_* bits of the events (all nine: 0x01FF)

using TCommEvent = std::function<void(TObject* Sender, uint32_t Status)>;
using TCommRxCharEvent = std::function<void(TObject* Sender, int Count)>;
using TCommErrorEvent = std::function<void(TObject* Sender, uint32_t Errors)>;

class TCustomComm;

class TCommEventChars : public TObject {
 public:
  explicit TCommEventChars(TCustomComm* owner) : FOwner(owner) {}
  char XonChar() const { return FXon; }
  char XoffChar() const { return FXoff; }
  char ErrorChar() const { return FError; }
  char EofChar() const { return FEof; }
  char EvtChar() const { return FEvt; }
  void SetXonChar(char c) { SetChar(FXon, c); }
  void SetXoffChar(char c) { SetChar(FXoff, c); }
  void SetErrorChar(char c) { SetChar(FError, c); }
  void SetEofChar(char c) { SetChar(FEof, c); }
  void SetEvtChar(char c) { SetChar(FEvt, c); }
  // Copies the five characters without re-applying anything; any other
  // source is refused.
  void Assign(const TObject* source);

 private:
  void SetChar(char& field, char c);
  TCustomComm* FOwner;
  char FXon = 17, FXoff = 19, FError = 0, FEof = 0, FEvt = 0;
};

class TCustomComm : public TComponent {
 public:
  explicit TCustomComm(TComponent* AOwner);
  ~TCustomComm() override;

  void Open();
  void Close();
  bool Enabled() const { return port_.IsOpen(); }
  int Handle() const { return port_.Handle(); }
  // Bytes written or read, -1 when the time-out ran out first. A read takes
  // what is waiting and does not wait for more (0 when nothing is there).
  // Received bytes wait in the port's own queue of ReadBufSize bytes, which
  // the event thread fills as they arrive.
  int Write(const void* Buf, int Count);
  int Read(void* Buf, int Count);
  // The queues' byte counts (-1 when closed); like the system's query, they
  // clear the line errors gathered since the last one.
  int InQueCount();
  int OutQueCount();
  void PurgeIn();
  void PurgeOut();
  void SetDTRState(bool State);
  void SetRTSState(bool State);
  void SetBREAKState(bool State);
  void SetXONState(bool State);
  bool CTS() const;
  bool DSR() const;
  bool RING() const;
  bool RLSD() const;
  // No hold state is kept by the system here: these answer false.
  bool CtsHold() const { return false; }
  bool DsrHold() const { return false; }
  bool RlsdHold() const { return false; }
  bool XoffHold() const { return false; }
  bool XOffSent() const { return false; }

  const std::string& DeviceName() const { return FDeviceName; }
  void SetDeviceName(const std::string& v);
  int ReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(int v) { FReadTimeout = v; }
  int WriteTimeout() const { return FWriteTimeout; }
  void SetWriteTimeout(int v) { FWriteTimeout = v; }
  int ReadBufSize() const { return FReadBufSize; }
  void SetReadBufSize(int v);
  int WriteBufSize() const { return FWriteBufSize; }
  void SetWriteBufSize(int v);
  TCommEventTypes MonitorEvents() const { return FMonitorEvents; }
  void SetMonitorEvents(TCommEventTypes v);
  TBaudrate BaudRate() const { return FBaudRate; }
  void SetBaudRate(TBaudrate v);
  TParity Parity() const { return FParity; }
  void SetParity(TParity v);
  TStopbits Stopbits() const { return FStopbits; }
  void SetStopbits(TStopbits v);
  TDatabits Databits() const { return FDatabits; }
  void SetDatabits(TDatabits v);
  TCommOptions Options() const { return FOptions; }
  void SetOptions(TCommOptions v);
  TFlowControl FlowControl() const { return FFlowControl; }
  void SetFlowControl(TFlowControl v);
  TCommEventChars* EventChars() const { return FEventChars.get(); }

  TNotifyEvent OnBreak, OnCts, OnDsr, OnRing, OnRlsd, OnRxFlag, OnTxEmpty;
  TCommErrorEvent OnError;
  TCommRxCharEvent OnRxChar;

  // Runs the handlers of the events in `Status` (EV_* bits) in their fixed
  // order; the event thread calls it on the main thread.
  void DispatchCommEvents(uint32_t Status);
  // Re-applies the line settings to an open port (no effect while closed).
  void UpdateDataControlBlock();

 protected:
  virtual void CreatePortHandle();

 private:
  void CheckPortClosed() const;
  void StartEventThread();
  void StopEventThread();
  // Moves what the driver received into FRxQueue and notes its events and
  // line errors; FRxLock held. 0 or the errno of a failed read.
  int Take_Received();
  uint32_t Take_Line_Errors();

  plat::SerialPort port_;
  std::string FDeviceName = "Com2";
  int FReadTimeout = 1000, FWriteTimeout = 1000;
  int FReadBufSize = 4096, FWriteBufSize = 2048;
  TCommEventTypes FMonitorEvents = kAllCommEvents;
  TBaudrate FBaudRate = br9600;
  TParity FParity = paNone;
  TStopbits FStopbits = sb10;
  TDatabits FDatabits = da8;
  TCommOptions FOptions = 0;
  TFlowControl FFlowControl = fcDefault;
  std::unique_ptr<TCommEventChars> FEventChars;
  // Flow control the open port has: the handshakes add to it, fcNone clears
  // it and fcDefault keeps it.
  bool FPortCtsFlow = false, FPortSoftwareFlow = false;
  // Open and Close take both, so no read or write uses a descriptor that is
  // being closed.
  std::mutex FCriticalSection;  // serialises Read and Write
  std::mutex FRxLock;           // the receive queue and what was found in it
  std::string FRxQueue;
  uint32_t FLineErrors = 0;     // CE_* bits since the last query
  uint32_t FPendingEvents = 0;  // EV_* bits found while taking bytes in
  std::atomic<bool> FTxPending{false};  // written bytes not yet reported sent

  struct EventThread;
  std::shared_ptr<EventThread> FEventThread;
};

class TComm : public TCustomComm {
 public:
  using TCustomComm::TCustomComm;
};
