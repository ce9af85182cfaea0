#pragma once
// The default customisation's store with some parameter numbers hidden, as a radio whose rules
// do not have them shows it, and some disabled, as one whose rules do not let the user change
// them; and a page host whose pages see a test's store that way.

#include <set>

#include "RuleFilePageHost.h"
#include "editing/CustomisationStoreAccess.h"

class HidingStoreAccess : public CCustomisationStoreAccess {
 public:
  using CCustomisationStoreAccess::CCustomisationStoreAccess;
  bool IsParameterVisible(const CParamIndex& index) override {
    return !hidden.contains(index.GetIndex()) &&
           CCustomisationStoreAccess::IsParameterVisible(index);
  }
  bool IsParameterEnabled(const CParamIndex& index) override {
    return !disabled.contains(index.GetIndex()) &&
           CCustomisationStoreAccess::IsParameterEnabled(index);
  }
  std::set<int> hidden;
  std::set<int> disabled;
};

// A page host whose pages see another host's store through HidingStoreAccess; all else goes to
// that host.
class HidingPageHost : public CPageHost {
 public:
  explicit HidingPageHost(RuleFilePageHost& host) : m_host(host), access(host.store) {}
  CEditingStore& Store() override { return access; }
  CListGridRules& GridRules() override { return m_host.rules; }
  void SetModifiedFlag() override { m_host.SetModifiedFlag(); }
  void SetStatusText(const std::string& text) override { m_host.SetStatusText(text); }
  void SetParameterError(bool error) override { m_host.SetParameterError(error); }
  void UpdateTabTitle(int tab) override { m_host.UpdateTabTitle(tab); }
  void RefreshTab() override { m_host.RefreshTab(); }

 private:
  RuleFilePageHost& m_host;

 public:
  HidingStoreAccess access;
};
