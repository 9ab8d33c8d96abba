// The wired scan, one step per call: analyzer mode on the gateway, the line
// set-up, the search by primary or secondary address, the reading of every
// slave found and the gateway's return to normal mode.
#include <cstring>

#include "editors/mbus/mbus_scan_decode.h"
#include "platform/io/comm.h"
#include "platform/ui/application.h"

namespace {

constexpr int kFirstPrimary = 0, kLastPrimary = 250;
constexpr int kPrimaryWait = 500, kSecondaryWait = 800;
const char* const kNoSlave = "NO_SLAVE\n\r";

// Step codes of the secondary search: digit i (A = 0 .. H = 7) is tried in
// step 108 + 2 i and its answer waited for in the step after.
constexpr int kDigitStep = 108;
int DigitOfStep(int step) { return (step - kDigitStep) / 2; }

}  // namespace

// Gives read and write access to the eight mask digits by position, 0 for Index_A up to 7 for
// Index_H; the index is not range-checked, so callers keep it within 0..7.
int& TMBusScanDecode::Digit(int index) {
  int* digits[] = {&Index_A, &Index_B, &Index_C, &Index_D, &Index_E, &Index_F, &Index_G, &Index_H};
  return *digits[index];
}

// True only when the answer has exactly the text's length and the same bytes, so a longer answer
// that merely starts with the text does not match.
bool TMBusScanDecode::Answer_Is(const char* text) const {
  const size_t n = std::strlen(text);
  return size_t(Ans_Len) == n && std::memcmp(Ans_Array.data(), text, n) == 0;
}

// Releases the answer lock for the pause so the receiving side can store an answer meanwhile, and
// takes it again before returning; an injected Sleep is used when set, otherwise the thread really
// sleeps.
void TMBusScanDecode::Wait(int ms, std::unique_lock<std::mutex>& answer) {
  answer.unlock();
  if (Sleep) Sleep(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  answer.lock();
}

// Posts the call to the UI thread, holding a copy of the callback, so a later change of
// Update_Slave_List does not affect calls already queued; does nothing when no callback is set.
void TMBusScanDecode::Notify_Slave_List(int Kind, int Value, int Found, int Scan) {
  if (!Update_Slave_List) return;
  plat::QueueCall([proc = Update_Slave_List, Kind, Value, Found, Scan] {
    try {
      proc(Kind, Value, Found, Scan);
    } catch (...) {
      // a failing window procedure must not stop the scan
    }
  });
}

// The slave goes into a shared_ptr because the queued lambda must be copyable and a unique_ptr is
// not; Reading_Slave is empty afterwards, so a second call does nothing.
void TMBusScanDecode::Hand_Over_Slave() {
  if (!Reading_Slave) return;
  auto slave = std::make_shared<std::unique_ptr<TSlave_MBus>>(std::move(Reading_Slave));
  plat::QueueCall([slave] { Add_MBus_Slave(std::move(*slave)); });
}

// Shared ending from step `first`: reset, send gateway command `command` (at most three times),
// expect command + 1 as the reply, then close the line; serial lines skip the gateway commands.
void TMBusScanDecode::End_Steps(int first, int command, uint16_t port, bool answer, bool late,
                                std::unique_lock<std::mutex>& answerLock, std::function<void()> last) {
  const int step = Step_Scan;
  if (step == first) {
    Count_Disable_Analyzer = 0;
    FAbortScan = false;
    Step_Scan = first + 1;
  } else if (step == first + 1) {
    if (Select_Hardware == shSerial || Count_Disable_Analyzer > 2) {
      Step_Scan = first + 3;
      return;
    }
    ++Count_Disable_Analyzer;
    TimeOut_Calc = Gateway_TimeOut();
    Send_Command(Gateway_Commands[size_t(command)], port);
    Step_Scan = first + 2;
  } else if (step == first + 2) {
    // A wrong answer or a time-out goes back to first + 1 and sends again, until the count above
    // gives up.
    if (!late && answer && Answer_Is(Gateway_Commands[size_t(command + 1)])) Step_Scan = first + 3;
    else if (answer || late) Step_Scan = first + 1;
  } else if (step == first + 3) {
    answerLock.unlock();  // the listener may be inside On_UDP_Read and is joined here
    if (Select_Hardware == shSerial) Comm->Close();
    else Deactivate_UDP_Server();
    // The unique_lock knows it is unlocked, so its destructor does not unlock a second time.
    Step_Scan = -1;  // nothing more until the next start
    // The window learns of the end after every slave and notification
    // before it, and only then sees InScan fall.
    plat::QueueCall([this, alive = std::weak_ptr<char>(Alive), last = std::move(last)] {
      if (alive.expired()) return;
      Wait_For_Pass_End();
      last();
      // Set only after last() has run, so anyone polling InScan sees the scan running until the
      // final notification is done.
      FInScan = false;
    });
  }
}

// Each call advances at most one step; the answer flag and the time-out are read once here, so
// every branch of this pass sees the same values.
void TMBusScanDecode::Scan_Decode() {
  std::lock_guard<std::mutex> pass(Step_Lock);
  std::unique_lock<std::mutex> answerLock(Answer_Lock);
  // An abort sends any running scan to the end steps; Step_Scan -1 (finished) is left alone.
  if (FAbortScan && Step_Scan >= 0) Step_Scan = 200;
  const bool answer = Answer_Arrived;
  const bool late = TimeOut_Expired();
  const int step = Step_Scan;
  auto firstSearchStep = [&] { return ScanType == saSecondaryAddress ? 100 : 2; };
  // Reads one telegram of the slave being read; true when the slave is done.
  auto readTelegram = [&] {
    // The first telegram creates the slave from the current answer's header; later telegrams of
    // the same slave add records to it.
    if (Num_Frame_Read == 0) Reading_Slave = New_Wired_Slave();
    const bool complete = Walk_Wired_Telegram(*Reading_Slave);
    ++Num_Frame_Read;
    // Cut_After bounds the telegrams per slave: with 3, the slave counts as done after the third
    // even if it has more.
    return complete || Num_Frame_Read >= Cut_After;
  };

  switch (step) {
    case 0:
      Enable_Send_In_Last_Step = false;
      FResult = 1;
      if (Select_Hardware == shSerial) {
        Step_Scan = firstSearchStep();
        break;
      }
      TimeOut_Calc = Gateway_TimeOut();
      Send_Command(Gateway_Commands[0], kMBusGatewayPort);
      Step_Scan = 1;
      break;
    case 1:
      // Here the time-out is tested last and decides when both hold.
      if (!late && answer && Answer_Is(Gateway_Commands[1])) {
        ID_Dev_Primary = -1;
        Step_Scan = 300;
      } else if (answer || late) {
        FResult = 2;
        Step_Scan = 200;
      }
      break;
    case 300:
      FResult = 1;
      TimeOut_Calc = Gateway_TimeOut();
      // Send_Command without text sends the frame the Build_ call just prepared; the same pairing
      // is used for every slave request below.
      Build_Gateway_Serial_Setup();
      Send_Command(kMBusGatewayPort);
      Step_Scan = 301;
      break;
    case 301:
      if (!late && answer && Answer_Is(Gateway_Commands[4])) {
        Step_Scan = firstSearchStep();
      } else if (answer || late) {
        FResult = 2;
        Step_Scan = 200;
      }
      break;

    // Primary scan.
    case 2:
      TimeOut_Calc = Short_TimeOut();
      // One below the first address, because step 4 increments before each use.
      ID_Dev_Primary = kFirstPrimary - 1;
      Notify_Slave_List(1, 0, 0, 1);
      Wait(kPrimaryWait, answerLock);
      Build_SND_NKE(0xFF);
      Send_Command(kMBusGatewayPort);
      Step_Scan = 3;
      break;
    case 3:
      // No particular reply is checked here; any answer or the time-out moves on.
      if (answer || late) Step_Scan = 4;
      break;
    case 4:
      TimeOut_Calc = Short_TimeOut();
      Num_Frame_Read = 0;
      ++ID_Dev_Primary;
      // A stop ends the scan after the current address and asks for a final notification of type
      // 1.
      if (ID_Dev_Primary > kLastPrimary || FStopScan) {
        Type_To_Send_In_Last_Step = 1;
        Enable_Send_In_Last_Step = true;
        FResult = 1;
        Step_Scan = 200;
      } else {
        Step_Scan = App_Reset ? 5 : SND_NKE ? 7 : 9;
      }
      break;
    case 5:
      Wait(kPrimaryWait, answerLock);
      Build_App_Reset(uint8_t(ID_Dev_Primary));
      Send_Command(kMBusGatewayPort);
      Step_Scan = 6;
      break;
    case 6:
      // Only an E5 acknowledgement ends the wait early; any other answer keeps waiting until the
      // time-out.
      if ((answer && Answer_Is_E5()) || late) Step_Scan = SND_NKE ? 7 : 9;
      break;
    case 7:
      Wait(kPrimaryWait, answerLock);
      Build_SND_NKE(uint8_t(ID_Dev_Primary));
      Send_Command(kMBusGatewayPort);
      Step_Scan = 8;
      break;
    case 8:
      if ((answer && Answer_Is_E5()) || late) Step_Scan = 9;
      break;
    case 9:
      TimeOut_Calc = Long_TimeOut();
      Wait(kPrimaryWait, answerLock);
      Build_REQ_UD2(uint8_t(ID_Dev_Primary), Num_Frame_Read);
      Send_Command(kMBusGatewayPort);
      Step_Scan = 10;
      break;
    case 10:
      ID_Dev_Found = false;
      if (answer && Valid_RSP_UD()) {
        if (readTelegram()) {
          ID_Dev_Found = true;
          Hand_Over_Slave();
          Notify_Slave_List(2, ID_Dev_Primary, 1, 1);
          Step_Scan = 4;
        } else {
          // The slave has more telegrams, so the next one is requested with the count so far.
          Step_Scan = 9;
        }
      }
      // A slave that is done wins over the time-out; anything else ends with
      // it, and is reported once.
      if (!ID_Dev_Found && (late || (answer && !Valid_RSP_UD()))) {
        Hand_Over_Slave();  // telegrams read before the silence are kept
        Notify_Slave_List(2, ID_Dev_Primary, 0, 1);
        Step_Scan = 4;
      }
      break;

    // Secondary scan.
    case 100:
      TimeOut_Calc = Short_TimeOut();
      Notify_Slave_List(1, 0, 0, 2);
      // Each optional step is taken only if its flag is set, e.g. with SND_NKE off and App_Reset
      // on the order is 103 then 105.
      Step_Scan = SND_NKE ? 101 : App_Reset ? 103 : 105;
      break;
    case 101:
      Wait(kSecondaryWait, answerLock);
      Build_SND_NKE(0xFD);
      Send_Command(kMBusGatewayPort);
      Step_Scan = 102;
      break;
    case 102:
      if ((answer && Answer_Is_E5()) || late) Step_Scan = App_Reset ? 103 : 105;
      break;
    case 103:
      Wait(kSecondaryWait, answerLock);
      Build_App_Reset(0xFF);
      Send_Command(kMBusGatewayPort);
      Step_Scan = 104;
      break;
    case 104:
      if ((answer && Answer_Is_E5()) || late) Step_Scan = 105;
      break;
    case 105:
      Wait(kSecondaryWait, answerLock);
      Build_SND_NKE(0xFF);
      Send_Command(kMBusGatewayPort);
      Step_Scan = 106;
      break;
    case 106:
      if (answer || late) Step_Scan = 107;
      break;
    case 107:
      // -1 so the first increment in a digit step yields 0.
      for (int i = 0; i < 8; ++i) Digit(i) = -1;
      Step_Scan = kDigitStep;
      break;
    case 108:
    case 110:
    case 112:
    case 114:
    case 116:
    case 118:
    case 120:
    case 122: {
      const int d = DigitOfStep(step);
      if (FStopScan) {
        Step_Scan = 200;
        break;
      }
      // Deeper digits restart at -1, so when the search narrows to them they begin again from 0.
      ++Digit(d);
      for (int i = d + 1; i < 8; ++i) Digit(i) = -1;
      // Past 9 every value at this depth is tried: back up one digit, or end the scan at digit 0;
      // e.g. Index_C at 10 in step 112 returns to step 110, which advances Index_B.
      if (Digit(d) > 9) {
        if (d == 0) {
          Type_To_Send_In_Last_Step = 2;
          Enable_Send_In_Last_Step = true;
          Step_Scan = 200;
        } else {
          Step_Scan = step - 2;
        }
        break;
      }
      Wait(kSecondaryWait, answerLock);
      Build_Select_Secondary();
      Send_Command(kMBusGatewayPort);
      Step_Scan = step + 1;
      break;
    }
    case 109:
    case 111:
    case 113:
    case 115:
    case 117:
    case 119:
    case 121:
    case 123:
      // The answer is tested last here and decides when both hold.
      if (answer) {
        // A single E5 means exactly one slave is selected; it is read, then the search resumes at
        // this digit's sending step with the next value.
        if (Answer_Is_E5()) {
          Num_Frame_Read = 0;
          Sec_Add_Next_Step = step - 1;
          Step_Scan = 124;
        } else if (step != 123 && Answer_Is(kNoSlave)) {
          Step_Scan = step - 1;
        } else {
          // Several slaves answered at once: narrow the mask one digit deeper.
          Step_Scan = step == 123 ? 122 : step + 1;
        }
      } else if (late) {
        // Silence counts as no slave: the next value of this digit is tried.
        Step_Scan = step - 1;
      }
      break;
    case 124:
      TimeOut_Calc = Long_TimeOut();
      Wait(kSecondaryWait, answerLock);
      Build_REQ_UD2(0xFD, Num_Frame_Read);
      Send_Command(kMBusGatewayPort);
      Step_Scan = 125;
      break;
    case 125:
      ID_Dev_Found = false;
      if (answer) {
        if (Valid_RSP_UD()) {
          if (readTelegram()) {
            TimeOut_Calc = Short_TimeOut();
            ID_Dev_Found = true;
            // The reported value is the slave's secondary address parsed as hexadecimal.
            const int id = int(std::stoul(Reading_Slave->Secondary_Addresss, nullptr, 16));
            Hand_Over_Slave();
            Notify_Slave_List(2, id, 1, 2);
            Step_Scan = Sec_Add_Next_Step;
          } else {
            Step_Scan = 124;
          }
        } else {
          TimeOut_Calc = Short_TimeOut();
          Hand_Over_Slave();
          // An invalid answer moves the resume step one digit deeper, at most to 122.
          if (Sec_Add_Next_Step < 122) Sec_Add_Next_Step += 2;
          Step_Scan = Sec_Add_Next_Step;
        }
      } else if (late) {
        TimeOut_Calc = Short_TimeOut();
        Hand_Over_Slave();
        Step_Scan = Sec_Add_Next_Step;
      }
      break;

    // End.
    case 200:
      Hand_Over_Slave();
      [[fallthrough]];
    case 201:
    case 202:
    case 203:
      // Command 2 leaves analyzer mode and its reply is command 3; the final lambda is rebuilt on
      // each call but only run from step 203.
      End_Steps(200, 2, kMBusGatewayPort, answer, late, answerLock,
                [this, dump = !SaveXMLFile.empty(), notify = Enable_Send_In_Last_Step,
                 type = Type_To_Send_In_Last_Step, proc = Update_Slave_List] {
                  if (dump) {
                    std::string error;
                    Save_XML_File_DLL(error);
                  }
                  if (notify && proc) {
                    try {
                      proc(3, 0, 0, type);
                    } catch (...) {
                    }
                  }
                });
      break;
    default:
      break;
  }
}
