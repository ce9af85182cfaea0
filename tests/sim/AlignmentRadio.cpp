#include "tests/sim/AlignmentRadio.h"

namespace sim {

namespace {

// Failure codes of the radio's replies.
constexpr std::uint8_t kUnspecifiedFailure = 1;
constexpr std::uint8_t kBusy = 2;
constexpr std::uint8_t kUnknownSubType = 3;
constexpr std::uint8_t kWrongMode = 4;
// Modes the radio names in a wrong-mode reply.
constexpr std::uint8_t kNormalMode = 0;
constexpr std::uint8_t kEngineeringMode = 1;

constexpr std::uint8_t kAdcSubTypes = 7;
constexpr std::uint8_t kRssi = 5;  // the ADC output of the RSSI level
constexpr std::uint8_t kRxFilters = 4;

// The data length each alignment parameter write must carry; 0 where it is not fixed.
std::size_t WriteLength(std::uint8_t code) {
  switch (code) {
    case 34:
      return 18;  // 900: nine words
    case 35:
      return 10;  // 905: five words
    case 17:
      return 98;  // 920: Q and I gain of 49 elements
    case 7:
      return 256;  // 922: 128 words
    case 6:
      return 12;  // 930: twelve bytes
    case 27:
      return 32;  // 938: sixteen words
    case 8:
      return 64;  // 939: 32 words
    case 29:
      return 6;  // 950
    case 2:
      return 6;  // 951
    case 3:
      return 9;  // 952
    case 4:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 115:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

AlignmentRadio::AlignmentRadio(std::string hardwareCode) : hardwareCode_(std::move(hardwareCode)) {}

const std::vector<std::uint8_t>& AlignmentRadio::Codes() {
  static const std::vector<std::uint8_t> codes = {
      1,  2,  3,   4,   5,   6,   7,   8,   9,   10,  13,  14,  15,  16,  17, 18,
      19, 20, 21,  22,  23,  24,  25,  26,  27,  29,  33,  34,  35,  36,  37, 38,
      39, 40, 101, 102, 107, 108, 109, 110, 112, 113, 115, 117, 152, 156, 157};
  return codes;
}

void AlignmentRadio::AttachTo(SimRadio& radio) {
  for (std::uint8_t code : Codes())
    radio.SetResponder(code, [this, code](const Bytes& data) { return Answer(code, data); });
}

SimReply AlignmentRadio::Answer(std::uint8_t code, const Bytes& data) {
  std::lock_guard lock(mutex_);
  requests_.push_back({code, data});
  if (auto quiet = quietOnce_.find(code); quiet != quietOnce_.end() && quiet->second > 0) {
    --quiet->second;
    return SimReply::Silence();
  }
  if (busyCount_ > 0) {
    --busyCount_;
    return SimReply::Error(kBusy);
  }
  return Reply(code, data);
}

SimReply AlignmentRadio::Reply(std::uint8_t code, const Bytes& data) {
  if (code == kEnterEngineeringMode) {
    if (engineeringMode_) return SimReply::Error(kWrongMode, {kEngineeringMode});
    engineeringMode_ = true;
    return SimReply::Ok();
  }
  if (code == kReadParameter) {
    if (data.size() != 2) return SimReply::Error(kUnspecifiedFailure);
    const std::uint16_t number = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    if (number == 901) return SimReply::Ok(Bytes(hardwareCode_.begin(), hardwareCode_.end()));
    const auto found = parameters_.find(number);
    return found == parameters_.end() ? SimReply::Error(kUnspecifiedFailure)
                                      : SimReply::Ok(found->second);
  }
  if (!engineeringMode_) return SimReply::Error(kWrongMode, {kNormalMode});

  switch (code) {
    case kReadAlignmentData:
      return SimReply::Segmented(alignmentData_);
    case kSelectTxFrequency:
    case kSelectRxFrequency:
      if (data.size() != 1) return SimReply::Error(kUnspecifiedFailure);
      (code == kSelectTxFrequency ? txFrequency_ : rx_.frequency) = data[0];
      return SimReply::Ok();
    case kTransmitterOn:
    case kRxTestOn: {
      (code == kTransmitterOn ? transmitterOn_ : rxTestOn_) = true;
      const bool locked = lockFailures_ == 0;
      if (!locked) --lockFailures_;
      return SimReply::Ok({static_cast<std::uint8_t>(locked ? 1 : 0)});
    }
    case kTransmitterOff:
      transmitterOn_ = false;
      return SimReply::Ok();
    case kRxTestOff:
      rxTestOn_ = false;
      return SimReply::Ok();
    case kReadTxMatrix:
      return SimReply::Ok(txMatrix_);
    case kSetRxFilter:
      if (data.size() != 2 || data[0] >= kRxFilters) return SimReply::Error(kUnspecifiedFailure);
      rx_.filters[data[0]] = data[1];
      return SimReply::Ok();
    case kSetAttenuator:
    case kSetAgc:
      if (data.size() != 1) return SimReply::Error(kUnspecifiedFailure);
      if (code == kSetAgc)
        rx_.agc = data[0];
      else
        rx_.attenuatorIn = data[0] != 0;
      return SimReply::Ok();
    case kReadRxLevel:
      return SimReply::Ok({rxLevelModel_ ? rxLevelModel_(rx_) : rxLevel_});
    case kReadAdc: {
      if (data.size() != 1 || data[0] >= kAdcSubTypes) return SimReply::Error(kUnknownSubType);
      std::uint8_t reading = adcReadings_[data[0]];
      if (data[0] == kRssi && rx_.attenuatorIn)
        reading = static_cast<std::uint8_t>(reading - attenuatorStep_);
      return SimReply::Ok({data[0], reading});
    }
    case kPrepareSave:
      saveStep_ = data == Bytes{1} ? 1 : 0;
      return SimReply::Ok();
    case kSave:
      saveStep_ = saveStep_ == 1 ? 2 : 0;
      return SimReply::Ok();
    case kReboot:
      saveStep_ = saveStep_ == 2 ? 3 : 0;
      engineeringMode_ = transmitterOn_ = rxTestOn_ = false;
      return SimReply::Ok();
    case kWriteParameterByte:
      if (data.size() != 3) return SimReply::Error(kUnspecifiedFailure);
      parameters_[static_cast<std::uint16_t>(data[0] << 8 | data[1])] = {data[2]};
      received_[code] = data;
      return SimReply::Ok();
    default: {
      // A write of one alignment parameter: refused unless it has the parameter's length
      // (910 travels as one byte from the preparation and as a word from its own dialog).
      const std::size_t length = WriteLength(code);
      const bool fits =
          code == 9 ? data.size() == 1 || data.size() == 2 : length == 0 || data.size() == length;
      if (!fits) return SimReply::Error(kUnspecifiedFailure);
      if (!data.empty()) received_[code] = data;
      return SimReply::Ok();
    }
  }
}

void AlignmentRadio::SetHardwareCode(std::string hardwareCode) {
  std::lock_guard lock(mutex_);
  hardwareCode_ = std::move(hardwareCode);
}

void AlignmentRadio::SetAlignmentData(Bytes records) {
  std::lock_guard lock(mutex_);
  alignmentData_ = std::move(records);
}

void AlignmentRadio::SetParameter(std::uint16_t number, Bytes value) {
  std::lock_guard lock(mutex_);
  parameters_[number] = std::move(value);
}

void AlignmentRadio::SetAdcReading(std::uint8_t subType, std::uint8_t reading) {
  std::lock_guard lock(mutex_);
  adcReadings_[subType] = reading;
}

void AlignmentRadio::SetRxLevel(std::uint8_t level) {
  std::lock_guard lock(mutex_);
  rxLevel_ = level;
}

void AlignmentRadio::SetRxLevelModel(RxLevelModel model) {
  std::lock_guard lock(mutex_);
  rxLevelModel_ = std::move(model);
}

void AlignmentRadio::SetAttenuatorStep(std::uint8_t step) {
  std::lock_guard lock(mutex_);
  attenuatorStep_ = step;
}

AlignmentRadio::RxSettings AlignmentRadio::GetRxSettings() const {
  std::lock_guard lock(mutex_);
  return rx_;
}

void AlignmentRadio::SetTxMatrix(Bytes matrix) {
  std::lock_guard lock(mutex_);
  txMatrix_ = std::move(matrix);
}

void AlignmentRadio::SetEngineeringMode(bool on) {
  std::lock_guard lock(mutex_);
  engineeringMode_ = on;
}

void AlignmentRadio::FailLockTests(int count) {
  std::lock_guard lock(mutex_);
  lockFailures_ = count;
}

void AlignmentRadio::RejectAsBusy(int count) {
  std::lock_guard lock(mutex_);
  busyCount_ = count;
}

void AlignmentRadio::StayQuietOnce(std::uint8_t code) {
  std::lock_guard lock(mutex_);
  ++quietOnce_[code];
}

std::vector<SimRequest> AlignmentRadio::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

Bytes AlignmentRadio::Received(std::uint8_t code) const {
  std::lock_guard lock(mutex_);
  const auto found = received_.find(code);
  return found == received_.end() ? Bytes{} : found->second;
}

bool AlignmentRadio::IsTransmitterOn() const {
  std::lock_guard lock(mutex_);
  return transmitterOn_;
}

bool AlignmentRadio::IsRxTestOn() const {
  std::lock_guard lock(mutex_);
  return rxTestOn_;
}

bool AlignmentRadio::IsEngineeringMode() const {
  std::lock_guard lock(mutex_);
  return engineeringMode_;
}

bool AlignmentRadio::IsSaved() const {
  std::lock_guard lock(mutex_);
  return saveStep_ == 3;
}

int AlignmentRadio::SelectedTxFrequency() const {
  std::lock_guard lock(mutex_);
  return txFrequency_;
}

int AlignmentRadio::SelectedRxFrequency() const {
  std::lock_guard lock(mutex_);
  return rx_.frequency;
}

}  // namespace sim
