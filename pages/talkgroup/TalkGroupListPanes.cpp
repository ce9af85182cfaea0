/*
 * Fills and edits two talk-group lists: the rows of one folder, and the entries in use that can be
 * copied from. Each talk-group row carries its entry number as item data, and sorting, selection,
 * the popup and writing back go by that number instead of by the cell texts. An edit of the folder
 * list changes the rows first, then WriteMembers reads them back in row order, hands them to the
 * store and gives the change notice. Copies pass through the shared folder clipboard, while a
 * paste is handed to the page. Mouse moves request a delayed hover, which opens the details popup.
 */
#include "pages/talkgroup/TalkGroupListPanes.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "app/Message.h"
#include "editing/EditingStore.h"
#include "model/CompositeTypes.h"
#include "model/RulesError.h"
#include "pages/talkgroup/PaneCommands.h"
#include "pages/talkgroup/TalkGroupFolders.h"
#include "pages/talkgroup/TalkGroupList.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

using Folders = CTalkGroupFolders;
using List = CTalkGroupList;
// Field number in the talk-group table. The stored value counts from 0, so 0 shows as "1-Reserved"
// and 7 as "8-Always Scanned".
constexpr int kClassOfUsage = 8;
constexpr int kGroupRole = Qt::UserRole;
constexpr int kPopupOffset = 30;
// Commands of the lists' menus.
constexpr int kDelete = 40055, kCut = 57635, kCopy = 57634, kPaste = 57637, kMoveUp = 249,
              kMoveDown = 250;

const char* const kClassTexts[] = {
    "1-Reserved",       "2-Not Scanned",       "3-PGS Low Priority", "4-PGS Normal Priority",
    "5-Selected Group", "6-PGS High Priority", "7-Locked",           "8-Always Scanned"};

// Sort directions, one per column, shared by both lists for the program's run.
std::array<bool, 4>& SortDescending() {
  // Because both lists use these flags, sorting one list by Number also turns the direction of the
  // next Number sort in the other.
  static std::array<bool, 4> flags{};
  return flags;
}

QString Text(const std::string& programText) { return platform::qt::FromProgramText(programText); }

// An alias as the window shows it: its letters.
QString Alias(CEditingStore& store, int group) {
  return QString::fromStdU16String(store.GetLetters(List::FieldIndex(group, List::kAlias)));
}

}  // namespace

CTalkGroupInfoDlg::CTalkGroupInfoDlg(CEditingStore& store, QWidget* parent)
    : QFrame(parent, Qt::ToolTip), m_store(store) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(255, 255, 128));
  setPalette(colours);
  setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(this);
  // The loop variable is a reference to the array's pointer, so each new label is stored in
  // m_lines as well as laid out.
  for (QLabel*& line : m_lines) {
    line = new QLabel(this);
    layout->addWidget(line);
  }
  hide();
}

QStringList CTalkGroupInfoDlg::Lines() const {
  QStringList lines;
  for (QLabel* line : m_lines) lines.push_back(line->text());
  return lines;
}

// A value that names no entry of the table shows as such instead of being read.
void CTalkGroupInfoDlg::ShowTalkGroup(long group) {
  // The index is written before the check, so an invalid member can still be identified by its
  // value.
  m_lines[0]->setText(QString("Index : %1").arg(group));
  if (!Folders::IsTalkGroup(group)) {
    m_lines[1]->setText("Number : Invalid talk group");
    for (std::size_t i = 2; i < m_lines.size(); ++i) m_lines[i]->clear();
    adjustSize();
    return;
  }
  const auto field = [this, group](int f) { return m_store.GetText(List::FieldIndex(group, f)); };
  const auto number = [&field](int f) { return std::strtol(field(f).c_str(), nullptr, 10); };
  // Bit 0 of the mode is direct or trunked, bit 1 says that a multigroup applies, and bits 2 and 3
  // hold its number. A mode of 14 (binary 1110) gives Trunked and "Multi : (3)".
  const long mode = number(List::kMode);
  const long usage = number(kClassOfUsage);
  m_lines[1]->setText(QString("Number : %1").arg(number(List::kNumber)));
  m_lines[2]->setText("AliasText : " + Alias(m_store, static_cast<int>(group)));
  m_lines[3]->setText(QString("Mode : ") + (mode & 1 ? "Direct" : "Trunked"));
  // The range check keeps a stored value outside 0 to 7 from indexing past kClassTexts.
  m_lines[4]->setText(QString("Co'U : ") + (usage >= 0 && usage <= 7
                                                ? QString(kClassTexts[usage])
                                                : QString("Unknown (%1)").arg(usage)));
  m_lines[5]->setText("Network : ");
  try {
    // typeTSI throws when it refuses the text; the stored text is then shown as it is, so a bad
    // identity does not stop the popup.
    const typeTSI tsi(field(List::kTsi));
    m_lines[6]->setText(QString::asprintf("GSSI : %04u:%05lu:%08lu", unsigned{tsi.mcc},
                                          static_cast<unsigned long>(tsi.mnc),
                                          static_cast<unsigned long>(tsi.ssi)));
  } catch (const CRulesError&) {
    m_lines[6]->setText("GSSI : " + Text(field(List::kTsi)));
  }
  // A UDSL group other than 0 takes precedence: the multigroup bits of the mode are then not
  // looked at.
  if (number(List::kUdslGroup) != 0)
    m_lines[7]->setText("UDSL (" + Text(field(List::kUdslNumber)) + ")");
  else if (mode & 2)
    m_lines[7]->setText(QString("Multi : (%1)").arg((mode >> 2) & 3));
  else
    m_lines[7]->setText("Multi : Single");
  adjustSize();
}

CPaneListCtrl::CPaneListCtrl(CEditingStore& store, QWidget* parent)
    : QTreeWidget(parent), m_store(store), m_popup(new CTalkGroupInfoDlg(store, this)) {
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  // Without tracking, Qt reports mouse moves only while a button is held, and no hover would be
  // requested.
  setMouseTracking(true);
  header()->setSectionsClickable(true);
  connect(header(), &QHeaderView::sectionClicked, this, &CPaneListCtrl::SortByColumn);
  // The list is the context object of the single shot, so a timer still running when the list is
  // destroyed does not call into it.
  m_hoverTimer = [this](int milliseconds) {
    QTimer::singleShot(milliseconds, this, [this] { OnHover(); });
  };
}

void CPaneListCtrl::FitPaneColumns(const std::vector<int>& drawn) {
  platform::qt::FitColumns(*this, drawn, platform::qt::ColumnRoom::ScrollsInView);
}

// A value that names no entry reads as 0 instead of reaching the table, so invalid folder members
// can still be compared in a sort.
long CPaneListCtrl::Field(long group, int field) {
  if (!Folders::IsTalkGroup(group)) return 0;
  return List(m_store).Field(static_cast<int>(group), field);
}

// Walks the rows because selectedItems() does not promise row order.
std::vector<int> CPaneListCtrl::SelectedGroups() const {
  std::vector<int> groups;
  for (int row = 0; row < topLevelItemCount(); ++row)
    if (topLevelItem(row)->isSelected())
      groups.push_back(topLevelItem(row)->data(0, kGroupRole).toInt());
  return groups;
}

// m_tracking records that a request was made; mouseMoveEvent makes another only after the flag has
// been cleared.
void CPaneListCtrl::RequestHover() {
  m_tracking = true;
  m_hoverTimer(kHoverDelay);
}

void CPaneListCtrl::mouseMoveEvent(QMouseEvent* event) {
  QTreeWidget::mouseMoveEvent(event);
  // Kept in viewport coordinates, because OnHover runs later without a mouse event of its own.
  m_mouse = event->position().toPoint();
  const QModelIndex under = indexAt(m_mouse);
  const int row = under.isValid() ? under.row() : -1;
  // Only a change of row matters. An open popup follows the mouse and shows the new row at once,
  // without a new delay, or hides over empty space; with the popup closed, the flag is cleared so
  // that the end of this method requests a hover.
  if (row != m_rowUnderMouse) {
    m_rowUnderMouse = row;
    if (m_popup->isVisible()) {
      if (row < 0) {
        m_popup->hide();
      } else {
        m_popup->move(viewport()->mapToGlobal(m_mouse) + QPoint(kPopupOffset, 0));
        m_popup->ShowTalkGroup(topLevelItem(row)->data(0, kGroupRole).toLongLong());
      }
    } else {
      m_tracking = false;
    }
  }
  if (!m_tracking) RequestHover();
}

// Works from the last mouse position. With no row there, or with the list disabled, it hides the
// popup and requests another hover, so it keeps looking at each delay. After showing the popup it
// requests nothing more.
void CPaneListCtrl::OnHover() {
  const QModelIndex under = indexAt(m_mouse);
  QTreeWidgetItem* item = under.isValid() ? topLevelItem(under.row()) : nullptr;
  if (!item || !isEnabled()) {
    m_popup->hide();
    RequestHover();
    return;
  }
  m_popup->move(viewport()->mapToGlobal(m_mouse) + QPoint(kPopupOffset, 0));
  m_popup->ShowTalkGroup(item->data(0, kGroupRole).toLongLong());
  m_popup->show();
  setFocus();
}

// Leaving m_tracking set means that further moves on the same row request no hover; moving to
// another row or leaving the list clears it.
void CPaneListCtrl::CancelHover() {
  m_tracking = true;
  m_popup->hide();
}

void CPaneListCtrl::leaveEvent(QEvent* event) {
  QTreeWidget::leaveEvent(event);
  m_tracking = false;
  m_popup->hide();
  // Forgetting the row makes a return to the same row count as a change.
  m_rowUnderMouse = -1;
}

// A right click while the popup shows only closes it.
void CPaneListCtrl::mousePressEvent(QMouseEvent* event) {
  // This must be noted before CancelHover hides the popup, since isVisible would then be false.
  // The context menu event that follows uses up the flag.
  if (event->button() == Qt::RightButton && m_popup->isVisible()) m_suppressMenu = true;
  if (event->button() == Qt::RightButton) CancelHover();
  QTreeWidget::mousePressEvent(event);
}

void CPaneListCtrl::contextMenuEvent(QContextMenuEvent* event) {
  if (m_suppressMenu) {
    m_suppressMenu = false;
    return;
  }
  ContextMenu()->popup(event->globalPos());
}

bool CPaneListCtrl::Less(long a, long b, int column) {
  switch (column) {
    case 0:
      return Field(a, List::kNumber) < Field(b, List::kNumber);
    case 1: {
      // Byte order; a first sort of this column runs from Z to A.
      const auto alias = [this](long g) {
        // An invalid member compares as an empty alias, so it comes last in the first sort of this
        // column and first in the next.
        return Folders::IsTalkGroup(g)
                   ? m_store.GetText(List::FieldIndex(static_cast<int>(g), List::kAlias))
                   : std::string();
      };
      return alias(b) < alias(a);
    }
    case 2:
      // Compares bit 0 only: trunked entries come before direct ones when ascending.
      return (Field(a, List::kMode) & 1) < (Field(b, List::kMode) & 1);
    default: {
      // An invalid member or a refused identity counts as SSI 0. The exception has to be caught
      // here because SortByColumn holds the rows outside the widget while it compares.
      const auto ssi = [this](long g) -> unsigned long {
        if (!Folders::IsTalkGroup(g)) return 0;
        try {
          return typeTSI(m_store.GetText(List::FieldIndex(static_cast<int>(g), List::kTsi))).ssi;
        } catch (const CRulesError&) {
          return 0;
        }
      };
      return ssi(a) < ssi(b);
    }
  }
}

void CPaneListCtrl::SortByColumn(int column) {
  // There is one direction flag for each of the columns 0 to 3; a higher column would index past
  // them.
  if (column < 0 || column > 3) return;
  // takeTopLevelItem gives up ownership, so these pointers alone hold the rows until
  // addTopLevelItem returns them to the list.
  std::vector<QTreeWidgetItem*> rows;
  while (topLevelItemCount() > 0) rows.push_back(takeTopLevelItem(0));
  const bool descending = SortDescending()[column];
  std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* x, QTreeWidgetItem* y) {
    const long a = x->data(0, kGroupRole).toLongLong(), b = y->data(0, kGroupRole).toLongLong();
    // Descending order swaps the arguments instead of negating the result, which keeps the
    // comparison strict, as stable_sort requires, and leaves equal rows in their order.
    return descending ? Less(b, a, column) : Less(a, b, column);
  });
  for (QTreeWidgetItem* row : rows) addTopLevelItem(row);
  SortDescending()[column] = !descending;
  // Makes the sorted order the folder's stored order; the list of all talk groups inherits the
  // empty version.
  WriteMembers();
}

CFileTalkgroupListCtrl::CFileTalkgroupListCtrl(CEditingStore& store, PasteRequest paste,
                                               ChangeNotice changed, QWidget* parent)
    : CPaneListCtrl(store, parent),
      m_paste(std::move(paste)),
      m_changed(std::move(changed)),
      m_menu(new QMenu(this)) {
  AddPaneCommand(m_menu, kDelete, "Delete");
  m_menu->addSeparator();
  AddPaneCommand(m_menu, kCut, "Cut");
  AddPaneCommand(m_menu, kCopy, "Copy");
  AddPaneCommand(m_menu, kPaste, "Paste");
  m_menu->addSeparator();
  AddPaneCommand(m_menu, kMoveUp, "Move Up");
  AddPaneCommand(m_menu, kMoveDown, "Move Down");
  connect(m_menu, &QMenu::triggered, this, [this](QAction* action) {
    switch (action->data().toInt()) {
      case kDelete:
        return Delete();
      case kCut:
        return Cut();
      case kCopy:
        return Copy();
      case kPaste:
        return Paste();
      case kMoveUp:
        return MoveUp();
      case kMoveDown:
        return MoveDown();
    }
  });
  ShowFolder(-1);
}

// A member that names no entry of the table shows as invalid and is kept as it is.
void CFileTalkgroupListCtrl::AddRow(long group) {
  auto* row = new QTreeWidgetItem(this);
  // Set before the check below, so that WriteMembers hands an invalid member back with its value.
  row->setData(0, kGroupRole, static_cast<qlonglong>(group));
  if (!Folders::IsTalkGroup(group)) {
    row->setText(0, "Invalid !");
    return;
  }
  const long number = Field(group, List::kNumber);
  // An entry whose Number is 2047 or more can still be a folder member; its row keeps the entry
  // number and alias.
  row->setText(0, number >= List::kNotInUse ? QString("Disabled !") : QString::number(number));
  row->setText(1, Alias(Store(), static_cast<int>(group)));
}

// Rebuilds the list from the store. clear() destroys the old items, so no item pointer may be kept
// across this call.
void CFileTalkgroupListCtrl::ShowFolder(int folder) {
  clear();
  m_folder = folder;
  // These two folders show four lines of explanation. Those rows carry no talk group, and the list
  // is disabled so that they cannot be picked.
  const bool explained = folder == Folders::kAll || folder == Folders::kDgna;
  if (explained) {
    setColumnCount(1);
    setHeaderLabels({""});
    for (const char* line : {"The contents of this Folder", "are automatically maintained",
                             "by the terminal and are not", "customisable"})
      new QTreeWidgetItem(this, QStringList{line});
    setEnabled(false);
    FitPaneColumns({150});
    return;
  }
  setColumnCount(2);
  setHeaderLabels({"Number", "AliasText"});
  // Only folders with stored members can be edited. The computed ones below are for viewing, and
  // OnHover opens no popup for a disabled list.
  setEnabled(Folders::HasMembers(folder));
  if (Folders::HasMembers(folder)) {
    for (long member : Folders(Store()).Members(folder)) AddRow(member);
  } else if (folder == Folders::kUdsl || folder == Folders::kBackground) {
    for (int group = 1; group <= List::kEntries && Field(group, List::kNumber) < List::kNotInUse;
         ++group) {
      // The UDSL folder takes entries with a UDSL group other than 0, the Background folder those
      // with class of usage 7, which FillAll leaves out.
      const bool listed = folder == Folders::kUdsl ? Field(group, List::kUdslGroup) != 0
                                                   : Field(group, kClassOfUsage) == 7;
      if (listed) AddRow(group);
    }
  }
  FitPaneColumns({50, 100});
}

// Rows past kMembers are not written. Folders without stored members are skipped, so sorting there
// cannot reach the store.
void CFileTalkgroupListCtrl::WriteMembers() {
  if (!Folders::HasMembers(m_folder)) return;
  std::vector<long> members;
  for (int row = 0; row < topLevelItemCount() && row < Folders::kMembers; ++row)
    members.push_back(topLevelItem(row)->data(0, kGroupRole).toLongLong());
  Folders(Store()).WriteMembers(m_folder, members);
  m_changed();
}

QMenu* CFileTalkgroupListCtrl::ContextMenu() {
  const int selected = static_cast<int>(selectedItems().size());
  const int current = currentIndex().row();
  for (QAction* action : m_menu->actions()) {
    // A separator has no command; its data reads as 0 and matches no case.
    switch (action->data().toInt()) {
      case kDelete:
      case kCut:
      case kCopy:
        action->setEnabled(selected > 0);
        break;
      case kPaste:
        action->setEnabled(selected < Folders::kMembers && !FolderClipboard().groups.empty());
        break;
      case kMoveUp:
        // A move needs exactly one selected row and a neighbour to pass: of three rows, row 0 can
        // only go down and row 2 only up.
        action->setEnabled(selected == 1 && current > 0);
        break;
      case kMoveDown:
        action->setEnabled(selected == 1 && current >= 0 && current < topLevelItemCount() - 1);
        break;
    }
  }
  return m_menu;
}

void CFileTalkgroupListCtrl::Copy() {
  std::vector<int> groups = SelectedGroups();
  // Keeps the first kMembers rows of a larger selection, where the other list refuses the copy.
  if (groups.size() > static_cast<std::size_t>(Folders::kMembers)) groups.resize(Folders::kMembers);
  FolderClipboard().groups = groups;
}

void CFileTalkgroupListCtrl::Cut() {
  // The copy has to come first, because Delete destroys the selected rows.
  Copy();
  Delete();
}

void CFileTalkgroupListCtrl::Delete() {
  if (selectedItems().isEmpty() || !Folders::HasMembers(m_folder)) return;
  // Going from the bottom up keeps the numbers of the rows still to be visited unchanged by each
  // removal.
  for (int row = topLevelItemCount() - 1; row >= 0; --row)
    if (topLevelItem(row)->isSelected()) delete takeTopLevelItem(row);
  WriteMembers();
  ShowFolder(m_folder);
  // ShowFolder has replaced the items, so the topmost row is selected anew; itemAt gives null when
  // the folder is now empty.
  if (QTreeWidgetItem* top = itemAt(0, 0)) {
    top->setSelected(true);
    setCurrentItem(top);
  }
}

void CFileTalkgroupListCtrl::Paste() {
  // The page adds the members to the store and shows the folder again, so no rows are touched
  // here.
  if (Folders::HasMembers(m_folder)) m_paste(m_folder);
}

void CFileTalkgroupListCtrl::Move(int by) {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.size() != 1) return;
  const int row = indexOfTopLevelItem(selected.front());
  const int other = row + by;
  if (other < 0 || other >= topLevelItemCount()) return;
  QTreeWidgetItem* moving = takeTopLevelItem(row);
  // The target needs no correction for the removed row: with A, B, C, moving A down takes it out,
  // leaving B, C, and inserting at 1 gives B, A, C.
  insertTopLevelItem(other, moving);
  clearSelection();
  // Taking the item out dropped its selection; restoring it lets the same row be moved again.
  moving->setSelected(true);
  setCurrentItem(moving);
  WriteMembers();
  // The rows have shifted without a mouse move, so an open popup could describe a row no longer
  // under the mouse.
  CancelHover();
}

void CFileTalkgroupListCtrl::RunEditCommand(int command) {
  switch (command) {
    case CPaneCommandTarget::kCopy:
      return Copy();
    case CPaneCommandTarget::kCut:
      return Cut();
    case CPaneCommandTarget::kPaste:
      return Paste();
    case CPaneCommandTarget::kDelete:
      return Delete();
    default:
      return;
  }
}

void CFileTalkgroupListCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) return Delete();
  if (event->matches(QKeySequence::Copy)) return Copy();
  if (event->matches(QKeySequence::Cut)) return Cut();
  if (event->matches(QKeySequence::Paste)) return Paste();
  // Handled before the base class, which would use Shift with an arrow key to extend the
  // selection.
  if (event->modifiers() == Qt::ShiftModifier && event->key() == Qt::Key_Up) return MoveUp();
  if (event->modifiers() == Qt::ShiftModifier && event->key() == Qt::Key_Down) return MoveDown();
  CPaneListCtrl::keyPressEvent(event);
}

CALLTalkgroupListCtrl::CALLTalkgroupListCtrl(CEditingStore& store, QWidget* parent)
    : CPaneListCtrl(store, parent), m_menu(new QMenu(this)) {
  AddPaneCommand(m_menu, kCopy, "Copy");
  connect(m_menu, &QMenu::triggered, this, [this] { Copy(); });
}

void CALLTalkgroupListCtrl::FillAll() {
  clear();
  setColumnCount(4);
  setHeaderLabels({"Number", "AliasText", "Mode", "GSSI"});
  // Rows are built outside the widget and added in one call, which spares the view an update for
  // each of up to 2000 rows.
  std::vector<QTreeWidgetItem*> rows;
  for (int group = 1; group <= List::kEntries; ++group) {
    const long number = Field(group, List::kNumber);
    // The first entry not in use ends the list, so the search stops here instead of skipping it.
    if (number >= List::kNotInUse) break;
    if (Field(group, kClassOfUsage) == 7) continue;  // listed in the Background folder
    auto* row = new QTreeWidgetItem;
    row->setData(0, kGroupRole, group);
    row->setText(0, QString::number(number));
    row->setText(1, Alias(Store(), group));
    row->setText(2, Field(group, List::kMode) & 1 ? "DMO" : "TMO");
    // Stays 0 when the identity is refused, giving "00000000", the same value by which Less sorts
    // it.
    unsigned long ssi = 0;
    try {
      ssi = typeTSI(Store().GetText(List::FieldIndex(group, List::kTsi))).ssi;
    } catch (const CRulesError&) {
    }
    row->setText(3, QString::asprintf("%08lu", ssi));
    rows.push_back(row);
  }
  addTopLevelItems(QList<QTreeWidgetItem*>(rows.begin(), rows.end()));
  FitPaneColumns({50, 100, 40, 130});
}

QMenu* CALLTalkgroupListCtrl::ContextMenu() {
  m_menu->actions().front()->setEnabled(!selectedItems().isEmpty());
  return m_menu;
}

void CALLTalkgroupListCtrl::Copy() {
  const std::vector<int> groups = SelectedGroups();
  // Too large a selection is refused whole, and the clipboard keeps what it held.
  if (groups.size() > static_cast<std::size_t>(Folders::kMembers)) {
    CMessage::Critical("Max Selection is 75 Items,");
    return;
  }
  FolderClipboard().groups = groups;
}

void CALLTalkgroupListCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) return Copy();
  CPaneListCtrl::keyPressEvent(event);
}
