/*
 * Paints the dial mode icons with drawing calls instead of loading image files. The product type
 * leads to a picture set, the set decides size, colours and pen width, and the item number picks
 * the drawing. That item number is shared by kIcons, the cases of Draw and the rows of a combo
 * box, so the three must keep the same order. Nothing is cached: each call of Picture paints a new
 * pixmap.
 */
#include "pages/dialmode/DialModeIcons.h"

#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "editing/EditingStore.h"
#include "model/RulesError.h"

namespace dialmode {

// The position in this table is the item number; the code is a separate value with gaps, so one
// can't stand for the other: HOME is item 4 but code 14.
const IconItem kIcons[kIconCount] = {
    {"RADIO SETTINGS", "7"}, {"INCOMING CALL", "8"}, {"OUTGOING CALL", "9"},
    {"DUPLEX CALL", "10"},   {"HOME", "14"},         {"CLEAR CALL", "24"},
    {"PHONE", "25"},         {"OFFICE", "59"},       {"FACTORY", "60"},
    {"WORLD", "61"},         {"PORTABLE", "62"},     {"TWO PORTABLES", "63"},
    {"TRIANGLE", "66"},
};

// The comparison is exact and case-sensitive, so a type that is not listed letter for letter ends
// at 289.
int PictureSetFor(const std::string& productType) {
  for (const char* code : {"AK9", "AKE", "AKH", "AKF"})
    if (productType == code) return 353;
  for (const char* code : {"AKA", "AKG"})
    if (productType == code) return 355;
  return 289;
}

int PictureSetOf(CEditingStore& store) {
  // A rules error while reading the product type is caught here, so the caller still gets a
  // picture set to draw with.
  try {
    return PictureSetFor(store.GetText(CParamIndex(901, 1)));
  } catch (const CRulesError&) {
    return PictureSetFor("");
  }
}

QSize PictureSize(int pictureSet) { return {24, pictureSet == 289 ? 20 : 29}; }

namespace {

// A handset: its receiver arc with the two ends.
void Handset(QPainter& p, QPointF centre, qreal size) {
  // A quadratic curve rises only halfway to its control point: with the ends 0.3 size below the
  // centre and the control point 1.1 size above it, the arc peaks 0.4 size above the centre.
  QPainterPath path;
  path.moveTo(centre + QPointF(-size, size * 0.3));
  path.quadTo(centre + QPointF(0, -size * 1.1), centre + QPointF(size, size * 0.3));
  p.drawPath(path);
  // The two ends mirror each other: each is 0.6 size wide and reaches one pixel beyond the arc.
  p.drawRect(QRectF(centre + QPointF(-size - 1, size * 0.2), QSizeF(size * 0.6, size * 0.45)));
  p.drawRect(QRectF(centre + QPointF(size * 0.4 + 1, size * 0.2), QSizeF(size * 0.6, size * 0.45)));
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  // The head is built from a third of the shaft and that vector turned by a quarter circle and
  // halved. From (0,0) to (9,0), d is (3,0) and the barbs run from the tip to (6,1.5) and
  // (6,-1.5).
  const QPointF d = (to - from) / 3;
  p.drawLine(to, to - d + QPointF(-d.y(), d.x()) / 2);
  p.drawLine(to, to - d - QPointF(-d.y(), d.x()) / 2);
}

void Portable(QPainter& p, QRectF body) {
  p.drawRect(body);
  // The aerial rises above the body by 0.35 of its height, so the caller must leave room there. In
  // a picture 20 high the body starts at 6 and is 13 high, which puts the tip at 1.45.
  p.drawLine(body.topLeft() + QPointF(body.width() * 0.3, 0),
             body.topLeft() + QPointF(body.width() * 0.3, -body.height() * 0.35));
  p.drawRect(body.adjusted(2, 2, -2, -body.height() * 0.55));
}

void Draw(QPainter& p, int item, qreal w, qreal h) {
  const QPointF c(w / 2, h / 2);
  // The drawings scale with the height, as the width is 24 in each set: s is about 6.7 in a
  // picture 20 high and 9.7 in one 29 high.
  const qreal s = h / 3;
  switch (item) {
    case 0:  // radio settings: a slider with its knob
      p.drawLine(QPointF(3, c.y()), QPointF(w - 3, c.y()));
      p.drawEllipse(c + QPointF(-3, 0), s * 0.6, s * 0.6);
      break;
    case 1:  // incoming call
      Handset(p, c + QPointF(0, s * 0.6), s);
      Arrow(p, QPointF(w - 3, 2), c + QPointF(s * 0.3, -s * 0.6));
      break;
    case 2:  // outgoing call
      Handset(p, c + QPointF(0, s * 0.6), s);
      // The same line as for the incoming call with its ends swapped, so the head points away from
      // the handset.
      Arrow(p, c + QPointF(s * 0.3, -s * 0.6), QPointF(w - 3, 2));
      break;
    case 3:  // duplex call: two arrows
      Arrow(p, QPointF(3, c.y() - 3), QPointF(w - 3, c.y() - 3));
      Arrow(p, QPointF(w - 3, c.y() + 3), QPointF(3, c.y() + 3));
      break;
    case 4: {  // home
      QPolygonF roof({QPointF(3, c.y()), QPointF(c.x(), 2), QPointF(w - 3, c.y())});
      p.drawPolyline(roof);
      p.drawRect(QRectF(6, c.y(), w - 12, h - c.y() - 2));
      break;
    }
    case 5:  // clear call: a handset crossed out
      Handset(p, c, s);
      p.drawLine(QPointF(3, 2), QPointF(w - 3, h - 2));
      break;
    case 6:  // phone: a desk set
      Handset(p, c + QPointF(0, -s * 0.3), s);
      p.drawRect(QRectF(5, c.y() + 1, w - 10, h - c.y() - 3));
      break;
    case 7:  // office: a block with windows
      p.drawRect(QRectF(5, 2, w - 10, h - 4));
      // Lines stand 4 pixels apart, so the taller picture gets more of them: three at height 20
      // (5, 9, 13) and five at height 29.
      for (qreal y = 5; y < h - 5; y += 4) p.drawLine(QPointF(8, y), QPointF(w - 8, y));
      break;
    case 8: {  // factory: saw-tooth roof and chimney
      QPolygonF outline({QPointF(2, h - 2), QPointF(2, c.y()), QPointF(8, c.y() - 4),
                         QPointF(8, c.y()), QPointF(14, c.y() - 4), QPointF(14, c.y()),
                         QPointF(w - 2, c.y()), QPointF(w - 2, h - 2)});
      p.drawPolygon(outline);
      p.drawRect(QRectF(w - 7, 2, 3, c.y() - 2));
      break;
    }
    case 9:  // world: a globe
      p.drawEllipse(c, s * 1.3, s * 1.3);
      p.drawEllipse(c, s * 0.55, s * 1.3);
      p.drawLine(c - QPointF(s * 1.3, 0), c + QPointF(s * 1.3, 0));
      break;
    case 10:  // portable
      Portable(p, QRectF(c.x() - 4, h * 0.3, 8, h * 0.65));
      break;
    case 11:  // two portables
      Portable(p, QRectF(3, h * 0.3, 7, h * 0.65));
      Portable(p, QRectF(w - 10, h * 0.3, 7, h * 0.65));
      break;
    // Item 12 lands here, and so does a number outside the table.
    default: {  // triangle
      QPolygonF triangle({QPointF(c.x(), 2), QPointF(w - 3, h - 2), QPointF(3, h - 2)});
      p.drawPolygon(triangle);
      break;
    }
  }
}

}  // namespace

// Set 355 draws its pictures light on dark, the others dark on white.
QIcon Picture(int pictureSet, int item) {
  const QSize size = PictureSize(pictureSet);
  QPixmap pixmap(size);
  const bool inverse = pictureSet == 355;
  // A new QPixmap has undefined content, so the background must be filled before anything is
  // drawn.
  pixmap.fill(inverse ? QColor(0, 0, 96) : Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(inverse ? Qt::white : Qt::black, pictureSet == 289 ? 1.2 : 1.5));
  Draw(painter, item, size.width(), size.height());
  // Painting is closed before the icon takes the pixmap.
  painter.end();
  return QIcon(pixmap);
}

void SetPictures(QComboBox& combo, int pictureSet) {
  combo.setIconSize(PictureSize(pictureSet));
  // The list must already hold its items, since only existing rows get a picture.
  for (int item = 0; item < combo.count(); ++item)
    combo.setItemIcon(item, Picture(pictureSet, item));
}

}  // namespace dialmode
