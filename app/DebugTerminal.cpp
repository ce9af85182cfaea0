/*
 * Lets an engineer send hand-typed radio messages, list the program's traffic and keep useful
 * lines in a file. Typed text passes through OnSend, which checks and parses it before the host
 * sends it and routes the same bytes on as a reply. Lines the host reports come in through
 * ListRequest and ListReply and gather in the response list. Double clicks move lines on: a saved
 * one back into the entry boxes, a response into the saved file. Each list widget is paired with a
 * vector of the raw lines, and row numbers link the two.
 */
#include "app/DebugTerminal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DebugTerminalHost.h"
#include "app/Message.h"
#include "app/PromptDialogs.h"
#include "app/StatusBarWithButton.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"
#include "radio/codec/SavedMessages.h"
#include "radio/codec/TerminalRequest.h"

using platform::qt::FromProgramText;
using platform::qt::ToProgramText;

namespace {

// The role last chosen; a new terminal starts in it.
int g_nEmulate = CDebugTerminal::Programmer;

// Rebuilds the whole list, so that row n shows lines[n]. The double-click handlers rely on this,
// since they take the raw line from the vector and not the item's text, which has been through
// ListedText.
void FillList(QListWidget& list, const std::vector<std::string>& lines) {
  list.clear();
  for (const std::string& line : lines) list.addItem(FromProgramText(terminal::ListedText(line)));
}

}  // namespace

CDebugTerminal::CDebugTerminal(DebugTerminalHost& host, std::string savedMessagesPath,
                               QWidget* parent)
    : QDialog(parent),
      m_host(host),
      m_savedMessagesPath(std::move(savedMessagesPath)),
      m_savedList(new QListWidget(this)),
      m_responseList(new QListWidget(this)),
      m_code(new QLineEdit(this)),
      m_data(new QLineEdit(this)),
      m_byteCount(new QLineEdit(this)),
      m_emulate(new QComboBox(this)),
      m_send(new QPushButton(tr("Send"), this)),
      m_statusBar(new CStatusBarWithButton(this, false, this)) {
  setWindowTitle(tr("Debug Terminal"));
  setModal(false);
  m_byteCount->setReadOnly(true);
  const platform::qt::DialogUnits units(*this);
  m_code->setMaximumWidth(units.PixelsX(60));
  m_byteCount->setMaximumWidth(units.PixelsX(60));
  m_emulate->addItems({"Programmer", "Radio"});
  // Selecting an item from code does not emit activated, so the host is not told of the starting
  // role here. It hears of a role from this window only when the user picks one.
  m_emulate->setCurrentIndex(g_nEmulate);
  auto* exit = new QPushButton(tr("E&xit"), this);

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(tr("Saved"), this), 0, 0);
  lists->addWidget(new QLabel(tr("Response"), this), 0, 1);
  lists->addWidget(m_savedList, 1, 0);
  lists->addWidget(m_responseList, 1, 1);
  auto* entry = new QHBoxLayout;
  entry->addWidget(new QLabel(tr("Code"), this));
  entry->addWidget(m_code);
  entry->addWidget(new QLabel(tr("Data"), this));
  entry->addWidget(m_data, 1);
  entry->addWidget(m_send);
  entry->addWidget(new QLabel(tr("Bytes"), this));
  entry->addWidget(m_byteCount);
  auto* role = new QHBoxLayout;
  role->addWidget(new QLabel(tr("Emulate"), this));
  role->addWidget(m_emulate);
  role->addStretch();
  role->addWidget(exit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(entry);
  layout->addLayout(role);
  layout->addWidget(m_statusBar);
  platform::qt::ResizeFromDrawn(*this, 720, 420);

  connect(m_send, &QPushButton::clicked, this, &CDebugTerminal::OnSend);
  connect(exit, &QPushButton::clicked, this, &CDebugTerminal::reject);
  connect(m_emulate, &QComboBox::activated, this, &CDebugTerminal::OnEmulateChanged);
  // The item is turned into its row because the handlers look lines up by position.
  connect(m_savedList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OnSavedDoubleClicked(m_savedList->row(item)); });
  connect(m_responseList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OnResponseDoubleClicked(m_responseList->row(item)); });

  // The whole file is read once, here. Later additions go to the file and to m_savedMessages side
  // by side, without loading it again.
  const terminal::SavedMessages saved = terminal::LoadSavedMessages(m_savedMessagesPath);
  m_savedMessages = saved.lines;
  FillList(*m_savedList, m_savedMessages);
  SetStatusText(terminal::SkippedLinesText(saved, m_savedMessagesPath));
}

// The box itself holds the role, so its items must stay in the order of the Role values: row 0 is
// Programmer, row 1 is Radio.
bool CDebugTerminal::IsEmulatingRadio() const { return m_emulate->currentIndex() == Radio; }

void CDebugTerminal::SetStatusText(const std::string& text) { m_statusBar->SetText(text); }

void CDebugTerminal::ListRequest(std::uint8_t code, const std::uint8_t* data, std::size_t count) {
  AddResponse(terminal::RequestLine(code, data, count));
}

void CDebugTerminal::ListReply(const std::uint8_t* data, std::size_t count) {
  AddResponse(terminal::ReplyLine(data, count));
}

// Vector and widget grow together. Adding to just one of them would make a double click pick the
// wrong line.
void CDebugTerminal::AddResponse(const std::string& line) {
  m_responses.push_back(line);
  m_responseList->addItem(FromProgramText(terminal::ListedText(line)));
}

// A request is written in hexadecimal digits, which every code page holds: a letter beyond
// ASCII can never be sent, whether the program's text keeps it (ж in Windows-1251) or not (Ω).
// Each is named as typed, once, in the order it comes.
void CDebugTerminal::OnSend() {
  std::u32string beyondAscii;
  for (const char32_t letter :
       platform::Utf16Letters((m_code->text() + m_data->text()).toStdU16String()))
    if (letter > 0x7F && beyondAscii.find(letter) == std::u32string::npos) beyondAscii += letter;
  if (!beyondAscii.empty()) {
    CMessage::Warning("The request holds letters that are no hexadecimal digits: " +
                      platform::NamedLettersUtf8(beyondAscii) + " - not sent.");
    return;
  }
  const platform::Narrowed<std::string> code = ToProgramText(m_code->text());
  const platform::Narrowed<std::string> data = ToProgramText(m_data->text());
  // The result carries either a request or the text that says why there is none. Nothing has
  // reached the host at this point, so a refused entry has no effect beyond the warning.
  const terminal::ParsedRequest parsed = terminal::ParseTypedRequest(code.text, data.text);
  if (!parsed.request) {
    CMessage::Warning(parsed.refusal);
    return;
  }
  const terminal::TypedRequest& request = *parsed.request;
  // The order matters: the link state that the send returns is what the routing call needs as the
  // state after the reply.
  const int state = m_host.SendRequest(request.code, request.data);
  m_host.RouteAsReply(request.data, state);
  // Counts the data bytes alone, without the code: a request with three data bytes shows 3. After
  // a refusal the box keeps the count of the last request sent.
  m_byteCount->setText(QString::number(request.data.size()));
}

void CDebugTerminal::OnSavedDoubleClicked(int row) {
  // QListWidget::row gives -1 for an item it does not hold, and the cast keeps the comparison
  // signed.
  if (row < 0 || row >= static_cast<int>(m_savedMessages.size())) return;
  const terminal::SavedLineParts parts = terminal::SplitSavedLine(m_savedMessages[row]);
  m_code->setText(FromProgramText(parts.code));
  m_data->setText(FromProgramText(parts.data));
}

// A reply line has no request code of its own, so the user is asked for one before it can be
// saved. Cancelling that entry saves nothing. Any other line goes to LineToSave with an empty
// code.
void CDebugTerminal::OnResponseDoubleClicked(int row) {
  if (row < 0 || row >= static_cast<int>(m_responses.size())) return;
  const std::string& line = m_responses[row];
  std::string code;
  if (terminal::IsReplyLine(line)) {
    CNumberEntryDialog entry(this);
    if (entry.exec() != QDialog::Accepted) return;
    code = entry.m_strText;
  }
  const std::optional<std::string> saved = terminal::LineToSave(line, code);
  if (!saved) {
    CMessage::Warning(terminal::BadRequestCodeText(code) + " - not saved.");
    return;
  }
  // The file is written first. If that fails, the list stays as it was, so it does not show a line
  // that would be gone the next time.
  if (!terminal::AppendSavedMessage(m_savedMessagesPath, *saved)) {
    CMessage::Warning("The message could not be saved in " + m_savedMessagesPath + ".");
    return;
  }
  m_savedMessages.push_back(*saved);
  FillList(*m_savedList, m_savedMessages);
}

void CDebugTerminal::OnEmulateChanged(int index) {
  g_nEmulate = index;
  m_host.SetEmulatingRadio(index == Radio);
}

// Besides the Exit button, Qt sends Escape and the closing of a visible dialog through here. The
// flag is cleared before the base class hides the window and emits its signals, so slots run by
// them already find IsOpen false.
void CDebugTerminal::reject() {
  m_bOpen = false;
  QDialog::reject();
}
