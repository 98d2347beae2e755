#include "ui/controls/window_subclass.h"

#include <QCoreApplication>

bool SubclassMessageList::Holds(int code) const {
  if (count == kAllMessages) return true;
  for (int i = 0; i < count; ++i)
    if (codes[i] == code) return true;
  return false;
}

bool AddMessageCode(int code, SubclassMessageList& list) {
  if (code == kAllMessages) {
    list.count = kAllMessages;
    return true;
  }
  if (list.count == kAllMessages) return true;
  for (int i = 0; i < list.count; ++i) {
    if (list.codes[i] == 0) {
      list.codes[i] = code;
      return true;
    }
    if (list.codes[i] == code) return true;
  }
  if (list.count == kSubclassMessageEntries) return false;
  list.codes[list.count++] = code;
  return true;
}

void RemoveSubclassMessage(int code, SubclassMessageList& list) {
  if (code == kAllMessages) {
    list.count = 0;
    return;
  }
  for (int i = 0; i < list.count; ++i) {
    if (list.codes[i] == code) {
      list.codes[i] = 0;
      return;
    }
  }
}

SubclassRecord::SubclassRecord(QObject* window, SubclassHandler* handler, std::int32_t user_value)
    : window_(window), handler_(handler), user_value_(user_value) {
  window->installEventFilter(this);
  // The window's end shuts the record down, as its last message would.
  connect(window, &QObject::destroyed, this, [this] { ShutDown(); });
}

void SubclassRecord::ShutDown() {
  if (shut_down_) return;
  shut_down_ = true;
  before.count = 0;
  after.count = 0;
  if (window_) window_->removeEventFilter(this);
  if (nesting_ == 0) deleteLater();
}

bool SubclassRecord::eventFilter(QObject* watched, QEvent* event) {
  if (shut_down_ || delivering_ || watched != window_) return false;
  const int type = int(event->type());
  const bool wants_before = before.Holds(type);
  const bool wants_after = after.Holds(type);
  if (!wants_before && !wants_after) return false;
  QPointer<SubclassRecord> self(this);
  ++nesting_;
  bool handled = false;
  if (wants_before) handler_->OnSubclassMessage(true, handled, watched, event, user_value_);
  bool result = handled;
  if (!handled && wants_after && self && !shut_down_) {
    // The widget's own handling runs first, then the owner sees the event. It is sent on through the
    // filters installed before this record as well (a scroll area reads its viewport's events with
    // one), so that watching a widget never takes its events away from them.
    QPointer<QObject> target(watched);
    delivering_ = true;
    QCoreApplication::sendEvent(watched, event);
    if (self) delivering_ = false;
    result = true;
    if (target && self && !shut_down_)
      handler_->OnSubclassMessage(false, handled, watched, event, user_value_);
  }
  if (!self) return result;
  --nesting_;
  if (shut_down_ && nesting_ == 0) deleteLater();
  return result;
}

bool WindowSubclasser::AttachSubclass(QObject* window, std::int32_t user_value) {
  if (window == nullptr) {
    ReportSubclassError("AttachSubclass", "Invalid window handle");
    return false;
  }
  if (handler_ == nullptr) {
    ReportSubclassError("AttachSubclass", "Callback method not found");
    return false;
  }
  if (FindSubclassRecord(window)) {
    ReportSubclassError("AttachSubclass", "Window handle is already subclassed");
    return false;
  }
  records_.append(new SubclassRecord(window, handler_, user_value));
  return true;
}

SubclassRecord* WindowSubclasser::FindSubclassRecord(QObject* window, bool ignore_errors) const {
  for (const QPointer<SubclassRecord>& record : records_)
    if (record && !record->IsShutDown() && record->Window() == window) return record;
  if (!ignore_errors)
    const_cast<WindowSubclasser*>(this)->ReportSubclassError("FindSubclassRecord", "not attached");
  return nullptr;
}

void WindowSubclasser::AddSubclassMessages(QObject* window, When when, std::initializer_list<int> messages) {
  SubclassRecord* record = FindSubclassRecord(window);
  if (record == nullptr) return;
  for (SubclassMessageList* list : {&record->before, &record->after}) {
    if ((list == &record->before && !(when & kBefore)) || (list == &record->after && !(when & kAfter)))
      continue;
    for (int code : messages) {
      if (!AddMessageCode(code, *list)) {
        ReportSubclassError("AddMessageCode",
                            "Message table overflow. Either increase the value of Const MSG_ENTRIES or use "
                            "ALL_MESSAGES instead of specific message values");
        break;
      }
    }
  }
}

void WindowSubclasser::RemoveSubclassMessages(QObject* window, When when, int code) {
  SubclassRecord* record = FindSubclassRecord(window);
  if (record == nullptr) return;
  if (when & kBefore) RemoveSubclassMessage(code, record->before);
  if (when & kAfter) RemoveSubclassMessage(code, record->after);
}

void WindowSubclasser::DetachSubclass(QObject* window) {
  for (qsizetype i = records_.size(); i-- > 0;) {
    if (records_[i] && records_[i]->Window() == window) records_[i]->ShutDown();
    if (!records_[i] || records_[i]->IsShutDown()) records_.removeAt(i);
  }
}

void WindowSubclasser::DetachAllSubclasses() {
  for (qsizetype i = records_.size(); i-- > 0;)
    if (records_[i]) records_[i]->ShutDown();
  records_.clear();
}
