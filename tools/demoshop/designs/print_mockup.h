// The print mock-up installed with the program (Data/Thumb/P0.abt): a photo print lying on a linen
// desk over two others, drawn by code as the cover mock-ups are. The program lays the first photo of
// a print order into it for the order's thumbnail. A layer stream (docs/formats.md, "Cover
// mock-ups"): object 0 the desk with the prints beneath and the top print's white paper, which gives
// the mock-up's size; object 1, "PICTURE", the photo's place on the top print, in the proportions of
// a 6-inch print lying; object 2, "SHADE", the print's sheen over it.
#pragma once

#include "design_folder.h"

#include "platform/result.h"

#include <QImage>
#include <QRect>

inline constexpr char kPrintMockupFile[] = "P0.abt";
inline constexpr char kPrintMockupBaseName[] = "DESK";
inline constexpr char kPrintMockupPictureName[] = "PICTURE";
inline constexpr char kPrintMockupShadeName[] = "SHADE";

struct PrintMockup {
  QImage base;   // opaque
  QRect photo;   // where "PICTURE" lies
  QImage shade;  // premultiplied ARGB of the photo's size
};

PrintMockup DrawPrintMockup();
[[nodiscard]] Result<QByteArray> EncodePrintMockup(const PrintMockup& mockup);
// The mock-up file, named as the program finds it in Data/Thumb.
[[nodiscard]] Result<DesignFile> PrintMockupFile();
