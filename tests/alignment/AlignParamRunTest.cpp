// The alignment parameter dialogs' writes in virtual time: what each dialog sends on OK and in
// which order, the question before and the alignments it invalidates, and every fault at every
// request (refused, busy, silent, the line dropped), after which the new values stay in the
// session's store and OK sends the whole sequence again.

#include <gtest/gtest.h>

#include <algorithm>

#include "alignment/AlignParamPlans.h"
#include "alignment/AlignParamRun.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignWrites.h"
#include "radio/link/CommsRequest.h"
#include "tests/alignment/AlignRunRig.h"

namespace align_run {
namespace {

using Plan = CAlignParamRun::Plan;
constexpr int kTx = CAlignStatus::kTx;
constexpr int kFrequency = CAlignStatus::kFrequency;
constexpr int kRx = CAlignStatus::kRx;

using ParamView = ButtonsPage<AlignParamView>;

// One dialog: its plan, a value the user changed in its working copy, and the alignments that
// stay complete after its OK.
struct DialogCase {
  const char* name;
  const Plan& plan;
  CParamIndex edited;
  const char* text;
  std::vector<int> stillComplete;
};

std::vector<DialogCase> Dialogs() {
  return {
      {"Tx", align_param::TxPlan(), CParamIndex(922, 1), "-300", {}},
      {"Frequency", align_param::FrequencyPlan(), CParamIndex(910), "37", {kTx}},
      {"Rx", align_param::RxPlan(), CParamIndex(937), "42", {kTx}},
      {"Misc", align_param::MiscPlan(), CParamIndex(953), "15", {kTx, kFrequency, kRx}},
  };
}

// A session with a store, a radio in engineering mode and every alignment complete; one
// dialog's run with one value changed.
class Session {
 public:
  explicit Session(const DialogCase& dialog, bool portable = false) : m_dialog(dialog) {
    host.portable = portable;
    OpenKnownSession(host);
    for (int type : {kTx, kFrequency, kRx}) host.Status().SetComplete(type, true);
    run = std::make_unique<CAlignParamRun>(host, view, dialog.plan);
    run->WorkingCopy().SetText(dialog.edited, dialog.text);
  }

  std::string StoreText(const CParamIndex& index) const {
    std::string text;
    host.store->GetText(index, text);
    return text;
  }
  bool Complete(int type) { return host.Status().IsComplete(type); }
  // The dialog's requests, from the first of the `from`-th on, are its writes in order, each
  // with the store's values, after the reads that confirm the session's radio once the link has
  // changed.
  void ExpectWrites(std::size_t from = 0) {
    while (from < host.link.requests.size() &&
           host.link.requests[from].code == radio::MSG_READ_PARAMETER)
      ++from;
    std::vector<SentRequest> expected;
    for (const CAlignParamRun::ParamWrite& write : m_dialog.plan.writes) {
      if (write.mobileOnly && host.portable) continue;
      expected.push_back({write.request, write.request == radio::MSG_WRITE_PARAMETER
                                             ? AlignNumberedWriteData(*host.store, write.parameter)
                                             : AlignWriteData(*host.store, write.parameter)});
    }
    const std::vector<SentRequest> sent(
        host.link.requests.begin() + static_cast<std::ptrdiff_t>(from), host.link.requests.end());
    EXPECT_EQ(sent, expected);
  }
  void Ok() {
    run->OnOk();
    Settle(host);
  }

  FakeRunHost host;
  ParamView view;
  std::unique_ptr<CAlignParamRun> run;

 private:
  DialogCase m_dialog;
};

TEST(AlignParamRunTest, OkStoresTheValuesWritesThemInOrderAndInvalidatesTheDependentAlignments) {
  for (const DialogCase& dialog : Dialogs()) {
    SCOPED_TRACE(dialog.name);
    Session session(dialog);
    EXPECT_EQ(session.host.hostType, dialog.plan.hostType);
    session.Ok();
    EXPECT_EQ(session.view.ended, std::vector<int>{alignEndOk});
    EXPECT_FALSE(session.view.buttons) << "the dialog ends without its buttons acting again";
    EXPECT_EQ(session.StoreText(dialog.edited), dialog.text);
    session.ExpectWrites();
    for (int type : {kTx, kFrequency, kRx}) {
      const bool stays = std::count(dialog.stillComplete.begin(), dialog.stillComplete.end(), type);
      EXPECT_EQ(session.Complete(type), stays) << type;
    }
    EXPECT_TRUE(session.host.messages.empty());
  }
}

// The radio's bytes for sample values of each width: a word high byte first, a negative short
// word in two's complement.
TEST(AlignParamRunTest, TheRequestsCarryTheValuesAtTheRadiosWidths) {
  const std::vector<DialogCase> dialogs = Dialogs();
  Session tx(dialogs[0]);
  *static_cast<std::uint16_t*>(tx.run->WorkingCopy()[CParamIndex(900, 0)]) = 0x1234;
  tx.Ok();
  ASSERT_EQ(Codes(tx.host), (std::vector<int>{34, 7}));
  EXPECT_EQ(tx.host.link.requests[0].data.size(), 18u);
  EXPECT_EQ(tx.host.link.requests[0].data[0], 0x12);
  EXPECT_EQ(tx.host.link.requests[0].data[1], 0x34);
  EXPECT_EQ(tx.host.link.requests[1].data.size(), 256u);
  EXPECT_EQ(tx.host.link.requests[1].data[2], 0xFE);  // -300 as a word, high byte first
  EXPECT_EQ(tx.host.link.requests[1].data[3], 0xD4);

  Session frequency(dialogs[1]);
  frequency.Ok();
  EXPECT_EQ(frequency.host.link.requests, (std::vector<SentRequest>{{9, {0x25}}}));

  Session rx(dialogs[2]);
  rx.Ok();
  EXPECT_EQ(Codes(rx.host), (std::vector<int>{35, 6, 27, 8, 18, 21, 22, 23, 24, 25, 26}));
  EXPECT_EQ(rx.host.link.requests[9].data, Bytes{42});
}

// The loudspeaker power rating is a mobile radio's: only a mobile gets its write, as only a
// mobile runs the Rx phase that writes it.
TEST(AlignParamRunTest, TheMiscDialogWritesTheLoudspeakerRatingToAMobileOnly) {
  const DialogCase misc = Dialogs()[3];
  for (bool portable : {true, false}) {
    SCOPED_TRACE(portable ? "portable" : "mobile");
    Session session(misc, portable);
    session.run->WorkingCopy().SetText(CParamIndex(990), "1");
    session.Ok();
    EXPECT_EQ(session.view.ended, std::vector<int>{alignEndOk});
    EXPECT_EQ(session.StoreText(CParamIndex(990)), "1");
    if (portable) {
      EXPECT_EQ(Codes(session.host), (std::vector<int>{29, 2, 3, 4}));
    } else {
      EXPECT_EQ(Codes(session.host), (std::vector<int>{29, 2, 3, 4, 156}));
      EXPECT_EQ(session.host.link.requests.back().data, (Bytes{0x03, 0xDE, 1}));
    }
    EXPECT_EQ(session.host.radio.Received(156).empty(), portable);
  }
}

// No to the invalidation question changes nothing: the store, the completion state and the
// radio stay as they were and OK and Cancel act. The Misc dialog asks nothing.
TEST(AlignParamRunTest, NoToTheQuestionChangesNothing) {
  for (const DialogCase& dialog : Dialogs()) {
    SCOPED_TRACE(dialog.name);
    Session session(dialog);
    const std::string before = session.StoreText(dialog.edited);
    session.host.alignHost.answers = {false};
    session.Ok();
    if (dialog.plan.alignType == CAlignParamRun::kNoAlignment) {
      EXPECT_TRUE(session.host.alignHost.questions.empty());
      EXPECT_EQ(session.view.ended, std::vector<int>{alignEndOk});
      continue;
    }
    ASSERT_EQ(session.host.alignHost.questions.size(), 1u);
    EXPECT_EQ(
        session.host.alignHost.questions[0].rfind("Changing these parameters will invalidate ", 0),
        0u);
    EXPECT_TRUE(session.host.link.requests.empty());
    EXPECT_TRUE(session.host.posted.empty());
    EXPECT_EQ(session.StoreText(dialog.edited), before);
    for (int type : {kTx, kFrequency, kRx}) EXPECT_TRUE(session.Complete(type));
    EXPECT_TRUE(session.view.buttons);
    EXPECT_TRUE(session.view.ended.empty());
  }
}

// Without a link the first request cannot go: the values are stored, no alignment is
// invalidated, and OK works again once the link is back.
TEST(AlignParamRunTest, OkWithoutALinkSaysSoAndLeavesTheButtonsEnabled) {
  Session session(Dialogs()[1]);
  session.host.link.DropLine();
  Settle(session.host);
  session.Ok();
  ASSERT_EQ(session.host.messages.size(), 1u);
  EXPECT_EQ(session.host.messages[0].kind, AlignRunHost::MessageKind::Critical);
  EXPECT_EQ(session.host.messages[0].text, prep_text::kCannotCommunicate);
  EXPECT_TRUE(session.view.buttons);
  EXPECT_TRUE(session.view.ended.empty());
  EXPECT_TRUE(session.host.link.requests.empty());
  EXPECT_EQ(session.StoreText(CParamIndex(910)), "37");
  EXPECT_TRUE(session.Complete(kFrequency));

  session.host.link.ComeBack();
  Settle(session.host);
  session.Ok();
  EXPECT_EQ(session.view.ended, std::vector<int>{alignEndOk});
  session.ExpectWrites();
}

// A refusal, a busy radio given up, a request that gets no reply, or the line lost, at any
// request: the dialog stays open with OK and Cancel enabled and the new values in the store;
// OK then sends the whole sequence again.
TEST(AlignParamRunTest, AFailureAtAnyRequestLeavesTheValuesAndOkRepeatsTheSequence) {
  for (const DialogCase& dialog : Dialogs()) {
    for (std::size_t index = 0; index < dialog.plan.writes.size(); ++index) {
      for (const Fault fault : {Fault::Refused, Fault::Busy, Fault::Silent, Fault::LineDrop}) {
        SCOPED_TRACE(std::string(dialog.name) + " request " + std::to_string(index) + " fault " +
                     std::to_string(static_cast<int>(fault)));
        Session session(dialog);
        session.host.link.FailAt(index, fault);
        session.host.answers = {false};  // Cancel at the busy radio's Retry
        session.Ok();
        if (fault == Fault::Silent) {
          EXPECT_TRUE(session.host.link.IsWaitingOnSilence());
          EXPECT_FALSE(session.view.buttons) << "nothing acts while the request is out";
          session.host.link.TimeOut();
          Settle(session.host);
        }
        EXPECT_EQ(session.host.link.requests.size(), index + 1);
        EXPECT_TRUE(session.view.ended.empty());
        EXPECT_TRUE(session.view.buttons);
        EXPECT_EQ(session.StoreText(dialog.edited), dialog.text);
        EXPECT_FALSE(session.host.messages.empty() && session.view.status.empty())
            << "the user is told";
        if (dialog.plan.alignType != CAlignParamRun::kNoAlignment) {
          EXPECT_FALSE(session.Complete(kRx)) << "the first request went out";
        }

        if (fault == Fault::LineDrop) session.host.link.ComeBack();
        Settle(session.host);
        const std::size_t again = session.host.link.requests.size();
        session.Ok();
        EXPECT_EQ(session.view.ended, std::vector<int>{alignEndOk});
        session.ExpectWrites(again);
      }
    }
  }
}

// Retry at a busy radio sends the same request again, and the sequence goes on to its end. (A
// request the link lost is never sent again: AlignCutOffTest.cpp.)
TEST(AlignParamRunTest, ARetriedRequestGoesAgainAndTheSequenceEnds) {
  for (const DialogCase& dialog : Dialogs()) {
    for (std::size_t index = 0; index < dialog.plan.writes.size(); ++index) {
      SCOPED_TRACE(std::string(dialog.name) + " request " + std::to_string(index));
      Session session(dialog);
      session.host.link.FailAt(index, Fault::Busy);
      session.Ok();
      EXPECT_EQ(session.view.ended, std::vector<int>{alignEndOk});
      std::vector<int> writes;
      for (const CAlignParamRun::ParamWrite& write : dialog.plan.writes)
        writes.push_back(write.request);
      writes.insert(writes.begin() + static_cast<std::ptrdiff_t>(index), writes[index]);
      ASSERT_EQ(Codes(session.host), writes);
      EXPECT_EQ(session.host.link.requests[index], session.host.link.requests[index + 1]);
    }
  }
}

TEST(AlignParamRunTest, AWorkingCopyNeedsTheSessionsStore) {
  FakeRunHost host;
  ParamView view;
  try {
    CAlignParamRun run(host, view, align_param::RxPlan());
    FAIL() << "no session store";
  } catch (const std::string& text) {
    EXPECT_EQ(text, "CRxParameterDialog(): Could not create temporary storage.");
  }
  EXPECT_EQ(host.client, nullptr) << "the frame has its replies back";
}

}  // namespace
}  // namespace align_run
