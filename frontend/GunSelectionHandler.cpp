/*
 * Browsing, buying and starting all hang on one pair of numbers, `activeObjectIdx` counted from 0
 * and `GunNumber` counted from 1, which are set together. After each change `SetLock` redraws the
 * ownership, price and ammunition display from the save record, and `SetSpecsAndGUn` swaps the
 * model and panel. A purchase writes the record and then runs `SetLock` again. The start leaves
 * the mode flags and the gun index in `GameConstants`, then loads the gameplay scene from a
 * sequence.
 */
#include "frontend/GunSelectionHandler.h"

#include <algorithm>
#include <string>

#include "platform/core/PreferenceStore.h"
#include "services/AdsUtility.h"
#include "services/soundManagerGamePlay.h"
#include "state/DataHandler.h"
#include "state/GameConstants.h"
#include "state/SaveLoadManager.h"

namespace convoy {
namespace {

/// Entry `index` of the record's guns; a record without it is broken scene data.
PlayerGun& gunOf(GameData& record, int32_t index) {
  // The null test on the list comes first because the later tests dereference it; the last one
  // catches an entry that exists but is empty.
  if (!record.Guns || index < 0 || static_cast<std::size_t>(index) >= record.Guns->size() ||
      !(*record.Guns)[static_cast<std::size_t>(index)]) {
    throw engine::MissingReference("Guns[" + std::to_string(index) + "] of the save record");
  }
  return *(*record.Guns)[static_cast<std::size_t>(index)];
}

// Bounds check for the parallel scene lists, whose lengths are set separately; the exception names
// the list and index, for example "specs[4]".
template <class T>
T& entry(std::vector<T>& list, int32_t index, const char* name) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    throw engine::MissingReference(std::string(name) + "[" + std::to_string(index) + "]");
  }
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

void GunSelectionHandler::start() {
  DataHandler::ReloadData();
  AdsUtility::showBanner(kBannerPlacement);
  // The screen opens on the gun the player last went in with, as the one to be held again.
  int32_t last = GameConstants::gunOnShow;
  // An index outside the list falls back to the first gun: with five guns, 2 opens gun 3, while -1
  // or 5 opens gun 1.
  activeObjectIdx = last >= 0 && last < static_cast<int32_t>(buses.size()) ? last : 0;
  GunNumber = activeObjectIdx + 1;
  SetLock();
  SetSpecsAndGUn();
}

void GunSelectionHandler::SetLock() {
  DataHandler* holder = DataHandler::Instance();
  if (!holder) throw engine::MissingReference("DataHandler.Instance");
  GameData& record = holder->Data;
  int32_t i = GunNumber - 1;
  if (gunOf(record, i).isUnlock) {
    buyButton->setActive(false);
    btnSelect->setActive(true);
    price->gameObject().setActive(false);
    if (inHand) {
      inHand->setActive(true);
      // The level was stored by the menu before this screen opened; with nothing stored, level 1
      // is assumed.
      int32_t level = engine().prefs().getInt(GameConstants::currentLevelPref_shooting, 1);
      bool sniper = std::find(sniperLevels.begin(), sniperLevels.end(), level) != sniperLevels.end();
      if (auto* text = inHand->getComponent<engine::Text>()) text->text = inHandText(sniper, GunNumber);
    }
  } else {
    // The picture is looked up before anything is switched, so a missing entry throws with the
    // display unchanged. Other entries may be empty and are skipped.
    engine::Image& picture = entry(pricesSprite, i, "pricesSprite").require();
    for (const engine::Ref<engine::Image>& p : pricesSprite) {
      if (p) p->gameObject().setActive(p.get() == &picture);
    }
    price->gameObject().setActive(true);
    buyButton->setActive(true);
    btnSelect->setActive(false);
    if (inHand) inHand->setActive(false);
  }
  totalEarning->text = std::to_string(record.coins);
  if (engine::Text* rounds = ammo.get()) rounds->text = ammoText(record, gunOf(record, i));
}

std::string GunSelectionHandler::ammoText(const GameData& record, const PlayerGun& gun) {
  // A mission starts the gun with these rounds, a magazine in it and the rest in reserve.
  if (record.isUnlimitedAmmo) return "AMMUNITION: UNLIMITED";
  // A negative saved count is shown as 0.
  return "AMMUNITION: " + std::to_string(std::max(gun.Ammo, 0)) + " ROUNDS";
}

// The key is one above the gun number, so gun 3 is announced on key 4.
std::string GunSelectionHandler::inHandText(bool sniperLevel, int32_t gunNumber) {
  // Guns 1 to 5 of the selection are weapons 1 to 5 of the fight; key 1 is the pistol.
  if (sniperLevel) return "SNIPER IN HAND, THIS GUN ON KEY " + std::to_string(gunNumber + 1);
  return "IN HAND AS THE MISSION STARTS";
}

void GunSelectionHandler::SetSpecsAndGUn() {
  // Everything is switched off first, so just the current gun's pair remains visible whichever gun
  // was shown before. `specs` needs an entry for each entry of `buses`.
  for (std::size_t i = 0; i < buses.size(); ++i) {
    buses[i]->setActive(false);
    entry(specs, static_cast<int32_t>(i), "specs")->setActive(false);
  }
  entry(specs, GunNumber - 1, "specs")->setActive(true);
  entry(buses, GunNumber - 1, "buses")->setActive(true);
}

void GunSelectionHandler::LeftFun() {
  soundManagerGamePlayhandler->playButtonClickedSound();
  // Stepping back from index 0 wraps to the end: with five guns it gives index 4, gun 5.
  activeObjectIdx = activeObjectIdx == 0 ? static_cast<int32_t>(buses.size()) - 1 : activeObjectIdx - 1;
  GunNumber = activeObjectIdx + 1;
  SetLock();
  SetSpecsAndGUn();
}

void GunSelectionHandler::RightFun() {
  soundManagerGamePlayhandler->playButtonClickedSound();
  activeObjectIdx = activeObjectIdx + 1 >= static_cast<int32_t>(buses.size()) ? 0 : activeObjectIdx + 1;
  GunNumber = activeObjectIdx + 1;
  SetLock();
  SetSpecsAndGUn();
}

void GunSelectionHandler::BuyButton() {
  soundManagerGamePlayhandler->playButtonClickedSound();
  GameData& record = DataHandler::ReloadData();
  int32_t cost = entry(prices, GunNumber - 1, "prices");
  // Coins equal to the price are enough: 500 coins buy a gun priced 500 and leave 0.
  if (record.coins < cost) {
    lessCoins->setActive(true);
    return;
  }
  buyButton->setActive(false);
  record.coins -= cost;
  gunOf(record, GunNumber - 1).isUnlock = true;
  // The record is saved after both the deduction and the unlock, so the file receives the two
  // changes together.
  SaveLoadManager::SaveDate(record);
  itemPurechesed->setActive(true);
  SetLock();
}

void GunSelectionHandler::hideItemPurchesed() {
  soundManagerGamePlayhandler->playButtonClickedSound();
  itemPurechesed->setActive(false);
  lessCoins->setActive(false);
}

void GunSelectionHandler::BackButton() { soundManagerGamePlayhandler->playButtonClickedSound(); }

void GunSelectionHandler::SelectVehicle() {
  Loading->setActive(true);
  soundManagerGamePlayhandler->playButtonClickedSound();
  AdsUtility::showAd(kLevelStartAdPlacement);
  GameConstants::isShootingLevel = true;
  GameConstants::isTransportLevel = false;
  // Stored from 0, as `start` reads it back: gun 3 is kept as 2.
  GameConstants::gunOnShow = GunNumber - 1;
  startSequence(levelStart());
}

engine::Sequence GunSelectionHandler::levelStart() {
  Loading->setActive(true);
  async = engine().loadSceneAsync(kGameplaySceneIndex);
  while (async && !async->isDone()) co_await engine::nextFrame();
}

}  // namespace convoy
