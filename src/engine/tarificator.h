#pragma once
// TTarificator: the engine. It starts the program's data side (configuration data file,
// configuration record, exchange definition, user lists), turns an input file of exchange output
// into decoded and priced call records appended to the working file, replays the stored records,
// and finishes by saving the configuration. It never talks to the user: every message, question,
// progress indicator, sound and log line goes to the host through one of its events.
//
// Events are plain callbacks. The sender of the original design is the engine the handler was
// attached to, so it is not passed; parameters the host may change are references. An unattached
// event behaves as its comment says (usually: nothing happens, a question keeps its preset answer).
//
// One load is a single pass (LoadFromData): every event fires on the calling thread, in input
// order; the decoding and pricing of the lines may run ahead on worker threads (LoadThreads). The
// host keeps itself alive through OnProcessed, which fires before every input line, and must not
// start a second load, nor change the settings or the lists, from inside an event.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/badrecords.h"
#include "base/config.h"
#include "base/configdata.h"
#include "base/phonex.h"
#include "base/programfiles.h"
#include "base/soundtype.h"
#include "engine/tarificatortypes.h"
#include "exchange/maintenance.h"
#include "tariffs/classifier.h"
#include "tariffs/tzudm2002.h"
#include "tariffs/userlists.h"

namespace zunda {

namespace fs = std::filesystem;

class LineDecoder;
class MobileSide;
class InputIntake;
struct IntakeResult;
struct LoadJournal;

// Colours and captions of the engine's progress indicators.
namespace progress {
inline constexpr TColor kReadingColor = 0x000080;
inline constexpr TColor kDuplicatesColor = 0x808000;
inline constexpr TColor kClosedColor = 0xFF0000;
inline constexpr TColor kInputColor = 0xFF0000;
inline constexpr std::string_view kReading = "Čtení dat";
inline constexpr std::string_view kDuplicates = "Duplicity";
}  // namespace progress

// The engine's log texts and operation names.
namespace enginelog {
inline constexpr std::string_view Loading = "Načtení dat";
inline constexpr std::string_view LoadingFor = "Načtení dat pro:";
inline constexpr std::string_view LoadOperation = "LoadFromData";
inline constexpr std::string_view SaveFailed = "Chyba při uložení dat konfigurace do souboru ";
inline constexpr std::string_view SaveOperation = "SaveAllDat";
inline constexpr std::string_view NotSaved = "Data konfigurace nebudou ukládána";
inline constexpr std::string_view DoneOperation = "InternalExchangeDone";
inline constexpr std::string_view MobilesFailed = "Chyba ukládání tabulky mobilů (%s)";
inline constexpr std::string_view MobilesOperation = "SaveMobiles";
// Not among the original texts: a working file whose last record was cut short.
inline constexpr std::string_view TornTail = "Poškozený konec pracovního souboru odříznut: ";
// Not among the original texts: a load interrupted by a kill or a power cut, found at start.
inline constexpr std::string_view LoadCompleted = "Přerušené načítání dokončeno: ";
inline constexpr std::string_view LoadRolledBack = "Přerušené načítání vráceno zpět: ";
inline constexpr std::string_view LoadUnfinished = "Přerušené načítání nelze dokončit: ";
}  // namespace enginelog

// Texts of the error rule.
namespace loadtext {
inline constexpr std::string_view BadLine = "Chybný vstupní záznam č. %d";
inline constexpr std::string_view ErrorOnLine = "Chyba na řádce ";
inline constexpr std::string_view IncomingFrom = "== PŘÍCHOZÍ z %s";
}  // namespace loadtext

// How a load ended, beyond the Boolean result of LoadFromData.
enum class LoadEnd {
  Completed,         // read to the end (or nothing to read)
  NoDefinition,      // the [DEF] list is empty: nothing was read or replayed
  AbortedByRule,     // the host answered OnAbortConfirm with true
  AbortedByError,    // an unexpected error (reading, writing the working file)
  AllLinesBad,       // every line read was undecodable: the file is not this exchange's output
};

// What the last load did, for hosts that report it (the command-line tool's summary).
struct LoadSummary {
  std::string fileName;   // as given to the load
  std::string fileRead;   // what was read (a converted ".ZU$" file, or the given one)
  bool inputExisted = false;
  bool converted = false;
  std::int64_t replayed = 0;       // stored records handed to the host (re-priced in memory, never written back)
  std::int64_t linesRead = 0;
  std::int64_t linesDone = 0;      // processed without error
  std::int64_t badLines = 0;       // undecodable
  std::int64_t stored = 0;         // new records handed to the host
  std::int64_t refused = 0;        // decoded, but refused by the classification
  std::int64_t incoming = 0;
  std::uint64_t bytesRead = 0;     // bytes of the file read that went into lines
  std::uint64_t fileSize = 0;
  std::uint64_t inputBytes = 0;    // the given file's size when it was read or converted
  std::uint64_t tornBytesCut = 0;  // a cut-short last record removed from the working file
  LoadEnd end = LoadEnd::Completed;
  std::string errorText;           // the error that ended an AbortedByError load
};

class TTarificator {
 public:
  // The engine over the program's files and the built-in tariff tables. Sets the defaults:
  // SaveToTypeFile true, EraseTFData false, LoadingMode lmFileOnly.
  explicit TTarificator(ProgramFiles& files, const TzuDM2002& tables = TzuDM2002::shared());
  ~TTarificator();
  TTarificator(const TTarificator&) = delete;
  TTarificator& operator=(const TTarificator&) = delete;

  // ---- Properties.
  TOptionsSetProp OptionsSet;
  TStatisticsSetProp StatisticsSet;
  bool SaveToTypeFile = true;
  bool EraseTFData = false;
  std::string Filename;
  std::string FilenameConfig;  // set at start to the configuration data file
  TLoadingMode LoadingMode = TLoadingMode::lmFileOnly;
  // Threads that decode and price the lines of a load: 0 = one per processor for an input of some
  // size, 1 = the calling thread alone. The lines are taken in input order whatever the number, so
  // the working file, the events and the summary are the same. LoadChunkLines lines are handed to
  // a thread at a time.
  int LoadThreads = 0;
  std::size_t LoadChunkLines = 2048;
  const std::string& ClientPlace() const { return clientPlace_; }
  // The own telephone number: a leading national trunk prefix is removed and the number, prefixed
  // again, is looked up in the built-in numbering tables. When found, syCallerNumber becomes the
  // number, syCallerUTO its area code and ClientPlace the number; otherwise nothing changes.
  // Returns whether the number was accepted.
  bool setClientPlace(std::string_view number);
  // The operation kind code of an installation made while the host answered OnDefineExchange
  // (P 1, T 0, C 3, S 4); 5 means no installation was made.
  std::uint8_t InstalledOperationKind = 5;

  // ---- Events.
  // Start, step 1: PathOfWorks comes in as the program folder. Unattached: logged on.
  std::function<void(std::string& PathOfWorks, bool& IsLogged)> OnLogOn;
  // Start, step 2: the host may choose the work folder and install an exchange. Unattached: defined.
  std::function<void(std::string& PathOfExchange, bool& IsDefined)> OnDefineExchange;
  // Start, steps 4 and 5. Unattached: go on.
  std::function<void(bool& GoNext)> OnInit;
  std::function<void(bool& GoNext)> OnPassword;
  // Finish: GoNext = save the configuration. Unattached: as the host asked.
  std::function<void(bool& GoNext)> OnFine;
  std::function<void(TDateTime When, const std::string& LogMessage, const std::string& ByOperation)> OnLog;
  // Before a load, with the file actually read (not in lmFileUpdateOnly).
  std::function<void(const std::string& Filename)> OnOpen;
  // A converted file, when syEditAfterLoadingFromexternamRoutine is set.
  std::function<void(const std::string& Filename)> OnEdit;
  // Runs the external conversion routine. Unattached: ProcessOK stays false (the input is read
  // unconverted).
  std::function<void(const std::string& ExecName, const std::string& Parameters, bool& ProcessOK)> OnRun;
  std::function<void(TSoundType PlaySoundType)> OnSound;
  std::function<void(std::int64_t ProgressMin, std::int64_t ProgressMax, bool Visible, TColor Color,
                     const std::string& StatusText, std::int64_t Progress)>
      OnProgressSet;
  std::function<void(const std::string& StatusText, std::int64_t Progress)> OnProgress;
  std::function<void()> OnProcessed;
  // Before the replay, when duplicate detection (optParameters 0x100) is on; the host may rewrite
  // the working file (markWorkingFileDuplicates). Unattached: no detection.
  std::function<void()> OnDuplicate;
  std::function<void(const TPhoneX& Data)> OnSave;
  std::function<void(const TPhoneX& Data, bool AcceptData)> OnPushData;
  // An input line failed. Unattached: the message goes to OnMessage as an error.
  std::function<void(const std::string& OwnMessage, const std::string& ExceptMessage)> OnError;
  // After repeated line failures. Unattached: the load goes on.
  std::function<void(TAbortProcess WhyAborting, bool& CanAbort)> OnAbortConfirm;
  std::function<void()> OnAbort;
  // After a load, when the statistics report (optParameters 0x400) is on; AcceptMsg false switches
  // the report off.
  std::function<void(std::int64_t CounterLine, std::int64_t DoneLine, std::int64_t SizeOfFile, bool& AcceptMsg)>
      OnReport;
  std::function<void()> OnClose;
  std::function<void()> OnDone;
  // After OnDone, at the end of every load that was not aborted: the host may move or archive the
  // input file. FileName is the name given to the load, WhatTime the load's start.
  std::function<void(const std::string& FileName, DateTimeRec WhatTime)> OnRemoveFile;
  // lmMemoryOnly: the host supplies records one by one (IsValid false at the end).
  std::function<void(TPhoneX& Data, bool& IsValid, int& Max)> OnGetItem;
  // Evaluate's last word and its outcome.
  std::function<void(TPhoneX& Value, bool& Accept)> OnValidate;
  std::function<void(const TPhoneX& Data)> OnAccept, OnRefuse, OnEvaluate, OnUnCount, OnIgnore;
  // Declared for hosts; the engine does not fire them.
  std::function<void(const TPhoneX& Data)> OnStore, OnLoad;
  std::function<void(bool& CanInterrupt)> OnInterrupt;
  std::function<void(int CursorType)> OnCursor;

  // Events of this system beyond the original design.
  // Every undecodable input line (whatever the bad-record bits say), as the exchange printed it.
  std::function<void(std::int64_t LineNumber, std::string_view Line)> OnBadLine;
  // The working file ends with a record cut short (a write that was interrupted): found at start
  // (nothing changed yet) and cut off before the next load appends; every whole record is kept.
  std::function<void(const std::string& WorkingFile, std::uint64_t TornBytes, std::int64_t WholeRecords)> OnTornTail;
  // A load that was interrupted (kill, power cut) and found at start, or before the next load:
  // completed or rolled back (inputintake.h). Also logged ("LoadFromData").
  std::function<void(const IntakeResult& Recovery)> OnLoadRecovered;
  // Messages and questions of the maintenance operations, and OnError's messages when OnError is
  // unattached. An unattached question is answered "no".
  std::function<void(const std::string& Text, MessageKind Kind)> OnMessage;
  std::function<bool(const std::string& Question)> OnQuestion;

  // ---- Operations.
  // The start sequence; false means the program must not continue.
  bool InternalExchangeInit();
  // The finish sequence: saves the configuration data file (and the mobile table when it changed)
  // when the verdict is true and the exchange definition was usable.
  void InternalExchangeDone(bool GoNext);

  // The processing pipeline. Count receives the number of records handed to the host through
  // OnSave in this load when an input file was read (0 otherwise). False when the load was aborted
  // or found no exchange definition.
  //
  // Every load of an input file is one transaction (loadjournal.h): its records are appended
  // after a journal names it, and an interrupted load is rolled back at the next start. Hosts
  // that move or archive the input load through InputIntake (inputintake.h), which takes the file
  // over for the load and moves it on within the transaction. The replay of a file mode happens
  // only when the host listens (OnSave or OnPushData attached); replayed records are re-priced in
  // memory and never written back (RepriceStored writes them).
  bool LoadFromData(const std::string& FileName, int& Count, bool ShowProgress);
  // The summary of the last load.
  const LoadSummary& lastLoad() const { return summary_; }

  // The selection test of a record the host received: SelectionTest (everything passes when it is
  // not set), OnEvaluate when it passed, then OnValidate and OnAccept or OnRefuse.
  bool Evaluate(TPhoneX& Data);
  // The host's selection filter (a working copy of the record; it may change price and name).
  std::function<bool(TPhoneX& Data)> SelectionTest;

  // Re-classification of a stored record; true when it was classified again or its second text
  // changed.
  bool Reprice(bool Force, TPhoneX& Data);

  // ---- Reading the stored calls. Nothing here writes or creates a file.
  // Every live record (neither deleted nor archived) of the working file, or of `file` when one is
  // given, in file order; AsStored hands them as they are stored, Repriced re-priced by this run's
  // settings and lists as the replay of a load does (in memory). Returns the number handed.
  // Throws FileError when the file cannot be read.
  enum class StoredForm { AsStored, Repriced };
  std::int64_t ReadStored(const std::function<void(const TPhoneX& Data)>& visit, StoredForm form = StoredForm::AsStored,
                          const fs::path& file = {});
  std::vector<TPhoneX> StoredRecords(StoredForm form = StoredForm::AsStored, const fs::path& file = {});

  // Re-prices the stored records with this run's tariffs and lists (Reprice with Force, or as the
  // settings ask without it) and writes the working file safely when any record changed.
  struct RepriceResult {
    std::int64_t records = 0;  // live records looked at
    std::int64_t changed = 0;  // records whose bytes changed
  };
  RepriceResult RepriceStored(bool Force);
  // Classification and pricing of an outgoing call (Classifier::ClassifyRecord with the engine's
  // settings and lists).
  bool ClassifyRecord(TPhoneX& Data);

  // Deletes the working file when EraseTFData is set.
  void EraseTypeFile();
  // Writes the configuration data file; a failure is logged ("SaveAllDat") and otherwise ignored.
  // Returns whether it was written.
  bool SaveAllDat();

  // The maintenance operations over the engine's decoder, lists, files and events.
  bool TestFile(const std::string& FileName);
  bool RemoveDuplicates(const std::string& FileName);
  bool Pack();

  // ---- What the engine owns.
  TConfig& config() { return config_; }
  const TConfig& config() const { return config_; }
  ConfigData& data() { return data_; }
  const ConfigData& data() const { return data_; }
  BadRecords& badRecords() { return badRecords_; }
  const UserLists& lists() const { return lists_; }
  Classifier& classifier() { return classifier_; }
  const TzuDM2002& tables() const { return tables_; }
  ProgramFiles& files() { return files_; }
  // Re-reads the user lists (and the mobile operators' tariffs) after the host changed section
  // lists or the mobile table (the lists dialog, the mobile dialogs).
  void rebuildLists();
  // The mobile-operator table of this run: loaded at start, written at the finish when changed.
  MobileSide& mobile() { return *mobile_; }
  // Whether the exchange definition read at start is usable (the finish saves only then).
  bool definitionUsable() const { return definitionUsable_; }
  // The date and time display masks built at start ("dd.mm.yyyy", "hh:mm:ss" with the separators
  // of fiDateChar and fiTimeChar).
  const std::string& dateMask() const { return dateMask_; }
  const std::string& timeMask() const { return timeMask_; }
  // The moment the start sequence ran.
  DateTimeRec runStart() const { return runStart_; }
  // The working file (file kind "tf").
  fs::path workingFile() const { return files_.FileOfKind("tf"); }
  // A decoder for the installed definition (for hosts that decode lines outside a load).
  std::unique_ptr<LineDecoder> makeDecoder();

 private:
  struct Load;
  friend struct Load;
  friend class InputIntake;

  // The intake running the current load: its journal, already written under the load lock.
  struct IntakeHook {
    LoadJournal* journal;
    fs::path journalPath;
  };
  const IntakeHook* intake_ = nullptr;
  // Logs a recovered load and fires OnLoadRecovered.
  void reportRecovery(const IntakeResult& recovery);

  void log(std::string_view message, std::string_view operation) const;
  void progressSet(std::int64_t max, bool visible, TColor color, std::string_view text, std::int64_t position) const;
  void closeProgress() const;
  MaintenanceEvents maintenanceEvents() const;
  // Renews the second text from the number list; true when it changed.
  bool renewSecondText(TPhoneX& data) const;
  void checkWorkingFileTail();

  ProgramFiles& files_;
  const TzuDM2002& tables_;
  TConfig config_;
  ConfigData data_;
  BadRecords badRecords_;
  UserLists lists_;
  Classifier classifier_;
  std::unique_ptr<MobileSide> mobile_;
  std::string clientPlace_;
  bool definitionUsable_ = false;
  bool configLoaded_ = false;
  std::string dateMask_ = "dd.mm.yyyy", timeMask_ = "hh:mm:ss";
  DateTimeRec runStart_;
  LoadSummary summary_;
};

}  // namespace zunda
