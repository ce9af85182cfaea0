/*
 * Shows and edits one SCK record at a time and can have that record sent to the radio by itself. A
 * typed number goes through GotoKeyNumber, which validates the page before ShowKey moves to the
 * other record. Edits go through SetParameter, which measures the key and the RSO against the
 * record's sealing type. That type, read back from the store, also decides which controls are
 * enabled.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "app/Message.h"
#include "editing/EditingStore.h"
#include "editing/PageControls.h"
#include "model/RulesError.h"
#include "model/SckMaterial.h"
#include "model/TabIndex.h"
#include "pages/security/SecurityHost.h"
#include "pages/security/SecurityPages.h"
#include "radio/session/SecuritySelections.h"

namespace {

constexpr int kSsck = sck_material::kParameter;
using sck_material::kKey, sck_material::kRso, sck_material::kSealing, sck_material::kVersion;
// The sealing list's positions are the sealing types' values.
using sck_material::kSealed, sck_material::kUnsealedWithoutVn;
constexpr int kKeyEdit = 1237, kVersionEdit = 1470, kRsoEdit = 1239, kSealingList = 1467;
constexpr int kNumber = 1466, kPrevious = 1026, kNext = 1027, kDownload = 1471;
constexpr int kWithDownload = 1018;

// The record is left open as kRecord and filled in by ResolveIndex from the page's record number,
// so one set of controls serves every record.
CParamIndex Element(int element) { return page::P(kSsck, page::kRecord, element); }

// Reads the store and not the controls, so a value still being typed is not in the entry.
sck_material::Entry StoredEntry(CEditingStore& store, int record) {
  const auto text = [&store, record](int field) {
    return store.GetText(sck_material::FieldIndex(record, field));
  };
  return sck_material::MakeEntry(text(kKey),
                                 store.GetDefault(sck_material::FieldIndex(record, kKey)),
                                 text(kRso), text(kSealing));
}

}  // namespace

CParaSecEncryptionNew::CParaSecEncryptionNew(CPageHost& host, int record, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // Records count from 0 here and from 1 on the page. A record out of range falls back to the
  // first.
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
  // The tick belongs to the session and not to a record, so it stays the same when another record
  // is shown.
  withDownload->setChecked(SecurityHost().Selections().updateSckMaterial);
  connect(withDownload, &QCheckBox::clicked, this,
          [](bool checked) { SecurityHost().Selections().updateSckMaterial = checked; });

  auto* number = Control<CPageEdit>(kNumber);
  connect(number, &CPageEdit::focusLost, this, [this, number] {
    // Leaving the box without typing must not validate the page or reload the record.
    if (!number->isModified()) return;
    bool ok = false;
    const long long typed = number->text().trimmed().toLongLong(&ok);
    // Text that is no number, or one too large for long long, becomes 0, which GotoKeyNumber
    // refuses with its warning.
    GotoKeyNumber(ok ? typed : 0);
  });
  // Neither step checks the range, as IsControlEnabled disables "Prev" on the first record and
  // "Next" on the last.
  ConnectButton(Control<QPushButton>(kPrevious), [this] { SelectRecord(GetRecordNumber() - 1); });
  ConnectButton(Control<QPushButton>(kNext), [this] { SelectRecord(GetRecordNumber() + 1); });
  ConnectButton(Control<QPushButton>(kDownload), [this] { DownloadKeyNow(); });

  ShowKey(GetRecordNumber());
  number->setFocus();
}

// Takes the number as shown, from 1 to kRecords, so 1 leads to record 0. On either refusal the box
// goes back to the current record's number. The range is tested before the cast to int, which
// could otherwise change a very large number into a valid one.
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
  // The record number comes first, because the number, the stored values and the enabling that
  // follow are all taken from it.
  SetRecordNumber(record);
  ShowNumber();
  ShowStoredValues();
  RefreshAll();
  const CParamIndex key = ResolveIndex(Element(kKey), false);
  if (!Store().IsParameterVisible(key)) return;
  try {
    std::string message;
    // The parameter's rules are asked first, and only a key they accept is measured against the
    // sealing type, so one fault is reported at a time.
    if (!Store().Validate(key, Store().GetText(key), message))
      RefuseValue(key, Control(kKeyEdit), message);
    else
      RefuseUnfitKeyMaterial();
  } catch (const CRulesError& error) {
    // Rules can also fail by throwing; the error is then shown at the key in the same way as a
    // refused value.
    RefuseValue(key, Control(kKeyEdit), error.GetMessage());
  }
}

// Checks the key before the RSO and stops at the first misfit, so the RSO is reported only once
// the key fits.
bool CParaSecEncryptionNew::RefuseUnfitKeyMaterial() {
  const sck_material::Entry stored = StoredEntry(Store(), GetRecordNumber());
  for (const auto& [field, edit] : {std::pair{kKey, kKeyEdit}, std::pair{kRso, kRsoEdit}})
    if (const std::string fault = sck_material::Fault(stored, field); !fault.empty())
      return RefuseValue(ResolveIndex(Element(field), false), Control(edit), fault);
  return true;
}

void CParaSecEncryptionNew::ShowNumber() {
  auto* number = Control<QLineEdit>(kNumber);
  number->setText(QString::number(GetRecordNumber() + 1));
  // The focusLost handler acts on modified text only, so a number written by the page must not
  // count as typed.
  number->setModified(false);
}

bool CParaSecEncryptionNew::SetParameter(const CParamIndex& index, QWidget* control,
                                         const std::string& text) {
  const CParamIndex resolved = ResolveIndex(index, false);
  // The key and the RSO are written to the radio as hexadecimal digits, as many as the record's
  // sealing type takes.
  if (sck_material::IsKeyMaterial(resolved)) {
    // The stored record with just the typed field replaced: a new key is thus measured against the
    // sealing type already stored. A misfit returns before the base class is called, so it is not
    // stored.
    sck_material::Entry typed = StoredEntry(Store(), GetRecordNumber());
    (resolved.GetSubIndex2() == kKey ? typed.key : typed.rso) = text;
    if (const std::string fault = sck_material::Fault(typed, resolved.GetSubIndex2());
        !fault.empty())
      return RefuseValue(resolved, control, fault);
  }
  // Storing comes before the second check because RefuseUnfitKeyMaterial reads the record back,
  // and would otherwise measure against the old sealing type. On a misfit the new type is
  // therefore already stored when the refusal is returned.
  const bool taken = CParameterDlg::SetParameter(index, control, text);
  // Another sealing type takes another length: the key or RSO that no longer fits holds the page
  // until it is mended.
  if (taken && resolved.GetIndex() == kSsck && resolved.GetSubIndex2() == kSealing)
    return RefuseUnfitKeyMaterial();
  return taken;
}

// The record's controls follow its stored sealing type, not the store's enabling; so does the
// key's caption, as the key of a sealed record is the sealed SCK.
bool CParaSecEncryptionNew::IsControlEnabled(QWidget* control, bool) {
  // Type 2 enables both the version and the RSO, type 1 the version only, and type 0 neither.
  const long sealing = StoredEntry(Store(), GetRecordNumber()).sealing;
  if (control == Control(kKeyEdit)) Caption(control)->setText(sealing == kSealed ? "SSCK" : "SCK");
  if (control == Control(kPrevious)) return GetRecordNumber() != 0;
  if (control == Control(kNext)) return GetRecordNumber() != kRecords - 1;
  if (control == Control(kVersionEdit)) return sealing != kUnsealedWithoutVn;
  if (control == Control(kRsoEdit)) return sealing == kSealed;
  if (control == Control(kDownload)) return !m_downloadPending && SecurityHost().RadioLinked();
  return true;
}

// The key shown is taken first, so that the radio is given what the page shows.
void CParaSecEncryptionNew::DownloadKeyNow() {
  // A refused value ends the download here, before anything is marked as pending or posted.
  if (!ValidatePage()) return;
  // Set before the refresh, so that the button is disabled by the time the job is posted.
  m_downloadPending = true;
  RefreshAll();
  SecurityHost().PostProgramSsckKey(GetRecordNumber());
}
