#pragma once
// The radio's side of software and GPS downloads: its mode (normal, engineering, code or data
// download), the bulk transfers of radio software (0x99), GPS flash loader (0xA4) and GPS
// application (0xA5) taken envelope by envelope, what it kept of each complete transfer, and
// its restart after new software or a reboot. Written from the radio's view of the envelopes,
// not from the program's sender. Not thread-safe: its owner serialises the calls.

#include "tests/sim/SimRadio.h"

#include <cstdint>
#include <optional>

namespace sim {

enum SimRadioMode : std::uint8_t {
  kModeNormal = 0,
  kModeEngineering = 1,
  kModeCodeDownload = 2,
  kModeDataDownload = 3,
};

class SimSoftwareReceiver {
 public:
  // The request codes it answers: read radio mode, enter engineering mode, prepare download,
  // reboot, read disabled state, enable radio and the three software transfers.
  static bool Handles(std::uint8_t code);
  // The answer to one envelope of a request it handles.
  SimReply OnEnvelope(std::uint8_t code, std::uint16_t segment, const Bytes& data);

  std::uint8_t Mode() const { return mode_; }
  void SetMode(std::uint8_t mode) { mode_ = mode; }
  // The next transfer of `code` is refused at its end with an unspecified failure carrying
  // `detail`, and nothing of it is kept.
  void FailTransfer(std::uint8_t code, std::uint8_t detail) { failures_[code] = detail; }
  // After its next restart the radio reports its TEI and ITSI disabled until it is enabled.
  void ComeBackDisabled() { disableOnRestart_ = true; }
  // Switched off and on: a transfer in progress is lost, and the radio starts in normal mode.
  void PowerCycle();

  // What the radio kept of its last complete transfer of each kind; the GPS files without
  // their size prefixes.
  const Bytes& Software() const { return software_; }
  const Bytes& GpsLoader() const { return gpsLoader_; }
  const Bytes& GpsApplication() const { return gpsApplication_; }
  int Restarts() const { return restarts_; }
  // True once after each restart: its owner then restarts the link as a restarted radio does.
  bool TakeRestart();

 private:
  struct Transfer {
    std::uint8_t code = 0;
    std::uint32_t segments = 0;  // announced by the first envelope
    std::uint32_t received = 0;  // segments taken so far
    Bytes bytes;
  };

  SimReply StartTransfer(std::uint8_t code, const Bytes& data);
  SimReply TakeSegment(std::uint16_t segment, const Bytes& data);
  SimReply FinishTransfer();
  SimReply Fail(std::uint8_t detail);
  void Restart();

  std::uint8_t mode_ = kModeNormal;
  bool disabled_ = false;
  bool disableOnRestart_ = false;
  bool restartPending_ = false;
  int restarts_ = 0;
  std::optional<Transfer> transfer_;
  std::map<std::uint8_t, std::uint8_t> failures_;
  Bytes software_;
  Bytes gpsLoader_;
  Bytes gpsApplication_;
};

}  // namespace sim
