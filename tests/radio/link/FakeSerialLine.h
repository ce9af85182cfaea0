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
    std::lock_guard lock(m_mutex);
    if (m_failOpen) {
      error = "refused";
      return false;
    }
    m_device = device;
    m_open = true;
    m_cancelled = false;
    m_baudRate = baudRate;
    return true;
  }
  void Close() override {
    std::lock_guard lock(m_mutex);
    m_open = false;
  }
  bool IsOpen() const override {
    std::lock_guard lock(m_mutex);
    return m_open;
  }
  bool SetBaudRate(int baudRate) override {
    std::lock_guard lock(m_mutex);
    m_baudRate = baudRate;
    return true;
  }
  bool Write(const std::uint8_t* data, std::size_t size) override {
    std::lock_guard lock(m_mutex);
    m_written.push_back({m_baudRate, Bytes(data, data + size)});
    return true;
  }
  std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) override {
    std::unique_lock lock(m_mutex);
    m_readerIdle = true;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_cancelled || m_gone || !m_incoming.empty(); });
    m_readerIdle = false;
    if (m_cancelled) return 0;
    if (m_gone) return kDeviceGone;
    std::size_t n = 0;
    while (n < size && !m_incoming.empty()) {
      buffer[n++] = m_incoming.front();
      m_incoming.pop_front();
    }
    return static_cast<std::ptrdiff_t>(n);
  }
  void CancelRead() override {
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    m_changed.notify_all();
  }
  void Purge() override {}

  // Gives bytes to the reader and waits (bounded) until it has handled them.
  bool Deliver(const Bytes& bytes) {
    std::unique_lock lock(m_mutex);
    m_incoming.insert(m_incoming.end(), bytes.begin(), bytes.end());
    m_readerIdle = false;
    m_changed.notify_all();
    return m_changed.wait_for(lock, std::chrono::seconds(5),
                              [&] { return m_readerIdle && m_incoming.empty(); });
  }

  std::vector<Written> TakeWritten() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_written, {});
  }
  int BaudRate() const {
    std::lock_guard lock(m_mutex);
    return m_baudRate;
  }
  void FailOpen(bool fail) { m_failOpen = fail; }
  // The device goes away, as an unplugged adapter does.
  void Unplug() {
    std::lock_guard lock(m_mutex);
    m_gone = true;
    m_changed.notify_all();
  }

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::uint8_t> m_incoming;
  std::vector<Written> m_written;
  std::string m_device;
  bool m_open = false;
  bool m_cancelled = false;
  bool m_readerIdle = false;
  bool m_failOpen = false;
  bool m_gone = false;
  int m_baudRate = 0;
};

}  // namespace test
