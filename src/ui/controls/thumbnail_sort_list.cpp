#include "ui/controls/thumbnail_sort_list.h"

#include "imaging/colour_text.h"
#include "ui/controls/thumbnail_list.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace {
constexpr int kKeyLine = 0;
constexpr int kHiddenSize = 1;
constexpr char kHiddenFont[] = "Arial";
}  // namespace

ThumbnailSortList::ThumbnailSortList(ThumbnailListModel& model, QWidget* view) : model_(model), view_(view) {}

int ThumbnailSortList::Count() const { return model_.Count(); }

void ThumbnailSortList::SortByCaption(int line) { model_.SortByCaption(line, true); }

QImage ThumbnailSortList::Thumbnail(int index) const { return model_.Picture(index); }

void ThumbnailSortList::SetSortKey(int index, const QString& key) {
  model_.SetCaptionFont(index, kKeyLine, ColourText(model_.PlainCaptionColour()), kHiddenSize,
                        QString::fromLatin1(kHiddenFont), QStringLiteral(" "));
  model_.SetCaptionText(index, kKeyLine, key);
}

void ThumbnailSortList::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (view_) view_->setUpdatesEnabled(false);
  } else {
    if (view_) view_->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
  }
}

SortWhenLoaded::SortWhenLoaded(ThumbnailListModel& loads, QObject* parent) : QObject(parent), loads_(loads) {
  // After the pictures that the last loads handed on through queued connections have arrived.
  connect(&loads_, &ThumbnailListModel::LoadsEnded, this, [this] {
    QMetaObject::invokeMethod(
        this, [this] { RunIfLoaded(); }, Qt::QueuedConnection);
  });
}

bool SortWhenLoaded::Loading() const { return loads_.PendingLoads() > 0 || loads_.StoppedLoads() > 0; }

void SortWhenLoaded::Ask(std::function<void()> sort) {
  sort_ = std::move(sort);
  if (!Loading()) RunIfLoaded();
}

void SortWhenLoaded::RunIfLoaded() {
  if (!sort_ || Loading()) return;
  const std::function<void()> sort = std::exchange(sort_, nullptr);
  sort();
}
