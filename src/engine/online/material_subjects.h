// The rules of the online material browser that need no window: reading the service's answer of
// material subjects and their items, the subject request's address and body, where downloaded items
// of each kind are stored, and which download job fetches them.
#pragma once

#include "platform/result.h"

#include <QString>

#include <cstdint>
#include <vector>

// One item of a subject (a "Group" of the answer); a missing attribute reads as the empty text.
struct MaterialGroup {
  QString id;           // "Id": the downloaded file is named after it
  QString tp_url;       // "TpUrl": the item's file, relative to the service
  QString preview_img;  // "PreviewImg": its preview picture, relative to the service
};

struct MaterialSubject {
  QString name;   // "Name": shown in the subject box
  QString index;  // "Index": the text that a subject box position is compared with
  std::vector<MaterialGroup> groups;
};

// The service methods, one per material kind.
inline constexpr char16_t kGetBackground[] = u"GetBackground";
inline constexpr char16_t kGetAccessorize[] = u"GetAccessorize";
inline constexpr char16_t kGetLayout[] = u"GetLayout";
inline constexpr char16_t kGetBorder[] = u"GetBorder";
inline constexpr char16_t kGetMask[] = u"GetMask";

// The five material buttons of the resource tabs, and what each hands the browser before its first
// request: the service method, whether the product filter shows, the request and the folder below
// which the chosen items are stored.
enum class OnlineMaterialKind { Backgrounds, Adornments, Layouts, Borders, Masks };
struct MaterialBrowserSetup {
  QString res_type;
  bool product_filter = false;
  QString post_data;
  QString save_path;  // a stored path below the program folder
};
// Backgrounds and layouts are asked for and stored by the work's product type and id, which must
// then be plain names; the others are material for every product.
[[nodiscard]] Result<MaterialBrowserSetup> MaterialSetupFor(OnlineMaterialKind kind,
                                                            const QString& app_folder, const QString& protype,
                                                            const QString& proid, const QString& edition_id);

// The subjects of the answer in document order: the root's "SubjectArray" child and its "Subject"
// children. Fails when the text is no XML document or has no "SubjectArray".
[[nodiscard]] Result<std::vector<MaterialSubject>> ReadMaterialSubjects(const QString& answer);

// The first subject whose "Index" is the position written in decimal (compared as text, so "01" or
// " 1" matches nothing); null when there is none.
const MaterialSubject* FindSubjectByIndex(const std::vector<MaterialSubject>& subjects, int position);

// "<service>/SfHandler.ashx?m=<method>".
QString SubjectRequestAddress(const QString& service_address, const QString& method);
// "<service>/<relative>": an item's download or preview address.
QString ServiceFileAddress(const QString& service_address, const QString& relative);

// The resource request: {"protype":P,"proid":I,"sort":-1,"sn":"EDITION"} without blanks. The product
// type and id are written bare when they are empty (the service expects `"protype":,` for material
// of every product) or a decimal number; any other text is written as a JSON string, so that no text
// from a work file can change the request's shape.
QString MaterialRequestBody(const QString& protype, const QString& proid, const QString& edition_id);

// The download dialog's job for a method: frames 5, layouts 6, masks 7, resources (adornments and
// backgrounds) 4.
std::int32_t MaterialDownloadJob(const QString& method);

// Where chosen items go: save_path, and for adornments its "CommonRes" folder, or the folder named by
// the work's product type when the filter shows the work's product. Fails when that product type is
// no plain file name.
[[nodiscard]] Result<QString> MaterialTargetFolder(const QString& method, const QString& save_path,
                                                   bool product_filter_on_work, const QString& protype);
