#pragma once
// The user's side of the radio's parameter-list check, asked in the main window's message
// boxes and its Yes / Yes To All / Cancel dialog.

#include "radio/codec/ParameterListCheck.h"

class QWidget;

class CFrameParameterListQuestions final : public ParameterListQuestions {
 public:
  explicit CFrameParameterListQuestions(QWidget* frame) : m_frame(frame) {}

  UnknownParameterAnswer AskCarryUnknown(const std::string& text) override;
  bool AskIgnoreMismatch(const std::string& text) override;
  void Warning(const std::string& text) override;
  void Critical(const std::string& text) override;

 private:
  QWidget* m_frame;
};
