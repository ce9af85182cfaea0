/*
 * Builds the user dialogs in code and turns what is typed or picked into values the callers read
 * after OK. In the password dialogs accept() converts the edits to Windows-1251, runs the checks
 * and calls QDialog::accept only when they pass; otherwise it returns and the dialog stays open.
 * The two list dialogs share TakeChoice for the same purpose. A typed password lives both in its
 * edit and in string copies, and the two are wiped separately: the accepted copy stays in the
 * dialog for the caller.
 */
#include "app/UserDialogs.h"

#include "app/UserText.h"
#include "app/core/PasswordFile.h"
#include "app/core/UserDialogChecks.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const kLevelNames[4] = {"Quick Access", "Dealer", "Service", "Engineering"};

QLineEdit* NewPasswordEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setMaxLength(static_cast<int>(pwdhash::kMaxPasswordLength));
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// OK and Cancel below `content`.
void LayOut(QDialog& dialog, QLayout* content) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  // QDialog::accept is virtual, so OK reaches the override of the concrete dialog although the
  // connection names the base.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Constructed on the dialog, this becomes its layout(). CSaveAsUserDialog casts that back to
  // QVBoxLayout, so the type has to stay the same.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(content);
  layout->addWidget(buttons);
}

// Covers the widget's text only; strings already taken from it need pwdhash::Wipe.
void Wipe(QLineEdit* edit) {
  edit->clear();
  edit->setModified(false);
}

}  // namespace

CCreateUserDialog::CCreateUserDialog(int currentLevel, bool fixedLevel, UserMessages& messages,
                                     QWidget* parent)
    : QDialog(parent),
      m_currentLevel(currentLevel),
      m_messages(messages),
      m_name(new QLineEdit(this)),
      m_password(NewPasswordEdit(this)) {
  const int highest = HighestCreatableLevel(currentLevel);
  setWindowTitle(tr("Create User"));
  m_name->setMaxLength(static_cast<int>(CPasswordFile::kMaxNameLength));

  auto* group = new QGroupBox(tr("User Access Level"), this);
  auto* levels = new QVBoxLayout(group);
  for (int level = 0; level < 4; ++level) {
    m_levels[level] = new QRadioButton(tr(kLevelNames[level]), group);
    // All four buttons are created whatever the level, so LevelButton has one for each of 0 to 3.
    // With `highest` 1, Quick Access and Dealer show and the other two stay hidden.
    m_levels[level]->setVisible(level <= highest);
    m_levels[level]->setEnabled(!fixedLevel);
    levels->addWidget(m_levels[level]);
    // Qt emits clicked for the user's action but not for setChecked, so the default set below does
    // not pass through here; it agrees with m_chosenLevel because that starts at 0.
    connect(m_levels[level], &QRadioButton::clicked, this,
            [this, level] { m_chosenLevel = level; });
  }
  // With a fixed level nothing is checked and no button can be clicked, so the first OK hands
  // level 0 to the checks.
  if (!fixedLevel) m_levels[0]->setChecked(true);

  auto* content = new QVBoxLayout;
  auto* form = new QFormLayout;
  form->addRow(tr("Username"), m_name);
  form->addRow(tr("Password"), m_password);
  content->addLayout(form);
  content->addWidget(group);
  LayOut(*this, content);
  m_name->setFocus();
}

void CCreateUserDialog::accept() {
  const platform::Narrowed<std::string> name = ToUserText(m_name->text());
  platform::Narrowed<std::string> password = ToUserText(m_password->text());
  m_entry = {name.text, std::move(password.text), m_chosenLevel};
  // A moved-from string may still hold characters, so the source is wiped as well as the copy.
  pwdhash::Wipe(password.text);
  DialogVerdict verdict = CheckStorableLetters(name.notKept, password.notKept, m_messages);
  // Skipped after a refusal, so a name or password in which '?' replaced a letter does not get
  // this far. The entry is passed to be changed, which is why it is read back below.
  if (verdict.accept) verdict = CheckCreateUserEntry(m_entry, m_currentLevel, m_messages);
  // The checks may empty fields or move "null" to the Service level: the dialog shows that.
  if (m_entry.name.empty()) m_name->clear();
  if (m_entry.password.empty()) Wipe(m_password);
  // The next OK submits the level the checks settled on, unless another button is clicked first.
  m_chosenLevel = m_entry.accessLevel;
  if (!verdict.accept) {
    // The entry's copy goes, but the edit keeps its text unless the checks emptied it, so the user
    // can correct the entry.
    pwdhash::Wipe(m_entry.password);
    (verdict.focus == DialogField::Password ? m_password : m_name)->setFocus();
    return;
  }
  Wipe(m_password);
  QDialog::accept();
}

CConfirmPasswordDialog::CConfirmPasswordDialog(const std::string& kind, UserMessages& messages,
                                               QWidget* parent)
    : QDialog(parent), m_messages(messages), m_password(NewPasswordEdit(this)) {
  setWindowTitle(FromUserText("Confirm " + kind + " Password"));
  auto* form = new QFormLayout;
  form->addRow(tr("Password"), m_password);
  LayOut(*this, form);
  m_password->setFocus();
}

// The checks see the typed text alone; nothing here compares it with an earlier password.
void CConfirmPasswordDialog::accept() {
  platform::Narrowed<std::string> password = ToUserText(m_password->text());
  m_text = std::move(password.text);
  pwdhash::Wipe(password.text);
  // The empty first argument stands for the name, which this dialog does not have. The || stops at
  // the first refusal, so the second check does not run on text that lost letters.
  if (!CheckStorableLetters({}, password.notKept, m_messages).accept ||
      !CheckConfirmPassword(m_text, m_messages).accept) {
    pwdhash::Wipe(m_text);
    m_password->setFocus();
    return;
  }
  Wipe(m_password);
  QDialog::accept();
}

CChangePasswordDialog::CChangePasswordDialog(UserMessages& messages, QWidget* parent)
    : QDialog(parent),
      m_messages(messages),
      m_existing(NewPasswordEdit(this)),
      m_new(NewPasswordEdit(this)) {
  setWindowTitle(tr("Change Password"));
  auto* form = new QFormLayout;
  form->addRow(tr("Existing Password"), m_existing);
  form->addRow(tr("New Password"), m_new);
  LayOut(*this, form);
  m_existing->setFocus();
}

// The existing password is checked by the caller: one that holds a letter the password file
// cannot store matches none. The new one is refused here.
void CChangePasswordDialog::accept() {
  // The new password is checked before the existing one is taken from its edit, so a refusal has
  // only one converted copy to wipe, and both edits keep their text.
  platform::Narrowed<std::string> replacement = ToUserText(m_new->text());
  if (!CheckStorableLetters({}, replacement.notKept, m_messages).accept) {
    pwdhash::Wipe(replacement.text);
    m_new->setFocus();
    return;
  }
  platform::Narrowed<std::string> existing = ToUserText(m_existing->text());
  // The last value tells the caller whether the existing password converted without loss; in the
  // text alone a replaced letter looks like a typed '?'.
  m_entry = {std::move(existing.text), std::move(replacement.text), existing.IsWhole()};
  pwdhash::Wipe(existing.text);
  pwdhash::Wipe(replacement.text);
  Wipe(m_existing);
  Wipe(m_new);
  QDialog::accept();
}

CUserChoiceDialog::CUserChoiceDialog(const std::vector<std::string>& names,
                                     std::optional<std::string> refusedName, UserMessages& messages,
                                     QWidget* parent)
    : QDialog(parent),
      m_refusedName(std::move(refusedName)),
      m_messages(messages),
      m_list(new QComboBox(this)) {
  // The item shows the converted name but carries the original bytes as its data, so the choice is
  // returned exactly as it was given, without converting back.
  for (const std::string& name : names)
    m_list->addItem(FromUserText(name), QByteArray::fromStdString(name));
  // A combo box selects the first item added to it. Clearing that makes the user choose, instead
  // of OK taking the first name unseen.
  m_list->setCurrentIndex(-1);
  auto* group = new QGroupBox(tr("User"), this);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(m_list);
  auto* content = new QVBoxLayout;
  content->addWidget(group);
  LayOut(*this, content);
  m_list->setFocus();
}

bool CUserChoiceDialog::TakeChoice() {
  const int index = m_list->currentIndex();
  // No selection becomes an empty name, which is left to the check below. m_chosen is set before
  // that check, so after a refusal it holds the refused name.
  m_chosen = index < 0 ? std::string() : m_list->itemData(index).toByteArray().toStdString();
  if (!CheckUserChoice(m_chosen, m_refusedName ? &*m_refusedName : nullptr, m_messages).accept) {
    m_list->setFocus();
    return false;
  }
  return true;
}

// The current name is refused on OK; it is not filtered out of `sortedNames` here.
CDeleteUserDialog::CDeleteUserDialog(const std::vector<std::string>& sortedNames,
                                     const std::string& currentName, UserMessages& messages,
                                     QWidget* parent)
    : CUserChoiceDialog(sortedNames, currentName, messages, parent) {
  setWindowTitle(tr("Delete User"));
}

void CDeleteUserDialog::accept() {
  if (TakeChoice()) QDialog::accept();
}

CSaveAsUserDialog::CSaveAsUserDialog(const std::vector<std::string>& sortedNames,
                                     UserMessages& messages, Save save, QWidget* parent)
    : CUserChoiceDialog(sortedNames, std::nullopt, messages, parent), m_save(std::move(save)) {
  setWindowTitle(tr("Save As User"));
  auto* prompt = new QLabel(tr("Please select the Quick Access user for whom this customisation "
                               "shall become the default."),
                            this);
  prompt->setWordWrap(true);
  // Index 0 puts the prompt above the group that the base class has already laid out.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, prompt);
}

void CSaveAsUserDialog::accept() {
  if (!TakeChoice()) return;
  // Runs while the dialog is still open, and the dialog closes whatever the outcome, as `save`
  // returns nothing. "user1" gives "user1.cst".
  m_save(Chosen() + ".cst");
  QDialog::accept();
}
