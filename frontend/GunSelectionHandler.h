#pragma once
// GunSelectionHandler: the gun selection, the last screen before a shooting level. The player
// turns through the guns in a ring (previous and next wrap round), sees each one's model and
// specification panel, buys a locked gun with coins from the save file, and starts the level with
// an owned one. The price pictures are UI images under the `price` image: the one of the gun on
// show is the one visible.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/soundManagerGamePlay.h"
#include "state/GameData.h"

namespace convoy {

class GunSelectionHandler : public engine::Component {
  CONVOY_COMPONENT(GunSelectionHandler)
  static void describe(engine::TypeBuilder<GunSelectionHandler>& t) {
    using G = GunSelectionHandler;
    t.field("buses", &G::buses).field("specs", &G::specs).field("prices", &G::prices);
    t.field("pricesSprite", &G::pricesSprite).field("price", &G::price).field("buyButton", &G::buyButton);
    t.field("btnSelect", &G::btnSelect).field("totalEarning", &G::totalEarning);
    t.field("itemPurechesed", &G::itemPurechesed).field("lessCoins", &G::lessCoins).field("Loading", &G::Loading);
    t.field("GunNumber", &G::GunNumber).field("activeObjectIdx", &G::activeObjectIdx).field("inHand", &G::inHand);
    t.field("ammo", &G::ammo);
    t.field("sniperLevels", &G::sniperLevels);
    t.field("soundManagerGamePlayhandler", &G::soundManagerGamePlayhandler);
    t.op("SetLock", &G::SetLock).op("SetSpecsAndGUn", &G::SetSpecsAndGUn).op("LeftFun", &G::LeftFun);
    t.op("RightFun", &G::RightFun).op("BuyButton", &G::BuyButton).op("hideItemPurchesed", &G::hideItemPurchesed);
    t.op("BackButton", &G::BackButton).op("SelectVehicle", &G::SelectVehicle);
  }

  std::vector<engine::Ref<engine::GameObject>> buses;  ///< The gun models, in gun order.
  std::vector<engine::Ref<engine::GameObject>> specs;  ///< Their specification panels.
  std::vector<int32_t> prices;                         ///< Coin prices.
  std::vector<engine::Ref<engine::Image>> pricesSprite;  ///< Price pictures.
  engine::Ref<engine::Image> price;                    ///< Shows the price picture of a locked gun.
  engine::Ref<engine::GameObject> buyButton;
  engine::Ref<engine::GameObject> btnSelect;
  engine::Ref<engine::Text> totalEarning;              ///< The coins.
  engine::Ref<engine::GameObject> itemPurechesed;      ///< Shown after a purchase.
  engine::Ref<engine::GameObject> lessCoins;           ///< Shown when the coins do not cover the price.
  engine::Ref<engine::GameObject> Loading;
  /// Marks an owned gun on show as the one the level starts with (may be left empty).
  engine::Ref<engine::GameObject> inHand;
  engine::Ref<engine::Text> ammo;  ///< The rounds the gun on show starts a mission with; may be empty.
  /// Shooting levels that start with the sniper rifle in hand: there the mark says so, and which
  /// number key brings the gun on show out.
  std::vector<int32_t> sniperLevels;
  /// What the in-hand mark says for the level chosen and the gun `gunNumber` (1-based).
  static std::string inHandText(bool sniperLevel, int32_t gunNumber);
  /// What `ammo` says for a gun's saved rounds (magazine and reserve together).
  static std::string ammoText(const GameData& record, const PlayerGun& gun);
  int32_t GunNumber = 1;        ///< 1-based number of the gun on show.
  int32_t activeObjectIdx = 0;  ///< 0-based index of the gun on show.
  engine::Ref<soundManagerGamePlay> soundManagerGamePlayhandler;

  /// Scene index of the gameplay scene.
  static constexpr int kGameplaySceneIndex = 2;
  static constexpr int32_t kBannerPlacement = 0;
  static constexpr int32_t kLevelStartAdPlacement = 5;

  void start() override;
  void SetLock();
  void SetSpecsAndGUn();
  void LeftFun();
  void RightFun();
  void BuyButton();
  void hideItemPurchesed();
  void BackButton();
  void SelectVehicle();

 private:
  engine::Sequence levelStart();
  std::shared_ptr<engine::SceneLoadOperation> async;
};

}  // namespace convoy
