#pragma once
// Plays the program's built-in waves through Qt Multimedia: asynchronously, never cutting off a
// sound that is still playing, and only while sounds are allowed (configuration loaded and the
// play-sounds bit set). Without an audio device the player stays silent.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "shell/sounds.h"

class QTemporaryDir;
class QSoundEffect;

namespace zunda::ui {

class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // Whether sounds may play (see soundsAllowed in shell/sounds.h).
  void setAllowed(bool allowed) { allowed_ = allowed; }
  bool allowed() const { return allowed_; }

  // PlayWave: the resource name, e.g. "WAVESND32".
  void PlayWave(const QString& resourceName);
  void play(TSoundType sound) { PlayWave(QString::fromUtf8(waveName(sound).data(), static_cast<int>(waveName(sound).size()))); }

  // Whether an audio output exists.
  bool hasAudioDevice() const;
  // The waves asked for while allowed, in order (also without a device): lets tests see what
  // would have sounded.
  const QStringList& requested() const { return requested_; }

 private:
  QString extract(const QString& resourceName);
  bool allowed_ = false;
  QStringList requested_;
  std::unique_ptr<QTemporaryDir> dir_;
  QSoundEffect* current_ = nullptr;
};

}  // namespace zunda::ui
