// Numeric failure codes of the file, directory and device operations, and the
// error that carries them.
#pragma once

#include <stdexcept>
#include <string>

namespace zor {

namespace failure {
inline constexpr int kOverflow = 6;
inline constexpr int kTypeMismatch = 13;  // text where a number belongs
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIO = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;  // a file ended before the item
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kCommBufferOverflow = 69;
inline constexpr int kWriteProtected = 70;  // also: permission refused
inline constexpr int kDiskNotReady = 71;
inline constexpr int kMediaError = 72;
inline constexpr int kPathAccess = 75;  // any other failure of the host system
}  // namespace failure

// A failed device operation.
class DeviceError : public std::runtime_error {
 public:
  explicit DeviceError(int code);
  // With the host's reason in a few words, for the user ("no print spooler
  // (lp) is installed: ...").
  DeviceError(int code, std::string reason);
  int code() const { return code_; }
  const std::string& reason() const { return reason_; }

 private:
  int code_;
  std::string reason_;
};

// Maps an errno value onto the failure codes.
int failureFromErrno(int err);

// The platform's wording of a failure code ("Disk full").
std::string failureText(int code);

}  // namespace zor
