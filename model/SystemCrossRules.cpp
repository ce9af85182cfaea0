// Rules of the system and network parameters: most say that one value must not be below
// another; two allow only a few values; one compares a gateway validity time in its own unit.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "model/CrossRuleFamilies.h"

namespace {

enum class Reading { Byte, Word, Dword };
// The two differ on equal values: with a factor of 1, 5 against 5 passes Below but fails NotBelow,
// so the upper ISSI must be strictly greater than the lower one.
enum class Violation {
  Below,     // lesser × factor < greater
  NotBelow,  // not (lesser < greater)
};

// For parameter `number`: the violation holds between the values at `lesser` and `greater`.
struct Comparison {
  // Only selects the row; the values compared are those at the two fixed indices, which may belong
  // to other parameters, as 2110 compares 2130 with 2110.
  int number;
  CParamIndex lesser;
  // Multiplies the lesser value, and only for Below; NotBelow ignores it.
  int factor;
  CParamIndex greater;
  Reading reading;
  Violation violation;
  const char* message;
};

// CheckComparison uses the first row with a matching number, so a number may appear only once. A
// row takes effect only if kRules sends that number to CheckComparison. 2911 and 2912 carry the
// same pair, so the check runs for either parameter. The array size is written out and must grow
// with a new row.
const std::array<Comparison, 13> kComparisons = {{
    {1010, CParamIndex(1010), 1, CParamIndex(1000), Reading::Word, Violation::Below,
     "Upper Frequency is less than base frequency"},
    {1320, CParamIndex(1320, 1), 1, CParamIndex(1320, 2), Reading::Dword, Violation::NotBelow,
     "Upper ISSI is not greater than Lower ISSI"},
    {1330, CParamIndex(1330, 1), 1, CParamIndex(1330, 2), Reading::Dword, Violation::NotBelow,
     "Upper GSSI is not greater than Lower GSSI"},
    {2025, CParamIndex(2025), 1, CParamIndex(2030), Reading::Byte, Violation::Below,
     "Requested throughput is less than minimum [2030]"},
    {2035, CParamIndex(2035), 1, CParamIndex(2040), Reading::Byte, Violation::Below,
     "N271 Requested throughput is less than minimum [2040]"},
    {2110, CParamIndex(2130), 1, CParamIndex(2110), Reading::Byte, Violation::Below,
     "T202 is greater than T206"},
    {2170, CParamIndex(2150), 18, CParamIndex(2170), Reading::Byte, Violation::Below,
     "T211 is greater than T209 x 18"},
    {2180, CParamIndex(2150), 18, CParamIndex(2180), Reading::Byte, Violation::Below,
     "T212 is greater than T209 x 18"},
    {2240, CParamIndex(2220), 1, CParamIndex(2240), Reading::Byte, Violation::Below,
     "N211 is greater than N208"},
    {2250, CParamIndex(2220), 1, CParamIndex(2250), Reading::Byte, Violation::Below,
     "N212 is greater than N208"},
    {2325, CParamIndex(2310), 1, CParamIndex(2325), Reading::Byte, Violation::Below,
     "T304 is greater than T302"},
    {2911, CParamIndex(2912), 1, CParamIndex(2911), Reading::Byte, Violation::Below,
     "DT264 [2912] is less than DT263 [2911]"},
    {2912, CParamIndex(2912), 1, CParamIndex(2911), Reading::Byte, Violation::Below,
     "DT264 [2912] is less than DT263 [2911]"},
}};

// For parameter `number`: its byte must be one of `allowed`.
struct AllowedValues {
  int number;
  std::initializer_list<int> allowed;
  const char* message;
};

const std::array<AllowedValues, 2> kAllowedValues = {{
    {2913, {2, 7, 17}, "Gateway Res timer retrig period must be 2,7 or 17"},
    {2921, {0, 2, 3, 10, 11}, "Gateway type (URT) must be 0,2,3,10 or 11"},
}};

// Both values of a comparison are read at the same width and widened to 32 bits.
std::uint32_t Read(CrossRuleContext& context, const CParamIndex& index, Reading reading) {
  switch (reading) {
    case Reading::Byte:
      return context.Byte(index);
    case Reading::Word:
      return context.Word(index);
    case Reading::Dword:
      return context.Dword(index);
  }
  return 0;
}

// Matches on the parameter number alone: for any element of 1320 the values compared are 1320[1]
// and 1320[2]. A number without a row passes.
bool CheckComparison(CrossRuleContext& context, const CParamIndex& parameter) {
  for (const Comparison& rule : kComparisons) {
    if (rule.number != parameter.GetIndex()) continue;
    // Held in 64 bits so that a 32-bit value times its factor cannot wrap round.
    const std::uint64_t lesser = Read(context, rule.lesser, rule.reading);
    const std::uint64_t greater = Read(context, rule.greater, rule.reading);
    // With 5 in 2150 and a factor of 18 the limit is 90: a 2170 of 90 passes and 91 fails.
    const bool violated =
        rule.violation == Violation::Below ? lesser * rule.factor < greater : !(lesser < greater);
    return violated ? context.Fail(rule.message) : true;
  }
  return true;
}

bool CheckAllowedValues(CrossRuleContext& context, const CParamIndex& parameter) {
  for (const AllowedValues& rule : kAllowedValues) {
    if (rule.number != parameter.GetIndex()) continue;
    // Reads the very element being checked, unlike CheckComparison, which reads the indices in its
    // row.
    const int value = context.Byte(parameter);
    const bool allowed =
        std::find(rule.allowed.begin(), rule.allowed.end(), value) != rule.allowed.end();
    return allowed ? true : context.Fail(rule.message);
  }
  return true;
}

// The gateway validity time 2917 in the unit of 2915 (0 seconds, 1 minutes, 2 hours; 3 means
// no limit) must not be below DT264 (2912).
bool CheckGatewayValidityTime(CrossRuleContext& context, const CParamIndex&) {
  const int unit = context.Byte(CParamIndex(2915));
  // No limit satisfies any minimum, so 2917 is not read. This return also keeps 3 from being used
  // as a position in the table below, which has three entries.
  if (unit == 3) return true;
  constexpr std::uint32_t kSecondsPerUnit[] = {1, 60, 3600};
  // A 2917 of 2 in minutes gives 120 seconds, which fails against a 2912 of 150. A unit above 3
  // counts as 0 seconds, so it passes only when 2912 is 0.
  const std::uint32_t seconds =
      unit < 3 ? context.Byte(CParamIndex(2917)) * kSecondsPerUnit[unit] : 0;
  if (seconds < context.Byte(CParamIndex(2912)))
    return context.Fail("Gateway Validity Time for URT [2917] is less than DT264 [2912]");
  return true;
}

// Each row gives the first and last parameter number it covers and the check to run; 2911 and 2912
// share one row. A number added to kComparisons or kAllowedValues needs to be covered here too.
const CrossRule kRules[] = {
    {1010, 1010, CheckComparison},    {1320, 1320, CheckComparison},
    {1330, 1330, CheckComparison},    {2025, 2025, CheckComparison},
    {2035, 2035, CheckComparison},    {2110, 2110, CheckComparison},
    {2170, 2170, CheckComparison},    {2180, 2180, CheckComparison},
    {2240, 2240, CheckComparison},    {2250, 2250, CheckComparison},
    {2325, 2325, CheckComparison},    {2911, 2912, CheckComparison},
    {2913, 2913, CheckAllowedValues}, {2917, 2917, CheckGatewayValidityTime},
    {2921, 2921, CheckAllowedValues},
};

}  // namespace

// The span points into the static table, so it stays valid after the return.
std::span<const CrossRule> SystemCrossRules() { return kRules; }
