/*
 * Gives the blank page an object name for lookups and style sheets.
 */
#include "app/EmptyPage.h"

CEmptyPage::CEmptyPage(QWidget* parent) : QWidget(parent) { setObjectName("emptyPage"); }
