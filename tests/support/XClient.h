// A client of a test's X server of its own (TXvfb) beside the program under test: it acts
// as the window manager (asks a window to close, as the close box does), as another program
// (destroys a window), or as a peer that answers through a window property. While it is
// connected, a server started with -terminate stays up.
#pragma once

#include <xcb/xcb.h>

#include <string>

class TXClient {
 public:
  // Connects to the display; raises std::runtime_error when it cannot.
  explicit TXClient(const std::string& display);
  ~TXClient();
  TXClient(const TXClient&) = delete;
  TXClient& operator=(const TXClient&) = delete;

  // The atom of the name; raises std::runtime_error when the server gives none.
  xcb_atom_t Atom(const char* name);
  // What a window manager sends when the user closes the window (WM_DELETE_WINDOW).
  void SendClose(xcb_window_t window);
  // What "xdotool windowclose" does: the window is destroyed, nobody is asked.
  void Destroy(xcb_window_t window);
  // Sets a property of the window: its owner is told by a PropertyNotify event, which is no
  // user input, after every event this client caused before.
  void SetProperty(xcb_window_t window, xcb_atom_t property);
  // Returns when the server has carried out every request sent before.
  void Sync();

 private:
  xcb_connection_t* c_;
};
