/*
 * Gives device failures a number and a wording. failureFromErrno folds the host's many errno
 * values into the few failure codes, and failureText words a code. DeviceError puts both into
 * what() and keeps the bare code for callers that choose by it.
 */
#include "platform/failure.h"

#include <cerrno>

namespace zor {

// Code 61 gives "Disk full (61)", and reason() stays empty.
DeviceError::DeviceError(int code)
    : std::runtime_error(failureText(code) + " (" + std::to_string(code) + ")"), code_(code) {}

// The base class is built before the members, so the message copies reason before the last
// initialiser moves it away.
DeviceError::DeviceError(int code, std::string reason)
    : std::runtime_error(failureText(code) + " (" + std::to_string(code) + "): " + reason),
      code_(code),
      reason_(std::move(reason)) {}

int failureFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return failure::kFileNotFound;
    case ENOSPC:
#ifdef EDQUOT
    // A used-up quota, and below it a file over the host's size limit, count as a full disk. The
    // guard is there because some hosts do not define EDQUOT.
    case EDQUOT:
#endif
    case EFBIG:
      return failure::kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return failure::kWriteProtected;
    // Drives are host folders, so a path that runs through something other than a folder reads as
    // a drive that is not ready.
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
      return failure::kDiskNotReady;
    case EIO:
      return failure::kDeviceIO;
    case ETIMEDOUT:
      return failure::kDeviceTimeout;
    case ENAMETOOLONG:
    case EINVAL:
      return failure::kBadFileName;
    case EMFILE:
    case ENFILE:
      return failure::kTooManyFiles;
    // An errno not listed above, such as EISDIR, still gets a code.
    default:
      return failure::kPathAccess;
  }
}

std::string failureText(int code) {
  switch (code) {
    case failure::kOverflow: return "Overflow";
    case failure::kTypeMismatch: return "Type mismatch";
    case failure::kDeviceTimeout: return "Device Timeout";
    case failure::kDeviceFault: return "Device Fault";
    case failure::kOutOfPaper: return "Out of Paper";
    case failure::kFileNotFound: return "File not found";
    case failure::kDeviceIO: return "Device I/O Error";
    case failure::kDiskFull: return "Disk full";
    case failure::kInputPastEnd: return "Input past end";
    case failure::kBadFileName: return "Bad file name";
    case failure::kTooManyFiles: return "Too many files";
    case failure::kDeviceUnavailable: return "Device Unavailable";
    case failure::kCommBufferOverflow: return "Communication buffer overflow";
    case failure::kWriteProtected: return "Permission Denied";
    case failure::kDiskNotReady: return "Disk not Ready";
    case failure::kMediaError: return "Disk-media error";
    case failure::kPathAccess: return "Path/File access error";
    // An unknown code still gets a text, so a DeviceError can be built from any number.
    default: return "Unprintable error";
  }
}

}  // namespace zor
