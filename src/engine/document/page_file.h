// Page files: the page sign of the product class, then three blocks, each a 32-bit length and its
// bytes: the entry's page values (XML "Values" with V01..V06), a JPEG picture of the page, and the
// page surface's layer stream, whose signature is stored as kPageFileMarker. This unit holds the
// format; the product document moves pages between the files and the page surface.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

// The entry of a page in the page list: its page file and the values that the rest of the program
// asks about without loading the page.
struct PageEntry {
  QString PagesFilename;  // relative to the work folder: "page\" + number + ".pag"
  QString PageUsedFile0;  // used-photo lists of side 0 and side 1 ("*NAME.EXT*" per photo)
  QString PageUsedFile1;
  QString PageTemplateID0;
  QString PageTemplateID1;
  QString PagesResult;  // the check result; empty when the page has no problem
  QString PagesName;
  // The page file could not be read, when the work was opened or when the page was loaded. It is kept
  // aside (".damaged") before a save writes the entry anew, so that the damaged bytes are never lost.
  bool page_file_damaged = false;
  // The page's layers could not be read when it was last loaded, and the surface shows a blank page in
  // their place: its file is not written until that blank page has changed.
  bool shown_blank = false;

  bool operator==(const PageEntry&) const = default;
};

// The three blocks by their reading names.
enum class PageBlock { Values, Thumb, Layers };

// The first 13 bytes of a stored layer block, in place of the stream's own signature.
inline constexpr char kPageFileMarker[] = "VELLORANPAGES";

// "<Values><V01>result</V01><V02>name</V02>...<V06>id1</V06></Values>".
QString CreatePageXml(const PageEntry& entry);
// The six values of a page values text; every field empty for a text that is no XML or has no root.
// A failure for a document whose root is not "Values". The file name is left empty.
Result<PageEntry> ParsePageXml(const QString& text);

// The values block of a work's page file as its entry: a failure for bytes that are not UTF-8, a text
// that is no XML, or another root than "Values", each a page whose values cannot be trusted. The file
// name is left empty.
Result<PageEntry> ReadPageValues(const QByteArray& block);

// "XML", "THUMB" or "LYR" in any letter case; a failure for another name.
Result<PageBlock> PageBlockOfName(const QString& read_type);

// A block of the page file (a stored path) when the file carries page_sign; a "LYR" block comes with
// its signature restored and must hold at least 13 bytes. A failure for a missing file, another sign,
// an empty block, or a length that is negative or runs past the end of the file.
Result<QByteArray> ReadPageBlock(const QString& path, const QString& page_sign, PageBlock block);

// The bytes of a page file: the sign, the values as UTF-8, the picture, and the layer stream with its
// signature replaced by kPageFileMarker when it is longer than 13 bytes.
Result<QByteArray> BuildPageFile(const QString& page_sign, const QString& values_xml, const QByteArray& thumb,
                                 QByteArray layer_stream);

// The file carries page_sign and its three blocks lie within it (nothing is read but the lengths).
bool PageFileLayersInPlace(const QString& path, const QString& page_sign);

// What opening a work reads of each page file, in one pass: the page values, after a check that the
// page picture and the layer block lie whole within the file (their bytes are not read).
struct PageFileHead {
  QByteArray values;
};
Result<PageFileHead> ReadPageHead(const QString& path, const QString& page_sign);
