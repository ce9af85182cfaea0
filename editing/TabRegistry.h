#pragma once
// What each of the form view's 13 tabs shows: a single page, or a container with its page-type
// table. The form view makes its tab windows from it, navigation reads its page counts and
// which tabs are single pages, and the registration check builds every page it lists. A tab
// nobody registered shows the empty page.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/TabTable.h"
#include "editing/TabContainer.h"

class CPageHost;
class CQMVFormView;

struct CTabRegistration {
  using Factory = std::function<std::unique_ptr<CTabWindow>(CPageHost& host)>;

  Factory create;                 // the tab's window: its page or its container
  std::vector<CPageEntry> pages;  // a container's page table; empty for a single page
  // The single page as an entry (its class and dialog), for a tab without a container.
  std::optional<CPageEntry> page = std::nullopt;
};

class CTabRegistry {
 public:
  // A tab that is one page of class Page, constructed with (host).
  template <class Page>
  void RegisterPage(int tab) {
    Register(
        tab,
        {[](CPageHost& host) { return std::make_unique<Page>(host); }, {}, PageEntry<Page>(1, "")});
  }
  // A tab that is a container of class Container, constructed with (host), whose page table
  // is Container::Pages().
  template <class Container>
  void RegisterContainer(int tab) {
    Register(tab, {[](CPageHost& host) { return std::make_unique<Container>(host); },
                   Container::Pages()});
  }
  void Register(int tab, CTabRegistration registration);

  const CTabRegistration* Find(int tab) const;
  bool IsSinglePage(int tab) const;
  // The highest page type of a container tab; 0 for the others.
  int PageCount(int tab) const;

  // Makes the form view's tab windows from the registry, with `host` for their pages.
  void InstallIn(CQMVFormView& view, CPageHost& host) const;

 private:
  std::array<std::optional<CTabRegistration>, kTabCount> m_tabs;
};
