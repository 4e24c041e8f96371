/*
 * Lets the player carry progress out to a file and bring it back in. Export takes the record on
 * disk if one loads, else the one DataHandler holds, and has SaveTransfer write it. Import reads
 * the export file at once, unless the device opens a file chooser; then a flag is set and update()
 * looks for the chosen file on each call. Both paths report through say().
 */
#include "frontend/SaveTransferPanel.h"

#include <optional>
#include <system_error>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "state/DataHandler.h"
#include "state/SaveLoadManager.h"
#include "state/SaveTransfer.h"

namespace convoy {

std::filesystem::path SaveTransferPanel::exportFile() const {
  return engine().config().dataDir / SaveTransfer::kFileName;
}

// Where the web page's chooser puts the player's file, beside the data folder's own files.
std::filesystem::path SaveTransferPanel::chosenFile() const { return engine().config().dataDir / "Convoy-save.chosen"; }

void SaveTransferPanel::say(const std::string& text) {
  if (message) message->text = text;
}

void SaveTransferPanel::onEnable() { say(""); }

void SaveTransferPanel::ExportSave() {
  if (clickSound) clickSound->play();
  DataHandler* handler = DataHandler::Instance();
  if (!handler) return;
  // The file is what the levels wrote (they add to what it holds); the record held here may be
  // older.
  GameData record = handler->Data;
  if (std::optional<GameData> saved = SaveLoadManager::LoadData()) record = *saved;
  SaveTransfer::Outcome out = SaveTransfer::exportTo(record, exportFile());
  // The download is offered only after a successful export; if the device declines it, the message
  // from exportTo stands.
  if (out.done && engine().device().offerFile(exportFile())) out.message = "Save downloaded as " + std::string(SaveTransfer::kFileName);
  say(out.message);
}

void SaveTransferPanel::ImportSave() {
  if (clickSound) clickSound->play();
  std::error_code error;
  // A file left from an earlier choice would be imported by the next update(), before the player
  // has picked a new one.
  std::filesystem::remove(chosenFile(), error);
  if (engine().device().chooseFile(chosenFile())) {
    waitingForChoice_ = true;
    say("Choose a save file to import");
    return;
  }
  importFrom(exportFile());
}

void SaveTransferPanel::update() {
  if (!waitingForChoice_) return;
  std::error_code error;
  if (!std::filesystem::exists(chosenFile(), error)) return;
  waitingForChoice_ = false;
  importFrom(chosenFile());
  std::filesystem::remove(chosenFile(), error);
}

void SaveTransferPanel::importFrom(const std::filesystem::path& file) {
  std::optional<GameData> imported;
  SaveTransfer::Outcome out = SaveTransfer::importFrom(file, imported);
  // A refused file leaves imported empty, so the record in DataHandler is not touched.
  if (imported) {
    if (DataHandler* handler = DataHandler::Instance()) handler->Data = *imported;
  }
  say(out.message);
}

}  // namespace convoy
