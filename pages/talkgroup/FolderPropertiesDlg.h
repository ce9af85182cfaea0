#pragma once
// The Folder Properties dialog: creates a folder (folder number -1) or edits one: its type,
// its name, whether the radio's subject menu may view and edit its contents, and whether it is
// the folder attached by default. OK writes the folder's slot; a refused name or type ends the
// dialog as cancelled with nothing written, except that a name with letters the names cannot
// keep is refused by them and the dialog stays open to mend it.

#include <QDialog>

#include "model/ParamIndex.h"

class CCyrillicEdit;
class CEditingStore;
class QCheckBox;
class QComboBox;

class CFolderPropertiesDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 322;
  // `folder` is -1 for a new folder.
  CFolderPropertiesDlg(CEditingStore& store, int folder, QWidget* parent = nullptr);

  // The folder written (for a new folder, the slot chosen).
  int Folder() const { return m_folder; }
  QComboBox* TypeCombo() const { return m_type; }
  CCyrillicEdit* NameEdit() const { return m_name; }
  QCheckBox* ViewCheck() const { return m_view; }
  QCheckBox* EditCheck() const { return m_edit; }
  QCheckBox* AttachCheck() const { return m_attach; }

  void accept() override;

 private:
  void OnTypeChosen();
  void Refuse(const char* text);
  void RefuseName(const char* text);
  // The name's parameter, for the letters it keeps.
  CParamIndex NameIndex() const;

  CEditingStore& m_store;
  int m_folder;
  QComboBox* m_type;
  CCyrillicEdit* m_name;
  QCheckBox* m_view;
  QCheckBox* m_edit;
  QCheckBox* m_attach;
};
