// qvblanktemplate: writes the blank template, a .ctt file holding every parameter of the rule
// file with its default value.
//
//   qvblanktemplate RULEFILE OUTPUT
//
// The store is built at Engineering level, so that every parameter is there, for the rule
// file's own default radio (product type BK1, band TS). The template leaves out the values that
// belong to one radio; a load takes type and band from the settings anyway.

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "model/BinaryArchive.h"
#include "model/CustomisationStore.h"
#include "model/QuietModelHost.h"

namespace {

constexpr int kEngineeringLevel = 3;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvblanktemplate RULEFILE OUTPUT\n");
    return 2;
  }
  try {
    QuietModelHost host(argv[1]);
    CustomisationStore store(0, 0, argv[1], kEngineeringLevel);
    store.SetDefaults();
    CArchive archive(CArchive::store, argv[2]);
    store.Serialize(archive);
    archive.WriteFile();
  } catch (const CRulesError& error) {
    std::fprintf(stderr, "qvblanktemplate: %s\n", error.GetMessage().c_str());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qvblanktemplate: %s\n", error.what());
    return 1;
  }
  return 0;
}
