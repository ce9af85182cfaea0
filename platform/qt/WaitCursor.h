#pragma once
// The wait cursor over the whole program for the lifetime of a scope: a command that keeps the
// event loop waiting shows it is working.

#include <QGuiApplication>

namespace platform::qt {

class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace platform::qt
