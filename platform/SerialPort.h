#pragma once
// A serial port on POSIX termios: 8 data bits, no parity, 1 stop bit, raw, no flow control,
// DTR and RTS asserted, opened exclusively. Works on real ports and on pseudo-terminals.

#include "platform/SerialLine.h"

#include <atomic>
#include <string>
#include <vector>

namespace platform {

class SerialPort final : public SerialLine {
 public:
  SerialPort() = default;
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  bool Open(const std::string& device, int baudRate, std::string& error) override;
  void Close() override;
  bool IsOpen() const override { return m_fd >= 0; }
  bool SetBaudRate(int baudRate) override;
  bool Write(const std::uint8_t* data, std::size_t size) override;
  std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) override;
  void CancelRead() override;
  void Purge() override;

 private:
  int m_fd = -1;
  int m_wakeRead = -1;  // self-pipe that ends a waiting Read
  int m_wakeWrite = -1;
  std::atomic<bool> m_cancelled{false};
};

// The device that the settings' port number n (COM1 is 1) stands for: the n-th entry of
// SerialDeviceList(), or an empty string when there is no such port.
std::string SerialDeviceForPort(int portNumber);

// The machine's serial devices in port-number order: USB serial adapters (/dev/ttyUSB0, ...),
// then USB modems (/dev/ttyACM0, ...), then built-in ports (/dev/ttyS0, ...), each group in
// numeric order.
std::vector<std::string> SerialDeviceList();

}  // namespace platform
