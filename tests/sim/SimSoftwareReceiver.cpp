/*
 * Plays the radio's end of mode requests and bulk downloads, one envelope at a time. OnEnvelope
 * answers mode, reboot and enable requests at once and passes other codes to a transfer: segment 0
 * opens it with a segment count, numbered segments append bytes, and a second segment 0 closes it
 * and stores the result. The current mode decides which transfers may start, and an error within a
 * transfer drops it. New software or a reboot leaves a restart flag that the owner collects
 * through TakeRestart.
 */
#include "tests/sim/SimSoftwareReceiver.h"

namespace sim {
namespace {

constexpr std::uint8_t kReboot = 0x65;
constexpr std::uint8_t kEnterEngineering = 0x75;
constexpr std::uint8_t kReadMode = 0x7D;
constexpr std::uint8_t kPrepareDownload = 0x98;
constexpr std::uint8_t kSoftware = 0x99;
constexpr std::uint8_t kReadDisabled = 0xA1;
constexpr std::uint8_t kEnable = 0xA2;
constexpr std::uint8_t kGpsLoader = 0xA4;
constexpr std::uint8_t kGpsApplication = 0xA5;

constexpr std::uint8_t kUnspecifiedFailure = 1;
constexpr std::uint8_t kWrongMode = 4;
constexpr std::uint8_t kTransferFailure = 2;
constexpr std::size_t kSegment = 256;

SimReply WrongMode(std::uint8_t mode) { return SimReply::Error(kWrongMode, {mode}); }

// The size a GPS file announces in its first `bytes` bytes, big-endian.
std::uint32_t SizePrefix(const Bytes& data, std::size_t bytes) {
  std::uint32_t size = 0;
  // Bytes 0x01 0x02 give 1 << 8 | 2 = 258.
  for (std::size_t i = 0; i < bytes; ++i) size = size << 8 | data[i];
  return size;
}

// The file after its size prefix, when the prefix gives its length exactly.
std::optional<Bytes> PrefixedFile(const Bytes& data, std::size_t prefix) {
  // The length test comes first because SizePrefix reads `prefix` bytes unchecked. With a prefix
  // of 2, 00 03 must be followed by exactly three bytes.
  if (data.size() < prefix || SizePrefix(data, prefix) != data.size() - prefix) return std::nullopt;
  return Bytes(data.begin() + static_cast<std::ptrdiff_t>(prefix), data.end());
}

}  // namespace

bool SimSoftwareReceiver::Handles(std::uint8_t code) {
  switch (code) {
    case kReboot:
    case kEnterEngineering:
    case kReadMode:
    case kPrepareDownload:
    case kSoftware:
    case kReadDisabled:
    case kEnable:
    case kGpsLoader:
    case kGpsApplication:
      return true;
    default:
      return false;
  }
}

SimReply SimSoftwareReceiver::OnEnvelope(std::uint8_t code, std::uint16_t segment,
                                         const Bytes& data) {
  switch (code) {
    case kReadMode:
      return SimReply::Ok({mode_});
    case kEnterEngineering:
      if (mode_ != kModeNormal) return WrongMode(mode_);
      mode_ = kModeEngineering;
      return SimReply::Ok();
    case kPrepareDownload:
      // A request whose data is not exactly one byte gets the wrong-mode answer too.
      if (mode_ == kModeNormal || data.size() != 1) return WrongMode(mode_);
      mode_ = data[0] == 0 ? kModeCodeDownload : kModeDataDownload;
      return SimReply::Ok();
    case kReboot:
      Restart();
      // A reboot is not acknowledged; the owner learns of it from TakeRestart.
      return SimReply::Silence();
    case kReadDisabled:
      // One flag stands behind both bytes, so the two identities are always reported alike.
      return SimReply::Ok(
          {static_cast<std::uint8_t>(disabled_), static_cast<std::uint8_t>(disabled_)});
    case kEnable:
      disabled_ = false;
      return SimReply::Ok();
    default:
      break;
  }
  // Segment 0 has two meanings: it opens a transfer when none is open and closes the one that is.
  // A numbered segment without an open transfer fails.
  if (!transfer_) return segment == 0 ? StartTransfer(code, data) : Fail(kTransferFailure);
  if (code != transfer_->code) return Fail(kTransferFailure);
  return segment == 0 ? FinishTransfer() : TakeSegment(segment, data);
}

// Reading clears the flag, so two restarts between calls are reported as one; Restarts() still
// counts both.
bool SimSoftwareReceiver::TakeRestart() {
  const bool pending = restartPending_;
  restartPending_ = false;
  return pending;
}

// Stored files, the disabled flag and ordered failures survive. This is not counted as a restart,
// and a pending one is forgotten.
void SimSoftwareReceiver::PowerCycle() {
  transfer_.reset();
  mode_ = kModeNormal;
  restartPending_ = false;
}

SimReply SimSoftwareReceiver::StartTransfer(std::uint8_t code, const Bytes& data) {
  // Software goes only into a radio prepared for code download; GPS software only into one
  // in engineering mode, and the application only after its flash loader.
  const std::uint8_t needed = code == kSoftware ? kModeCodeDownload : kModeEngineering;
  if (mode_ != needed) return WrongMode(mode_);
  // The opening envelope carries a two-byte segment count, 1 to 65535; a count of zero is refused.
  if (data.size() != 2 || SizePrefix(data, 2) == 0 ||
      (code == kGpsApplication && gpsLoader_.empty()))
    return Fail(kTransferFailure);
  transfer_ = Transfer{code, SizePrefix(data, 2), 0, {}};
  return SimReply::Ok();
}

SimReply SimSoftwareReceiver::TakeSegment(std::uint16_t segment, const Bytes& data) {
  // Segments come in order, all but the last full.
  const bool full = data.size() == kSegment;
  // Numbering starts at 1, so the next segment is received + 1. A 600-byte file announces 3
  // segments and sends 256, 256 and 88 bytes; a 512-byte file sends two full ones.
  if (segment != transfer_->received + 1 || segment > transfer_->segments || data.empty() ||
      (!full && segment != transfer_->segments) || data.size() > kSegment)
    return Fail(kTransferFailure);
  transfer_->bytes.insert(transfer_->bytes.end(), data.begin(), data.end());
  ++transfer_->received;
  return SimReply::Ok();
}

SimReply SimSoftwareReceiver::FinishTransfer() {
  // Moved out and reset before any check, so that no outcome, success or failure, leaves a
  // transfer open.
  Transfer done = std::move(*transfer_);
  transfer_.reset();
  if (done.received != done.segments) return Fail(kTransferFailure);
  // An ordered failure is used up by the first complete transfer of its code; one that breaks off
  // earlier leaves it waiting. The detail is copied first because erase invalidates the iterator.
  if (const auto failure = failures_.find(done.code); failure != failures_.end()) {
    const std::uint8_t detail = failure->second;
    failures_.erase(failure);
    return Fail(detail);
  }
  switch (done.code) {
    case kSoftware:
      software_ = std::move(done.bytes);
      // Only radio software restarts the radio. After a GPS file it stays in engineering mode, so
      // the application can follow its loader directly.
      Restart();
      break;
    case kGpsLoader: {
      auto loader = PrefixedFile(done.bytes, 2);
      if (!loader) return Fail(kTransferFailure);
      gpsLoader_ = std::move(*loader);
      break;
    }
    // Of the codes Handles accepts, only the GPS application gets here; its size prefix is four
    // bytes, not two.
    default: {
      auto application = PrefixedFile(done.bytes, 4);
      if (!application) return Fail(kTransferFailure);
      gpsApplication_ = std::move(*application);
      break;
    }
  }
  return SimReply::Ok();
}

// With the transfer dropped, the sender must begin again at segment 0.
SimReply SimSoftwareReceiver::Fail(std::uint8_t detail) {
  transfer_.reset();
  return SimReply::Error(kUnspecifiedFailure, {detail});
}

void SimSoftwareReceiver::Restart() {
  mode_ = kModeNormal;
  restartPending_ = true;
  ++restarts_;
  // The order to come back disabled holds for one restart; disabled_ itself then lasts until an
  // enable request.
  if (disableOnRestart_) {
    disabled_ = true;
    disableOnRestart_ = false;
  }
}

}  // namespace sim
