/*
 * Drives a terminal device through a non-blocking descriptor and leaves the waiting to poll. Open
 * works on local descriptors and stores them in the members only after its last step that can
 * fail, so a failed Open leaves the port closed. A pipe opened beside the device lets CancelRead
 * end a Read that waits in poll, and a flag set with it makes later Reads return 0 until a
 * successful Open clears it. The device list at the end turns port numbers into paths under /dev.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

struct BaudEntry {
  int rate;
  speed_t code;
};

constexpr BaudEntry kBaudRates[] = {
    {1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

const BaudEntry* FindBaud(int rate) {
  for (const BaudEntry& entry : kBaudRates) {
    if (entry.rate == rate) return &entry;
  }
  return nullptr;
}

std::string OpenErrorText(const std::string& device, int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return "The serial port " + device +
             " does not exist. Check that the cable or adapter is "
             "plugged in and that the right port is chosen.";
    case EACCES:
    case EPERM:
      return "You have no permission to use the serial port " + device +
             ". Ask your administrator to add your user to the dialout group, then log in again.";
    case EBUSY:
    case EWOULDBLOCK:
      return "The serial port " + device +
             " is in use by another program. Close that program "
             "and try again.";
    default:
      return "The serial port " + device + " cannot be opened: " + std::strerror(error) + ".";
  }
}

// Never below 0, because poll takes a negative time-out as a wait without end.
int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

// Errors after which the device is no longer there. CLOCAL is set, so a hang-up is never a
// carrier drop but the device itself going away.
bool IsDeviceGone(int error) {
  return error == EIO || error == ENXIO || error == ENODEV || error == EBADF;
}

// Gives the device up. Exclusive use is a flag of the terminal, not of this descriptor: it
// outlives the close while anything else holds the device (the far end of a pseudo-terminal,
// a virtual port's driver), and would refuse every later open by an ordinary user.
void CloseDevice(int fd) {
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
}

}  // namespace

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Open(const std::string& device, int baudRate, std::string& error) {
  // The old device is given up first, even if the new one then fails to open.
  Close();
  if (!FindBaud(baudRate)) {
    error = "The baud rate " + std::to_string(baudRate) + " is not supported.";
    return false;
  }
  // O_NOCTTY keeps the device from becoming the program's controlling terminal. O_NONBLOCK keeps
  // the open from waiting for a carrier, and lets Write see EAGAIN when the line is full instead
  // of blocking.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = OpenErrorText(device, errno);
    return false;
  }
  // Exclusive use: another program that holds the lock or opens later is refused.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
    // The text is made before CloseDevice, whose system calls may change errno.
    error = OpenErrorText(device, errno == EWOULDBLOCK ? EBUSY : errno);
    CloseDevice(fd);
    return false;
  }
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) {
    error = "The device " + device + " is not a serial port.";
    CloseDevice(fd);
    return false;
  }
  ::cfmakeraw(&settings);
  // CSIZE is a mask over the size bits, so it has to be cleared before CS8 is set.
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  ::cfsetispeed(&settings, FindBaud(baudRate)->code);
  ::cfsetospeed(&settings, FindBaud(baudRate)->code);
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
    error = OpenErrorText(device, errno);
    CloseDevice(fd);
    return false;
  }
  // A pseudo-terminal has no modem lines; asserting them may fail there and does no harm.
  int lines = TIOCM_DTR | TIOCM_RTS;
  ::ioctl(fd, TIOCMBIS, &lines);
  ::tcflush(fd, TCIOFLUSH);

  int pipeFds[2];
  // Neither end blocks, so repeated CancelRead calls cannot hang on a full pipe.
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("The serial port cannot be set up: ") + std::strerror(errno) + ".";
    CloseDevice(fd);
    return false;
  }
  m_fd = fd;
  m_wakeRead = pipeFds[0];
  m_wakeWrite = pipeFds[1];
  m_cancelled = false;
  return true;
}

// Can be called again at no cost, as the destructor does, since closed descriptors become -1. It
// does not wake a waiting Read: with a reader on another thread, call CancelRead and let Read
// return first.
void SerialPort::Close() {
  if (m_fd >= 0) {
    CloseDevice(m_fd);
    m_fd = -1;
  }
  for (int* fd : {&m_wakeRead, &m_wakeWrite}) {
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
  }
}

bool SerialPort::SetBaudRate(int baudRate) {
  const BaudEntry* entry = FindBaud(baudRate);
  termios settings{};
  if (m_fd < 0 || !entry || ::tcgetattr(m_fd, &settings) != 0) return false;
  ::cfsetispeed(&settings, entry->code);
  ::cfsetospeed(&settings, entry->code);
  // TCSADRAIN lets output already queued leave at the old rate before the new one applies.
  return ::tcsetattr(m_fd, TCSADRAIN, &settings) == 0;
}

bool SerialPort::Write(const std::uint8_t* data, std::size_t size) {
  if (m_fd < 0) return false;
  // One deadline serves the whole buffer, not each piece; it is looked at only when the line takes
  // no bytes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
  while (size > 0) {
    const ssize_t written = ::write(m_fd, data, size);
    if (written > 0) {
      data += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    // A full line or an interrupted call is no failure: both go on to wait for room.
    if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
    pollfd out{m_fd, POLLOUT, 0};
    const int waitMs = RemainingMs(deadline);
    if (waitMs == 0 || ::poll(&out, 1, waitMs) == 0) {
      ::tcflush(m_fd, TCOFLUSH);
      return false;
    }
  }
  return true;
}

std::ptrdiff_t SerialPort::Read(std::uint8_t* buffer, std::size_t size) {
  while (!m_cancelled && m_fd >= 0) {
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // Tested before the data, so a cancel wins over bytes that arrived at the same moment.
    if (m_cancelled) break;
    // Input is tested before hang-up, so bytes still queued are handed over before the device is
    // reported gone.
    if (fds[0].revents & POLLIN) {
      const ssize_t got = ::read(m_fd, buffer, size);
      if (got > 0) return got;
      // A terminal set not to block reads 0 bytes only at the end of its life (hang-up).
      if (got == 0 || IsDeviceGone(errno)) return kDeviceGone;
      if (errno != EAGAIN && errno != EINTR) return -1;
    } else if (fds[0].revents & (POLLHUP | POLLNVAL)) {
      return kDeviceGone;
    } else if (fds[0].revents & POLLERR) {
      return -1;
    }
  }
  return 0;
}

void SerialPort::CancelRead() {
  // The flag is set before the byte is sent, so a Read woken by the pipe finds it. The byte is
  // never read out, so a Read that passed its test just before the cancel still wakes as soon as
  // it polls; Close drops the pipe and the byte with it.
  m_cancelled = true;
  if (m_wakeWrite >= 0) {
    const std::uint8_t wake = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(m_wakeWrite, &wake, 1);
  }
}

void SerialPort::Purge() {
  if (m_fd >= 0) ::tcflush(m_fd, TCIOFLUSH);
}

std::vector<std::string> SerialDeviceList() {
  namespace fs = std::filesystem;
  std::vector<std::string> devices;
  for (const char* prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
    std::vector<std::pair<int, std::string>> group;
    // With this argument a /dev that cannot be opened gives an empty group rather than an
    // exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev", error)) {
      const std::string name = entry.path().filename().string();
      const std::size_t prefixLength = std::strlen(prefix);
      if (name.size() <= prefixLength || name.compare(0, prefixLength, prefix) != 0) continue;
      const std::string digits = name.substr(prefixLength);
      // Six digits at most keep std::stoi within the range of int.
      if (digits.size() > 6) continue;
      if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      group.emplace_back(std::stoi(digits), entry.path().string());
    }
    // Sorts by number, so ttyUSB2 comes before ttyUSB10, which sorting by name would reverse.
    std::sort(group.begin(), group.end());
    for (auto& [number, path] : group) devices.push_back(std::move(path));
  }
  return devices;
}

// Numbers follow what is present now: with ttyUSB0 and ttyS0, port 2 is ttyS0; once ttyUSB1 is
// added, ttyS0 is port 3.
std::string SerialDeviceForPort(int portNumber) {
  const std::vector<std::string> devices = SerialDeviceList();
  if (portNumber < 1 || static_cast<std::size_t>(portNumber) > devices.size()) return {};
  return devices[static_cast<std::size_t>(portNumber) - 1];
}

}  // namespace platform
