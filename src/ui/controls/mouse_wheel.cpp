/*
 * Turns wheel events on one hooked list into whole steps and hands them to a callback.
 * HookMouseWheel makes the router an event filter of the list, eventFilter feeds the deltas to
 * WheelSteps, and each finished step goes to the callback. The hook drops itself when a mouse
 * event arrives while the focus is outside the list. ScrollListByCell moves a list's scroll bar by
 * one cell for a step.
 */
#include "ui/controls/mouse_wheel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int kNotch = 120;
}

std::optional<WheelStep> WheelSteps::Add(int delta) {
  if (delta == 0) {
    gathered_ = 0;
    return WheelStep::Forward;
  }
  // A large delta still gives a single step: 240 moves once, not twice.
  if (std::abs(delta) >= kNotch) {
    gathered_ = 0;
    return delta > 0 ? WheelStep::Back : WheelStep::Forward;
  }
  // A turn in the other direction starts over.
  if ((gathered_ > 0) != (delta > 0)) gathered_ = 0;
  // Small deltas add up: 50 and 50 give nothing, a third 50 reaches 150 and gives one Back, and
  // the extra 30 is dropped.
  gathered_ += delta;
  if (std::abs(gathered_) < kNotch) return std::nullopt;
  const WheelStep step = gathered_ > 0 ? WheelStep::Back : WheelStep::Forward;
  gathered_ = 0;
  return step;
}

void MouseWheelRouter::HookMouseWheel(QWidget* list, WheelTarget target, Scroll scroll) {
  if (!list) return;
  list->setFocus();
  // Hooking the same list for the same target again only refreshes the focus; the first callback
  // and the gathered delta stay.
  if (list_ == list && target_ == target) return;
  UnhookMouseWheel();
  list_ = list;
  target_ = target;
  scroll_ = std::move(scroll);
  steps_ = {};
  list->installEventFilter(this);
  // A scroll area receives its mouse and wheel events on the viewport, so a filter on the list
  // alone would miss them.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(list)) {
    viewport_ = area->viewport();
    viewport_->installEventFilter(this);
  }
}

void MouseWheelRouter::UnhookMouseWheel() {
  if (list_) list_->removeEventFilter(this);
  if (viewport_) viewport_->removeEventFilter(this);
  list_ = nullptr;
  viewport_ = nullptr;
  target_ = WheelTarget::None;
  scroll_ = nullptr;
}

bool MouseWheelRouter::FocusInList() const {
  QWidget* focus = QApplication::focusWidget();
  return list_ && (!focus || focus == list_ || list_->isAncestorOf(focus));
}

bool MouseWheelRouter::eventFilter(QObject* watched, QEvent* event) {
  if (!watched || (watched != list_ && watched != viewport_)) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
      if (!FocusInList()) UnhookMouseWheel();
      return false;
    case QEvent::Wheel: {
      if (!FocusInList()) {
        UnhookMouseWheel();
        return true;
      }
      const auto* wheel = static_cast<QWheelEvent*>(event);
      const QPoint delta = wheel->angleDelta();
      const std::optional<WheelStep> step = steps_.Add(delta.y() != 0 ? delta.y() : delta.x());
      if (step && scroll_) scroll_(*step);
      return true;  // the list's own wheel handling does not run
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

void ScrollListByCell(QAbstractItemView& list, WheelStep step) {
  int cell = list.iconSize().width();
  if (auto* view = qobject_cast<QListView*>(&list)) {
    // A grid's cell, else an entry as its delegate draws it (the lists' own pictures are not icons)
    // and the spacing between two entries.
    const QAbstractItemModel* model = view->model();
    if (view->gridSize().isValid())
      cell = view->gridSize().width();
    else if (model && model->rowCount() > 0)
      cell = view->sizeHintForIndex(model->index(0, 0)).width() + view->spacing();
    else
      cell = view->iconSize().width() + view->spacing();
  }
  QScrollBar* bar =
      list.horizontalScrollBar()->maximum() > 0 ? list.horizontalScrollBar() : list.verticalScrollBar();
  // setValue clamps to the bar's range, so a step at either end needs no check.
  bar->setValue(bar->value() + (step == WheelStep::Back ? -cell : cell));
}
