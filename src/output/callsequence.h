#pragma once
// The calls a writer lists, in order: either records of the store chosen by index (the checked
// items of a view) or a plain list of records. Writers read the records; they never copy the
// selection.
#include <cstddef>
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

}  // namespace zunda
