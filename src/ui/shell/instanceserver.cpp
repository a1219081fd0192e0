#include "ui/shell/instanceserver.h"

#include <unistd.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace zunda::ui {

QString runtimeFolder() {
  QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!base.isEmpty() && QFileInfo(base).isDir()) return base;
  // A private folder of this user under the temporary folder; one that another user owns or that
  // others can enter is not used.
  QString dir = QDir::tempPath() + QStringLiteral("/zunda-%1").arg(::getuid());
  QByteArray path = QFile::encodeName(dir);
  ::mkdir(path.constData(), 0700);
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 0077) != 0)
    return {};
  return dir;
}

QString socketPath(const QString& name) {
  QString dir = runtimeFolder();
  return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + name;
}

bool sendMessages(const QString& socketName, const std::vector<sibling::Message>& messages, int timeoutMs) {
  QString path = socketPath(socketName);
  if (path.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(timeoutMs)) return false;
  for (const auto& m : messages) socket.write(QByteArray::fromStdString(sibling::encode(m)));
  socket.flush();
  while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
  }
  socket.disconnectFromServer();
  return true;
}

bool isListening(const QString& socketName, int timeoutMs) {
  QString path = socketPath(socketName);
  if (path.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  bool ok = socket.waitForConnected(timeoutMs);
  socket.abort();
  return ok;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {
  qRegisterMetaType<zunda::sibling::Message>();
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::onNewConnection);
}

InstanceServer::~InstanceServer() { server_.close(); }

bool InstanceServer::acquire(const QString& baseName) {
  QString dir = runtimeFolder();
  if (dir.isEmpty()) return true;  // no private folder: nothing to guard with, run anyway
  lock_ = std::make_unique<QLockFile>(dir + QLatin1Char('/') + baseName + QStringLiteral(".lock"));
  lock_->setStaleLockTime(0);  // a lock of a process that is gone is taken over
  return lock_->tryLock(100);
}

bool InstanceServer::listen(const QString& name) {
  QString path = socketPath(name);
  if (path.isEmpty()) return false;
  // Holding the lock means no other instance listens: a socket file left there is stale.
  QLocalServer::removeServer(path);
  return server_.listen(path);
}

QString InstanceServer::serverPath() const { return server_.fullServerName(); }

void InstanceServer::onNewConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    auto reader = std::make_shared<sibling::MessageReader>();
    auto drain = [this, socket, reader] {
      for (const auto& m : reader->feed(socket->readAll().toStdString())) emit messageReceived(m);
    };
    connect(socket, &QLocalSocket::readyRead, this, drain);
    connect(socket, &QLocalSocket::disconnected, this, [socket, drain] {
      drain();  // what arrived together with the hang-up
      socket->deleteLater();
    });
    if (socket->bytesAvailable() > 0) drain();
  }
}

}  // namespace zunda::ui
