#include "engine/document/class_photobook.h"

#include "engine/core/colours.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/paths.h"
#include "engine/document/editor_lists.h"
#include "engine/document/used_photos.h"

namespace {

constexpr int kCoverCaptionSize = 13;
constexpr int kCaptionSize = 14;
constexpr char kCaptionFont[] = "Arial";
constexpr char kBlack[] = "0,0,0";
constexpr int kPageListIndent = 50;  // blanks before the tray's page list, below the photo's name

}  // namespace

void ClassPhotobook::RefreshAlbumNames() {
  ThumbList& strip = Lists().page_strip;
  const int current = State().CurrentPageIndex;
  for (int i = 0; i < strip.Count(); ++i) {
    if (i == 0) {
      strip.SetCaptionText(i, kNameCaption,
                           Text(Texts::kBackCover) + QStringLiteral(" | ") + Text(Texts::kFrontCover));
      strip.SetCaptionFont(i, kNameCaption, QString::fromLatin1(kBlack), kCoverCaptionSize,
                           QString::fromLatin1(kCaptionFont), strip.Item(i).captions[kNameCaption].style);
    } else {
      strip.SetCaptionText(i, kNameCaption, QStringLiteral("%1 | %2").arg(2 * i - 1).arg(2 * i));
    }
    const std::int32_t colour = i == current ? strip.CurrentCaptionColour() : strip.OtherCaptionColour();
    strip.SetCaptionColour(i, kNameCaption, ColorToRgbText(colour));
  }
  strip.Refresh();
}

void ClassPhotobook::ImageUsedCount() {
  Services().windows.SetBusyPointer(true);
  PhotoTray& tray = Lists().tray;
  int used_count = 0;
  int k = 0;
  for (int i = 0; i < tray.all.Count(); ++i) {
    Host().ProcessEvents();
    const QString path = tray.all.FileName(i);
    QString pages;
    int uses = 0;
    for (int p = 0; p < PagesCount(); ++p) {
      if (!UsedListHolds(pages_[std::size_t(p)].PageUsedFile0, path)) continue;
      if (p == 0) {
        pages += Text(Texts::kCoverLabel) + QLatin1Char(',');
      } else {
        pages += Text(Texts::kPageMark) + QStringLiteral("%1|%2,").arg(2 * p - 1).arg(2 * p);
      }
      ++uses;
      if (tray.hide_used) break;
    }
    const bool matches =
        tray.visible.Has(k) && tray.visible.FileName(k).compare(path, Qt::CaseInsensitive) == 0;
    const auto insert = [&] {
      tray.visible.Insert(k);
      tray.visible.SetPicture(k, tray.all.Picture(i));
      ThumbItem item = tray.visible.Item(k);
      item.picture_size = tray.all.Item(i).picture_size;
      item.file_name = path;
      tray.visible.SetItem(k, item);
      tray.visible.SetCaptionFont(k, kNameCaption, QString::fromLatin1(kBlack), kCaptionSize,
                                  QString::fromLatin1(kCaptionFont), QStringLiteral("\""));
      tray.visible.SetCaptionText(k, kNameCaption, StripHashPrefix(path));
    };
    if (tray.hide_used) {
      if (uses > 0) {
        ++used_count;
        if (matches && !path.isEmpty()) tray.visible.Remove(k);
      } else {
        if (!matches) insert();
        ++k;
      }
      continue;
    }
    if (!matches) insert();
    if (uses > 0) {
      ++used_count;
      tray.visible.SetCaptionColour(k, kNameCaption, ColorToRgbText(tray.visible.CurrentCaptionColour()));
      pages.chop(1);
      tray.visible.SetCaptionFont(k, kPagesCaption, QString::fromLatin1(kBlack), kCaptionSize,
                                  QString::fromLatin1(kCaptionFont), QStringLiteral(" "));
      tray.visible.SetCaptionText(k, kPagesCaption, QString(kPageListIndent, QLatin1Char(' ')) + pages);
    } else {
      tray.visible.SetCaptionColour(k, kNameCaption, ColorToRgbText(tray.visible.OtherCaptionColour()));
      tray.visible.SetCaptionText(k, kPagesCaption, QString());
    }
    ++k;
  }
  const int total = tray.all.Count();
  tray.count_caption =
      Text(Texts::kUsedCount) + QString::number(used_count) + QLatin1Char('/') + QString::number(total);
  tray.count_tooltip = Text(Texts::kUsedTooltipStart) + QString::number(used_count) +
                       Text(Texts::kUsedTooltipMiddle) + QString::number(total) + Text(Texts::kPhotoUnit);
  tray.visible.Refresh();
  Services().windows.SetBusyPointer(false);
}
