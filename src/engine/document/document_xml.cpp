#include "engine/document/document_xml.h"

#include <sstream>

Result<void> LoadXmlText(const QString& text, pugi::xml_document& document) {
  const QByteArray bytes = text.toUtf8();
  // The text is decoded already: a declared encoding must not decode it again.
  const pugi::xml_parse_result parsed =
      document.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                           pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!parsed)
    return Fail(QStringLiteral("no XML: %1 at byte %2")
                    .arg(QString::fromUtf8(parsed.description()))
                    .arg(parsed.offset));
  return Ok();
}

QString SaveXmlText(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return QString::fromStdString(out.str());
}
