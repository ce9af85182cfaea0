// Cross-parameter rules of the dialling modes that identities are dialled in, and of the
// dialling algorithms 9200.a.f.

#include <string>

#include "model/CrossRuleFamilies.h"
#include "model/FreeDirectoryEntry.h"
#include "model/UiCrossRule.h"

namespace {

constexpr int kFirstAlgorithm = 1;
constexpr int kLastAlgorithm = 21;
// Compared with both the dial mode and the leading digit of an algorithm. The checks that compare
// algorithms treat it as nothing to compare.
constexpr std::int64_t kNone = 255;
constexpr std::int64_t kHome = 1;
// The use value that brings an algorithm into CheckIdentityReuse; algorithms with another use are
// left out on both sides of that comparison.
constexpr std::int64_t kCheckedIdentities = 2;

// Takes a std::string because some texts here are built at run time, such as the length limit in
// CheckMaximumLength.
bool Fail(std::string& message, const std::string& text) {
  message += text;
  return false;
}

// The mode becomes the first sub-index of 9000, so mode 3 reads 9000.3.1. Callers must check the
// range first: both callers turn away 0 and anything above 5 before they get here.
bool IsDiallingModeEnabled(Level2RuleContext& context, std::int64_t mode) {
  return context.Value(CParamIndex(9000, static_cast<int>(mode), 1)) != 0;
}

// A directory entry of 24 characters of code 0xFF is empty; entry 100 is never dialled.
bool CheckDirectoryDiallingMode(Level2RuleContext& context, const CParamIndex& index,
                                std::string& message) {
  // Only element 2 of an entry holds a dialling mode; the other elements have nothing to check.
  if (index.GetSubIndex2() != 2) return true;
  const int entry = index.GetSubIndex1();
  // An empty entry would otherwise fail for a mode that nobody dials with. The test for entry 100
  // comes first, so its text is not read.
  if (entry == 100 || context.Text(CParamIndex(3107, entry, 1)) == kFreeDirectoryEntry) return true;
  return CheckDiallingMode(context, index, message);
}

// A view of one row of 9200 that reads through the context on each call and stores no values. It
// keeps a reference, so the context must outlive it. The checks below create one for the row under
// test and others for the rows they compare it with.
class Algorithm {
 public:
  Algorithm(Level2RuleContext& context, int number) : m_context(context), m_number(number) {}

  int Number() const { return m_number; }
  std::int64_t Field(int field) const {
    return m_context.Value(CParamIndex(9200, m_number, field));
  }
  std::int64_t Use() const { return Field(1); }
  std::int64_t Mode() const { return Field(2); }
  std::int64_t MinimumLength() const { return Field(3); }
  std::int64_t MaximumLength() const { return Field(4); }
  std::int64_t LeadingDigit() const { return Field(5); }
  // 1 when told apart from the algorithms of its mode by its leading digit, 0 by its lengths.
  std::int64_t ByLeadingDigit() const { return Field(6); }
  // Both ends are included: a range of 3 to 6 accepts lengths 3 and 6.
  bool LengthsWithin(std::int64_t length) const {
    return length >= MinimumLength() && length <= MaximumLength();
  }

 private:
  Level2RuleContext& m_context;
  int m_number;
};

// Applies only when 6320.1.1 holds an identity. If 6320.1.2 is 2, every algorithm with mode 2 must
// then have use 1, while algorithms of other modes are free.
bool CheckHomeForKmc(Level2RuleContext& context, const Algorithm& algorithm, std::string& message) {
  if (context.Text(CParamIndex(6320, 1, 1)).empty()) return true;
  if (algorithm.Mode() == context.Value(CParamIndex(6320, 1, 2)) && algorithm.Use() != kHome)
    return Fail(message, "Must be Home for all Algorithms are that used by KMC Identity [6320]");
  return true;
}

bool CheckAlgorithmMode(Level2RuleContext& context, const Algorithm& algorithm,
                        std::string& message) {
  const std::int64_t mode = algorithm.Mode();
  // A mode outside 1 to 5, including 255, has no enable flag to look up and passes here.
  if (mode >= 1 && mode <= 5 && !IsDiallingModeEnabled(context, mode))
    return Fail(message, "Dialling Mode Not Enabled");
  return true;
}

// Equal lengths pass. The order decides which text appears: a minimum of 0 with a maximum of 0
// gets past the first test and fails the second.
bool CheckMinimumLength(const Algorithm& algorithm, std::string& message) {
  if (algorithm.MinimumLength() > algorithm.MaximumLength())
    return Fail(message, "The minimum Dial String length must be <= the maximum length");
  if (algorithm.Number() >= kFirstAlgorithm && algorithm.Number() <= kLastAlgorithm &&
      algorithm.MinimumLength() < 1)
    return Fail(message, "The Minimum Dial String Length is 1");
  return true;
}

// Algorithms 1 to 3 dial at most 8 digits, the others at most 24. A number outside 1 to 21 is
// not checked.
bool CheckMaximumLength(const Algorithm& algorithm, std::string& message) {
  const int number = algorithm.Number();
  if (number < kFirstAlgorithm || number > kLastAlgorithm) return true;
  // For example, a maximum of 9 fails for algorithm 3 and passes for algorithm 4.
  const std::int64_t limit = number <= 3 ? 8 : 24;
  if (algorithm.MaximumLength() > limit)
    return Fail(message, "The Maximum Dial String Length is " + std::to_string(limit));
  return true;
}

// Algorithms that share a mode must all use the same way of being told apart, since
// CheckUniqueDistinction compares only pairs that agree on it.
bool CheckSameDistinction(Level2RuleContext& context, const Algorithm& algorithm,
                          std::string& message) {
  const std::int64_t mode = algorithm.Mode();
  if (mode == kNone) return true;
  // The algorithm itself is not skipped: its own field 6 equals itself, so it can never count as a
  // difference.
  for (int b = kFirstAlgorithm; b <= kLastAlgorithm; ++b) {
    const Algorithm other(context, b);
    if (other.Mode() != mode || other.ByLeadingDigit() == algorithm.ByLeadingDigit()) continue;
    // Without a leading digit the difference is tolerated. This depends on the checked algorithm
    // alone, so the remaining rows could not change the answer.
    if (algorithm.LeadingDigit() == kNone) return true;
    return Fail(message,
                "[?][6] Must be the same for all Algorithms that use the same 'Dial Mode'");
  }
  return true;
}

// Compares the algorithm with the others of its mode, by leading digit when both have field 6 at 1
// and by length when both have it at 0. Mixed pairs are left to CheckSameDistinction. An algorithm
// with no mode or no leading digit passes at once, so its lengths are not compared either.
bool CheckUniqueDistinction(Level2RuleContext& context, const Algorithm& algorithm,
                            std::string& message) {
  const std::int64_t mode = algorithm.Mode();
  const std::int64_t digit = algorithm.LeadingDigit();
  if (mode == kNone || digit == kNone) return true;
  bool result = true;
  for (int b = kFirstAlgorithm; b <= kLastAlgorithm; ++b) {
    // Without this the algorithm would clash with itself, as its digit and lengths are its own.
    if (b == algorithm.Number()) continue;
    const Algorithm other(context, b);
    if (other.Mode() != mode) continue;
    const std::int64_t mine = algorithm.ByLeadingDigit();
    const std::int64_t theirs = other.ByLeadingDigit();
    // The search goes on after a digit clash, so the text is added once for each clashing
    // algorithm.
    if (mine == 1 && theirs == 1 && other.LeadingDigit() == digit) {
      message += "All leading digits must be unique for Algorithms with the same 'Dial Mode'";
      // Tests both ends of this algorithm's range against the other range. For example, 3 to 6
      // clashes with 6 to 8 because length 6 fits both. Unlike a digit clash, this ends the
      // search.
      result = false;
    } else if (mine == 0 && theirs == 0 &&
               (other.LengthsWithin(algorithm.MinimumLength()) ||
                other.LengthsWithin(algorithm.MaximumLength()))) {
      return Fail(message, "Dial lengths must be unique for Algorithms with the same 'Dial Mode'");
    }
  }
  return result;
}

// The field is 7 or 8, and an identity is compared only with the same field of other rows, never 7
// against 8.
bool CheckIdentityReuse(Level2RuleContext& context, const Algorithm& algorithm, int field,
                        std::string& message) {
  const std::int64_t mode = algorithm.Mode();
  if (algorithm.Use() != kCheckedIdentities || mode == kNone) return true;
  const typeTSI identity = context.Tsi(CParamIndex(9200, algorithm.Number(), field));
  for (int b = kFirstAlgorithm; b <= kLastAlgorithm; ++b) {
    if (b == algorithm.Number()) continue;
    const Algorithm other(context, b);
    // Only rows with the checked use and a different, real mode matter. The same identity may
    // appear twice within one mode.
    if (other.Use() != kCheckedIdentities || other.Mode() == mode || other.Mode() == kNone)
      continue;
    const typeTSI theirs = context.Tsi(CParamIndex(9200, b, field));
    // All three parts must match; the same ssi under another mcc or mnc is a different identity.
    if (theirs.mcc == identity.mcc && theirs.mnc == identity.mnc && theirs.ssi == identity.ssi)
      return Fail(message, "Identities across Dial Modes must not be re-used'");
  }
  return true;
}

// The first sub-index is the algorithm number and the second its field. Each field has its own
// rule, so a change to one field runs that rule alone. Fields without a case pass.
bool CheckAlgorithm(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  const Algorithm algorithm(context, index.GetSubIndex1());
  switch (const int field = index.GetSubIndex2()) {
    case 1:
      return CheckHomeForKmc(context, algorithm, message);
    case 2:
      return CheckAlgorithmMode(context, algorithm, message);
    case 3:
      return CheckMinimumLength(algorithm, message);
    case 4:
      return CheckMaximumLength(algorithm, message);
    case 5:
      return CheckUniqueDistinction(context, algorithm, message);
    case 6:
      return CheckSameDistinction(context, algorithm, message);
    case 7:
    case 8:
      return CheckIdentityReuse(context, algorithm, field, message);
  }
  return true;
}

constexpr CrossRule kRules[] = {
    {3107, 3107, AsCrossRule<CheckDirectoryDiallingMode>},
    {3133, 3133, AsCrossRule<CheckDiallingMode>},
    {3161, 3161, AsCrossRule<CheckDiallingMode>},
    {3653, 3653, AsCrossRule<CheckDiallingMode>},
    {3656, 3657, AsCrossRule<CheckDiallingMode>},
    {3676, 3676, AsCrossRule<CheckDiallingMode>},
    {3737, 3737, AsCrossRule<CheckDiallingMode>},
    {3739, 3739, AsCrossRule<CheckDiallingMode>},
    {3742, 3742, AsCrossRule<CheckDiallingMode>},
    {3745, 3745, AsCrossRule<CheckDiallingMode>},
    {3750, 3750, AsCrossRule<CheckDiallingMode>},
    {5000, 5000, AsCrossRule<CheckDiallingMode>},
    {5002, 5002, AsCrossRule<CheckDiallingMode>},
    {5004, 5004, AsCrossRule<CheckDiallingMode>},
    {6320, 6320, AsCrossRule<CheckDiallingMode>},
    {6824, 6825, AsCrossRule<CheckDiallingMode>},
    {6834, 6834, AsCrossRule<CheckDiallingMode>},
    {7182, 7182, AsCrossRule<CheckDiallingMode>},
    {8195, 8196, AsCrossRule<CheckDiallingMode>},
    {9200, 9200, AsCrossRule<CheckAlgorithm>},
};

}  // namespace

// Stands outside the unnamed namespace because the IMPA template rule in the interface rules calls
// it too. It expects the mode in element 2, and passes any other element unread.
bool CheckDiallingMode(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  if (index.GetSubIndex2() != 2) return true;
  const std::int64_t mode = context.Value(index);
  // The range is tested before the enable flag because the mode is used as a sub-index of 9000: 6
  // is reported as invalid and never looked up.
  if (mode == 0 || mode > 5) return Fail(message, "Invalid Dialling Mode");
  if (!IsDiallingModeEnabled(context, mode)) return Fail(message, "Dialling Mode Not Enabled");
  return true;
}

std::span<const CrossRule> DiallingCrossRules() { return kRules; }
