#pragma once
// A serial line for link tests: records what is written and at which rate, and hands bytes
// to the link's reader thread on request, returning only once the reader has taken them in.

#include "platform/SerialLine.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace test {

using Bytes = std::vector<std::uint8_t>;

struct Written {
  int baudRate;
  Bytes bytes;
};

class FakeSerialLine final : public platform::SerialLine {
 public:
  bool Open(const std::string& device, int baudRate, std::string& error) override {
    std::lock_guard lock(mutex_);
    if (failOpen_) {
      error = "refused";
      return false;
    }
    device_ = device;
    open_ = true;
    cancelled_ = false;
    baudRate_ = baudRate;
    return true;
  }
  void Close() override {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  bool IsOpen() const override {
    std::lock_guard lock(mutex_);
    return open_;
  }
  bool SetBaudRate(int baudRate) override {
    std::lock_guard lock(mutex_);
    baudRate_ = baudRate;
    return true;
  }
  bool Write(const std::uint8_t* data, std::size_t size) override {
    std::lock_guard lock(mutex_);
    written_.push_back({baudRate_, Bytes(data, data + size)});
    return true;
  }
  std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) override {
    std::unique_lock lock(mutex_);
    readerIdle_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return cancelled_ || gone_ || !incoming_.empty(); });
    readerIdle_ = false;
    if (cancelled_) return 0;
    if (gone_) return kDeviceGone;
    std::size_t n = 0;
    while (n < size && !incoming_.empty()) {
      buffer[n++] = incoming_.front();
      incoming_.pop_front();
    }
    return static_cast<std::ptrdiff_t>(n);
  }
  void CancelRead() override {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
  }
  void Purge() override {}

  // Gives bytes to the reader and waits (bounded) until it has handled them.
  bool Deliver(const Bytes& bytes) {
    std::unique_lock lock(mutex_);
    incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
    readerIdle_ = false;
    changed_.notify_all();
    return changed_.wait_for(lock, std::chrono::seconds(5),
                             [&] { return readerIdle_ && incoming_.empty(); });
  }

  std::vector<Written> TakeWritten() {
    std::lock_guard lock(mutex_);
    return std::exchange(written_, {});
  }
  int BaudRate() const {
    std::lock_guard lock(mutex_);
    return baudRate_;
  }
  void FailOpen(bool fail) { failOpen_ = fail; }
  // The device goes away, as an unplugged adapter does.
  void Unplug() {
    std::lock_guard lock(mutex_);
    gone_ = true;
    changed_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::uint8_t> incoming_;
  std::vector<Written> written_;
  std::string device_;
  bool open_ = false;
  bool cancelled_ = false;
  bool readerIdle_ = false;
  bool failOpen_ = false;
  bool gone_ = false;
  int baudRate_ = 0;
};

}  // namespace test
