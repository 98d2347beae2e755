// Template sets as the resource store keeps them, for the tests of the template lists: a small template
// file with a preview, and a template index naming its templates.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

inline QByteArray SmallJpeg() {
  QImage picture(24, 12, QImage::Format_RGB32);
  picture.fill(QColor(200, 180, 150));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPG");
  return bytes;
}

// A template file with a preview block, laid out by its byte table.
inline QByteArray TemplateFile(const char* sign, std::int32_t version) {
  const QByteArray preview = SmallJpeg();
  QByteArray bytes(80, '\0');
  bytes.replace(0, 4, sign);
  const auto put = [&](int offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
  };
  put(40, version);
  put(76, std::int32_t(preview.size()));
  bytes += preview;
  bytes += QByteArray(4, '\0');
  return bytes;
}

inline QString IndexXml(const QStringList& ids) {
  QString items;
  for (const QString& id : ids) items += QStringLiteral("<TpItem tpid=\"%1\" tpname=\"x\"/>").arg(id);
  return QStringLiteral(
             "<ProTemplate><info caption=\"Spring Garden\"/><templates>%1</templates></ProTemplate>")
      .arg(items);
}
