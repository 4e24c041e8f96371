#include "state/DataHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/CompletionLedger.h"
#include "state/SaveLoadManager.h"

namespace convoy {

engine::Ref<DataHandler> DataHandler::_instance;

void DataHandler::awake() {
  const bool first = !_instance;
  if (first) {
    _instance = this;
    engine().keepAlive(gameObject());
    // The first holder of the run: nothing is saving yet.
    SaveLoadManager::removeLeftoverTemps();
  } else if (_instance.get() != this) {
    engine().destroy(gameObject());
  }
  SaveLoadManager::SaveDefualtData(Data);
  // The first holder of the run, with the save in place: the rewards of a completion that a
  // kill cut short.
  if (first) CompletionLedger::finishPending(engine().prefs());
}

DataHandler* DataHandler::Instance() {
  if (!_instance) {
    engine::Engine* e = engine::Engine::current();
    if (DataHandler* found = e ? e->findObjectOfType<DataHandler>() : nullptr) {
      _instance = found;
      e->keepAlive(found->gameObject());
    }
  }
  return _instance.get();
}

GameData& DataHandler::ReloadData() {
  DataHandler* holder = Instance();
  if (!holder) throw engine::MissingReference("DataHandler.Instance");
  // A successful load replaces the whole record, including changes not yet saved. The returned
  // reference is to the holder's own copy, so a later reload changes what earlier callers see.
  if (std::optional<GameData> loaded = SaveLoadManager::LoadData()) holder->Data = std::move(*loaded);
  return holder->Data;
}

}  // namespace convoy
