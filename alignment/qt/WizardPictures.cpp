/*
 * Draws the wizard pictures at run time with QPainter. WizardPicture chooses by page between a
 * cabled test set-up and a round result sign. The set-up is built from boxes and the radio's
 * outline, whose returned rectangle tells where the cables attach.
 */
#include "alignment/qt/WizardPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The shapes use fixed pixel positions within this size, so a change here crops or pads the
// picture and does not scale it.
constexpr int kWidth = 360;
constexpr int kHeight = 150;

void Box(QPainter& painter, const QRect& rect, const QString& label) {
  painter.setBrush(QColor(230, 230, 230));
  painter.drawRoundedRect(rect, 4, 4);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, label);
}

void Cable(QPainter& painter, QPoint from, QPoint to) {
  QPainterPath path(from);
  // Both control points lie halfway across, each at the height of its own end, so the cable leaves
  // and arrives horizontally. From (89, 79) to (150, 121) they are (119, 79) and (119, 121).
  const int middle = (from.x() + to.x()) / 2;
  path.cubicTo(QPoint(middle, from.y()), QPoint(middle, to.y()), to);
  // drawPath also fills with the current brush, and Radio leaves a coloured one set; without this
  // the curve would become a filled shape.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

// The radio: a handset with its antenna, or a mobile's wide case with a front panel.
QRect Radio(QPainter& painter, bool portable) {
  painter.setBrush(QColor(70, 70, 80));
  if (portable) {
    // The antenna drawn next covers y 16 to 39 and so meets the case at 40. Only the case is
    // returned, which keeps the cables off the antenna.
    const QRect body(150, 40, 36, 90);
    painter.drawRoundedRect(body, 6, 6);
    painter.drawRect(QRect(174, 16, 6, 24));
    painter.setBrush(QColor(160, 200, 160));
    painter.drawRect(QRect(156, 50, 24, 18));
    return body;
  }
  const QRect body(125, 70, 90, 40);
  painter.drawRoundedRect(body, 4, 4);
  painter.setBrush(QColor(160, 200, 160));
  painter.drawRect(QRect(133, 78, 36, 14));
  painter.drawEllipse(QRect(185, 78, 20, 20));
  return body;
}

QPixmap SetUp(const QString& instrument, bool portable) {
  QPixmap picture(kWidth, kHeight);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5));
  const QRect supply(10, 55, 80, 50);
  const QRect interface(240, 20, 100, 40);
  const QRect meter(240, 95, 100, 45);
  Box(painter, supply, "Power Supply");
  Box(painter, interface, "TIU");
  Box(painter, meter, instrument);
  const QRect radio = Radio(painter, portable);
  painter.setPen(QPen(Qt::darkRed, 2));
  Cable(painter, QPoint(supply.right(), supply.center().y()),
        QPoint(radio.left(), radio.bottom() - 8));
  painter.setPen(QPen(Qt::darkBlue, 2));
  Cable(painter, QPoint(radio.right(), radio.top() + 10),
        QPoint(interface.left(), interface.center().y()));
  painter.setPen(QPen(Qt::darkGreen, 2));
  Cable(painter, QPoint(radio.right(), radio.bottom() - 6),
        QPoint(meter.left(), meter.center().y()));
  return picture;
}

QPixmap Sign(bool complete) {
  QPixmap picture(64, 64);
  // A new pixmap has undefined content, so it is cleared first; transparency lets the page show
  // around the disc.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(complete ? QColor(40, 150, 60) : QColor(220, 160, 0));
  painter.drawEllipse(QRect(4, 4, 56, 56));
  painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (complete) {
    painter.drawPolyline(QPolygon({QPoint(18, 33), QPoint(28, 43), QPoint(46, 22)}));
  } else {
    painter.drawLine(QPoint(32, 16), QPoint(32, 36));
    // The round cap turns this single point into a dot as wide as the pen, the foot of the
    // exclamation mark.
    painter.drawPoint(QPoint(32, 47));
  }
  return picture;
}

}  // namespace

QPixmap WizardPicture(AlignPage page, bool portable) {
  switch (page) {
    case AlignPage::TxStart:
      return SetUp("RF Power Meter", portable);
    case AlignPage::FreqStart:
      return SetUp("Frequency Counter", portable);
    case AlignPage::RxStart:
      return SetUp("Signal Generator", portable);
    case AlignPage::RxComplete:
    case AlignPage::RxIncomplete:
      return Sign(page == AlignPage::RxComplete);
    default:
      return {};
  }
}
