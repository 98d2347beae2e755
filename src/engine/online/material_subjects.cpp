#include "engine/online/material_subjects.h"

#include "platform/paths.h"

#include <pugixml.hpp>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr std::int32_t kResourceJob = 4;
constexpr std::int32_t kFrameJob = 5;
constexpr std::int32_t kLayoutJob = 6;
constexpr std::int32_t kMaskJob = 7;

QString Attribute(pugi::xml_node node, const char* name) {
  return QString::fromUtf8(node.attribute(name).value());
}

// A JSON string literal: the text written as the one element of an array, without the brackets.
QString JsonString(const QString& value) {
  const QByteArray quoted = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
}

// A value of the request as the service reads it: bare when empty or a decimal number.
QString RequestValue(const QString& value) {
  static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
  if (value.isEmpty() || number.match(value).hasMatch()) return value;
  return JsonString(value);
}

}  // namespace

Result<std::vector<MaterialSubject>> ReadMaterialSubjects(const QString& answer) {
  const QByteArray bytes = answer.toUtf8();
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                                                             pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) return Fail(QStringLiteral("the subject answer is no XML: %1").arg(parsed.description()));
  const pugi::xml_node array = document.document_element().child("SubjectArray");
  if (!array) return Fail(QStringLiteral("the subject answer has no SubjectArray"));
  std::vector<MaterialSubject> subjects;
  for (pugi::xml_node subject : array.children("Subject")) {
    MaterialSubject item{Attribute(subject, "Name"), Attribute(subject, "Index"), {}};
    for (pugi::xml_node group : subject.children("Group"))
      item.groups.push_back(
          {Attribute(group, "Id"), Attribute(group, "TpUrl"), Attribute(group, "PreviewImg")});
    subjects.push_back(std::move(item));
  }
  return subjects;
}

const MaterialSubject* FindSubjectByIndex(const std::vector<MaterialSubject>& subjects, int position) {
  const QString wanted = QString::number(position);
  for (const MaterialSubject& subject : subjects) {
    if (subject.index == wanted) return &subject;
  }
  return nullptr;
}

QString SubjectRequestAddress(const QString& service_address, const QString& method) {
  return service_address + QStringLiteral("/SfHandler.ashx?m=") +
         QString::fromUtf8(QUrl::toPercentEncoding(method));
}

QString ServiceFileAddress(const QString& service_address, const QString& relative) {
  return service_address + QLatin1Char('/') + relative;
}

QString MaterialRequestBody(const QString& protype, const QString& proid, const QString& edition_id) {
  return QStringLiteral("{\"protype\":") + RequestValue(protype) + QStringLiteral(",\"proid\":") +
         RequestValue(proid) + QStringLiteral(",\"sort\":-1,\"sn\":") + JsonString(edition_id) +
         QLatin1Char('}');
}

std::int32_t MaterialDownloadJob(const QString& method) {
  if (method == QString::fromUtf16(kGetBorder)) return kFrameJob;
  if (method == QString::fromUtf16(kGetLayout)) return kLayoutJob;
  if (method == QString::fromUtf16(kGetMask)) return kMaskJob;
  return kResourceJob;
}

Result<QString> MaterialTargetFolder(const QString& method, const QString& save_path,
                                     bool product_filter_on_work, const QString& protype) {
  if (method != QString::fromUtf16(kGetAccessorize)) return save_path;
  QString folder = save_path;
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('\\');
  if (!product_filter_on_work) return folder + QStringLiteral("CommonRes");
  if (!IsPlainFileName(protype))
    return Fail(QStringLiteral("the product type %1 names no folder").arg(protype));
  return folder + protype;
}

Result<MaterialBrowserSetup> MaterialSetupFor(OnlineMaterialKind kind, const QString& app_folder,
                                              const QString& protype, const QString& proid,
                                              const QString& edition_id) {
  const QString data = app_folder + QStringLiteral("\\Data\\");
  const QString every_product = MaterialRequestBody(QString(), QStringLiteral("-1"), edition_id);
  const auto by_product = [&](const char16_t* method, const char* folder) -> Result<MaterialBrowserSetup> {
    if (!IsPlainFileName(protype) || !IsPlainFileName(proid))
      return Fail(QStringLiteral("the work's product %1/%2 names no folder").arg(protype, proid));
    return MaterialBrowserSetup{
        QString::fromUtf16(method), false, MaterialRequestBody(protype, proid, edition_id),
        data + QLatin1String(folder) + QLatin1Char('\\') + protype + QLatin1Char('\\') + proid};
  };
  switch (kind) {
    case OnlineMaterialKind::Backgrounds:
      return by_product(kGetBackground, "Background");
    case OnlineMaterialKind::Layouts:
      return by_product(kGetLayout, "Layout");
    case OnlineMaterialKind::Adornments:
      return MaterialBrowserSetup{QString::fromUtf16(kGetAccessorize), true, every_product,
                                  data + QStringLiteral("Resource")};
    case OnlineMaterialKind::Borders:
      return MaterialBrowserSetup{QString::fromUtf16(kGetBorder), false, every_product,
                                  data + QStringLiteral("Border")};
    case OnlineMaterialKind::Masks:
      return MaterialBrowserSetup{QString::fromUtf16(kGetMask), false, every_product,
                                  data + QStringLiteral("Mask")};
  }
  return Fail(QStringLiteral("no such material kind"));
}
