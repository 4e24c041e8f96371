/*
 * Keeps one list of live components per requested type, filled and emptied as components go live
 * and dormant. A departure leaves a null in place so that the other indices in slots stay right,
 * until enough nulls gather to close the list up.
 */
#include "platform/core/ComponentIndex.h"

namespace engine {

void ComponentIndex::List::add(Component& c, void* asType) {
  if (slots.count(&c)) return;
  slots.emplace(&c, members.size());
  members.push_back(&c);
  typed.push_back(asType);
}

void ComponentIndex::List::remove(const Component& c) {
  auto it = slots.find(&c);
  if (it == slots.end()) return;
  members[it->second] = nullptr;
  typed[it->second] = nullptr;
  slots.erase(it);
  ++holes;
  // Closed up once half is holes, keeping the order: a scene's unload leaves nothing behind.
  if (holes * 2 < members.size()) return;
  // Of 5 members the third departure gets here (3 * 2 is not below 5). Survivors get new indices
  // in slots, so an index kept across a remove may be stale.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!members[i]) continue;
    members[kept] = members[i];
    typed[kept] = typed[i];
    slots[members[kept]] = kept;
    ++kept;
  }
  members.resize(kept);
  typed.resize(kept);
  holes = 0;
}

ComponentIndex::List* ComponentIndex::find(std::type_index type) {
  for (auto& [t, list] : lists_) {
    if (t == type) return list.get();
  }
  return nullptr;
}

ComponentIndex::List& ComponentIndex::make(std::type_index type, Cast cast) {
  auto list = std::make_unique<List>();
  list->cast = cast;
  lists_.emplace_back(type, std::move(list));
  return *lists_.back().second;
}

void ComponentIndex::wentLive(Component& c) {
  for (auto& [type, list] : lists_) {
    if (void* asType = list->cast(c)) list->add(c, asType);
  }
}

void ComponentIndex::wentDormant(const Component& c) {
  for (auto& [type, list] : lists_) list->remove(c);
}

}  // namespace engine
