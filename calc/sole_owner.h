#pragma once
// Whether a shared display text may be written in place: no job holds it any more.
//
// use_count() reads the count without ordering, so a job's last reads of the text would not be
// ordered before our writes. Taking a reference is an acquire-release increment of the same count
// in the standard library we build with, which orders every earlier holder's release, and so its
// reads, before what the caller does next.

#include <memory>

namespace calc {

template <class T>
bool IsSoleOwner(const std::shared_ptr<T>& pointer) {
    if (pointer.use_count() != 1) {
        return false;
    }
    const std::shared_ptr<T> probe = pointer;
    return true;
}

}  // namespace calc
