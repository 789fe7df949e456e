/*
 * Interns action names in one table for the whole process. A deque holds the texts in id order and
 * a map of views into them finds an id again; the two grow together and nothing is removed.
 */
#include "platform/input/InputActions.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct Names {
  // A deque keeps every name where it is, so the map's views stay valid.
  std::deque<std::string> byId;
  std::unordered_map<std::string_view, ActionId> ids;
};

Names& All() {
  static Names names;
  return names;
}

}  // namespace

ActionId InputActions::Id(std::string_view name) {
  Names& n = All();
  if (auto it = n.ids.find(name); it != n.ids.end()) return it->second;
  // The map's key has to view this stored copy, since the caller's text may not outlive the call.
  const std::string& kept = n.byId.emplace_back(name);
  auto id = static_cast<ActionId>(n.byId.size() - 1);
  n.ids.emplace(kept, id);
  return id;
}

std::string_view InputActions::Name(ActionId id) {
  const Names& n = All();
  if (id < 0 || static_cast<size_t>(id) >= n.byId.size()) return {};
  return n.byId[static_cast<size_t>(id)];
}

int InputActions::Count() { return static_cast<int>(All().byId.size()); }

}  // namespace engine
