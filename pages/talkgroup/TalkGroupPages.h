#pragma once
// The pages of the Talk Group tab: the talk-group table one entry at a time with its list
// operations, the multigroups and UDSLs, the PGS priorities, the global setting and the folder
// editor.

#include <functional>
#include <map>

#include "editing/ParameterDlg.h"
#include "editing/SingleGridPage.h"
#include "pages/talkgroup/TalkGroupList.h"

class CALLTalkgroupListCtrl;
class CCyrillicEdit;
class CEditTSI;
class CFileTalkgroupListCtrl;
class CPaneTreeCtrl;
class CTGSplitter;
class CPageCombo;
class CPageEdit;
class CSpinEdit;
class QPushButton;

// One entry of the talk-group table: its number, alias, identity, keys, mode and kind, chosen
// by number or by Prev and Next, and the buttons that sort, insert into and delete from the
// list of entries in use. The record is the entry shown (1 to 2000).
class CParaTalkGroup : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1555;
  CParaTalkGroup(CPageHost& host, int entry, QWidget* parent = nullptr);

  int CountGroups() { return List().CountGroups(); }
  // Shows `entry` (clamped to the entries in use); with `validate` only when the page may be
  // left. True when it validated and showed the entry.
  bool SelectGroup(int entry, bool validate);
  void ShowGroup(int entry);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
  bool GotoParameter(const CParamIndex& index) override;
  void SetToDefault() override;

  // The list operations of the buttons.
  void SortByNumber() { Reorder(false); }
  void SortByName() { Reorder(true); }
  void InsertNew();
  void InsertCopy();
  void DeleteSelected();

  CEditTSI* GroupTsi() const { return m_tsi; }

 protected:
  bool SelectRecord(int record) override;
  // Enter moves the focus on to the next control of its group, which commits the one left.
  void keyPressEvent(QKeyEvent* event) override;
  void ShowOwnValues() override;

 private:
  CTalkGroupList List() { return CTalkGroupList(Store()); }
  // Shows the lists the page fills itself, but for `except`.
  void ShowOwnLists(const QWidget* except);
  // Shows the edits the page fills itself, but for `except` or the edit it is a part of.
  void ShowOwnEdits(const QWidget* except);
  void Build();
  void Reorder(bool byName);
  // Runs a list operation of the table of relations and marks the customisation changed.
  void RunListCommand(const std::function<void(CListRows&)>& command);
  bool ConfirmDelete(int entry);
  void OnEntryEdited();
  void ChooseTypedEntry();
  long Attributes();
  // Commits `text` for the entry's field when the user chose an item of the combo; otherwise
  // the stored value again, so that it is checked but not changed.
  bool CommitCombo(CPageCombo* combo, int field, const std::string& text);
  bool CommitField(int field, QWidget* control, const std::string& text);
  // What a spin's edit shows, as program text; nothing after refusing, by name, a letter the
  // code page lacks (the edit refuses those as they are typed).
  std::optional<std::string> SpinText(int field, CSpinEdit* spin);
  // The position of the combo's item, as CommitCombo.
  bool CommitPosition(CPageCombo* combo, int field);
  void CommitNumber();
  void CommitAlias();
  void CommitFrequency();
  void ShowStoredFrequency();
  void CommitGroup();
  void CommitMode();
  void CommitTsi();
  void AllNetMni();
  void StepNumber(int delta);
  void StepFrequency(int delta);
  void MakeTsi();

  bool m_gatewayCapable = false;
  int m_numberPosition = 0;
  int m_frequencyPosition = 0;
  std::map<int, QWidget*> m_focusByField;  // the control a goto of each field focuses
  QWidget* m_tsiPlace = nullptr;
  CEditTSI* m_tsi = nullptr;
  CPageEdit* m_entryEdit = nullptr;
  CSpinEdit* m_number = nullptr;
  CCyrillicEdit* m_alias = nullptr;
  CSpinEdit* m_frequency = nullptr;
  CPageCombo* m_cipherKey = nullptr;
  CPageCombo* m_mode = nullptr;
  CPageCombo* m_group = nullptr;
  CPageCombo* m_multigroup = nullptr;
  CPageCombo* m_udslNumber = nullptr;
  CPageCombo* m_staticKey = nullptr;
  CPageCombo* m_classOfUsage = nullptr;
  CPageCombo* m_gateway = nullptr;
  QPushButton* m_allNetMni = nullptr;
  std::vector<QPushButton*> m_listButtons;  // Prev, Next, the sorts, insert and delete
};

// One multigroup (record 0 to 3) or UDSL (record 0 to 9): ten member rows with their classes of
// usage, each row switched on and off by its check box; the UDSL also names its selected row.
class CParaTalkMulti : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 246;
  CParaTalkMulti(CPageHost& host, int index, QWidget* parent = nullptr);

 protected:
  CParaTalkMulti(int dialogId, CPageHost& host, int index, bool udsl, QWidget* parent);
};

class CParaTalkUDSL : public CParaTalkMulti {
 public:
  static constexpr int kDialogId = 1585;
  CParaTalkUDSL(CPageHost& host, int index, QWidget* parent = nullptr);
};

// How priority group scanning treats the classes of usage.
class CParaTalkPgsPriority : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1567;
  explicit CParaTalkPgsPriority(CPageHost& host, QWidget* parent = nullptr);

 protected:
  std::string ShownText(const CParamIndex& index, const std::string& stored) override;
};

// The group call suspend time.
class CParaTalkGlobal : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1570;
  explicit CParaTalkGlobal(CPageHost& host, QWidget* parent = nullptr);
};

// The folder editor: the folder tree, the chosen folder's members and every talk group in use,
// side by side. Its panes write the store directly; the page itself binds nothing.
class CParaTGFolders : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1598;
  // The messages of the panes: show a folder's members (-1 none), paste into a folder.
  enum FolderMessage { kShowFolder = 1, kPasteIntoFolder = 2 };

  explicit CParaTGFolders(CPageHost& host, QWidget* parent = nullptr);

  int OnFolderMessage(int message, int folder);
  // Adds the folder clipboard after the folder's members, unless one of them is there already
  // or they do not fit.
  void PasteIntoFolder(int folder);
  bool GotoParameter(const CParamIndex& index) override;
  std::vector<Shown> ShownParameters() const override;

  CPaneTreeCtrl* Tree() const { return m_tree; }
  CFileTalkgroupListCtrl* Members() const { return m_members; }
  CALLTalkgroupListCtrl* AllGroups() const { return m_all; }
  CTGSplitter* Splitter() const { return m_splitter; }

 protected:
  // The folders are edited in their panes: Set to Default ends the error (a folder the
  // customisation lacks is made there) and writes only a value its own rule refuses.
  bool WriteDefault(const CParamIndex& index) override;
  void ShowStoredValue(const CParamIndex& index, QWidget* control) override;

 private:
  void MarkFoldersChanged();
  // A folder name its rule refuses, cut to its width and told; throws CRulesError with
  // `refusal` when the cut name would still be refused.
  bool CutName(const CParamIndex& index, const std::string& refusal);

  CTGSplitter* m_splitter = nullptr;
  CPaneTreeCtrl* m_tree = nullptr;
  CFileTalkgroupListCtrl* m_members = nullptr;
  CALLTalkgroupListCtrl* m_all = nullptr;
};
