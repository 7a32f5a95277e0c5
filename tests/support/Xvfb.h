// An X server of the test's own (Xvfb) on a display number of its own, for tests that
// show windows through Qt's xcb platform on a real display.
#pragma once

#include <sys/types.h>

#include <string>

class TXvfb {
 public:
  // Starts the server and waits until it takes connections; raises std::runtime_error when
  // it does not start.
  TXvfb();
  // Stops the server.
  ~TXvfb();
  TXvfb(const TXvfb&) = delete;
  TXvfb& operator=(const TXvfb&) = delete;

  // The display name to connect to (":N").
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
