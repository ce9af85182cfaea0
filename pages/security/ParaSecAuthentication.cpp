/*
 * Builds the authentication page and adds two rules of its own to the declared controls. "Make
 * mutual" is enabled only while authentication is supported, judged by the stored value of
 * parameter 6110. A typed K Value is put into capitals by CommittedText, while other parameters
 * pass through it unchanged.
 */
#include <QLabel>
#include <QString>
#include <algorithm>

#include "editing/EditingStore.h"
#include "model/TabIndex.h"
#include "pages/security/SecurityPages.h"

namespace {
constexpr int kMakeMutual = 1001, kKValueNote = 1117;
constexpr int kMutual = 6100, kSupported = 6110, kKValue = 6140, kFailureAction = 6160;
}  // namespace

CParaSecAuthentication::CParaSecAuthentication(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kSecurityTab,
            {
                {"Authentication",
                 {RuleCombo(1002, "Supported", P(kSupported)),
                  RuleCombo(kMakeMutual, "Make mutual", P(kMutual)).ControlRule(),
                  Edit(1003, "K Value", P(kKValue)).Limit(32),
                  // The K Value is key material: files never hold it (loading one resets it).
                  Note(kKValueNote,
                       "The K Value is written to the radio by the next customisation download; "
                       "it is never saved in a file.",
                       P(kKValue)),
                  RuleCombo(1430, "Action on SwMI authentication failure", P(kFailureAction))}},
            });
  // A QLabel keeps its text on one line unless told to wrap, and this note is two clauses long.
  Control<QLabel>(kKValueNote)->setWordWrap(true);
  Control(kMakeMutual)->setFocus();
}

// Mutual authentication needs authentication.
bool CParaSecAuthentication::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  if (control != Control(kMakeMutual)) return parameterEnabled;
  // The comparison is of texts: anything but "0", an empty text included, counts as supported.
  return parameterEnabled && Store().GetText(page::P(kSupported)) != "0";
}

std::string CParaSecAuthentication::CommittedText(const CParamIndex& index,
                                                  const std::string& typed) {
  if (index.GetIndex() != kKValue) return typed;
  // Hexadecimal digits in capitals; any other byte (a letter of the code page) stays as typed.
  std::string upper = typed;
  // The range test touches only a to z, so "1a2f" becomes "1A2F". std::toupper would depend on the
  // locale and is undefined for negative char values, which code page letters can have.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return upper;
}
