#pragma once
// The live components (enabled, on an object active in the hierarchy) of each type that someone
// asks for by type every frame (renderers, cameras, lights, canvases, listeners), kept up to date
// as components go live and dormant, so that finding them costs no walk through the scene. A type
// gets its list the first time it is asked for; after that each component that goes live or
// dormant is checked against the few types there are lists for.

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;

class ComponentIndex {
 public:
  /// The component as the list's type, or null when it is not one.
  using Cast = void* (*)(Component&);

  struct List {
    Cast cast = nullptr;
    std::vector<Component*> members;  // in the order they went live; null where one left
    std::vector<void*> typed;         // the same, each as the list's type
    std::unordered_map<const Component*, std::size_t> slots;
    std::size_t holes = 0;

    void add(Component& c, void* asType);
    void remove(const Component& c);
  };

  /// The list for `type`, or null when there is none yet.
  List* find(std::type_index type);
  /// Makes the (empty) list for `type`; the caller fills it.
  List& make(std::type_index type, Cast cast);
  void wentLive(Component& c);
  void wentDormant(const Component& c);

 private:
  std::vector<std::pair<std::type_index, std::unique_ptr<List>>> lists_;
};

}  // namespace engine
