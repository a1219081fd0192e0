#pragma once
// The information window ("Informace Zundau") and the about box ("O programu").
#include <QDialog>
#include <string>

#include "base/config.h"
#include "shell/versioninfo.h"

namespace zunda::ui {

class LogoAnimation;

class InfoWindow : public QDialog {
  Q_OBJECT
 public:
  // `place` is the place name of the own number; `workFolder` the current work folder.
  InfoWindow(const TConfig& config, const std::string& place, const TCompileInfo& compile,
             const std::string& workFolder, QWidget* parent = nullptr);
  LogoAnimation* animation() const { return animation_; }

 private:
  LogoAnimation* animation_ = nullptr;
};

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(const TCompileInfo& compile, QWidget* parent = nullptr);
};

}  // namespace zunda::ui
