#include "shell/startupdispatch.h"

#include "base/config.h"
#include "base/programfiles.h"
#include "core/strutil.h"

namespace zunda {

StartupActions startupDispatch(const std::vector<std::string>& files, bool openAtStart, bool firstRunAfterInstall,
                               std::uint32_t optParameters,
                               const std::function<bool(const std::filesystem::path&)>& exists) {
  StartupActions a;
  auto postIt = [&](int n) {
    a.posts.push_back(n);
    a.actionPending = true;
  };
  if (!files.empty()) {
    std::filesystem::path file = files.front();
    std::error_code ec;
    bool there = exists ? exists(file) : std::filesystem::is_regular_file(file, ec);
    if (!there) return a;
    std::string ext = file.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    ext = lowerAscii(ext);
    if (ProgramFiles::IsRawDataKind(ext)) {
      a.fileToOpen = file.string();
      if (openAtStart) postIt(post::OpenFile);
    } else if (ext == "dt") {
      postIt(post::ListsEditor);
    } else if (ext == "zff") {
      postIt(post::CustomerFile);
    } else if (ext == "zfk") {
      postIt(post::InvoiceFile);
    } else if (ext == "zaf") {
      postIt(post::AddressFile);
    }
    return a;
  }
  if (firstRunAfterInstall) postIt(post::ChangeList);
  else if (optParameters & opt::ShowTip) postIt(post::Tips);
  return a;
}

}  // namespace zunda
