#pragma once
// The program's local sockets: the running program listens under the instance message's name and
// receives the sibling's messages and a second start's hand-over there; the sibling capture
// program listens under its window class name.
//
// The sockets live in the user's runtime folder ($XDG_RUNTIME_DIR, or a private folder under the
// temporary folder, created with access for the owner only), so only the same user's programs can
// reach them. A lock file in the same folder lets only one instance run.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

#include "shell/siblingprotocol.h"

namespace zunda::ui {

// The folder of the sockets and the lock file; empty when no private folder can be had.
QString runtimeFolder();
QString socketPath(const QString& name);

// Sends messages to a listening program; false when nobody listens there.
bool sendMessages(const QString& socketName, const std::vector<sibling::Message>& messages, int timeoutMs = 500);
// Whether a program listens under the name.
bool isListening(const QString& socketName, int timeoutMs = 200);

class InstanceServer : public QObject {
  Q_OBJECT
 public:
  explicit InstanceServer(QObject* parent = nullptr);
  ~InstanceServer() override;

  // Takes the single-instance lock for the base name; false when another instance holds it.
  bool acquire(const QString& baseName);
  // Listens under the instance message's name (a stale socket of a crashed run is replaced).
  bool listen(const QString& name = QString::fromUtf8(sibling::InstanceMessage.data(),
                                                      static_cast<int>(sibling::InstanceMessage.size())));
  QString serverPath() const;

 signals:
  void messageReceived(const zunda::sibling::Message& message);

 private:
  void onNewConnection();
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};

}  // namespace zunda::ui

Q_DECLARE_METATYPE(zunda::sibling::Message)
