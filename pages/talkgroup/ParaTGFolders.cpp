#include <QLabel>
#include <QVBoxLayout>

#include "app/Message.h"
#include "editing/EditingStore.h"
#include "editing/PageHost.h"
#include "model/TabIndex.h"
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

bool CParaTGFolders::GotoParameter(const CParamIndex& index) {
  const int number = index.GetIndex();
  if (number != 3800 && number != 3810 && number != 3860 && (number < 3820 || number > 3829))
    return false;
  CParameterDlg::GotoParameter(index);
  SetCurrentControl(m_tree);
  m_tree->setFocus();
  return true;
}

// A file's always-attached folder past the last folder is refused by its rule and takes its
// default, no folder attached; it could otherwise be mended only by attaching a folder first.
bool CParaTGFolders::WriteDefault(const CParamIndex& index) {
  std::string message;
  if (Store().Validate(index, Store().GetText(index), message)) return false;
  return CParameterDlg::WriteDefault(index);
}

std::vector<CParameterDlg::Shown> CParaTGFolders::ShownParameters() const {
  std::vector<Shown> shown;
  for (const CParamIndex& index :
       {CParamIndex(3800, 0), CParamIndex(3805, 0), CParamIndex(3810, 0), CParamIndex(3815, 0),
        CParamIndex(3820, 0, 0), CParamIndex(3840, 0, 0), CParamIndex(3860)})
    shown.push_back({index, false});
  return shown;
}
