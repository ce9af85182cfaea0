#pragma once
// The page shown when a tab has nothing (yet) to show.

#include <QWidget>

#include "app/TabWindow.h"

class CEmptyPage : public QWidget, public CTabWindow {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 235;
  explicit CEmptyPage(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  bool ValidatePage() override { return true; }
  void SetToDefault() override {}
};
