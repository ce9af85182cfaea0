/*
 * Holds the main frame's commands, menus and tool bars as constant tables and answers lookups in
 * them. Menus and tool bars name their commands only by id, so a text, shortcut, icon or tip is
 * changed in one place, and FindCommand leads from an id to its entry. MenuSet and ToolBarSet each
 * keep three lists and let OfMenuSet pick one by the set's id. Each table is built on the first
 * call of its function and does not change afterwards, so references and pointers into it stay
 * good while the program runs.
 */
#include "app/CommandCatalog.h"

#include <algorithm>

#include "app/core/CommandIds.h"

using namespace cmd;

// An id used in a menu or tool bar needs an entry here, otherwise FindCommand has nothing to
// return for it. Being listed here does not put a command into a menu: Help stands only in the
// tool bars, and ContextHelp in no menu or tool bar, so the catalogue offers it by its shortcut
// Shift+F1.
const std::vector<CommandInfo>& AllCommands() {
  // Each row gives id, text, shortcut, icon, tip and, last, checkable. A row that leaves out the
  // last value is not checkable; ViewLegacy is the one that sets it. The shortcuts differ from
  // each other, and a new one has to as well, since Qt treats a key sequence shared by two active
  // actions as ambiguous and triggers neither.
  static const std::vector<CommandInfo> commands = {
      {FileNew, "&New...", "Ctrl+N", "new", "Start a new customisation from a template"},
      {FileOpen, "&Open...", "Ctrl+O", "open", "Open a customisation file"},
      {FindFile, "&Find File...", "", "", "Browse customisation files with their descriptions"},
      {UploadCustomisation, "&Upload Customisation", "", "upload",
       "Read the customisation from the connected radio"},
      {Save, "&Save", "", "save", "Save the customisation"},
      {SaveAs, "Save &As...", "", "", "Save the customisation under a new name"},
      {SaveAsUser, "Save As &User...", "", "", "Save the customisation as a user's default"},
      {SaveAsCorvane, "Save As &Corvane...", "", "", "Export the download image to a Corvane file"},
      {DownloadCustomisation, "&Download Customisation", "", "download",
       "Write the customisation to the connected radio"},
      {DownloadCustomisationFromFile, "Download Customisation from F&ile...", "", "",
       "Write a customisation file to the connected radio"},
      {LoadSsckFile, "&Load SSCK File...", "", "", "Add a key delivery file to the key database"},
      {QuickSsckDelivery, "&Quick SSCK delivery", "", "quick_ssck",
       "Write the radio's key material from the key database"},
      {PrintCustomisation, "&Print Customisation...", "", "print", "Print the customisation"},
      {PrintPreview, "Print Pre&view", "", "", "Show the customisation as it will be printed"},
      {PrintRadioUserGuide, "Prin&t Radio User Guide...", "", "", "Print The Radio User Guide"},
      {PrintSetup, "P&rint Setup...", "", "", "Choose the printer and paper"},
      {DownloadRadioSoftware, "Download &Radio Software...", "", "",
       "Write new software into the connected radio"},
      {UpgradeRadio, "Up&grade Radio...", "", "",
       "Upload the customisation, download new software and restore the customisation"},
      {DownloadGpsSoftware, "Download &GPS Software...", "", "",
       "Write new software into the radio's GPS module"},
      {Exit, "E&xit", "", "", "Quit the Programmer"},
      {EditCut, "Cu&t", "Ctrl+X", "", "Cut the selection"},
      {EditCopy, "&Copy", "Ctrl+C", "", "Copy the selection"},
      {EditPaste, "&Paste", "Ctrl+V", "", "Paste"},
      {SetToDefault, "Set to &Default", "", "set_default", "Give the value in error its default"},
      {EditDelete, "De&lete", "", "", "Delete the selection"},
      {Goto, "&Goto...", "F5", "goto", "Go to a parameter by its number"},
      {PreviousPage, "&Previous Page", "F3", "", "Show the previous page"},
      {NextPage, "&Next Page", "F4", "", "Show the next page"},
      {NextEditablePage, "Next &Editable Page", "F9", "", "Show the next page that can be edited"},
      {ViewLegacy, "&Legacy", "", "legacy", "Show or hide the legacy pages", true},
      {Align, "&Align", "", "align", "Align the connected radio"},
      {Validate, "&Validate", "", "validate", "Check the whole customisation against its rules"},
      {RadioInformation, "Radio &Information...", "F8", "",
       "Show the connected radio's identity and versions"},
      {LegacyToReplacement, "Legacy -> &Replacement", "", "",
       "Convert the legacy values into the replacement parameters"},
      {ReplacementToLegacy, "Replacement -> L&egacy", "", "",
       "Convert the replacement values into the legacy parameters"},
      {DebugTerminal, "&Debug Terminal", "", "", "Send and watch raw radio messages"},
      {Environment, "&Environment...", "", "", "Port, radio type, band and other settings"},
      {LogOff, "&Log Off...", "", "log_off", "Log off and let another user log on"},
      {ChangePassword, "&Change Password...", "", "", "Change your password"},
      {CreateUser, "C&reate User...", "", "", "Add a user"},
      {DeleteUser, "&Delete User...", "", "", "Remove a user"},
      {HelpContents, "&Help Contents", "", "", "Open the help"},
      {TechnicalSupport, "&Technical Support", "", "", "Where to get help and updates"},
      {About, "&About Varnok Quillon...", "", "", "Version and edition of the Programmer"},
      {Help, "&Help", "F1", "help", "Help on the current page"},
      {ContextHelp, "&What's This?", "Shift+F1", "", "Help on the current tab"},
      {StopValidation, "&Stop Validation", "", "stop_validation", "End the validation"},
      {ValidateRestart, "&Restart", "", "restart", "Start the validation again"},
      {ValidateContinue, "&Continue", "", "continue", "Check the corrected value and go on"},
      {ValidateIgnore, "&Ignore", "", "ignore", "Ignore this violation and go on"},
      {ValidateIgnoreAll, "Ignore &All", "", "ignore_all", "Ignore every violation"},
      {OpenAlignSession, "&Open Session", "", "open_session", "Start aligning the radio"},
      {CloseAlignSession, "&Close Session", "", "close_session", "End the alignment session"},
      {CloseAlignmentTool, "Close Alignment &Tool", "", "close_tool", "Leave the alignment tool"},
      {TxAlignmentParameters, "&Tx Alignment Parameters...", "", "tx_params",
       "Edit the transmitter alignment parameters"},
      {FrequencyAlignmentParameters, "&Frequency Alignment Parameters...", "", "freq_params",
       "Edit the frequency alignment parameters"},
      {RxAlignmentParameters, "&Rx Alignment Parameters...", "", "rx_params",
       "Edit the receiver alignment parameters"},
      {MiscAlignmentParameters, "&Miscellaneous Alignment Parameters...", "", "misc_params",
       "Edit the other alignment parameters"},
      {AdcOutputs, "&ADC Outputs...", "", "adc_outputs", "Watch the radio's ADC outputs"},
      {AlignTx, "Align &Tx", "", "align_tx", "Align the transmitter"},
      {AlignFrequencyGeneration, "Align &Frequency Generation", "", "align_freq",
       "Align the frequency generation"},
      {AlignRx, "Align &Rx", "", "align_rx", "Align the receiver"},
  };
  return commands;
}

// Searches the table from the top, so of two rows with the same id only the first would ever be
// found. The result points into the static table: the caller does not own it and may keep it.
const CommandInfo* FindCommand(int id) {
  const auto& commands = AllCommands();
  auto it = std::find_if(commands.begin(), commands.end(),
                         [id](const CommandInfo& c) { return c.id == id; });
  return it == commands.end() ? nullptr : &*it;
}

// Sorts a command by what has to happen to a half-typed value before it runs. For example, Save is
// not named below and so takes the value first, EditPaste works on the text still being typed, and
// About leaves it alone.
TypedValueUse UseOfTypedValue(int id) {
  switch (id) {
    case EditCut:
    case EditCopy:
    case EditPaste:
    case EditDelete:
    // Grouped with the clipboard commands because it replaces the typed text: committing first
    // could refuse the very value the user wants to reset.
    case SetToDefault:
      return TypedValueUse::WorksOnIt;
    case Help:
    case ContextHelp:
    case HelpContents:
    case TechnicalSupport:
    case About:
    // Stands with the help commands although it ends the program, because it does its own asking;
    // taking the value first would let a refused one block the exit.
    case Exit:
      return TypedValueUse::LeavesIt;
    // The cautious answer for a command added later: until it is named above, it cannot run on a
    // customisation that lacks the value just typed. The validation and alignment commands come
    // here too, so ValidateContinue checks the corrected value and not the one before it.
    default:
      return TypedValueUse::Takes;
  }
}

// The one of a menu set's three lists that belongs to setId; an empty list for any other set.
template <typename List>
const List& OfMenuSet(int setId, const List& normal, const List& validation,
                      const List& alignment) {
  // Static because the function returns a reference; a local list would be gone by the time the
  // caller read it. Each list type the template is used with gets its own empty list. For the same
  // reason the three lists passed in must outlive the call, as the callers' static tables do.
  static const List none;
  switch (setId) {
    case menuset::Normal:
      return normal;
    case menuset::Validation:
      return validation;
    case menuset::Alignment:
      return alignment;
    default:
      return none;
  }
}

// Menus and their items appear in the order of the lists, with 0 between groups. One command may
// stand in several sets under the same id, as Exit does in all three, so its text and tip are the
// same everywhere.
const std::vector<MenuInfo>& MenuSet(int setId) {
  // Defined ahead of the three lists because each of them copies it as its last menu; a change
  // here reaches all the sets.
  static const MenuInfo help = {"&Help", {HelpContents, TechnicalSupport, 0, About}};
  static const std::vector<MenuInfo> normal = {
      {"&File",
       {FileNew,
        FileOpen,
        FindFile,
        0,
        UploadCustomisation,
        0,
        Save,
        SaveAs,
        SaveAsUser,
        SaveAsCorvane,
        0,
        DownloadCustomisation,
        DownloadCustomisationFromFile,
        0,
        LoadSsckFile,
        QuickSsckDelivery,
        0,
        PrintCustomisation,
        PrintPreview,
        PrintRadioUserGuide,
        PrintSetup,
        0,
        DownloadRadioSoftware,
        UpgradeRadio,
        DownloadGpsSoftware,
        0,
        Exit}},
      {"&Edit", {EditCut, EditCopy, EditPaste, 0, SetToDefault, EditDelete}},
      {"&View", {Goto, PreviousPage, NextPage, NextEditablePage, 0, ViewLegacy}},
      {"&Tools",
       {Align, Validate, RadioInformation, 0, LegacyToReplacement, ReplacementToLegacy, 0,
        DebugTerminal}},
      {"&Options", {Environment}},
      {"&User", {LogOff, ChangePassword, CreateUser, DeleteUser}},
      help,
  };
  // A running validation offers only what steers or ends it, plus Exit and help. The editing
  // commands are left out of these menus; SetToDefault is still offered, but from this set's tool
  // bar.
  static const std::vector<MenuInfo> validation = {
      {"&File", {StopValidation, 0, Exit}},
      {"&Validate", {ValidateRestart, ValidateContinue, ValidateIgnore, ValidateIgnoreAll}},
      help,
  };
  // This set has no File menu, so Exit is placed at the end of Radio. Edit keeps just the three
  // clipboard commands, without SetToDefault and EditDelete.
  static const std::vector<MenuInfo> alignment = {
      {"&Edit", {EditCut, EditCopy, EditPaste}},
      {"&View",
       {TxAlignmentParameters, FrequencyAlignmentParameters, RxAlignmentParameters,
        MiscAlignmentParameters, 0, AdcOutputs}},
      {"&Radio", {OpenAlignSession, CloseAlignSession, CloseAlignmentTool, 0, Exit}},
      {"&Tools", {AlignTx, AlignFrequencyGeneration, AlignRx}},
      help,
  };
  return OfMenuSet(setId, normal, validation, alignment);
}

// Each command listed in these bars has an icon name in AllCommands, and a new button needs one
// too. The reverse does not hold: AdcOutputs has an icon but no button.
const std::vector<int>& ToolBarSet(int setId) {
  static const std::vector<int> normal = {FileNew,
                                          FileOpen,
                                          UploadCustomisation,
                                          Save,
                                          DownloadCustomisation,
                                          QuickSsckDelivery,
                                          PrintCustomisation,
                                          0,
                                          Goto,
                                          ViewLegacy,
                                          0,
                                          Validate,
                                          SetToDefault,
                                          0,
                                          Align,
                                          0,
                                          LogOff,
                                          0,
                                          Help};
  // SetToDefault is repeated here so that the value in error can be given its default in the
  // middle of a validation; ValidateContinue then checks it and goes on.
  static const std::vector<int> validation = {StopValidation,
                                              0,
                                              ValidateRestart,
                                              ValidateContinue,
                                              ValidateIgnore,
                                              ValidateIgnoreAll,
                                              0,
                                              SetToDefault,
                                              0,
                                              Help};
  // Follows the course of the work: open or close the session, edit the parameters, then align.
  static const std::vector<int> alignment = {OpenAlignSession,
                                             CloseAlignSession,
                                             CloseAlignmentTool,
                                             0,
                                             TxAlignmentParameters,
                                             FrequencyAlignmentParameters,
                                             RxAlignmentParameters,
                                             MiscAlignmentParameters,
                                             0,
                                             AlignTx,
                                             AlignFrequencyGeneration,
                                             AlignRx,
                                             0,
                                             Help};
  // The set ids are the ones MenuSet takes, so passing the same id to both functions gives a menu
  // bar and a tool bar that belong together.
  return OfMenuSet(setId, normal, validation, alignment);
}
