// The processing pipeline of the engine (LoadFromData): conversion, replay of the working file,
// reading the input line by line, the error rule, and the rollback of an aborted load. A load
// that reads an input is a transaction: its journal (loadjournal.h) is on the disk before the
// first record is appended, and is ended by the intake (inputintake.h) or, for a load the host
// started itself, here.
#include <cstring>
#include <optional>
#include <vector>

#include "base/workingfile.h"
#include "core/cp1250.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "engine/calllinework.h"
#include "engine/inputintake.h"
#include "engine/loadjournal.h"
#include "engine/loadsteps.h"
#include "engine/orderedlinework.h"
#include "engine/tarificator.h"
#include "engine/tarificatormobile.h"
#include "exchange/converters.h"
#include "exchange/inputlines.h"
#include "tariffs/outsidelines.h"

namespace zunda {

namespace {

// New records are written to the working file in blocks: one write per block instead of one per
// call. A process killed in the middle of a write leaves at most a cut-short last record, which
// the next start reports and the next load cuts off; the records before it stay whole.
constexpr std::size_t kAppendBlock = 512;
// Undecodable lines for the "bad" file are gathered up to this size before they are appended.
constexpr std::size_t kBadFileBlock = 64 * 1024;
// An input smaller than this is worked out on the calling thread alone unless the host asks for
// threads: starting them would cost more than they gain.
constexpr std::uint64_t kParallelFrom = 256 * 1024;

std::string formatLineNumber(std::string_view pattern, std::int64_t n) {
  return replaceAll(std::string(pattern), "%d", std::to_string(n));
}

}  // namespace

struct TTarificator::Load {
  TTarificator& e;
  const std::string& fileName;
  const bool showProgress;
  LoadSummary& s;
  TConfig& cfg;

  DateTimeRec start;
  bool abort = false;
  std::int64_t handed = 0;  // records handed to the host through OnSave

  // Reading state.
  std::unique_ptr<WorkingFile> wf;
  std::vector<TPhoneX> pending;
  std::int64_t rollbackPoint = 0;
  // A load the host started itself (not through the intake) holds the lock and writes its own
  // journal; it ends the journal itself.
  std::optional<LoadLock> ownLock;
  std::optional<LoadJournal> ownJournal;
  fs::path ownJournalPath;
  std::string badText;
  fs::path badFile;
  std::optional<AppendingFile> badAppends;
  bool textMode = true;
  bool lineError = false;
  int errorCounter = 0;
  bool silenced = false;
  std::int64_t lineNumber = 0;
  std::uint64_t bytes = 0;

  Load(TTarificator& engine, const std::string& name, bool progress)
      : e(engine), fileName(name), showProgress(progress), s(engine.summary_), cfg(engine.config_) {}

  void flushAppends() {
    if (pending.empty()) return;
    wf->append(pending.data(), pending.size());
    pending.clear();
  }

  // A block of bad lines is appended as it fills; the file is flushed to the disk once, at the
  // end of the input (`last`), not after every block.
  void flushBadFile(bool last) {
    if (!badText.empty()) {
      if (!badAppends) badAppends.emplace(badFile);
      badAppends->append(badText);
      badText.clear();
    }
    if (last && badAppends) badAppends->sync();
  }

  void hand(const TPhoneX& r) {
    if (e.OnSave) e.OnSave(r);
    if (e.OnPushData) e.OnPushData(r, true);
    ++handed;
  }

  // Step 6: records supplied by the host.
  void memoryLoad() {
    TPhoneX data;
    bool valid = false;
    int max = 0;
    e.OnGetItem(data, valid, max);
    if (showProgress) e.progressSet(max, true, progress::kReadingColor, progress::kReading, 0);
    std::int64_t received = 0;
    while (valid) {
      ++received;
      if (showProgress && e.OnProgress) e.OnProgress(std::string(progress::kReading), received);
      if (data.status() != TPhoneX::kStatusDeleted) {
        e.Reprice(true, data);
        hand(data);
        ++s.replayed;
      }
      data = TPhoneX();
      valid = false;
      e.OnGetItem(data, valid, max);
    }
    if (showProgress) e.closeProgress();
  }

  // Step 7.3: the stored records, each re-priced in memory and handed to the host. Nothing is
  // written back: reading the stored calls never changes them (RepriceStored does, on request).
  void replay() {
    const bool force = cfg.syForceActualization;
    std::int64_t read = 0;
    wf->replay([&](std::int64_t, TPhoneX& r) {
      ++read;
      if (showProgress && e.OnProgress) e.OnProgress(std::string(progress::kReading), read);
      const std::uint8_t status = r.status();
      if (status == TPhoneX::kStatusDeleted || status == TPhoneX::kStatusArchived) return false;
      e.Reprice(force, r);
      hand(r);
      ++s.replayed;
      return false;
    });
  }

  // The error rule for a line that raised an error.
  void lineFailed(std::string_view line, const std::string& errorText) {
    ++errorCounter;
    if (silenced) return;
    std::string shown(line);
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 32) c = static_cast<char>(254);
    std::string own = std::string(loadtext::ErrorOnLine) + std::to_string(lineNumber) + "\r\r" + fromCp1250(shown) +
                      "\r\r{" + errorText + "}";
    if (e.OnError)
      e.OnError(own, errorText);
    else if (e.OnMessage)
      e.OnMessage(own, MessageKind::Error);
    if (errorCounter > 2 && e.OnAbortConfirm) {
      bool canAbort = false;
      e.OnAbortConfirm(TAbortProcess::abBadLoading, canAbort);
      if (canAbort) {
        abort = true;
        s.end = LoadEnd::AbortedByRule;
      } else {
        errorCounter = 0;
        if (cfg.sySkipErrorsOnLoading) silenced = true;
      }
    }
  }

  // Processing one line, in input order, with what its work (calllinework.h) came to: everything
  // that carries over from line to line happens here. False when the line is not a call record.
  bool takeLine(std::string_view line, LineOutcome& o) {
    lineError = false;
    if (showProgress && e.OnProgress) e.OnProgress(std::string(progress::kReading), static_cast<std::int64_t>(bytes));
    if (e.OnProcessed) e.OnProcessed();

    for (const auto& [extension, name] : o.callerNames) e.data_.SetCallerName(extension, name);
    if (o.era != LineOutcome::Era::Untouched) {
      const char* national = o.era == LineOutcome::Era::Closed ? "" : "0";
      if (cfg.fiIdNations != national) cfg.fiIdNations = national;
    }
    if (o.kind == LineOutcome::Kind::Failed) std::rethrow_exception(o.error);

    if (o.kind == LineOutcome::Kind::Bad) {
      lineError = true;
      ++s.badLines;
      if (textMode) {
        if (cfg.optParameters & opt::KeepBadRecords) e.badRecords_.add(lineNumber, line);
        if (cfg.optParameters & opt::AppendBadFile) {
          badText.append(line);
          badText += "\r\n";
          if (badText.size() >= kBadFileBlock) flushBadFile(false);
        }
      }
      if (e.OnBadLine) e.OnBadLine(lineNumber, line);
      return false;
    }

    const TPhoneX& rec = o.record;
    if (o.kind == LineOutcome::Kind::Incoming) {
      ++s.incoming;
    } else if (o.kind == LineOutcome::Kind::Refused) {
      if (e.OnPushData) e.OnPushData(rec, false);
      ++s.refused;
      return true;
    }

    if (e.SaveToTypeFile) {
      pending.push_back(rec);
      if (pending.size() >= kAppendBlock) flushAppends();
    }
    hand(rec);
    ++s.stored;
    return true;
  }

  // The works of the lines, one per thread: as many as the host asks, or one per processor for an
  // input large enough to gain from them.
  std::vector<std::unique_ptr<CallLineWork>> lineWorks() {
    CallLineSetup setup;
    setup.mask = lowerAscii(e.data_.DEF[0]);
    setup.config = &cfg;
    setup.tables = &e.tables_;
    setup.lists = &e.lists_;
    setup.mobile = e.mobile_.get();
    setup.stamp = start;
    setup.exactLength = (cfg.optParameters & opt::ExactLineLength) != 0;
    for (const auto& line : e.data_.EXT)
      if (!parseOutsideLineParams(line).parentExchange.empty()) setup.parentPrefixes = true;
    int threads = e.LoadThreads;
    if (threads <= 0) threads = s.fileSize < kParallelFrom ? 1 : processorsForLoad();
    threads = std::min(threads, kMaxLoadThreads);
    std::vector<std::unique_ptr<CallLineWork>> works;
    for (int i = 0; i < threads; ++i) works.push_back(std::make_unique<CallLineWork>(setup));
    return works;
  }

  // Step 7.6: reading the input.
  // The working file as the load found it: the new records cut off.
  void rollBack() {
    pending.clear();
    wf->truncate(rollbackPoint);
    wf->flush();
  }

  // The journal names the load before its first record is appended: the intake's (written
  // before the input was taken over, its length brought up to date here) or the load's own.
  void beginTransaction(const fs::path& tf) {
    if (e.intake_) {
      LoadJournal& j = *e.intake_->journal;
      if (j.records != rollbackPoint) {
        j.records = rollbackPoint;
        j.save(e.intake_->journalPath);
      }
      return;
    }
    LoadJournal j;
    j.input = fs::absolute(fs::path(fileName));
    j.taken = j.input;
    j.workingFile = tf;
    j.records = rollbackPoint;
    j.stamp = start;
    ownJournalPath = LoadJournal::pathFor(tf);
    j.save(ownJournalPath);
    ownJournal = std::move(j);
  }

  // The end of a load's own transaction: the records are on the disk or cut off again. The
  // removal reaches the disk before the host may move the input (OnRemoveFile).
  void endTransaction() {
    if (!ownJournal) return;
    LoadJournal::remove(ownJournalPath, true);
    ownJournal.reset();
  }

  void readInput(const fs::path& toRead) {
    std::error_code ec;
    s.fileSize = fs::file_size(toRead, ec);
    if (ec) s.fileSize = 0;
    if (s.fileSize > 0) {
      InputLineReader reader = InputLineReader::forConfig(toRead, cfg);
      textMode = !reader.raw();
      const bool trimLines = textMode && (cfg.optParameters & opt::TrimInputLine);
      const bool skipErrors = cfg.sySkipErrorsOnLoading;
      if (showProgress)
        e.progressSet(static_cast<std::int64_t>(s.fileSize), true, progress::kInputColor, progress::kReading, 0);
      badFile = e.files_.FileOfKind("bad");
      OrderedLineWork lines(reader, trimLines, lineWorks(), e.LoadChunkLines);
      TakenLine taken;
      std::uint64_t bytesTaken = 0;
      while (!abort && lines.next(taken)) {
        bytes += taken.readSize + (textMode ? 2 : 0);
        bytesTaken = taken.bytesRead;
        ++lineNumber;
        ++s.linesRead;
        std::string_view view = taken.line;
        try {
          if (takeLine(view, *taken.outcome)) {
            ++s.linesDone;
          } else if (!skipErrors) {
            throw LoadingError(formatLineNumber(loadtext::BadLine, lineNumber));
          }
        } catch (const FileError&) {
          throw;  // the working file or the input cannot be written or read: the load stops
        } catch (const Error& err) {
          // An undecodable line, or a line whose classification failed.
          lineError = true;
          lineFailed(view, err.what());
        }
      }
      if (!abort) {
        flushAppends();
        // The new calls are on the disk before the host moves the input away (OnRemoveFile).
        if (s.stored > 0) wf->flush();
      }
      flushBadFile(true);
      badAppends.reset();
      // Lines read ahead of an abort were not taken: the load read up to its last line taken.
      s.bytesRead = abort ? bytesTaken : reader.bytesRead();
      if (e.OnClose) e.OnClose();
    } else if (e.OnClose) {
      e.OnClose();
    }

    // A file none of whose lines is a call record is not this exchange's output: it is refused as
    // a whole, so that it stays where it is for a corrected definition.
    if (!abort && s.linesRead > 0 && s.badLines == s.linesRead) {
      abort = true;
      s.end = LoadEnd::AllLinesBad;
    }
    if (abort) {
      rollBack();
      if (e.OnAbort) e.OnAbort();
    }
    if (showProgress && e.OnProgress) e.OnProgress(std::string(progress::kReading), static_cast<std::int64_t>(s.fileSize));
    if ((cfg.optParameters & opt::ReportStatistics) && s.linesRead > 0 && e.OnReport) {
      bool accept = true;
      // The report says how many new records were stored: the lines decoded without error less
      // the calls the classification refused, and none when the load was rolled back.
      e.OnReport(s.linesRead, abort ? 0 : s.stored, static_cast<std::int64_t>(s.fileSize), accept);
      if (!accept) cfg.optParameters &= ~opt::ReportStatistics;
    }
  }

  // Steps 7.1 to 7.6: the file modes. Returns whether an input file was read.
  bool fileModes(const fs::path& toRead) {
    const fs::path tf = e.workingFile();
    std::error_code ec;
    if (!e.intake_ && fs::exists(toRead, ec) && e.SaveToTypeFile) {
      // A load the host started itself: the lock, and a load interrupted since the start finished.
      ownLock = LoadLock::tryAcquire(tf);
      if (!ownLock) throw FileError(tf.string(), "pracovní soubor právě načítá jiný program");
      if (auto earlier = loadsteps::recoverLocked(tf)) e.reportRecovery(*earlier);
    }
    const bool existed = fs::exists(tf, ec);
    wf = std::make_unique<WorkingFile>(tf);
    if (wf->tornBytes() > 0) {
      s.tornBytesCut = wf->tornBytes();
      e.log(std::string(enginelog::TornTail) + tf.string() + " (" + std::to_string(s.tornBytesCut) + " B)",
            enginelog::LoadOperation);
      wf->truncate(wf->recordCount());
    }

    if (existed && e.LoadingMode != TLoadingMode::lmFileUpdateOnly &&
        (cfg.optParameters & opt::DetectDuplicates) && e.OnDuplicate) {
      wf.reset();
      if (showProgress) e.progressSet(recordsOf(tf), true, progress::kDuplicatesColor, progress::kDuplicates, 0);
      e.OnDuplicate();
      if (showProgress) e.closeProgress();
      wf = std::make_unique<WorkingFile>(tf);
    }
    rollbackPoint = wf->recordCount();
    // Nobody listens to the stored records: they are not read at all, and a load costs what its
    // input costs.
    const bool listened = e.OnSave || e.OnPushData;
    try {
      if (existed && listened && e.LoadingMode != TLoadingMode::lmFileUpdateOnly) {
        if (showProgress) e.progressSet(wf->recordCount(), true, progress::kReadingColor, progress::kReading, 0);
        replay();
        if (showProgress) e.closeProgress();
      }
      if (!fs::exists(toRead, ec)) {
        wf->close(true);
        return false;
      }
      if (ownLock || e.intake_) beginTransaction(tf);
      readInput(toRead);
    } catch (...) {
      try {
        rollBack();
        wf->close(true);
        endTransaction();
      } catch (const std::exception&) {
        // The error that stopped the load is the one to report; a journal left behind rolls the
        // load back at the next start.
      }
      if (e.OnAbort) e.OnAbort();
      throw;
    }
    wf->close(true);
    endTransaction();
    return true;
  }

  static std::int64_t recordsOf(const fs::path& p) {
    std::error_code ec;
    auto size = fs::file_size(p, ec);
    return ec ? 0 : static_cast<std::int64_t>(size / TPhoneX::kSize);
  }

  bool run(int& count) {
    start = e.intake_ ? e.intake_->journal->stamp : DateTimeRec{today(), timeOfDayNow()};
    if (e.data_.DEF.empty()) {
      s.end = LoadEnd::NoDefinition;
      return false;
    }
    const fs::path given(fileName);
    fs::path toRead = given;
    std::error_code ec;
    s.inputExisted = !fileName.empty() && fs::exists(given, ec);
    if (s.inputExisted) {
      auto size = fs::file_size(given, ec);
      s.inputBytes = ec ? 0 : size;
    }

    // Step 4: conversion of the input by the external routine or the exchange type's converter.
    if (s.inputExisted) {
      if (cfg.fiExternalRoutineActive && !cfg.fiExternalRoutinePath.empty()) {
        if (e.OnSound) e.OnSound(TSoundType::sndOpen);
        bool processOk = false;
        if (e.OnRun) e.OnRun(cfg.fiExternalRoutinePath, fileName, processOk);
        // A routine that claims success but left no output is a failed conversion.
        if (processOk && fs::exists(convertedFileName(given), ec)) {
          toRead = convertedFileName(given);
          s.converted = true;
          if (cfg.syEditAfterLoadingFromexternamRoutine && e.OnEdit) e.OnEdit(toRead.string());
        }
        if (e.OnSound) e.OnSound(TSoundType::sndClose);
      } else if (ConverterKind kind = converterFor(cfg.exCurrentType); kind != ConverterKind::None) {
        ProgressEvents events;
        events.progressSet = [this](std::int64_t min, std::int64_t max, bool visible, std::uint32_t color,
                                    const std::string& caption, std::int64_t position) {
          if (e.OnProgressSet) e.OnProgressSet(min, max, visible, color, caption, position);
        };
        events.progress = [this](const std::string& caption, std::int64_t position) {
          if (e.OnProgress) e.OnProgress(caption, position);
        };
        if (runConverter(kind, given, e.files_.FileOfKind("idx"), cfg, events)) {
          toRead = convertedFileName(given);
          s.converted = true;
          if (cfg.syEditAfterLoadingFromexternamRoutine && e.OnEdit) e.OnEdit(toRead.string());
        }
      }
    }
    s.fileRead = toRead.string();
    struct RemoveConverted {
      const fs::path* path;
      ~RemoveConverted() {
        std::error_code ec;
        if (path) fs::remove(*path, ec);
      }
    } removeConverted{s.converted && toRead != given ? &toRead : nullptr};

    // Step 5.
    if (e.LoadingMode != TLoadingMode::lmFileUpdateOnly && e.OnOpen) e.OnOpen(toRead.string());

    // Step 6.
    if (e.LoadingMode == TLoadingMode::lmMemoryOnly && e.OnGetItem) {
      memoryLoad();
      count = static_cast<int>(handed);
      return true;
    }

    // Step 7.
    bool read = fileModes(toRead);
    if (read) count = static_cast<int>(handed);
    return !abort;
  }
};

bool TTarificator::LoadFromData(const std::string& FileName, int& Count, bool ShowProgress) {
  summary_ = LoadSummary{};
  summary_.fileName = FileName;
  Filename = FileName;
  log(enginelog::Loading, enginelog::LoadOperation);
  log(std::string(enginelog::LoadingFor) + FileName, enginelog::LoadOperation);
  Count = 0;
  badRecords_.clear();

  Load load(*this, FileName, ShowProgress);
  bool ok = false;
  try {
    ok = load.run(Count);
  } catch (const std::exception& err) {
    // Reading or writing failed: the working file is already back at its length before the load.
    load.abort = true;
    summary_.end = LoadEnd::AbortedByError;
    summary_.errorText = err.what();
    Count = 0;
    ok = false;
  }

  // Step 8.
  if (ShowProgress) closeProgress();
  if (OnDone) OnDone();
  // Step 9. The input moves on only after a load that kept its calls: an aborted load (by the
  // error rule, an error, or a file without a single call record) and a load without an exchange
  // definition leave the input where it is, to be loaded again.
  if (ok && OnRemoveFile) OnRemoveFile(FileName, load.start);
  return ok;
}

}  // namespace zunda
