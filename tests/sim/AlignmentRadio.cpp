/*
 * Plays a radio in engineering mode for alignment tests, answering requests from state that a test
 * sets up beforehand. AttachTo registers a responder for each known code, and these lead to
 * Answer, which records the request, applies any scripted silence or busy reply and otherwise
 * calls Reply. Reply checks length and mode, then reads or changes the state. Setters, getters and
 * Answer share that state under one mutex, so a test may use them while requests arrive on another
 * thread. A save counts after prepare, save and reboot in that order.
 */
#include "tests/sim/AlignmentRadio.h"

#include "tests/sim/SimTei.h"

namespace sim {

namespace {

// Failure codes of the radio's replies.
constexpr std::uint8_t kUnspecifiedFailure = 1;
constexpr std::uint8_t kBusy = 2;
constexpr std::uint8_t kUnknownSubType = 3;
// The reply also carries the mode the radio is in, 0 or 1.
constexpr std::uint8_t kWrongMode = 4;
// Modes the radio names in a wrong-mode reply.
constexpr std::uint8_t kNormalMode = 0;
constexpr std::uint8_t kEngineeringMode = 1;

constexpr std::uint8_t kAdcSubTypes = 7;
constexpr std::uint8_t kRssi = 5;  // the ADC output of the RSSI level
// Filter numbers run from 0 to 3, and higher ones are refused.
constexpr std::uint8_t kRxFilters = 4;
// Answered from hardwareCode_ and not from parameters_, so a value stored under 901 with
// SetParameter is not what a read returns.
constexpr std::uint16_t kHardwareCode = 901;
constexpr std::uint16_t kTei = 960;
constexpr std::uint16_t kSerialNumber = 970;
// A radio answers a read of its hardware code with 17 bytes, padding its code with zero bytes.
constexpr std::size_t kHardwareCodeBytes = 17;

// The data each request carries, by the radio's contract: every request has a fixed length.
// 16-bit values count two bytes, the Tx coefficient matrix 98.
constexpr struct {
  // Codes() and HasItsLength both use this table, so a row added here gives a code its responder
  // as well as its length check.
  std::uint8_t code;
  std::size_t length;
} kRequestLengths[] = {
    {1, 0},   {2, 6},   {3, 9},   {4, 1},   {5, 2},   {6, 12},  {7, 256}, {8, 64},
    {9, 1},   {10, 0},  {13, 0},  {14, 0},  {15, 2},  {16, 1},  {17, 98}, {18, 1},
    {19, 1},  {20, 1},  {21, 1},  {22, 1},  {23, 1},  {24, 1},  {25, 1},  {26, 1},
    {27, 32}, {29, 6},  {33, 0},  {34, 18}, {35, 10}, {36, 1},  {37, 1},  {38, 1},
    {39, 1},  {40, 1},  {101, 0}, {102, 1}, {107, 0}, {108, 0}, {109, 0}, {110, 0},
    {112, 1}, {113, 2}, {115, 1}, {117, 0}, {152, 1}, {156, 3}, {157, 2},
};

// A code that is not in the table counts as having the wrong length.
bool HasItsLength(std::uint8_t code, const Bytes& data) {
  for (const auto& entry : kRequestLengths)
    if (entry.code == code) return data.size() == entry.length;
  return false;
}

}  // namespace

AlignmentRadio::AlignmentRadio(std::string hardwareCode) : hardwareCode_(std::move(hardwareCode)) {
  parameters_[kTei] = PackedTei(kDefaultTei);
  // The last element of the array is left out of the parameter's value.
  parameters_[kSerialNumber] =
      Bytes(std::begin(kDefaultSerialNumber), std::end(kDefaultSerialNumber) - 1);
}

const std::vector<std::uint8_t>& AlignmentRadio::Codes() {
  // Built once on first use and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::uint8_t> codes = [] {
    std::vector<std::uint8_t> all;
    for (const auto& entry : kRequestLengths) all.push_back(entry.code);
    return all;
  }();
  return codes;
}

// The responders hold a plain pointer to this object. It must outlive them, or DetachFrom must be
// called before it is destroyed.
void AlignmentRadio::AttachTo(SimRadio& radio) {
  for (std::uint8_t code : Codes())
    radio.SetResponder(code, [this, code](const Bytes& data) { return Answer(code, data); });
}

void AlignmentRadio::DetachFrom(SimRadio& radio) {
  for (std::uint8_t code : Codes()) radio.RemoveResponder(code);
}

SimReply AlignmentRadio::Answer(std::uint8_t code, const Bytes& data) {
  std::lock_guard lock(mutex_);
  // Recorded before anything else, so Requests() also shows requests that got silence, a busy
  // reply or a refusal.
  requests_.push_back({code, data});
  // Silence comes before busy and does not use up a busy reply. Neither of them reaches Reply, so
  // the radio's state stays as it was.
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

// Runs with mutex_ already held by Answer, so it works on the members directly and does not call
// the public methods that lock.
SimReply AlignmentRadio::Reply(std::uint8_t code, const Bytes& data) {
  // The code below indexes data without looking at its size and relies on this check.
  if (!HasItsLength(code, data)) return SimReply::Error(kUnspecifiedFailure);
  if (code == kEnterEngineeringMode) {
    // Entering engineering mode a second time is refused, and the reply names the mode already on.
    if (engineeringMode_) return SimReply::Error(kWrongMode, {kEngineeringMode});
    engineeringMode_ = true;
    return SimReply::Ok();
  }
  // Handled ahead of the mode check further down, so parameters can be read in normal mode too.
  if (code == kReadParameter) {
    // The number comes high byte first: 3 and 133 give 3 * 256 + 133 = 901, the hardware code.
    const std::uint16_t number = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    if (auto refusal = readRefusals_.find(number); refusal != readRefusals_.end()) {
      const std::uint8_t failure = refusal->second.failure;
      // With times 2 the first read leaves 1, the second erases the entry and the third is
      // answered normally. A count of 0 or less is not counted down, so that refusal stays. The
      // failure code is copied beforehand because erasing ends the entry's life.
      if (refusal->second.times > 0 && --refusal->second.times == 0) readRefusals_.erase(refusal);
      return SimReply::Error(failure);
    }
    if (number == kHardwareCode) {
      Bytes reply(hardwareCode_.begin(), hardwareCode_.end());
      // Pads shorter codes; a longer one is sent whole.
      if (reply.size() < kHardwareCodeBytes) reply.resize(kHardwareCodeBytes, 0);
      return SimReply::Ok(reply);
    }
    const auto found = parameters_.find(number);
    return found == parameters_.end() ? SimReply::Error(kUnspecifiedFailure)
                                      : SimReply::Ok(found->second);
  }
  // From here on the requests need engineering mode, including the reboot.
  if (!engineeringMode_) return SimReply::Error(kWrongMode, {kNormalMode});

  switch (code) {
    case kReadAlignmentData:
      return SimReply::Segmented(alignmentData_);
    // Both requests store one byte, and the conditional expression picks the member that receives
    // it.
    case kSelectTxFrequency:
    case kSelectRxFrequency:
      (code == kSelectTxFrequency ? txFrequency_ : rx_.frequency) = data[0];
      return SimReply::Ok();
    case kRunTxPhase2:  // keys the transmitter until 108
      transmitterOn_ = true;
      return SimReply::Ok();
    case kTransmitterOn:
    case kRxTestOn: {
      (code == kTransmitterOn ? transmitterOn_ : rxTestOn_) = true;
      // Both on-requests draw on the same count. With FailLockTests(2) the next two answer 0 and
      // the third answers 1. The transmitter or receiver test counts as on even when the lock
      // fails.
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
      if (data[0] >= kRxFilters) return SimReply::Error(kUnspecifiedFailure);
      rx_.filters[data[0]] = data[1];
      return SimReply::Ok();
    case kSetAttenuator:
    case kSetAgc:
      if (code == kSetAgc)
        rx_.agc = data[0];
      else
        rx_.attenuatorIn = data[0] != 0;
      return SimReply::Ok();
    case kReadRxLevel:
      // A model, if set, takes precedence over the fixed level. It is called with the current
      // receiver settings while mutex_ is held.
      return SimReply::Ok({rxLevelModel_ ? rxLevelModel_(rx_) : rxLevel_});
    case kReadAdc: {
      if (data[0] >= kAdcSubTypes) return SimReply::Error(kUnknownSubType);
      std::uint8_t reading = adcReadings_[data[0]];
      // The attenuator lowers the RSSI reading alone: 200 with a step of 30 is reported as 170,
      // and the stored reading stays 200.
      if (data[0] == kRssi && rx_.attenuatorIn)
        reading = static_cast<std::uint8_t>(reading - attenuatorStep_);
      return SimReply::Ok({data[0], reading});
    }
    case kPrepareSave:
      // saveStep_ counts the stages of a save: prepare with the single byte 1 gives 1, save then
      // gives 2 and reboot gives 3. A stage out of order sets it back to 0, while other requests
      // in between leave it alone.
      saveStep_ = data == Bytes{1} ? 1 : 0;
      return SimReply::Ok();
    case kSave:
      saveStep_ = saveStep_ == 1 ? 2 : 0;
      return SimReply::Ok();
    case kReboot:
      saveStep_ = saveStep_ == 2 ? 3 : 0;
      // A reboot returns the radio to normal mode with transmitter and receiver test off.
      // Parameters, frequencies and filters are kept.
      engineeringMode_ = transmitterOn_ = rxTestOn_ = false;
      return SimReply::Ok();
    case kWriteParameterByte:
      // Number in two bytes, then the value: 3, 192, 5 sets parameter 960 to the single byte 5,
      // replacing whatever length it had.
      parameters_[static_cast<std::uint16_t>(data[0] << 8 | data[1])] = {data[2]};
      received_[code] = data;
      return SimReply::Ok();
    // Keeps the latest data for each code, which Received() returns. Requests without data leave
    // no entry.
    default:
      // A write of one alignment parameter, or a setting.
      if (!data.empty()) received_[code] = data;
      return SimReply::Ok();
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

// Takes no lock itself because SetParameter does.
void AlignmentRadio::SetTei(const std::string& digits) { SetParameter(kTei, PackedTei(digits)); }

void AlignmentRadio::SetAdcReading(std::uint8_t subType, std::uint8_t reading) {
  std::lock_guard lock(mutex_);
  adcReadings_[subType] = reading;
}

void AlignmentRadio::SetRxLevel(std::uint8_t level) {
  std::lock_guard lock(mutex_);
  rxLevel_ = level;
}

// An empty model brings back the fixed level of SetRxLevel.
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

// Switches the mode directly, with no request recorded and without touching the transmitter or
// receiver test.
void AlignmentRadio::SetEngineeringMode(bool on) {
  std::lock_guard lock(mutex_);
  engineeringMode_ = on;
}

void AlignmentRadio::FailLockTests(int count) {
  std::lock_guard lock(mutex_);
  lockFailures_ = count;
}

// Counts requests of whatever code, and a new call replaces the remaining count.
void AlignmentRadio::RejectAsBusy(int count) {
  std::lock_guard lock(mutex_);
  busyCount_ = count;
}

void AlignmentRadio::RefuseRead(std::uint16_t parameter, std::uint8_t failure, int times) {
  std::lock_guard lock(mutex_);
  readRefusals_[parameter] = {failure, times};
}

// Calls add up: two calls for a code leave its next two requests unanswered.
void AlignmentRadio::StayQuietOnce(std::uint8_t code) {
  std::lock_guard lock(mutex_);
  ++quietOnce_[code];
}

// Returns a copy, so the caller's list does not change as more requests arrive.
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

// True after the reboot that completes a save, and it stays so until another save is begun.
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
