// SPDX-License-Identifier: MIT
// Internal: a walk's directories read ahead on worker threads and handed to the walk in its own order.
//
// A walk asks for its directories one at a time, depth first. ReadAhead
// gives each directory the walk will enter a slot, made when the entry that
// names it is read; worker threads take the waiting slots in the walk's
// order, open the directory (below its parent's open
// enumeration, as the walk does), read it and make the look-ups the walk
// would make, in chunks of entries. The walk's thread takes the chunks of
// each slot in order. When the slot it needs has not been taken by a
// worker, the walk's thread reads it itself, chunk by chunk, as it reads
// without read-ahead; so the walk never waits on work that nobody does.
// Workers leave the earliest waiting slot, the one the walk reaches next,
// to the walk's thread unless it is already waiting, so that the walk
// seldom waits for a worker to hand a directory over.
//
// Bounds: a worker reserves room for a chunk under the cap before it reads
// one, except for the directory the walk waits on, and the walk's thread
// reads one chunk at a time of the directory it needs; so the entries read
// and not yet consumed are at most the cap plus one chunk for each
// directory on the walk's current path. A worker takes a new slot only when
// there is room, and at most openLimit directories are open at once outside
// the walk's own path. A directory stays open while slots below
// it wait to be opened from it.
#ifndef TESSEL_FILES_READAHEAD_H
#define TESSEL_FILES_READAHEAD_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/nametest.h"
#include "platform/platform.h"

namespace tessel {

namespace detail {

struct Slot;
struct Chunk;

class ReadAhead {
  public:
    // ReadAhead(workers, cap, test, separator): starts up to workers
    // threads (fewer when the system refuses one; with none, the walk's
    // thread reads everything itself). test decides which names the walk
    // reports, so which entries are looked up: a test that runs an
    // expression is never called here (the matcher's state belongs to the
    // walk's thread), and every entry is looked up instead. separator is
    // the one-character PATHSEP of the walk.
    ReadAhead(int workers, unsigned long cap, const NameTest& test, char separator);
    // Stops and joins every worker, closes what is open, frees every slot.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // start(dir, remaining): the slot of the walk's first directory, whose
    // text is dir (separators as given; converted here), searched with the
    // depth counter at remaining.
    Slot* start(const char* dir, unsigned int remaining);
    // open(slot, gone): waits until the slot's directory has been opened
    // (opening it on this thread when no worker has taken it). true when it
    // was; false when it could not be, with gone telling whether it is no
    // longer there as a directory.
    bool open(Slot* slot, bool& gone);
    // next(slot, record, child): the slot's next entry, as the walk without
    // read-ahead would have it after its look-up, into record (name and
    // facts); child is the slot of the directory the entry names when the
    // walk will enter it, else null. false at the end of the directory.
    bool next(Slot* slot, platform::FindRecord& record, Slot*& child);
    // remaining(slot): the depth counter the slot was prepared for.
    static unsigned int remaining(const Slot* slot);
    // finish(slot): the walk is done with the slot.
    void finish(Slot* slot);
    // discard(slot): the walk will not enter this child slot after all;
    // it and everything below it is dropped.
    void discard(Slot* slot);
    // halt(): cancels all outstanding work and joins every worker; from
    // then on nothing is read. finish and discard still release slots.
    void halt();

    // The number of worker threads that started.
    int workerCount() const { return static_cast<int>(threads.size()); }

    // Directories open at once outside the walk's own, and entries per chunk.
    static constexpr int openLimit = 64;
    static constexpr size_t chunkLimit = 64;

  private:
    struct KeyLess {
        bool operator()(const Slot* a, const Slot* b) const;
    };

    void work();
    bool step(Slot* s, Chunk& chunk, bool& openedNow);
    bool readChunk(Slot* s, Chunk& chunk, bool& openedNow);
    void prepare(Slot* s, Chunk& chunk);
    bool publish(std::unique_lock<std::mutex>& lock, Slot* s, Chunk& chunk, bool ended,
                 bool openedNow);
    void readHere(std::unique_lock<std::mutex>& lock, Slot* s);
    void waitFor(std::unique_lock<std::mutex>& lock, Slot* s);
    bool room() const;
    void wake();
    void closeIfDone(Slot* s);
    void release(Slot* s);
    void dropLocked(Slot* s);
    void dropChunkFrom(Chunk* chunk, size_t from);

    const NameTest& test;
    const bool directTest;
    const char separator;
    const unsigned long cap;
    const size_t chunkSize;

    std::mutex mutex;
    std::condition_variable workCv;   // workers: a slot to take, room under the cap
    std::condition_variable readyCv;  // the walk: its slot has moved on
    std::atomic<bool> stopping{false};
    bool halted = false;
    std::set<Slot*, KeyLess> queue;  // slots waiting for a reader, earliest first
    std::set<Slot*> live;            // every slot not yet freed
    unsigned long held = 0;          // entries read and not yet consumed
    int openHandles = 0;             // open directories of slots
    int idleForSlot = 0;             // workers waiting for a slot to take
    int idleForRoom = 0;             // workers waiting for room for a chunk
    Slot* waitingOn = nullptr;       // the slot the walk waits on
    std::vector<std::thread> threads;
};

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_FILES_READAHEAD_H
