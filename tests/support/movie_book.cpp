/*
 * Draws a test book's pages, saves them as JPEGs and lists them in page order in an XML
 * description; a second book goes over the pixel limit and a small program folder stands apart.
 * Both book writers build the description from the names they wrote. Failed writes are only gtest
 * expectations, so a path is returned even then.
 */
#include "movie_book.h"

#include "drawn_photos.h"
#include "imaging/jpeg_codec.h"
#include "imaging/page_flip.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

// Hues step by 47 degrees and wrap: page 1 has 47, page 8 has 376 % 360 = 16. As 47 and 360 share
// no factor, no hue repeats within 360 pages. Covers are filled with another colour, so this one
// identifies inner pages only.
QColor BookPageColour(int k) { return QColor::fromHsv((k * 47) % 360, 90, 235); }

QImage DrawnBookPage(QSize size, int k, int pages) {
  QImage page(size, QImage::Format_RGB32);
  const bool cover = k == 0 || k == pages - 1;
  page.fill(cover ? QColor(0x1F, 0x4E, 0x5A) : BookPageColour(k));
  QPainter painter(&page);
  painter.setRenderHint(QPainter::Antialiasing);
  // For 300 x 400 the margin is 30, the photo is 240 x 240 and the caption's box starts at 269 +
  // 15 = 284.
  const int margin = size.width() / 10;
  const QRect photo(margin, margin, size.width() - 2 * margin, size.height() * 6 / 10);
  painter.drawImage(photo, DrawnScene(photo.size(), (k * 53) % 360));
  painter.setPen(cover ? QColor(0xF6, 0xF6, 0xF4) : QColor(0x22, 0x25, 0x2A));
  QFont font = painter.font();
  font.setPixelSize(std::max(8, size.height() / 12));
  painter.setFont(font);
  const QString caption = k == 0           ? QStringLiteral("Front")
                          : k == pages - 1 ? QStringLiteral("Back")
                                           : QString::number(k);
  painter.drawText(
      QRect(0, photo.bottom() + margin / 2, size.width(), size.height() - photo.bottom() - margin),
      Qt::AlignHCenter | Qt::AlignTop, caption);
  return page;
}

QByteArray BookDescription(const QStringList& page_files, QSize page_size) {
  QByteArray xml = "<PageflipDataSet><Settings ";
  // The default QSize() is empty, which leaves both attributes out.
  if (!page_size.isEmpty())
    xml += "PageWidth=\"" + QByteArray::number(page_size.width()) + "\" PageHeight=\"" +
           QByteArray::number(page_size.height()) + "\" ";
  xml += "AutoSize=\"true\" BackgroundColour=\"0XFFFFFF\"/><PageOrder>";
  for (const QString& file : page_files)
    xml += "<PageData PageFile=\"" + file.toUtf8() + "\" TearOff=\"false\"/>";
  xml += "</PageOrder></PageflipDataSet>";
  return xml;
}

QString WriteBook(const QString& root, int pages, QSize page_size) {
  QStringList files;
  QDir().mkpath(root + QStringLiteral("/Photo"));
  for (int k = 0; k < pages; ++k) {
    // Numbers are hexadecimal and start at 1: k = 9 gives tpA.tmp, k = 15 gives tp10.tmp.
    const QString name = QStringLiteral("Photo/tp%1.tmp").arg(QString::number(k + 1, 16).toUpper());
    const Result<void> written =
        WriteJpegFile(root + QLatin1Char('/') + name, DrawnBookPage(page_size, k, pages), JpegForQuality(92));
    EXPECT_OK(written);
    files.append(name);
  }
  const QString description = root + QStringLiteral("/Photo/pagedata.xml");
  QFile file(description);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(BookDescription(files, page_size));
  return description;
}

QString WriteTooLargeBook(const QString& root) {
  // One bit per pixel keeps 90 million pixels at about 11 MB in memory.
  QImage plain(10000, 9000, QImage::Format_Mono);
  plain.fill(0);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(plain.save(&buffer, "PNG"));
  const std::int64_t pixels = std::int64_t(plain.width()) * plain.height();
  QStringList files;
  QDir().mkpath(root + QStringLiteral("/Photo"));
  // `held` is the total before this file, so the loop ends with the total above the limit: a limit
  // of 200 million would take three files, 270 million.
  for (std::int64_t held = 0; held <= kMaxMovieDecodingPixels; held += pixels) {
    const QString name = QStringLiteral("Photo/plain%1.png").arg(files.size());
    QFile file(root + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(png) == png.size());
    files.append(name);
  }
  const QString description = root + QStringLiteral("/Photo/pagedata.xml");
  QFile file(description);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(BookDescription(files, QSize(900, 810)));
  return description;
}

void WriteProgramFolder(const QString& folder, int number, const QString& text) {
  QDir().mkpath(folder);
  QFile program(folder + QStringLiteral("/Velloran"));
  EXPECT_TRUE(program.open(QIODevice::WriteOnly) && program.write("the main program") > 0);
  QByteArray lines;
  // Line n holds text n, so the lines before `number` stay blank: 3 gives two empty lines, then
  // the text.
  for (int n = 1; n <= number; ++n) lines += (n == number ? text.toUtf8() : QByteArray()) + "\r\n";
  QFile language(folder + QStringLiteral("/Language.txt"));
  EXPECT_TRUE(language.open(QIODevice::WriteOnly) && language.write(lines) == lines.size());
}
