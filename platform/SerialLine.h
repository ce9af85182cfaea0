#pragma once
// What the data link needs of a serial line. The real port and the fake ports of tests both
// implement it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class SerialLine {
 public:
  virtual ~SerialLine() = default;

  // Opens the device at the given rate. On failure `error` says why, in words a user can act on.
  virtual bool Open(const std::string& device, int baudRate, std::string& error) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual bool SetBaudRate(int baudRate) = 0;

  // Writes all bytes, waiting at most two seconds for the line to take them; on time-out the
  // output is discarded and false returned.
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;

  // Waits until bytes arrive and returns how many were read; returns 0 once CancelRead has been
  // called (until the next Open), -1 on a line error and kDeviceGone when the device has gone
  // away (an adapter unplugged): reading again is pointless until the next Open.
  virtual std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) = 0;
  static constexpr std::ptrdiff_t kDeviceGone = -2;

  // Makes a waiting Read return at once; safe from any thread.
  virtual void CancelRead() = 0;

  // Discards what is queued in both directions.
  virtual void Purge() = 0;
};

}  // namespace platform
