/*
 * Builds a product's page file in memory and takes it apart again block by block. When saving,
 * CreatePageXml turns an entry into the text that BuildPageFile packs with the picture and the
 * layers; when loading, ReadPageValues turns the values block back into an entry. Each function
 * that opens a file checks the page sign before it looks for a block, and nothing is kept between
 * calls. The order of PageBlock is the order of the blocks in the file, because its values serve
 * as block indexes.
 */
#include "engine/document/page_file.h"

#include "engine/core/utf8_text.h"
#include "engine/document/document_xml.h"
#include "imaging/layer_stream.h"
#include "platform/block_container.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QStringDecoder>

#include <array>
#include <cstring>

namespace {

constexpr qint64 kPageSignLength = 3;
// Byte offset of the first block's length, directly after the sign. With 100 bytes of values, the
// picture's length stands at 3 + 4 + 100 = 107.
constexpr qint64 kFirstPageBlock = 3;

// Pairs an element name with the entry's field, so that writing and parsing go through one table
// and cannot disagree about which key holds what.
struct PageValueKey {
  const char* key;
  QString PageEntry::*field;
};

// The page values in the order they are written.
const std::array<PageValueKey, 6> kPageValueKeys{{
    {"V01", &PageEntry::PagesResult},
    {"V02", &PageEntry::PagesName},
    {"V03", &PageEntry::PageUsedFile0},
    {"V04", &PageEntry::PageUsedFile1},
    {"V05", &PageEntry::PageTemplateID0},
    {"V06", &PageEntry::PageTemplateID1},
}};

// The text of the first element of that name below the node, or "".
QString DescendantText(pugi::xml_node node, const char* name) {
  const pugi::xml_node found = node.find_node([name](pugi::xml_node n) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
  });
  if (!found) return {};
  QString text;
  // Joins the element's own text and CDATA pieces, so "ab" followed by a CDATA "c" gives "abc".
  // Text inside nested elements is left out.
  for (pugi::xml_node child : found.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += QString::fromUtf8(child.value());
    }
  }
  return text;
}

}  // namespace

QString CreatePageXml(const PageEntry& entry) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Values");
  for (const PageValueKey& key : kPageValueKeys) {
    pugi::xml_node element = root.append_child(key.key);
    const QByteArray text = (entry.*key.field).toUtf8();
    // An empty field still gets its element, only without a text node; DescendantText reads it
    // back as "".
    if (!text.isEmpty()) element.append_child(pugi::node_pcdata).set_value(text.constData());
  }
  return SaveXmlText(document);
}

Result<PageEntry> ParsePageXml(const QString& text) {
  PageEntry entry;
  pugi::xml_document document;
  // A text that does not parse counts as a page without values and succeeds with a blank entry.
  // Callers that must tell damage from emptiness go through ReadPageValues.
  if (!LoadXmlText(text, document) || !document.document_element()) return entry;
  const pugi::xml_node values = document.child("Values");
  if (!values)
    return Fail(QStringLiteral("the page values have the root %1, not Values")
                    .arg(QString::fromUtf8(document.document_element().name())));
  for (const PageValueKey& key : kPageValueKeys) entry.*key.field = DescendantText(values, key.key);
  return entry;
}

Result<PageEntry> ReadPageValues(const QByteArray& block) {
  QStringDecoder strict(QStringDecoder::Utf8);  // a leading byte-order mark is dropped
  const QString text = strict.decode(block);
  if (strict.hasError()) return Fail(QStringLiteral("the page values are no UTF-8 text"));
  pugi::xml_document document;
  // Parses once just to refuse what ParsePageXml would accept as a blank entry; the second parse
  // then fills the fields.
  if (!LoadXmlText(text, document) || !document.document_element())
    return Fail(QStringLiteral("the page values are no XML"));
  return ParsePageXml(text);
}

Result<PageBlock> PageBlockOfName(const QString& read_type) {
  const QString name = read_type.toUpper();
  if (name == QLatin1String("XML")) return PageBlock::Values;
  if (name == QLatin1String("THUMB")) return PageBlock::Thumb;
  if (name == QLatin1String("LYR")) return PageBlock::Layers;
  return Fail(QStringLiteral("a page file has no block \"%1\"").arg(read_type));
}

Result<QByteArray> ReadPageBlock(const QString& path, const QString& page_sign, PageBlock block) {
  QFile file;
  if (!OpenRegularFile(file, ResolvePath(path)))
    return Fail(QStringLiteral("cannot open the page file %1").arg(path));
  const QByteArray sign = page_sign.toLatin1();
  // The blocks are searched from a fixed offset, so a sign of any other length than three is
  // refused before the file is compared with it.
  if (sign.size() != kPageSignLength || !HasSignature(file, sign)) {
    return Fail(QStringLiteral("%1 is no page file of this product").arg(path));
  }
  const Result<BlockPlace> place = FindBlock(file, kFirstPageBlock, int(block));
  if (!place) return Fail(QStringLiteral("page file %1: %2").arg(path, place.error()));
  if (place->length == 0) return Fail(QStringLiteral("page file %1: the block is empty").arg(path));
  // Checked before the read, so that the replacement of the signature below overwrites stored
  // marker bytes only and never makes a short block longer.
  if (block == PageBlock::Layers && place->length < kLayerStreamSignatureLength) {
    return Fail(QStringLiteral("page file %1: the layer block is too short").arg(path));
  }
  Result<QByteArray> bytes = ReadBlock(file, *place);
  if (!bytes) return Fail(QStringLiteral("page file %1: %2").arg(path, bytes.error()));
  // Undoes the exchange made by BuildPageFile, so the caller gets a stream with its usual
  // signature. The first bytes are overwritten whatever they were; the marker itself is not
  // compared.
  if (block == PageBlock::Layers) bytes->replace(0, kLayerStreamSignatureLength, kLayerStreamSignature);
  return bytes;
}

Result<QByteArray> BuildPageFile(const QString& page_sign, const QString& values_xml, const QByteArray& thumb,
                                 QByteArray layer_stream) {
  // The stream is taken by value, so the caller's bytes keep their signature. A stream of exactly
  // the signature's length is stored as it is, which ReadPageBlock also returns with the signature
  // in front.
  if (layer_stream.size() > kLayerStreamSignatureLength) {
    layer_stream.replace(0, kLayerStreamSignatureLength, kPageFileMarker);
  }
  BlockContainerWriter writer(page_sign.toLatin1());
  // The three blocks must be added in the order of PageBlock, as the readers find them by index
  // alone.
  writer.AddBlock(StringToUtf8(values_xml));
  writer.AddBlock(thumb);
  writer.AddBlock(layer_stream);
  return writer.Finish();
}

bool PageFileLayersInPlace(const QString& path, const QString& page_sign) {
  QFile file;
  if (!OpenRegularFile(file, ResolvePath(path)) || !HasSignature(file, page_sign.toLatin1())) return false;
  const Result<BlockPlace> place = FindBlock(file, kFirstPageBlock, int(PageBlock::Layers));
  // Reaches the third block through the lengths of the first two. Unlike ReadPageHead, this does
  // not ask whether those two are empty.
  return place.has_value() && place->length >= kLayerStreamSignatureLength;
}

Result<PageFileHead> ReadPageHead(const QString& path, const QString& page_sign) {
  QFile file;
  if (!OpenRegularFile(file, ResolvePath(path)))
    return Fail(QStringLiteral("cannot open the page file %1").arg(path));
  if (!HasSignature(file, page_sign.toLatin1()))
    return Fail(QStringLiteral("%1 is no page file of this product").arg(path));
  PageFileHead head;
  for (PageBlock block : {PageBlock::Values, PageBlock::Thumb, PageBlock::Layers}) {
    const Result<BlockPlace> place = FindBlock(file, kFirstPageBlock, int(block));
    // An empty block counts as damage here, even for the picture, whose bytes are not read.
    if (!place || place->length == 0) return Fail(QStringLiteral("page file %1 is damaged").arg(path));
    if (block == PageBlock::Layers && place->length < kLayerStreamSignatureLength) {
      return Fail(QStringLiteral("page file %1 is damaged").arg(path));
    }
    // Only the values are loaded; the loop goes on to check the other two, and if one of them
    // fails, the values already read are dropped with the head.
    if (block != PageBlock::Values) continue;
    Result<QByteArray> bytes = ReadBlock(file, *place);
    if (!bytes) return Fail(bytes.error());
    head.values = std::move(*bytes);
  }
  return head;
}
