#pragma once
// Reads a rule file into rule records. Lines are told apart by their first character: "#"
// comment, "B" a band block header ("BEGIN" and two-character band codes), "E" the end of a
// block, "@1" a list, "@3" a table, anything else a plain rule. Blocks whose codes do not
// include the band in use are skipped up to their "END" line.

#include <memory>
#include <string>
#include <vector>

#include "model/ParamRule.h"

struct RuleFileLine {
  std::unique_ptr<CParamRule> rule;
  int lineNumber;
};

struct RuleFileContents {
  // In file order.
  std::vector<RuleFileLine> rules;
  // Every band code of the block headers, in the order first met, without repeats.
  std::vector<std::string> bands;
  // Runs of rules with one parameter number, the hardware and factory numbers 900 to 999 and the
  // kept PINs 6120, 6125 and 6140 not counted.
  int parameterCount = 0;
};

// Reads `path`. With `activeBlocksOnly` only the rules inside the blocks of `band` are taken,
// else those too that stand outside any block. Throws CRulesError "... Can't open <path>" for a
// file that cannot be read, and the error of a malformed line with " (line N of <path>)" added:
// among them a rule line without its line feed (the file was cut short in the middle of it) and
// a list whose sub-indices leave 0 to 253.
RuleFileContents ReadRuleFile(const std::string& path, const std::string& band,
                              bool activeBlocksOnly);
