/*
 * Judges one parameter at a time against the table of relations. The parameter is located as a row
 * of a list or as a reference, the list's shape or the named row is examined, and the outcome is a
 * reason text, empty when nothing is broken. The two entry points of the pass wrap their rule
 * context in a reader and differ in how they report the reason.
 */
#include "model/RelationRules.h"

#include "model/Level2RuleContext.h"
#include "model/Relations.h"

namespace relations {

namespace {

// The store as the pass reads it: every read is noted, so that a later change checks again.
class PassReader : public RowReader {
 public:
  explicit PassReader(Level2RuleContext& context) : m_context(context) {}
  std::string GetText(const CParamIndex& index) override { return m_context.Text(index); }
  long GetStoredNumber(const CParamIndex& index) override {
    return static_cast<long>(m_context.Value(index));
  }

 private:
  Level2RuleContext& m_context;
};

bool AnyInUse(const RowList& list, RowReader& store, int instance) {
  for (int row = 0; row < list.rows; ++row)
    if (InUse(list, store, instance, row)) return true;
  return false;
}

// Why the row a reference names is no row it may name; empty when it is one. A selection within
// a list that has no row in use (an empty UDSL's selected member) selects nothing.
std::string NamedRowFault(const Reference& reference, RowReader& store, int k) {
  // A reference at its none value, or a card of another type, has no row to judge.
  if (!Names(reference, store, k)) return {};
  const RowList& target = List(reference.target);
  const int instance = reference.TargetInstance(k);
  // Applies just to references that choose an instance by k, such as a UDSL's selected member. A
  // folder card has no such function, so it is refused even when no folder exists.
  if (reference.targetInstance && !AnyInUse(target, store, instance)) return {};
  const int row = reference.RowOf(store.GetStoredNumber(reference.Element(k)));
  const int size = Size(target, store);
  // The order matters: a stored 0 counted from one gives row -1, and a row has to be within the
  // bounds before its key is built and read.
  if (reference.MayName(row) && row < size && InUse(target, store, instance, row)) return {};
  // A reference's own wording, where it has one, replaces the more exact reasons below.
  if (reference.notInUse) return reference.notInUse;
  if (!reference.MayName(row)) return "Names no row of its list";
  if (row >= size)
    return "Names " + target.describe(instance, row) + ", beyond the " + std::to_string(size) +
           " this radio takes";
  return "Names " + target.describe(instance, row) + ", which is not in use";
}

std::string ShapeFault(const RowList& list, RowReader& store, const RowPlace& place) {
  const int instance = place.instance, row = place.row;
  const bool inUse = InUse(list, store, instance, row);
  switch (list.shape) {
    case Shape::InUseFromFirst:
      if (inUse && row >= Size(list, store))
        return "In use beyond the " + std::to_string(Size(list, store)) + " this radio takes";
      // Looks one row ahead, so a wide gap is reported once, at its last row: with rows 3 and 4
      // free and 5 in use, row 4 gets the fault.
      if (!inUse && row + 1 < list.rows && InUse(list, store, instance, row + 1))
        return "Not in use while " + list.describe(instance, row + 1) +
               " after it is: the radio reads the list only up to here";
      return {};
    case Shape::Packed:
    case Shape::Chain:
      // Here the row after the gap is blamed instead: with row 3 free and 4 in use, the fault
      // falls on row 4.
      if (inUse && row > 0 && !InUse(list, store, instance, row - 1))
        return "Set after the end of the list, which the radio does not read";
      return {};
    case Shape::FreeRows:
      return {};
  }
  return {};
}

}  // namespace

std::string Fault(RowReader& store, const CParamIndex& parameter) {
  std::string fault;
  // Column 0 decides whether a row is in use, so the shape is judged there alone and not again at
  // the row's other columns. Those columns go on to the reference branch, since some of them are
  // references too.
  if (const std::optional<RowPlace> place = FindRow(parameter); place && place->column == 0) {
    const RowList& list = List(place->list);
    fault = ShapeFault(list, store, *place);
    const Reference* held = ReferenceHeldBy(list.id);
    if (fault.empty() && held && held->checked)
      fault = NamedRowFault(*held, store, place->instance * list.rows + place->row);
  } else if (const std::optional<ReferencePlace> reference = FindReference(parameter, store);
             reference && reference->reference->checked) {
    fault = NamedRowFault(*reference->reference, store, reference->k);
  }
  return fault;
}

bool CheckElement(CrossRuleContext& rules, const CParamIndex& parameter) {
  // Leaves before a rule context is built for a parameter the table does not mention.
  if (!IsInTable(parameter)) return true;
  Level2RuleContext context(rules);
  PassReader store(context);
  const std::string fault = Fault(store, parameter);
  return fault.empty() || rules.Fail(fault);
}

// The reference's checked flag is not consulted, so a rule can test one that Fault() passes over,
// such as a status card.
bool CheckNamedRow(Level2RuleContext& context, const CParamIndex& element, std::string& message) {
  PassReader store(context);
  const std::optional<ReferencePlace> reference = FindReference(element, store);
  if (!reference) return true;
  const std::string fault = NamedRowFault(*reference->reference, store, reference->k);
  message += fault;
  return fault.empty();
}

}  // namespace relations
