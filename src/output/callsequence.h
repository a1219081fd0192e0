#pragma once
// The calls a writer lists, in order: either records of the store chosen by index (the checked
// items of a view) or a plain list of records. Writers read the records; they never copy the
// selection.
#include <cstddef>
#include <functional>
#include <vector>

#include "base/phonex.h"

namespace zunda {

class CallSequence {
 public:
  CallSequence(const std::vector<TPhoneX>& store, const std::vector<std::size_t>& indexes)
      : store_(&store), indexes_(&indexes) {}
  explicit CallSequence(const std::vector<TPhoneX>& records) : store_(&records) {}

  std::size_t size() const { return indexes_ ? indexes_->size() : store_->size(); }
  bool empty() const { return size() == 0; }
  const TPhoneX& operator[](std::size_t i) const { return indexes_ ? (*store_)[(*indexes_)[i]] : (*store_)[i]; }

 private:
  const std::vector<TPhoneX>* store_;
  const std::vector<std::size_t>* indexes_ = nullptr;
};

// The calls of a listing handed on in blocks, in list order: a CallSequence in memory is one
// block; calls read from a file as the listing is written come in many, so that a writer never
// needs them all at once. A block lives until the visit of it returns.
class CallBlocks {
 public:
  using Visit = std::function<void(const CallSequence& block)>;
  using Produce = std::function<void(const Visit& visit)>;

  CallBlocks(const CallSequence& calls) : calls_(calls) {}  // NOLINT: a sequence is one block
  explicit CallBlocks(Produce produce) : calls_(kNone), produce_(std::move(produce)) {}

  // Hands every block to `visit` in order; a producer may leave out empty blocks.
  void forEach(const Visit& visit) const {
    if (produce_) produce_(visit);
    else visit(calls_);
  }
  // The number of calls when they are known before the visit (a sequence in memory).
  bool sizeKnown() const { return !produce_; }
  std::size_t knownSize() const { return produce_ ? 0 : calls_.size(); }

 private:
  static inline const std::vector<TPhoneX> kNone;
  CallSequence calls_;
  Produce produce_;
};

}  // namespace zunda
