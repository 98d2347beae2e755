// The page-flip movie description (PageflipDataSet): the document that the e-album player and the
// screen saver's movie read beside one picture per movie page. The settings' names, order and values
// are fixed by those players; the page size follows the product's proportions by a table per class.
#pragma once

#include "engine/core/product_tables.h"
#include "platform/result.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Which member asks: the two that make pictures (base 450), or the one over ready files (base 500).
enum class MoviePictures { Made, GivenFiles };

// The movie page size of a product class for an album of width x height and a page shape; no size
// (the attributes are left out) where the class has no rule for the shape. Fails where the rule
// would divide by zero (an album height of 0, or a width of 0 where the rule divides by the
// proportion).
[[nodiscard]] Result<std::optional<QSize>> MoviePageSize(ProductClass product, MoviePictures pictures,
                                                         int album_width, int album_height, int shape);

// The description's text: the settings with the page size (when given), then one PageData per page
// file, in turning order.
QByteArray PageFlipDescription(const std::optional<QSize>& page_size, const QStringList& page_files);
