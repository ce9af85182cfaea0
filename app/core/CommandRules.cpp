/*
 * Decides from the given frame state alone whether a command is enabled, checked or taken out of
 * the menu. A table maps the command id to a rule, and EvaluateCommand switches on that rule to
 * combine the busy flag, link, access level and special flags. Nothing is remembered between
 * calls, so a caller has to ask again after the state changes. The alignment commands also depend
 * on a flag of their own in the state, and the starting set of those flags is built here.
 */
#include "app/core/CommandRules.h"

#include <unordered_map>

#include "app/core/CommandIds.h"

namespace {

// The names join their conditions: LinkUp means a radio is connected, and Level without a number
// means somebody is logged on at whatever level. A new rule needs a case in EvaluateCommand as
// well as its entries in the table.
enum class Rule {
  Always,
  Never,
  NotBusy,
  NotBusyLinkUp,
  NotBusyLinkUpLevel,
  NotBusyLevel,
  SaveRule,
  PrintCustomisationRule,
  PrintGuideRule,
  NotBusyLevel1Or2,
  NotBusyLevelNot3,
  NotBusyLevel3,
  DebugTerminalRule,
  ParameterErrorRule,
  LegacyRule,
  AlignmentFlag,
  AlignmentFlagLevel,
  CorvaneRule,
  GpsSoftwareRule,
};

const std::unordered_map<int, Rule>& RuleTable() {
  using namespace cmd;
  // Built once, on the first call, and shared by later ones. An id listed twice would keep just
  // one of its rules, so each command has a single entry.
  static const std::unordered_map<int, Rule> table = {
      {DownloadCustomisation, Rule::NotBusyLinkUp},
      {QuickSsckDelivery, Rule::NotBusyLinkUp},
      {DownloadCustomisationFromFile, Rule::NotBusyLinkUpLevel},
      {UploadCustomisation, Rule::NotBusyLinkUpLevel},
      {DownloadRadioSoftware, Rule::NotBusyLinkUpLevel},
      {UpgradeRadio, Rule::NotBusyLinkUpLevel},
      {DownloadGpsSoftware, Rule::GpsSoftwareRule},
      {FileNew, Rule::NotBusyLevel},
      {FileOpen, Rule::NotBusyLevel},
      {FindFile, Rule::NotBusyLevel},
      {LoadSsckFile, Rule::NotBusyLevel},
      {EditCopy, Rule::NotBusyLevel},
      {EditCut, Rule::NotBusyLevel},
      {EditPaste, Rule::NotBusyLevel},
      {EditUndo, Rule::NotBusyLevel},
      {SaveAs, Rule::NotBusyLevel},
      {Environment, Rule::NotBusyLevel},
      {RadioInformation, Rule::NotBusyLevel},
      {Validate, Rule::NotBusyLevel},
      {AlarmPage, Rule::NotBusyLevel},
      {Goto, Rule::NotBusyLevel},
      {NextPage, Rule::NotBusyLevel},
      {PreviousPage, Rule::NotBusyLevel},
      {NextEditablePage, Rule::NotBusyLevel},
      {Save, Rule::SaveRule},
      {PrintCustomisation, Rule::PrintCustomisationRule},
      {PrintRadioUserGuide, Rule::PrintGuideRule},
      {SaveAsUser, Rule::NotBusyLevel1Or2},
      {CreateUser, Rule::NotBusyLevel1Or2},
      {DeleteUser, Rule::NotBusyLevel1Or2},
      {LogOff, Rule::NotBusyLevelNot3},
      {ChangePassword, Rule::NotBusyLevelNot3},
      {ValidateIgnore, Rule::NotBusyLevel3},
      {ValidateRestart, Rule::NotBusyLevel3},
      {About, Rule::NotBusy},
      {TechnicalSupport, Rule::NotBusy},
      {HelpContents, Rule::NotBusy},
      {Help, Rule::NotBusy},
      {ContextHelp, Rule::NotBusy},
      {PrintSetup, Rule::NotBusy},
      {Print, Rule::NotBusy},
      {PrintPreview, Rule::PrintCustomisationRule},
      {NextPane, Rule::NotBusy},
      {PreviousPane, Rule::NotBusy},
      {StopValidation, Rule::NotBusy},
      {ValidateContinue, Rule::NotBusy},
      {CloseAlignmentTool, Rule::NotBusy},
      {Depersonalize, Rule::NotBusy},
      {LegacyToReplacement, Rule::NotBusy},
      {ReplacementToLegacy, Rule::NotBusy},
      {Exit, Rule::Always},
      {Align, Rule::Never},
      {ValidateIgnoreAll, Rule::Never},
      {CreatePasswordFile, Rule::Never},
      {DebugTerminal, Rule::DebugTerminalRule},
      {SetToDefault, Rule::ParameterErrorRule},
      {ViewLegacy, Rule::LegacyRule},
      {OpenAlignSession, Rule::AlignmentFlag},
      {CloseAlignSession, Rule::AlignmentFlag},
      {TxAlignmentParameters, Rule::AlignmentFlag},
      {FrequencyAlignmentParameters, Rule::AlignmentFlag},
      {RxAlignmentParameters, Rule::AlignmentFlag},
      {MiscAlignmentParameters, Rule::AlignmentFlag},
      {AdcOutputs, Rule::AlignmentFlagLevel},
      {AlignTx, Rule::AlignmentFlagLevel},
      {AlignFrequencyGeneration, Rule::AlignmentFlagLevel},
      {AlignRx, Rule::AlignmentFlagLevel},
      {SaveAsCorvane, Rule::CorvaneRule},
  };
  return table;
}

// A command without an entry counts as not offered. The lookup uses find because the state is
// const and operator[] would have to add an entry.
bool AlignmentFlagOf(int id, const FrameState& s) {
  auto it = s.alignmentFlags.find(id);
  return it != s.alignmentFlags.end() && it->second;
}

}  // namespace

std::map<int, bool> InitialAlignmentFlags() {
  using namespace cmd;
  std::map<int, bool> flags;
  // These are the same ids that the table gives AlignmentFlag or AlignmentFlagLevel; a new
  // alignment command belongs in both places, or it stays disabled until its flag is set.
  for (int id : {OpenAlignSession, CloseAlignSession, TxAlignmentParameters,
                 FrequencyAlignmentParameters, RxAlignmentParameters, MiscAlignmentParameters,
                 AdcOutputs, AlignTx, AlignFrequencyGeneration, AlignRx})
    flags[id] = false;
  // Has to follow the loop, which clears this flag too.
  flags[OpenAlignSession] = true;
  return flags;
}

CommandState EvaluateCommand(int id, const FrameState& s) {
  const auto& table = RuleTable();
  auto it = table.find(id);
  // An id outside the table, such as EditDelete, gets the default state: enabled, not checked and
  // not removed.
  if (it == table.end()) return {};

  const bool free = !s.busy;
  const bool linkUp = s.linkState == LINK_IDLE || s.linkState == LINK_BUSY;
  const bool loggedOn = s.accessLevel != 0;
  // Starts out enabled, so each case must set the flag itself; a rule without a case would leave
  // its commands enabled.
  CommandState result;
  switch (it->second) {
    case Rule::Always:
      result.enabled = true;
      break;
    case Rule::Never:
      result.enabled = false;
      break;
    case Rule::NotBusy:
      result.enabled = free;
      break;
    // No log-on is asked for here. With an idle link and access level 0, DownloadCustomisation is
    // enabled while UploadCustomisation, under the next rule, is not.
    case Rule::NotBusyLinkUp:
      result.enabled = free && linkUp;
      break;
    case Rule::NotBusyLinkUpLevel:
      result.enabled = free && linkUp && loggedOn;
      break;
    case Rule::NotBusyLevel:
      result.enabled = free && loggedOn;
      break;
    case Rule::SaveRule:
      result.enabled = s.documentModified && free && loggedOn;
      break;
    // Either kind of print job holds off both print rules: print mode 2, set for the user guide,
    // disables printing the customisation too.
    case Rule::PrintCustomisationRule:
      result.enabled = free && loggedOn && s.printMode == 0;
      break;
    case Rule::PrintGuideRule:
      result.enabled = free && s.printMode == 0;
      break;
    case Rule::NotBusyLevel1Or2:
      result.enabled = free && (s.accessLevel == 1 || s.accessLevel == 2);
      break;
    case Rule::NotBusyLevelNot3:
      result.enabled = free && s.accessLevel != 3;
      break;
    case Rule::NotBusyLevel3:
      result.enabled = free && s.accessLevel == 3;
      break;
    // Neither the busy flag nor the link counts, so the terminal can be opened while a progress
    // dialog exists, but not a second time.
    case Rule::DebugTerminalRule:
      result.enabled = s.accessLevel == 3 && !s.debugTerminalOpen;
      break;
    case Rule::ParameterErrorRule:
      result.enabled = s.parameterError;
      break;
    // Once the link has been up the choice can no longer be changed, yet the check mark still
    // follows showLegacy.
    case Rule::LegacyRule:
      result.enabled = !s.linkWasUp;
      result.checked = s.showLegacy;
      break;
    case Rule::AlignmentFlag:
      result.enabled = free && AlignmentFlagOf(id, s);
      break;
    case Rule::AlignmentFlagLevel:
      result.enabled = free && loggedOn && AlignmentFlagOf(id, s);
      break;
    // Being busy only disables the item, which stays in the menu; without the setting it is both
    // disabled and removed.
    case Rule::CorvaneRule:
      result.enabled = s.corvaneEnabled && free;
      result.removed = !s.corvaneEnabled;
      break;
    case Rule::GpsSoftwareRule:
      result.enabled = free && linkUp && s.gpsSoftwareFitted;
      break;
  }
  return result;
}
