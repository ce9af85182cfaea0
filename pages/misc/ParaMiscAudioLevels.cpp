/*
 * Builds the page of speech and alert volume lists, whose wording hangs on one setting, parameter
 * 901.1, read from the store as the page is constructed. In decibel mode the lists take their
 * texts from volume_decibels, and ShownText translates a stored alert volume before it is shown.
 * Otherwise the rule's own choice texts are listed and stored text is shown unchanged.
 */
#include <cstdlib>
#include <string>

#include "editing/EditingStore.h"
#include "editing/PageHost.h"
#include "model/TabIndex.h"
#include "model/VolumeDecibels.h"
#include "pages/misc/MiscPages.h"

namespace {

// The decibel texts of a volume's list; the speech volumes store the position, the alert
// volumes the position + 1.
std::vector<page::Item> DecibelItems(int number) {
  std::vector<page::Item> items;
  for (const std::string& text : volume_decibels::ListTexts(number))
    items.push_back({text.c_str()});
  return items;
}

}  // namespace

CParaMiscAudioLevels::CParaMiscAudioLevels(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent),
      m_decibels(volume_decibels::ShownInDecibels(host.Store().GetText(CParamIndex(901, 1)))) {
  using namespace page;
  // m_decibels is set in the initializer list because this choice is made while the page is being
  // built.
  const auto speech = [this](int id, const char* caption, int number) {
    return m_decibels ? Combo(id, caption, P(number), DecibelItems(number))
                      : RuleCombo(id, caption, P(number));
  };
  // With decibels the first item, position 0, stands for a stored 1. A stored 0 therefore has no
  // item of its own, which is why ShownText steps in.
  const auto alert = [this](int id, const char* caption, int number) {
    return m_decibels ? ComboPlusOne(id, caption, P(number), DecibelItems(number))
                      : RuleCombo(id, caption, P(number));
  };
  BuildPage(kMiscTab, {
                          {"Audio Levels",
                           {speech(1038, "Minimum Speech Volume", 8000),
                            speech(1039, "Maximum Speech Volume", 8010),
                            alert(1040, "Minimum Alert Volume", 8020),
                            alert(1041, "Maximum Alert Volume", 8030),
                            RuleCombo(1042, "Covert Volume Reduction", P(8040)),
                            RuleCombo(1043, "Covert/Whisper Microphone Gain", P(8050))}},
                      });
  Control(1038)->setFocus();
}

// An alert volume of 0 (3dB, which the alert lists do not offer) shows as 0dB.
std::string CParaMiscAudioLevels::ShownText(const CParamIndex& index, const std::string& stored) {
  const int number = index.GetIndex();
  if (!m_decibels || !volume_decibels::IsAlertVolume(number)) return stored;
  // strtol gives 0 for empty or non-numeric text, so such a text is shown as a stored 0 would be.
  const long value = std::strtol(stored.c_str(), nullptr, 10);
  return std::to_string(volume_decibels::ShownValue(number, value));
}
