#pragma once
// Realistic sample output of every exchange type, made from its definition: extensions and outside
// lines from its ranges, Czech numbers of every kind (mobile, fixed, free and premium services,
// international, short codes), dates, times, durations and impulses laid out by the mask, in the
// exchange's own file form (the report, tab-separated or comma-separated export, or the binary
// records the converters read). Deterministic from a seed. Alongside the file comes what decoding
// it must give, as the tab-separated rows of decodedTsvRow: the oracle of the sample tests and the
// input of demonstrations and benchmarks.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/exchangedefinition.h"

namespace zunda {

struct SampleOptions {
  int calls = 40;
  std::uint32_t seed = 1;
  int year = 2024;  // dates fall in this year; masks without a year are read in the current year
};

struct SampleOutput {
  std::string fileName;               // "<KEY>.zu", or the export's own extension
  std::string bytes;                  // the file as the exchange or its export writes it
  std::vector<std::string> expected;  // header and one row per line that decoding reads
};

SampleOutput generateSamples(const ExchangeDefinition& definition, const SampleOptions& options);

// Just the call lines of a type as the decoder reads them (no conversion), for benchmarks.
std::vector<std::string> sampleLines(const ExchangeDefinition& definition, const SampleOptions& options);

// The WELL5 layout, which has no built-in definition: the lines its converter writes.
ExchangeDefinition well5Definition();

}  // namespace zunda
