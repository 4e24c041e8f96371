#pragma once
// DataHandler: holds the save record for the whole run of the app. The first one created keeps
// itself alive across scene loads and writes the default record when there is no save file yet;
// one that arrives with a reloaded scene removes itself.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "state/GameData.h"
#include "state/GameDataJson.h"

namespace engine {
/// The save record as a scene field: the same JSON object as the save tool's, e.g.
/// {"isFirstTime":true,"isUnlimitedAmmo":false,"coins":300,"chapters":[...],"continuesDaysPlaying":0,"Guns":[...]}.
template <>
struct FieldTraits<convoy::GameData> : PlainFieldTraits<convoy::GameData> {
  static std::string kind() { return "save record"; }
  static std::string load(convoy::GameData& d, const nlohmann::json& j, FieldLoad&) {
    if (!j.is_object()) return "expected a save record object";
    convoy::GameDataJsonResult r = convoy::GameDataJson::fromJson(j.dump());
    if (!r.record) return r.error;
    d = *r.record;
    return "";
  }
  static std::string text(const convoy::GameData& d) { return convoy::GameDataJson::toJson(d); }
  static bool assign(convoy::GameData&, std::string_view) { return false; }
};
}  // namespace engine

namespace convoy {

class DataHandler : public engine::Component {
  CONVOY_COMPONENT(DataHandler)
  static void describe(engine::TypeBuilder<DataHandler>& t) { t.field("Data", &DataHandler::Data); }

  /// The current record: the scene's default until the first load replaces it.
  GameData Data;
  /// The single live instance.
  static engine::Ref<DataHandler> _instance;
  /// The live instance, looked up in the loaded scenes when there is none yet; null without one.
  static DataHandler* Instance();

  /// Loads the save file into `Data`. When the file gives no record (missing, damaged, foreign,
  /// unreadable) the record held so far stays, so callers always have one to work on.
  static GameData& ReloadData();

  void awake() override;
};

}  // namespace convoy
