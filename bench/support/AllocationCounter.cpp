/*
 * Replaces the global operator new and delete with versions built on malloc and free, and counts
 * each call to new. While recording is on, new also passes through Record, which files the call
 * stack under its hash in a fixed table of sites. AllocationSitesReport later sorts the used slots
 * by count and has Describe turn their addresses into text. Counts add up over the life of the
 * program, as no slot is cleared between recordings.
 */
#include "support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Goes up whether or not recording is on, and also for allocations made while a report is built.
std::uint64_t allocations = 0;

constexpr int MaxFrames = 16;
struct Site {
    std::uint64_t hash = 0;
    std::uint64_t count = 0;
    int depth = 0;
    std::array<void*, MaxFrames> frames{};
};
// A fixed table, so recording itself never allocates; sites past its size are
// counted under the last slot's overflow.
constexpr std::size_t SiteSlots = 1024;
std::array<Site, SiteSlots> sites;
std::uint64_t unrecorded = 0;
bool recording = false;
// Set while this thread is in Record, so an allocation made by backtrace is counted but does not
// enter Record again.
thread_local bool inside = false;

void Record() {
    inside = true;
    void* frames[MaxFrames];
    const int depth = backtrace(frames, MaxFrames);
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) {
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    }
    hash |= 1;  // 0 marks a free slot
    bool stored = false;
    // Linear probing: a hash of 2049 starts at slot 1, then tries 2, 3 and so on, wrapping from
    // 1023 to 0. Slots are never freed, so meeting a free one proves the site is new.
    for (std::size_t probe = 0; probe < SiteSlots && !stored; ++probe) {
        Site& site = sites[(hash + probe) % SiteSlots];
        if (site.hash == 0) {
            site.hash = hash;
            site.depth = depth;
            std::copy(frames, frames + depth, site.frames.begin());
        }
        // Also true for a slot claimed just above, so a new site starts with a count of 1.
        if (site.hash == hash) {
            ++site.count;
            stored = true;
        }
    }
    // Reached without a store only when all slots belong to other sites.
    unrecorded += stored ? 0 : 1;
    inside = false;
}

// "function (file:line)" of a code address, through addr2line; empty for
// frames of the standard library's headers.
std::string Describe(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return "?";
    }
    // The return address points after the call; one byte back is inside it.
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -C -f -e '%s' 0x%lx 2>/dev/null", info.dli_fname,
                  static_cast<unsigned long>(offset));
    std::string function;
    std::string place;
    if (FILE* pipe = popen(command, "r")) {
        char line[4096];
        // With -f, addr2line prints the function on one line and its file:line on the next, so the
        // order of the two reads matters.
        if (std::fgets(line, sizeof line, pipe) != nullptr) {
            function = line;
        }
        if (std::fgets(line, sizeof line, pipe) != nullptr) {
            place = line;
        }
        pclose(pipe);
    }
    while (!function.empty() && function.back() == '\n') {
        function.pop_back();
    }
    while (!place.empty() && place.back() == '\n') {
        place.pop_back();
    }
    if (place.rfind("/usr/include/", 0) == 0 || function.rfind("operator new", 0) == 0) {
        return {};
    }
    // The name without its parameter list, which for templates runs long.
    const std::size_t parameters = function.find('(');
    // A name that starts with a parenthesis, as in "(anonymous namespace)::Run(int)", is kept
    // whole, since cutting at position 0 would leave nothing.
    if (parameters != std::string::npos && parameters > 0) {
        function.resize(parameters);
    }
    // Shortens "/work/src/app/GameApp.cpp:40" to "src/app/GameApp.cpp:40"; a path without "/src/"
    // stays as it is.
    const std::size_t source = place.rfind("/src/");
    return (function.empty() ? "?" : function) + " (" + (source == std::string::npos ? place : place.substr(source + 1)) +
           ")";
}

}  // namespace

namespace bench_support {

std::uint64_t AllocationCount() { return allocations; }

void RecordAllocationSites(bool on) { recording = on; }

std::string AllocationSitesReport(std::size_t top, std::size_t frames) {
    const bool was = recording;
    // The vector and strings below allocate; with recording on they would change the table while
    // it is being read.
    recording = false;
    std::vector<const Site*> used;
    for (const Site& site : sites) {
        if (site.count > 0) {
            used.push_back(&site);
        }
    }
    std::sort(used.begin(), used.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    std::string report;
    for (std::size_t i = 0; i < used.size() && i < top; ++i) {
        report += std::to_string(used[i]->count) + " allocations:\n";
        // Frame 0 is Record's caller, operator new; its callers follow.
        std::size_t shown = 0;
        for (int f = 1; f < used[i]->depth && shown < frames; ++f) {
            const std::string where = Describe(used[i]->frames[f]);
            if (!where.empty()) {
                // Skipped frames do not use up the `frames` limit.
                report += "    " + where + "\n";
                ++shown;
            }
        }
    }
    if (unrecorded > 0) {
        report += std::to_string(unrecorded) + " allocations at sites past the table's size\n";
    }
    recording = was;
    return report;
}

}  // namespace bench_support

void* operator new(std::size_t size) {
    ++allocations;
    if (recording && !inside) {
        Record();
    }
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Forwards to the single-object form, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
