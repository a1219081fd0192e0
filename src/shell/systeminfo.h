#pragma once
// TSystemInfo: facts about the machine and the account, read once when created.
// RegOwner is the account's full name (the registered owner that listings and invoices print);
// RegCompany has no place on this system and stays empty.
#include <string>

namespace zunda {

struct TSystemInfo {
  TSystemInfo();
  std::string ComputerName;  // the host name, at most 15 characters
  std::string UserName;      // the login name
  std::string OSVersion;     // kernel release and version
  std::string OSPlatform;    // the distribution's name
  std::string RegOwner;      // the account's full name, else the login name
  std::string RegCompany;
};

// The full name of a passwd GECOS field: the text before the first comma, trimmed.
std::string fullNameOfGecos(const std::string& gecos);

}  // namespace zunda
