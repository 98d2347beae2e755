// Lets an object receive the events of another widget before or after the widget's own handling,
// without the widget's co-operation: one event filter per (owner, widget). The drop shadow follows
// its form with it and the tooltip window watches its target. Records are released with
// deleteLater, so a detach from inside a dispatch through that record is safe.
#pragma once

#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>

// What an owner implements to receive the events.
class SubclassHandler {
 public:
  virtual ~SubclassHandler() = default;
  // before: the phase before the widget's own handling. Setting handled there skips the widget's
  // handling and the after phase. user_value is the value given at attach time.
  virtual void OnSubclassMessage(bool before, bool& handled, QObject* window, QEvent* event,
                                 std::int32_t& user_value) = 0;
};

inline constexpr int kSubclassMessageEntries = 32;
inline constexpr int kAllMessages = -1;

// One list of event types: up to kSubclassMessageEntries codes, or kAllMessages.
struct SubclassMessageList {
  int count = 0;  // kAllMessages: every event
  std::array<int, kSubclassMessageEntries> codes{};
  bool Holds(int code) const;
};

// Adds one code: kAllMessages takes every event; a code already there is kept once; a freed slot is
// reused. False when the list is full.
bool AddMessageCode(int code, SubclassMessageList& list);
void RemoveSubclassMessage(int code, SubclassMessageList& list);

class SubclassRecord;

class WindowSubclasser {
 public:
  enum When { kBefore = 1, kAfter = 2, kBoth = 3 };

  explicit WindowSubclasser(SubclassHandler* handler) : handler_(handler) {}
  ~WindowSubclasser() { DetachAllSubclasses(); }
  WindowSubclasser(const WindowSubclasser&) = delete;
  WindowSubclasser& operator=(const WindowSubclasser&) = delete;

  bool AttachSubclass(QObject* window, std::int32_t user_value = 0);
  void AddSubclassMessages(QObject* window, When when, std::initializer_list<int> messages);
  void RemoveSubclassMessages(QObject* window, When when, int code);
  SubclassRecord* FindSubclassRecord(QObject* window, bool ignore_errors = true) const;
  void DetachSubclass(QObject* window);
  void DetachAllSubclasses();

  // The failure hook: kept only as the last text, never shown.
  QString LastError() const { return last_error_; }

 private:
  void ReportSubclassError(const QString& source, const QString& text) { last_error_ = source + ": " + text; }
  SubclassHandler* handler_;
  QList<QPointer<SubclassRecord>> records_;  // in attach order
  QString last_error_;
  friend class SubclassRecord;
};

class SubclassRecord : public QObject {
  Q_OBJECT
 public:
  SubclassRecord(QObject* window, SubclassHandler* handler, std::int32_t user_value);
  SubclassMessageList before;
  SubclassMessageList after;
  QObject* Window() const { return window_; }
  void ShutDown();
  bool IsShutDown() const { return shut_down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QObject> window_;
  SubclassHandler* handler_;
  std::int32_t user_value_;
  bool shut_down_ = false;
  int nesting_ = 0;
  bool delivering_ = false;  // the event goes on to the window while the record stands aside
};
