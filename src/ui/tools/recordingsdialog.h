#pragma once
// The recordings browser ("Prohlížení záznamů telefonních nahrávek"): the calls of the monitored
// outside line beside the wave recording that belongs to each, the recordings of the folder with
// what is wrong with a damaged one, and a player for the recording of a call (Qt Multimedia).
// "Ukázat hovor" closes the browser and names the call for the main view.
#include <QDialog>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "base/config.h"
#include "base/phonex.h"
#include "recordings/callmatch.h"

class QMediaPlayer;
class QAudioOutput;

namespace Ui {
class RecordingsDialog;
}

namespace zunda::ui {

class RecordingsDialog : public QDialog {
  Q_OBJECT
 public:
  // `records` are the calls given to the browser and `positions` their places in the store, in
  // the same order; `config` gives the fields' first values and takes them back in storeSettings.
  RecordingsDialog(std::vector<TPhoneX> records, std::vector<std::size_t> positions, TConfig& config,
                   ListingPriceFn listingPrice, QWidget* parent = nullptr);
  ~RecordingsDialog() override;

  // Chooses the folder of the recordings and builds the lists.
  void setFolder(const QString& folder);
  // The calls of the line in the line field beside their recordings, and the folder's recordings.
  void buildLists();
  // A double click on a call's row: plays its recording when "Přehrávat" is checked. False when
  // nothing is played (no recording, not playable, no sound device); the status line says why.
  bool playRow(int row);
  void stopWave();  // "Stop Wav"
  // The fields back into the settings (the command does it when the browser has closed).
  void storeSettings();

  const std::vector<CallLine>& callLines() const { return lines_; }
  // The file the player was last asked to play; the status line of the player.
  std::filesystem::path requested() const { return requested_; }
  QString playerStatus() const;
  // The store position of the call chosen with "Ukázat hovor".
  std::optional<std::size_t> callToShow() const { return callToShow_; }

 private:
  std::filesystem::path folder() const;
  bool ensurePlayer();
  void showPosition();

  std::unique_ptr<Ui::RecordingsDialog> ui_;
  std::vector<TPhoneX> records_;
  std::vector<std::size_t> positions_;
  std::vector<std::size_t> linePositions_;  // store positions of the listed calls, row by row
  TConfig& config_;
  ListingPriceFn listingPrice_;
  std::vector<CallLine> lines_;
  std::filesystem::path requested_;
  std::optional<std::size_t> callToShow_;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
};

}  // namespace zunda::ui
