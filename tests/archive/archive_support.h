#pragma once
// Sample data of the archive tests.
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

}  // namespace zunda::test
