// What the designs tests share: the design folder that the build wrote, listed as the shop lists
// it, and the pictures of its files decoded as the programs decode them.
#pragma once

#include "themes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

// The folder that the build writes (build/demoshop/designs).
QString BuiltDesignFolder();
// A theme's folder in it: themes/<product type>/<uwid>.
QString BuiltThemeFolder(const ThemeDesign& theme);
// The themes that make draws; none, with a failure, when it fails.
std::vector<ThemeDesign> MadeThemes(Result<std::vector<ThemeDesign>> (*make)(MaterialShelf&));

// A material file found at materials/<kind>/<subject>/<id>.<ext>, a layout at
// materials/layout/<product type>/<subject>/<id>.lyt.
struct FoundMaterial {
  QString kind;
  QString product;  // layouts: the product type whose pages it fits, the folder above its subject
  QString subject;
  QString id;
  QString path;  // the design file
  QString preview_path;
};

// Every design file below the folder's materials, in name order (kinds, layouts' products, subjects,
// items).
std::vector<FoundMaterial> FindMaterials(const QString& folder);

// Every file below a folder, relative to it, in name order.
QStringList FilesBelow(const QString& folder);

// A picture block decoded by the programs' decoder; the colour plane, or a null picture.
QImage DecodedColour(const QByteArray& bytes);
// A grey picture block (opacity or mask) as its grey levels.
QImage DecodedGrey(const QByteArray& bytes);
