/*
 * Builds the list of security data once, in the constructor, from the selections and SCK entries
 * passed in. Each possible line gets a label, and one that does not apply is hidden. The
 * constructor also notes in m_bAnyLine whether at least one applies, and exec relies on that to
 * decide whether to ask at all.
 */
#include "app/CustomisationDownloadDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "model/SckMaterial.h"
#include "platform/qt/ProgramText.h"

using platform::qt::FromProgramText;

namespace {

// One PIN line and the test that shows it. The tests are plain function pointers, so the lambdas
// below cannot capture anything and must work from the selections alone.
struct SecurityLine {
  const char* objectName;
  const char* text;
  bool (*applies)(const SecuritySelections& s);
};

// Nothing is written with a PIN short of its digits; the PIN control settings and the master
// reset PIN are written only with the 8-digit PIN.
const SecurityLine kPinLines[] = {
    {"pinControlLine", "- PIN Control Settings",
     [](const SecuritySelections& s) {
       // With a full PIN, all three updates selected but longPinEntered false, only the Master PIN
       // line is shown.
       return s.HasFullPin() && s.updateSecuritySetting && s.longPinEntered;
     }},
    {"masterPinLine", "- Master PIN",
     [](const SecuritySelections& s) { return s.HasFullPin() && s.updateMasterPin; }},
    {"masterResetPinLine", "- Master Reset PIN",
     [](const SecuritySelections& s) {
       return s.HasFullPin() && s.updateResetPin && s.longPinEntered;
     }},
};

// SCK numbers (as the SSCK key page shows them) with runs joined: "1-3, 7".
std::string SckNumbers(const std::vector<int>& entries) {
  // Expects ascending entries without duplicates. Entries 4, 5, 6, 9 give a first run from index 0
  // to 2, written as two numbers with a dash, then 9 alone after a comma.
  std::string text;
  for (std::size_t i = 0; i < entries.size();) {
    std::size_t last = i;
    while (last + 1 < entries.size() && entries[last + 1] == entries[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(sck_material::ShownNumber(entries[i]));
    if (last > i) text += "-" + std::to_string(sck_material::ShownNumber(entries[last]));
    i = last + 1;
  }
  return text;
}

// "- SCK material", naming the entries when some are left out.
std::string SckMaterialLine(const std::vector<int>& written) {
  // Comparing sizes is enough only while the entries are distinct and in range.
  if (written.size() == static_cast<std::size_t>(sck_material::kEntries)) return "- SCK material";
  std::vector<int> skipped;
  for (int entry = 0; entry < sck_material::kEntries; ++entry)
    if (std::find(written.begin(), written.end(), entry) == written.end()) skipped.push_back(entry);
  return "- SCK material: SCK " + SckNumbers(written) + "\n  (no key, not written: SCK " +
         SckNumbers(skipped) + ")";
}

}  // namespace

CCustomisationDownloadDialog::CCustomisationDownloadDialog(const SecuritySelections& selections,
                                                           const std::vector<int>& sckEntries,
                                                           QWidget* parent)
    : QDialog(parent) {
  setObjectName("customisationDownloadDialog");
  setWindowTitle("Customisation Download");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      FromProgramText("This download will contain\nsecurity data which contains"), this));
  const auto addLine = [&](const char* objectName, const std::string& text, bool applies) {
    auto* label = new QLabel(FromProgramText(text), this);
    label->setObjectName(objectName);
    label->setVisible(applies);
    // Gathers over all the lines, so one that applies is not undone by a later one that does not.
    m_bAnyLine = m_bAnyLine || applies;
    layout->addWidget(label);
  };
  // Without entries the text is still built, but its label stays hidden.
  addLine("sckMaterialLine", SckMaterialLine(sckEntries), !sckEntries.empty());
  for (const SecurityLine& line : kPinLines)
    addLine(line.objectName, line.text, line.applies(selections));
  layout->addWidget(new QLabel(
      FromProgramText(
          "This operation will overwrite\nsecurity data already present\nin the radio\n\n"
          "Do You want to continue?"),
      this));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* yes = buttons->addButton("YES", QDialogButtonBox::AcceptRole);
  QPushButton* no = buttons->addButton("NO", QDialogButtonBox::RejectRole);
  yes->setObjectName("yesButton");
  no->setObjectName("noButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

int CCustomisationDownloadDialog::exec() {
  if (!m_bAnyLine) {
    // QDialog::exec is not run on this path, so the result is set here to make result() agree with
    // the value returned.
    setResult(QDialog::Accepted);
    return QDialog::Accepted;
  }
  return QDialog::exec();
}
