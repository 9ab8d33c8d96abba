// The wireless scan, one step per call: the gateway in configuration mode,
// its radio module (Telit by AT commands, RadioCrafts by single-byte commands
// and its configuration memory) set up to pass every frame on, listening,
// and the download of a meter's key into the module.
#include <cstring>

#include "editors/mbus/mbus_scan_decode.h"
#include "platform/io/comm.h"
#include "platform/ui/application.h"

namespace {

// Idle listening steps; Insert_Wireless_Key accepts a key only while one of these is current.
constexpr int kTelitListen = 134, kRadioCraftsListen = 320, kEnd = 500;
// These modes skip the ATS421, ATS442 and ATS454 steps.
bool NarrowBand(int mode) { return mode == 15 || mode == 17; }

}  // namespace

// Holds Step_Lock, so it cannot interleave with a scan pass; it moves listening to the key
// download (200 Telit, 400 RadioCrafts), whose last step returns to listening.
bool TMBusScanDecode::Insert_Wireless_Key(int index, const std::array<uint8_t, 16>& key) {
  std::lock_guard<std::mutex> lock(Step_Lock);
  std::lock_guard<std::recursive_mutex> meters(WMBus_Meter_Lock());
  TSlave_wMBus* meter = WMBus_Slave(size_t(index));
  // Every refusal comes before any change: a download that runs keeps its
  // key and meter, and a refused meter takes no key slot.
  if (!meter || (Step_Scan != kTelitListen && Step_Scan != kRadioCraftsListen)) return false;
  // A RadioCrafts meter gets its slot once; values below 1 mean none yet, since step 300 counts
  // slots from 1.
  const bool needsSlot = RadioModule == rmRadioCrafts && meter->RadioCrafts_Ind_Tab_Decript < 1;
  if (needsSlot && Index_RadioCrafts_Position_Used > 64) return false;
  if (needsSlot) meter->RadioCrafts_Ind_Tab_Decript = Index_RadioCrafts_Position_Used++;
  Wireless_Key = key;
  Wireless_Key_Index = index;
  meter->Enable_Key = true;
  meter->Key = key;
  Step_Scan = Step_Scan == kTelitListen ? 200 : 400;
  return true;
}

void TMBusScanDecode::Scan_Decode_Wireless() {
  std::lock_guard<std::mutex> lock(Step_Lock);
  std::unique_lock<std::mutex> answerLock(Answer_Lock);
  // Unlike the wired scan, a stop also goes straight to the end steps.
  if ((FAbortScan || FStopScan) && Step_Scan >= 0) Step_Scan = kEnd;
  const bool answer = Answer_Arrived;
  const bool late = TimeOut_Expired();
  const int step = Step_Scan;
  const uint16_t port = Port_Wireless;
  auto send = [&](const std::string& text, int next, int timeOut = 0) {
    TimeOut_Calc = timeOut ? timeOut : Gateway_TimeOut();
    Send_Command(text, port);
    Step_Scan = next;
  };
  auto sendRequest = [&](int next, int timeOut = 0) {
    TimeOut_Calc = timeOut ? timeOut : Gateway_TimeOut();
    Send_Command(port);
    Step_Scan = next;
  };
  auto fail = [&] {
    FResult = 2;
    Step_Scan = kEnd;
  };
  // The wait rules; the time-out decides when both hold.
  auto waitFor = [&](bool good, int next) {
    // The time-out is tested first; a wrong answer fails the whole scan.
    if (late) fail();
    else if (answer) good ? void(Step_Scan = next) : fail();
  };
  auto ok = [&](int next) { waitFor(Answer_Is(Gateway_Commands[12]), next); };
  // prompt wants exactly one '>'; promptFirst also accepts a longer answer that begins with '>'.
  auto prompt = [&](int next) { waitFor(Ans_Len == 1 && Ans_Array[0] == '>', next); };
  auto promptFirst = [&](int next) { waitFor(Ans_Len >= 1 && Ans_Array[0] == '>', next); };
  auto any = [&](int next) {
    if (answer || late) Step_Scan = next;
  };
  const TSlave_wMBus* meter = WMBus_Slave(size_t(Wireless_Key_Index));
  // One byte holding the meter's slot number, sent by the RadioCrafts key steps.
  const std::string slot(1, char(meter ? meter->RadioCrafts_Ind_Tab_Decript & 0xFF : 0));
  // E.g. at(400, 3) gives "ATS400=3\r".
  auto at = [](int reg, int value) {
    return "ATS" + std::to_string(reg) + "=" + std::to_string(value) + "\r";
  };

  switch (step) {
    case 0:
      Wireless_Receive_Message = false;
      FResult = 1;
      // Command 5 enters configuration mode with reply 6; command 7 then asks for the module,
      // answered by 8 for Telit or 9 for RadioCrafts.
      send(Gateway_Commands[5], 1);
      break;
    case 1:
      waitFor(Answer_Is(Gateway_Commands[6]), 2);
      break;
    case 2:
      FResult = 1;
      send(Gateway_Commands[7], 3);
      break;
    case 3:
      if (late) {
        fail();
      } else if (answer) {
        if (Answer_Is(Gateway_Commands[8])) {
          RadioModule = rmTelit;
          Step_Scan = 100;
        } else if (Answer_Is(Gateway_Commands[9])) {
          RadioModule = rmRadioCrafts;
          Step_Scan = 300;
        } else {
          fail();
        }
      }
      break;

    // Telit set-up and key download: each sending step waits for "OK\r" in
    // the step after it.
    case 100:
      send("+++", 101);
      break;
    case 101:
      ok(102);
      break;
    case 102:
      send("ATR\r", 103);
      break;
    case 103:
      ok(104);
      break;
    case 104:
      send(at(400, wMBusMode), 105);
      break;
    case 105:
      ok(106);
      break;
    case 106:
      send(at(401, 0), 107);
      break;
    case 107:
      ok(108);
      break;
    case 108:
      send(at(402, 191), 109);
      break;
    case 109:
      ok(110);
      break;
    case 110:
      send(at(420, wMBusRadioChannel), 111);
      break;
    case 111:
      ok(NarrowBand(wMBusMode) ? 114 : 112);
      break;
    case 112:
      send(at(421, 0), 113);
      break;
    case 113:
      ok(114);
      break;
    case 114:
      send(at(422, 3), 115);
      break;
    case 115:
      ok(116);
      break;
    case 116:
      send(at(430, 5), 117);
      break;
    case 117:
      ok(118);
      break;
    case 118:
      send(at(431, 5), 119);
      break;
    case 119:
      ok(120);
      break;
    case 120:
      send(at(440, 0), 121);
      break;
    case 121:
      ok(122);
      break;
    case 122:
      send(at(441, 0), 123);
      break;
    case 123:
      ok(NarrowBand(wMBusMode) ? 126 : 124);
      break;
    case 124:
      send(at(442, 0), 125);
      break;
    case 125:
      ok(126);
      break;
    case 126:
      send(at(452, 0), 127);
      break;
    case 127:
      ok(128);
      break;
    case 128:
      send(at(453, 0), 129);
      break;
    case 129:
      ok(NarrowBand(wMBusMode) ? 132 : 130);
      break;
    case 130:
      send(at(454, 0), 131);
      break;
    case 131:
      ok(132);
      break;
    case 132:
      send("ATO\r", 133);
      break;
    case 133:
      ok(kTelitListen);
      // Listening starts only once the module has answered OK.
      if (Step_Scan == kTelitListen) Wireless_Receive_Message = true;
      break;
    case kTelitListen:
      break;

    // Telit download: ATS461..468 give the meter's identity, ATS470..485 the 16 key bytes,
    // ATS460=5 follows, then ATO at step 132 returns to listening.
    case 200:
      Wireless_Receive_Message = false;
      send("+++", 201);
      break;
    case 202:
    case 204:
    case 206:
    case 208:
    case 210:
    case 212:
    case 214:
    case 216: {
      // E.g. step 208 gives n 3, i.e. ATS464 with byte 1 of ALA_Address.
      const int n = (step - 202) / 2;  // ATS461 .. ATS468
      int value = 0;
      if (meter) {
        if (n < 2) value = (meter->ALA_Manufacturer >> (8 * n)) & 0xFF;
        else if (n < 6) value = (meter->ALA_Address >> (8 * (n - 2))) & 0xFF;
        else value = n == 6 ? meter->ALA_Version : meter->ALA_DeviceType;
      }
      send(at(461 + n, value), step + 1);
      break;
    }
    case 201:
    case 203:
    case 205:
    case 207:
    case 209:
    case 211:
    case 213:
    case 215:
      ok(step + 1);
      break;
    case 217:
      ok(218);
      if (Step_Scan == 218) Index_Key_Send = 0;
      break;
    case 218:
      send(at(470 + Index_Key_Send, Wireless_Key[size_t(Index_Key_Send)]), 219);
      break;
    case 219:
      ok(218);
      // After the sixteenth OK (ATS485) the download moves on.
      if (Step_Scan == 218 && ++Index_Key_Send >= 16) Step_Scan = 220;
      break;
    case 220:
      send(at(460, 5), 221);
      break;
    case 221:
      ok(132);
      if (Step_Scan == 132) Index_Key_Send = 0;
      break;

    // RadioCrafts set-up: erase the key table, then listen.
    case 300:
      Index_RadioCrafts_Position_Used = 1;
      send(std::string(1, '\0'), 301);
      break;
    case 301:
      prompt(302);
      break;
    case 302:
      // The memory read returns 256 bytes plus the prompt.
      Serial_Answer_Size = 257;  // the configuration memory and the prompt
      send("0", 303);
      break;
    case 303:
      waitFor(Ans_Len == 257 && Ans_Array[256] == '>', 304);
      break;
    case 304:
      send("M", 305);
      break;
    case 305:
      prompt(306);
      break;
    case 306:
      Build_Radio_Config();
      sendRequest(307, Add_TimeOut + 500);
      break;
    case 307:
      any(308);
      break;
    case 308:
      send("\xFF", 309);
      break;
    case 309:
      prompt(310);
      if (Step_Scan == 310) Index_RadioCrafts_Erase_Position = 0;
      break;
    case 310:
      // Step 313 increments before step 314 sends, so slot numbers 1..63 are erased in turn.
      if (Index_RadioCrafts_Erase_Position >= 63) Step_Scan = 318;
      else send("B", 311);
      break;
    case 311:
      prompt(313);
      break;
    case 313:
      if (Index_RadioCrafts_Erase_Position >= 64) {
        Step_Scan = 318;
      } else {
        ++Index_RadioCrafts_Erase_Position;
        Step_Scan = 314;
      }
      break;
    case 314:
      // Sending the slot number gets extra time before its reply.
      send(std::string(1, char(Index_RadioCrafts_Erase_Position)), 315, Add_TimeOut + 100);
      break;
    case 315:
      any(316);
      break;
    case 316:
      Build_Key_Erase_Block();
      sendRequest(317);
      break;
    case 317:
      promptFirst(310);
      break;
    case 318:
      send("X", 319);
      break;
    case 319:
      Wireless_Receive_Message = true;
      Step_Scan = kRadioCraftsListen;
      break;
    case kRadioCraftsListen:
      break;

    // RadioCrafts key download into the meter's slot.
    case 400:
      Wireless_Receive_Message = false;
      send(std::string(1, '\0'), 401);
      break;
    case 401:
      prompt(402);
      break;
    case 402:
      send("B", 403);
      break;
    case 403:
      prompt(404);
      break;
    case 404:
      // The meter's slot is named in each of the three commands below.
      send(slot, 405, Add_TimeOut + 100);
      break;
    case 405:
      any(406);
      break;
    case 406:
      Build_Key_Header();
      sendRequest(407);
      break;
    case 407:
      promptFirst(408);
      break;
    case 408:
      send("K", 409);
      break;
    case 409:
      prompt(410);
      break;
    case 410:
      send(slot, 411, Add_TimeOut + 100);
      break;
    case 411:
      any(412);
      break;
    case 412:
      Build_Key_Block();
      sendRequest(413);
      break;
    case 413:
      promptFirst(414);
      break;
    case 414:
      send("A", 415);
      break;
    case 415:
      prompt(416);
      break;
    case 416:
      send(slot, 417, Add_TimeOut + 100);
      break;
    case 417:
      any(418);
      break;
    case 418:
      send(std::string("\x00\x40", 2), 419);
      break;
    case 419:
      // Step 318 sends X and listening resumes.
      prompt(318);
      break;

    // End: the gateway leaves configuration mode.
    case kEnd:
      // Cleared here so the next scan does not end at once.
      FStopScan = false;
      Wireless_Receive_Message = false;
      [[fallthrough]];
    case kEnd + 1:
    case kEnd + 2:
    case kEnd + 3:
      // Command 10 leaves configuration mode, with reply 11.
      End_Steps(kEnd, 10, port, answer, late, answerLock, [this, dump = !SaveXMLFile.empty()] {
        if (dump) {
          std::string error;
          Save_Wireless_XML_File_DLL(error);
        }
      });
      break;
    default:
      break;
  }
}
