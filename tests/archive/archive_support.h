#pragma once
// Helpers of the archive tests: sample data and running the real zip programs.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "test_support.h"

namespace zunda::test {

// Text of words from a small vocabulary: compresses well and fills the Shrink table many times.
inline std::string sampleText(std::size_t size, unsigned seed = 1) {
  static const char* words[] = {"hovor", "pobočka", "linka", "Praha", "Brno", "00:02:15", "23/04/2002",
                                "0224230030", "účet", "cena", "Kč", "místní", "meziměstský", "\r\n"};
  std::mt19937 rng(seed);
  std::string out;
  out.reserve(size + 32);
  while (out.size() < size) {
    out += words[rng() % (sizeof words / sizeof *words)];
    out += ' ';
    if (rng() % 7 == 0) out += std::to_string(rng() % 100000);
  }
  out.resize(size);
  return out;
}

inline std::string randomBytes(std::size_t size, unsigned seed = 2) {
  std::mt19937 rng(seed);
  std::string out(size, '\0');
  for (auto& c : out) c = static_cast<char>(rng());
  return out;
}

struct CommandResult {
  int exitCode = -1;
  std::string output;
};

// Runs a shell command line (the tests build it from their own temporary paths) and collects
// standard output and error.
inline CommandResult runCommand(const std::string& command) {
  CommandResult r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace zunda::test
