/*
 * Shows the calls of one line beside their matching wave recordings and plays those recordings.
 * The constructor fills the fields from the config and, when the stored folder exists, calls
 * setFolder, which runs buildLists. buildLists rescans the folder, checks each file, matches the
 * files to the calls, and keeps lines_ and linePositions_ row-aligned for playRow and "Ukázat
 * hovor". The media player is created lazily by ensurePlayer on the first successful playRow.
 * storeSettings writes the fields back into the same config the dialog was given.
 */
#include "ui/tools/recordingsdialog.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QUrl>

#ifdef ZUNDA_HAVE_QT_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#endif

#include "recordings/recordinglist.h"
#include "recordings/wavefile.h"
#include "ui/common/dialogs.h"
#include "ui_recordingsdialog.h"

namespace zunda::ui {

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// Converts milliseconds to minutes and zero-padded seconds, so 65000 gives "1:05". Minutes are
// never wrapped into hours, so 3725000 gives "62:05".
QString clock(qint64 ms) {
  const qint64 s = ms / 1000;
  return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

RecordingsDialog::RecordingsDialog(std::vector<TPhoneX> records, std::vector<std::size_t> positions, TConfig& config,
                                   ListingPriceFn listingPrice, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::RecordingsDialog>()),
      records_(std::move(records)),
      positions_(std::move(positions)),
      config_(config),
      listingPrice_(std::move(listingPrice)) {
  ui_->setupUi(this);
  // The call lines are padded into columns: a fixed-pitch font keeps them aligned.
  ui_->lvCalls->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ui_->lvCalls->setColumnWidth(0, 560);
  ui_->splitter->setStretchFactor(0, 3);
  ui_->splitter->setStretchFactor(1, 1);
  ui_->lvFiles->setColumnWidth(0, 420);
  ui_->eLine->setText(qs(config_.wiWavesLookForSx));
  ui_->eTolerance->setText(QString::number(config_.wiDispersion));
  ui_->cbPrehravat->setChecked(config_.wiWavesPlaying);
  // The playback controls stay disabled until playRow starts a recording.
  ui_->btnStopWav->setEnabled(false);
  ui_->btnPause->setEnabled(false);
  ui_->sPosition->setEnabled(false);

  connect(ui_->eFolder, &QLineEdit::returnPressed, this, &RecordingsDialog::buildLists);
  connect(ui_->btnFolder, &QPushButton::clicked, this, [this] {
    const QString chosen =
        chooseFile(this, {FileDialogRequest::Mode::Folder, QStringLiteral("Adresář, kde se nachází nahrávky"),
                          ui_->eFolder->text(), QString()});
    // A cancelled choice returns an empty string and leaves the folder unchanged.
    if (!chosen.isEmpty()) setFolder(chosen);
  });
  connect(ui_->lvCalls, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { playRow(ui_->lvCalls->indexOfTopLevelItem(item)); });
  connect(ui_->btnPlay, &QPushButton::clicked, this, [this] {
    if (QTreeWidgetItem* item = ui_->lvCalls->currentItem()) playRow(ui_->lvCalls->indexOfTopLevelItem(item));
  });
  connect(ui_->btnStopWav, &QPushButton::clicked, this, &RecordingsDialog::stopWave);
  connect(ui_->btnShowCall, &QPushButton::clicked, this, [this] {
    const int row = ui_->lvCalls->indexOfTopLevelItem(ui_->lvCalls->currentItem());
    // indexOfTopLevelItem gives -1 when there is no current item, and then nothing is chosen. A
    // valid row maps to a store position, not to an index into records_.
    if (row < 0 || static_cast<std::size_t>(row) >= linePositions_.size()) return;
    callToShow_ = linePositions_[static_cast<std::size_t>(row)];
    accept();
  });
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::accept);
#ifdef ZUNDA_HAVE_QT_MULTIMEDIA
  connect(ui_->btnPause, &QPushButton::clicked, this, [this] {
    if (!player_) return;
    if (player_->playbackState() == QMediaPlayer::PlayingState)
      player_->pause();
    else
      player_->play();
  });
  // The slider's range is the duration in milliseconds (set in showPosition), so its value goes
  // straight to setPosition.
  connect(ui_->sPosition, &QSlider::sliderMoved, this, [this](int ms) {
    if (player_) player_->setPosition(ms);
  });
#endif

  // If the stored folder no longer exists, both lists stay empty until the user picks a folder.
  if (!config_.wiWavesPath.empty() && std::filesystem::is_directory(config_.wiWavesPath))
    setFolder(qs(config_.wiWavesPath));
}

RecordingsDialog::~RecordingsDialog() {
  // Stops playback while the player, a child of the dialog, still exists.
  stopWave();
}

std::filesystem::path RecordingsDialog::folder() const {
  return std::filesystem::path(ui_->eFolder->text().trimmed().toStdString());
}

void RecordingsDialog::setFolder(const QString& folder) {
  ui_->eFolder->setText(folder);
  buildLists();
}

void RecordingsDialog::buildLists() {
  const std::filesystem::path dir = folder();
  const std::vector<RecordingEntry> recordings = listRecordings(dir);
  ui_->lvFiles->clear();
  for (const RecordingEntry& e : recordings) {
    // An empty fault means the file read as a valid wave. Damaged files are still listed, with
    // their fault shown in red.
    const std::string fault = waveFault(readWaveInfo(dir / e.fileName));
    auto* item = new QTreeWidgetItem({qs(e.text()), fault.empty() ? QStringLiteral("v pořádku") : qs(fault)});
    if (!fault.empty()) item->setForeground(1, QColor(0xb0, 0x20, 0x20));
    ui_->lvFiles->addTopLevelItem(item);
  }
  const std::string line = ui_->eLine->text().trimmed().toStdString();
  // The tolerance field is passed as raw text, so parsing it is left to matchRecordings.
  lines_ = matchRecordings(records_, line, recordings, ui_->eTolerance->text().toStdString(), listingPrice_);
  // The rows follow the records of the line in their order; each keeps its store position.
  linePositions_.clear();
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i].line() == line) linePositions_.push_back(i < positions_.size() ? positions_[i] : i);
  ui_->lvCalls->clear();
  for (const CallLine& l : lines_)
    ui_->lvCalls->addTopLevelItem(new QTreeWidgetItem({qs(l.call), l.recording ? qs(l.recording->text()) : QString()}));
}

// Returns true once a player exists. With no audio output it reports this and returns false
// without creating a player, so the next call checks again.
bool RecordingsDialog::ensurePlayer() {
#ifdef ZUNDA_HAVE_QT_MULTIMEDIA
  if (player_) return true;
  if (QMediaDevices::audioOutputs().isEmpty()) {
    ui_->lblPlayer->setText(QStringLiteral("Zvukové zařízení není k dispozici: nahrávky nelze přehrát."));
    return false;
  }
  player_ = new QMediaPlayer(this);
  audio_ = new QAudioOutput(this);
  player_->setAudioOutput(audio_);
  // Both signals feed showPosition, because the slider maximum needs the duration and its value
  // needs the position.
  connect(player_, &QMediaPlayer::positionChanged, this, &RecordingsDialog::showPosition);
  connect(player_, &QMediaPlayer::durationChanged, this, &RecordingsDialog::showPosition);
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
    ui_->lblPlayer->setText(QStringLiteral("Nahrávku nelze přehrát: ") + text);
  });
  connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
    ui_->btnPause->setText(state == QMediaPlayer::PlayingState ? QStringLiteral("Pauza")
                                                               : QStringLiteral("Pokračovat"));
    // A stopped player, whether it reached the end or stopWave was called, disables Stop and
    // Pause; the position slider stays enabled.
    if (state == QMediaPlayer::StoppedState) {
      ui_->btnStopWav->setEnabled(false);
      ui_->btnPause->setEnabled(false);
    }
  });
  return true;
#else
  ui_->lblPlayer->setText(
      QStringLiteral("Tento program byl sestaven bez knihovny Qt Multimedia: nahrávky nelze přehrát."));
  return false;
#endif
}

// The checks run in order: playing switched on, row in range, a matched recording, then a playable
// file. Every failure except the first writes its reason to the status line. requested_ is set
// before ensurePlayer, so requested() names the file even when no sound device exists.
bool RecordingsDialog::playRow(int row) {
  if (!ui_->cbPrehravat->isChecked()) return false;
  if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) return false;
  const CallLine& line = lines_[static_cast<std::size_t>(row)];
  if (!line.recording) {
    ui_->lblPlayer->setText(QStringLiteral("K hovoru nepatří žádná nahrávka."));
    return false;
  }
  auto file = playableRecording(folder(), *line.recording);
  if (!file) {
    ui_->lblPlayer->setText(QStringLiteral("Nahrávku nelze přehrát: ") + qs(line.recording->fileName));
    return false;
  }
  requested_ = *file;
  if (!ensurePlayer()) return false;
#ifdef ZUNDA_HAVE_QT_MULTIMEDIA
  player_->setSource(QUrl::fromLocalFile(QString::fromStdString(file->string())));
  player_->play();
  ui_->lblPlayer->setText(QStringLiteral("Přehrává se ") + qs(line.recording->fileName));
  ui_->btnStopWav->setEnabled(true);
  ui_->btnPause->setEnabled(true);
  ui_->sPosition->setEnabled(true);
#endif
  return true;
}

void RecordingsDialog::stopWave() {
#ifdef ZUNDA_HAVE_QT_MULTIMEDIA
  if (player_) player_->stop();
#endif
  ui_->btnStopWav->setEnabled(false);
  ui_->btnPause->setEnabled(false);
}

void RecordingsDialog::showPosition() {
#ifdef ZUNDA_HAVE_QT_MULTIMEDIA
  if (!player_) return;
  ui_->sPosition->setMaximum(static_cast<int>(player_->duration()));
  // The value is not overwritten while the user drags the slider, so the thumb does not jump back
  // under the mouse.
  if (!ui_->sPosition->isSliderDown()) ui_->sPosition->setValue(static_cast<int>(player_->position()));
  ui_->lblPosition->setText(clock(player_->position()) + QStringLiteral(" / ") + clock(player_->duration()));
#endif
}

QString RecordingsDialog::playerStatus() const {
  return ui_->lblPlayer->text();
}

// The playing flag, tolerance and line go through storeBrowserSettings, while the trimmed folder
// is written directly.
void RecordingsDialog::storeSettings() {
  storeBrowserSettings(config_, ui_->cbPrehravat->isChecked(), ui_->eTolerance->text().toStdString(),
                       ui_->eLine->text().trimmed().toStdString());
  config_.wiWavesPath = ui_->eFolder->text().trimmed().toStdString();
}

}  // namespace zunda::ui
