#include <QLabel>
#include <QVBoxLayout>

#include "app/Message.h"
#include "editing/EditingStore.h"
#include "editing/PageHost.h"
#include "model/RelationRules.h"
#include "model/Relations.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "model/TalkGroupTable.h"
#include "pages/talkgroup/FolderTreePane.h"
#include "pages/talkgroup/TGSplitter.h"
#include "pages/talkgroup/TalkGroupFolders.h"
#include "pages/talkgroup/TalkGroupListPanes.h"
#include "pages/talkgroup/TalkGroupPages.h"
#include "platform/qt/DialogUnits.h"

namespace {

using Folders = CTalkGroupFolders;
// The band of the panes' header labels above the splitter, as drawn for the small system font.
constexpr int kHeaderBand = 20;

}  // namespace

CParaTGFolders::CParaTGFolders(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  FolderClipboard().Clear();
  AttachDocument(kTalkGroupTab);
  // Set to Default on a member keeps its folder a packed list of talk groups in use.
  ShowListRows(relations::ListId::FolderMembers);
  auto* layout = new QVBoxLayout(this);
  auto* folders = new QLabel(" Folders", this);
  auto* lists = new QLabel("Talk Group Lists", this);
  auto* headers = new QWidget(this);
  headers->setFixedHeight(platform::qt::DialogUnits(*headers).PixelsY(kHeaderBand));
  folders->setParent(headers);
  lists->setParent(headers);
  layout->addWidget(headers);
  m_splitter = new CTGSplitter(folders, lists, this);
  layout->addWidget(m_splitter, 1);

  const auto changed = [this] { MarkFoldersChanged(); };
  m_tree = new CPaneTreeCtrl(
      Store(),
      {[this](int folder) { OnFolderMessage(kShowFolder, folder); },
       [this](int folder) { OnFolderMessage(kPasteIntoFolder, folder); }, changed},
      m_splitter);
  m_members = new CFileTalkgroupListCtrl(
      Store(),
      [this](int folder) {
        OnFolderMessage(kPasteIntoFolder, folder);
        OnFolderMessage(kShowFolder, folder);
      },
      changed, m_splitter);
  m_all = new CALLTalkgroupListCtrl(Store(), m_splitter);
  Host().ShowPageMenu(m_tree->FoldersMenu());
  m_splitter->addWidget(m_tree);
  m_splitter->addWidget(m_members);
  m_splitter->addWidget(m_all);
  m_splitter->setSizes({135, 150, 150});
  RefreshAll();
  m_all->FillAll();
  m_members->ShowFolder(m_tree->GetSelectedFolder());
  m_splitter->AlignHeaders();
  m_tree->setFocus();
}

void CParaTGFolders::MarkFoldersChanged() { MarkChanged(); }

int CParaTGFolders::OnFolderMessage(int message, int folder) {
  if (message == kShowFolder) {
    m_members->ShowFolder(folder);
    return 1;
  }
  if (message == kPasteIntoFolder) PasteIntoFolder(folder);
  return 0;
}

void CParaTGFolders::PasteIntoFolder(int folder) {
  // Only Favourites and the user folders keep members of their own.
  if (!Folders::HasMembers(folder)) {
    CMessage::Critical("Talk groups can only be pasted into Favourites or a user folder.");
    return;
  }
  switch (Folders(Store()).Paste(folder, FolderClipboard().groups)) {
    case Folders::PasteResult::kDuplicate:
      CMessage::Critical(
          "Folders can't contain duplicate Talk Groups.\nNo Talk groups have been pasted.");
      return;
    case Folders::PasteResult::kNoSpace:
      CMessage::Critical("Insufficient space to perform paste.\nNo Talk groups have been pasted");
      return;
    case Folders::PasteResult::kPasted:
      MarkFoldersChanged();
      return;
  }
}

// Every value the folder editor stores is found here: the tree takes the focus with the value's
// folder selected, where the value is mended or set to its default.
bool CParaTGFolders::GotoParameter(const CParamIndex& index) {
  if (!Folders::IsFolderParameter(index)) return false;
  CParameterDlg::GotoParameter(index);
  if (QTreeWidgetItem* item = m_tree->ItemOf(Folders::FolderOf(index)))
    m_tree->setCurrentItem(item);
  SetCurrentControl(m_tree);
  m_tree->setFocus();
  return true;
}

// Set to Default writes only a value its own rule refuses (the folder editor mends the others:
// a customisation without a folder gets one there), or a member or attached folder that names a
// talk group or folder not in use, or stands after the end of its folder, which the table of
// relations takes out; it takes no folder away. A name is cut to the characters the radio takes;
// one still refused is renamed in the tree. An owner byte names the folder that holds its slot,
// as the editor writes it. The others take their rule default: an always-attached folder past
// the last folder, for one, becomes no folder attached.
bool CParaTGFolders::WriteDefault(const CParamIndex& index) {
  std::string refusal;
  if (Store().Validate(index, Store().GetText(index), refusal))
    return !Folders::IsName(index) && !relations::Fault(Store(), index).empty() &&
           CParameterDlg::WriteDefault(index);
  if (Folders::IsName(index)) return CutName(index, refusal);
  if (talk_groups::IsFolderOwnerByte(index)) {
    const std::string owner = std::to_string(Folders::FolderOf(index));
    TellOfDefault(ParamMessagePrefix(index) + "Set to " + owner +
                  ", the folder that holds the slot");
    return Store().SetText(index, owner);
  }
  return CParameterDlg::WriteDefault(index);
}

bool CParaTGFolders::CutName(const CParamIndex& index, const std::string& refusal) {
  const std::u16string name = Store().GetLetters(index);
  const std::u16string cut = Folders::NameCut(name);
  std::string stillRefused;
  if (cut == name ||
      !Store().Validate(index, platform::ToCodePage(cut, platform::qt::ProgramCodePage()).text,
                        stillRefused))
    throw CRulesError(refusal + " - rename the folder to mend it", 0);
  TellOfDefault(ParamMessagePrefix(index) + "Folder name cut to " +
                std::to_string(Folders::kNameLength) + " characters");
  return Store().SetLetters(index, cut);
}

// Set to Default leaves every folder and member where it was; the tree shows the names and
// states as they now stand.
void CParaTGFolders::ShowStoredValue(const CParamIndex&, QWidget*) { m_tree->ShowFoldersAgain(); }

std::vector<CParameterDlg::Shown> CParaTGFolders::ShownParameters() const {
  std::vector<Shown> shown;
  for (const CParamIndex& index :
       {CParamIndex(3800, 0), CParamIndex(3805, 0), CParamIndex(3810, 0), CParamIndex(3815, 0),
        CParamIndex(3820, 0, 0), CParamIndex(3840, 0, 0), CParamIndex(3860)})
    shown.push_back({index, false});
  return shown;
}
