/*
 * Plays the receiving end of a key transfer through two responders that share one transfer flag. A
 * start message opens the transfer, key writes are stored only while it is open, and an end
 * message closes and counts it. The responders keep a pointer to this object, so it must outlive
 * their use by the radio.
 */
#include "tests/sim/SimKeyReceiver.h"

#include "radio/link/CommsRequest.h"

namespace sim {

namespace {

constexpr int kKeyMaterial = 6001;
constexpr std::uint8_t kUnspecifiedFailure = 1;
constexpr std::uint8_t kWriteFailure = 1;

}  // namespace

void SimKeyReceiver::InstallOn(SimRadio& radio) {
  radio.SetResponder(radio::MSG_SSCK_TRANSFER,
                     [this](const Bytes& data) { return OnTransfer(data); });
  radio.SetResponder(radio::MSG_WRITE_PARAMETER,
                     [this](const Bytes& data) { return OnWrite(data); });
}

void SimKeyReceiver::FailKey(int key) {
  std::lock_guard lock(mutex_);
  failKey_ = key;
}

std::map<int, Bytes> SimKeyReceiver::Keys() const {
  std::lock_guard lock(mutex_);
  return keys_;
}

int SimKeyReceiver::CompletedTransfers() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

int SimKeyReceiver::WritesOutsideTransfer() const {
  std::lock_guard lock(mutex_);
  return outside_;
}

SimReply SimKeyReceiver::OnTransfer(const Bytes& data) {
  std::lock_guard lock(mutex_);
  if (data.size() != 1) return SimReply::Error(kUnspecifiedFailure);
  if (data[0] == 0) {
    // A second start without an end is accepted and leaves the transfer open; keys already taken
    // are kept.
    inTransfer_ = true;
  } else if (data[0] == 2 && inTransfer_) {
    inTransfer_ = false;
    ++completed_;
  } else {
    return SimReply::Error(kUnspecifiedFailure);
  }
  return SimReply::Ok();
}

// Writes of other parameters are taken and forgotten.
SimReply SimKeyReceiver::OnWrite(const Bytes& data) {
  std::lock_guard lock(mutex_);
  if (data.size() < 2 || (data[0] << 8 | data[1]) != kKeyMaterial) return SimReply::Ok();
  if (!inTransfer_) {
    // Counted before the refusal, so a test can see that a key came at the wrong time.
    ++outside_;
    return SimReply::Error(kUnspecifiedFailure, {kWriteFailure});
  }
  if (data.size() < 3) return SimReply::Error(kUnspecifiedFailure, {kWriteFailure});
  const int key = data[2];
  if (failKey_ == key) return SimReply::Error(kUnspecifiedFailure, {kWriteFailure});
  keys_[key] = Bytes(data.begin() + 3, data.end());
  return SimReply::Ok();
}

}  // namespace sim
