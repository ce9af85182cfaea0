#pragma once
// Reading a file the user named: a customisation or template, a software image, a key delivery
// file, a configuration file, a password file. Only a regular file is read. A name that holds
// something else, itself or through symbolic links (a folder, a named pipe, a device, a socket, a
// link that leads to nothing), is refused at once as no file, as the saves refuse it
// (RefuseUnlessRegularFile): nothing waits for a pipe's writer or a device's data, and no device
// is opened at all.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>
#include <system_error>

namespace platform {

// Opens the regular file at `path` for reading. Returns a descriptor the caller closes, or -1 with
// `error`: RefuseUnlessRegularFile's refusal, DanglingLinkError() for a symbolic link that leads to
// no file (both in platform/PosixFile.h), or the system's reason (a missing file, a refused
// permission).
int OpenFileForReading(const std::string& path, std::error_code& error);

// Whether the regular file at `path` can be opened for reading: empty when it can, else the
// reason, as OpenFileForReading gives it.
std::error_code CheckFileReadable(const std::string& path);

// The whole regular file at `path`, into `bytes`. A file of more than `maxBytes` is refused with
// std::errc::file_too_large before anything is read. `bytes` is changed only on success.
std::error_code ReadFileContent(const std::string& path, std::string& bytes,
                                std::uintmax_t maxBytes);

// At most the first `count` bytes of the regular file at `path` (all of a shorter one).
std::error_code ReadFileStart(const std::string& path, std::string& bytes, std::size_t count);

// Whether `error` says that the name holds no file at all: a folder, a named pipe, a device, a
// socket, or a symbolic link that leads to no file.
bool IsNotAFile(std::error_code error);

// Whether `error` says only that there is no file yet where a file that is written as well as
// read (settings, saved messages) is made: nothing at the name, or a symbolic link that leads to
// where it will be.
bool IsNoFileYet(std::error_code error);

// The bytes of a file open for reading, for a stream; owns the descriptor. A failed read makes the
// stream bad.
class FileReadBuffer : public std::streambuf {
 public:
  explicit FileReadBuffer(int fd) : m_fd(fd) {}
  ~FileReadBuffer() override;
  FileReadBuffer(const FileReadBuffer&) = delete;
  FileReadBuffer& operator=(const FileReadBuffer&) = delete;

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir from,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  int m_fd;
  char m_buffer[16384];
};

// The regular file at `path` as a stream, opened as OpenFileForReading opens it: where an
// std::ifstream would wait for a pipe's writer, this one refuses it. A file that cannot be opened
// leaves the stream failed, and OpenError() says why.
class FileInStream : private FileReadBuffer, public std::istream {
 public:
  explicit FileInStream(const std::string& path);
  const std::error_code& OpenError() const { return m_openError; }

 private:
  // The file is opened before the buffer takes its descriptor.
  struct Opened {
    int fd;
    std::error_code error;
  };
  static Opened Open(const std::string& path);
  explicit FileInStream(Opened opened);

  std::error_code m_openError;
};

// One sentence that says why the file at `path` cannot be read, for the user: what stands there
// in place of a file ("PATH is a named pipe, not a file: it cannot be opened."), or the missing
// file, the refused permission, a file too large, the system's other reasons.
std::string DescribeReadFailure(const std::string& path, std::error_code error);

}  // namespace platform
