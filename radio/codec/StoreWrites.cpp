/*
 * Collects changes to a customisation store as closures and runs them in Apply. The type checks,
 * and the trial conversion of an entered text, happen when a change is queued, so a refused value
 * throws before its write is added. The closures hold pointers into the store or to this object,
 * so neither the object nor the stored elements may move or go away before Apply.
 */
#include "radio/codec/StoreWrites.h"

#include "model/ModelHost.h"

namespace {

// Runs the conversion SetText will run, so that a text it would refuse is refused now.
void CheckTextConverts(int type, const std::string& text) {
  switch (type) {
    case TYPE_BIT:
      CParamData::StrToBIT(text);
      return;
    case TYPE_BYTE:
      CParamData::StrToBYTE(text);
      return;
    case TYPE_WORD:
      CParamData::StrToWORD(text);
      return;
    case TYPE_SWORD:
      CParamData::StrToSWORD(text);
      return;
    case TYPE_SSI:
      CParamData::StrToDWORD(text);
      return;
    case TYPE_BINARY:
    case TYPE_NUMERIC:
    case TYPE_STRING:
      return;
    default:
      throw CRulesError("CMainFrame::OnCommsReply: unsupported type", 0);
  }
}

}  // namespace

void StoreWrites::StoreText(const CParamIndex& index, std::string text) {
  Store<std::string>(index, {TYPE_BINARY, TYPE_NUMERIC, TYPE_STRING}, std::move(text));
  // Queued after the text itself, so the 16-bit copy is dealt with once the new text is in place.
  if (m_store.GetParameterType(index) == TYPE_STRING && CParamData::IsUnicodeTextParameter(index))
    m_writes.push_back([this, index] { m_store.RestorePresentUnicode(index, std::nullopt); });
}

void StoreWrites::StoreTsiNumbers(const CParamIndex& index, const typeTSI& tsi) {
  typeTSI* storage = Storage<typeTSI>(index, {TYPE_TSI});
  m_writes.push_back([storage, tsi] {
    storage->mcc = tsi.mcc;
    storage->mnc = tsi.mnc;
    storage->ssi = tsi.ssi;
  });
}

void StoreWrites::EnterText(const CParamIndex& index, const std::string& text, int tabGroup) {
  CheckTextConverts(m_store.GetParameterType(index), text);
  m_writes.push_back([this, index, text, tabGroup] {
    // When SetText returns false, the tab group keeps its validated flag and the document is not
    // marked modified.
    if (!m_store.SetText(index, text)) return;
    m_store.SetTabGroupValidated(tabGroup, 0);
    if (ModelHost* host = ModelHost::Current()) {
      host->MarkDocumentModified(m_store);
      host->UpdateTabTitle(m_store, tabGroup);
    }
  });
}

void StoreWrites::StoreKeptLetters(const CParamIndex& index, character_set::KeptLetters kept) {
  // Called for its type check alone; the pointer it returns is not needed.
  Storage<std::string>(index, {TYPE_STRING});
  m_writes.push_back([this, index, kept = std::move(kept)] {
    character_set::WriteKeptLetters(m_store, index, kept);
  });
}

void StoreWrites::Apply() {
  // Queue order matters, because a later write may build on an earlier one.
  for (auto& write : m_writes) write();
  m_writes.clear();
}
