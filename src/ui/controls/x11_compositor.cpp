/*
 * Asks the X server, over a short-lived xcb connection of its own, whether the compositing
 * selection has an owner.
 */
#include "ui/controls/x11_compositor.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

bool CompositingManagerRunning() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  if (connection == nullptr || xcb_connection_has_error(connection)) {
    // xcb_connect reports failure through a non-null connection in an error state, which must
    // still be disconnected to free it.
    if (connection) xcb_disconnect(connection);
    return false;
  }
  // Screen 0 gives the name _NET_WM_CM_S0.
  const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
  bool running = false;
  if (atom) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    running = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
  }
  xcb_disconnect(connection);
  return running;
}
