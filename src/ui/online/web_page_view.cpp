#include "ui/online/web_page_view.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

namespace {

bool IsWebScheme(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// A page that a new window of the shop's pages would show: its first address goes to the user's
// browser, and the page goes away.
class OutsidePage : public QWebEnginePage {
 public:
  explicit OutsidePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (IsWebScheme(url)) QDesktopServices::openUrl(url);
    deleteLater();
    return false;
  }
};

class ShopPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  // Local files, and every scheme but http and https, stay out of the view. Pages of the program's
  // own making (data: and about:) may show.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override {
    if (IsWebScheme(url) || url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("about"))
      return QWebEnginePage::acceptNavigationRequest(url, type, is_main_frame);
    return false;
  }
  QWebEnginePage* createWindow(WebWindowType) override { return new OutsidePage(profile(), this); }
};

}  // namespace

void PrepareWebPages() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

WebPageView::WebPageView(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
}

WebPageView::~WebPageView() = default;

void WebPageView::MakeView() {
  if (view_) return;
  view_ = new QWebEngineView(this);
  auto* page = new ShopPage(view_);
  view_->setPage(page);
  layout_->addWidget(view_);
  connect(view_, &QWebEngineView::loadStarted, this, [this] { emit NavigationStarted(view_->url()); });
  connect(view_, &QWebEngineView::loadFinished, this, &WebPageView::LoadFinished);
}

void WebPageView::Navigate(const QUrl& url, const QByteArray& post_body, bool post,
                           const QByteArray& content_type) {
  MakeView();
  if (!post) {
    view_->load(url);
    return;
  }
  QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
  request.setPostData(post_body);
  if (!content_type.isEmpty()) request.setHeader(QByteArrayLiteral("Content-Type"), content_type);
  view_->load(request);
}

void WebPageView::Stop() {
  if (view_) view_->stop();
}

QUrl WebPageView::Url() const { return view_ ? view_->url() : QUrl(); }
