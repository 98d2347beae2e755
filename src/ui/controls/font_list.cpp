/*
 * Splits font family names into offered and excluded ones and draws a small JPEG for the offered
 * ones. InitFontArray walks the names from last to first, fills the two name lists in the shared
 * AppState, and passes each name that IsExcludedFont lets through to MakeFontPreview. That
 * function draws and encodes in memory, then hands the bytes to WriteFileSafely; a picture already
 * on disk is kept, so later runs have little to do. BuildFontLists makes the same split without
 * touching the state or the disk.
 */
#include "ui/controls/font_list.h"

#include "engine/core/app_state.h"
#include "engine/core/numbers.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace {
// Matched at the start of the name. The trailing blanks count: "Adobe " does not catch a family
// named just "Adobe", while "Myriad Pro" also catches "Myriad Pro Cond".
constexpr const char* kExcludedPrefixes[] = {"@", "Kozuka ", "Adobe ", "Myriad Pro", "Minion Pro"};
// Compared as whole strings, so "Courier" leaves "Courier New" on offer. The two blanks in
// "Sanskrit  Roman" are part of the name to match.
constexpr const char* kExcludedNames[] = {"標楷體",
                                          "微軟正黑體 Bold",
                                          "Small Fonts",
                                          "MS Sans Serif",
                                          "MS Serif",
                                          "Courier",
                                          "Script",
                                          "Roman",
                                          "Modern",
                                          "Fixedsys",
                                          "Terminal",
                                          "System",
                                          "Brush Script Std",
                                          "Chaparral Pro",
                                          "Charlemagne Std",
                                          "Cooper Std Black",
                                          "Giddyup Std",
                                          "Hobo Std",
                                          "Letter Gothic Std",
                                          "Lithos Pro Regular",
                                          "Mesquite Std",
                                          "Nueva Std Cond",
                                          "OCR A Std",
                                          "Orator Std",
                                          "Poplar Std",
                                          "Prestige Elite Std",
                                          "Rosewood Std Regular",
                                          "Stencil Std",
                                          "Tekton Pro Cond",
                                          "Tekton Pro Ext",
                                          "Tekton Pro",
                                          "Trajan Pro",
                                          "Abscissa Bold Italic",
                                          "Anigma Scrawl 4 BRK",
                                          "Bad Films",
                                          "Beautiful Caps ES",
                                          "Beautiful ES",
                                          "Berlin Sans FB Demi",
                                          "Brush Script MT",
                                          "Catwalk",
                                          "Chancery Cursive",
                                          "Comic Book Commando Bold",
                                          "Dark Garden (cTorvanek)",
                                          "Duke",
                                          "fab Chiocciole",
                                          "FeltMark",
                                          "Gastada",
                                          "Goffik-Outline",
                                          "Harlow Solid Italic",
                                          "Katana Italic",
                                          "LDS Script",
                                          "Magneto",
                                          "Monotype Corsiva",
                                          "NoodleScript",
                                          "Old Republic BoldItalic",
                                          "Royal Acidbath Outline",
                                          "Royal Acidbath",
                                          "Sanskrit  Roman",
                                          "SF Movie Poster Bold",
                                          "SF Movie Poster Condensed Bold",
                                          "SF Scribbled Sans Bold",
                                          "SF Scribbled Sans SC Bold",
                                          "SNC Script",
                                          "TypeWrong",
                                          "Vivaldi",
                                          "Witched",
                                          "Aharoni",
                                          "Birch Std",
                                          "Blackoak Std"};
constexpr int kFirstPreviewSize = 17;  // lowered by one before the first try
// Half of the picture's height of 60: the name's text box ends here, and the sample's box starts
// two pixels lower.
constexpr int kMiddleLine = 30;
constexpr int kSampleTop = 32;
}  // namespace

bool IsExcludedFont(const QString& name) {
  for (const char* prefix : kExcludedPrefixes)
    if (name.startsWith(QString::fromUtf8(prefix))) return true;
  for (const char* excluded : kExcludedNames)
    if (name == QString::fromUtf8(excluded)) return true;
  return false;
}

FontLists BuildFontLists(const QStringList& system_fonts) {
  FontLists lists;
  // The test reads a before lowering it, so the body sees the last index down to 0, and an empty
  // list skips the loop. A, B, C comes out as C, B, A.
  for (qsizetype a = system_fonts.size(); a-- > 0;) {
    lists.screen.append(system_fonts[a]);
    if (!IsExcludedFont(system_fonts[a])) lists.filtered.append(system_fonts[a]);
  }
  return lists;
}

QString FontPreviewPath(const QString& folder, const QString& font_name) {
  return folder + QLatin1Char('/') + font_name + QStringLiteral(".jpg");
}

Result<void> MakeFontPreview(const QString& folder, const QString& font_name) {
  // The name goes into the path unchanged, so it is checked before the path is built. A refused
  // name counts as success, and InitFontArray logs nothing for it.
  if (!IsPlainFileName(font_name + QStringLiteral(".jpg"))) return Ok();
  const QString path = FontPreviewPath(folder, font_name);
  // Only the file's presence is tested. A change to the sample, the sizes or the quality does not
  // reach pictures already on disk until they are deleted.
  if (QFileInfo::exists(path)) return Ok();
  QImage picture(kFontPreviewWidth, kFontPreviewHeight, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QFont font(font_name);
  int size = kFirstPreviewSize;
  int w = 0, h = 0;
  // The largest size below 17 at which the name fits the upper half.
  do {
    // Sizes run from 16 down to 1, and size 1 is accepted even if the name is still too wide,
    // because a point size must stay above zero. Half-even rounding gives one pixel of slack: a
    // height of 31 yields -0.5, which rounds to 0 and passes, while 32 yields -1 and tries the
    // next size. Likewise a width of 181 passes and 182 does not.
    --size;
    font.setPointSize(size);
    const QFontMetrics metrics(font);
    h = metrics.height();
    w = metrics.horizontalAdvance(font_name);
  } while (size > 1 &&
           (RoundHalfEven((kMiddleLine - h) / 2.0) < 0 || RoundHalfEven((kFontPreviewWidth - w) / 2.0) < 0));
  {
    // The enclosing block ends the painter before the writer reads the picture.
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics metrics(font);
    // drawText takes the baseline, not the top, hence the added ascent. With a height of 24 and an
    // ascent of 19 the box spans 6 to 30 and the baseline is 25.
    p.drawText(int(RoundHalfEven((kFontPreviewWidth - w) / 2.0)), kMiddleLine - h + metrics.ascent(),
               font_name);
    // The sample is drawn at the size found for the name; its own width is used only to centre it.
    const int w2 = metrics.horizontalAdvance(kFontPreviewSample);
    p.drawText(int(RoundHalfEven((kFontPreviewWidth - w2) / 2.0)), kSampleTop + metrics.ascent(),
               kFontPreviewSample);
  }
  // Encoding goes to memory first, so a failed encoding returns before a file exists. A broken
  // file left behind would pass the presence test above and never be replaced.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(kFontPreviewQuality);
  if (!writer.write(picture)) return Fail(QStringLiteral("cannot encode the preview of %1").arg(font_name));
  return WriteFileSafely(path, bytes);
}

Result<void> InitFontArray(AppState& state, const std::function<void(int)>& progress) {
  return InitFontArray(state, QFontDatabase::families(), progress);
}

Result<void> InitFontArray(AppState& state, const QStringList& system_fonts,
                           const std::function<void(int)>& progress) {
  const QString folder = ResolveIn(state.AppFolder, QStringLiteral("data\\fonts"));
  // mkpath also succeeds when the folder is already there. It runs before the lists are cleared,
  // so a failure leaves the state's earlier names in place.
  if (!QDir().mkpath(folder)) return Fail(QStringLiteral("cannot make the folder %1").arg(folder));
  const qsizetype n = system_fonts.size();
  state.ScreenFontNames.clear();
  state.FilteredFontNames.clear();
  // Counting from 1 makes n - k run from the last font to the first and lets the progress end at
  // exactly 100: four fonts report 25, 50, 75, 100. With no fonts the loop is skipped, so nothing
  // is divided by zero and progress is not called.
  for (qsizetype k = 1; k <= n; ++k) {
    const QString& font = system_fonts[n - k];
    if (!IsExcludedFont(font)) {
      state.FilteredFontNames.append(font);
      // One font's preview failing must not end the start: it goes without one, as at every start.
      if (auto made = MakeFontPreview(folder, font); !made) qWarning("%s", qPrintable(made.error()));
    }
    state.ScreenFontNames.append(font);
    if (progress) progress(int(RoundHalfEven(double(k) / double(n) * 100.0)));
  }
  return Ok();
}
