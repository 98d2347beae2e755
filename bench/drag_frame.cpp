// The drag-frame bench row: a spread of 20 layers (two backgrounds, twelve photos in their windows,
// four adornments and two texts, with their boxes and the margin guide) in the page editor's view,
// and a photo dragged in its window. "ours" repaints what one drag step changed, REPEAT times; "peer"
// blits the page picture, drawn once at the size it is shown, onto a widget of the view's size,
// REPEAT times. Both build the same page first, and both paint through the widget's own repaint.
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_info.h"
#include "engine/templates/layer_groups.h"
#include "imaging/compositor.h"
#include "imaging/page_surface.h"
#include "ui/editor/page_canvas_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr QSize kSpread(1200, 400);
constexpr QSize kView(1240, 480);
constexpr float kPrepared = 1.5f;  // layer pictures are prepared at 1.5 times their shown size

QImage Photo(QSize size, int seed) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, size.width(), size.height());
  g.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 90, 220));
  g.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 120, 120));
  p.fillRect(image.rect(), g);
  QRandomGenerator random(seed);
  for (int i = 0; i < 40; ++i) {
    p.setBrush(QColor::fromHsv(random.bounded(360), 80, 200, 160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(random.bounded(size.width()), random.bounded(size.height())), 20, 14);
  }
  return image;
}

QImage Alpha(QSize size) {
  QImage alpha(size, QImage::Format_Grayscale8);
  alpha.fill(0);
  QPainter p(&alpha);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(alpha.rect().adjusted(4, 4, -4, -4));
  return alpha;
}

// A layer of the kind whose picture is shown at `shown`, inside `window` (the picture's own rectangle
// when empty).
int AddLayer(PageSurface& s, std::int32_t kind, QRect shown, QRect window, int seed, bool with_alpha) {
  const ModuleLayer::LayerObjectIndexes o = *ModuleTemplate::CreateLayerGroup(s, kind);
  const QSize prepared(int(shown.width() * kPrepared), int(shown.height() * kPrepared));
  s.SetPicture(o.picture, Photo(prepared, seed));
  if (with_alpha) s.SetAlpha(o.picture, Alpha(prepared));
  s.SetRect(o.picture, shown);
  const QRect w = window.isEmpty() ? shown : window;
  QImage white(w.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  s.SetPicture(o.mask, white);
  s.SetRect(o.mask, w);
  LayerInfo info;
  info.kind = kind;
  info.transparency = 255;
  info.has_picture = kYes;
  info.has_mask = window.isEmpty() ? 0 : kYes;
  info.side = w.left() >= kSpread.width() / 2 ? 1 : 0;
  info.picture_left = shown.left(), info.picture_top = shown.top();
  info.picture_width = shown.width(), info.picture_height = shown.height();
  info.mask_left = w.left(), info.mask_top = w.top(), info.mask_width = w.width(),
  info.mask_height = w.height();
  (void)ModuleLayer::SetLayerInfo(s, o.layer, info);
  const int box = ModuleLayer::GetLayerBoxObject(s, o.layer);
  if (box >= 0) {
    s.SetVectorProperty(box, QStringLiteral("LEFT"), QString::number(w.left()));
    s.SetVectorProperty(box, QStringLiteral("TOP"), QString::number(w.top()));
    s.SetVectorProperty(box, QStringLiteral("WIDTH"), QString::number(w.width()));
    s.SetVectorProperty(box, QStringLiteral("HEIGHT"), QString::number(w.height()));
  }
  return o.layer;
}

// The spread; answers the photo layer that is dragged.
int BuildSpread(PageSurface& s) {
  QImage page(kSpread, QImage::Format_RGB32);
  page.fill(Qt::white);
  s.SetPicture(0, page);
  AddLayer(s, kLayerBackground, QRect(0, 0, 600, 400), {}, 1, false);
  AddLayer(s, kLayerBackground, QRect(600, 0, 600, 400), {}, 2, false);
  int dragged = 0;
  for (int i = 0; i < 12; ++i) {
    const QRect window(30 + (i % 6) * 190, 40 + (i / 6) * 170, 160, 130);
    const int n = AddLayer(s, kLayerPhoto, window.adjusted(-20, -10, 20, 10), window, 10 + i, false);
    if (i == 2) dragged = n;
  }
  for (int i = 0; i < 4; ++i)
    AddLayer(s, kLayerDroppedAdornment, QRect(120 + i * 280, 330, 90, 60), {}, 30 + i, true);
  for (int i = 0; i < 2; ++i) AddLayer(s, kLayerText, QRect(200 + i * 600, 8, 200, 28), {}, 40 + i, true);
  const int margin = s.AddVector();
  for (auto [k, v] : {std::pair{"KIND", "2"},
                      {"PENCOLOR", "200,200,200"},
                      {"LEFT", "0"},
                      {"TOP", "0"},
                      {"WIDTH", "1200"},
                      {"HEIGHT", "400"},
                      {"PENWIDTH", "4"},
                      {"BRUSHSTYLE", "1"},
                      {"VISIBLE", "1"},
                      {"NAME", "Margin"}})
    s.SetVectorProperty(margin, QString::fromLatin1(k), QString::fromLatin1(v));
  return dragged;
}

// The peer: a widget that lays one picture of its own size.
class BlitView : public QWidget {
 public:
  explicit BlitView(QImage picture) : picture_(std::move(picture)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(QPoint(20, 40), picture_);
  }

 private:
  QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: drag_frame ours|peer REPEAT\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool ours = QByteArray(argv[1]) == "ours";
  const int repeat = std::atoi(argv[2]);

  PageSurface surface;
  const int dragged = BuildSpread(surface);
  PageCanvasView view;
  view.resize(kView);
  view.SetSurface(&surface);
  view.show();
  surface.SetZoom(100);
  QApplication::processEvents();

  QElapsedTimer clock;
  if (ours) {
    const int picture = ModuleLayer::GetLayerObjectIndexes(dragged)->picture;
    view.BeginObjectDrag(picture, picture + 2);
    const QRect at = surface.Rect(picture);
    // The first step draws the layers beneath and above the dragged photo once.
    surface.SetRect(picture, at.translated(2, 0));
    view.viewport()->repaint(view.PendingDamage());
    clock.start();
    for (int i = 0; i < repeat; ++i) {
      surface.SetRect(picture, at.translated(i % 2 == 0 ? 0 : 2, 0));
      view.viewport()->repaint(view.PendingDamage());
    }
  } else {
    const QImage page = RenderSurfaceWithVectors(surface);
    BlitView blit(page);
    blit.resize(view.viewport()->size());
    blit.show();
    QApplication::processEvents();
    clock.start();
    for (int i = 0; i < repeat; ++i) blit.repaint();
  }
  std::fprintf(stderr, "%s: %.1f us a repaint\n", argv[1], clock.nsecsElapsed() / 1000.0 / repeat);
  return 0;
}
