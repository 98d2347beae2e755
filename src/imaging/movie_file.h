// The movie file: one block container (platform/block_container) holding a page-flip description
// (pagedata.xml) and every picture it names, each under its relative name. The same container can be
// appended to a program file, followed by a trailer at the file's very end: the magic
// kEmbeddedMovieMagic and the container's length as a 64-bit little-endian number. A movie is read
// from any of the three forms here, over the description's reading in page_flip.
#pragma once

#include "imaging/page_flip.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

inline constexpr char kEmbeddedMovieMagic[] = "VLRNMOV1";  // eight bytes, no terminator stored
inline constexpr int kEmbeddedMovieTrailerSize = 16;

struct MovieFileEntry {
  QString name;  // relative, '/' between folders; "pagedata.xml" for the description
  QByteArray bytes;
};

// The container of a description file and the pictures it names (resolved as the player resolves
// them), or a failure when one is missing or outside the description's root.
Result<QByteArray> BuildMovieFile(const QString& description_path);
// The entries of a container, every length and count checked.
Result<std::vector<MovieFileEntry>> ReadMovieFile(QByteArrayView bytes);
// True when the bytes begin as a movie file does.
bool IsMovieFile(QByteArrayView head);
// The movie a container holds: its description read with its pictures taken from the container.
Result<PageFlipMovie> ReadMovieFileMovie(QByteArrayView bytes);
// The name a container keeps its description under.
inline constexpr char kMovieDescriptionName[] = "pagedata.xml";

// The trailer that follows an appended container of `length` bytes.
QByteArray EmbeddedMovieTrailer(std::int64_t length);
// Where an appended container lies in a program file: nothing when the file ends without a trailer,
// a failure when the trailer names more bytes than the file holds.
struct EmbeddedMoviePlace {
  std::int64_t start = 0;
  std::int64_t length = 0;
};
Result<std::optional<EmbeddedMoviePlace>> FindEmbeddedMovie(QIODevice& program_file);

// Reads a movie from a description file, a movie file or a program with a movie appended, told
// apart by content.
Result<PageFlipMovie> LoadPageFlipMovie(const QString& path);
