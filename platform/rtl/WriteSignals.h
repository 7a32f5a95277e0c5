// Signals around writing a file: those that a write raises become failed writes, and those
// that end the program do not leave a temporary file behind.
#pragma once

#include <csignal>
#include <string>

// While it lives, the calling thread holds back SIGPIPE (a pipe whose reader has gone) and
// SIGXFSZ (a file that would outgrow the limit on file size, ulimit -f), so that the write
// fails with EPIPE or EFBIG and can be reported, instead of the program ending without a
// word. The signals such a write raised are taken away afterwards (one that was waiting
// before is left).
class TWriteSignalsHeld {
 public:
  TWriteSignalsHeld();
  ~TWriteSignalsHeld();
  TWriteSignalsHeld(const TWriteSignalsHeld&) = delete;
  TWriteSignalsHeld& operator=(const TWriteSignalsHeld&) = delete;

 private:
  sigset_t held_;
  sigset_t waitingBefore_;
  sigset_t previous_;
};

// While it lives, the signals whose default action ends the program and which a program
// may catch (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, ...; not SIGKILL,
// and not those of a fault of the program itself, such as SIGSEGV) remove the file of the
// name before the program ends as the signal asks (the action in place before, the default
// one as a rule, so that the exit status stays the signal's). A signal that the program
// ignores stays ignored. One name at a time in the program: while another lives, this one
// does nothing.
class TRemovedOnSignal {
 public:
  TRemovedOnSignal();
  ~TRemovedOnSignal();
  TRemovedOnSignal(const TRemovedOnSignal&) = delete;
  TRemovedOnSignal& operator=(const TRemovedOnSignal&) = delete;

  // The file to remove: `name` in the folder open as `folder` (set before the file is
  // made, so that no moment is left uncovered; the folder stays open meanwhile); a name too
  // long for any file is not kept.
  void SetName(int folder, const std::string& name);

 private:
  bool owner_ = false;
};
