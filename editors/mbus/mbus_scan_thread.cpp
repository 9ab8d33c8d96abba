// The engine's thread and the window's control of a scan.
#include <chrono>

#include "editors/mbus/mbus_scan_decode.h"
#include "platform/io/comm.h"

// Refuses while a scan runs. The settings are stored under Step_Lock so a step on the engine
// thread sees a complete set. If the transport fails to open, the call returns false with FInScan
// still false. IP_COM goes to ComPort for serial and to IP_Address otherwise, with the other field
// cleared.
bool TMBusScanDecode::Start_Scan(TScanType ScanT, TSelectHard SelHard, const std::string& IP_COM, int Baud,
                                 int Par, bool AppReset, bool SNDNKE, int CutAfter, bool FixCField,
                                 uint8_t FixCFieldValue, bool RemoteTimeout, TSlaveListProc Proc_Slave_List) {
  if (FInScan) return false;
  std::lock_guard<std::mutex> lock(Step_Lock);
  Update_Slave_List = std::move(Proc_Slave_List);
  MBusType = mtWired;
  ScanType = ScanT;
  Select_Hardware = SelHard;
  ComPort.clear();
  IP_Address.clear();
  (SelHard == shSerial ? ComPort : IP_Address) = IP_COM;
  Baudrate = Baud > 0 ? Baud : 2400;  // the time-outs divide by it
  Parity = Par;
  App_Reset = AppReset;
  SND_NKE = SNDNKE;
  Cut_After = CutAfter;
  Fix_C_Field = FixCField;
  Fix_C_Field_Value = FixCFieldValue;
  // With the remote option, 10000 is added to the time-outs.
  Add_TimeOut = RemoteTimeout ? 10000 : 0;
  if (SelHard == shSerial) {
    try {
      Open_Serial_Port();
    } catch (const ECommError&) {
      return false;
    }
  } else if (Activate_UDP_Server() != 0) {
    return false;
  }
  // FInScan is set last, so the engine thread runs a step only after everything above is in place.
  Reading_Slave.reset();
  Step_Scan = 0;
  FStopScan = false;
  FAbortScan = false;
  FInScan = true;
  return true;
}

// Opens or closes the gate that the engine thread passes after every pass of its loop.
void TMBusScanDecode::Set_Run_Event(bool open) {
  {
    std::lock_guard<std::mutex> lock(Run_Lock);
    Run_Open = open;
  }
  Run_Changed.notify_all();
}

// Each pass runs one scan step, or idles for 10 ms, then stops at the gate: it marks itself
// Parked, wakes Park, and waits until the gate opens or exit is asked. On exit it closes the
// transport itself.
void TMBusScanDecode::Thread_Body() {
  while (!FExit) {
    if (FInScan) {
      bool wireless;
      {
        std::lock_guard<std::mutex> lock(Step_Lock);
        wireless = MBusType == mtWireless;
      }
      if (wireless) Scan_Decode_Wireless();
      else Scan_Decode();
      std::this_thread::sleep_for(std::chrono::milliseconds(Step_Interval.load()));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::unique_lock<std::mutex> lock(Run_Lock);
    Parked = true;
    Run_Changed.notify_all();
    Run_Changed.wait(lock, [this] { return Run_Open || FExit; });
    Parked = false;
  }
  Deactivate_UDP_Server();
  Comm->Close();
}

// Closes the gate and waits up to wait_ms for the thread to stand at it; with no thread it returns
// true at once. The gate stays closed, so the thread runs no further step until
// Set_Run_Event(true).
bool TMBusScanDecode::Park(int wait_ms) {
  std::unique_lock<std::mutex> lock(Run_Lock);
  Run_Open = false;
  Run_Changed.notify_all();
  if (!Engine_Thread.joinable()) return true;
  return Run_Changed.wait_for(lock, std::chrono::milliseconds(wait_ms), [this] { return Parked || FExit; });
}

// Asks the step to abort and waits up to wait_ms for FInScan to fall, calling idle on each turn.
// The flags are cleared whether or not the thread parked in time, but the transport is closed and
// the step reset only if it did.
void TMBusScanDecode::Close_Scan(int wait_ms, const std::function<void()>& idle) {
  if (FInScan) {
    FAbortScan = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    while (FInScan && std::chrono::steady_clock::now() < end) {
      if (idle) idle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // A thread still inside a step gets a moment to finish it; the transport is
  // closed only once it stands at the gate.
  if (Park(2000)) {
    Deactivate_UDP_Server();
    Comm->Close();
    std::lock_guard<std::mutex> lock(Step_Lock);
    Step_Scan = -1;
  }
  Wireless_Receive_Message = false;
  FAbortScan = false;
  FStopScan = false;
  FInScan = false;
}

// Starts the engine thread only once; a second call does nothing.
void TMBusScanDecode::Start() {
  if (Engine_Thread.joinable()) return;
  FExit = false;
  Engine_Thread = std::thread([this] { Thread_Body(); });
}

// FExit is set under Run_Lock so a thread about to wait at the gate cannot miss it.
void TMBusScanDecode::Terminate() {
  {
    std::lock_guard<std::mutex> lock(Run_Lock);
    FExit = true;
  }
  Run_Changed.notify_all();
  if (Engine_Thread.joinable()) Engine_Thread.join();
}

// Unlike Start_Scan, this leaves the other address field as it was, and binds the UDP server to
// Port.
bool TMBusScanDecode::Start_Scan_Wireless(TSelectHard SelHard, const std::string& IP_COM, uint16_t Port,
                                          int wMBus_Mode, int wMBus_Radio_Channel, bool RemoteTimeout,
                                          std::function<void(int index, TSlave_wMBus* meter)> Proc_Wireless,
                                          bool FromDLL) {
  if (FInScan) return false;
  std::lock_guard<std::mutex> lock(Step_Lock);
  UpdateListWirelessSlave = std::move(Proc_Wireless);
  MBusType = mtWireless;
  Select_Hardware = SelHard;
  (SelHard == shSerial ? ComPort : IP_Address) = IP_COM;
  wMBusMode = wMBus_Mode;
  wMBusRadioChannel = wMBus_Radio_Channel;
  Port_Wireless = Port;
  Add_TimeOut = RemoteTimeout ? 10000 : 0;
  Wireless_Receive_Message = false;
  From_DLL = FromDLL;
  if (SelHard == shSerial) {
    try {
      Open_Serial_Port();
    } catch (const ECommError&) {
      return false;
    }
  } else if (Bind_UDP_Server(Port) != 0) {
    return false;
  }
  Step_Scan = 0;
  FStopScan = false;
  FAbortScan = false;
  FInScan = true;
  return true;
}
