/*
 * Holds parameters in memory so that dialogs, grids and pages can be tested without the real store
 * and main window. Add files a parameter under its index key and also appends the index to an
 * order list; lookups use the first, walks over the parameters and list ranges the second.
 * Validate judges a text without storing it, while SetText stores a text without judging its
 * range, so a caller has to validate first. The page host owns one such store and records what a
 * page reports, for a test to compare.
 */
#pragma once
// A small store for the editing tests: parameters with a type, a range, a default, a page and
// the lowest access level that may change them; level-1 checks of numbers by range.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editing/EditingStore.h"
#include "editing/ListGridRules.h"
#include "editing/PageHost.h"
#include "model/RulesError.h"

// The limits are texts read in the parameter's own base: with base 16 a max of "50" means 80. The
// defaults make a visible, enabled number, so a test sets only the fields it is about.
struct FakeParam {
  bool numeric = true;
  std::string value = "0";
  std::string min = "0";
  std::string max = "50";
  std::string def = "10";
  std::string name = "Param";
  int tab = 0;
  int page = 1;
  bool visible = true;
  bool enabled = true;  // by the store's value rules
  bool listed = true;
  int editLevel = 1;  // the lowest access level that may change it
  std::vector<std::string> choices;
  int base = 10;
};

// The value is not checked against the limits here, so a test can start from a parameter that is
// out of range.
inline FakeParam Number(std::string value, std::string min = "0", std::string max = "50",
                        std::string def = "10") {
  FakeParam param;
  param.value = std::move(value);
  param.min = std::move(min);
  param.max = std::move(max);
  param.def = std::move(def);
  return param;
}

class FakeStore : public CEditingStore {
 public:
  // Adding the same index again replaces the parameter but lists the index twice, so
  // ForEachParameter visits it twice. The reference stays valid as more are added, since std::map
  // does not move its elements.
  FakeParam& Add(const CParamIndex& index, FakeParam param = {}) {
    m_order.push_back(index);
    return m_params[index.GetKey()] = std::move(param);
  }
  FakeParam& At(const CParamIndex& index) {
    auto it = m_params.find(index.GetKey());
    // A lookup with operator[] would quietly create a default parameter for an index that no test
    // added.
    if (it == m_params.end()) throw CRulesError("FakeStore: Parameter not defined", 0);
    return it->second;
  }
  std::string Value(const CParamIndex& index) { return At(index).value; }

  bool IsParameterVisible(const CParamIndex& index) override {
    // Level 0 hides everything, and it answers before the lookup, so even an index never added
    // gives false instead of an exception.
    return accessLevel > 0 && At(index).visible;
  }
  bool IsParameterEnabled(const CParamIndex& index) override {
    return At(index).enabled && IsEditableAtAccessLevel(index);
  }
  bool IsEditableAtAccessLevel(const CParamIndex& index) override {
    // The first condition matters for an editLevel of 0, which level 0 would otherwise satisfy.
    return accessLevel > 0 && accessLevel >= At(index).editLevel;
  }
  // As the rules do: values of hidden or disabled parameters are not checked.
  bool Validate(const CParamIndex& index, const std::string& text, std::string& message) override {
    FakeParam& param = At(index);
    // Text parameters pass as well, and message keeps what the caller put in it on this path.
    if (!param.visible || !IsParameterEnabled(index) || !param.numeric) return true;
    const std::string prefix = "Param " + std::to_string(index.GetIndex()) + ": ";
    std::size_t used = 0;
    long value = 0;
    try {
      // stol throws for text without a number and for overflow, and stops at the first foreign
      // character: "12x" sets used to 2 against a size of 3 and is refused below.
      value = std::stol(text, &used, param.base);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != text.size() || value < std::stol(param.min, nullptr, param.base) ||
        value > std::stol(param.max, nullptr, param.base)) {
      message = prefix + "Value out of Range (Range:" + param.min + " to " + param.max +
                ", Default:" + param.def + ")";
      return false;
    }
    // Success also writes a message, the bare prefix, such as "Param 20: ".
    message = prefix;
    return true;
  }
  bool SetText(const CParamIndex& index, const std::string& text) override {
    std::string& value = At(index).value;
    // Equality is tested first, so writing the same text again neither asks confirmChange nor
    // counts in writes.
    if (value == text || (confirmChange && !confirmChange(index))) return false;
    value = text;
    ++writes;
    return true;
  }
  std::string GetText(const CParamIndex& index) override { return At(index).value; }
  int GetParameterType(const CParamIndex& index) override { return At(index).numeric ? 4 : 5; }
  std::string GetDefault(const CParamIndex& index) override { return At(index).def; }
  std::string GetMin(const CParamIndex& index) override { return At(index).min; }
  std::string GetMax(const CParamIndex& index) override { return At(index).max; }
  int GetRuleBase(const CParamIndex& index) override { return At(index).base; }
  std::string Format(const CParamIndex& index, int number) override {
    char text[32];
    // Base 16 gives at least two lower-case digits, so 10 becomes "0a"; other bases print as
    // decimal.
    std::snprintf(text, sizeof text, At(index).base == 16 ? "%02x" : "%d", number);
    return text;
  }
  std::vector<std::string> GetListTexts(const CParamIndex& index) override {
    return At(index).choices;
  }
  std::string GetFalseText(const CParamIndex&) override { return "FALSE"; }
  std::string GetTrueText(const CParamIndex&) override { return "TRUE"; }
  int GetTab(const CParamIndex& index) override { return At(index).tab; }
  int GetPage(const CParamIndex& index) override { return At(index).page; }
  std::string GetName(const CParamIndex& index) override { return At(index).name; }
  void SetName(const CParamIndex& index, const std::string& name) override {
    At(index).name = name;
  }
  bool IsListed(const CParamIndex& index) override { return At(index).listed; }
  // Lists run from 1 to the highest element added.
  bool GetListRange(const CParamIndex& list, int& first, int& last) override {
    first = last = 0;
    for (const CParamIndex& index : m_order)
      if (index.GetIndex() == list.GetIndex() && index.GetSubIndex1() > 0) {
        first = 1;
        last = std::max(last, index.GetSubIndex1());
      }
    return last > 0;
  }
  void ForEachParameter(const std::function<void(const CParamIndex&)>& visit) override {
    for (const CParamIndex& index : m_order) visit(index);
  }
  // Groups run from 0 to 12; at throws for one outside.
  void SetTabGroupValidated(int group, bool validated) override { groups.at(group) = validated; }
  bool GetTabGroupValidated(int group) override { return groups.at(group); }

  int accessLevel = 2;
  int writes = 0;
  // Asked before a value changes, as the store asks before it changes the character set; a
  // change it refuses is kept out.
  std::function<bool(const CParamIndex&)> confirmChange;
  std::array<bool, 13> groups{true, true, true, true, true, true, true,
                              true, true, true, true, true, true};

 private:
  std::map<std::uint32_t, FakeParam> m_params;
  // Keeps the order of adding, which the map, sorted by key, loses.
  std::vector<CParamIndex> m_order;
};

// The document, main frame and form view as a page sees them.
class FakePageHost : public CPageHost {
 public:
  CEditingStore& Store() override { return store; }
  CListGridRules& GridRules() override {
    // The rules are borrowed and start null, so a test sets them before a page asks. The exception
    // is a std::string, which a handler for std::exception does not catch.
    if (!rules) throw std::string("FakePageHost: no grid rules");
    return *rules;
  }
  void SetModifiedFlag() override { ++modified; }
  void SetStatusText(const std::string& text) override {
    status = text;
    told.push_back(text);
  }
  void SetParameterError(bool error) override { parameterError = error; }
  void UpdateTabTitle(int tab) override { titled.push_back(tab); }
  void RefreshTab() override { ++refreshed; }

  FakeStore store;
  int modified = 0;
  std::string status;
  std::vector<std::string> told;  // every status text, in order
  bool parameterError = false;
  std::vector<int> titled;
  int refreshed = 0;
  CListGridRules* rules = nullptr;
};
