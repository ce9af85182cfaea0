#pragma once
// A paint device that records what is drawn on it (text with its baseline position, lines,
// images with their target rectangles) at a chosen resolution, so that a test can check where
// a page put each part. Without bitmap support its engine says it cannot draw images, as some
// printers cannot.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRect>
#include <QString>
#include <climits>
#include <vector>

class RecordingPaintEngine : public QPaintEngine {
 public:
  struct Text {
    QPointF baseline;
    QString text;
  };
  struct Image {
    QRect target;
    QSize size;
    int depth;
  };

  explicit RecordingPaintEngine(bool bitmaps) : QPaintEngine(Features(bitmaps)) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF& target, const QImage& image, const QRectF&,
                 Qt::ImageConversionFlags) override {
    images.push_back({target.toRect(), image.size(), image.depth()});
  }
  void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
    texts.push_back({baseline, item.text()});
  }
  void drawLines(const QLineF* drawn, int count) override {
    for (int i = 0; i < count; ++i) lines.push_back(drawn[i].toLine());
  }
  void drawLines(const QLine* drawn, int count) override {
    for (int i = 0; i < count; ++i) lines.push_back(drawn[i]);
  }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  Type type() const override { return QPaintEngine::User; }

  // The first text item that holds `text` whole; null when none does.
  const Text* Find(const QString& text) const {
    for (const Text& item : texts)
      if (item.text == text) return &item;
    return nullptr;
  }

  std::vector<Text> texts;
  std::vector<QLine> lines;
  std::vector<Image> images;

 private:
  static PaintEngineFeatures Features(bool bitmaps) {
    const PaintEngineFeatures all(AllFeatures);
    return bitmaps ? all : all & ~PaintEngineFeatures(PixmapTransform);
  }
};

class RecordingPaintDevice : public QPaintDevice {
 public:
  RecordingPaintDevice(QSize size, int dpi, bool bitmaps)
      : m_size(size), m_dpi(dpi), m_engine(bitmaps) {}
  ~RecordingPaintDevice() override = default;

  QPaintEngine* paintEngine() const override { return &m_engine; }
  RecordingPaintEngine& Recorded() { return m_engine; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return m_size.width();
      case PdmHeight:
        return m_size.height();
      case PdmWidthMM:
        return m_size.width() * 254 / (10 * m_dpi);
      case PdmHeightMM:
        return m_size.height() * 254 / (10 * m_dpi);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return m_dpi;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  QSize m_size;
  int m_dpi;
  mutable RecordingPaintEngine m_engine;
};
