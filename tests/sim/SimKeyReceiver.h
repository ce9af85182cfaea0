#pragma once
// The radio's side of SCK key material: between the start (byte 0) and the end (byte 2) of an
// SSCK transfer it takes writes of parameter 6001, one key each, and keeps the last one of each
// key number; a 6001 write outside a transfer is refused. One key number can be made to fail.
// InstallOn answers the transfer and the writes of a SimRadio (opt-in); safe to query from the
// test's thread while the radio's thread answers.

#include "tests/sim/SimRadio.h"

#include <map>
#include <mutex>
#include <optional>

namespace sim {

class SimKeyReceiver {
 public:
  void InstallOn(SimRadio& radio);

  // Every write of this key number is refused with an unspecified write failure.
  void FailKey(int key);

  // The keys taken: key number to the bytes after it (type and key material).
  std::map<int, Bytes> Keys() const;
  int CompletedTransfers() const;
  int WritesOutsideTransfer() const;

 private:
  SimReply OnTransfer(const Bytes& data);
  SimReply OnWrite(const Bytes& data);

  mutable std::mutex mutex_;
  bool inTransfer_ = false;
  int completed_ = 0;
  int outside_ = 0;
  std::optional<int> failKey_;
  std::map<int, Bytes> keys_;
};

}  // namespace sim
