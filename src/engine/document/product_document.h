// The product document: the open work of a page-based product (AppState::CurrentWork). Its members
// carry the names every other part of the program calls them by; each product class derives from it
// and overrides only the members whose rules differ, and the differences that are mere values stand
// in the product tables (engine/core/product_tables.h). ClassPhotobook is the reference class.
//
// The page being edited is not held here: it lives on the page surface (DocumentServices::surface),
// and the page-file members move it in and out of the page files. The page strip, the tray and the
// other lists are the engine models of EditorLists; windows are reached through DocumentWindows and
// the running task's host.
#pragma once

#include "engine/core/product_tables.h"
#include "engine/document/document_services.h"
#include "engine/document/page_file.h"
#include "engine/document/photo_problems.h"
#include "engine/layers/layer_context.h"
#include "engine/layers/layer_picture.h"
#include "platform/result.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

class PageSurface;
class SafeFileWriter;
struct PrintPage;
struct EditorLists;
struct LayerInfo;

class ProductDocument {
 public:
  explicit ProductDocument(DocumentServices& services);
  virtual ~ProductDocument();
  ProductDocument(const ProductDocument&) = delete;
  ProductDocument& operator=(const ProductDocument&) = delete;

  // ---- the class and its constants ----
  virtual ProductClass Class() const = 0;
  const ProductClassConstants& Constants() const { return ConstantsOf(Class()); }
  QString ClassSign() const { return QString::fromLatin1(Constants().sign); }
  QString TempLateSignNew() const { return QString::fromLatin1(Constants().template_sign); }
  QString ProductTempLateSignNew() const { return {}; }
  QString PageSign() const { return QString::fromLatin1(Constants().page_sign); }
  bool HasTitlePage() const { return Constants().has_title_page; }
  bool EditDoublePage() const { return Constants().edit_double_page; }

  // ---- public variables (the work description's values; see CreateSaveXml) ----
  QString NewCaption;          // caption of the template set the work was made from
  std::int32_t AlbumType = 0;  // the photo book has 1 after loading
  std::int32_t pageWidth = 0;  // page size in page-view pixels
  std::int32_t pageHeight = 0;
  float RealWidth = 0;  // real size of the product, in the unit of Unit
  float RealHeight = 0;
  std::int32_t Shape = 0;          // page shape code: the cover mock-up and the movie page size
  std::int32_t resolution = 0;     // print resolution in dots per inch
  std::int32_t resolutionTpt = 0;  // resolution of the templates; a product default when 0
  std::int32_t Unit = 0;
  std::int32_t ProductID = 0;  // set and read by nothing
  QString name;                // work name: the work file is name + ".wrk"
  QString ProductName;
  std::int32_t PhotoCount = 0;  // set by nothing, so it stays 0
  std::int32_t Maxpage = 0;
  std::int32_t Minpage = 0;
  std::int32_t AlbumSourceID = 0;  // the template set (uwid) the work was made from
  std::int32_t Uwid = 0;           // set and read by nothing
  std::int32_t CoverType = 0;
  QString ProType;      // product type code, such as "2400000"
  QString ProID;        // product identifier within the type
  QString ProIDName;    // set and read by nothing
  QString pcid;         // product category identifier
  QString MyLicenseID;  // the "LicenseID" of the work last opened; "" when it names none

  // ---- page list ----
  // The page list exists once PagesCount was written or a work was opened, until ClearAlbum.
  bool HasPageList() const { return page_list_made_; }
  // The number of page entries (0 while there is no list).
  int PagesCount() const { return int(pages_.size()); }
  // The entries that a page count n makes, by the class's rule (ProductClassConstants::
  // page_list_sizing; n below 1 counts as 1). A count that makes no entry, or more than a work may
  // hold, is refused.
  Result<int> EntriesForPageCount(int n) const;
  // Sizes the list so: the entries there keep their contents, new ones are empty, surplus ones are
  // dropped. A refused count leaves the list as it was.
  virtual Result<void> SetPagesCount(int n);
  const std::vector<PageEntry>& Pages() const { return pages_; }
  bool HasPage(int index) const { return index >= 0 && index < PagesCount(); }

  // Reading outside the list fails; writing outside it is ignored.
  Result<QString> PagesFilename(int index) const;
  void SetPagesFilename(int index, const QString& value);
  Result<QString> PagesName(int index) const;
  void SetPagesName(int index, const QString& value);
  Result<QString> PagesResult(int index) const;
  void SetPagesResult(int index, const QString& value);
  // Reading outside the list gives the empty text; writing outside it is ignored.
  QString PageTemplateID0(int index) const;
  void SetPageTemplateID0(int index, const QString& value);
  QString PageTemplateID1(int index) const;
  void SetPageTemplateID1(int index, const QString& value);
  QString PageUsedFile0(int index) const;
  void SetPageUsedFile0(int index, const QString& value);
  QString PageUsedFile1(int index) const;
  void SetPageUsedFile1(int index, const QString& value);

  // The album size in page-view pixels (the whole spread as the surface shows it).
  std::int32_t GetalbumWidth() const { return album_width_; }
  std::int32_t GetalbumHeight() const { return album_height_; }
  virtual void SetalbumWidth(std::int32_t width);
  virtual void SetalbumHeight(std::int32_t height);

  // A blank entry before the current one (appended when none is current), saved and shown.
  virtual Result<void> AddBlankPage();
  // Asks, then removes an entry and its page file; refuses the cover and a list at its minimum. The
  // work file is saved at once, so that it never names a page file that is gone; a failed save is
  // told, and the page file is then kept. A page file that a link puts outside the work folder is
  // told as a failed save, and nothing changes; a link in the page file's place goes as a link.
  virtual void RemovePage(int index);
  // Moves entry src before entry dst (dst counted in the list before the move).
  virtual void MovePage(int src_index, int dst_index);
  // Exchanges the two sides of the entry on the surface: every layer's picture, mask and frame move by
  // pageWidth to the other side.
  virtual void SwapPage();
  // The captions of the page strip.
  virtual void RefreshAlbumNames() = 0;

  // ---- page checks ----
  // Re-tests every entry's photo files, fills the check list; true when no page has a problem. Its
  // notes join each entry's own result (PagesResult, which stays as it is) only in the list's rows.
  virtual bool CheckAllPages();
  // The problems of the page on the surface, or "".
  virtual QString CheckPage() = 0;
  // The check of a page held in another surface; the page-based products make none.
  virtual QString CheckPageByImageEN(int page_index, const PageSurface& picture);
  // No layer of the surface lies on the side.
  bool CheckPageIsEmpty(int side) const;
  // Removes the layers of one side and forgets that side's photos and template.
  void ClearPage(int index, int side);

  // ---- work file ----
  // The file starts with ClassSign; a missing file is false, one that cannot be read true.
  bool CheckSign(const QString& fname) const;
  // The work description, root "AlbumInfo" (the empty text, logged, when it cannot be made).
  QString CreateSaveXml();
  // The same, with the reason of a failure; a product class adds its own values here.
  virtual Result<QString> WorkDescription();
  // Writes the work file (sign, cover picture, description) through the safe writer, in the folder
  // its path names; a failure leaves the file as it was.
  virtual Result<void> SaveAlbum(const QString& file_name);
  // Opens a work file. Pages whose page file is missing or damaged keep their entries (and their
  // place in the next save) and are reported once, the first of them by name; an entry that names
  // the page file of an entry before it (in any letter case) gets a name of its own and opens as a
  // damaged blank page. A failure leaves the document without pages.
  virtual Result<void> LoadAlbum(const QString& album_path);
  // The entries whose page file could not be read when the work was opened.
  QList<int> DamagedPages() const;
  // Empties the page strip and the surface and drops the page list.
  void ClearAlbum();

  // ---- page files ----
  // A block of a page file ("XML", "THUMB" or "LYR", any case) of this product; bytes changes only
  // on success.
  bool ReadBLOBPage(const QString& fname, const QString& read_type, QByteArray& bytes) const;
  // The same block, with the reason of a failure.
  Result<QByteArray> ReadNamedPageBlock(const QString& fname, const QString& read_type) const;
  // Saves the surface into the entry's page file; nothing for an index outside the list.
  Result<void> SavePage(int index, bool fast_mode = false);
  // Writes a page file from the surface; with clear_photo the entry's own file first, then fname
  // without the photos of the current side. The own file of an entry shown blank in place of layers
  // that could not be read is left as it is (and logged) until the blank page has changed; the first
  // save after that keeps the damaged file aside, and fails when it cannot. The own file is written
  // only inside the work folder once links are resolved (a link in its place is replaced, never
  // followed); one outside fails and nothing is written.
  Result<void> SavePageToFile(int index, const QString& fname, bool fast_mode, bool clear_photo);
  // Loads an entry onto the surface. A page file that is there but whose layers cannot be read gives
  // a blank page and a failure, and the entry is marked (PageEntry::shown_blank, page_file_damaged);
  // an entry without a file yet gives a blank page.
  Result<void> LoadPage(int index);
  void LoadPageCheck(int index);
  // Copies the template ids of a page file into an entry.
  void LoadPageTemplateName(int index, const QString& fname);
  // Puts a page file's layers onto the surface; with clear_page false the file is a page template and
  // the photos of the current side are carried into its empty frames.
  // True when the file's layers are on the surface.
  bool LoadPagefromFile(const QString& fname, bool clear_page = true);
  // The same, with the reason of a failure; the surface is left as it was when the layers cannot be
  // read.
  Result<void> LoadPageLayers(const QString& fname, bool clear_page);
  // Loads a page of the older format ("ALB") into a scratch surface.
  bool LoadPageToImen(const QString& fname, PageSurface& target) const;
  // The same, with the reason of a failure.
  Result<void> LoadOldPage(const QString& fname, PageSurface& target) const;

  // ---- new work from a template set ----
  virtual void SetPageByTemplate(const QString& xmlfile);
  // Makes and saves every page of a new work in savepath from the entries' templates (both halves in
  // the classes that edit two sides). A work without a size or pages, a page that cannot be saved and
  // a cancel (AppState::CancelLoading) end it with a failure. A named template that is missing or
  // refused leaves its page white; the pages so left are told once, at the end.
  virtual Result<void> CreateNewWorkByTemplate(const QString& savepath, bool use_template, bool auto_fill);
  virtual void OpenTemplateByUwID(std::int16_t index, const QString& uwid);
  virtual void OpenTemplateList(const QString& uwid);

  // ---- used photos ----
  // Rebuilds the used-photo lists of the current entry from the surface.
  void MarkUsedImage();
  // Rebuilds the used-photo lists of entry `index` from the surface, which holds that page.
  void MarkUsedImageOf(int index);
  // Brings the photo tray in step with the used-photo lists.
  virtual void ImageUsedCount() = 0;

  // ---- guides and the page strip's picture ----
  virtual void ShowMargin(bool visible) = 0;
  virtual void ShowActivePage(bool visible, int page);
  // Renders the surface into the strip entry's thumbnail.
  void UpdatePreview(int index);

  // ---- automatic photo selection (the photo tray's operations on the page being edited) ----
  // Fills the empty photo frames of the page with the best free photos of the tray, frame by frame,
  // stopping at the first frame that finds no free photo. A photo that cannot be read is marked in the
  // tray and the frame takes the next one; so does a frame that cannot take a readable photo (too
  // large once fitted to it), which stays on offer to the other frames. Once the fill is over, one
  // message names the photos it left out and those that no frame could take.
  void AutoSelectPhoto();
  // The visible tray's index of the photo for a frame of w x h (by orientation when the program's
  // setting asks), free photos that can be read only, none of `tried`; with 0 x 0 the first such
  // photo. -1 when none is left. The marked photos it passed over are added to passed_over.
  int SelectPhoto(int width, int height, std::vector<int>* passed_over = nullptr,
                  const QSet<QString>* tried = nullptr) const;
  // A photo (a path or a file name) is placed on some page: its whole item is on a used-photo list.
  bool IsImageUsed(const QString& photo) const;
  // Empties the photo layers of the current side.
  void DeletePagePhoto();

  // ---- filling ----
  virtual void FillAlbum();
  virtual void DeleteAllPhoto();
  QString GetRandomLayoutByPictureCount(const QString& fpath, int picture_count);
  virtual void FillAlbumByStoryBoard();
  virtual void CreateNewAlbumByStoryBoard(const QString& savepath, const QStringList& photolist,
                                          const QStringList& ratios);

  // ---- output ----
  // The cover mock-up as JPEG bytes (empty when written to s_temp, or on failure; a failure is
  // logged).
  QByteArray CreateThumb(const QString& fname, const QString& s_temp, std::int32_t cover_type = 0,
                         bool black_background = false, std::int32_t quality = 2);
  // The cover mock-up of the page file fname in a view (cover_type) as JPEG bytes of the quality
  // factor; each product class draws its own.
  virtual Result<QByteArray> CoverMockup(const QString& fname, std::int32_t cover_type, bool black_background,
                                         std::int32_t quality) = 0;
  // Writes the upload package; "" on success, else the failure text (never empty).
  QString CreateUploadFile(const QString& fname);
  // The same; every failure's text starts with text 153.
  virtual Result<void> WriteUploadPackage(const QString& fname);
  // How the package lays out its cover and page thumbnails: the spread layout (the 140 x 140 front
  // view, the preview from entry 2, each entry as two pictures), the note book's (the spread fitted
  // into 140 x 140, the preview from entry 0, each entry as its spread with the binding) or the
  // sheets' (the note book's, with the print blocks' bar not taken down to whole numbers).
  enum class UploadLayout { Spreads, NoteBook, Sheets };
  virtual UploadLayout PackageLayout() const { return UploadLayout::Spreads; }
  // The package's cover picture from the first entry's page file: the 140 x 140 front view in the
  // spread layout, else the entry's CreateThumb of thumbtype 1; of quality factor 20.
  virtual Result<QByteArray> PackageCover(const QString& cover_file);
  // In the layouts of one picture per entry, the picture of entry `index`: its CreateThumb of
  // thumbtype 0, of quality factor 20.
  virtual Result<QByteArray> PackageEntryPicture(const QString& page_file, int index);
  // Block "XML" or "THUMB" of an upload package of this product.
  bool ReadBLOBUploadFile(const QString& source, const QString& read_type, QByteArray& bytes) const;
  // The same block, with the reason of a failure.
  Result<QByteArray> ReadUploadHeadBlock(const QString& source, const QString& read_type) const;
  // The preview window's row is made by the work itself, into EditorLists::preview (the sheet
  // products); the books' row is made over the document by engine/output's CreateThumbImageArray.
  virtual bool MakesOwnPreviewRow() const { return false; }
  // Fills EditorLists::preview.viewer and its busy caption; false when a step failed (the entries
  // made so far stay). Nothing in the classes that do not make their own row.
  virtual bool CreateThumbImageArray() { return false; }
  // The page-flip movie description into fname with its pictures in path + "\Photo" (made anew):
  // the front view, every spread's left and right page, the back view. False at the first step that
  // fails; the description is then not written.
  virtual bool CreateFlashXmltopath(const QString& fname, const QString& path, bool black_back = false);
  // The same where fname and path are real paths, used as written: a '\' in them is part of a name.
  bool CreateFlashXmlInFolder(const QString& fname, const QString& path, bool black_back);
  // The same description with its pictures in TempFolder/Mirkflash, named by their full paths.
  virtual bool CreateFlashXml(const QString& fname);
  // A description over ready picture files for an album of that size and shape, the names written
  // with "/" as their separator; the caller's list is left as it was.
  bool CreateFlashXmlByfiles(std::int32_t album_width, std::int32_t album_height, std::int32_t albumsize,
                             const QString& fname, const QStringList& filenames);
  // The same, answering the names with "/" as their separator.
  virtual Result<QStringList> WriteMovieOverFiles(std::int32_t album_width, std::int32_t album_height,
                                                  std::int32_t albumsize, const QString& fname,
                                                  QStringList filenames);
  // Posts the order summary of a package and shows the cart page.
  virtual void ShowOrderInfo(const QString& filepath);
  // The address of the shop's cart that the order summary goes to.
  QString CartAddress() const;

 protected:
  DocumentServices& Services() const { return services_; }
  AppState& State() const { return services_.state; }
  PageSurface& Surface() const { return services_.surface; }
  EditorLists& Lists() const { return services_.lists; }
  TaskHost& Host() const { return services_.host; }
  QString Text(int number) const;
  // CurrentWorkFolder + "\" + relative.
  QString WorkPath(const QString& relative) const;
  // AlbumType as a work opens with the stored "AlbumType" value: the photo book's 1, whatever is
  // stored, unless a class takes another.
  virtual Result<std::int32_t> AlbumTypeOnOpening(const Result<std::int32_t>& stored) const;
  // The guide margins that a work of the product opens with, set before its first page is shown: the
  // photo book's 1.5 cm cover guide for ProID "1114".
  virtual void SetGuideMarginsOnOpening();
  // The work description carries the build's edition as "LicenseID" (the sheet products do; the
  // books leave it out).
  virtual bool WritesLicenseId() const { return false; }
  // The work file's cover picture: the cover mock-up of entry 0 in view 2. Empty when it cannot be
  // made, and the work is then saved without it.
  virtual QByteArray WorkFileCover();
  // A blank entry just put before the current one (it is the current entry now), on the surface and
  // not yet saved: a class may dress it (the sheets give it the panel's selected template).
  virtual void PrepareInsertedPage(int index);
  // The template ids of a template index in its order ("tpid"; an id that is no plain file name is
  // empty) and the set's caption; a failure when the index cannot be read.
  struct TemplateIndexItems {
    QString caption;
    QStringList ids;
  };
  static Result<TemplateIndexItems> ReadTemplateIndexItems(const QString& xmlfile);
  // The removal of an entry once the class's refusals passed: asks (text 168, caption_start, the
  // entry's caption and question_end), deletes the page file, removes the entry, saves the work file
  // and shows the entry now at index.
  void RemoveEntryAfterAsking(int index, const QString& question_end, const QString& caption_start = {});
  // The removal of a book with a title spread or openings: entries 0 and 1 refused (texts 165, 166), and
  // a list of at most `minimum` entries (text 167).
  void RemoveBookEntry(int index, double minimum, const QString& question_end);
  // SwapPage's moves; with full_sync the mask backup and the frame offsets follow the new places too.
  void SwapSides(bool full_sync);
  PageEntry* MutablePage(int index) { return HasPage(index) ? &pages_[std::size_t(index)] : nullptr; }
  // The work's name from the stored "AlbumName" of the work file at album_path. The name becomes part
  // of the work file's and the upload package's paths: one that is no plain file name gives way to
  // the work file's own base name.
  static QString WorkNameOnOpening(const QString& stored, const QString& album_path);
  // The first "page\k.pag", k from first, under which no file exists in the work folder.
  QString FreePageFileName(int first);
  // A page-file name read from a work reduced to "page\<file>", or "" when its file name is no plain
  // name of a page file.
  static QString NormalisePageFileName(const QString& stored);
  // Writes fname from a copy of the layer stream whose photos on the current side are taken out; the
  // surface is not touched.
  Result<void> SavePageWithoutPhotos(int index, const QString& fname, const QByteArray& stream);
  // Puts photos of a list into the empty photo frames of one side, each into a frame of its shape;
  // taken photos are emptied in the list. A frame that cannot take a photo takes the next: one that
  // cannot be read is left out, a readable one stays on offer to the other frames.
  void PlacePhotosOnSide(int side, QStringList& photos, const QStringList& ratios);
  // The used-photo list of one side of the surface.
  QString GetSideUsedFiles(int side) const;
  // The layer model's view of the page being edited, with this document as its work.
  LayerContext Layers();
  // How FillTemplateList fills a panel list from a template set.
  struct TemplateListFill {
    bool clear_list = true;        // the list is emptied first, else the set's entries follow its own
    bool take_set_caption = true;  // the set's caption becomes the work's NewCaption
    // The caption of the template at a position of the set (every item counted) with its tpname.
    std::function<QString(int position, const QString& tpname)> caption;
    bool select_first = true;  // the first entry is selected once the set is listed
  };
  // Appends an entry for every usable template of the set uwid (index file data\index\<ProType>\uwid)
  // to panel list `index`: a template whose file is there, of version 6 with this product's
  // signature, and whose preview decodes; any other gets no entry and keeps its place in the
  // numbering. Ids that are no plain file names are passed over. CancelLoading is cleared at the start
  // and the end; a cancel stops after the template being read.
  void FillTemplateList(std::int16_t index, const QString& uwid, const TemplateListFill& fill);
  // Saves the current entry, when one is shown, before a member walks through the pages.
  Result<void> SaveCurrentPageFirst();
  // Shows, edits and saves every page that exists and is not yet checked, in order, with progress,
  // until can_go_on answers false, a save fails or the task is cancelled.
  void EditEveryUncheckedPage(const std::function<bool()>& can_go_on, const std::function<void()>& edit);
  // The print block of one page entry, read and checked: the page's layer stream and, for every photo
  // and text layer, its file and the photo's print size; a failure found here is held in it.
  PrintPage PrepareUploadPage(const QString& page_file, int index);
  // Appends the print block of one page entry to the package: the page's layer stream with every
  // photo at its print size (never enlarged) and every text picture as rendered, pictures as JPEG 90.
  // False with the reason in error; the reason may stay empty (a photo of another type than its name).
  bool RenderUploadPage(SafeFileWriter& package, const QString& page_file, int index, QString& error);
  // The same, with the reason of a failure.
  Result<void> AppendUploadPage(SafeFileWriter& package, const QString& page_file, int index);
  // The print blocks of every entry, the bar running from 20 to 100; false on a cancel or a failed
  // entry, whose reason goes into its PagesResult. The pages compose on all cores, one page per core
  // at a time; they are prepared and written here, in page order.
  bool RenderUploadPages(SafeFileWriter& package);
  // The movie pictures and description shared by CreateFlashXmltopath and CreateFlashXml.
  struct MovieRun {
    QString fname;     // the description file
    QString pictures;  // the path of the pictures folder
    QString strip;     // removed from each picture's path to give its page reference
    QString suffix;    // appended to each picture's temporary name
    bool black_back = false;
    bool busy_caption = false;  // progress to the preview's busy caption, else to the task's bar
    bool real_paths = false;    // fname, pictures and strip are real paths, else stored ones
    // The file or folder that one of the run's paths means.
    QString File(const QString& path) const;
  };
  Result<void> WriteMovie(const MovieRun& run);
  // Empties and makes again a pictures folder (a stored path); false when it cannot. A link in its
  // place is removed, never followed.
  static bool RecreateFolder(const QString& folder);
  // A new empty "tp" file in the run's pictures folder: its path, of the run's kind, + the run's
  // suffix, or "" on failure.
  static QString NewPictureName(const MovieRun& run);
  // A uniform number 0 <= r < 1 for the random choices of the filling members.
  double RandomUnit();
  // The template system: the services' double, or the template library over this document.
  PageTemplates& Templates();
  // The picture file in the folder chosen at random ("*.mrs"), or "" for a missing or empty folder.
  QString PickRandomResourceFile(const QString& folder);

  // A white page of the album size in place of the surface's objects.
  void ShowBlankPage();
  // The surface holds another page than the one shown blank: no entry is shown blank any more.
  void ForgetBlankPage();

  // One automatic fill, however many pages it takes: the photos it leaves out are named once, when the
  // outermost fill ends.
  class FillRound {
   public:
    explicit FillRound(ProductDocument& document);
    ~FillRound();
    FillRound(const FillRound&) = delete;
    FillRound& operator=(const FillRound&) = delete;

   private:
    ProductDocument& document_;
  };
  // A tray photo that cannot be read, marked on both tray lists and kept for the fill's message.
  void LeaveOutTrayPhoto(const QString& photo, PictureProblem problem);
  // True for a readable photo that none of the frames could take; false when there is no frame of
  // any size. The tray's fills offer every photo to every frame of the round; the storyboard offers
  // a photo only to the frames of its own side.
  bool FitsNoFrameOf(const QString& photo, const std::vector<ModuleLayer::PhotoFrame>& frames) const;
  // Puts a tray photo into frame `layer` with the tray's colour settings, as the fills do; the frame's
  // record is stored and the photo counted as placed when the frame took it. The frame is one of the
  // round's, and one of `offered_to` when that is given.
  Result<void> FillFrameWithTrayPhoto(LayerContext& context, int layer, const QString& photo,
                                      const LayerInfo& info,
                                      std::vector<ModuleLayer::PhotoFrame>* offered_to = nullptr);

  std::vector<PageEntry> pages_;
  bool page_list_made_ = false;
  // The layer stream of the blank page shown in place of an entry whose layers could not be read: the
  // surface has not changed since while its stream is still this one.
  QByteArray blank_page_layers_;
  std::int32_t album_width_ = 0;
  std::int32_t album_height_ = 0;

 private:
  // The layer model's view of this document.
  class LayerWorkOf : public LayerWork {
   public:
    explicit LayerWorkOf(ProductDocument& document) : document_(document) {}
    int PageWidth() const override { return document_.pageWidth; }
    int PageHeight() const override { return document_.pageHeight; }
    QString ProType() const override { return document_.ProType; }
    void UpdatePreview(int page_index) override { document_.UpdatePreview(page_index); }
    void ShowMargin(bool show) override { document_.ShowMargin(show); }
    void ShowActivePage(bool show, int side) override { document_.ShowActivePage(show, side); }
    void MarkUsedImage() override { document_.MarkUsedImage(); }
    void ImageUsedCount() override { document_.ImageUsedCount(); }

   private:
    ProductDocument& document_;
  };

  // The template library applying designs to this document's page.
  class TemplatesOf;
  DocumentServices& services_;
  int fill_rounds_ = 0;  // the FillRounds open
  std::vector<LeftOutPhoto> fill_left_out_;
  QStringList fill_refused_;    // readable photos that a frame of the round could not take
  QStringList fill_unfitting_;  // readable photos that no frame they were offered could take
  QSet<QString> fill_placed_;   // the photos that the round put into frames
  std::vector<ModuleLayer::PhotoFrame> fill_frames_;  // the frames of some size that the round offered photos
  std::mt19937 random_;
  LayerWorkOf layer_work_{*this};
  std::unique_ptr<TemplatesOf> templates_;
};
