#pragma once
// The radio's side of alignment: answers the alignment tool's numbered requests as a radio
// under alignment does, keeps what it was sent, logs every request and tracks whether its
// transmitter (keyed by 107 and by Tx phase 2's 14, off with 108) and its receiver test are on.
// A request whose data is not the length of its contract is refused (failure code 1). Written from
// the radio's contract alone (its own request numbers and layouts), never from the program's
// encoders.
//
// It answers by itself (Answer), so that it can be tested without a link; AttachTo makes a
// SimRadio answer the alignment requests through it.

#include "tests/sim/SimRadio.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

class AlignmentRadio {
 public:
  // Request numbers of the alignment contract.
  enum Request : std::uint8_t {
    kReadAlignmentData = 1,
    kSelectTxFrequency = 36,
    kSelectRxFrequency = 37,
    kTransmitterOn = 107,
    kTransmitterOff = 108,
    kRxTestOn = 109,
    kRxTestOff = 110,
    kReadTxMatrix = 13,
    kRunTxPhase2 = 14,
    kSetRxFilter = 5,
    kReadRxLevel = 10,
    kSetAttenuator = 19,
    kSetAgc = 20,
    kReadAdc = 102,
    kSetRadioKind = 115,
    kEnterEngineeringMode = 117,
    kPrepareSave = 152,
    kSave = 33,
    kReboot = 101,
    kReadParameter = 157,
    kWriteParameterByte = 156,
  };

  // The receiver's settings that its level depends on.
  struct RxSettings {
    std::array<std::uint8_t, 4> filters{};  // tuning DAC of each front-end filter (request 5)
    std::uint8_t agc = 0;                   // request 20
    bool attenuatorIn = false;              // request 19
    int frequency = -1;                     // request 37
  };
  // The average Peak I level (request 10) for the receiver's settings.
  using RxLevelModel = std::function<std::uint8_t(const RxSettings&)>;

  // A portable radio of band TS, in normal mode, whose synthesiser always locks, with the TEI
  // kDefaultTei and the serial number kDefaultSerialNumber.
  explicit AlignmentRadio(std::string hardwareCode = "AK1TS0000000123");
  static constexpr char kDefaultTei[] = "901234567890123";
  static constexpr char kDefaultSerialNumber[] = "SIM0001";

  // The reply to one request; also logs it and keeps what it carries.
  SimReply Answer(std::uint8_t code, const Bytes& data);
  // Every request of the contract on `radio` is answered through Answer, in place of any
  // responder those codes had (parameter reads included). The alignment radio must outlive the
  // attached radio's use of it, or be detached first: the attached radio's thread answers until
  // it is destroyed.
  void AttachTo(SimRadio& radio);
  void DetachFrom(SimRadio& radio);

  // What the radio holds.
  // The reply to a read of 901: the code, padded with zero bytes to the 17 a radio answers.
  void SetHardwareCode(std::string hardwareCode);
  void SetAlignmentData(Bytes records);                  // the reply to request 1
  void SetParameter(std::uint16_t number, Bytes value);  // a reply to request 157
  // The TEI's 15 digits; a read of 960 answers them packed two to a byte, as a radio does.
  void SetTei(const std::string& digits);
  void SetAdcReading(std::uint8_t subType, std::uint8_t reading);
  void SetRxLevel(std::uint8_t level);  // the level whatever the settings, until a model is set
  void SetRxLevelModel(RxLevelModel model);
  // What the switched attenuator takes off the RSSI (ADC output 5) while it is in.
  void SetAttenuatorStep(std::uint8_t step);
  RxSettings GetRxSettings() const;
  void SetTxMatrix(Bytes matrix);  // 98 bytes
  void SetEngineeringMode(bool on);

  // Faults: the next `count` lock tests (107, 109) report no lock; the next `count` requests
  // are refused as busy (failure code 2); the next request of `code` gets no answer.
  void FailLockTests(int count);
  void RejectAsBusy(int count);
  void StayQuietOnce(std::uint8_t code);
  // The next `times` reads of `parameter` (every one from now on when `times` is 0), the hardware
  // code's included, are answered with the failure code `failure`: 1 refused, 2 busy, 3 unknown.
  void RefuseRead(std::uint16_t parameter, std::uint8_t failure, int times = 0);

  // What the radio saw.
  std::vector<SimRequest> Requests() const;
  // The data of the last request of `code` that carried a value; empty when none came.
  Bytes Received(std::uint8_t code) const;
  bool IsTransmitterOn() const;
  bool IsRxTestOn() const;
  bool IsEngineeringMode() const;
  bool IsSaved() const;             // 152, 33 and 101 came in that order since the last prepare
  int SelectedTxFrequency() const;  // -1 before any selection
  int SelectedRxFrequency() const;

  // The requests of the contract that AttachTo answers.
  static const std::vector<std::uint8_t>& Codes();

 private:
  SimReply Reply(std::uint8_t code, const Bytes& data);

  mutable std::mutex mutex_;
  std::string hardwareCode_;
  Bytes alignmentData_;
  std::map<std::uint16_t, Bytes> parameters_;
  std::map<std::uint8_t, std::uint8_t> adcReadings_;
  std::uint8_t rxLevel_ = 0;
  RxLevelModel rxLevelModel_;
  RxSettings rx_;
  std::uint8_t attenuatorStep_ = 0;
  Bytes txMatrix_ = Bytes(98, 0);
  std::map<std::uint8_t, Bytes> received_;
  std::vector<SimRequest> requests_;
  std::map<std::uint8_t, int> quietOnce_;
  struct ReadRefusal {
    std::uint8_t failure;
    int times;  // 0: every read
  };
  std::map<std::uint16_t, ReadRefusal> readRefusals_;
  bool engineeringMode_ = false;
  bool transmitterOn_ = false;
  bool rxTestOn_ = false;
  int saveStep_ = 0;  // 0 none, 1 prepared, 2 saved in flash, 3 rebooted
  int lockFailures_ = 0;
  int busyCount_ = 0;
  int txFrequency_ = -1;
};

}  // namespace sim
