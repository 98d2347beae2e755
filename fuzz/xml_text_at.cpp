// The first line of the input is the path, the rest the XML text; both go through GetXmlTextAt, and
// the path also through the case-free walk and the descendant search of a document loaded from it.
#include "engine/core/xml_helpers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype line_end = input.indexOf(QLatin1Char('\n'));
  const QString path = line_end < 0 ? QString() : input.left(line_end);
  const QString xml = line_end < 0 ? input : input.mid(line_end + 1);
  static_cast<void>(GetXmlTextAt(xml, path));

  pugi::xml_document document;
  const QByteArray bytes = xml.toUtf8();
  if (document.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
    static_cast<void>(GetXmlPathText(document, path));
    static_cast<void>(GetXmlChildText(document, path, QString()));
  }
  return 0;
}
