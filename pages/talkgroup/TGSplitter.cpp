/*
 * Keeps two header labels lined up with three splitter panes. A moved bar and a resize both end in
 * AlignHeaders, which works from the panes' current geometry.
 */
#include "pages/talkgroup/TGSplitter.h"

#include <QLabel>

CTGSplitter::CTGSplitter(QLabel* folders, QLabel* lists, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_folders(folders), m_lists(lists) {
  setChildrenCollapsible(false);
  connect(this, &QSplitter::splitterMoved, this, &CTGSplitter::AlignHeaders);
}

void CTGSplitter::resizeEvent(QResizeEvent* event) {
  // The base class lays out the panes first, so that AlignHeaders reads their new geometry.
  QSplitter::resizeEvent(event);
  AlignHeaders();
}

void CTGSplitter::AlignHeaders() {
  if (count() < 3) return;
  const QRect first = widget(0)->geometry(), second = widget(1)->geometry(),
              third = widget(2)->geometry();
  // The labels meet mid-gap: with the second pane ending at 299 and the third starting at 305,
  // half is 3 and the second label starts at 302.
  const int half = (third.left() - second.right()) / 2;
  const int band = m_folders->parentWidget()->height();  // the labels fill their band
  m_folders->setGeometry(first.left(), 0, second.right() + half - first.left(), band);
  m_lists->setGeometry(third.left() - half, 0, third.right() - third.left() + half, band);
}
