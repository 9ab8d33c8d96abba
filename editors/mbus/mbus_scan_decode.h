#pragma once
// The M-Bus scan engine: its options, its answer buffer and the decoding of
// telegrams into records.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "editors/mbus/mbus_records.h"

class TComm;
class TObject;
namespace plat {
class UdpSocket;
}

enum TMBusType { mtWired, mtWireless };
enum TScanType { saPrimaryAddress, saSecondaryAddress };
enum TSelectHard { shEthernet, shSerial };
enum TRadioModule { rmTelit, rmRadioCrafts };

// The gateway's texts: commands sent as ASCII and the replies expected whole.
extern const std::array<const char*, 13> Gateway_Commands;
// UDP port of the gateway's M-Bus side.
constexpr uint16_t kMBusGatewayPort = 10000;

// The millisecond tick counter; 32 bits, so it wraps after about 49.7 days.
uint32_t MBus_Tick_Count();

// Hexadecimal digit pairs to the bytes they denote; a pair that is no
// hexadecimal number gives 0, an odd last digit is left out.
std::string Hex_To_Byte_String(const std::string& text);

// What the scan window asks for when it saves the results into the network file.
struct TSaveConfXML {
  int Append = 0;  // 1: add to the existing file
  int XML_Code_Dev = 0;
  int Mod_Start = 0;
  int Index_Baud = 0;
  int Index_Par = 0;
  int Node_ID_Type = 0;
  int SND_NKE = 0;
  int Reset_App = 0;
  int Cut_After = 0;
  int StartModnode = 0;        // 1: each slave starts at its own register
  std::vector<int> SMN_Array;  // per-node mode: first register of slave i
  bool En_NodeState = false;
  bool En_IdeNum = false;
  std::string File_Name;
};

class TMBusScanDecode {
 public:
  // Creates the serial port (115200 baud, 8 data bits, no parity, one stop
  // bit, no flow control; the scan's baud rate and parity go only to the
  // gateway) and the UDP server, unbound.
  TMBusScanDecode();
  ~TMBusScanDecode();
  TMBusScanDecode(const TMBusScanDecode&) = delete;
  TMBusScanDecode& operator=(const TMBusScanDecode&) = delete;

  // What is scanned.
  TMBusType MBusType = mtWired;
  TScanType ScanType = saPrimaryAddress;
  TSelectHard Select_Hardware = shEthernet;
  TRadioModule RadioModule = rmTelit;

  // Wired options.
  std::string IP_Address;
  std::string ComPort;
  int Baudrate = 2400;
  int Parity = 1;  // 0 none, 1 even, 2 odd
  bool App_Reset = false;
  bool SND_NKE = false;
  int Cut_After = 0;
  bool Fix_C_Field = false;
  uint8_t Fix_C_Field_Value = 0;
  // Wireless options.
  int wMBusMode = 1;
  int wMBusRadioChannel = 0;
  uint16_t Port_Wireless = 0;
  bool From_DLL = false;
  // Common options.
  int Add_TimeOut = 0;  // 10000 for a remote gateway
  std::string SaveXMLFile;

  // Transport: the next request, the answer hand-over and the time-out.
  std::vector<uint8_t> Req_Array;
  std::atomic<bool> Answer_Arrived{false};
  int TimeOut_Calc = 0;
  uint32_t Start_Send = 0;
  // The millisecond tick counter the sends and time-outs read; empty for
  // MBus_Tick_Count (tests put a clock of their own here).
  std::function<uint32_t()> Tick_Count;
  uint32_t Current_Tick() const { return Tick_Count ? Tick_Count() : MBus_Tick_Count(); }

  // Local end of the UDP server: address ("" for every address) and port
  // (0 for any free one); the wired scan binds there, the wireless scan on
  // Port_Wireless.
  std::string Local_Address;
  uint16_t Local_Port = 0;
  std::unique_ptr<plat::UdpSocket> UDP_Server;
  std::unique_ptr<TComm> Comm;
  // Binds the UDP server to Local_Address and `port` unless it is bound there
  // already, and runs its listener thread, which hands every datagram of up
  // to 2048 bytes to On_UDP_Read (longer ones are dropped). 0 or the errno.
  int Bind_UDP_Server(uint16_t port);
  // Runs the listener on the current binding, binding to Local_Port first
  // when the server has none.
  int Activate_UDP_Server();
  void Deactivate_UDP_Server();
  bool UDP_Server_Active() const { return Listener.joinable(); }
  int UDP_Server_Port() const;  // -1 when unbound
  // Opens the serial port on ComPort; raises ECommError.
  void Open_Serial_Port();

  // Sends the text, or Req_Array, to the gateway's `port` over UDP or to the
  // serial port, after clearing Answer_Arrived; Start_Send is then the tick
  // of the send. A failed send is not reported: it shows as a time-out.
  void Send_Command(const std::string& text, uint16_t port);
  void Send_Command(uint16_t port);
  // Received characters of the serial port: they are collected until they
  // make an E5, a whole long frame, one of the gateway's replies or, from a
  // RadioCrafts module, its prompt ">", which is then taken as the answer the
  // way a datagram is. While a wireless scan listens they are cut into radio
  // frames by their length byte. What was collected for an earlier request
  // than the last one sent is dropped.
  void On_Serial_RxChar(TObject* Sender, int Count);
  // The length of the next request's serial answer where the answer has no
  // form of its own (0: by its form); the next send takes it over.
  int Serial_Answer_Size = 0;

  // Scan thread and control. The window starts, stops and aborts a scan and
  // polls InScan and Result; the engine's thread runs one step every 40 ms
  // while a scan is on. Slaves found and the progress notifications reach the
  // window thread through queued calls, in the order they happened.
  // Notifications: Kind (1 scan begins, 2 one address answered or tried, 3 scan
  // ends), Value (primary address or identification number), Found, Scan (1
  // primary, 2 secondary).
  using TSlaveListProc = std::function<void(int Kind, int Value, int Found, int Scan)>;
  TSlaveListProc Update_Slave_List;
  bool Exit() const { return FExit; }
  void SetExit(bool v) { FExit = v; }
  bool InScan() const { return FInScan; }
  void SetInScan(bool v) { FInScan = v; }
  // -1 before the first scan, 1 while a scan runs and after a normal end, 2
  // after the gateway did not answer as expected.
  int Result() const { return FResult; }
  bool StopScan() const { return FStopScan; }
  void SetStopScan(bool v) { FStopScan = v; }
  bool AbortScan() const { return FAbortScan; }
  void SetAbortScan(bool v) { FAbortScan = v; }
  // False while a scan runs, or when the serial port or the UDP server
  // cannot be opened (nothing starts then).
  bool Start_Scan(TScanType ScanT, TSelectHard SelHard, const std::string& IP_COM, int Baud, int Par,
                  bool AppReset, bool SNDNKE, int CutAfter, bool FixCField, uint8_t FixCFieldValue,
                  bool RemoteTimeout, TSlaveListProc Proc_Slave_List);
  void Stop_Scan() { FStopScan = true; }
  void Abort_Scan() { FAbortScan = true; }
  // The engine's thread: Start runs it; Terminate sets Exit, opens the run gate
  // and waits for it to end.
  void Start();
  void Terminate();
  // The run gate: while it is closed the thread stops after its current pass.
  void Set_Run_Event(bool open);
  // Closes the gate and waits up to `wait_ms` until the thread stands at it;
  // true when it does (or runs not at all).
  bool Park(int wait_ms);
  // Ends the scan for a closing window: aborts a running scan and lets its end
  // steps take the gateway out of analyzer or configuration mode for at most
  // `wait_ms`, running `idle` meanwhile (it hands the queued calls on); then
  // parks the thread and closes the transport whatever step the scan reached,
  // so that the next scan starts afresh.
  void Close_Scan(int wait_ms, const std::function<void()>& idle);
  // Milliseconds between two steps of a running scan (tests make it 0).
  std::atomic<int> Step_Interval{40};
  // The wireless scan: the gateway in configuration mode, its radio module
  // set up, then listening on the local port `Port` (frames are decoded as
  // they come). False while a scan runs or when the transport cannot open.
  bool Start_Scan_Wireless(TSelectHard SelHard, const std::string& IP_COM, uint16_t Port, int wMBus_Mode,
                           int wMBus_Radio_Channel, bool RemoteTimeout,
                           std::function<void(int index, TSlave_wMBus* meter)> Proc_Wireless, bool FromDLL);
  // Hands a meter's key to the listening scan, which stores it in the radio
  // module and listens again. False when the scan is not listening, or a
  // RadioCrafts module has no free key slot left.
  bool Insert_Wireless_Key(int index, const std::array<uint8_t, 16>& key);
  // One step of the wired or of the wireless scan.
  void Scan_Decode();
  void Scan_Decode_Wireless();
  std::array<uint8_t, 16> Wireless_Key{};
  int Index_Key_Send = 0;
  int Index_RadioCrafts_Erase_Position = 0;
  int Index_RadioCrafts_Position_Used = 1;
  // The waits between steps and before requests; tests make them instant.
  std::function<void(int ms)> Sleep;

  int Step_Scan = 0;
  int ID_Dev_Primary = -1;
  bool ID_Dev_Found = false;
  int Num_Frame_Read = 0;
  int Sec_Add_Next_Step = 0;
  int Count_Disable_Analyzer = 0;
  bool Enable_Send_In_Last_Step = false;
  int Type_To_Send_In_Last_Step = 0;

  // Digits of the secondary-address mask, most significant first; -1 = wildcard.
  int Index_A = -1, Index_B = -1, Index_C = -1, Index_D = -1;
  int Index_E = -1, Index_F = -1, Index_G = -1, Index_H = -1;

  // Wireless scan state.
  std::atomic<bool> Wireless_Receive_Message{false};
  int Wireless_Key_Index = 0;

  // Called for every wireless frame with the meter's index and the meter; with
  // From_DLL set the meter is not passed (nullptr).
  std::function<void(int index, TSlave_wMBus* meter)> UpdateListWirelessSlave;

  // Answer of the last request, and the current record's data and VIFEs as the
  // walker hands them to the value conversion (zero beyond the record's bytes).
  // A datagram (or the serial port's answer) is written under Answer_Lock, and
  // a scan step reads the answer under it, so a late one cannot tear it.
  std::array<uint8_t, 2048> Ans_Array{};
  int Ans_Len = 0;
  std::array<uint8_t, 256> App_Data_Val{};
  std::array<uint8_t, 10> App_Vife_Val{};

  // Walks one variable data block (DIF, DIFEs, VIF, VIFEs, data, repeated) into
  // `list`. Nothing past the end of `block` is read: a record that runs past it
  // ends the walk and is not added. False when the block ends in DIF 0x1F
  // (more records follow in the next telegram).
  bool Decode_Data_Block(TVarList& list, std::span<const uint8_t> block);

  // Value, description and classification of one record from App_Data_Val and
  // App_Vife_Val.
  void Decode_Record_Value(uint8_t vif, uint8_t vife, TVariable_MBus& record, int nbyte, uint8_t lvar,
                           int coding);
  // Packed BCD of the first n bytes of App_Data_Val; a last high nibble 0xF negates.
  int64_t BCD_To_Int64(int n) const;

  // True for a whole RSP_UD in Ans_Array: start and end characters, equal L
  // fields, checksum, and more than 21 bytes.
  bool Valid_RSP_UD() const;
  // Takes the RSP_UD in Ans_Array into the slave at `index` of MBus_Slave_List,
  // or into a new slave from its header when `index` is negative, and walks its
  // data block. Answers the slave's index; `complete` gets the walker's flag.
  int Add_Wired_Slave(int index, bool& complete);
  // A slave from the fixed header of the RSP_UD in Ans_Array, and the walk of
  // that telegram's data block into a slave's records (true: complete).
  std::unique_ptr<TSlave_MBus> New_Wired_Slave() const;
  bool Walk_Wired_Telegram(TSlave_MBus& slave);

  // Request builders; each replaces Req_Array.
  void Build_SND_NKE(uint8_t address);
  // `framesRead` telegrams already read from the slave pick the frame count bit.
  void Build_REQ_UD2(uint8_t address, int framesRead);
  void Build_App_Reset(uint8_t address);
  void Build_Select_Secondary();
  void Build_Gateway_Serial_Setup();
  void Build_Radio_Config();
  void Build_Key_Erase_Block();
  void Build_Key_Header();  // of the meter at Wireless_Key_Index
  void Build_Key_Block();

  // Waits of the wired scan in milliseconds: a short answer (E5 or none), a
  // full RSP_UD and a gateway text command.
  int Short_TimeOut() const;
  int Long_TimeOut() const;
  int Gateway_TimeOut() const;
  // More than TimeOut_Calc ms since Start_Send, counted across the counter's wrap.
  bool TimeOut_Expired(uint32_t now) const;
  bool TimeOut_Expired() const { return TimeOut_Expired(Current_Tick()); }

  // Takes one datagram into Ans_Array. While a wireless scan listens, a datagram
  // of a radio frame's length goes to Decode_Wireless_Frame and any other is
  // dropped; otherwise it is an answer and Answer_Arrived is set. Longer
  // datagrams than the buffer are cut to it.
  void On_UDP_Read(std::span<const uint8_t> datagram);
  // Identifies, decrypts and decodes the radio frame in Ans_Array (Ans_Len bytes).
  void Decode_Wireless_Frame(TRadioModule module);
  void Notify_Wireless_Slave(int index, TSlave_wMBus* meter);

  // Whether the scan window's tree shows a slave's or record's item checked;
  // unset, or an object without an item, counts as checked.
  std::function<bool(const void* treeNode)> Tree_Node_Checked;

 private:
  void Send_Bytes(const uint8_t* bytes, size_t count, uint16_t port);
  void Listen();
  std::thread Listener;
  std::string Bound_Address;
  std::atomic<bool> Listener_Stop{false};
  // The last serial request and how its answer is framed, published by its
  // send as one word: the receiving side reads it without the answer lock,
  // which a step holds while it sends.
  struct alignas(8) TSerial_Request {  // one machine word: no lock behind the atomic
    uint32_t Id = 0;          // counts the serial sends
    uint16_t Size = 0;        // Serial_Answer_Size at the send
    uint8_t Prompt = 0;       // the RadioCrafts prompt ">" is an answer
    uint8_t Frame_Extra = 1;  // listening: a radio frame is byte 0 + this many bytes
  };
  std::atomic<TSerial_Request> Serial_Request{TSerial_Request{}};
  // What the window thread collects from the port. Never held while the
  // answer lock is taken: whole answers are handed over after it is let go.
  std::mutex Serial_Lock;
  std::vector<uint8_t> Serial_Answer;
  uint32_t Serial_Id = 0;   // the request Serial_Answer belongs to
  int Serial_Expected = 0;  // an answer of exactly this many bytes is still due
  // Takes a serial answer framed for request `id` unless a later one was sent.
  void Take_Serial_Answer(std::span<const uint8_t> answer, uint32_t id);
  void Take_Answer(std::span<const uint8_t> datagram);  // Answer_Lock held

  // Waits between the steps' reads of the answer: the answer lock is let go
  // meanwhile, so a datagram is not held up by the wait.
  void Wait(int ms, std::unique_lock<std::mutex>& answer);
  void Notify_Slave_List(int Kind, int Value, int Found, int Scan);
  // Hands the slave being read (if any) to the window thread's list.
  void Hand_Over_Slave();
  bool Answer_Is(const char* text) const;
  // The end steps of both scans from `first`, after the scan's own clearing
  // there: `first` + 1 (send) and + 2 (wait) take the gateway out of analyzer
  // or configuration mode with Gateway_Commands[command], at most three tries;
  // `first` + 3 closes the transport and queues `last` to the window thread,
  // which runs it after this pass and only then lets InScan fall.
  void End_Steps(int first, int command, uint16_t port, bool answer, bool late,
                 std::unique_lock<std::mutex>& answerLock, std::function<void()> last);
  bool Answer_Is_E5() const { return Ans_Len == 1 && Ans_Array[0] == 0xE5; }
  int& Digit(int index);  // Index_A (0) to Index_H (7)
  void Thread_Body();
  std::atomic<bool> FExit{false}, FInScan{false}, FStopScan{false}, FAbortScan{false};
  std::atomic<int> FResult{-1};
  std::unique_ptr<TSlave_MBus> Reading_Slave;
  std::thread Engine_Thread;
  std::mutex Run_Lock;
  // Held by every scan step; a key insertion moves the wireless step from the
  // window thread under it, a start rewrites the scan's state under it, and the
  // end's call on the window thread takes it before InScan falls, so the
  // window starts the next scan only after the engine's last pass.
  std::mutex Step_Lock;
  // Returns once the engine's pass that is running (if any) has ended.
  void Wait_For_Pass_End() { std::lock_guard<std::mutex> lock(Step_Lock); }
  std::mutex Answer_Lock;  // Ans_Array, Ans_Len and the wireless frames decoded from them
  std::condition_variable Run_Changed;
  bool Run_Open = false;
  bool Parked = false;                                     // the thread waits at the gate
  std::shared_ptr<char> Alive = std::make_shared<char>();  // for calls queued to the window

 public:
  // Write the wired slaves or the wireless meters into the network file as new
  // nodes and variables with their Modbus registers. False with an empty
  // `error` when there is nothing to write; false with the reason when the
  // file cannot be read for appending or cannot be written (it stays as it was).
  bool Save_XML_Conf_Wired(const TSaveConfXML& DataIn, bool Check_BCD, std::string& error);
  bool Save_XML_Conf_Wireless(const TSaveConfXML& DataIn, bool Check_BCD, std::string& error);
  // Dump everything the last scan found into SaveXMLFile.
  bool Save_XML_File_DLL(std::string& error);
  bool Save_Wireless_XML_File_DLL(std::string& error);
};

// Modbus registers a record of this data-field coding takes (`nbyte` for
// variable length), and the size code written as its "Dim".
int Record_Registers(int dimension, int nbyte);
int Record_Dim_Code(int dimension);
