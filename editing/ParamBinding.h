#pragma once
// One entry of a page's binding table: a control, the parameter it shows, the page's commit
// handler for it and whether the page's own enabling rule applies to it. The table's order is
// the order in which the page commits and refreshes its controls.

#include <functional>

#include "model/ParamIndex.h"

class QWidget;

class CParamBinding {
 public:
  using Handler = std::function<void()>;

  static CParamBinding Bind(QWidget* control, CParamIndex index, Handler handler,
                            bool useControlRule) {
    return CParamBinding(control, nullptr, index, std::move(handler), useControlRule);
  }
  // A control that only shows its value, or whose changes the page commits by other means.
  static CParamBinding BindNoHandler(QWidget* control, CParamIndex index, bool useControlRule) {
    return Bind(control, index, {}, useControlRule);
  }
  // A control the page creates later: its pointer is read from `location` each time.
  static CParamBinding BindIndirect(QWidget* const* location, CParamIndex index, Handler handler,
                                    bool useControlRule) {
    return CParamBinding(nullptr, location, index, std::move(handler), useControlRule);
  }

  QWidget* Control() const { return m_location ? *m_location : m_control; }
  const CParamIndex& Index() const { return m_index; }
  const Handler& CommitHandler() const { return m_handler; }
  bool UsesControlRule() const { return m_useControlRule; }

 private:
  CParamBinding(QWidget* control, QWidget* const* location, CParamIndex index, Handler handler,
                bool useControlRule)
      : m_control(control),
        m_location(location),
        m_index(index),
        m_handler(std::move(handler)),
        m_useControlRule(useControlRule) {}

  QWidget* m_control;
  QWidget* const* m_location;
  CParamIndex m_index;
  Handler m_handler;
  bool m_useControlRule;
};
