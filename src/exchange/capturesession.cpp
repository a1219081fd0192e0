#include "exchange/capturesession.h"

#include <optional>
#include <vector>

#include "core/cp1250.h"
#include "exchange/lineshape.h"

namespace zunda {

namespace {
constexpr std::size_t kDisplayWidth = 80;
}

CaptureSession::CaptureSession(CaptureSettings settings, CaptureFiles files, CaptureLink& link, CaptureEvents events)
    : settings_(std::move(settings)), store_(std::move(files)), link_(link), events_(std::move(events)) {
  store_.setTroubleEvent([this](const CaptureFileTrouble& t) {
    if (events_.onFileTrouble) events_.onFileTrouble(t);
  });
  hallo_ = toCp1250(settings_.pingHallo);
  ready_ = toCp1250(settings_.pingReady);
  request_ = toCp1250(settings_.pingSend);
  empty_ = toCp1250(settings_.pingEmpty);
  finally_ = toCp1250(settings_.pingFinally);
}

void CaptureSession::setState(CaptureState s) {
  if (s == state_) return;
  state_ = s;
  if (events_.onState) events_.onState(s);
}

void CaptureSession::message(std::string_view text, bool error) {
  if (events_.onMessage) events_.onMessage(text, error);
}

void CaptureSession::fail(std::string_view text) {
  message(text, true);
  setState(CaptureState::Disconnected);
  link_.disconnect();
}

void CaptureSession::connected() {
  if (settings_.asSerialPrinter && settings_.printerChar != 0) {
    // The exchange prints only after a printer's go-ahead.
    if (!link_.send(std::string(1, static_cast<char>(settings_.printerChar)))) return fail(capturetext::StartFailed);
  }
  if (settings_.pingActive && settings_.pingSimple) {
    if (request_.empty() && empty_.empty() && finally_.empty()) return fail(capturetext::PingWithoutTokens);
    reception_ = Reception::Polled;
    startRequest();
    return;
  }
  if (settings_.pingActive && !hallo_.empty() && !ready_.empty() && !request_.empty() && !empty_.empty() &&
      !finally_.empty()) {
    reception_ = Reception::Polled;
    setState(CaptureState::WaitingReady);
    if (!link_.send(hallo_)) fail(capturetext::CannotActivate);
    return;
  }
  // No polling (also polling switched on without its five tokens): take the data as it comes.
  reception_ = settings_.charMode ? Reception::Characters : Reception::Lines;
  afterCr_ = false;
  // A line left open in the files by an earlier run that was killed or refused by the disk is
  // ended first: the first line of this connection must not be glued to it.
  if (reception_ == Reception::Lines) {
    store_.endOpenLines();
    // A run killed in the middle of a line left its beginning: kept apart, and on a line whose
    // stream goes on, the first line now may be its rest.
    if (std::optional<std::string> left = store_.openLineLeft()) {
      line_ = std::move(*left);
      if (line_.size() > kKeptOfLongLine) line_.resize(kKeptOfLongLine);
      if (!line_.empty()) setAside(line_.size() > kMaxLineLength ? CaptureSetAside::TooLong : CaptureSetAside::CutOff);
      firstLineUncertain_ = streamContinues_;
    }
    commit();
    // The trace stays (empty) until the uncertain first line is settled.
    store_.keepOpenLine({}, firstLineUncertain_);
  }
  setState(CaptureState::Receiving);
}

void CaptureSession::startRequest() {
  link_.pause(settings_.pingSleep);
  setState(CaptureState::Receiving);
  if (!link_.send(request_)) fail(capturetext::StartFailed);
}

void CaptureSession::finishPolling() {
  commit();
  flushDisplay();
  link_.pause(settings_.pingSleep);
  setState(CaptureState::Finished);
  if (!finally_.empty()) {
    if (link_.send(finally_))
      message(capturetext::Finished, false);
    else
      message(capturetext::FinishFailed, true);
  }
  link_.disconnect();
}

void CaptureSession::received(std::string_view block) {
  if (block.empty()) return;
  counters_.received += block.size();
  ++counters_.blocks;
  switch (state_) {
    case CaptureState::WaitingReady:
      // The whole block must be the ready token; a token split over two blocks is not recognised.
      if (block == ready_) startRequest();
      break;
    case CaptureState::Receiving:
      if (reception_ == Reception::Lines) {
        receiveLines(block);
      } else if (reception_ == Reception::Characters) {
        store(block);
        display(block, true);
      } else {
        // Polled: a block whose last byte is the end-of-data character ends the reception; that
        // byte is not stored. The same byte inside a block is data.
        bool end = !empty_.empty() && block.back() == empty_[0];
        std::string_view data = end ? block.substr(0, block.size() - 1) : block;
        store(data);
        display(data, true);
        if (end) finishPolling();
      }
      break;
    case CaptureState::Disconnected:
    case CaptureState::Finished:
      break;
  }
  commit();
  if (events_.onCount) events_.onCount(counters_);
}

void CaptureSession::receiveLines(std::string_view block) {
  // CR LF, LF and a lone CR end a line (a CR LF split over two blocks is one line end); every line
  // ended in this block is written with CR LF in one append, so the files only ever hold whole lines.
  std::string out;
  std::vector<std::string> finished;
  for (char c : block) {
    if (c == '\n' && afterCr_) {
      afterCr_ = false;
      continue;
    }
    afterCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
      endLine(out, finished);
    } else if (line_.size() < kKeptOfLongLine) {
      line_ += c;  // of a longer line only what shows that it is too long is kept
    }
  }
  // The whole block is written at once (a flush to the disk in its middle would widen the moment
  // in which a killed capture loses what it has read), then the open line's trace is brought up to
  // date, and only then comes the flush to the disk.
  store(out);
  store_.writeHeld();
  store_.keepOpenLine(line_, firstLineUncertain_);
  commit();
  counters_.lines += finished.size();
  if (events_.onDisplay)
    for (const auto& l : finished) {
      std::string shown;
      shown.reserve(l.size());
      for (char c : l) shown += static_cast<unsigned char>(c) < 32 ? ' ' : c;
      events_.onDisplay(fromCp1250(shown));
    }
}

void CaptureSession::endLine(std::string& out, std::vector<std::string>& finished) {
  if (line_.empty()) return;  // an empty line carries nothing
  const bool uncertain = firstLineUncertain_;
  firstLineUncertain_ = false;
  if (line_.size() > kMaxLineLength || uncertain) {
    store(out);  // the lines before it go first
    out.clear();
    setAside(line_.size() > kMaxLineLength ? CaptureSetAside::TooLong : CaptureSetAside::Uncertain);
    return;
  }
  out += line_;
  out += "\r\n";
  finished.push_back(std::move(line_));
  line_.clear();
}

void CaptureSession::setAside(CaptureSetAside why) {
  std::string piece = std::move(line_);
  line_.clear();
  ++counters_.setAside;
  store_.setAside(piece + "\r\n");
  if (events_.onSetAside) events_.onSetAside(why, piece);
}

void CaptureSession::store(std::string_view bytes) {
  if (!bytes.empty()) store_.store(bytes);
}

void CaptureSession::commit() {
  store_.flush();
  counters_.stored = store_.storedInRaw();
  counters_.held = store_.held();
}

void CaptureSession::beforeRead() {
  if (state_ == CaptureState::Receiving && reception_ == Reception::Lines) store_.markReading();
}

void CaptureSession::afterEmptyRead() {
  if (state_ == CaptureState::Receiving && reception_ == Reception::Lines)
    store_.keepOpenLine(line_, firstLineUncertain_);
}

bool CaptureSession::flushHeld() {
  bool done = store_.flush();
  counters_.stored = store_.storedInRaw();
  counters_.held = store_.held();
  return done;
}

void CaptureSession::display(std::string_view bytes, bool breakAtLineEnds) {
  for (char c : bytes) {
    if (breakAtLineEnds && (c == '\r' || c == '\n')) {
      if (!display_.empty()) flushDisplay();
      continue;
    }
    display_ += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    if (display_.size() >= kDisplayWidth) flushDisplay();
  }
}

void CaptureSession::flushDisplay() {
  if (display_.empty()) return;
  std::string line = fromCp1250(display_);
  display_.clear();
  if (events_.onDisplay) events_.onDisplay(line);
}

std::string CaptureSession::pendingDisplay() const {
  if (reception_ == Reception::Lines) return fromCp1250(line_);
  return fromCp1250(display_);
}

void CaptureSession::disconnected() {
  if (!line_.empty()) {
    display(line_, false);
    setAside(line_.size() > kMaxLineLength ? CaptureSetAside::TooLong : CaptureSetAside::CutOff);
  }
  commit();
  store_.keepOpenLine({});
  afterCr_ = false;
  firstLineUncertain_ = false;
  flushDisplay();
  setState(CaptureState::Disconnected);
}

}  // namespace zunda
