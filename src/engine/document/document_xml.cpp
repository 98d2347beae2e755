/*
 * Converts between text and pugixml trees with one fixed set of options, so that blanks survive a
 * load and a save, and looks up one identifier in a template index through the same loader.
 */
#include "engine/document/document_xml.h"

#include "platform/read_gate.h"

#include <QFile>

#include <sstream>
#include <string_view>

// Without parse_ws_pcdata an element holding only blanks would come back empty. An empty text
// fails too, as it has no root element.
Result<void> LoadXmlText(const QString& text, pugi::xml_document& document) {
  const QByteArray bytes = text.toUtf8();
  // The text is decoded already: a declared encoding must not decode it again.
  const pugi::xml_parse_result parsed =
      document.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                           pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  // The offset counts UTF-8 bytes, not characters of the text.
  if (!parsed)
    return Fail(QStringLiteral("no XML: %1 at byte %2")
                    .arg(QString::fromUtf8(parsed.description()))
                    .arg(parsed.offset));
  return Ok();
}

QString SaveXmlText(const pugi::xml_document& document) {
  std::ostringstream out;
  // Raw format adds no indents or line breaks, which a later load would keep as text.
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return QString::fromStdString(out.str());
}

QString ProductIdOfTemplateSet(const QString& path) {
  const Result<QByteArray> bytes = ReadRegularFile(path, ReadLimits::kTextFile);
  if (!bytes) return {};
  pugi::xml_document document;
  if (const Result<void> loaded = LoadXmlText(QString::fromUtf8(*bytes), document); !loaded) {
    LogSkippedStep("a template index", loaded.error());
    return {};
  }
  // A missing step yields a null node, and the calls below then end in "" without further checks.
  const pugi::xml_node owner = document.child("ProTemplate").child("userWork").child("Template");
  const pugi::xml_node proid = owner.find_node([](const pugi::xml_node& node) {
    return node.type() == pugi::node_element && std::string_view(node.name()) == "proid";
  });
  return QString::fromUtf8(proid.text().get());
}
