/*
 * Lays out and paints two print jobs, a customisation report of as many pages as it needs and a
 * one-page radio user guide. Each print function opens a painter on the device, wraps it in a page
 * painter limited to the printable area, draws the header and passes the returned height to the
 * body as its top. For the report, a single pending line travels from page to page, which is how a
 * page break neither loses nor repeats a line. The text, rule and leader drawing share one
 * QPainter, so each sets the pen it needs before drawing.
 */
#include "app/PrintPainter.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <string>
#include <utility>

#include "app/core/RadioUserGuide.h"
#include "platform/qt/ProgramText.h"

// Q_INIT_RESOURCE declares an external function and so must stand outside any namespace; keep this
// wrapper above the unnamed one.
static void InitPictureResources() { Q_INIT_RESOURCE(qmvprog); }

namespace {

constexpr int kLineHeightPt = 15;
constexpr int kHeaderLinePt = 12;
constexpr int kLeaderDropPt = 12;

QString Text(const std::string& programText) { return platform::qt::FromProgramText(programText); }
QString Text(const std::string& text, platform::CodePage page) {
  return QString::fromStdU16String(platform::ToUcs2(text, page));
}

QRect ToRect(const GuideRect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }

}  // namespace

// The fonts and the solid pen are computed from the painter and the vertical resolution, so those
// members must stay declared ahead of them in the class.
CPrintPainter::CPrintPainter(QPainter& painter, const QRect& drawRect)
    : m_painter(painter),
      m_rect(drawRect),
      m_dpiX(painter.device()->logicalDpiX()),
      m_dpiY(painter.device()->logicalDpiY()),
      m_headerFont(MakeFont(9, false)),
      m_headerBoldFont(MakeFont(9, true)),
      m_lineFont(MakeFont(10, false)),
      m_headingFont(MakeFont(10, true)),
      m_solidPen(Qt::black, Points(1), Qt::SolidLine),
      m_dottedPen(Qt::black, 1, Qt::DotLine) {}

// Multiplying before dividing keeps the precision: at 600 dpi, 15 points are 9000 / 72 = 125
// units, where dividing first would give 120.
int CPrintPainter::Points(int points) const { return points * m_dpiY / 72; }
int CPrintPainter::Millimetres(int millimetres) const { return millimetres * m_dpiX / 25; }

// The point size is the font's cell height, as the printouts were designed: the characters
// themselves are a little smaller than a font of that size.
QFont CPrintPainter::MakeFont(int points, bool bold) const {
  QFont font("Times New Roman");
  font.setStyleHint(QFont::Serif);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  // At 600 dpi a 10-point cell is 83 pixels. If the font of that pixel size measures 95 high, it
  // is reduced once to 83 * 83 / 95 = 72; a font that already fits keeps its size. The lower limit
  // of 1 is there because Qt requires a positive pixel size.
  const int cell = std::max(1, Points(points));
  font.setPixelSize(cell);
  const qreal height = QFontMetricsF(font, m_painter.device()).height();
  if (height > cell) font.setPixelSize(std::max(1, static_cast<int>(cell * cell / height)));
  return font;
}

int CPrintPainter::TextWidth(const QFont& font, const QString& text) const {
  return QFontMetrics(font, m_painter.device()).horizontalAdvance(text);
}

int CPrintPainter::DrawText(int x, int y, const QFont& font, const QString& text) {
  m_painter.setFont(font);
  m_painter.setPen(Qt::black);
  // QPainter places text by its baseline, so the ascent is added to turn the top y into one.
  m_painter.drawText(QPoint(x, y + QFontMetrics(font, m_painter.device()).ascent()), text);
  return x + TextWidth(font, text);
}

int CPrintPainter::DrawPageHeader(const PrintHeaderText& header, int page) {
  int y = m_rect.y();
  if (header.userGuide) {
    DrawText(m_rect.x(), y, m_headerBoldFont, "Radio User Guide");
  } else {
    // Each piece of text starts at the x returned by the one before, which lets bold labels and
    // normal values follow each other on one line.
    const int x = DrawText(m_rect.x(), y, m_headerBoldFont, "Customisation: ");
    DrawText(x, y, m_headerFont, header.title);
  }
  const QString pageText = QString("Page %1").arg(page);
  DrawText(Right() - TextWidth(m_headerBoldFont, pageText), y, m_headerBoldFont, pageText);

  y += Points(kHeaderLinePt);
  int x = DrawText(m_rect.x(), y, m_headerBoldFont, "User: ");
  x = DrawText(x, y, m_headerFont, header.user);
  x = DrawText(x, y, m_headerBoldFont, "  Printed: ");
  DrawText(x, y, m_headerFont, QLocale::c().toString(header.date, "dd MMM yyyy"));

  y += Points(kHeaderLinePt);
  m_painter.setPen(m_solidPen);
  m_painter.drawLine(0, y, Right(), y);
  return y + Points(kHeaderLinePt);
}

// Expects `next` to hold the first line to draw already. With a top of 300, a bottom of 6600 and
// lines of 125 units, 50 lines fit, as a 51st would end at 6675. The comparison is strict, so a
// line ending exactly on the bottom goes to the next page.
int CPrintPainter::DrawCustomisationPage(CustomisationReport& report,
                                         std::optional<ReportLine>& next, int top) {
  const int lineHeight = Points(kLineHeightPt);
  int y = top;
  int drawn = 0;
  while (next && y + lineHeight < Bottom()) {
    DrawLine(*next, report.TextCodePage(), y);
    y += lineHeight;
    ++drawn;
    // The next line is fetched only after the current one is drawn, so a line that finds no room
    // stays in `next` for the following page.
    next = report.NextLine();
  }
  return drawn;
}

void CPrintPainter::DrawLine(const ReportLine& line, platform::CodePage page, int y) {
  const int x = m_rect.x() + Millimetres(line.indentMm);
  switch (line.kind) {
    case ReportLine::Kind::Heading:
      DrawText(x, y, m_headingFont, Text(line.label, page));
      return;
    case ReportLine::Kind::SubHeading:
      DrawText(x, y, m_lineFont, Text(line.label, page));
      return;
    case ReportLine::Kind::Value:
      break;
  }
  const int labelEnd = DrawText(x, y, m_lineFont, Text(line.label, page));
  // The value is already UTF-16, unlike the label, which has to be converted from the report's
  // code page.
  const QString value = QString::fromStdU16String(line.value);
  const int valueStart = Right() - TextWidth(m_lineFont, value);
  DrawText(valueStart, y, m_lineFont, value);
  const int leaderStart = labelEnd + Millimetres(1);
  const int leaderEnd = valueStart - Millimetres(1);
  // The dotted leader needs a gap left after a millimetre at both ends. At 600 dpi that is 24
  // units: a label ending at 1000 and a value starting at 1040 give 1024 and 1016, so no leader is
  // drawn.
  if (leaderStart < leaderEnd) {
    // Set here, after the texts, because DrawText leaves a plain black pen behind.
    m_painter.setPen(m_dottedPen);
    m_painter.drawLine(leaderStart, y + Points(kLeaderDropPt), leaderEnd,
                       y + Points(kLeaderDropPt));
  }
}

void CPrintPainter::DrawRadioUserGuidePage(const RadioUserGuideTexts& texts, const QImage& upper,
                                           const QImage& lower, int top) {
  const int left = m_rect.x();
  // The pairs hold references into `texts`, so no string is copied and they are valid only while
  // `texts` is.
  const std::pair<const std::string&, const std::string&> lines[] = {
      {texts.variantLabel, texts.variant},
      {texts.modelLabel, texts.modelText},
      {texts.typeLabel, texts.model}};
  int y = top;
  for (const auto& [label, text] : lines) {
    // The inner call draws the label and returns the x at which the outer call starts the value.
    DrawText(DrawText(left, y, m_headingFont, Text(label)), y, m_lineFont, Text(text));
    y += Points(kLineHeightPt);
  }

  GuidePage page;
  page.left = left;
  page.top = top;
  page.right = Right();
  page.bottom = Bottom();
  page.dpiX = m_dpiX;
  page.dpiY = m_dpiY;
  // The layout is given this width as measured on the device in the heading font, so changing that
  // font also changes its input.
  page.referenceWidth = TextWidth(m_headingFont, kRadioUserGuideReferenceText);
  page.upperWidth = upper.width();
  page.upperHeight = upper.height();
  page.lowerWidth = lower.width();
  page.lowerHeight = lower.height();
  const GuideLayout layout = LayoutRadioUserGuide(page);

  const QPaintEngine* engine = m_painter.paintEngine();
  if (engine && engine->hasFeature(QPaintEngine::PixmapTransform)) {
    // Line drawings: a lossy encoding would blur their edges.
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
    m_painter.drawImage(ToRect(layout.upperPicture), upper);
    m_painter.drawImage(ToRect(layout.lowerPicture), lower);
  }
  m_painter.setPen(m_solidPen);
  m_painter.drawLine(layout.pointerStart, layout.firstKeyY, layout.pointerEnd, layout.firstKeyY);
  m_painter.drawLine(layout.pointerStart, layout.secondKeyY, layout.pointerEnd, layout.secondKeyY);

  const QString first = Text(texts.firstKey);
  const QString second = Text(texts.secondKey);
  // Subtracting the text's width makes both key names end at the annotation column. A top 5 points
  // above the pointer line roughly centres the 10-point text on it.
  DrawText(layout.annotationColumn - TextWidth(m_headingFont, first), layout.firstKeyY - Points(5),
           m_headingFont, first);
  DrawText(layout.annotationColumn - TextWidth(m_headingFont, second),
           layout.secondKeyY - Points(5), m_headingFont, second);

  m_painter.setFont(m_lineFont);
  m_painter.setPen(Qt::black);
  m_painter.drawText(ToRect(layout.note), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     kRadioUserGuideNote);
}

QRect PrintableArea(const QPagedPaintDevice& device) {
  // Only the size is used: the rectangle's own offset is the page margin, which the painter's
  // origin already includes.
  const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
  return QRect(0, 0, paintRect.width(), paintRect.height());
}

// With 50 lines to a page, 120 lines take three pages of 50, 50 and 20. A report without lines
// still gives one page with just its header and counts as complete.
ReportPrintResult PrintCustomisationReport(QPagedPaintDevice& device, CustomisationReport& report,
                                           const PrintHeaderText& header) {
  ReportPrintResult result;
  QPainter painter;
  if (!painter.begin(&device)) return result;
  result.started = true;
  CPrintPainter pages(painter, PrintableArea(device));
  std::optional<ReportLine> next = report.NextLine();
  do {
    // The painter starts on the first page, so a new one is requested only from the second page
    // on.
    if (result.pages > 0) device.newPage();
    ++result.pages;
    const int top = pages.DrawPageHeader(header, result.pages);
    // Nothing drawn while a line is pending means that no later page would have room either. An
    // empty report also draws nothing, but has no pending line and ends the loop normally.
    if (pages.DrawCustomisationPage(report, next, top) == 0 && next) break;
  } while (next);
  result.complete = !next;
  painter.end();
  return result;
}

bool PrintRadioUserGuide(QPagedPaintDevice& device, const RadioUserGuideTexts& texts,
                         const QImage& upper, const QImage& lower, const PrintHeaderText& header) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  CPrintPainter page(painter, PrintableArea(device));
  // The header is drawn while the arguments are evaluated, so its returned height is ready as the
  // body's top.
  page.DrawRadioUserGuidePage(texts, upper, lower, page.DrawPageHeader(header, 1));
  painter.end();
  return true;
}

QImage RadioUserGuidePicture(int id) {
  const char* const resource = id == 179   ? ":/guide/radio_front_upper.svg"
                               : id == 180 ? ":/guide/radio_front_lower.svg"
                                           : nullptr;
  if (!resource) return {};
  // Resources linked in from a static library must be initialised like this before they can be
  // read.
  InitPictureResources();
  QImageReader reader(resource);
  // The size is set before reading so that the SVG is rendered at the final resolution, not
  // enlarged from a smaller bitmap.
  reader.setScaledSize(QSize(kGuidePictureWidth, kGuidePictureHalfHeight));
  const QImage drawing = reader.read();
  if (drawing.isNull()) return {};
  // On white, so that nothing the drawing leaves transparent turns black.
  QImage picture(drawing.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  // The temporary painter is destroyed at the end of this statement, so painting has finished
  // before the picture is converted.
  QPainter(&picture).drawImage(0, 0, drawing);
  // Threshold dithering turns each pixel plainly black or white, which keeps lines solid where a
  // dither pattern would break them up.
  return picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
}
