#pragma once
// The splitter of the Talk Group Folders page: the folder tree and the two talk-group lists side
// by side, with the page's two header labels kept above them as the bars move.

#include <QSplitter>

class QLabel;

class CTGSplitter : public QSplitter {
  Q_OBJECT
 public:
  CTGSplitter(QLabel* folders, QLabel* lists, QWidget* parent);
  // " Folders" spans the tree and the members to half the gap before the last pane; "Talk Group
  // Lists" the rest.
  void AlignHeaders();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* m_folders;
  QLabel* m_lists;
};
