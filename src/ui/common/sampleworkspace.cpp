#include "ui/common/sampleworkspace.h"

#include "base/configdata.h"
#include "core/error.h"
#include "core/safefile.h"
#include "exchange/exchangetable.h"
#include "exchange/installation.h"
#include "exchange/sampleoutput.h"
#include "tariffs/holidays.h"

namespace zunda::ui {

namespace {

// Names and groups of a small hotel, by extension number.
struct SampleExtension {
  const char* key;
  const char* group;
  const char* name;
};
const SampleExtension kNames[] = {
    {"21", "Recepce", "Recepce - přepážka"},
    {"22", "Recepce", "Recepce - zázemí"},
    {"23", "Vedení", "Ředitelka Jiřina Šťastná"},
    {"24", "Vedení", "Účtárna"},
    {"25", "Kuchyně & bar", "Kuchyně"},
    {"26", "Kuchyně & bar", "Bar U Zlaté štiky"},
    {"27", "Údržba", "Údržba a sklad"},
    {"28", "Údržba", "Dílna"},
    {"31", "Pokoje", "Pokoj 101"},
    {"32", "Pokoje", "Pokoj 102"},
    {"33", "Pokoje", "Pokoj 103"},
    {"34", "Pokoje", "Pokoj 104"},
    {"35", "Pokoje", "Pokoj 201 - apartmá"},
    {"36", "Pokoje", "Pokoj 202"},
    {"37", "Pokoje", "Pokoj 203"},
    {"38", "Konference", "Salonek"},
};

}  // namespace

SampleWorkspace::SampleWorkspace(int calls, std::uint32_t seed, const std::string& typeKey) : typeKey_(typeKey) {
  if (!dir_.isValid()) throw Error("cannot create a temporary folder");
  ProgramFilesOptions o;
  o.executablePath = (folder() / "zunda").string();
  o.workFolder = folder().string() + "/";
  o.baseName = "Zunda";
  files_ = std::make_unique<ProgramFiles>(o);
  std::error_code ec;
  fs::create_directories(folder() / "DATA", ec);
  fs::create_directories(folder() / "BCKP", ec);

  const BuiltinExchange* b = findBuiltinExchange(typeKey);
  if (!b) throw Error("unknown exchange type " + typeKey);
  InstallRequest request;
  request.definition = ExchangeDefinition::fromBuiltin(*b);
  request.operation = 'P';
  request.digital = true;
  InstallSources sources;
  RebuildHolidays(sources.holidays);
  const fs::path dt = files_->FileOfKind("dt");
  InstallExchange(dt, request, sources);

  // Names and groups for the extensions the hotel uses.
  ConfigData data;
  TConfig config;
  data.LoadConfigData(dt, config);
  for (auto& line : data.INT) {
    ExtensionEntry e = parseExtensionLine(line);
    for (const auto& n : kNames)
      if (e.extension == n.key) line = formatExtensionLine({e.extension, n.group, n.name});
  }
  // The settings stay those of a fresh installation: the first start derives them from the mask.
  config.syFirstTime = 255;
  std::string error;
  if (!data.SaveAllDat(dt, config, error)) throw Error(error);

  SampleOptions so;
  so.calls = calls;
  so.seed = seed;
  writeFileAtomic(dataFile(), generateSamples(request.definition, so).bytes);
}

fs::path SampleWorkspace::writeSample(const std::string& name, int calls, std::uint32_t seed) const {
  const BuiltinExchange* b = findBuiltinExchange(typeKey_);
  SampleOptions so;
  so.calls = calls;
  so.seed = seed;
  const fs::path file = folder() / name;
  writeFileAtomic(file, generateSamples(ExchangeDefinition::fromBuiltin(*b), so).bytes);
  return file;
}

}  // namespace zunda::ui
