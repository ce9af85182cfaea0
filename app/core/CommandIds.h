#pragma once
// Command ids of the menus, tool bars and accelerators. Help contexts, tests and the enabling
// rules refer to commands by these numbers, so they keep the values the program has always used.

namespace cmd {

// Framework-standard commands.
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int PrintSetup = 57606;
constexpr int Print = 57607;
constexpr int PrintPreview = 57609;
constexpr int EditDelete = 57632;
constexpr int EditCopy = 57634;
constexpr int EditCut = 57635;
constexpr int EditPaste = 57637;
constexpr int EditUndo = 57643;
constexpr int About = 57664;
constexpr int Exit = 57665;
constexpr int HelpContents = 57667;
constexpr int ContextHelp = 57669;
constexpr int Help = 57670;
constexpr int NextPane = 57680;
constexpr int PreviousPane = 57681;

// File menu.
constexpr int FindFile = 32777;
constexpr int UploadCustomisation = 32778;
constexpr int SaveAsUser = 32779;
constexpr int DownloadCustomisation = 32780;
constexpr int DownloadCustomisationFromFile = 32781;
constexpr int PrintCustomisation = 32782;
constexpr int DownloadRadioSoftware = 32783;
constexpr int Save = 32844;
constexpr int SaveAs = 32774;
constexpr int SaveAsCorvane = 32847;
constexpr int LoadSsckFile = 40012;
constexpr int QuickSsckDelivery = 40013;
constexpr int UpgradeRadio = 40032;
constexpr int DownloadGpsSoftware = 40057;
constexpr int PrintRadioUserGuide = 32901;

// Edit and View menus.
constexpr int SetToDefault = 32896;
constexpr int Goto = 32784;
constexpr int PreviousPage = 32785;
constexpr int NextPage = 32786;
constexpr int NextEditablePage = 32787;
constexpr int ViewLegacy = 32894;
constexpr int AlarmPage = 32793;
constexpr int MoveUp = 249;
constexpr int MoveDown = 250;

// Tools, Options and Help.
constexpr int TechnicalSupport = 32773;
constexpr int Depersonalize = 32800;
constexpr int Align = 32801;
constexpr int Validate = 32802;
constexpr int RadioInformation = 32803;
constexpr int Environment = 32804;
constexpr int LegacyToReplacement = 40029;
constexpr int ReplacementToLegacy = 40031;
constexpr int DebugTerminal = 32900;
constexpr int TestOption = 107;

// User menu.
constexpr int LogOff = 32805;
constexpr int ChangePassword = 32806;
constexpr int CreateUser = 32807;
constexpr int DeleteUser = 32808;
constexpr int CreatePasswordFile = 32809;

// Validation menu (set 195).
constexpr int StopValidation = 32810;
constexpr int ValidateContinue = 32813;
constexpr int ValidateIgnoreAll = 32815;
constexpr int ValidateRestart = 32904;
constexpr int ValidateIgnore = 32906;

// Alignment tool (set 196).
constexpr int OpenAlignSession = 32908;
constexpr int CloseAlignSession = 32817;
constexpr int CloseAlignmentTool = 32910;
constexpr int TxAlignmentParameters = 32912;
constexpr int FrequencyAlignmentParameters = 32821;
constexpr int RxAlignmentParameters = 32914;
constexpr int MiscAlignmentParameters = 32823;
constexpr int AdcOutputs = 32916;
constexpr int AlignTx = 32825;
constexpr int AlignFrequencyGeneration = 32918;
constexpr int AlignRx = 32827;

}  // namespace cmd

// The three menu-and-tool-bar sets of the main frame.
namespace menuset {
constexpr int Normal = 128;
constexpr int Validation = 195;
constexpr int Alignment = 196;
}  // namespace menuset
