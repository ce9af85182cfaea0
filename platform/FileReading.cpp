#include "platform/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileWriteFailure.h"
#include "platform/PosixFile.h"

namespace platform {
namespace {

// Closes the descriptor when it goes.
struct OpenDescriptor {
  int fd;
  ~OpenDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Why `path` names no file it can open: a link that leads nowhere is told apart from a name that
// is not there at all.
std::error_code MissingFileError(const std::string& path) {
  const std::error_code error = LastError();
  struct stat link {};
  if (error == std::errc::no_such_file_or_directory && ::lstat(path.c_str(), &link) == 0 &&
      S_ISLNK(link.st_mode))
    return DanglingLinkError();
  return error;
}

// Appends at most `count` bytes from `fd` to `bytes`, stopping at the end of the file.
std::error_code ReadUpTo(int fd, std::size_t count, std::string& bytes) {
  char buffer[16384];
  while (count > 0) {
    const ssize_t got = ::read(fd, buffer, count < sizeof buffer ? count : sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    count -= static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace

int OpenFileForReading(const std::string& path, std::error_code& error) {
  // What the name holds is looked at before it is opened: a device is never opened.
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) {
    error = MissingFileError(path);
    return -1;
  }
  if ((error = RefuseUnlessRegularFile(named.st_mode))) return -1;
  // Without waiting, should the name have become a pipe since it was looked at; what is open is
  // looked at again.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = MissingFileError(path);
    return -1;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    error = LastError();
  } else if (!(error = RefuseUnlessRegularFile(opened.st_mode))) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) error = LastError();
  }
  if (error) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::error_code CheckFileReadable(const std::string& path) {
  std::error_code error;
  const OpenDescriptor file{OpenFileForReading(path, error)};
  return error;
}

std::error_code ReadFileContent(const std::string& path, std::string& bytes,
                                std::uintmax_t maxBytes) {
  std::error_code error;
  const OpenDescriptor file{OpenFileForReading(path, error)};
  if (error) return error;
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return LastError();
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return std::make_error_code(std::errc::file_too_large);
  // A file that grows while it is read is refused as well, by the byte past its limit.
  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  const std::size_t limit = static_cast<std::size_t>(maxBytes);
  if ((error = ReadUpTo(file.fd, limit < SIZE_MAX ? limit + 1 : limit, content))) return error;
  if (content.size() > maxBytes) return std::make_error_code(std::errc::file_too_large);
  bytes = std::move(content);
  return {};
}

std::error_code ReadFileStart(const std::string& path, std::string& bytes, std::size_t count) {
  std::error_code error;
  const OpenDescriptor file{OpenFileForReading(path, error)};
  if (error) return error;
  std::string start;
  if ((error = ReadUpTo(file.fd, count, start))) return error;
  bytes = std::move(start);
  return {};
}

FileReadBuffer::~FileReadBuffer() {
  if (m_fd >= 0) ::close(m_fd);
}

FileReadBuffer::int_type FileReadBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (m_fd < 0) return traits_type::eof();
  ssize_t got;
  do {
    got = ::read(m_fd, m_buffer, sizeof m_buffer);
  } while (got < 0 && errno == EINTR);
  // The stream turns a failure thrown here into its bad state.
  if (got < 0) throw std::system_error(LastError(), "read");
  if (got == 0) return traits_type::eof();
  setg(m_buffer, m_buffer, m_buffer + got);
  return traits_type::to_int_type(*gptr());
}

FileReadBuffer::pos_type FileReadBuffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                 std::ios_base::openmode) {
  if (m_fd < 0) return pos_type(off_type(-1));
  int whence = SEEK_SET;
  if (from == std::ios_base::cur) {
    whence = SEEK_CUR;
    offset -= egptr() - gptr();  // what the buffer holds is not read yet
  } else if (from == std::ios_base::end) {
    whence = SEEK_END;
  }
  const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  if (at < 0) return pos_type(off_type(-1));
  setg(m_buffer, m_buffer, m_buffer);
  return pos_type(static_cast<off_type>(at));
}

FileReadBuffer::pos_type FileReadBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

FileInStream::Opened FileInStream::Open(const std::string& path) {
  Opened opened{-1, {}};
  opened.fd = OpenFileForReading(path, opened.error);
  return opened;
}

FileInStream::FileInStream(const std::string& path) : FileInStream(Open(path)) {}

FileInStream::FileInStream(Opened opened)
    : FileReadBuffer(opened.fd),
      std::istream(static_cast<FileReadBuffer*>(this)),
      m_openError(opened.error) {
  if (m_openError) setstate(std::ios_base::failbit);
}

bool IsNotAFile(std::error_code error) {
  return error == std::errc::is_a_directory || error == NotRegularFileError() ||
         error == DanglingLinkError();
}

bool IsNoFileYet(std::error_code error) {
  return error == std::errc::no_such_file_or_directory || error == DanglingLinkError();
}

std::string DescribeReadFailure(const std::string& path, std::error_code error) {
  if (const std::string notAFile = DescribeNotRegularFile(path, error); !notAFile.empty())
    return notAFile + ": it cannot be opened.";
  const bool fromSystem =
      error.category() == std::generic_category() || error.category() == std::system_category();
  switch (fromSystem ? error.value() : 0) {
    case ENOENT:
      return "The file " + path + " does not exist.";
    case EACCES:
    case EPERM:
      return "The file " + path + " may not be read by this user.";
    case ENOTDIR:
      return "A part of the path " + path + " is not a folder: it cannot be opened.";
    case ELOOP:
      return path + " is a symbolic link that leads round in a loop: it cannot be opened.";
    case ENAMETOOLONG:
      return "The name " + path + " is too long: it cannot be opened.";
    case EFBIG:
      return "The file " + path + " is larger than any file of its kind: it cannot be opened.";
    default:
      return "The file " + path + " cannot be read: " + error.message() + ".";
  }
}

}  // namespace platform
