#pragma once
// SaveTransferPanel: EXPORT SAVE and IMPORT SAVE in the settings, to move progress between the
// desktop and the web page. Export writes the save file (SaveTransfer) to Convoy-save.dat in the
// data folder: the web page downloads it, the desktop tells where it is. Import reads that file
// back on the desktop, and on the web page the file the player chooses; a file that fails the
// save's checks is refused with the reason, and the progress stays as it was.

#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace convoy {

class SaveTransferPanel : public engine::Component {
  CONVOY_COMPONENT(SaveTransferPanel)
  static void describe(engine::TypeBuilder<SaveTransferPanel>& t) {
    t.field("message", &SaveTransferPanel::message).field("clickSound", &SaveTransferPanel::clickSound);
    t.op("ExportSave", &SaveTransferPanel::ExportSave).op("ImportSave", &SaveTransferPanel::ImportSave);
  }

  engine::Ref<engine::Text> message;  ///< What the last export or import came to.
  engine::Ref<engine::AudioSource> clickSound;

  void ExportSave();
  void ImportSave();

  void onEnable() override;
  /// A file the player chose arrives some frames after IMPORT (the web page's chooser).
  void update() override;

 private:
  std::filesystem::path exportFile() const;
  std::filesystem::path chosenFile() const;
  void importFrom(const std::filesystem::path& file);
  void say(const std::string& text);

  bool waitingForChoice_ = false;
};

}  // namespace convoy
