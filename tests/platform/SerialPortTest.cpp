#include "platform/SerialPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A pseudo-terminal pair standing in for a serial cable.
struct PtyPair {
  PtyPair() {
    char name[256] = {};
    EXPECT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    path = name;
  }
  ~PtyPair() {
    ::close(master);
    ::close(slave);
  }
  int master = -1;
  int slave = -1;
  std::string path;
};

TEST(SerialPort, SaysWhyAPortCannotBeOpened) {
  platform::SerialPort port;
  std::string error;
  EXPECT_FALSE(port.Open("/dev/no-such-serial-port", 9600, error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;

  PtyPair pty;
  EXPECT_FALSE(port.Open(pty.path, 1000, error));
  EXPECT_NE(error.find("not supported"), std::string::npos) << error;

  ASSERT_TRUE(port.Open(pty.path, 115200, error)) << error;
  platform::SerialPort second;
  EXPECT_FALSE(second.Open(pty.path, 115200, error));
  EXPECT_NE(error.find("in use by another program"), std::string::npos) << error;
}

// The simulated radio and a virtual port's driver keep the device open between the program's
// opens; exclusive use must end with the port's close or an ordinary user is refused the next
// open. Root is never refused, so the terminal's flag itself is checked.
TEST(SerialPort, ExclusiveUseEndsWhenThePortCloses) {
  PtyPair pty;
  int exclusive = -1;
  for (int round = 0; round < 2; ++round) {
    platform::SerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(pty.path, 9600, error)) << error;
    ASSERT_EQ(::ioctl(pty.slave, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    port.Close();
    ASSERT_EQ(::ioctl(pty.slave, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
  }
}

TEST(SerialPort, CarriesBytesBothWaysRawAndChangesRate) {
  PtyPair pty;
  platform::SerialPort port;
  std::string error;
  ASSERT_TRUE(port.Open(pty.path, 9600, error)) << error;
  const std::uint8_t out[] = {0x16, 0x10, 0x02, 0x0D, 0x0A, 0x03, 0x11, 0x13};
  ASSERT_TRUE(port.Write(out, sizeof out));
  std::uint8_t seen[16] = {};
  ASSERT_EQ(::read(pty.master, seen, sizeof seen), static_cast<ssize_t>(sizeof out));
  EXPECT_EQ(0, std::memcmp(seen, out, sizeof out));
  ASSERT_EQ(::write(pty.master, out, sizeof out), static_cast<ssize_t>(sizeof out));
  std::uint8_t in[16] = {};
  EXPECT_EQ(port.Read(in, sizeof in), static_cast<std::ptrdiff_t>(sizeof out));
  EXPECT_EQ(0, std::memcmp(in, out, sizeof out));
  EXPECT_TRUE(port.SetBaudRate(4800));
  EXPECT_FALSE(port.SetBaudRate(4801));
}

TEST(SerialPort, AWaitingReadStopsAtOnceWhenCancelled) {
  PtyPair pty;
  platform::SerialPort port;
  std::string error;
  ASSERT_TRUE(port.Open(pty.path, 9600, error)) << error;
  std::uint8_t buffer[8];
  // A read that did not stop would hang the test; the pause lets the read begin waiting.
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    port.CancelRead();
  });
  EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);
  canceller.join();
}

// An unplugged adapter: the far end goes away and reads report it, at once and every time.
TEST(SerialPort, ReadsReportADeviceThatHasGone) {
  PtyPair pty;
  platform::SerialPort port;
  std::string error;
  ASSERT_TRUE(port.Open(pty.path, 9600, error)) << error;
  ::close(pty.master);
  pty.master = -1;
  std::uint8_t buffer[8];
  EXPECT_EQ(port.Read(buffer, sizeof buffer), platform::SerialLine::kDeviceGone);
  EXPECT_EQ(port.Read(buffer, sizeof buffer), platform::SerialLine::kDeviceGone);
}

}  // namespace
