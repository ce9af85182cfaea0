/*
 * Takes a radio's serial number and TEI from two replies and compares such pairs to tell whether
 * the same radio is answering. The two handlers of RegisterRead share one RadioIdentity: the
 * serial step overwrites it whole, so no TEI of an earlier run stays, and the TEI step completes
 * it and hands it on. A part that was not given is an empty string, which MatchRadio counts as
 * evidence for neither answer.
 */
#include "radio/session/RadioIdentity.h"

#include "radio/codec/RadioInformation.h"
#include "radio/codec/UploadItemReaders.h"
#include "radio/codec/ValueCodec.h"
#include "radio/session/AlignComms.h"
#include "radio/session/SessionEngine.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// A text without its blanks at either end.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // For "  AB " first is 2 and the last non-blank is at 3, so two characters are kept.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string RadioIdentity::Describe() const {
  if (!serialNumber.empty() && !tei.empty())
    return "serial number " + serialNumber + ", TEI " + tei;
  if (!serialNumber.empty()) return "serial number " + serialNumber;
  if (!tei.empty()) return "TEI " + tei;
  return "no serial number or TEI";
}

RadioMatch MatchRadio(const RadioIdentity& first, const RadioIdentity& now) {
  const auto both = [](const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty();
  };
  // Differences are tested first, so one conflict outweighs an agreement: equal TEIs with unequal
  // serial numbers give Other.
  if ((both(first.tei, now.tei) && first.tei != now.tei) ||
      (both(first.serialNumber, now.serialNumber) && first.serialNumber != now.serialNumber))
    return RadioMatch::Other;
  // One shared part is enough here; a serial number alone against a TEI alone falls through to
  // CannotTell.
  if (both(first.tei, now.tei) || both(first.serialNumber, now.serialNumber))
    return RadioMatch::Same;
  return RadioMatch::CannotTell;
}

namespace radio_identity {

bool IsWithheld(const std::uint8_t* data, std::size_t count) {
  return data != nullptr && count >= 1 &&
         (data[0] == COMMS_FAIL_UNSPECIFIED || data[0] == COMMS_FAIL_UNKNOWN_SUBTYPE);
}

std::string TextOfReply(const std::uint8_t* data, std::size_t count, std::size_t max) {
  if (data == nullptr) return {};
  // The smaller count keeps the reading inside a reply shorter than max.
  return Trimmed(value_codec::FieldText(data, std::min(count, max)));
}

std::string SerialNumberOfReply(bool good, const std::uint8_t* data, std::size_t count) {
  if (!good) return {};
  return TextOfReply(data, count, upload_items::kSerialNumberCharacters);
}

std::string TeiOfReply(bool good, const std::uint8_t* data, std::size_t count) {
  if (!good || data == nullptr || count < radio_info::kTeiReplyBytes) return {};
  const std::string tei = radio_info::TeiFromReply(data, count, radio_info::kTeiDigits);
  const auto all = [&tei](char digit) {
    return std::all_of(tei.begin(), tei.end(), [digit](char c) { return c == digit; });
  };
  // The character of an unset nibble (0xF), as TeiFromReply spells it.
  constexpr char kUnsetNibble = '0' + 0xF;
  // kUnsetNibble works out as '?', so a TEI of nothing but '?' counts as none.
  if (all('0') || all(kUnsetNibble)) return {};
  return tei;
}

void RegisterRead(CSessionEngine& engine, int serialStep, int teiStep,
                  std::function<void(const RadioIdentity&)> then) {
  // What the first read found, until the second has read the rest.
  auto read = std::make_shared<RadioIdentity>();
  // The handlers run after this function has returned: the shared pointer keeps the identity alive
  // for them, while the engine is held by reference and must outlive them.
  engine.SetStepHandlers(
      serialStep,
      CSessionEngine::OnReply([&engine, read, teiStep](const CSessionEngine::Reply& reply) {
        *read = {SerialNumberOfReply(reply.IsGood(), reply.data, reply.Size()), {}};
        engine.SetNextStep(teiStep);
      }));
  engine.SetStepHandlers(
      teiStep,
      CSessionEngine::OnReply([read, then = std::move(then)](const CSessionEngine::Reply& reply) {
        read->tei = TeiOfReply(reply.IsGood(), reply.data, reply.Size());
        then(*read);
      }));
}

}  // namespace radio_identity
