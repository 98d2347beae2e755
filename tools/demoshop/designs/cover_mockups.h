// The cover mock-ups installed with the program (Data/Thumb/<n>.abt): for each group of page shapes
// a hardcover book lying on a desk, drawn by code, on which the program lays the cover of a finished
// photo book. Each is a layer stream (docs/formats.md, "Cover mock-ups"): object 0 the desk with the
// book's shadow and edges, which gives the mock-up's size; an object named "FRONT" whose rectangle is
// the front cover's face, with the proportions of a half cover of the group's books; and an object
// named "SHADE" over it, the light and the hinge that lie over any cover.
#pragma once

#include "design_folder.h"

#include "platform/result.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

// The names of the mock-up's objects, as their texts (the program compares them in any letter case).
inline constexpr char kMockupBaseName[] = "BOOK";
inline constexpr char kMockupFrontName[] = "FRONT";
inline constexpr char kMockupShadeName[] = "SHADE";

// The size of every mock-up, and so of the picture that the program makes from it.
inline constexpr QSize kMockupSize{960, 720};

struct CoverMockup {
  QString file_name;        // "0.abt" ...
  double face_ratio = 1.0;  // width over height of the front face
  QImage base;              // opaque
  QRect front;              // the front face
  QImage shade;             // premultiplied ARGB of the front face's size
};

// The five mock-ups of the photo book's shape groups: 0.abt wide, 1.abt square, 2.abt, 5.abt and
// 6.abt tall.
std::vector<CoverMockup> CoverMockups();

// A mock-up as its layer stream.
[[nodiscard]] Result<QByteArray> EncodeCoverMockup(const CoverMockup& mockup);

// Every mock-up file, named as the program finds it in Data/Thumb.
[[nodiscard]] Result<std::vector<DesignFile>> CoverMockupFiles();
