/*
 * Asks the X server about its windows over xcb, so the answers are the server's and not Qt's own
 * state. Each public function opens a connection of its own, waits for the replies it needs and
 * frees them, and the connection closes on return. A window that no longer exists gives no reply,
 * which becomes an empty list, an empty size or false.
 */
#include "x_windows.h"

#include <QByteArray>

#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb_connect() returns a non-null pointer even when it fails, so the destructor can disconnect
// without a check. A copy would disconnect the same connection twice.
struct Connection {
  xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
  ~Connection() { xcb_disconnect(xcb); }
};

// The 0 lets the server create an atom it does not know yet, so XCB_ATOM_NONE stands for a request
// that got no reply.
xcb_atom_t Atom(xcb_connection_t* xcb, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      xcb, xcb_intern_atom(xcb, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Tries the UTF-8 name first and the older WM_NAME second. A property that is absent or of another
// type comes back with no bytes, which sends the loop on to the next pair. The length 1024 counts
// units of four bytes, so a name is read up to 4096 bytes.
QString Name(xcb_connection_t* xcb, xcb_window_t window, xcb_atom_t net_wm_name, xcb_atom_t utf8) {
  for (const auto& [property, type] :
       {std::pair{net_wm_name, utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(xcb, xcb_get_property(xcb, 0, window, property, type, 0, 1024), nullptr);
    if (!reply) continue;
    // The bytes are copied here because the value lies inside the reply, which is freed next.
    const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    if (!bytes.isEmpty()) return QString::fromUtf8(bytes);
  }
  return QString();
}

// The server lists children from the bottom of the stack to the top, so ShownWindowNamed() finds
// the lowest of several windows with one name.
std::vector<std::uint32_t> Children(xcb_connection_t* xcb, xcb_window_t window) {
  std::vector<std::uint32_t> children;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(xcb, xcb_query_tree(xcb, window), nullptr);
  if (!tree) return children;
  const xcb_window_t* list = xcb_query_tree_children(tree);
  children.assign(list, list + xcb_query_tree_children_length(tree));
  std::free(tree);
  return children;
}

// Viewable means that the window and all its ancestors are mapped; a mapped child of an unmapped
// parent gives false.
bool Viewable(xcb_connection_t* xcb, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, window), nullptr);
  const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(attributes);
  return viewable;
}

}  // namespace

std::vector<std::uint32_t> ChildWindows(std::uint32_t window) {
  Connection connection;
  return Children(connection.xcb, window);
}

std::uint32_t ShownWindowNamed(const QString& name) {
  Connection connection;
  xcb_connection_t* xcb = connection.xcb;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;
  const xcb_atom_t net_wm_name = Atom(xcb, "_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom(xcb, "UTF8_STRING");
  for (const std::uint32_t window : Children(xcb, root))
    if (Viewable(xcb, window) && Name(xcb, window, net_wm_name, utf8) == name) return window;
  return 0;
}

bool IsShown(std::uint32_t window) {
  Connection connection;
  return Viewable(connection.xcb, window);
}

QSize WindowSize(std::uint32_t window) {
  Connection connection;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection.xcb, xcb_get_geometry(connection.xcb, window), nullptr);
  const QSize size = geometry ? QSize(geometry->width, geometry->height) : QSize();
  std::free(geometry);
  return size;
}

bool InputCapturedElsewhere() {
  Connection connection;
  xcb_connection_t* xcb = connection.xcb;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;
  // A grab of our own is refused while another client holds one; one that is given is let go at
  // once (the connection's end would let it go too).
  xcb_grab_pointer_reply_t* pointer =
      xcb_grab_pointer_reply(xcb,
                             xcb_grab_pointer(xcb, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                              XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                             nullptr);
  // Only "already grabbed" counts as held; a grab refused for another reason does not.
  const bool pointer_held = pointer && pointer->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
  if (pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_pointer(xcb, XCB_CURRENT_TIME);
  std::free(pointer);
  xcb_grab_keyboard_reply_t* keyboard = xcb_grab_keyboard_reply(
      xcb, xcb_grab_keyboard(xcb, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
      nullptr);
  const bool keyboard_held = keyboard && keyboard->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
  if (keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_keyboard(xcb, XCB_CURRENT_TIME);
  std::free(keyboard);
  // An ungrab has no reply to wait for, so the flush is what sends one still in the buffer.
  xcb_flush(xcb);
  return pointer_held && keyboard_held;
}
