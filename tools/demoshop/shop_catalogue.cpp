/*
 * Answers the shop's design requests by reading the design folder and building one XML document
 * per call. The only state is the folder's path, and nothing is cached, so a change on disk shows
 * in the next answer. Theme requests find the theme's folder, load its theme.xml and copy parts of
 * it into a new document; material requests work from folder listings alone. Request texts are
 * used to read a folder only after IsPlainFileName has accepted them. Addresses in the answers
 * start with FilePrefix() and follow the folder's own layout.
 */
#include "shop_catalogue.h"

#include "platform/paths.h"

#include <pugixml.hpp>

#include <QDir>
#include <QFileInfo>

#include <sstream>

namespace {

// Folder names of the material kinds below "materials", by service method.
struct MaterialKind {
  const char* method;
  const char* folder;
  bool by_product;  // its subjects lie below a folder per product type
};
// Subjects picks a row by its exact method name. A new kind needs a row here and a folder of that
// name below "materials".
constexpr MaterialKind kMaterialKinds[] = {
    {"GetBackground", "background", false},
    {"GetAccessorize", "accessorize", false},
    {"GetLayout", "layout", true},
    {"GetBorder", "border", false},
    {"GetMask", "mask", false},
};

QByteArray Serialize(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return QByteArray::fromStdString(out.str());
}

std::string Utf8(const QString& text) { return text.toStdString(); }

// A folder that does not exist gives an empty list, so callers need no check of their own. The
// order is by characters, not by number: "10.jpg" comes before "2.jpg", so numbered files need
// leading zeros to keep their order.
QStringList SortedEntries(const QString& folder, QDir::Filters filters) {
  return QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Name);
}

// The returned node is only a handle into `document`, which is why the caller owns the document
// and must keep it alive while it uses the node.
Result<pugi::xml_node> LoadThemeFile(pugi::xml_document& document, const QString& folder) {
  const QString path = folder + QStringLiteral("/theme.xml");
  const pugi::xml_parse_result parsed = document.load_file(QFile::encodeName(path).constData());
  if (!parsed) return Fail(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(parsed.description())));
  pugi::xml_node theme = document.child("theme");
  if (!theme) return Fail(QStringLiteral("%1 has no theme element").arg(path));
  return theme;
}

// The theme's entry as the theme list and the template set carry it.
void AppendTemplateElement(pugi::xml_node parent, pugi::xml_node theme, const QString& uwid,
                           const QString& relative_folder) {
  // A missing attribute or child reads as an empty string, so the element is still written, only
  // empty. The texts are copied into the answer, which does not depend on the theme's document
  // afterwards.
  pugi::xml_node element = parent.append_child("Template");
  const auto add = [&](const char* name, const std::string& text) {
    element.append_child(name).text().set(text.c_str());
  };
  add("id", Utf8(uwid));
  add("proid", theme.attribute("proid").value());
  add("Caption", theme.attribute("caption").value());
  add("ThumbPic", Utf8(relative_folder + QStringLiteral("/thumb.jpg")));
  add("Data", theme.child("data").text().get());
  add("BigThumbPic", Utf8(relative_folder + QStringLiteral("/preview.jpg")));
  add("PageCount", theme.attribute("pagecount").value());
  add("PhotoCount", theme.attribute("photocount").value());
}

}  // namespace

ShopCatalogue::ShopCatalogue(QString designs_folder) : folder_(std::move(designs_folder)) {}

// Returns the folder under the spelling it has on disk, or an empty string when a name is refused
// or nothing matches. The listing is searched, rather than the path tested, so that "ab12" finds
// "AB12" on a file system that tells case apart too. If two folders differ only in case, the first
// in name order wins.
QString ShopCatalogue::ThemeFolder(const QString& protype, const QString& uwid) const {
  if (!IsPlainFileName(protype) || !IsPlainFileName(uwid)) return {};
  const QString type_folder = folder_ + QStringLiteral("/themes/") + protype;
  for (const QString& name : SortedEntries(type_folder, QDir::Dirs)) {
    if (name.compare(uwid, Qt::CaseInsensitive) == 0) return type_folder + QLatin1Char('/') + name;
  }
  return {};
}

QByteArray ShopCatalogue::ThemeList(const QString& protype) const {
  pugi::xml_document answer;
  pugi::xml_node list = answer.append_child("ArrayOfTemplate");
  // A refused product type gives an empty list rather than a failure, just like a type without
  // themes.
  if (IsPlainFileName(protype)) {
    const QString type_folder = folder_ + QStringLiteral("/themes/") + protype;
    for (const QString& uwid : SortedEntries(type_folder, QDir::Dirs)) {
      pugi::xml_document theme_file;
      auto theme = LoadThemeFile(theme_file, type_folder + QLatin1Char('/') + uwid);
      if (!theme) continue;  // a folder without a readable description is no theme
      AppendTemplateElement(list, *theme, uwid,
                            FilePrefix() + QStringLiteral("themes/%1/%2").arg(protype, uwid));
    }
  }
  return Serialize(answer);
}

Result<QByteArray> ShopCatalogue::TemplateSet(const QString& protype, const QString& uwid) const {
  const QString folder = ThemeFolder(protype, uwid);
  if (folder.isEmpty()) return Fail(QStringLiteral("no theme %1 for product %2").arg(uwid, protype));
  pugi::xml_document theme_file;
  auto theme = LoadThemeFile(theme_file, folder);
  if (!theme) return Fail(theme.error());
  // From here on the spelling on disk is used, not the request's: asked for "ab12", the answer
  // names "designs/themes/2400000/AB12/...", which also resolves where file names are
  // case-sensitive.
  const QString real_uwid = QFileInfo(folder).fileName();
  const QString relative = FilePrefix() + QStringLiteral("themes/%1/%2").arg(protype, real_uwid);

  pugi::xml_document answer;
  pugi::xml_node root = answer.append_child("ProTemplate");
  pugi::xml_node info = root.append_child("info");
  for (const char* name : {"caption", "albumwidth", "albumheight", "albumsize"})
    info.append_attribute(name).set_value(theme->attribute(name).value());
  pugi::xml_node templates = root.append_child("templates");
  for (pugi::xml_node item : theme->children("template")) {
    const QString tpid = QString::fromUtf8(item.attribute("tpid").value());
    // The tpid becomes a file name in the address below, so an entry whose tpid is not a plain
    // name is left out and the later ones move up.
    if (!IsPlainFileName(tpid)) continue;
    pugi::xml_node tp = templates.append_child("TpItem");
    tp.append_attribute("tpid").set_value(Utf8(tpid).c_str());
    tp.append_attribute("tpurl").set_value(
        Utf8(relative + QLatin1Char('/') + tpid + QStringLiteral(".tpt")).c_str());
    // The page side's caption, which sheets and note books show; empty when the theme names none.
    tp.append_attribute("tpname").set_value(item.attribute("tpname").value());
  }
  pugi::xml_node user_work = root.append_child("userWork");
  user_work.append_attribute("id").set_value(Utf8(real_uwid).c_str());
  AppendTemplateElement(user_work, *theme, real_uwid, relative);
  return Serialize(answer);
}

Result<QByteArray> ShopCatalogue::MiddlePictures(const QString& protype, const QString& uwid) const {
  const QString folder = ThemeFolder(protype, uwid);
  if (folder.isEmpty()) return Fail(QStringLiteral("no theme %1 for product %2").arg(uwid, protype));
  pugi::xml_document theme_file;
  auto theme = LoadThemeFile(theme_file, folder);
  if (!theme) return Fail(theme.error());
  const QString real_uwid = QFileInfo(folder).fileName();
  const QString relative = FilePrefix() + QStringLiteral("themes/%1/%2/middle/").arg(protype, real_uwid);

  pugi::xml_document answer;
  pugi::xml_node root = answer.append_child("middlepic");
  root.append_attribute("uwid").set_value(Utf8(real_uwid).c_str());
  for (const char* name : {"albumwidth", "albumheight", "albumsize"})
    root.append_attribute(name).set_value(theme->attribute(name).value());
  // Every file in "middle" is listed, whatever its type. A theme without that folder still
  // succeeds, with no mpurl elements.
  for (const QString& picture : SortedEntries(folder + QStringLiteral("/middle"), QDir::Files))
    root.append_child("mpurl").text().set(Utf8(relative + picture).c_str());
  return Serialize(answer);
}

// Only an unknown method is a failure. A refused product type, a missing folder or an empty one
// gives a well-formed answer without subjects.
Result<QByteArray> ShopCatalogue::Subjects(const QString& method, const QString& protype) const {
  const MaterialKind* kind = nullptr;
  for (const MaterialKind& candidate : kMaterialKinds) {
    if (method == QLatin1String(candidate.method)) kind = &candidate;
  }
  if (!kind) return Fail(QStringLiteral("no material kind %1").arg(method));
  // The kind's folder below "materials", and below it the product type's for a kind that has one.
  QString kind_path = QLatin1String(kind->folder);
  // For a kind sorted by product, the type becomes part of the path, so a refused one must keep
  // the folder from being listed at all. "GetLayout" with "2400000" reads
  // "materials/layout/2400000"; the other kinds ignore the type.
  const bool listed = !kind->by_product || IsPlainFileName(protype);
  if (kind->by_product) kind_path += QLatin1Char('/') + protype;
  const QString kind_folder = folder_ + QStringLiteral("/materials/") + kind_path;

  pugi::xml_document answer;
  pugi::xml_node subjects = answer.append_child("Subjects").append_child("SubjectArray");
  int index = 0;
  for (const QString& subject : listed ? SortedEntries(kind_folder, QDir::Dirs) : QStringList()) {
    pugi::xml_node element = subjects.append_child("Subject");
    element.append_attribute("Name").set_value(Utf8(subject).c_str());
    // Counts the subject folders from 0 in name order, including those that turn out to hold no
    // items.
    element.append_attribute("Index").set_value(index++);
    const QString subject_folder = kind_folder + QLatin1Char('/') + subject;
    const QString relative = FilePrefix() + QStringLiteral("materials/%1/%2/").arg(kind_path, subject);
    for (const QString& file : SortedEntries(subject_folder, QDir::Files)) {
      const QFileInfo info(file);
      const QString suffix = info.suffix().toLower();
      // Pictures serve only as previews of an item with the same base name; a picture standing
      // alone makes no Group.
      if (suffix == QLatin1String("jpg") || suffix == QLatin1String("png")) continue;  // previews
      QString preview;
      // The loop does not stop at the first hit, so the .png wins when both exist. With neither,
      // PreviewImg is written empty.
      for (const char* picture : {".jpg", ".png"}) {
        if (QFileInfo::exists(subject_folder + QLatin1Char('/') + info.completeBaseName() +
                              QLatin1String(picture)))
          preview = relative + info.completeBaseName() + QLatin1String(picture);
      }
      pugi::xml_node group = element.append_child("Group");
      group.append_attribute("Id").set_value(Utf8(info.completeBaseName()).c_str());
      group.append_attribute("TpUrl").set_value(Utf8(relative + file).c_str());
      group.append_attribute("PreviewImg").set_value(Utf8(preview).c_str());
    }
  }
  return Serialize(answer);
}
