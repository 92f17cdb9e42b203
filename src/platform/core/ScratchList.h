#pragma once

#include <utility>
#include <vector>

namespace platform {

// A list lent out for the length of one call and given back, emptied, for the
// next, so that code run every frame stops allocating once its lists have
// grown. A call nested in another (a handler that sends an event) borrows a
// list of its own. Each thread keeps its own spares.
template <class T>
class ScratchList {
public:
    ScratchList() {
        std::vector<std::vector<T>>& spares = Spares();
        if (!spares.empty()) {
            _list = std::move(spares.back());
            spares.pop_back();
        }
    }
    ~ScratchList() {
        _list.clear();
        Spares().push_back(std::move(_list));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return _list; }
    std::vector<T>* operator->() { return &_list; }

private:
    static std::vector<std::vector<T>>& Spares() {
        thread_local std::vector<std::vector<T>> spares;
        return spares;
    }

    std::vector<T> _list;
};

}  // namespace platform
