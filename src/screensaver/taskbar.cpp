/*
 * Marks a window to be left out of the task bar and the pager by adding two atoms to its state
 * property, and can read the task bar mark back. Both functions open an X connection of their own,
 * look up the atoms by name, make one request and wait for its answer; the connection closes on
 * return. They work on a bare window id, so the window must already exist on the server.
 */
#include "screensaver/taskbar.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Disconnect {
  void operator()(xcb_connection_t* xcb) const { xcb_disconnect(xcb); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

Result<Connection> Connect() {
  Connection xcb(xcb_connect(nullptr, nullptr));
  // xcb_connect hands back an object even when it fails, so the error state has to be asked for.
  // That object must be disconnected as well, which Connection does on this return.
  if (!xcb || xcb_connection_has_error(xcb.get())) return Fail(QStringLiteral("cannot reach the X server"));
  return xcb;
}

Result<xcb_atom_t> Atom(xcb_connection_t* xcb, const char* name) {
  // The 0 lets the server create a name it does not know yet, so a missing reply means that the
  // request failed. The reply belongs to the caller and is freed below, after the atom is copied
  // out.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, 0, std::uint16_t(std::strlen(name)), name), nullptr);
  if (!reply) return Fail(QStringLiteral("the X server names no atom %1").arg(QLatin1String(name)));
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

Result<void> KeepOffTaskbar(std::uint32_t window) {
  Result<Connection> xcb = Connect();
  if (!xcb) return Fail(xcb.error());
  Result<xcb_atom_t> state = Atom(xcb->get(), "_NET_WM_STATE");
  Result<xcb_atom_t> taskbar = Atom(xcb->get(), "_NET_WM_STATE_SKIP_TASKBAR");
  Result<xcb_atom_t> pager = Atom(xcb->get(), "_NET_WM_STATE_SKIP_PAGER");
  // Tested before the property is touched, so the window never gets only one of the two marks.
  if (!state || !taskbar || !pager) return Fail(QStringLiteral("the window states are not known"));
  const std::array<xcb_atom_t, 2> skip{*taskbar, *pager};
  // Appended, so that states set before stay; checked, so that the property is there before Qt
  // reads it on its own connection when it maps the window.
  xcb_generic_error_t* error = xcb_request_check(
      xcb->get(), xcb_change_property_checked(xcb->get(), XCB_PROP_MODE_APPEND, window, *state, XCB_ATOM_ATOM,
                                              32, std::uint32_t(skip.size()), skip.data()));
  if (error) {
    std::free(error);
    return Fail(QStringLiteral("no window 0x%1").arg(window, 0, 16));
  }
  return Ok();
}

Result<bool> IsKeptOffTaskbar(std::uint32_t window) {
  Result<Connection> xcb = Connect();
  if (!xcb) return Fail(xcb.error());
  Result<xcb_atom_t> state = Atom(xcb->get(), "_NET_WM_STATE");
  Result<xcb_atom_t> taskbar = Atom(xcb->get(), "_NET_WM_STATE_SKIP_TASKBAR");
  if (!state || !taskbar) return Fail(QStringLiteral("the window states are not known"));
  xcb_generic_error_t* error = nullptr;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      xcb->get(), xcb_get_property(xcb->get(), 0, window, *state, XCB_ATOM_ATOM, 0, 64), &error);
  if (!reply) {
    // error may still be null here, for instance when the connection broke; free accepts that.
    std::free(error);
    return Fail(QStringLiteral("no window 0x%1").arg(window, 0, 16));
  }
  bool found = false;
  // A window without the property still gets a reply, with format 0 and no type; it skips this
  // block and the answer is false, not a failure.
  if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes: two atoms take 8, and 8 / 4 gives a count of 2. The request above
    // asks for at most 64 units of 32 bits, so up to 64 atoms are searched.
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count && !found; ++i) found = atoms[i] == *taskbar;
  }
  std::free(reply);
  return found;
}
