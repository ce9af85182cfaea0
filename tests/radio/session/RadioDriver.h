#pragma once
// A radio for the engine's operations in virtual time: it answers every request the engine
// sends, moves the clock over the operation's waits, and can fail one request in each of the
// ways radios fail in the field: refused, busy (Retry or Cancel), in the wrong mode, silent
// until the link gives the request up, switched off and on while it works on it, or its cable
// pulled, or switched off for good. Each fault comes to the engine as the blocks the comms thread
// sends for it (the link tests show them with the simulated radio). Told so, a radio cut off
// comes back after a while, restarts after a reboot request and new software (silent for a
// while, or for good), and the frame's two-second timer runs; the radio that comes back may be
// another one. The user may also close the program while a request is in flight, or while the
// operation waits after one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FakeSession.h"
#include "radio/link/CommsRequest.h"
#include "radio/link/TransactionLayer.h"
#include "tests/sim/SimCustomisation.h"

namespace session_test {

enum class Fault {
  Refused,
  BusyRetried,
  BusyCancelled,
  WrongMode,
  Silence,
  PowerCycle,
  Unplug,
  SwitchedOff,  // and never on again
  ProgramClose  // the program closes while the request is in flight (RadioDriver::OnProgramClose)
};

inline const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::Refused:
      return "Refused";
    case Fault::BusyRetried:
      return "BusyRetried";
    case Fault::BusyCancelled:
      return "BusyCancelled";
    case Fault::WrongMode:
      return "WrongMode";
    case Fault::Silence:
      return "Silence";
    case Fault::PowerCycle:
      return "PowerCycle";
    case Fault::Unplug:
      return "Unplug";
    case Fault::SwitchedOff:
      return "SwitchedOff";
    case Fault::ProgramClose:
      return "ProgramClose";
  }
  return "";
}
// Names the cases of a test over every fault.
inline std::string FaultTestName(const testing::TestParamInfo<Fault>& info) {
  return FaultName(info.param);
}

constexpr Fault kAllFaults[] = {Fault::Refused,   Fault::BusyRetried, Fault::BusyCancelled,
                                Fault::WrongMode, Fault::Silence,     Fault::PowerCycle};
// The faults of the radio's answers, with the link as it was.
constexpr Fault kAnswerFaults[] = {Fault::Refused, Fault::BusyRetried, Fault::BusyCancelled,
                                   Fault::WrongMode};
// The ways a radio is cut off: it goes silent until the reply timeout closes the port, it is
// switched off and on, its cable is pulled, or it is switched off for good.
constexpr Fault kCutOffs[] = {Fault::Silence, Fault::PowerCycle, Fault::Unplug, Fault::SwitchedOff};

// The radio's answer to one request: `failure` 0 for a good reply, else the failure code that
// leads the data of a failure reply.
struct RadioAnswer {
  std::uint8_t failure = 0;
  Bytes data;
};

// What a radio holding the simulated customisation answers: its parameter list, its
// customisation data and its single parameters.
inline RadioAnswer AnswerFrom(sim::SimCustomisation& radio, const SentRequest& request) {
  switch (request.code) {
    case radio::MSG_READ_PARAMETER: {
      if (request.data.size() != 2) return {COMMS_FAIL_UNSPECIFIED, {}};
      const sim::SimReply reply = radio.ReadReply(request.data[0] << 8 | request.data[1]);
      return {reply.status, reply.content};
    }
    case radio::MSG_READ_PARAMETER_LIST:
      return {0, radio.ParameterListReply()};
    case radio::MSG_UPLOAD_CUSTOMISATION:
      return {0, radio.UploadData()};
    default:
      return {};
  }
}

// A radio in normal mode with a good supply that holds the simulated customisation and keeps
// the image a download writes.
inline RadioAnswer RadioHolding(sim::SimCustomisation& radio, const SentRequest& request) {
  switch (request.code) {
    case radio::MSG_READ_DISABLED_STATE:
      return {0, {0, 0}};
    case radio::MSG_READ_RADIO_MODE:
      return {0, {RADIO_MODE_NORMAL}};
    case radio::MSG_READ_ADC:
      return {0, {0, 200, 0}};
    case radio::MSG_DOWNLOAD_CUSTOMISATION:
      if (!radio.TakeImage(request.data)) return {COMMS_FAIL_UNSPECIFIED, {}};
      return {};
    default:
      return AnswerFrom(radio, request);
  }
}

class RadioDriver {
 public:
  using Answerer = std::function<RadioAnswer(const SentRequest&)>;

  // Answers the requests sent from now on.
  RadioDriver(SessionRig& rig, Answerer answer)
      : m_rig(rig),
        m_answer(std::move(answer)),
        m_first(rig.comms.requests.size()),
        m_answered(m_first),
        m_opens(rig.host.initComms),
        m_resets(rig.comms.resets) {}

  // The request of this position in the operation's sequence (counted from the first this
  // driver answers) meets `fault`.
  void Fail(std::size_t request, Fault fault) { m_fault = {request, fault}; }
  // A radio cut off is back `ms` of virtual time after the fault: the frame's comms host opens
  // the port again (every two seconds until it opens), and the radio answers the link. Without
  // it a radio switched off and on is back at once, and a silent or unplugged one never.
  void ComeBackAfter(std::int64_t ms) { m_comeBack = ms; }
  // The radio restarts after a reboot request and after new software: it is silent for `ms`
  // (kNeverBack: for good), then asks for the link. The link takes a second of silence after a
  // reboot request for its answer: a radio that asks for the link sooner ends the request
  // unanswered.
  void RestartAfter(std::int64_t ms) { m_restart = ms; }
  // The radio that comes back the first time one does (after a cut or a restart) is another one,
  // which `other` answers from then on: the cable was moved to it meanwhile.
  void ComeBackAs(Answerer other) { m_other = std::move(other); }
  static constexpr std::int64_t kNeverBack = -1;
  // The frame's two-second timer runs the presence check, two seconds after the last block.
  void RunPollTimer() { m_pollTimer = true; }
  // What the program's close does (the main window's close, as the engine sees it), for a
  // Fault::ProgramClose or CloseAfterAnswer.
  void OnProgramClose(std::function<void()> close) { m_close = std::move(close); }
  // The program closes once the request of this position has been answered and the engine waits
  // with no request in flight: the reboot wait, a restarting radio's silence, or the rest after
  // the operation's end.
  void CloseAfterAnswer(std::size_t request) { m_closeAfter = request; }
  bool Closed() const { return m_closed; }

  // Runs what the test started until the engine rests: idle with its dialog closed, nothing
  // posted, no request unanswered and the radio there. An engine that never rests stops the run
  // after a bounded number of turns.
  void Run() {
    if (m_pollTimer) m_rig.engine.RestartPollTimer();
    m_rig.host.RunPosted();
    for (int turn = 0; turn < 5000; ++turn) {
      NoteOpen();
      if (m_answered < m_rig.comms.requests.size()) {
        const std::size_t position = m_answered++;
        const SentRequest request = m_rig.comms.requests[position];
        if (m_fault && m_fault->request == position - m_first)
          Inject(request, m_fault->fault);
        else if (Away())
          m_givenUpAt = Now() + kLinkGivesUpMs;  // the data link's retries go unanswered
        else
          Answer(request);
      } else if (m_closeAfter && !m_closed && m_answered - m_first > *m_closeAfter) {
        Close();
      } else if (m_closed) {
        return;  // what follows a close is the test's to run
      } else if (const std::optional<std::int64_t> due = NextEvent(); due) {
        m_rig.host.clock.Advance(std::max<std::int64_t>(0, std::min(*due, Now() + 1000) - Now()));
        RunDueEvents();
      } else if (!m_rig.Idle() || ((m_comeBack || m_restart) && m_rig.host.progress)) {
        m_rig.host.clock.Advance(1000);  // the operation's pauses and waits
      } else {
        return;
      }
      m_rig.host.RunPosted();
    }
  }

 private:
  // The data link gives a request up after its retries, when the radio acknowledges nothing.
  static constexpr std::int64_t kLinkGivesUpMs = 1300;
  // The frame's timer tries a port that could not be opened again.
  static constexpr std::int64_t kPortRetryMs = 2000;

  std::int64_t Now() const { return m_rig.host.clock.NowMs(); }
  void Close() {
    m_closed = true;
    if (m_close) m_close();
  }
  bool Away() const { return m_away; }

  void Answer(const SentRequest& request) {
    const RadioAnswer answer = m_answer(request);
    const bool restarts =
        m_restart && answer.failure == 0 &&
        (request.code == radio::MSG_REBOOT || request.code == radio::MSG_DOWNLOAD_SOFTWARE);
    if (restarts && request.code == radio::MSG_REBOOT && *m_restart != kNeverBack &&
        *m_restart < radio::kRebootWaitMs) {
      GoAway(*m_restart, false);  // back before the link took its silence for the answer
      return;
    }
    if (answer.failure == 0) {
      m_rig.comms.Reply(request.code, answer.data);
    } else {
      Bytes data{answer.failure};
      data.insert(data.end(), answer.data.begin(), answer.data.end());
      m_rig.comms.Failure(request.code, data);
    }
    Delivered();
    if (restarts) GoAway(*m_restart, false);
  }

  // Every block restarts the frame's two-second wait before the presence check.
  void Delivered() {
    if (m_pollTimer) m_rig.engine.RestartPollTimer();
  }

  // The radio is silent (or unplugged) for `ms`, then back; kNeverBack: for good.
  void GoAway(std::int64_t ms, bool unplugged) {
    m_away = true;
    m_backAt.reset();
    if (ms != kNeverBack) m_backAt = Now() + ms;
    m_unplugged = unplugged;
  }

  // The engine asked the comms host to open the port (after a closed link): it tries at once,
  // and again every two seconds while the port cannot be opened. A link restarted by the engine
  // (after its reboot wait) comes up once the radio answers the program's link request.
  void NoteOpen() {
    if (!m_comeBack && !m_restart) return;
    if (m_rig.host.initComms != m_opens) {
      m_opens = m_rig.host.initComms;
      if (!m_openAt) m_openAt = Now();
    }
    if (m_rig.comms.resets != m_resets) {
      m_resets = m_rig.comms.resets;
      if (!Away() && m_rig.comms.LinkState() == radio::LINK_DOWN) {
        m_rig.comms.LinkUp();
        Delivered();
      }
    }
  }

  std::optional<std::int64_t> NextEvent() const {
    std::optional<std::int64_t> next;
    for (const std::optional<std::int64_t>& at : {m_backAt, m_givenUpAt, m_openAt})
      if (at && (!next || *at < *next)) next = at;
    return next;
  }

  // A radio comes back: the other one, when the test moved the cable.
  void BackAgain() {
    if (m_other) m_answer = std::exchange(m_other, nullptr);
  }

  void RunDueEvents() {
    if (m_givenUpAt && *m_givenUpAt <= Now()) {
      m_givenUpAt.reset();
      if (Away() && m_rig.comms.LinkState() == radio::LINK_BUSY) {
        m_rig.comms.Aborted();
        m_rig.comms.LinkDown();
        Delivered();
      }
    }
    if (m_backAt && *m_backAt <= Now()) {
      m_backAt.reset();
      m_away = false;
      BackAgain();
      const bool pluggedIn = std::exchange(m_unplugged, false);
      if (!pluggedIn) AskForLink();
    }
    if (m_openAt && *m_openAt <= Now()) {
      m_openAt.reset();
      m_rig.comms.Opened();
      if (m_unplugged) {
        m_openAt = Now() + kPortRetryMs;
        m_rig.comms.Closed();
      } else if (!Away()) {
        m_rig.comms.LinkUp();  // the radio answers the program's link request
      }
      Delivered();
    }
  }

  // A radio that is back asks for the link: the program's link, if it is up, goes down first.
  void AskForLink() {
    switch (m_rig.comms.LinkState()) {
      case radio::LINK_BUSY:
        m_rig.comms.Aborted();
        [[fallthrough]];
      case radio::LINK_IDLE:
        m_rig.comms.LinkDown();
        [[fallthrough]];
      case radio::LINK_DOWN:
        m_rig.comms.LinkUp();
        Delivered();
        break;
      default:
        break;  // the port is closed: the radio answers when it is opened again
    }
  }

  void Inject(const SentRequest& request, Fault fault) {
    switch (fault) {
      case Fault::Refused:
        m_rig.comms.Failure(request.code, {COMMS_FAIL_UNSPECIFIED, 0});
        break;
      case Fault::BusyRetried:
      case Fault::BusyCancelled:
        m_rig.retry = fault == Fault::BusyRetried;
        m_rig.comms.Failure(request.code, {COMMS_FAIL_BUSY, 0});
        m_rig.retry = false;
        break;
      case Fault::WrongMode:
        m_rig.comms.Failure(request.code, {COMMS_FAIL_WRONG_MODE, RADIO_MODE_NORMAL});
        break;
      case Fault::Silence:
      case Fault::Unplug:
        // The reply timeout gives the request up and closes the port; a pulled cable takes the
        // port with it, and it opens again once the cable is back.
        if (m_comeBack) GoAway(*m_comeBack, fault == Fault::Unplug);
        m_rig.comms.Aborted();
        m_rig.comms.LinkDown();
        m_rig.comms.Closed();
        break;
      case Fault::PowerCycle:
        // The link notices the radio gone, and its link comes back when it is on again.
        m_rig.comms.Aborted();
        m_rig.comms.LinkDown();
        if (m_comeBack) {
          GoAway(*m_comeBack, false);
        } else {
          BackAgain();
          m_rig.comms.LinkUp();
        }
        break;
      case Fault::SwitchedOff:
        m_rig.comms.Aborted();
        m_rig.comms.LinkDown();
        GoAway(kNeverBack, false);
        break;
      case Fault::ProgramClose:
        Close();  // the request stays in flight
        return;
    }
    Delivered();
  }

  struct FaultAt {
    std::size_t request;
    Fault fault;
  };
  SessionRig& m_rig;
  Answerer m_answer;
  Answerer m_other;
  std::optional<FaultAt> m_fault;
  std::size_t m_first;
  std::size_t m_answered;
  std::optional<std::int64_t> m_comeBack;
  std::optional<std::int64_t> m_restart;
  bool m_pollTimer = false;
  // The radio is away (silent, or unplugged) until then, and then back; without a time, for good.
  bool m_away = false;
  std::function<void()> m_close;
  std::optional<std::size_t> m_closeAfter;
  bool m_closed = false;
  std::optional<std::int64_t> m_backAt;
  bool m_unplugged = false;
  // A request sent to a silent radio is given up then.
  std::optional<std::int64_t> m_givenUpAt;
  // The comms host opens the port then; the opens asked for so far.
  std::optional<std::int64_t> m_openAt;
  int m_opens;
  int m_resets;
};

// How an operation goes on after the fault at one of its requests.
enum class Course {
  Repeated,  // the request is sent again and the operation goes on to its end
  PassedOn,  // the operation takes the failure and goes on to its end
  Ended,     // the operation ends there
};

// The requests of a run whose request `at` met a fault, as they follow from the fault-free
// run's `baseline` and the course the fault takes.
inline std::vector<SentRequest> RequestsAfter(const std::vector<SentRequest>& baseline,
                                              std::size_t at, Course course) {
  if (course == Course::PassedOn) return baseline;
  std::vector<SentRequest> expected(baseline.begin(), baseline.begin() + at + 1);
  if (course == Course::Repeated)
    expected.insert(expected.end(), baseline.begin() + at, baseline.end());
  return expected;
}

// "request 3, code 0x9d": the request `at` of a run, for the trace of a fault there.
inline std::string RequestName(const std::vector<SentRequest>& requests, std::size_t at) {
  return (testing::Message() << "request " << at << ", code 0x" << std::hex
                             << int(requests[at].code))
      .GetString();
}

// The course a fault takes: a busy radio answered with Retry and a radio switched off and on get
// the request again, a refusal that the operation takes is passed on, and any other fault ends
// the operation.
inline Course CourseOf(Fault fault, bool refusalPassedOn) {
  if (fault == Fault::BusyRetried || fault == Fault::PowerCycle) return Course::Repeated;
  if (fault == Fault::Refused && refusalPassedOn) return Course::PassedOn;
  return Course::Ended;
}

// What a fault at request `at` leaves, whatever its course: the requests that course gives, the
// engine idle, the progress dialog closed and no request kept to be sent again.
inline void ExpectAtRestAfterFault(const SessionRig& rig, const std::vector<SentRequest>& baseline,
                                   std::size_t at, Course course) {
  EXPECT_EQ(rig.comms.requests, RequestsAfter(baseline, at, course));
  EXPECT_TRUE(rig.Idle());
  EXPECT_FALSE(rig.host.progress) << "the progress dialog is closed";
  EXPECT_FALSE(CAlignComms::HasSavedRequest());
}

// The requests of the reconnection sequence, which reads a radio newly connected: its hardware
// code, its disabled state, its parameter list, its PIN state and its key material.
inline std::vector<SentRequest> ReconnectionRequests() {
  return {{radio::MSG_READ_PARAMETER, {0x03, 0x85}},
          {radio::MSG_READ_DISABLED_STATE, {}},
          {radio::MSG_READ_PARAMETER_LIST, {}},
          {radio::MSG_READ_PARAMETER, {0x17, 0xE3}},
          {radio::MSG_READ_PARAMETER, {0x17, 0x71}}};
}

// Whether the run's last reconnection sequence is whole and ends after request `at`: the radio
// was read again after the fault there.
inline bool ReadAgainAfter(const std::vector<SentRequest>& requests, std::size_t at) {
  const std::vector<SentRequest> sequence = ReconnectionRequests();
  auto wanted = sequence.rbegin();
  for (std::size_t i = requests.size(); i-- > 0 && wanted != sequence.rend();) {
    if (requests[i] != *wanted) continue;
    if (wanted == sequence.rbegin() && i <= at) return false;
    ++wanted;
  }
  return wanted == sequence.rend();
}

// What may still come to a program that has closed: every timer it had running runs out (an
// upgrade's five-minute wait for its radio included), and a radio back from its restart asks for
// the link.
inline void RunOnAfterClose(SessionRig& rig) {
  for (int minute = 0; minute < 6; ++minute) {
    rig.host.clock.Advance(60'000);
    rig.host.RunPosted();
  }
  rig.comms.LinkDown();
  rig.comms.LinkUp();
  rig.host.RunPosted();
}

// The status text of an operation whose link was lost.
constexpr char kConnectionLost[] = "Connection lost. Trying to re-initialize communications.";

}  // namespace session_test
