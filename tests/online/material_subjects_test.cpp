/*
 * Checks, without a window or a shop, the functions that turn the service's XML into subjects and
 * that build request bodies, addresses, job numbers and target folders. The subject tests share
 * one answer whose order, index texts and missing attributes are chosen to tell similar rules
 * apart. The folder tests pass ".." as a product type to show where a type becomes part of a path
 * and is refused, and where it is ignored.
 */
#include "engine/online/material_subjects.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// The index texts run 1, 0, 02, so place and index never agree. One group has only an Id, one
// subject has no groups, and the Other element is no subject at all.
const QString kAnswer = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<Subjects><SubjectArray>"
    "<Subject Name=\"花草\" Index=\"1\"><Group Id=\"leaf\" TpUrl=\"m/leaf.Mrs\" PreviewImg=\"m/leaf.jpg\"/>"
    "<Group Id=\"bare\"/></Subject>"
    "<Subject Name=\"線條\" Index=\"0\"><Group Id=\"line\" TpUrl=\"m/line.Mrs\" "
    "PreviewImg=\"m/line.jpg\"/></Subject>"
    "<Subject Name=\"點點\" Index=\"02\"/>"
    "<Other/></SubjectArray></Subjects>");

TEST(MaterialSubjects, AreReadInDocumentOrderWithMissingAttributesEmpty) {
  const Result<std::vector<MaterialSubject>> read = ReadMaterialSubjects(kAnswer);
  ASSERT_OK(read);
  // The Other element is passed over, and the subject without groups still counts.
  ASSERT_EQ(read->size(), 3u);
  EXPECT_EQ((*read)[0].name, QStringLiteral("花草"));
  EXPECT_EQ((*read)[1].name, QStringLiteral("線條"));
  ASSERT_EQ((*read)[0].groups.size(), 2u);
  EXPECT_EQ((*read)[0].groups[0].tp_url, QStringLiteral("m/leaf.Mrs"));
  EXPECT_EQ((*read)[0].groups[1].id, QStringLiteral("bare"));
  EXPECT_TRUE((*read)[0].groups[1].tp_url.isEmpty());
  // A missing attribute gives an empty text, not an error, so callers have to expect groups
  // without a preview or a file.
  EXPECT_TRUE((*read)[0].groups[1].preview_img.isEmpty());
}

TEST(MaterialSubjects, AnswersWithoutSubjectsOrWithoutTheirArray) {
  const Result<std::vector<MaterialSubject>> none =
      ReadMaterialSubjects(QStringLiteral("<a><SubjectArray></SubjectArray></a>"));
  // An empty array is a valid answer with no subjects, and the root element may have another name
  // than in kAnswer.
  ASSERT_OK(none);
  EXPECT_TRUE(none->empty());
  // Three failures: no text at all, broken XML, and an array that lies one level too deep because
  // it must sit directly below the root.
  for (const QString& answer :
       {QString(), QStringLiteral("not xml <"), QStringLiteral("<a><b><SubjectArray/></b></a>")})
    EXPECT_FALSE(ReadMaterialSubjects(answer).has_value()) << answer.toStdString();
}

TEST(MaterialSubjects, AreFoundByTheirIndexTextNotTheirPlace) {
  const std::vector<MaterialSubject> subjects = *ReadMaterialSubjects(kAnswer);
  ASSERT_NE(FindSubjectByIndex(subjects, 0), nullptr);
  // Index 0 belongs to the second subject in the document.
  EXPECT_EQ(FindSubjectByIndex(subjects, 0)->name, QStringLiteral("線條"));
  EXPECT_EQ(FindSubjectByIndex(subjects, 1)->name, QStringLiteral("花草"));
  EXPECT_EQ(FindSubjectByIndex(subjects, 2), nullptr);  // "02" is not "2"
  MaterialSubject blank{QStringLiteral("x"), QStringLiteral(" 3"), {}};
  // The texts are compared exactly, without trimming: " 3" is not "3".
  EXPECT_EQ(FindSubjectByIndex({blank}, 3), nullptr);
}

TEST(MaterialSubjects, RequestBodies) {
  // An empty protype leaves the value bare and digits go in unquoted. Text that isn't a number
  // becomes a quoted string with its inner quotes escaped, so 1,"sort":5 stays one value.
  struct Case {
    QString protype, proid, edition, body;
  };
  const Case cases[] = {
      // Material for every product: the bare empty value that the service expects, byte for byte.
      {QString(), QStringLiteral("-1"), QStringLiteral("ED1"),
       QStringLiteral("{\"protype\":,\"proid\":-1,\"sort\":-1,\"sn\":\"ED1\"}")},
      {QStringLiteral("2400000"), QStringLiteral("12"), QStringLiteral("ED1"),
       QStringLiteral("{\"protype\":2400000,\"proid\":12,\"sort\":-1,\"sn\":\"ED1\"}")},
      // A text from a work file cannot add members to the request.
      {QStringLiteral("1,\"sort\":5"), QStringLiteral("-1"), QStringLiteral("E\"D"),
       QStringLiteral("{\"protype\":\"1,\\\"sort\\\":5\",\"proid\":-1,\"sort\":-1,\"sn\":\"E\\\"D\"}")},
  };
  for (const Case& c : cases) EXPECT_EQ(MaterialRequestBody(c.protype, c.proid, c.edition), c.body);
}

TEST(MaterialSubjects, DownloadJobsAndFolders) {
  EXPECT_EQ(MaterialDownloadJob(QStringLiteral("GetBorder")), 5);
  EXPECT_EQ(MaterialDownloadJob(QStringLiteral("GetLayout")), 6);
  EXPECT_EQ(MaterialDownloadJob(QStringLiteral("GetMask")), 7);
  EXPECT_EQ(MaterialDownloadJob(QStringLiteral("GetAccessorize")), 4);
  // Backgrounds share job 4 with adornments, so the job number alone doesn't tell the two apart.
  EXPECT_EQ(MaterialDownloadJob(QStringLiteral("GetBackground")), 4);

  const QString resource = QStringLiteral("/app\\Data\\Resource");
  // With the filter flag off, the product type is ignored and the shared folder is used.
  EXPECT_EQ(
      *MaterialTargetFolder(QStringLiteral("GetAccessorize"), resource, false, QStringLiteral("2400000")),
      resource + QStringLiteral("\\CommonRes"));
  EXPECT_EQ(
      *MaterialTargetFolder(QStringLiteral("GetAccessorize"), resource, true, QStringLiteral("2400000")),
      resource + QStringLiteral("\\2400000"));
  // Here the type becomes a folder name, and ".." would lead out of the resource folder.
  EXPECT_FALSE(MaterialTargetFolder(QStringLiteral("GetAccessorize"), resource, true, QStringLiteral(".."))
                   .has_value());
  // For borders the flag and the type have no effect, so even ".." does no more than return the
  // given folder.
  EXPECT_EQ(*MaterialTargetFolder(QStringLiteral("GetBorder"), QStringLiteral("/app\\Data\\Border"), true,
                                  QStringLiteral("..")),
            QStringLiteral("/app\\Data\\Border"));
  EXPECT_EQ(SubjectRequestAddress(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("GetMask")),
            QStringLiteral("http://127.0.0.1:9/SfHandler.ashx?m=GetMask"));
  // The slash is added even when the file name is empty.
  EXPECT_EQ(ServiceFileAddress(QStringLiteral("http://h:1"), QString()), QStringLiteral("http://h:1/"));
}

TEST(MaterialSubjects, WhatEachMaterialButtonHandsTheBrowser) {
  const QString app = QStringLiteral("/app");
  const Result<MaterialBrowserSetup> backgrounds =
      MaterialSetupFor(OnlineMaterialKind::Backgrounds, app, QStringLiteral("2400000"), QStringLiteral("58"),
                       QStringLiteral("E"));
  ASSERT_OK(backgrounds);
  EXPECT_EQ(backgrounds->res_type, QStringLiteral("GetBackground"));
  EXPECT_FALSE(backgrounds->product_filter);
  EXPECT_EQ(backgrounds->post_data,
            QStringLiteral("{\"protype\":2400000,\"proid\":58,\"sort\":-1,\"sn\":\"E\"}"));
  // Backgrounds are kept by product: the type's folder first, then the ID's below it.
  EXPECT_EQ(backgrounds->save_path, QStringLiteral("/app\\Data\\Background\\2400000\\58"));
  const Result<MaterialBrowserSetup> layouts = MaterialSetupFor(
      OnlineMaterialKind::Layouts, app, QStringLiteral("2400000"), QStringLiteral("58"), QStringLiteral("E"));
  EXPECT_EQ(layouts->save_path, QStringLiteral("/app\\Data\\Layout\\2400000\\58"));
  // Layouts use the type in their path as well, so ".." gives an error instead of a setup.
  EXPECT_FALSE(MaterialSetupFor(OnlineMaterialKind::Layouts, app, QStringLiteral(".."), QStringLiteral("58"),
                                QStringLiteral("E"))
                   .has_value());

  // The same ".." is accepted for adornments, since the type enters neither the body nor the path
  // at this point; the filter settles the folder later.
  const Result<MaterialBrowserSetup> adornments = MaterialSetupFor(
      OnlineMaterialKind::Adornments, app, QStringLiteral(".."), QString(), QStringLiteral("E"));
  ASSERT_OK(adornments);
  EXPECT_TRUE(adornments->product_filter);
  EXPECT_EQ(adornments->post_data, QStringLiteral("{\"protype\":,\"proid\":-1,\"sort\":-1,\"sn\":\"E\"}"));
  EXPECT_EQ(adornments->save_path, QStringLiteral("/app\\Data\\Resource"));
  // Borders and masks need no product, so empty texts are enough.
  EXPECT_EQ(MaterialSetupFor(OnlineMaterialKind::Borders, app, {}, {}, {})->save_path,
            QStringLiteral("/app\\Data\\Border"));
  EXPECT_EQ(MaterialSetupFor(OnlineMaterialKind::Masks, app, {}, {}, {})->res_type,
            QStringLiteral("GetMask"));
}

}  // namespace
