/*
 * Puts the questions and messages of the parameter-list check to the user in boxes and turns each
 * box's result code into the answer the check works with.
 */
#include "app/FrameParameterListQuestions.h"

#include "app/Message.h"
#include "app/OperationQuestionBoxes.h"
#include "app/PromptDialogs.h"

UnknownParameterAnswer CFrameParameterListQuestions::AskCarryUnknown(const std::string& text) {
  CYesToAllDialog dialog(text, m_frame);
  // A box that ends without a result counts as IDCANCEL, so nothing but an explicit Yes or Yes To
  // All agrees.
  switch (operation_box::Exec(dialog).value_or(IDCANCEL)) {
    case IDOK:
      return UnknownParameterAnswer::Yes;
    case CYesToAllDialog::IDYESTOALL:
      return UnknownParameterAnswer::YesToAll;
    default:
      return UnknownParameterAnswer::Cancel;
  }
}

bool CFrameParameterListQuestions::AskIgnoreMismatch(const std::string& text) {
  return CMessage::Warning(text, mb::YESNO | mb::SYSTEMMODAL) == IDYES;
}

void CFrameParameterListQuestions::Warning(const std::string& text) { CMessage::Warning(text); }

void CFrameParameterListQuestions::Critical(const std::string& text) {
  CMessage::Critical(text, mb::SYSTEMMODAL);
}
