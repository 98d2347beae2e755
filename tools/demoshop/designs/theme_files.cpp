#include "theme_files.h"

#include "calendar_themes.h"
#include "page_design.h"

#include "platform/paths.h"

#include <pugixml.hpp>

#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent>

#include <sstream>

namespace {

// The fold in a layout's preview.
constexpr QRgb kLayoutFold = 0xE3E3DE;

// The shape code of the page that a layout fits: 0 portrait, 1 landscape, 2 square, as the
// applier reads it.
std::int32_t ShapeCodeOf(QSize size) {
  return size.width() > size.height() ? 1 : size.width() < size.height() ? 0 : 2;
}

QString ThemeFolder(const ThemeDesign& theme) {
  return QStringLiteral("themes/%1/%2/").arg(QLatin1String(theme.product->type), theme.uwid);
}

const PageDesign* FindTemplate(const ThemeDesign& theme, const QString& id) {
  for (const PageDesign& design : theme.templates)
    if (design.id == id) return &design;
  return nullptr;
}

QByteArray Serialize(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return QByteArray::fromStdString(out.str());
}

int PhotoCountOf(const ThemeDesign& theme) {
  int count = 0;
  for (const QString& entry : theme.entries)
    if (const PageDesign* design = FindTemplate(theme, entry)) count += design->PhotoPlaceCount();
  return count;
}

// The theme's settings as the service hands them out in "Data": its identifier, the product
// category, the book's shape code, its size in print pixels (the two pages of an entry at 254 dots
// per inch), and its page limits and default (what a new work writes to PagesCount).
QByteArray ThemeDescription(const ThemeDesign& theme) {
  const ShopProduct& product = *theme.product;
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("theme");
  const auto attribute = [&](const char* name, const QString& value) {
    root.append_attribute(name).set_value(value.toStdString().c_str());
  };
  attribute("caption", theme.caption);
  attribute("albumwidth", QString::number(product.Album().width()));
  attribute("albumheight", QString::number(product.Album().height()));
  attribute("albumsize", QString::number(product.shape));
  attribute("proid", theme.proid);
  attribute("pagecount", QString::number(product.page_count));
  attribute("photocount", QString::number(PhotoCountOf(theme)));
  const QString data = QStringLiteral(
                           "{\"uwid\":\"%1\",\"pcid\":\"%2\",\"sort\":%3,\"prowidth\":%4,\"proheight\":%5,"
                           "\"minpage\":%6,\"maxpage\":%7,\"defaultpage\":%8}")
                           .arg(theme.uwid, theme.proid)
                           .arg(product.shape)
                           .arg(product.Album().width())
                           .arg(product.Album().height())
                           .arg(product.min_pages)
                           .arg(product.max_pages)
                           .arg(product.default_pages);
  root.append_child("data").text().set(data.toStdString().c_str());
  for (qsizetype i = 0; i < theme.entries.size(); ++i) {
    pugi::xml_node item = root.append_child("template");
    item.append_attribute("tpid").set_value(theme.entries[i].toStdString().c_str());
    const QString name = theme.entry_names.value(i);
    if (!name.isEmpty()) item.append_attribute("tpname").set_value(name.toStdString().c_str());
  }
  return Serialize(document);
}

// One half of a spread drawing.
QImage Half(const QImage& spread, int page) {
  const int half = spread.width() / 2;
  return spread.copy(page * half, 0, half, spread.height());
}

Result<DesignFile> Jpeg(const QString& path, const QImage& picture) {
  Result<QByteArray> bytes = PreviewJpeg(picture);
  if (!bytes) return Fail(QStringLiteral("%1: %2").arg(path, bytes.error()));
  return DesignFile{path, *bytes};
}

QImage Drawn(const PageDesign& design, QSize size, int first_scene) {
  return RenderDesign(design, size, SamplePhotosFor(design, first_scene, kPreviewPhotoSide));
}

Result<DesignFile> TemplateFile(const ThemeDesign& theme, const PageDesign& design) {
  if (!IsPlainFileName(design.id))
    return Fail(QStringLiteral("the template %1 has no plain name").arg(design.id));
  // The template's preview shows it with the photos of the first page entry that uses it.
  const int entry = std::max<int>(0, int(theme.entries.indexOf(design.id)));
  Result<QByteArray> preview =
      PreviewJpeg(Drawn(design, FittedInto(design.size, kTemplatePreviewSide), FirstSceneOf(theme, entry)));
  if (!preview) return Fail(preview.error());
  const ShopProduct& product = *theme.product;
  Result<QByteArray> file =
      EncodeTemplateFile(design, *preview, product.shape, product.page_count, product.template_sign);
  if (!file) return Fail(QStringLiteral("%1: %2").arg(design.id, file.error()));
  return DesignFile{ThemeFolder(theme) + design.id + QStringLiteral(".tpt"), *file};
}

// The pictures of the preview pages, one per page in page order: the front cover first, the inner
// pages, then the back cover.
Result<std::vector<DesignFile>> MiddlePictures(const ThemeDesign& theme) {
  const QSize page = FittedInto(theme.product->page, kMiddlePageSide);
  std::vector<QImage> pages;
  QImage back;
  for (int item = 0; item < theme.entries.size(); ++item) {
    const PageDesign* design = FindTemplate(theme, theme.entries[item]);
    if (!design)
      return Fail(QStringLiteral("theme %1 names no template %2").arg(theme.uwid, theme.entries[item]));
    if (theme.product->span == TemplateSpan::Sheet) {
      // A sheet per item, in the order of the sheets.
      pages.push_back(Drawn(*design, page, FirstSceneOf(theme, item)));
      continue;
    }
    if (theme.product->span == TemplateSpan::Half) {
      // A page per item: the cover's back first, then its front.
      const QImage drawn = Drawn(*design, page, FirstSceneOf(theme, item));
      if (item == 0)
        back = drawn;
      else
        pages.push_back(drawn);
      continue;
    }
    const QImage spread = Drawn(*design, QSize(2 * page.width(), page.height()), FirstSceneOf(theme, item));
    if (item == 0) {
      back = Half(spread, kLeftPage);
      pages.push_back(Half(spread, kRightPage));
    } else {
      pages.push_back(Half(spread, kLeftPage));
      pages.push_back(Half(spread, kRightPage));
    }
  }
  if (!back.isNull()) pages.push_back(back);
  std::vector<DesignFile> files;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    Result<DesignFile> file =
        Jpeg(ThemeFolder(theme) + QStringLiteral("middle/%1.jpg").arg(i, 2, 10, QLatin1Char('0')), pages[i]);
    if (!file) return Fail(file.error());
    files.push_back(std::move(*file));
  }
  return files;
}

// The theme's front cover, drawn large and brought down to `size`, so that its fine lines stay crisp.
QImage FrontCover(const ThemeDesign& theme, QSize size) {
  constexpr int kLarge = 4;
  const QSize large = size * kLarge;
  if (theme.product->span == TemplateSpan::Sheet) {
    const PageDesign* cover = FindTemplate(theme, theme.entries.value(0));
    if (!cover) return {};
    return Drawn(*cover, large, FirstSceneOf(theme, 0))
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (theme.product->span == TemplateSpan::Half) {
    const PageDesign* front = FindTemplate(theme, theme.entries.value(1));
    if (!front) return {};
    return Drawn(*front, large, FirstSceneOf(theme, 1))
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  const PageDesign* cover = FindTemplate(theme, theme.entries.value(0));
  if (!cover) return {};
  // The cover spread is drawn whole, so its front half fills the picture.
  const QImage spread = Drawn(*cover, QSize(2 * large.width(), large.height()), FirstSceneOf(theme, 0));
  return Half(spread, kRightPage).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The theme's first inner spread with sample photos: the photo book's title spread, and in a book
// whose title spread has no left page, the spread after it.
QImage FirstSpread(const ThemeDesign& theme, QSize size) {
  if (theme.product->span == TemplateSpan::Sheet) {
    // The second sheet (a calendar's first month, the inside of a card, the back of a postcard), or
    // a one-sheet product's sheet.
    const int item = theme.entries.size() > 1 ? 1 : 0;
    const PageDesign* first = FindTemplate(theme, theme.entries.value(item));
    if (!first) return {};
    return Drawn(*first, size, FirstSceneOf(theme, item));
  }
  if (theme.product->span == TemplateSpan::Half) {
    constexpr int kFirstInnerItem = 4;
    QImage spread(size, QImage::Format_RGB32);
    QPainter painter(&spread);
    for (const int side : {kLeftPage, kRightPage}) {
      const PageDesign* half = FindTemplate(theme, theme.entries.value(kFirstInnerItem + side));
      if (!half) return {};
      painter.drawImage(
          side * (size.width() / 2), 0,
          Drawn(*half, QSize(size.width() / 2, size.height()), FirstSceneOf(theme, kFirstInnerItem + side)));
    }
    return spread;
  }
  const PageDesign* first = FindTemplate(theme, theme.entries.value(1));
  if (!first) return {};
  return Drawn(*first, size, FirstSceneOf(theme, 1));
}

using Job = std::function<Result<std::vector<DesignFile>>()>;

Result<std::vector<DesignFile>> RunJobs(const std::vector<Job>& jobs) {
  // The machine is shared with builds, and the layer stream's writer uses every core within a job.
  constexpr int kThreads = 2;
  QThreadPool pool;
  pool.setMaxThreadCount(kThreads);
  const std::vector<Result<std::vector<DesignFile>>> done =
      QtConcurrent::blockingMapped(&pool, jobs, [](const Job& job) { return job(); });
  std::vector<DesignFile> files;
  for (const Result<std::vector<DesignFile>>& result : done) {
    if (!result) return Fail(result.error());
    files.insert(files.end(), result->begin(), result->end());
  }
  return files;
}

std::vector<Job> ThemeJobs(const ThemeDesign& theme) {
  std::vector<Job> jobs;
  jobs.push_back([&theme]() -> Result<std::vector<DesignFile>> {
    std::vector<DesignFile> files{
        {ThemeFolder(theme) + QStringLiteral("theme.xml"), ThemeDescription(theme)}};
    const QImage front = FrontCover(theme, FittedInto(theme.product->page, kThemeThumbSide));
    const QImage first = FirstSpread(theme, FittedInto(theme.product->Album(), kThemePreviewSide));
    if (front.isNull() || first.isNull())
      return Fail(QStringLiteral("theme %1 has no cover or no inner spread").arg(theme.uwid));
    Result<DesignFile> thumb = Jpeg(ThemeFolder(theme) + QStringLiteral("thumb.jpg"), front);
    Result<DesignFile> preview = Jpeg(ThemeFolder(theme) + QStringLiteral("preview.jpg"), first);
    if (!thumb) return Fail(thumb.error());
    if (!preview) return Fail(preview.error());
    files.push_back(std::move(*thumb));
    files.push_back(std::move(*preview));
    return files;
  });
  jobs.push_back([&theme] { return MiddlePictures(theme); });
  for (const PageDesign& design : theme.templates) {
    jobs.push_back([&theme, &design]() -> Result<std::vector<DesignFile>> {
      Result<DesignFile> file = TemplateFile(theme, design);
      if (!file) return Fail(file.error());
      return std::vector<DesignFile>{std::move(*file)};
    });
  }
  return jobs;
}

Result<std::vector<DesignFile>> LayoutFile(const LayoutDesign& layout) {
  if (!IsPlainFileName(layout.design.id) || !IsPlainFileName(layout.subject))
    return Fail(QStringLiteral("the layout %1 has no plain name").arg(layout.design.id));
  const QString stem = QStringLiteral("materials/layout/%1/%2/%3")
                           .arg(QLatin1String(layout.product->type), layout.subject, layout.design.id);
  // The places on a white page, of the longer side of the photo book's (320 x 160): a layout over a
  // whole entry shows the fold between its pages.
  QImage picture =
      RenderDesign(layout.design, FittedInto(layout.design.size, kBackgroundPreviewBox.width()), {});
  if (layout.product->span == TemplateSpan::Entry) {
    QPainter painter(&picture);
    painter.fillRect(QRect(picture.width() / 2, 0, 1, picture.height()), QColor(kLayoutFold));
  }
  Result<QByteArray> preview = PreviewJpeg(picture);
  if (!preview) return Fail(preview.error());
  Result<QByteArray> file = EncodeLayoutFile(layout.design, *preview, ShapeCodeOf(layout.design.size));
  if (!file) return Fail(QStringLiteral("%1: %2").arg(layout.design.id, file.error()));
  return std::vector<DesignFile>{{stem + QStringLiteral(".lyt"), *file},
                                 {stem + QStringLiteral(".jpg"), *preview}};
}

}  // namespace

int FirstSceneOf(const ThemeDesign& theme, int entry) {
  // Each entry begins three scenes on, so that neighbouring spreads do not show the same photos.
  constexpr int kScenesPerEntry = 3;
  return theme.first_scene + kScenesPerEntry * entry;
}

Result<std::vector<DesignFile>> ThemeFiles(const ThemeDesign& theme) {
  if (!IsPlainFileName(theme.uwid))
    return Fail(QStringLiteral("the theme %1 has no plain name").arg(theme.uwid));
  return RunJobs(ThemeJobs(theme));
}

Result<std::vector<DesignFile>> ThemeAndLayoutFiles() {
  // The themes are made and drawn a product family at a time, and each family's designs go before the
  // next is made: the large sheets' and calendars' layer pictures would not fit in memory all at once
  // beside a build.
  using Family = Result<std::vector<ThemeDesign>> (*)(MaterialShelf&);
  constexpr Family kFamilies[] = {PhotoBookThemes, BookVariantThemes, CalendarThemes, SheetThemes};
  MaterialShelf shelf;
  std::vector<DesignFile> files;
  for (const Family make : kFamilies) {
    const Result<std::vector<ThemeDesign>> themes = make(shelf);
    if (!themes) return Fail(themes.error());
    std::vector<Job> jobs;
    for (const ThemeDesign& theme : *themes) {
      if (!IsPlainFileName(theme.uwid))
        return Fail(QStringLiteral("the theme %1 has no plain name").arg(theme.uwid));
      for (Job& job : ThemeJobs(theme)) jobs.push_back(std::move(job));
    }
    Result<std::vector<DesignFile>> drawn = RunJobs(jobs);
    if (!drawn) return drawn;
    files.insert(files.end(), std::make_move_iterator(drawn->begin()), std::make_move_iterator(drawn->end()));
  }
  const std::vector<LayoutDesign> layouts = AllLayouts();
  std::vector<Job> jobs;
  for (const LayoutDesign& layout : layouts) jobs.push_back([&layout] { return LayoutFile(layout); });
  Result<std::vector<DesignFile>> drawn = RunJobs(jobs);
  if (!drawn) return drawn;
  files.insert(files.end(), std::make_move_iterator(drawn->begin()), std::make_move_iterator(drawn->end()));
  return files;
}
