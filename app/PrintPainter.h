#pragma once
// Draws the pages of a print job: the page header, the customisation report's lines and the
// radio user guide, in the job's fonts and pens. Lengths are given in points (vertical) and
// millimetres (horizontal) and converted with the device's resolution, cut to whole device
// units; a millimetre counts as a 25th of an inch, as the printouts have always been laid out.

#include <QDate>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QString>
#include <optional>

#include "app/core/CustomisationReport.h"

class QImage;
class QPagedPaintDevice;
class QPainter;
struct RadioUserGuideTexts;

// What the page header names.
struct PrintHeaderText {
  bool userGuide = false;  // "Radio User Guide" in place of "Customisation: " and the title
  QString title;           // the document's title
  QString user;            // the logged-on user
  QDate date;              // printed "05 Mar 2026" whatever the user's language
};

class CPrintPainter {
 public:
  // `drawRect`: the printable area in device units. The fonts are Times New Roman 9 pt and
  // 10 pt, normal and bold, sized by their cell height.
  CPrintPainter(QPainter& painter, const QRect& drawRect);

  int Points(int points) const;            // vertical
  int Millimetres(int millimetres) const;  // horizontal

  // Draws the header of page `page`: what is printed, the page number, the user and today's
  // date over a rule. Returns the body's top, 36 pt below the area's top.
  int DrawPageHeader(const PrintHeaderText& header, int page);
  // Draws `next` and the report's following lines, 15 pt apart from `top`, while a line fits
  // above the bottom. Returns how many were drawn; `next` is left holding the first line that
  // did not fit, or nothing when the report has ended.
  int DrawCustomisationPage(CustomisationReport& report, std::optional<ReportLine>& next, int top);
  // Draws the guide below the header at `top`. The pictures are left out (and the rest drawn)
  // when the device cannot draw bitmaps.
  void DrawRadioUserGuidePage(const RadioUserGuideTexts& texts, const QImage& upper,
                              const QImage& lower, int top);

 private:
  // The line's texts are of the code page `page`.
  void DrawLine(const ReportLine& line, platform::CodePage page, int y);
  // Draws `text` with its top at y; returns the x after it.
  int DrawText(int x, int y, const QFont& font, const QString& text);
  int TextWidth(const QFont& font, const QString& text) const;
  QFont MakeFont(int points, bool bold) const;
  int Right() const { return m_rect.x() + m_rect.width(); }
  int Bottom() const { return m_rect.y() + m_rect.height(); }

  QPainter& m_painter;
  QRect m_rect;
  int m_dpiX;
  int m_dpiY;
  QFont m_headerFont;
  QFont m_headerBoldFont;
  QFont m_lineFont;
  QFont m_headingFont;
  QPen m_solidPen;
  QPen m_dottedPen;
};

// The printable area of a page of `device`, with its origin where a painter's is.
QRect PrintableArea(const QPagedPaintDevice& device);

struct ReportPrintResult {
  bool started = false;  // the device could be painted on
  int pages = 0;
  bool complete = false;  // every line was printed
};
// Prints the report page after page until its last line: at least one page. A page that has no
// room for a single line below its header ends the job incomplete rather than printing empty
// pages for ever.
ReportPrintResult PrintCustomisationReport(QPagedPaintDevice& device, CustomisationReport& report,
                                           const PrintHeaderText& header);
// Prints the one page of the radio user guide; false when the device could not be painted on.
bool PrintRadioUserGuide(QPagedPaintDevice& device, const RadioUserGuideTexts& texts,
                         const QImage& upper, const QImage& lower, const PrintHeaderText& header);

// Picture 179 (upper) or 180 (lower half of the radio's front), 1605 x 2048 at one bit a pixel;
// a null image when it cannot be read.
QImage RadioUserGuidePicture(int id);
