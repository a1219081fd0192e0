#include "ui/shell/soundplayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/embedded.h"

#ifdef ZUNDA_HAVE_QT_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace zunda::ui {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}
SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::hasAudioDevice() const {
#ifdef ZUNDA_HAVE_QT_MULTIMEDIA
  if (qEnvironmentVariableIsSet("ZUNDA_NO_SOUND")) return false;
  return !QMediaDevices::defaultAudioOutput().isNull();
#else
  return false;
#endif
}

QString SoundPlayer::extract(const QString& resourceName) {
  // QSoundEffect plays files; the waves are compiled in, so each is written once to a private
  // temporary folder.
  if (!dir_) dir_ = std::make_unique<QTemporaryDir>();
  if (!dir_->isValid()) return {};
  QString path = dir_->filePath(resourceName.toLower() + QStringLiteral(".wav"));
  if (QFile::exists(path)) return path;
  auto bytes = zunda::data::find(waveFile(resourceName.toStdString()));
  if (!bytes) return {};
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(bytes->data(), static_cast<qint64>(bytes->size()));
  return path;
}

void SoundPlayer::PlayWave(const QString& resourceName) {
  if (!allowed_) return;
  requested_ << resourceName;
  if (!hasAudioDevice()) return;
#ifdef ZUNDA_HAVE_QT_MULTIMEDIA
  if (current_ && current_->isPlaying()) return;  // a sound that plays is not interrupted
  QString path = extract(resourceName);
  if (path.isEmpty()) return;
  if (current_) current_->deleteLater();
  current_ = new QSoundEffect(this);
  current_->setSource(QUrl::fromLocalFile(path));
  current_->setVolume(0.8f);
  current_->play();
#endif
}

}  // namespace zunda::ui
