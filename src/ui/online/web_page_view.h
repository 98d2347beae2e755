// The embedded browser of the shop's pages (order, order status, prices, remote help). The web
// engine is made at the first navigation. Web content stays in its view: it cannot go to local
// files or other schemes than http and https, and a page that opens a new window has it opened in
// the user's own browser.
#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QVBoxLayout;

// Called once in main(), before the application object: the web engine shares the program's
// graphics context, and a program that runs as root has the engine's sandbox switched off (the
// engine refuses to start otherwise).
void PrepareWebPages();

class WebPageView : public QWidget {
  Q_OBJECT

 public:
  explicit WebPageView(QWidget* parent = nullptr);
  ~WebPageView() override;

  // Goes to the address; with post the page is posted, the body sent unchanged, under the content
  // type when one is given.
  void Navigate(const QUrl& url, const QByteArray& post_body = {}, bool post = false,
                const QByteArray& content_type = {});
  void Stop();
  QUrl Url() const;
  // The engine's view once made; null before the first navigation.
  QWebEngineView* View() const { return view_; }

 signals:
  void NavigationStarted(const QUrl& url);
  void LoadFinished(bool ok);

 private:
  void MakeView();

  QVBoxLayout* layout_;
  QWebEngineView* view_ = nullptr;
};
