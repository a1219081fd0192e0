#pragma once
// The core's one exception type: the host catches it at its edge and shows or logs the message.
#include <stdexcept>
#include <string>

namespace zunda {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An input or output failure on a named file.
class FileError : public Error {
 public:
  FileError(std::string path, const std::string& what) : Error(path + ": " + what), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace zunda
