// The output pictures of the book variants: the album mock-up that the album, the magazine and the
// mini album share (their cover spread's halves laid into the photo book's cover templates 0.abt,
// 1.abt and 2.abt, running 0.8 cm past each placeholder), and the note book's spread picture (a
// spread with its wire binding on the fold, at its own size or fitted into 140 x 140 on white).
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

struct AppState;
class ProductDocument;

// The album mock-up of the cover page file fname in a view: 0 the front, 1 the back (the halves
// exchanged and mirrored, the whole mirrored), 2 the front at 140 x 140; any other view draws the
// template alone. JPEG bytes of the quality factor.
Result<QByteArray> AlbumCoverMockup(const ProductDocument& work, const AppState& state, const QString& fname,
                                    std::int32_t cover_type, bool black_background, std::int32_t quality);

// The cover template of the album mock-up for a page shape; "" for a shape without one.
QString AlbumCoverTemplateName(std::int32_t shape);

// The note book's picture of the spread in page file fname: the binding stands centred on the fold
// (pageWidth), as tall as the page; thumb_type 0 keeps the spread's size, any other fits it into
// 140 x 140 on white. JPEG bytes of the quality factor.
Result<QByteArray> NoteBookSpreadPicture(const ProductDocument& work, const QString& fname,
                                         std::int32_t thumb_type, std::int32_t quality);
