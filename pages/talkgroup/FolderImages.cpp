/*
 * Paints the folder icons at run time and keeps each one after its first use. FolderImage checks
 * the number and looks in its cache; on a miss, Draw splits the number into kind, disabled and
 * attached, then paints the folder, its mark and the shortcut arrow in that order, so that later
 * parts lie on top.
 */
#include "pages/talkgroup/FolderImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <cmath>

namespace {

constexpr int kKinds = 6;
// Six kinds, doubled for disabled and doubled again for attached.
constexpr int kImages = 24;
constexpr int kWidth = 19, kHeight = 18;

struct Kind {
  QColor colour;
  const char* mark;  // a letter on the folder; Favourites has a star instead
};

// The index is not checked; Draw passes a remainder of 6, which keeps it within the table.
const Kind& KindPicture(int kind) {
  static const std::array<Kind, kKinds> kinds{{
      {QColor(0xF0, 0xC8, 0x50), ""},
      {QColor(0xF0, 0xC8, 0x50), "*"},
      {QColor(0x6A, 0x9C, 0xE0), "A"},
      {QColor(0x6C, 0xC0, 0x70), "D"},
      {QColor(0xB0, 0x80, 0xD0), "U"},
      {QColor(0xB8, 0xB8, 0xB8), "B"},
  }};
  return kinds[kind];
}

// Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it. The first is at
// -90 degrees, which is the top because y grows downwards.
void DrawStar(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  QPolygonF star;
  for (int point = 0; point < 10; ++point) {
    const double r = point % 2 == 0 ? radius : radius * 0.45;
    const double angle = -M_PI / 2 + point * M_PI / 5;
    star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(star);
}

QPixmap Draw(int image) {
  // Image 20, for example, gives kind 2 (20 % 6), disabled (20 % 12 is 8, at least 6) and attached
  // (20 is at least 12): a grey "A" folder with the arrow.
  const int kind = image % kKinds;
  const bool disabled = image % (2 * kKinds) >= kKinds;
  const bool attached = image >= 2 * kKinds;
  const Kind& picture = KindPicture(kind);
  const QColor body = disabled ? QColor(0xD8, 0xD8, 0xD8) : picture.colour;
  const QColor line = disabled ? QColor(0xA0, 0xA0, 0xA0) : picture.colour.darker(170);

  QPixmap pixmap(kWidth, kHeight);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(line, 1));
  painter.setBrush(body.darker(115));
  painter.drawRoundedRect(QRectF(1.5, 2.5, 7, 4), 1, 1);  // the tab
  // The body is painted after the tab and covers its lower edge, so the two look like one shape.
  painter.setBrush(body);
  painter.drawRoundedRect(QRectF(1.5, 4.5, 16, 11), 1.5, 1.5);

  const QColor markColour = disabled ? QColor(0x90, 0x90, 0x90) : QColor(0x30, 0x30, 0x30);
  if (kind == 1) {
    DrawStar(painter, QPointF(9.5, 10), 4.5, disabled ? markColour : QColor(0xD0, 0x30, 0x30));
  } else if (*picture.mark) {
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(markColour);
    painter.drawText(QRectF(1.5, 4.5, 16, 11), Qt::AlignCenter, picture.mark);
  }
  if (attached) {  // the arrow of a shortcut, in the lower left corner
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(0.5, 10.5, 7, 7));
    painter.setPen(QPen(Qt::black, 1.2));
    painter.drawLine(QPointF(2, 16), QPointF(6, 12));
    painter.drawLine(QPointF(3.5, 12), QPointF(6, 12));
    painter.drawLine(QPointF(6, 12), QPointF(6, 14.5));
  }
  return pixmap;
}

}  // namespace

// A number out of range gets picture 0. An icon is painted on first request, when the application
// that QPixmap needs is already running.
QIcon FolderImage(int image) {
  static std::array<QIcon, kImages> images;
  if (image < 0 || image >= kImages) image = 0;
  if (images[image].isNull()) images[image] = QIcon(Draw(image));
  return images[image];
}
