#pragma once
// A radio for the engine's operations in virtual time: it answers every request the engine
// sends, moves the clock over the operation's waits, and can fail one request in each of the
// ways radios fail in the field: refused, busy (Retry or Cancel), in the wrong mode, silent
// until the link gives the request up, or switched off and on while it works on it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FakeSession.h"
#include "radio/link/CommsRequest.h"
#include "tests/sim/SimCustomisation.h"

namespace session_test {

enum class Fault { Refused, BusyRetried, BusyCancelled, WrongMode, Silence, PowerCycle };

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
  }
  return "";
}
// Names the cases of a test over every fault.
inline std::string FaultTestName(const testing::TestParamInfo<Fault>& info) {
  return FaultName(info.param);
}

constexpr Fault kAllFaults[] = {Fault::Refused,   Fault::BusyRetried, Fault::BusyCancelled,
                                Fault::WrongMode, Fault::Silence,     Fault::PowerCycle};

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

class RadioDriver {
 public:
  using Answerer = std::function<RadioAnswer(const SentRequest&)>;

  // Answers the requests sent from now on.
  RadioDriver(SessionRig& rig, Answerer answer)
      : m_rig(rig), m_answer(std::move(answer)), m_first(rig.comms.requests.size()) {
    m_answered = m_first;
  }

  // The request of this position in the operation's sequence (counted from the first this
  // driver answers) meets `fault`.
  void Fail(std::size_t request, Fault fault) { m_fault = {request, fault}; }

  // Runs what the test started until the engine rests: idle with nothing posted and no request
  // unanswered. An engine that never rests stops the run after a bounded number of turns.
  void Run() {
    m_rig.host.RunPosted();
    for (int turn = 0; turn < 2000; ++turn) {
      if (m_answered < m_rig.comms.requests.size()) {
        const std::size_t position = m_answered++;
        const SentRequest request = m_rig.comms.requests[position];
        if (m_fault && m_fault->request == position - m_first)
          Inject(request, m_fault->fault);
        else
          Answer(request);
      } else if (!m_rig.Idle()) {
        m_rig.host.clock.Advance(1000);  // the operation's pauses and the reboot wait
      } else {
        return;
      }
      m_rig.host.RunPosted();
    }
  }

 private:
  void Answer(const SentRequest& request) {
    const RadioAnswer answer = m_answer(request);
    if (answer.failure == 0) {
      m_rig.comms.Reply(request.code, answer.data);
      return;
    }
    Bytes data{answer.failure};
    data.insert(data.end(), answer.data.begin(), answer.data.end());
    m_rig.comms.Failure(request.code, data);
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
        // The reply timeout gives the request up and closes the link.
        m_rig.comms.Aborted();
        m_rig.comms.LinkDown();
        m_rig.comms.Closed();
        break;
      case Fault::PowerCycle:
        // The link notices the radio gone, and its link comes back when it is on again.
        m_rig.comms.Aborted();
        m_rig.comms.LinkDown();
        m_rig.comms.LinkUp();
        break;
    }
  }

  struct FaultAt {
    std::size_t request;
    Fault fault;
  };
  SessionRig& m_rig;
  Answerer m_answer;
  std::optional<FaultAt> m_fault;
  std::size_t m_first;
  std::size_t m_answered;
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

}  // namespace session_test
