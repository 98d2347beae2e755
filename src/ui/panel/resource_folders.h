// Where the lower panel's resource tabs find their files in the program folder's Data tree, as the
// download jobs write them (one sub-folder per category), and what a resource file shows as its
// thumbnail: the preview block that every design file carries.
#pragma once

#include "engine/core/app_state.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// A resource kind's folder of categories, its file extension, and for adornments the source folder
// ("CommonRes" or the work's product type) between them.
struct ResourceFolder {
  QString root;       // stored form under the program folder, such as "Data\Border"
  QString extension;  // ".frm", without regard to case
};
// Backgrounds and layouts are kept per product: Data\Background\<ProType>\<ProID> of the open work.
// Without a work, or for a product whose type or id is no plain name, the root is empty and lists
// nothing.
ResourceFolder BackgroundFolder(const AppState& state);
ResourceFolder AdornmentFolder(const QString& source);  // Data\Resource\<source>
ResourceFolder BorderFolder();
ResourceFolder MaskFolder();
ResourceFolder LayoutFolder(const AppState& state);  // Data\Layout\<ProType>\<ProID>
inline constexpr char kCommonResources[] = "CommonRes";

// The categories (sub-folders) in the order the file system lists them; empty when the folder is
// missing or the root is empty. Only plain names are listed.
QStringList ResourceCategories(const AppState& state, const ResourceFolder& folder);
// The files of one category with the kind's extension, in name order; full real paths.
QStringList ResourceFiles(const AppState& state, const ResourceFolder& folder, const QString& category);
// The user's own page templates of a work (Data\MyTemplate\<type>\<work>\*.pag), in name order.
QStringList OwnTemplateFiles(const AppState& state, const QString& pro_type, const QString& work_name);
// The font preview of an offered font (data\fonts\<name>.jpg); empty for a name that is no plain file name.
QString FontPreviewPath(const AppState& state, const QString& font);

// The thumbnail of a resource file: its "PRE" block decoded to fit the box; null when it has none.
QImage ResourcePreview(const QString& path, QSize box);
// The category to select: the one named (without regard to case), else the first; -1 for none.
int CategoryToSelect(const QStringList& categories, const QString& wanted);
