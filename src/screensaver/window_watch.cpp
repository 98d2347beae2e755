/*
 * Opens a connection to the X server for one watch alone, selects structure events on one window
 * and turns what arrives into Qt signals. Open does all the setup and gives back either a working
 * watch or an error; from then on the notifier calls ReadEvents whenever the connection's socket
 * has data. size_ holds the last size told, and gone_ keeps the end from being told twice.
 */
#include "screensaver/window_watch.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <cstdlib>

// Owns the raw connection, so that every early return in Open disconnects by destroying the
// half-built watch. xcb hands out a connection object even when connecting failed, and that one
// needs the disconnect too.
struct WindowWatch::Connection {
  xcb_connection_t* xcb = nullptr;
  ~Connection() {
    if (xcb) xcb_disconnect(xcb);
  }
};

Result<std::unique_ptr<WindowWatch>> WindowWatch::Open(std::uint32_t window) {
  std::unique_ptr<WindowWatch> watch(new WindowWatch);
  watch->connection_ = std::make_unique<Connection>();
  int screen_number = 0;
  xcb_connection_t* xcb = xcb_connect(nullptr, &screen_number);
  watch->connection_->xcb = xcb;
  if (!xcb || xcb_connection_has_error(xcb)) return Fail(QStringLiteral("cannot reach the X server"));

  if (window == 0) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) return Fail(QStringLiteral("the X server has no screen %1").arg(screen_number));
    window = screens.data->root;
  }
  watch->window_ = window;

  // Select the structure events first and ask for the size after, so that a window destroyed in
  // between is seen as an error here rather than missed.
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_generic_error_t* error =
      xcb_request_check(xcb, xcb_change_window_attributes_checked(xcb, window, XCB_CW_EVENT_MASK, &mask));
  if (error) {
    std::free(error);
    return Fail(QStringLiteral("no window 0x%1").arg(window, 0, 16));
  }
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, window), &error);
  if (!geometry) {
    std::free(error);
    return Fail(QStringLiteral("no window 0x%1").arg(window, 0, 16));
  }
  watch->size_ = QSize(geometry->width, geometry->height);
  std::free(geometry);

  watch->notifier_ = new QSocketNotifier(xcb_get_file_descriptor(xcb), QSocketNotifier::Read, watch.get());
  connect(watch->notifier_, &QSocketNotifier::activated, watch.get(), &WindowWatch::ReadEvents);
  return watch;
}

WindowWatch::~WindowWatch() = default;

void WindowWatch::ReadEvents() {
  xcb_connection_t* xcb = connection_->xcb;
  while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
    // The top bit only marks an event sent by another client; without the mask such an event would
    // match no case.
    switch (event->response_type & 0x7f) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
        const QSize size(configure->width, configure->height);
        // A configure event also comes when the window merely moves, so the size is compared
        // before anything is emitted.
        if (configure->window == window_ && size != size_) {
          size_ = size;
          emit Resized(size_);
        }
        break;
      }
      case XCB_DESTROY_NOTIFY: {
        const auto* destroy = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        if (destroy->window == window_ && !gone_) {
          gone_ = true;
          emit Gone();
        }
        break;
      }
      default:
        break;
    }
    std::free(event);
  }
  if (xcb_connection_has_error(xcb) && !gone_) {
    gone_ = true;
    // A socket whose other end is closed stays readable, so an enabled notifier would keep firing.
    notifier_->setEnabled(false);
    emit Gone();
  }
}
