/*
 * Lets a page keep its own state machine while a run handles the link. Calls go both ways: the
 * page's helpers forward to the nested run, and the run passes steps, replies and aborts to the
 * page's virtual methods.
 */
#include "alignment/qt/AlignCommsPage.h"

#include "alignment/qt/AlignmentTool.h"

// The run of a page whose steps are the page's own: it hands steps, replies and aborts to the
// page, and the page's requests to the run.
class CAlignCommsPage::PageRun final : public CAlignRun {
 public:
  PageRun(AlignRunHost& host, int hostType, CAlignCommsPage& page)
      : CAlignRun(host, hostType, &page), m_page(page) {}

  using CAlignRun::BeginRun;
  using CAlignRun::EndRun;
  using CAlignRun::FinishRun;
  using CAlignRun::IsLinkReady;
  using CAlignRun::PostStep;
  using CAlignRun::RequestParameterWrite;

 private:
  void OnStep() override { m_page.OnCommsControl(); }
  void OnReply(int count, const std::uint8_t* data) override { m_page.OnPageReply(count, data); }
  void OnRunAborted() override { m_page.OnRunAborted(); }

  CAlignCommsPage& m_page;
};

CAlignCommsPage::CAlignCommsPage(CAlignmentTool& tool, int hostType, const QString& title,
                                 bool statusBarButton)
    : CAlignRunPage(tool, title, statusBarButton) {
  // The handlers the run calls are pure virtual in this class, so no step may reach the page
  // before the derived constructor has run.
  auto run = std::make_unique<PageRun>(tool.RunHost(), hostType, *this);
  // Taken before the move, which empties the unique_ptr; the pointer stays valid as long as the
  // base page keeps the run.
  m_run = run.get();
  SetRun(std::move(run));
}

CAlignCommsPage::~CAlignCommsPage() = default;

void CAlignCommsPage::PostCommsControl() { m_run->PostStep(); }
void CAlignCommsPage::BeginRun() { m_run->BeginRun(); }
void CAlignCommsPage::EndRun() { m_run->EndRun(); }
void CAlignCommsPage::FinishRun(int code) { m_run->FinishRun(code); }
bool CAlignCommsPage::IsLinkReady() const { return m_run->IsLinkReady(); }

void CAlignCommsPage::SendParameterWrite(std::uint8_t request, int parameter) {
  m_run->RequestParameterWrite(request, parameter);
}
