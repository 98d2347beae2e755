// The numeric codes that callers hand to the page surface and the imaging operations (file types,
// picture formats, filters, blend operations, pen and brush styles, vector kinds), each given a name
// once so that every caller and the compositor read the same table.
#pragma once

// File types, by the codes that the program's extension table gives (TIF 1, GIF 2, JPG 3, BMP 5, PNG 8);
// the layer stream is loaded from memory with its own code.
enum PictureFileType : int {
  kFileTypeUnknown = -1,
  kFileTypeTiff = 1,
  kFileTypeGif = 2,
  kFileTypeJpeg = 3,
  kFileTypeBmp = 5,
  kFileTypePng = 8,
  kFileTypeLayerStream = 26,
};

// A new blank picture's format: 24 bits per pixel is the only one the program asks for.
inline constexpr int kPictureFormat24Bit = 5;

// Resampling filters of a surface object. Every value but "none" resamples smoothly (area averaging
// when shrinking, bicubic when enlarging); "none" keeps the nearest pixel.
enum ResampleFilter : int {
  kFilterNone = 0,
  kFilterSmooth = 7,
  kFilterThumbnail = 9,
  kFilterPreview = 11,
};

// How an object or a vector object is laid over what lies beneath it.
enum BlendOperation : int {
  kBlendNormal = 0,
  kBlendShade = 3,     // darkens what lies beneath by half towards the object's colour
  kBlendBehind = 9,    // drawn beneath the page's pictures (a paper area around a picture)
  kBlendReveal = 14,   // takes back the shading of earlier vector objects inside it
  kBlendOverlay = 15,  // contrast blend of the picture with what lies beneath
};

// Vector object kinds ("KIND").
enum VectorKind : int {
  kVectorLine = 1,
  kVectorBox = 2,
  kVectorPicture = 5,
  kVectorTextBox = 6,
};

// Pen styles ("PENSTYLE").
enum PenStyleCode : int {
  kPenSolid = 0,
  kPenDash = 1,
  kPenDot = 2,
  kPenDashDot = 3,
  kPenDashDotDot = 4,
  kPenNone = 5,
  kPenInsideFrame = 6,  // solid, drawn inside the rectangle
};

// Brush styles ("BRUSHSTYLE").
enum BrushStyleCode : int {
  kBrushSolid = 0,
  kBrushNone = 1,
};

// Text alignment in a text box ("TEXTALIGN").
enum TextAlignCode : int {
  kTextAlignLeft = 0,
  kTextAlignRight = 1,
  kTextAlignCentre = 2,
};

// Object drawing modes ("mode" of a picture object): the layer model passes 9 for text layers.
inline constexpr int kModeNormal = 0;
inline constexpr int kModeText = 9;

// Transparency runs from 0 (invisible) to 255 (opaque).
inline constexpr int kOpaque = 255;
