// Why a photo cannot be used as it is: the one reason that the photo lists, the imports, the automatic
// fill and the print order give the customer (engine/document/photo_problems.h holds its words). Found
// on the bytes without decoding a pixel where that can tell, so that an import of many photos stays
// quick; a decode that fails where nothing was found is damaged data.
#pragma once

#include "platform/read_gate.h"

#include <QByteArray>
#include <QString>

class DecodeBudget;
class DecodeStop;

enum class PictureProblem {
  kNone,
  kMissing,      // the file is not there, or cannot be read
  kNotAPicture,  // no picture of a type the program reads, or damaged data
  kCutShort,     // the data ends before the picture does (a copy or a download broken off)
  kTooLarge,     // more pixels than the program decodes, even at the smallest JPEG scale
};

// The problem of a photo file that the read gate refused: too large past its limit, else missing
// (not there, or nothing that can be read).
PictureProblem ProblemOfRefusal(ReadRefusal refusal);
// What the bytes show: the type and the header, the pixel limit, whether the bytes can hold the pixels
// the header declares, and for a JPEG whether libjpeg's working memory holds its coefficients and
// whether its data reaches its end marker (where that marker alone is missing, whether it decodes
// whole at the smallest scale). kNone when nothing is found (a decode can still fail on damaged data).
PictureProblem FindPictureProblem(const QByteArray& bytes);
// The same for a file, read whole through the read gate; kMissing when it cannot be read, kTooLarge
// when it is past the photo's limit of bytes.
PictureProblem FindPictureFileProblem(const QString& path);
// What a failed decode of these bytes tells: the problem they show, else for a JPEG what a decode at
// its smallest scale tells (a scan that stops at the end marker is cut short, a file past libjpeg's
// working memory too large), else kNotAPicture. On a worker thread, each decode it runs holds its
// memory from the budget (DecodeOptions::budget); when the stop is called while it waits for that or
// while it decodes, what it answers tells nothing and is for the caller to drop.
PictureProblem ProblemOfFailedDecode(const QByteArray& bytes, DecodeBudget* budget = nullptr,
                                     const DecodeStop* stop = nullptr);
// Whether a file reads as a picture with its pixels decoded (a JPEG at its smallest scale): kNone, or
// the problem. It decodes, so it is for one photo that failed, not for a whole import; on a worker
// thread, within the budget.
PictureProblem CheckPictureFile(const QString& path, DecodeBudget* budget = nullptr);
