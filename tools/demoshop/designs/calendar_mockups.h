// The calendar mock-ups installed with the program (Data/Thumb): the desk calendar standing on a desk
// on its easel, and the wall calendar hung on a nail by the hanger of its wire binding, drawn by code
// as the cover mock-ups are. The program lays a month's sheet into each to show it as it will stand.
// Each is a layer stream (docs/formats.md, "Cover mock-ups"): object 0 the scene, which gives the
// mock-up's size; an object named "PICTURE" whose rectangle is the sheet's face; above it the scene
// again round the face, so that the sheet's bleed stays hidden, the light over the sheet, and the
// wire binding with the holes it runs through.
#pragma once

#include "design_folder.h"

#include "platform/result.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

// The names of the mock-ups' objects, as their texts (the program compares them in any letter case).
inline constexpr char kCalendarPictureName[] = "PICTURE";
inline constexpr char kCalendarSurroundName[] = "SURROUND";
inline constexpr char kCalendarShadeName[] = "SHADE";
inline constexpr char kCalendarBindingName[] = "BINDING";

// How far round the sheet's face the scene is laid again over the sheet: more than any bleed the
// program gives the sheet at the mock-ups' size.
inline constexpr int kCalendarSurround = 28;

struct CalendarMockup {
  QString file_name;  // "c0.abt" ...
  QString base_name;  // the text of object 0: "DESK" or "WALL"
  QImage base;        // opaque, the whole scene
  QRect face;         // the sheet's face, where "PICTURE" lies
  QImage shade;       // premultiplied ARGB of the face's size
  QImage binding;     // premultiplied ARGB
  QRect binding_rect;
};

// The five mock-ups: c0.abt and c1.abt the desk calendar of shapes 0 and 2, c2_0.abt and c2_1.abt the
// wall calendar of shape 0 (its even and its odd months), c3.abt the wall calendar of shape 2.
std::vector<CalendarMockup> CalendarMockups();

// A mock-up as its layer stream.
[[nodiscard]] Result<QByteArray> EncodeCalendarMockup(const CalendarMockup& mockup);

// Every calendar mock-up file, named as the program finds it in Data/Thumb.
[[nodiscard]] Result<std::vector<DesignFile>> CalendarMockupFiles();
