#pragma once

#include <windows.h>

// While one lives, a drive without medium or not ready answers this thread
// with an error instead of a system dialog; the error mode before comes back.
class QuietDrives {
 public:
  QuietDrives() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &before_); }
  ~QuietDrives() { SetThreadErrorMode(before_, nullptr); }
  QuietDrives(const QuietDrives&) = delete;
  QuietDrives& operator=(const QuietDrives&) = delete;

 private:
  DWORD before_ = 0;
};
