#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Message.h"
#include "editing/EditingStore.h"
#include "editing/PageControls.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/security/SecurityHost.h"
#include "pages/security/SecurityPages.h"
#include "radio/session/SecuritySelections.h"

namespace {

constexpr int kSsck = 6001;
constexpr int kKey = 1, kVersion = 2, kRso = 3, kSealing = 4;
constexpr int kKeyEdit = 1237, kVersionEdit = 1470, kRsoEdit = 1239, kSealingList = 1467;
constexpr int kNumber = 1466, kPrevious = 1026, kNext = 1027, kDownload = 1471;
constexpr int kWithDownload = 1018;
// Positions of the sealing list.
constexpr int kUnsealedWithoutVn = 0, kSealed = 2;

CParamIndex Element(int element) { return page::P(kSsck, page::kRecord, element); }

}  // namespace

CParaSecEncryptionNew::CParaSecEncryptionNew(CPageHost& host, int record, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  SetRecordNumber(record >= 0 && record < kRecords ? record : 0);
  const CParamIndex key = Element(kKey);
  BuildPage(kSecurityTab,
            {
                {"Encryption",
                 {Own(Digits(kNumber, "Select SCK Number:", key)).ControlRule(),
                  Button(kPrevious, "<< Prev", key).ControlRule(),
                  Button(kNext, "Next >>", key).ControlRule(),
                  Edit(kKeyEdit, "SCK", key).Limit(30).ControlRule(),
                  Edit(kVersionEdit, "SCK_VN", Element(kVersion)).Limit(4).ControlRule(),
                  Edit(kRsoEdit, "RSO", Element(kRso)).Limit(20).ControlRule(),
                  ComboMapped(kSealingList, "SCK Sealing Type", Element(kSealing),
                              {{"Unsealed without VN", "0"},
                               {"Unsealed with VN", "1"},
                               {"Sealed (using K) with VN", "2"},
                               {"Unused Key", "255"}})
                      .ControlRule(),
                  Button(kDownload, "Download This Key Now", key).ControlRule(),
                  Own(Check(kWithDownload, "Update with Parameter Download", key)).ControlRule()}},
            });
  auto* withDownload = Control<QCheckBox>(kWithDownload);
  withDownload->setChecked(SecurityHost().Selections().updateSckMaterial);
  connect(withDownload, &QCheckBox::clicked, this,
          [](bool checked) { SecurityHost().Selections().updateSckMaterial = checked; });

  auto* number = Control<CPageEdit>(kNumber);
  connect(number, &CPageEdit::focusLost, this, [this, number] {
    if (!number->isModified()) return;
    bool ok = false;
    const long long typed = number->text().trimmed().toLongLong(&ok);
    GotoKeyNumber(ok ? typed : 0);
  });
  connect(Control<QPushButton>(kPrevious), &QPushButton::clicked, this,
          [this] { SelectRecord(GetRecordNumber() - 1); });
  connect(Control<QPushButton>(kNext), &QPushButton::clicked, this,
          [this] { SelectRecord(GetRecordNumber() + 1); });
  connect(Control<QPushButton>(kDownload), &QPushButton::clicked, this,
          [this] { DownloadKeyNow(); });

  ShowKey(GetRecordNumber());
  number->setFocus();
}

bool CParaSecEncryptionNew::GotoKeyNumber(long long number) {
  if (number < 1 || number > kRecords) {
    CMessage::Warning("Invalid SCKN - " + std::to_string(number));
    ShowNumber();
    return false;
  }
  if (!ValidatePage()) {
    ShowNumber();
    return false;
  }
  ShowKey(static_cast<int>(number - 1));
  return true;
}

// Showing a record writes nothing: a stored key its rules refuse is reported and keeps the page
// on the record until it is mended.
void CParaSecEncryptionNew::ShowKey(int record) {
  SetRecordNumber(record);
  ShowNumber();
  ShowStoredValues();
  RefreshAll();
  const CParamIndex key = ResolveIndex(Element(kKey), false);
  if (!Store().IsParameterVisible(key)) return;
  try {
    const std::string stored = Store().GetText(key);
    std::string message;
    if (!Store().Validate(key, stored, message)) RefuseValue(key, Control(kKeyEdit), message);
  } catch (const CRulesError& error) {
    RefuseValue(key, Control(kKeyEdit), error.GetMessage());
  }
}

void CParaSecEncryptionNew::ShowNumber() {
  auto* number = Control<QLineEdit>(kNumber);
  number->setText(QString::number(GetRecordNumber() + 1));
  number->setModified(false);
}

bool CParaSecEncryptionNew::SetParameter(const CParamIndex& index, QWidget* control,
                                         const std::string& text) {
  const bool taken = CParameterDlg::SetParameter(index, control, text);
  // The key of a sealed record is the sealed SCK.
  Caption(Control(kKeyEdit))
      ->setText(Control<QComboBox>(kSealingList)->currentIndex() == kSealed ? "SSCK" : "SCK");
  return taken;
}

// The record's controls follow its sealing type, not the store's enabling.
bool CParaSecEncryptionNew::IsControlEnabled(QWidget* control, bool) {
  const int sealing = Control<QComboBox>(kSealingList)->currentIndex();
  if (control == Control(kPrevious)) return GetRecordNumber() != 0;
  if (control == Control(kNext)) return GetRecordNumber() != kRecords - 1;
  if (control == Control(kVersionEdit)) return sealing != kUnsealedWithoutVn;
  if (control == Control(kRsoEdit)) return sealing == kSealed;
  if (control == Control(kDownload)) return !m_downloadPending && SecurityHost().RadioLinked();
  return true;
}

// The key shown is taken first, so that the radio is given what the page shows.
void CParaSecEncryptionNew::DownloadKeyNow() {
  if (!ValidatePage()) return;
  m_downloadPending = true;
  RefreshAll();
  SecurityHost().PostProgramSsckKey(GetRecordNumber());
}
