/*
 * Runs the engine's start and finish sequences, re-prices and replays stored call records, and
 * wires the maintenance operations to the host's events. InternalExchangeInit fills config_ and
 * data_, builds the user lists and recovers an interrupted load before anything reads the working
 * file; InternalExchangeDone saves that state and then clears it. Reprice is shared by ReadStored,
 * which works on copies in memory, and RepriceStored, which rewrites the working file under the
 * load lock. Every host callback is checked before it is called, so an unattached event does
 * nothing or keeps its preset answer.
 */
#include "engine/tarificator.h"

#include <sys/stat.h>

#include "base/workingfile.h"
#include "core/strutil.h"
#include "engine/inputintake.h"
#include "engine/loadjournal.h"
#include "engine/loadsteps.h"
#include "engine/storedcalls.h"
#include "engine/tarificatormobile.h"
#include "exchange/exchangedefaults.h"
#include "exchange/exchangedefinition.h"
#include "exchange/linedecoder.h"
#include "tariffs/holidays.h"
#include "tariffs/pricing.h"

namespace zunda {

// classifier_ is declared after config_, tables_ and lists_, so the objects it is handed are
// constructed first; keep that member order.
TTarificator::TTarificator(ProgramFiles& files, const TzuDM2002& tables)
    : files_(files), tables_(tables), classifier_(config_, tables_, lists_), mobile_(std::make_unique<MobileSide>()) {
  StatisticsSet.reset();
}

TTarificator::~TTarificator() = default;

void TTarificator::log(std::string_view message, std::string_view operation) const {
  if (OnLog) OnLog(nowDateTime(), std::string(message), std::string(operation));
}

void TTarificator::progressSet(std::int64_t max, bool visible, TColor color, std::string_view text,
                               std::int64_t position) const {
  // The engine's own indicators always start at 0; the maintenance events below pass their own
  // minimum through.
  if (OnProgressSet) OnProgressSet(0, max, visible, color, std::string(text), position);
}

void TTarificator::closeProgress() const { progressSet(100, false, progress::kClosedColor, "", 0); }

// ---- Start and finish.

bool TTarificator::InternalExchangeInit() {
  // 1. Log-on: the host may choose the start parameters and the work configuration.
  std::string path = files_.HomeFolder().string();
  if (OnLogOn) {
    bool logged = true;
    OnLogOn(path, logged);
    if (!logged) return false;
  }
  // 2. The work folder and, when none exists there, the installation of an exchange.
  path = files_.HomeFolder().string();
  if (OnDefineExchange) {
    bool defined = true;
    OnDefineExchange(path, defined);
    if (!defined) return false;
  }

  // 3. The data side.
  FilenameConfig = files_.FileOfKind("dt").string();
  data_.clear();
  config_ = TConfig{};
  // 255 marks "not yet started": if the loaded data leaves it at 255, the first-start branch below
  // runs once and sets 254.
  config_.syFirstTime = 255;
  ConfigData::LoadResult loaded;
  try {
    loaded = data_.LoadConfigData(FilenameConfig, config_, files_.executablePath());
    // If reading throws, configLoaded_ stays false, so the holidays are not rebuilt from lists
    // that were never read.
    configLoaded_ = loaded.found;
  } catch (const std::exception&) {
    // A file that cannot be read leaves the lists empty; the definition check below then finds the
    // exchange unusable, so the finish will not overwrite the file.
    configLoaded_ = false;
  }
  if (configLoaded_) RebuildHolidays(data_.SV);

  // A zero separator code falls back: fiDateChar '/' gives "dd/mm/yyyy", while 0 gives
  // "dd.mm.yyyy".
  auto sep = [](std::uint8_t code, char fallback) { return std::string(1, code ? static_cast<char>(code) : fallback); };
  dateMask_ = "dd" + sep(config_.fiDateChar, '.') + "mm" + sep(config_.fiDateChar, '.') + "yyyy";
  timeMask_ = "hh" + sep(config_.fiTimeChar, ':') + "mm" + sep(config_.fiTimeChar, ':') + "ss";

  ++config_.syRunCount;
  runStart_ = {today(), timeOfDayNow()};

  // Decided before the first-start defaults are applied; the finish saves only when this is true.
  definitionUsable_ = CheckExchangeDefinition(data_, config_);

  bool existedAtFirstStart = false;
  if (config_.syFirstTime == 255) {
    config_.syFirstTime = 254;
    existedAtFirstStart = loaded.found;
    // Code 5 means no installation was made, so the preferred tariff is left as it is.
    if (InstalledOperationKind != 5) config_.fiPreferencesTariff = InstalledOperationKind;
    ApplyExchangeDefaults(config_);
    applyMaskFlags(config_, data_.DEF.empty() ? std::string() : lowerAscii(data_.DEF[0]));
  }
  applyPostReadCorrections(config_);

  // The mobile table is loaded before rebuildLists, because rebuildLists attaches it to the
  // classifier.
  mobile_->load(files_.FileOfKind("mob"));
  if (existedAtFirstStart) mobile_->applyDefaultTraffic(config_, data_.EXT);

  rebuildLists();
  // A load that was interrupted is completed or rolled back before anything reads the working file.
  if (auto recovered = recoverInterruptedLoad(workingFile())) reportRecovery(*recovered);
  // Only reports a torn tail; nothing is cut here.
  checkWorkingFileTail();

  // 4.-6. The host's own start-up checks and the login.
  bool goNext = true;
  if (OnInit) OnInit(goNext);
  // OnPassword is asked only when OnInit left goNext true.
  if (goNext && OnPassword) OnPassword(goNext);
  return goNext;
}

void TTarificator::InternalExchangeDone(bool GoNext) {
  bool verdict = GoNext;
  // OnFine may overrule the caller's verdict.
  if (OnFine) OnFine(verdict);
  if (verdict && definitionUsable_ && !FilenameConfig.empty()) {
    if (config_.comCanOpen) {
      // The serial-port line of [DEF] follows the port settings of this run.
      auto ch = [](std::uint8_t c) { return c ? std::string(1, static_cast<char>(c)) : std::string(); };
      // For example port 1, 9600 baud, parity 'N', 8 bits and stop bits '1' give "1,9600,N,8,1"; a
      // zero parity gives an empty field, "1,9600,,8,1".
      std::string port = std::to_string(config_.comPortNo) + "," + std::to_string(config_.comBaudRate) + "," +
                         ch(config_.comParity) + "," + std::to_string(config_.comByteSize) + "," +
                         ch(config_.comStopBits);
      // Makes sure DEF[1] exists; a missing DEF[0] becomes an empty string.
      if (data_.DEF.size() < 2) data_.DEF.resize(2);
      data_.DEF[1] = port;
    }
    SaveAllDat();
    std::string error;
    // On failure the mobile saver's own text is logged, or else the template with the mobile
    // file's name put in place of %s.
    if (!mobile_->saveIfChanged(error))
      log(error.empty() ? replaceAll(std::string(enginelog::MobilesFailed), "%s", files_.FileOfKind("mob").string())
                        : error,
          enginelog::MobilesOperation);
  } else {
    log(enginelog::NotSaved, enginelog::DoneOperation);
  }
  // Cleared whether or not anything was saved.
  badRecords_.clear();
  data_.clear();
}

bool TTarificator::SaveAllDat() {
  std::string error;
  try {
    // A false return or an exception both end in one log line; when there is no text, the bare
    // SaveFailed prefix plus the file name is used.
    if (data_.SaveAllDat(FilenameConfig, config_, error)) return true;
  } catch (const std::exception& e) {
    error = std::string(enginelog::SaveFailed) + FilenameConfig + " (" + e.what() + ")";
  }
  if (error.empty()) error = std::string(enginelog::SaveFailed) + FilenameConfig;
  log(error, enginelog::SaveOperation);
  return false;
}

void TTarificator::rebuildLists() {
  lists_.rebuild(data_);
  mobile_->attach(classifier_, data_);
}

void TTarificator::reportRecovery(const IntakeResult& r) {
  std::string text;
  // A recovery problem takes precedence over the completed or rolled-back text.
  if (!r.problem.empty())
    text = std::string(enginelog::LoadUnfinished) + r.input.string() + " (" + r.problem + ")";
  else
    text = std::string(r.loaded ? enginelog::LoadCompleted : enginelog::LoadRolledBack) + r.input.string();
  log(text, enginelog::LoadOperation);
  if (OnLoadRecovered) OnLoadRecovered(r);
}

void TTarificator::checkWorkingFileTail() {
  fs::path tf = workingFile();
  struct stat st {};
  // A missing or unreadable working file is skipped without a message.
  if (::stat(tf.c_str(), &st) != 0) return;
  auto size = static_cast<std::uint64_t>(st.st_size);
  // Were kSize 64, a 200-byte file would give torn 8 and whole 3.
  std::uint64_t torn = size % TPhoneX::kSize;
  if (torn == 0) return;
  auto whole = static_cast<std::int64_t>(size / TPhoneX::kSize);
  log(std::string(enginelog::TornTail) + tf.string() + " (" + std::to_string(torn) + " B)", enginelog::LoadOperation);
  if (OnTornTail) OnTornTail(tf.string(), torn, whole);
}

// ---- Own place.

bool TTarificator::setClientPlace(std::string_view number) {
  // ClientPlace changes only when the number is accepted, and then copies syCallerNumber.
  if (!zunda::setClientPlace(config_, tables_, number)) return false;
  clientPlace_ = config_.syCallerNumber;
  return true;
}

// ---- Records.

bool TTarificator::ClassifyRecord(TPhoneX& Data) { return classifier_.ClassifyRecord(Data); }

bool TTarificator::renewSecondText(TPhoneX& data) const {
  unsigned char before[TPhoneX::sSecondText];
  // The second text's bytes are kept so the renewal can be compared byte for byte.
  std::memcpy(before, data.data() + TPhoneX::oSecondText, sizeof before);
  applyNumberName(data, config_, lists_);
  return std::memcmp(before, data.data() + TPhoneX::oSecondText, sizeof before) != 0;
}

bool TTarificator::Reprice(bool Force, TPhoneX& Data) {
  const int kind = Data.kind();
  if (Force) {
    // Forced: incoming calls only get their second text renewed; every other kind is classified
    // again and counts as changed even if no byte differs.
    if (kind == TPhoneX::kKindIncoming) return renewSecondText(Data);
    ClassifyRecord(Data);
    return true;
  }
  // Unforced: kinds 0, 1 and 8 through 17, or a record marked for reclassification, are classified
  // again; kind 5, for example, only gets its second text renewed.
  bool again = kind == 0 || kind == 1 || (kind >= 8 && kind <= 17) || Data.status() == TPhoneX::kStatusReclassify;
  if (again) {
    ClassifyRecord(Data);
    return true;
  }
  return renewSecondText(Data);
}

std::int64_t TTarificator::ReadStored(const std::function<void(const TPhoneX&)>& visit, StoredForm form,
                                      const fs::path& file) {
  // Read once for the whole pass, so every record is re-priced under the same setting.
  const bool force = config_.syForceActualization;
  return readStoredCalls(file.empty() ? workingFile() : file, [&](const TPhoneX& r) {
    if (form == StoredForm::AsStored) {
      visit(r);
      return;
    }
    // Repriced hands a copy, so the stored record itself is never changed.
    TPhoneX copy = r;
    Reprice(force, copy);
    visit(copy);
  });
}

std::vector<TPhoneX> TTarificator::StoredRecords(StoredForm form, const fs::path& file) {
  std::vector<TPhoneX> records;
  ReadStored([&records](const TPhoneX& r) { records.push_back(r); }, form, file);
  return records;
}

TTarificator::RepriceResult TTarificator::RepriceStored(bool Force) {
  RepriceResult result;
  const fs::path tf = workingFile();
  // Under the load lock, so that no load appends while the file is rewritten.
  std::optional<LoadLock> lock = LoadLock::tryAcquire(tf);
  // Another holder of the lock means a load is appending, so nothing is read or written.
  if (!lock) throw Error("Pracovní soubor " + tf.string() + " právě načítá jiný program.");
  // An interrupted earlier load is finished or rolled back before the records are read.
  if (auto earlier = loadsteps::recoverLocked(tf)) reportRecovery(*earlier);
  std::vector<TPhoneX> records;
  std::uint64_t torn = 0;
  // Deleted and archived records are kept in records so the rewrite preserves them, but only live
  // ones are counted. A change counts only when Reprice reports one and the bytes really differ. A
  // torn tail alone also triggers the rewrite, which drops the cut bytes. If visitWorkingFile
  // returns false, the counts so far are returned and nothing is written.
  if (!visitWorkingFile(
          tf,
          [&](std::int64_t, const TPhoneX& r) {
            records.push_back(r);
            const std::uint8_t status = r.status();
            if (status == TPhoneX::kStatusDeleted || status == TPhoneX::kStatusArchived) return;
            ++result.records;
            // back() is the record just pushed, so the copy is re-priced where it sits in the
            // vector.
            TPhoneX& copy = records.back();
            if (Reprice(Force, copy) && !(copy == r)) ++result.changed;
          },
          &torn))
    return result;
  // Written beside the file and renamed over it: the old records stay whole until the new are.
  if (result.changed > 0 || torn > 0) writeWorkingFile(tf, records);
  return result;
}

bool TTarificator::Evaluate(TPhoneX& Data) {
  bool passed = SelectionTest ? SelectionTest(Data) : true;
  if (passed && OnEvaluate) OnEvaluate(Data);
  // OnValidate may change passed by reference; OnAccept or OnRefuse and the return value follow
  // the changed value.
  if (OnValidate) OnValidate(Data, passed);
  if (passed) {
    if (OnAccept) OnAccept(Data);
  } else if (OnRefuse) {
    OnRefuse(Data);
  }
  return passed;
}

void TTarificator::EraseTypeFile() {
  if (!EraseTFData) return;
  std::error_code ec;
  // A removal error is dropped through ec.
  fs::remove(workingFile(), ec);
}

std::unique_ptr<LineDecoder> TTarificator::makeDecoder() {
  // A new decoder for each call, keyed by the lowercased DEF[0], or by an empty name when DEF is
  // empty.
  auto decoder = std::make_unique<LineDecoder>(data_.DEF.empty() ? std::string() : lowerAscii(data_.DEF[0]),
                                               DecoderSettings::fromConfig(config_));
  // Both callbacks capture this, so the decoder must not outlive the engine.
  decoder->setCallerNameSink([this](const std::string& ext, const std::string& name) { data_.SetCallerName(ext, name); });
  decoder->setNumberNameLookup([this](std::string_view number) {
    // A number with no name in the list yields an empty string; the UserListPrefixes bit chooses
    // how the list matches numbers.
    return lists_.numbers().name(number, (config_.optParameters & opt::UserListPrefixes) != 0).value_or("");
  });
  return decoder;
}

// ---- Maintenance.

MaintenanceEvents TTarificator::maintenanceEvents() const {
  MaintenanceEvents e;
  e.progressSet = [this](std::int64_t min, std::int64_t max, bool visible, std::uint32_t color,
                         const std::string& caption, std::int64_t position) {
    if (OnProgressSet) OnProgressSet(min, max, visible, color, caption, position);
  };
  e.progress = [this](const std::string& caption, std::int64_t position) {
    if (OnProgress) OnProgress(caption, position);
  };
  e.log = [this](const std::string& message, const std::string& operation) { log(message, operation); };
  e.processed = [this]() {
    if (OnProcessed) OnProcessed();
  };
  e.message = [this](const std::string& text, MessageKind kind) {
    if (OnMessage) OnMessage(text, kind);
  };
  // An unattached question is answered "no".
  e.ask = [this](const std::string& question) { return OnQuestion ? OnQuestion(question) : false; };
  e.sound = [this](TSoundType s) {
    if (OnSound) OnSound(s);
  };
  e.cursor = [this](int c) {
    if (OnCursor) OnCursor(c);
  };
  return e;
}

bool TTarificator::TestFile(const std::string& FileName) {
  auto decoder = makeDecoder();
  // The "$$$", "bad" and "del" files are handed to the maintenance operation along with the
  // engine's decoder and bad-record store.
  MaintenanceFiles f{files_.FileOfKind("$$$"), files_.FileOfKind("bad"), files_.FileOfKind("del")};
  return zunda::TestFile(FileName, *decoder, config_.optParameters, badRecords_, f, maintenanceEvents());
}

bool TTarificator::RemoveDuplicates(const std::string& FileName) {
  auto decoder = makeDecoder();
  return zunda::RemoveDuplicates(FileName, *decoder, maintenanceEvents());
}

bool TTarificator::Pack() {
  MaintenanceFiles f{files_.FileOfKind("$$$"), files_.FileOfKind("bad"), files_.FileOfKind("del")};
  return zunda::Pack(workingFile(), f, maintenanceEvents());
}

}  // namespace zunda
