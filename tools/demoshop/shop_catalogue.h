// What the demo shop offers, read from its design folder: the theme lists, a theme's template set
// and preview pictures, and the subjects of each kind of material. The folder's layout is told in
// docs/formats.md ("Demo shop design folder"); the answers are the XML documents that the programs
// read.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

class ShopCatalogue {
 public:
  explicit ShopCatalogue(QString designs_folder);

  // The server-relative prefix under which the design folder's files are served.
  static QString FilePrefix() { return QStringLiteral("designs/"); }

  // "ArrayOfTemplate": one "Template" element per theme of the product type.
  QByteArray ThemeList(const QString& protype) const;
  // "ProTemplate": the theme's geometry, its templates in page-side order and its description.
  // The uwid is matched without regard to letter case, since the programs send it lower-cased.
  [[nodiscard]] Result<QByteArray> TemplateSet(const QString& protype, const QString& uwid) const;
  // "middlepic": the theme's page pictures in page order.
  [[nodiscard]] Result<QByteArray> MiddlePictures(const QString& protype, const QString& uwid) const;
  // The subjects of one kind of material ("GetBackground", "GetAccessorize", "GetLayout",
  // "GetBorder", "GetMask"), each with its items. Layouts fit one product's pages, so they are
  // listed for the product type that the request names, and none for a type that has none.
  [[nodiscard]] Result<QByteArray> Subjects(const QString& method, const QString& protype = {}) const;

 private:
  QString ThemeFolder(const QString& protype, const QString& uwid) const;

  QString folder_;
};
