// SPDX-License-Identifier: MIT
// ReadAhead: worker threads that open, read and look up a walk's directories before the walk reaches them.
#include "files/readahead.h"

#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "files/entry.h"

namespace tessel {

using platform::FindHandle;
using platform::FindRecord;
using platform::operations;

namespace detail {

// Prepared: one entry as the walk without read-ahead has it after its
// look-up: the record's facts, and the name kept in the chunk's text.
struct Prepared {
    unsigned long attributes;
    platform::EntrySize sizeLow;  // the whole size
    unsigned short date;
    unsigned short time;
    platform::EntryKind kind;
    bool complete;
    size_t nameOffset;
    size_t nameLength;
    Slot* child;  // the directory the walk will enter here, or null
};

// copyFacts(to, from): every fact of an entry but its name, from a record
// into a Prepared entry or back.
template <class To, class From>
void copyFacts(To& to, const From& from) {
    to.attributes = from.attributes;
    to.sizeLow = from.sizeLow;
    to.date = from.date;
    to.time = from.time;
    to.kind = from.kind;
    to.complete = from.complete;
}

// Chunk: entries of one directory, in the order read.
struct Chunk {
    std::vector<Prepared> entries;
    std::string names;
};

// Slot: one directory the walk will search.
//
// The fields marked "reader" belong to whoever reads the directory (one
// worker, or the walk's thread), without the lock; "walk" fields belong to
// the walk's thread; all others are guarded by ReadAhead::mutex.
struct Slot {
    enum State { queued, byWorker, byWalk };

    Slot* parent = nullptr;         // whose open enumeration this one opens from
    std::vector<unsigned int> key;  // the place in the walk's order: entry indices from the top
    std::string text;               // the directory's path, separators made native
    unsigned int remaining = 0;     // the depth counter when it is searched
    State state = queued;
    bool openKnown = false;    // the open was tried and published
    bool opened = false;       // and succeeded
    bool gone = false;         // it failed: no longer a directory
    bool readingDone = false;  // no more entries will come
    bool dead = false;         // discarded: the walk will not search it
    bool walkDone = false;     // the walk has finished with it
    int childrenToOpen = 0;    // child slots published and not yet opened
    FindHandle handle = nullptr;
    std::deque<Chunk*> chunks;  // published, not yet taken by the walk

    // reader
    bool started = false;
    bool have = false;       // record holds an entry not yet prepared
    unsigned int count = 0;  // entries prepared so far
    FindRecord record;

    // walk
    Chunk* current = nullptr;
    size_t position = 0;
};

bool ReadAhead::KeyLess::operator()(const Slot* a, const Slot* b) const {
    return a->key < b->key;
}

ReadAhead::ReadAhead(int workers, unsigned long limit, const NameTest& nameTest, char sep)
    : test(nameTest),
      directTest(nameTest.direct()),
      separator(sep),
      cap(limit == 0 ? 1 : limit),
      chunkSize(cap < chunkLimit ? static_cast<size_t>(cap) : chunkLimit) {
    for (int i = 0; i < workers; ++i) {
        try {
            threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // the walk's thread reads what no worker takes
        } catch (const std::bad_alloc&) {
            break;
        }
    }
}

ReadAhead::~ReadAhead() {
    halt();
    for (Slot* s : live) {
        if (s->handle != nullptr) operations.findClose(s->handle);
        for (Chunk* c : s->chunks)
            delete c;
        delete s->current;
        delete s;
    }
}

void ReadAhead::halt() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (halted) return;
        halted = true;
        stopping = true;
    }
    workCv.notify_all();
    readyCv.notify_all();
    for (std::thread& t : threads)
        t.join();
    threads.clear();
}

unsigned int ReadAhead::remaining(const Slot* slot) {
    return slot->remaining;
}

Slot* ReadAhead::start(const char* dir, unsigned int depth) {
    Slot* s = new Slot;
    for (const char* c = dir; *c != '\0'; ++c)
        s->text += *c == '\\' || *c == '/' ? separator : *c;
    s->remaining = depth;
    std::lock_guard<std::mutex> lock(mutex);
    live.insert(s);
    queue.insert(s);
    wake();
    return s;
}

// step(s, chunk, openedNow): the reader's turn on s: opens it the first
// time, then prepares up to a chunk of entries. Returns true when the
// directory has no more (or could not be opened).
bool ReadAhead::step(Slot* s, Chunk& chunk, bool& openedNow) {
    if (!s->started) {
        s->started = true;
        openedNow = true;
        FindRecord& r = s->record;
        r.namesOnly = true;
        r.parent = s->parent != nullptr ? s->parent->handle : nullptr;
        std::string pattern = s->text;
        if (pattern.empty() || pattern.back() != separator) pattern += separator;
        pattern += '*';
        s->handle = operations.findFirst(pattern.c_str(), &r);
        if (s->handle == nullptr) return true;
        s->have = true;
    }
    while (s->have && chunk.entries.size() < chunkSize) {
        if (stopping) return true;
        prepare(s, chunk);
        s->have = operations.findNext(s->handle, &s->record) != 0;
    }
    return !s->have;
}

// prepare(s, chunk): the entry in s's record as the walk without
// read-ahead treats it: looked up when it will be reported or its kind is
// unknown (skipped when it vanished), with a slot of its own when the walk
// will enter it.
void ReadAhead::prepare(Slot* s, Chunk& chunk) {
    FindRecord& r = s->record;
    const bool need = !directTest || r.kind == platform::kindUnknown || test(r.name);
    if (need && !platform::lookUp(s->handle, &r)) return;
    Prepared p;
    copyFacts(p, r);
    p.nameOffset = chunk.names.size();
    p.nameLength = std::strlen(r.name);
    p.child = nullptr;
    chunk.names.append(r.name, p.nameLength);
    if (isDirectoryToEnter(r) && s->remaining - 1 != 0) {
        Slot* c = new Slot;
        c->parent = s;
        c->key = s->key;
        c->key.push_back(s->count);
        c->text = s->text;
        if (c->text.empty() || c->text.back() != separator) c->text += separator;
        for (size_t i = 0; i < p.nameLength; ++i)
            c->text += r.name[i] == '\\' || r.name[i] == '/' ? separator : r.name[i];
        c->remaining = s->remaining - 1;
        p.child = c;
    }
    ++s->count;
    chunk.entries.push_back(p);
}

// readChunk(s, chunk, openedNow): step outside the lock, with room for a
// whole chunk made first. Running out of memory ends the directory as a
// read error does. Returns true when the directory has no more.
bool ReadAhead::readChunk(Slot* s, Chunk& chunk, bool& openedNow) {
    try {
        chunk.entries.reserve(chunkSize);
        return step(s, chunk, openedNow);
    } catch (const std::bad_alloc&) {
        return true;
    }
}

// publish(lock, s, chunk, ended, openedNow): hands the chunk to
// the walk (a worker reserved room for it before reading it). Returns
// false when the reader is to stop reading s (the end, a stop, or s
// discarded).
bool ReadAhead::publish(std::unique_lock<std::mutex>& lock, Slot* s, Chunk& chunk, bool ended,
                        bool openedNow) {
    (void)lock;
    const size_t n = chunk.entries.size();
    if (openedNow) {
        s->openKnown = true;
        s->opened = s->handle != nullptr;
        s->gone = !s->opened && s->record.gone;
        if (s->opened) ++openHandles;
        if (Slot* p = s->parent) {
            s->parent = nullptr;
            --p->childrenToOpen;
            closeIfDone(p);
            release(p);
        }
    }
    if (halted || s->dead) {
        dropChunkFrom(&chunk, 0);
        ended = true;
    } else if (n > 0) {
        Chunk* c = new Chunk(std::move(chunk));
        s->chunks.push_back(c);
        held += n;
        for (const Prepared& p : c->entries)
            if (p.child != nullptr) {
                live.insert(p.child);
                queue.insert(p.child);
                ++s->childrenToOpen;
            }
    }
    wake();
    if (ended) {
        s->readingDone = true;
        closeIfDone(s);
    }
    // The wait is over: the walk's thread says again if it must wait more,
    // so that this reader does not go on past the cap meanwhile.
    if (waitingOn == s) {
        waitingOn = nullptr;
        readyCv.notify_one();
    }
    if (ended) release(s);
    return !ended;
}

// closeIfDone(s): closes s's directory once it is read to the end and no
// child waits to be opened from it.
void ReadAhead::closeIfDone(Slot* s) {
    if (!s->readingDone || s->childrenToOpen != 0 || s->handle == nullptr) return;
    operations.findClose(s->handle);
    s->handle = nullptr;
    --openHandles;
    wake();
}

// release(s): frees s when nobody needs it any more.
void ReadAhead::release(Slot* s) {
    if (!s->walkDone || !s->readingDone || s->handle != nullptr || s->childrenToOpen != 0 ||
        !s->chunks.empty() || s->current != nullptr)
        return;
    live.erase(s);
    delete s;
}

// dropChunkFrom(chunk, from): drops the slots of the entries from index
// from on (never published ones are simply deleted).
void ReadAhead::dropChunkFrom(Chunk* chunk, size_t from) {
    for (size_t i = from; i < chunk->entries.size(); ++i) {
        Slot* c = chunk->entries[i].child;
        if (c == nullptr) continue;
        if (live.count(c) != 0)
            dropLocked(c);
        else
            delete c;
    }
}

// dropLocked(s): s and everything below it will not be searched.
void ReadAhead::dropLocked(Slot* s) {
    s->dead = true;
    if (s->state == Slot::queued) {
        queue.erase(s);
        s->readingDone = true;
        if (Slot* p = s->parent) {
            s->parent = nullptr;
            --p->childrenToOpen;
            closeIfDone(p);
            release(p);
        }
    }
    while (!s->chunks.empty()) {
        Chunk* c = s->chunks.front();
        s->chunks.pop_front();
        held -= c->entries.size();
        dropChunkFrom(c, 0);
        delete c;
    }
    if (idleForRoom > 0)
        workCv.notify_all();  // the reader of s may be waiting for room
    else
        wake();
    // Only now: dropping the children may release their parent, s.
    s->walkDone = true;
    release(s);
}

void ReadAhead::discard(Slot* slot) {
    std::lock_guard<std::mutex> lock(mutex);
    dropLocked(slot);
}

// readHere(lock, s): the walk's thread reads a chunk of s itself.
void ReadAhead::readHere(std::unique_lock<std::mutex>& lock, Slot* s) {
    lock.unlock();
    Chunk chunk;
    bool openedNow = false;
    const bool ended = readChunk(s, chunk, openedNow);
    lock.lock();
    publish(lock, s, chunk, ended, openedNow);
}

// waitFor(lock, s): waits until s's reader has published more.
void ReadAhead::waitFor(std::unique_lock<std::mutex>& lock, Slot* s) {
    waitingOn = s;
    if (idleForRoom > 0) workCv.notify_all();  // the reader of s may be held back by the cap
    readyCv.wait(lock);
    waitingOn = nullptr;
}

bool ReadAhead::open(Slot* s, bool& gone) {
    std::unique_lock<std::mutex> lock(mutex);
    while (!s->openKnown) {
        if (s->state == Slot::queued) {
            queue.erase(s);
            s->state = Slot::byWalk;
        }
        if (s->state == Slot::byWalk)
            readHere(lock, s);
        else
            waitFor(lock, s);
    }
    gone = s->gone;
    return s->opened;
}

bool ReadAhead::next(Slot* s, FindRecord& record, Slot*& child) {
    for (;;) {
        if (s->current != nullptr && s->position < s->current->entries.size()) {
            const Chunk& c = *s->current;
            const Prepared& p = c.entries[s->position++];
            std::memcpy(record.name, c.names.data() + p.nameOffset, p.nameLength);
            record.name[p.nameLength] = '\0';
            copyFacts(record, p);
            child = p.child;
            return true;
        }
        std::unique_lock<std::mutex> lock(mutex);
        if (s->current != nullptr) {
            held -= s->current->entries.size();
            delete s->current;
            s->current = nullptr;
            wake();
        }
        while (s->chunks.empty()) {
            if (s->readingDone || halted) return false;
            if (s->state == Slot::byWalk)
                readHere(lock, s);
            else
                waitFor(lock, s);
        }
        s->current = s->chunks.front();
        s->chunks.pop_front();
        s->position = 0;
    }
}

void ReadAhead::finish(Slot* s) {
    std::lock_guard<std::mutex> lock(mutex);
    if (s->current != nullptr) {
        held -= s->current->entries.size();
        dropChunkFrom(s->current, s->position);
        delete s->current;
        s->current = nullptr;
    }
    // Entries left only when the walk stopped early.
    while (!s->chunks.empty()) {
        Chunk* c = s->chunks.front();
        s->chunks.pop_front();
        held -= c->entries.size();
        dropChunkFrom(c, 0);
        delete c;
    }
    if (s->state == Slot::byWalk && !s->readingDone) {
        s->readingDone = true;
        closeIfDone(s);
    }
    wake();
    // Only now: dropping the children may release their parent, s.
    s->walkDone = true;
    release(s);
}

void ReadAhead::work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        while (!halted && (queue.empty() || openHandles >= openLimit || !room())) {
            ++idleForSlot;
            workCv.wait(lock);
            --idleForSlot;
        }
        if (halted) return;
        // The earliest slot is the one the walk's thread reaches next: it
        // reads that one itself unless it is already waiting, so a worker
        // takes the one after it when there is one, and the walk seldom
        // has to wait for a worker to hand a directory over.
        auto pick = queue.begin();
        if (waitingOn == nullptr && queue.size() > 1) ++pick;
        Slot* s = *pick;
        queue.erase(pick);
        s->state = Slot::byWorker;
        bool more = true;
        while (more) {
            // Room for a whole chunk is reserved before it is read, so that
            // the entries held stay under the cap; the slot the walk waits
            // on may go over it by one chunk.
            while (!halted && !s->dead && !room() && waitingOn != s) {
                ++idleForRoom;
                workCv.wait(lock);
                --idleForRoom;
            }
            held += chunkSize;
            lock.unlock();
            Chunk chunk;
            bool openedNow = false;
            const bool ended = readChunk(s, chunk, openedNow);
            lock.lock();
            held -= chunkSize;
            more = publish(lock, s, chunk, ended, openedNow);
        }
    }
}

// wake(): wakes the waiting workers when one of them may go on: one
// waiting for room finds it, or one waiting for a slot finds one it may
// take. Waking only then spares the walk's thread and the workers most of
// the system calls of needless wake-ups.
void ReadAhead::wake() {
    if ((idleForRoom > 0 && room()) ||
        (idleForSlot > 0 && !queue.empty() && openHandles < openLimit && room()))
        workCv.notify_all();
}

// room(): whether a chunk may be reserved: it fits under the cap, or
// nothing is held (a chunk is never larger than the cap).
bool ReadAhead::room() const {
    return held == 0 || held + chunkSize <= cap;
}

}  // namespace detail

}  // namespace tessel
