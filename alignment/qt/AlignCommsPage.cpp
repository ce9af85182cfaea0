#include "alignment/qt/AlignCommsPage.h"

#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"
#include "alignment/qt/AlignmentTool.h"

// The run of a page whose steps are the page's own: it hands steps, replies, aborts and the
// page's failure hook to the page, and the page's requests to the run.
class CAlignCommsPage::PageRun final : public CAlignRun {
 public:
  PageRun(AlignRunHost& host, int hostType, CAlignCommsPage& page)
      : CAlignRun(host, hostType, &page), m_page(page) {}

  using CAlignRun::BeginRun;
  using CAlignRun::EndRun;
  using CAlignRun::FinishRun;
  using CAlignRun::IsLinkReady;
  using CAlignRun::PostStep;
  using CAlignRun::Request;
  using CAlignRun::RequestByte;
  using CAlignRun::RequestBytes;
  using CAlignRun::RequestData;
  using CAlignRun::RequestParameterWrite;
  using CAlignRun::RequestWord;

  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override {
    return m_page.OnUnspecifiedFailure(event, count, data, tag);
  }

 private:
  void OnStep() override { m_page.OnCommsControl(); }
  void OnReply(int count, const std::uint8_t* data) override { m_page.OnPageReply(count, data); }
  void OnRunAborted() override { m_page.OnRunAborted(); }

  CAlignCommsPage& m_page;
};

CAlignCommsPage::CAlignCommsPage(CAlignmentTool& tool, int hostType, const QString& title,
                                 bool statusBarButton)
    : CAlignRunPage(tool, title, statusBarButton) {
  auto run = std::make_unique<PageRun>(tool.RunHost(), hostType, *this);
  m_run = run.get();
  SetRun(std::move(run));
}

CAlignCommsPage::~CAlignCommsPage() = default;

bool CAlignCommsPage::IsTransmitterOn() const {
  return Tool().RunHost().RadioTests().IsTransmitterOn();
}

bool CAlignCommsPage::IsRxTestOn() const { return Tool().RunHost().RadioTests().IsRxTestOn(); }

bool CAlignCommsPage::IsRunning() const { return m_run->IsRunning(); }

int CAlignCommsPage::OnUnspecifiedFailure(int, int, const std::uint8_t*, int) { return 0; }

void CAlignCommsPage::PostCommsControl() { m_run->PostStep(); }
void CAlignCommsPage::BeginRun() { m_run->BeginRun(); }
void CAlignCommsPage::EndRun() { m_run->EndRun(); }
void CAlignCommsPage::FinishRun(int code) { m_run->FinishRun(code); }
void CAlignCommsPage::AbortComms() { m_run->AbortComms(); }
bool CAlignCommsPage::IsLinkReady() const { return m_run->IsLinkReady(); }
void CAlignCommsPage::SetLinkState(int state) { Tool().RunHost().SetLinkState(state); }
int CAlignCommsPage::LinkState() const { return Tool().RunHost().GetLinkState(); }

int CAlignCommsPage::SendCommand(std::uint8_t code) {
  m_run->Request(code);
  return LinkState();
}

int CAlignCommsPage::SendCommandByte(std::uint8_t code, std::uint8_t value) {
  m_run->RequestByte(code, value);
  return LinkState();
}

int CAlignCommsPage::SendCommandBytes(std::uint8_t code, std::uint8_t first, std::uint8_t second) {
  m_run->RequestBytes(code, first, second);
  return LinkState();
}

int CAlignCommsPage::SendCommandWord(std::uint8_t code, std::uint16_t value) {
  m_run->RequestWord(code, value);
  return LinkState();
}

int CAlignCommsPage::SendRequest(std::uint8_t code, std::uint32_t length,
                                 const std::uint8_t* data) {
  m_run->RequestData(code, std::vector<std::uint8_t>(data, data + length));
  return LinkState();
}

void CAlignCommsPage::SendParameterWrite(std::uint8_t request, int parameter) {
  m_run->RequestParameterWrite(request, parameter);
}

void CAlignCommsPage::SendTransmitterOn() { m_run->Request(CAlignRadioTests::kTransmitterOn); }
void CAlignCommsPage::SendTransmitterOff() { m_run->Request(CAlignRadioTests::kTransmitterOff); }
void CAlignCommsPage::SendRxTestOn() { m_run->Request(CAlignRadioTests::kRxTestOn); }
void CAlignCommsPage::SendRxTestOff() { m_run->Request(CAlignRadioTests::kRxTestOff); }
