// qvrequiredrules: writes the C++ source of the rule indices that the program requires of the
// rule file it is installed with: every rule index of the rule file it is built and tested with
// that stands outside the band blocks (the blocks hold the frequency rules of one band each).
//
//   qvrequiredrules RULEFILE OUTPUT
//
// The output defines RequiredRuleIndices() (app/core/RequiredRules.h).

#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "model/RuleFileReader.h"
#include "model/RulesError.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvrequiredrules RULEFILE OUTPUT\n");
    return 2;
  }
  try {
    // No band is in use, so only the rules outside the band blocks are read.
    const RuleFileContents contents = ReadRuleFile(argv[1], "", false);
    std::set<std::tuple<int, int, int>> indices;
    for (const RuleFileLine& line : contents.rules) {
      const CParamIndex& index = line.rule->GetIndex();
      indices.emplace(index.GetIndex(), index.GetSubIndex1(), index.GetSubIndex2());
    }
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output << "// Written by the build (tools/requiredrules) from " << argv[1] << ".\n"
           << "#include \"app/core/RequiredRules.h\"\n\n"
           << "const std::vector<CParamIndex>& RequiredRuleIndices() {\n"
           << "  static const std::vector<CParamIndex> indices = {\n";
    for (const auto& [number, subIndex1, subIndex2] : indices)
      output << "      CParamIndex(" << number << ", " << subIndex1 << ", " << subIndex2 << "),\n";
    output << "  };\n  return indices;\n}\n";
    output.close();
    if (!output) {
      std::fprintf(stderr, "qvrequiredrules: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qvrequiredrules: %s\n", error.what());
    return 1;
  }
  return 0;
}
