// How requests leave the engine and answers come back: UDP to the gateway
// with a listener thread, or the serial port whose characters are collected
// into answers.
#include <algorithm>
#include <cstring>
#include <utility>

#include "editors/mbus/mbus_scan_decode.h"
#include "platform/core/udp_socket.h"
#include "platform/io/comm.h"

namespace {

// Replies of the gateway and the radio module that end an answer.
constexpr int kReplyTexts[] = {1, 3, 4, 6, 8, 9, 11, 12};

// How the answers of the current request are told apart.
struct TSerial_Framing {
  int Frame_Extra = 0;  // listening: a radio frame is byte 0 + this many bytes
  int Size = 0;         // an answer of exactly this many bytes (no form of its own)
  bool Prompt = false;  // the RadioCrafts prompt ">" is an answer
};

// Length of the answer at the start of `bytes`: > 0 when it is whole, 0 when
// more bytes may complete it, -1 when no answer starts with these bytes.
int Serial_Answer_Length(const std::vector<uint8_t>& bytes, const TSerial_Framing& how) {
  if (bytes.empty()) return 0;
  if (how.Frame_Extra > 0 || how.Size > 0) {
    const size_t total = how.Frame_Extra > 0 ? size_t(bytes[0]) + size_t(how.Frame_Extra) : size_t(how.Size);
    return bytes.size() >= total ? int(total) : 0;
  }
  if (how.Prompt && bytes[0] == '>') return 1;
  if (bytes[0] == 0xE5) return 1;
  if (bytes[0] == 0x68) {
    if (bytes.size() >= 3 && bytes[2] != bytes[1]) return -1;
    if (bytes.size() >= 4 && bytes[3] != 0x68) return -1;
    if (bytes.size() < 2) return 0;
    const size_t total = size_t(bytes[1]) + 6;
    if (bytes.size() < total) return 0;
    uint8_t sum = 0;
    for (size_t i = 4; i < total - 2; ++i) sum = uint8_t(sum + bytes[i]);
    return bytes[total - 2] == sum && bytes[total - 1] == 0x16 ? int(total) : -1;
  }
  bool partial = false;
  for (int index : kReplyTexts) {
    const char* text = Gateway_Commands[size_t(index)];
    const size_t len = std::strlen(text);
    const size_t n = std::min(len, bytes.size());
    if (std::memcmp(bytes.data(), text, n) != 0) continue;
    if (n == len) return int(len);
    partial = true;
  }
  return partial ? 0 : -1;
}

}  // namespace

TMBusScanDecode::TMBusScanDecode()
    : UDP_Server(std::make_unique<plat::UdpSocket>()), Comm(std::make_unique<TComm>(nullptr)) {
  Comm->SetBaudRate(br115200);
  Comm->SetDatabits(da8);
  Comm->SetParity(paNone);
  Comm->SetStopbits(sb10);
  Comm->SetFlowControl(fcNone);
  Comm->SetReadBufSize(4096);
  Comm->SetWriteBufSize(4096);
  Comm->OnRxChar = [this](TObject* sender, int count) { On_Serial_RxChar(sender, count); };
}

TMBusScanDecode::~TMBusScanDecode() {
  Terminate();
  Deactivate_UDP_Server();
  Comm->Close();
}

int TMBusScanDecode::UDP_Server_Port() const { return UDP_Server->IsBound() ? UDP_Server->LocalPort() : -1; }

int TMBusScanDecode::Bind_UDP_Server(uint16_t port) {
  const bool bound =
      UDP_Server->IsBound() && (port == 0 || UDP_Server_Port() == port) && Bound_Address == Local_Address;
  if (!bound) {
    Deactivate_UDP_Server();
    const int err = UDP_Server->Bind(Local_Address, port);
    if (err != 0) return err;
    Bound_Address = Local_Address;
  }
  return Activate_UDP_Server();
}

int TMBusScanDecode::Activate_UDP_Server() {
  if (!UDP_Server->IsBound()) return Bind_UDP_Server(Local_Port);
  if (UDP_Server_Active()) return 0;
  Listener_Stop = false;
  Listener = std::thread([this] { Listen(); });
  return 0;
}

void TMBusScanDecode::Deactivate_UDP_Server() {
  if (!Listener.joinable()) return;
  Listener_Stop = true;
  UDP_Server->Wake();
  Listener.join();
}

void TMBusScanDecode::Listen() {
  std::string data, from;
  int fromPort = 0;
  while (!Listener_Stop) {
    const auto r = UDP_Server->Receive(data, from, fromPort, 1000, int(Ans_Array.size()));
    if (Listener_Stop) break;
    if (r == plat::UdpSocket::Received)
      On_UDP_Read(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    else if (r == plat::UdpSocket::Failed) break;
  }
}

void TMBusScanDecode::Open_Serial_Port() {
  Comm->SetDeviceName(ComPort);
  Comm->Open();
}

void TMBusScanDecode::Send_Bytes(const uint8_t* bytes, size_t count, uint16_t port) {
  Answer_Arrived = false;
  if (Select_Hardware == shSerial) {
    // Whatever came before this request is no part of its answer: the port's
    // queue is emptied before the request is published, and the receiving
    // side drops what it collected for an earlier one.
    Comm->PurgeIn();
    TSerial_Request request = Serial_Request.load();
    ++request.Id;
    request.Size = uint16_t(std::exchange(Serial_Answer_Size, 0));
    request.Prompt = MBusType == mtWireless && RadioModule == rmRadioCrafts;
    request.Frame_Extra = RadioModule == rmTelit ? 3 : 1;
    Serial_Request.store(request);
    try {
      Comm->Write(bytes, int(count));
    } catch (const ECommError&) {
      // a lost request shows as a time-out
    }
  } else {
    UDP_Server->SendTo(IP_Address, port, std::string(reinterpret_cast<const char*>(bytes), count));
  }
  Start_Send = Current_Tick();
}

void TMBusScanDecode::Send_Command(const std::string& text, uint16_t port) {
  Send_Bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), port);
}

void TMBusScanDecode::Send_Command(uint16_t port) { Send_Bytes(Req_Array.data(), Req_Array.size(), port); }

void TMBusScanDecode::On_Serial_RxChar(TObject*, int Count) {
  std::vector<std::vector<uint8_t>> answers;
  uint32_t id = 0;
  {
    std::lock_guard<std::mutex> lock(Serial_Lock);
    const TSerial_Request request = Serial_Request.load();
    id = request.Id;
    if (id != Serial_Id) {
      Serial_Answer.clear();
      Serial_Id = id;
      Serial_Expected = request.Size;
    }
    std::vector<uint8_t> got(size_t(std::max(Count, 1)));
    for (;;) {
      int n = 0;
      try {
        n = Comm->Read(got.data(), int(got.size()));
      } catch (const ECommError&) {
        return;
      }
      if (n <= 0) break;
      Serial_Answer.insert(Serial_Answer.end(), got.begin(), got.begin() + n);
    }
    // Bytes read while a request was sent may be older than its purge.
    if (Serial_Request.load().Id != id) {
      Serial_Answer.clear();
      return;
    }
    while (!Serial_Answer.empty()) {
      TSerial_Framing how;
      if (MBusType == mtWireless && Wireless_Receive_Message) how.Frame_Extra = request.Frame_Extra;
      else how.Size = Serial_Expected;
      how.Prompt = request.Prompt;
      const int len = Serial_Answer_Length(Serial_Answer, how);
      if (len == 0) break;
      if (how.Size > 0) Serial_Expected = 0;  // one answer of that size
      if (len > 0) answers.emplace_back(Serial_Answer.begin(), Serial_Answer.begin() + len);
      // A byte that starts no answer is line noise: drop it and look again.
      Serial_Answer.erase(Serial_Answer.begin(), Serial_Answer.begin() + std::max(len, 1));
    }
  }
  for (const auto& answer : answers) Take_Serial_Answer(answer, id);
}

void TMBusScanDecode::Take_Serial_Answer(std::span<const uint8_t> answer, uint32_t id) {
  // A step sends holding the answer lock, so no request is published between
  // this test and the taking.
  std::lock_guard<std::mutex> lock(Answer_Lock);
  if (Serial_Request.load().Id == id) Take_Answer(answer);
}
