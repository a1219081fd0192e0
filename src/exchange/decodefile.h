#pragma once
// Decoding a whole input file with the installed definition, as the loader reads it but without
// pricing or storing: conversion by exchange type, text lines or raw framing, the exact-length
// rule, the incoming test. Used by the command-line tool, the sample tests and the benchmark.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"
#include "base/configdata.h"
#include "exchange/converters.h"
#include "exchange/linedecoder.h"

namespace zunda {

namespace fs = std::filesystem;

struct DecodedLine {
  std::int64_t number = 0;  // 1-based
  std::string_view line;    // the bytes read; valid during the callback
  bool ok = false;
  bool incoming = false;
  TPhoneX record;
};

struct DecodeFileResult {
  std::int64_t lines = 0;
  std::int64_t good = 0;
  bool converted = false;     // a converter's output was read
  std::string conversionError;  // a converter failed and the file was read as it is
};

// Decodes every line of `input`. A converter's ".ZU$" output is removed afterwards; the Bosch
// converter's index goes to `indexFile` (nowhere when empty: it is then written beside the input).
DecodeFileResult decodeFile(const fs::path& input, TConfig& config, LineDecoder& decoder, const fs::path& indexFile,
                            const std::function<void(const DecodedLine&)>& each, const ProgressEvents& events = {});

// Brings a configuration record that was read (ReadConfig, or LoadConfigData) to what the engine
// has after its start with an installed definition: the definition read back
// (CheckExchangeDefinition) and, on the first start after an installation (syFirstTime 255), the
// exchange-type defaults and the mask flags. False when the definition is not usable.
bool applyFirstStart(const ConfigData& data, TConfig& config);

// The tab-separated form of decoded lines: a header and one row per line with the columns
// line ok ext outline number impulses duration date time mark client; dates YYYY-MM-DD and times
// HH:MM:SS, empty when unset; a line that did not decode has only its number and ok = 0.
std::string decodedTsvHeader();
std::string decodedTsvRow(std::int64_t number, bool ok, const TPhoneX& record);

}  // namespace zunda
