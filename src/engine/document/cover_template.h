// The cover templates of the program folder (Data/Thumb): layered pictures of a book whose base layer
// gives the mock-up's size and whose layers named "FRONT" or "BACK" (any case) take the cover's faces,
// and the calendars' mock-ups, whose layers named "PICTURE" take the sheet. The books' cover mock-ups
// and the calendars' load them here; the books stand a plain white template in for a missing one.
#pragma once

#include "platform/result.h"

#include <QSize>
#include <QString>

#include <cstdint>

class PageSurface;

// The installed cover template of that name below app_folder ("data\Thumb\" + name); a failure when
// it is missing, unreadable or empty.
Result<void> LoadCoverTemplate(const QString& app_folder, const QString& name, PageSurface& mockup);

// A white template a little larger than one cover face, the face as its one "FRONT" placeholder. A
// mock-up that runs its cover run_over pixels past each placeholder gets the placeholder that much
// smaller, so that the face it draws keeps its white around it.
void MakePlainCoverTemplate(QSize face, PageSurface& mockup, int run_over = 0);

// Whether a layer's name makes it a placeholder of the front or of the back cover.
bool IsFrontPlaceholder(const QString& layer_name);
bool IsBackPlaceholder(const QString& layer_name);
// Whether a layer's name makes it the place of a calendar's sheet in its mock-up.
bool IsPicturePlaceholder(const QString& layer_name);
