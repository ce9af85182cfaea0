#pragma once
// Walking through every page of every tab in a fixed order (F4 next, F3 previous, F9 next
// editable) and going to a parameter by its rule's tab and page (F5, the View menu's page
// commands and level-2 validation). Containers step inside their tab; when they run out the
// navigator enters the neighbouring tab at a fixed page.

#include <functional>
#include <optional>

#include "model/ParamIndex.h"

class CEditingStore;
class CQMVFormView;
class CTabRegistry;

// The page type within its tab that shows the parameter: its rule's page, one page per
// sub-index 1 for the multigroups and UDSLs; negative when the rule names none.
int PageOfParameter(CEditingStore& store, int tab, const CParamIndex& index);

class CPageNavigator {
 public:
  // Runs the Goto dialog: the chosen parameter, or nothing when cancelled.
  using ParameterChooser = std::function<std::optional<CParamIndex>()>;

  // Which tabs are single pages and how many pages a container has come from `registry`.
  CPageNavigator(CQMVFormView& view, CEditingStore& store, const CTabRegistry& registry,
                 std::function<int()> accessLevel);

  // Replaces the Goto dialog (tests choose instead of a user).
  void SetParameterChooser(ParameterChooser chooser) { m_chooser = std::move(chooser); }

  void NextPage();          // F4
  void PreviousPage();      // F3
  void NextEditablePage();  // F9
  void Goto();              // F5

  // Shows the parameter's page and focuses its control. With askLeave false a page whose value
  // is in error is left all the same (level-2 validation). Failures are told in a message box.
  void GotoParameter(const CParamIndex& index, bool askLeave);
  // A View-menu page command: shows the page of `index` as GotoParameter does; where this
  // customisation hides the parameter, the page's first shown value takes the focus instead.
  void ShowPageOf(const CParamIndex& index);

  // One entry of the paging table.
  struct Move;

 private:
  void Apply(const Move& move, bool forward);
  void Go(const CParamIndex& index, bool askLeave, bool firstValueWhenHidden);
  void GotoParameterOrThrow(const CParamIndex& index, bool askLeave, bool firstValueWhenHidden);

  CQMVFormView& m_view;
  CEditingStore& m_store;
  const CTabRegistry& m_registry;
  std::function<int()> m_accessLevel;
  ParameterChooser m_chooser;
};
