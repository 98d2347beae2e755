#include "engine/document/class_photobook.h"

#include "engine/core/colours.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/document/book_numbering.h"
#include "engine/document/editor_lists.h"
#include "engine/document/used_photos.h"

namespace {

constexpr int kCoverCaptionSize = 13;
constexpr int kCaptionSize = 14;
constexpr char kCaptionFont[] = "Arial";
constexpr char kBlack[] = "0,0,0";
constexpr int kPageListBlanks = 50;  // blanks beside the tray's page list, below the photo's name

}  // namespace

void ClassPhotobook::RefreshAlbumNames() {
  ThumbList& strip = Lists().page_strip;
  const int current = State().CurrentPageIndex;
  const BookNumbering numbering = Numbering();
  for (int i = 0; i < strip.Count(); ++i) {
    if (numbering == BookNumbering::NamedSpreads) {
      // An item without a page entry keeps its caption; a page without a name of its own shows its
      // place, so that the check list and the strip never show a page without a caption.
      if (const Result<QString> page_name = PagesName(i)) {
        strip.SetCaptionText(i, kNameCaption,
                             page_name->isEmpty() ? StripCaption(numbering, State(), i) : *page_name);
      }
    } else {
      strip.SetCaptionText(i, kNameCaption, StripCaption(numbering, State(), i));
      if (i == 0) {
        strip.SetCaptionFont(i, kNameCaption, QString::fromLatin1(kBlack), kCoverCaptionSize,
                             QString::fromLatin1(kCaptionFont), strip.Item(i).captions[kNameCaption].style);
      }
    }
    const std::int32_t colour = i == current ? strip.CurrentCaptionColour() : strip.OtherCaptionColour();
    strip.SetCaptionColour(i, kNameCaption, ColorToRgbText(colour));
  }
  strip.Refresh();
}

void ClassPhotobook::ImageUsedCount() {
  if (counting_used_) {
    // Input handled between the photos of a running pass asked again: that pass goes round once more.
    count_again_ = true;
    return;
  }
  // Events run between the photos and may close the work: it lives until the update is done.
  const std::shared_ptr<ProductDocument> keep_open =
      State().CurrentWork.get() == this ? State().CurrentWork : std::shared_ptr<ProductDocument>();
  const DocumentBusyPointer busy(Services().windows);
  counting_used_ = true;
  do {
    count_again_ = false;
    if (!CountUsedPhotos()) count_again_ = false;  // another work is open now: its tray is not ours
  } while (count_again_);
  counting_used_ = false;
}

bool ClassPhotobook::CountUsedPhotos() {
  const bool was_current = State().CurrentWork.get() == this;
  PhotoTray& tray = Lists().tray;
  const int halves = EditDoublePage() ? 2 : 1;
  int used_count = 0;
  int k = 0;
  for (int i = 0; i < tray.all.Count(); ++i) {
    Host().ProcessEvents();
    if (was_current && State().CurrentWork.get() != this) return false;
    const QString path = tray.all.FileName(i);
    QString pages;
    int uses = 0;
    for (int p = 0; p < PagesCount() && !(tray.hide_used && uses > 0); ++p) {
      const PageEntry& page = pages_[std::size_t(p)];
      for (int side = 0; side < halves; ++side) {
        if (!UsedListHolds(side == 0 ? page.PageUsedFile0 : page.PageUsedFile1, path)) continue;
        pages += TrayPageLabelOf(p, side) + QLatin1Char(',');
        ++uses;
        if (tray.hide_used) break;  // only whether it is used matters then
      }
    }
    const bool matches =
        tray.visible.Has(k) && tray.visible.FileName(k).compare(path, Qt::CaseInsensitive) == 0;
    const auto insert = [&] {
      tray.visible.Insert(k);
      tray.visible.SetPicture(k, tray.all.Picture(i));
      ThumbItem item = tray.visible.Item(k);
      item.picture_size = tray.all.Item(i).picture_size;
      item.problem = tray.all.Item(i).problem;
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
      tray.visible.SetCaptionText(k, kPagesCaption, TrayPagesCaption(pages));
    } else {
      tray.visible.SetCaptionColour(k, kNameCaption, ColorToRgbText(tray.visible.OtherCaptionColour()));
      tray.visible.SetCaptionText(k, kPagesCaption, QString());
    }
    ++k;
  }
  // A photo that cannot be read is no photo the work has.
  int total = 0;
  for (int i = 0; i < tray.all.Count(); ++i) total += tray.all.Problem(i) == PictureProblem::kNone ? 1 : 0;
  tray.count_caption =
      Text(Texts::kUsedCount) + QString::number(used_count) + QLatin1Char('/') + QString::number(total);
  tray.count_tooltip = Text(Texts::kUsedTooltipStart) + QString::number(used_count) +
                       Text(Texts::kUsedTooltipMiddle) + QString::number(total) + Text(Texts::kPhotoUnit);
  tray.visible.Refresh();
  return true;
}

QString ClassPhotobook::TrayPageLabelOf(int entry, int side) const {
  return TrayPageLabel(Numbering(), State(), entry, side);
}

QString ClassPhotobook::TrayPagesCaption(const QString& labels) const {
  const QString blanks(kPageListBlanks, QLatin1Char(' '));
  // The photo book writes its blanks first; the album, magazine, note book and mini album after the
  // labels, as the sheets do.
  return Numbering() == BookNumbering::Photobook ? blanks + labels : labels + blanks;
}

void ClassPhotobook::OpenTemplateByUwID(std::int16_t index, const QString& uwid) {
  OpenTemplateSet(index, uwid, true);
}

void ClassPhotobook::OpenTemplateSet(std::int16_t index, const QString& uwid, bool clear_list) {
  const BookNumbering numbering = Numbering();
  FillTemplateList(index, uwid,
                   TemplateListFill{clear_list, numbering == BookNumbering::Photobook,
                                    [this, numbering](int position, const QString& tpname) {
                                      return TemplateCaption(numbering, State(), position, tpname);
                                    }});
}
