#include "engine/variants/print/class_photo_print.h"

#include "engine/core/app_state.h"
#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/core/path_texts.h"
#include "engine/core/product_tables.h"
#include "engine/core/utf8_text.h"
#include "engine/core/xml_helpers.h"
#include "engine/document/cover_template.h"
#include "engine/document/document_xml.h"
#include "engine/document/work_file.h"
#include "engine/variants/print/print_picture.h"
#include "imaging/compositor.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <pugixml.hpp>

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

using namespace ModulePhotoPrint;

namespace {

constexpr char kOrderRoot[] = "ProInfo";
constexpr char kPrintMockup[] = "P0.abt";
constexpr char kSoftwareId[] = "2";
constexpr char kWorkVersion[] = "2";
constexpr int kThumbSide = 140;
constexpr int kThumbKindPlain = 0;
constexpr int kWorkThumbQuality = 2;  // the work file's thumbnail
constexpr int kThumbKindBoxed = 1;
constexpr char kImageFolder[] = "\\image\\";

// The attributes that LoadAlbum reads, and the field each goes into.
struct StoredAttribute {
  const char* name;
  std::int32_t PrintPhotoInfo::*field;
};
constexpr std::array<StoredAttribute, 10> kStoredAttributes{{
    {"Count", &PrintPhotoInfo::Count},
    {"Left", &PrintPhotoInfo::Left},
    {"Top", &PrintPhotoInfo::Top},
    {"Right", &PrintPhotoInfo::Right},
    {"Bottom", &PrintPhotoInfo::Bottom},
    {"Border", &PrintPhotoInfo::EnableBorder},
    {"AutoColor", &PrintPhotoInfo::Autocolor},
    {"AutoLight", &PrintPhotoInfo::AutoLight},
    {"sizeType", &PrintPhotoInfo::Size},
    {"Rotate", &PrintPhotoInfo::Rotate},
}};

// An attribute read as a number, a fraction rounded half to even; nothing for an absent attribute, a
// text that is no number or a value beyond 32 bits.
std::optional<std::int32_t> StoredNumber(const pugi::xml_node& photo, const char* name) {
  const pugi::xml_attribute attribute = photo.attribute(name);
  if (!attribute) return std::nullopt;
  bool ok = false;
  const double value = QString::fromUtf8(attribute.value()).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  const std::int64_t rounded = RoundHalfEven(value);
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return std::int32_t(rounded);
}

std::int32_t HeaderNumber(const pugi::xml_node& root, const char* name) {
  const Result<QString> text = GetXmlChildText(root, QString::fromLatin1(name), QStringLiteral("0"));
  if (!text) return 0;
  const std::int64_t rounded = RoundHalfEven(ValLeadingNumber(*text));
  if (rounded < 0 || rounded > std::numeric_limits<std::int32_t>::max()) return 0;
  return std::int32_t(rounded);
}

QString HeaderText(const pugi::xml_node& root, const char* name) {
  return GetXmlChildText(root, QString::fromLatin1(name), QString()).value_or(QString());
}

void AddChild(pugi::xml_node parent, const char* name, const QString& text) {
  parent.append_child(name).text().set(text.toUtf8().constData());
}

void AddAttribute(pugi::xml_node element, const char* name, const QString& value) {
  element.append_attribute(name).set_value(value.toUtf8().constData());
}

void AddAttribute(pugi::xml_node element, const char* name, std::int64_t value) {
  element.append_attribute(name).set_value(QByteArray::number(value).constData());
}

// The picture fitted to 140 wide, then to 140 high when it is then higher, both steps twice, and
// centred on white.
QImage BoxedThumb(const QImage& picture) {
  QImage fitted = picture;
  for (int round = 0; round < 2; ++round) {
    fitted = ResizePicture(fitted, kThumbSide, 0);
    if (fitted.height() > kThumbSide) fitted = ResizePicture(fitted, 0, kThumbSide);
  }
  QImage box = BlankPicture(kThumbSide, kThumbSide);
  CopyInto(box, fitted, (kThumbSide - fitted.width()) / 2, (kThumbSide - fitted.height()) / 2);
  return box;
}

}  // namespace

QString PrintPhotoDisplayName(const QString& photo_path) {
  return GetFileBaseName(StripHashPrefix(photo_path));
}

Result<StoredPrintOrder> ParsePrintOrder(QByteArray order_xml) {
  const Result<QString> text = Utf8ToString(order_xml);
  if (!text) return Fail(QStringLiteral("the order XML is empty"));
  pugi::xml_document document;
  if (Result<void> loaded = LoadXmlText(*text, document); !loaded) return Fail(loaded.error());
  const pugi::xml_node root = document.child(kOrderRoot);
  if (!root) return Fail(QStringLiteral("the order XML has no \"ProInfo\""));
  StoredPrintOrder order;
  order.resolution = HeaderNumber(root, "Resolution");
  order.resolution_tpt = HeaderNumber(root, "ResolutionTpt");
  order.album_name = HeaderText(root, "AlbumName");
  order.product_name = HeaderText(root, "productName");
  order.pro_type = HeaderText(root, "ProType");
  order.pro_id = HeaderText(root, "ProID");
  order.pcid = HeaderText(root, "PCID");
  order.license_id = HeaderText(root, "LicenseID");
  for (pugi::xml_node photo = root.child("Photo"); photo; photo = photo.next_sibling("Photo")) {
    StoredPrintPhoto stored;
    stored.file_name = QString::fromUtf8(photo.attribute("fileName").value());
    bool readable = true;
    for (const StoredAttribute& attribute : kStoredAttributes) {
      const std::optional<std::int32_t> value = StoredNumber(photo, attribute.name);
      if (!value) {
        readable = false;
        break;
      }
      stored.info.*attribute.field = *value;
    }
    if (!readable) {
      order.stopped_at_bad_photo = true;
      break;
    }
    // A count from the file is held where the information box holds one that is typed: a count of 2
    // billion would otherwise be priced and ordered as it stands.
    stored.info.Count = std::clamp(stored.info.Count, 0, kMostPrintsOfAPhoto);
    order.photos.push_back(std::move(stored));
  }
  return order;
}

Result<StoredPrintOrder> ReadPrintWork(const QString& path) {
  Result<WorkFileParts> parts =
      ReadWorkFile(path, QString::fromLatin1(ConstantsOf(ProductClass::PhotoPrint).sign));
  if (!parts) return Fail(parts.error());
  Result<StoredPrintOrder> order = ParsePrintOrder(std::move(parts->description));
  if (!order) return Fail(QStringLiteral("work file %1: %2").arg(path, order.error()));
  order->thumbnail = std::move(parts->cover);
  return order;
}

ClassPhotoPrint::ClassPhotoPrint(DocumentServices& services) : ProductDocument(services) {
  ProType = QString::fromLatin1(kProductPhotoPrint);
  resolution = kDefaultProductDpi;
  resolutionTpt = GetProductDpi(ProType);
}

QString ClassPhotoPrint::TextOr(int number, const char* words) const {
  const QString text = Text(number);
  return text.isEmpty() ? QString::fromUtf8(words) : text;
}

Result<QString> ClassPhotoPrint::OrderXml(const QString& md5) const {
  return OrderXmlOf(md5, picture_list_.OrderedItems(), NoPrints::kLeftOut);
}

Result<QString> ClassPhotoPrint::OrderXmlOf(const QString& md5, const std::vector<int>& items,
                                            NoPrints no_prints) const {
  const AppState& state = State();
  pugi::xml_document document;
  pugi::xml_node root = document.append_child(kOrderRoot);
  AddChild(root, "UserID", state.CurrentUserID);
  AddChild(root, "AlbumName", name);
  if (!md5.isEmpty()) AddChild(root, "Md5", md5);
  AddChild(root, "ProType", ProType);
  AddChild(root, "ProID", ProID);
  AddChild(root, "PCID", pcid);
  AddChild(root, "Name", name);
  AddChild(root, "productName", ProductName);
  AddChild(root, "SoftwareID", QString::fromLatin1(kSoftwareId));
  AddChild(root, "LicenseID", state.Build.EditionID);
  AddChild(root, "HddID", state.MachineHddID);
  AddChild(root, "WorkVer", QString::fromLatin1(kWorkVersion));
  AddChild(root, "Resolution", QString::number(resolution));
  AddChild(root, "ResolutionTpt", QString::number(resolutionTpt));
  int written = 0;
  for (std::size_t place = 0; place < items.size(); ++place) {
    if (!picture_list_.Has(items[place])) continue;
    const PrintItem& item = picture_list_.Item(items[place]);
    const PrintPhotoInfo info = ParsePrintInfo(item.info);
    if (info.Count <= 0 && no_prints == NoPrints::kLeftOut) continue;
    pugi::xml_node photo = root.append_child("Photo");
    AddAttribute(photo, "Index", ++written);
    AddAttribute(photo, "Photoindex", int(place));
    if (const PrintSize* size = FindPrintSize(info.Size))
      AddAttribute(photo, "Code", QString::fromLatin1(size->product_code));
    AddAttribute(photo, "Count", info.Count);
    AddAttribute(photo, "Left", info.Left);
    AddAttribute(photo, "Top", info.Top);
    AddAttribute(photo, "Right", info.Right);
    AddAttribute(photo, "Bottom", info.Bottom);
    AddAttribute(photo, "Border", info.EnableBorder);
    AddAttribute(photo, "AutoColor", info.Autocolor);
    AddAttribute(photo, "AutoLight", info.AutoLight);
    AddAttribute(photo, "sizeType", info.Size);
    AddAttribute(photo, "Rotate", info.Rotate);
    AddAttribute(photo, "Name", PrintPhotoDisplayName(item.photo));
    AddAttribute(photo, "fileName", GetFileNameOfPath(item.photo));
  }
  return SaveXmlText(document);
}

Result<QString> ClassPhotoPrint::WorkDescription() {
  std::vector<int> every(std::size_t(picture_list_.Count()));
  std::iota(every.begin(), every.end(), 0);
  return OrderXmlOf(QString(), every, NoPrints::kKept);
}

Result<QByteArray> ClassPhotoPrint::CoverMockup(const QString& fname, std::int32_t thumbtype, bool,
                                                std::int32_t quality) {
  const QString path = ResolvePath(fname);
  if (!QFileInfo(path).isFile()) return Fail(QStringLiteral("there is no photo %1").arg(fname));
  PageSurface mockup;
  QImage drawn;
  if (const Result<void> loaded =
          LoadCoverTemplate(State().AppFolder, QString::fromLatin1(kPrintMockup), mockup);
      loaded) {
    for (int object = mockup.ObjectCount() - 1; object >= 0; --object) {
      if (!IsPicturePlaceholder(mockup.Text(object))) continue;
      const QRect place = mockup.Rect(object);
      if (place.width() < 1 || place.height() < 1) continue;
      DecodeOptions options;
      options.min_size = place.size().expandedTo(place.size().transposed());
      Result<DecodedPicture> photo = LoadPictureFile(path, options);
      if (!photo) return Fail(photo.error());
      QImage picture = photo->alpha.isNull() ? photo->colour : FlattenOnWhite(photo->colour, photo->alpha);
      // A photo that lies otherwise than its place (one wider than high, the other higher than
      // wide) is turned a quarter first.
      const double place_shape = double(place.width()) / place.height() - 1;
      const double photo_shape = double(picture.width()) / std::max(1, picture.height()) - 1;
      if (place_shape * photo_shape < 0) picture = RotatePicture(picture, 90, QColor(Qt::white));
      mockup.SetPicture(object, ResizePicture(picture, place.width(), place.height()));
      mockup.SetRect(object, place);
    }
    drawn = RenderSurfaceObjects(mockup);
  } else {
    // Without the installed mock-up the work keeps a thumbnail: the photo itself.
    LogSkippedStep("the print mock-up", loaded.error());
    DecodeOptions options;
    options.min_size = QSize(kThumbSide, kThumbSide);
    Result<DecodedPicture> photo = LoadPictureFile(path, options);
    if (!photo) return Fail(photo.error());
    drawn = photo->alpha.isNull() ? photo->colour : FlattenOnWhite(photo->colour, photo->alpha);
  }
  if (drawn.isNull()) return Fail(QStringLiteral("the print mock-up drew nothing"));
  if (thumbtype != kThumbKindPlain) drawn = BoxedThumb(drawn);
  return EncodeJpeg(drawn, JpegForQualityFactor(quality));
}

Result<void> ClassPhotoPrint::SaveAlbum(const QString& file_name) {
  // A list without photos has an empty thumbnail; the file stays a valid, empty order.
  QByteArray thumbnail;
  if (picture_list_.Count() > 0) {
    const Result<QByteArray> drawn =
        CoverMockup(picture_list_.Item(0).photo, kThumbKindBoxed, false, kWorkThumbQuality);
    if (drawn) {
      thumbnail = *drawn;
    } else {
      LogSkippedStep("the print order's thumbnail (the order is saved without it)", drawn.error());
    }
  }
  const Result<QString> order = WorkDescription();
  if (!order) return Fail(order.error());
  const Result<QByteArray> bytes = BuildWorkFile(ClassSign(), thumbnail, StringToUtf8(*order));
  if (!bytes) return Fail(bytes.error());
  return WriteFileInFolder(GetParentFolder(file_name), file_name, *bytes);
}

Result<void> ClassPhotoPrint::LoadAlbum(const QString& album_path) {
  TaskHost& host = Host();
  AppState& state = State();
  host.ProcessEvents();
  if (!CheckSign(album_path)) return Fail(QStringLiteral("%1 is no print order").arg(album_path));
  picture_list_.Clear();
  picture_list_.RefreshListView();
  Result<StoredPrintOrder> order = ReadPrintWork(album_path);
  if (!order) return Fail(order.error());
  state.CurrentWorkFolder = GetParentFolder(album_path);
  resolution = order->resolution;
  resolutionTpt = order->resolution_tpt;
  name = WorkNameOnOpening(order->album_name, album_path);
  ProductName = order->product_name;
  ProType = order->pro_type;
  ProID = order->pro_id;
  pcid = order->pcid;
  MyLicenseID = order->license_id;
  if (resolutionTpt == 0) resolutionTpt = GetProductDpi(ProType);

  const std::size_t total = order->photos.size();
  for (std::size_t i = 0; i < total; ++i) {
    const StoredPrintPhoto& stored = order->photos[i];
    // A stored name joins the work's image folder only as a plain file name: a path from the file
    // could reach a photo outside the work, which the upload would then send to the shop.
    if (!IsPlainFileName(stored.file_name)) {
      LogSkippedStep("a print photo whose stored name is no plain file name", stored.file_name);
    } else {
      const QString photo = state.CurrentWorkFolder + QLatin1String(kImageFolder) + stored.file_name;
      // A copy that links lead out of the work is not the work's: missing, as a copy that is gone.
      const Result<QString> own = ReadablePathInFolder(state.CurrentWorkFolder, photo);
      if (own && QFileInfo(*own).isFile()) {
        PrintPhotoInfo info = stored.info;
        info.Warning = 0;
        info.Cutting = 0;
        const int at = picture_list_.Append(
            PrintItem{photo, BuildPrintInfoXml(info), QString(), PrintPhotoDisplayName(photo)});
        picture_list_.ShowCropThumb(at);
        host.ProcessEvents();
      }
    }
    host.SetProgress(std::min(100.0, double(i + 1) / double(total) * 100.0));
  }
  if (order->stopped_at_bad_photo) {
    host.ShowMessage(Text(Texts::kPrintOrderDamaged), Text(Texts::kMessageTitle), MessageIcon::Information);
  }
  picture_list_.RefreshListView();
  host.SetProgress(100);
  return Ok();
}

bool ClassPhotoPrint::GetProcessCropImage(const QString& fname, const QString& xml_str, QByteArray& ret_buf,
                                          QByteArray& ret_thumb_buf, std::int32_t quality) {
  Result<ProcessedPrint> processed = ProcessPrintPhoto(fname, xml_str, quality, resolution);
  if (!processed) {
    LogSkippedStep("a print picture", processed.error());
    return false;
  }
  ret_buf = std::move(processed->print);
  ret_thumb_buf = std::move(processed->small);
  return true;
}
