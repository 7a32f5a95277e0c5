/*
 * Wraps one xcb connection for a test. Requests go out without waiting, except Atom and Sync,
 * which block on the server's reply.
 */
#include "tests/support/XClient.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

// xcb_connect returns a connection object even when it fails, so that object is disconnected
// before throwing.
TXClient::TXClient(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {
  if (xcb_connection_has_error(c_)) {
    xcb_disconnect(c_);
    throw std::runtime_error("cannot connect to the test's X server " + display);
  }
}

TXClient::~TXClient() { xcb_disconnect(c_); }

xcb_atom_t TXClient::Atom(const char* name) {
  // With only_if_exists 0 the server creates the atom when it has none yet. The reply is allocated
  // by xcb and freed here.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) throw std::runtime_error(std::string("the X server gave no atom for ") + name);
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

void TXClient::SendClose(xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom("WM_PROTOCOLS");
  message.data.data32[0] = Atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  // Propagation off and an empty event mask send the event to the client that created the window.
  xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
}

void TXClient::Destroy(xcb_window_t window) { xcb_destroy_window(c_, window); }

void TXClient::SetProperty(xcb_window_t window, xcb_atom_t property) {
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_STRING, 8, 0, nullptr);
}

// This is a round trip: the focus reply arrives only after every earlier request is done, and the
// reply is freed unread.
void TXClient::Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
