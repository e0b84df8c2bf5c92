// SPDX-License-Identifier: MIT
// The lockstep matcher: every way the plain backtracker could be matching
// advances together over the subject, one byte at a time, in the order the
// backtracker would try them; for programs without back-references.
//
// A program here is a sequence: one-character elements, closures (starred
// or counted), $, group marks and RE_END, with no alternation. A thread is
// a place in the program (and, inside a counted closure, the occurrences
// taken so far); the list for a subject position holds the threads that
// wait for its byte, highest priority first, which is the order in which
// the backtracker would try them: inside a closure, taking one more
// occurrence comes before leaving it (the longest run first, then backing
// off), and a thread that started earlier comes before one that started
// later. When a thread reaches RE_END, the threads after it in the list
// could only give a match the backtracker would never reach, so they are
// dropped, and the threads before it go on; the last match recorded is the
// backtracker's first success, with the same start and end.
//
// Cost: each place is listed at most once per position, where a place is
// an element or, inside a counted closure, one count of occurrences below
// its minimum. Past the minimum, threads of a counted closure differ only
// in how many more occurrences they may take (counted no further than the
// run of bytes the closure accepts from that position); one that may take
// no more than a thread listed before it can never match where that one
// does not, and is dropped, so at most the count's extra occurrences plus
// one are kept there. Those kept stand next to one another when they come
// from different starts over one long run (an open count allows 20 000
// occurrences): they form a cohort, one list entry that goes on as a whole
// and sheds at its ends the threads that can add nothing, so it costs one
// step a byte however many threads it holds. A search makes
// O(places x (length + 1)) steps in the cases met so far, and never more
// than one per kept thread and byte. Memory holds the places, the two
// lists and the cohorts, and does not grow with the subject.
#include <cstdint>
#include <deque>
#include <vector>

#include "regexp/matcher.h"

namespace tessel {

namespace detail {
namespace {

// What an element of the program is to the threads.
enum class Kind : unsigned char {
    one,         // a one-character element: needs a byte it accepts
    closure,     // starred or counted one-character element
    endAnchor,   // $: the end of the subject
    groupMark,   // a group start or end: no byte, no test
    dead,        // a byte the plain matcher rejects: every path ends here
    programEnd,  // RE_END: a match
};

struct Element {
    Kind kind;
    unsigned char base;    // one, closure: the one-character opcode
    const char* operands;  // one, closure: its operands
    int low;               // closure: occurrences it must take
    long extra;            // closure: further occurrences allowed; -1: any
    size_t place;          // the first place of the element
};

struct Thread {
    size_t element;
    long count;       // occurrences a closure has taken so far
    size_t start;     // where the match it belongs to began
    int cohort = -1;  // or: the cohort of threads this entry stands for
};

// A thread of a cohort: where its match began, and its count of
// occurrences at offset at, which is base + at while it lives.
struct Member {
    size_t start;
    long long base;
};

// elementsOf(prog, places): the program's elements, in order, ending with
// its RE_END or with the first byte the plain matcher rejects (a group
// number beyond the tables, or no opcode at all); places counts the places
// they need. A closure with a minimum has one place per occurrence below
// it and one for the rest.
std::vector<Element> elementsOf(const char* prog, size_t& places) {
    std::vector<Element> elements;
    places = 0;
    for (const char* e = prog;;) {
        const unsigned char op = static_cast<unsigned char>(*e);
        Element el{Kind::dead, 0, nullptr, 0, 0, places};
        const int operands = operandBytes(op);
        if (op == RE_END) {
            el.kind = Kind::programEnd;
        } else if (isOneCharacter(op)) {
            el.base = baseOf(op);
            el.operands = e + 1;
            if (op & RE_STAR) {
                el.kind = Kind::closure;
                countsOf(op, e + 1, el.low, el.extra);
            } else {
                el.kind = Kind::one;
            }
        } else if (op == RE_END_ANCHOR) {
            el.kind = Kind::endAnchor;
        } else if ((op == RE_GROUP_START || op == RE_GROUP_END) &&
                   static_cast<unsigned char>(e[1]) < maxGroups) {
            el.kind = Kind::groupMark;
        }
        places += el.kind == Kind::closure ? static_cast<size_t>(el.low) + 1 : 1;
        elements.push_back(el);
        if (el.kind == Kind::programEnd || el.kind == Kind::dead) return elements;
        e += 1 + operands;
    }
}

template <bool Fold>
class Lockstep {
  public:
    Lockstep(const char* subject, size_t length, const std::vector<Element>& elements,
             size_t places)
        : s(subject),
          n(length),
          elements(elements),
          listedAt(places, 0),
          roomAt(elements.size(), 0),
          room(elements.size(), 0),
          runEnd(elements.size(), 0) {}

    // search(filter, everyStart, span): the backtracker's first success
    // from offset 0, or from every offset with everyStart; on success sets
    // span.end, and span.start when every offset is tried.
    int search(const char* filter, bool everyStart, MatchSpan& span);

  private:
    // listFirst(place, at): true, marking it, when no thread at place is in
    // the list for offset at yet. Marks hold at + 1, so that a fresh list
    // needs no clearing.
    bool listFirst(size_t place, size_t at) {
        if (listedAt[place] == at + 1) return false;
        listedAt[place] = at + 1;
        return true;
    }
    // roomFirst(element, left, at): true, keeping it, when no thread past
    // the minimum of the counted closure element, in the list for offset
    // at, may take as many further occurrences as one that is allowed left
    // more. What a thread may take is also limited by the run of bytes the
    // element accepts from at: all threads allowed the whole run are alike.
    bool roomFirst(size_t element, long left, size_t at) {
        const size_t run = runFrom(element, at);
        const long usable = static_cast<size_t>(left) < run ? left : static_cast<long>(run);
        if (roomAt[element] == at + 1 && room[element] >= usable) return false;
        roomAt[element] = at + 1;
        room[element] = usable;
        return true;
    }
    // runFrom(element, at): how many bytes from offset at on the closure
    // element accepts. Offsets only grow during a search, so the end of the
    // run last measured is kept and each byte is looked at once per element.
    size_t runFrom(size_t element, size_t at) {
        size_t& end = runEnd[element];
        if (end <= at) {
            const Element& e = elements[element];
            end = at;
            while (matchesOne(e.base, e.operands, byteAt<Fold>(s + end)))
                ++end;
        }
        return end - at;
    }
    bool add(std::vector<Thread>& list, Thread t, size_t at);
    void listPastMinimum(std::vector<Thread>& list, const Thread& t, size_t at);
    bool goOnTogether(std::vector<Thread>& next, const Thread& t, size_t to);

    // A cohort: threads past the minimum of one counted closure that stand
    // next to one another in a list, highest priority first, each allowed
    // more occurrences than the one before it.
    int newCohort() {
        if (freeCohorts.empty()) {
            cohorts.emplace_back();
            return static_cast<int>(cohorts.size() - 1);
        }
        const int id = freeCohorts.back();
        freeCohorts.pop_back();
        return id;
    }
    void release(const Thread& t) {
        if (t.cohort < 0) return;
        cohorts[static_cast<size_t>(t.cohort)].clear();
        freeCohorts.push_back(t.cohort);
    }
    // usableOf(e, m, at, run): the further occurrences member m of a cohort
    // at closure e may take at offset at, where the run is run bytes long.
    static long usableOf(const Element& e, const Member& m, size_t at, size_t run) {
        const long left = e.low + e.extra - static_cast<long>(m.base + static_cast<long long>(at));
        return static_cast<size_t>(left) < run ? left : static_cast<long>(run);
    }

    const char* const s;
    const size_t n;
    const std::vector<Element>& elements;
    std::vector<size_t> listedAt;  // per place: offset + 1 of the last list holding it
    std::vector<size_t> roomAt;    // per element: offset + 1 of room's list
    std::vector<long> room;        // per element: the most occurrences left there
    std::vector<size_t> runEnd;    // per element: the end of the run last measured
    // A deque, so that making a cohort never moves the others: goOnTogether
    // holds one while add may make another.
    std::deque<std::deque<Member>> cohorts;
    std::vector<int> freeCohorts;
    bool matched = false;
    size_t matchStart = 0;
    size_t matchEnd = 0;
};

// add(list, t, at): appends to the list for offset at the threads that t
// becomes before it needs a byte, in the backtracker's order, and records a
// match when it reaches RE_END. Returns true then: nothing of lower
// priority may be added after it.
template <bool Fold>
bool Lockstep<Fold>::add(std::vector<Thread>& list, Thread t, size_t at) {
    for (;;) {
        const Element& e = elements[t.element];
        switch (e.kind) {
            case Kind::one:
                if (listFirst(e.place, at)) list.push_back(t);
                return false;
            case Kind::closure: {
                if (t.count < e.low) {
                    if (listFirst(e.place + static_cast<size_t>(t.count), at)) list.push_back(t);
                    return false;
                }
                bool more = true;
                if (e.extra < 0) {
                    if (!listFirst(e.place + static_cast<size_t>(e.low), at)) return false;
                } else {
                    const long left = e.low + e.extra - t.count;
                    if (!roomFirst(t.element, left, at)) return false;
                    more = left > 0;
                }
                // One more occurrence first, then the rest of the program.
                if (more) {
                    if (e.extra < 0)
                        list.push_back(t);
                    else
                        listPastMinimum(list, t, at);
                }
                ++t.element;
                t.count = 0;
                continue;
            }
            case Kind::endAnchor:
                if (at != n) return false;
                ++t.element;
                continue;
            case Kind::groupMark:
                ++t.element;
                continue;
            case Kind::dead:
                return false;
            case Kind::programEnd:
                matched = true;
                matchStart = t.start;
                matchEnd = at;
                return true;
        }
    }
}

// listPastMinimum(list, t, at): lists t, past the minimum of a counted
// closure, for offset at; when the list ends with threads past the minimum
// of the same closure, t joins their cohort (it stands right after them
// and may take more occurrences than they may).
template <bool Fold>
void Lockstep<Fold>::listPastMinimum(std::vector<Thread>& list, const Thread& t, size_t at) {
    if (!list.empty()) {
        Thread& last = list.back();
        const Element& e = elements[t.element];
        if (last.element == t.element && (last.cohort >= 0 || last.count >= e.low)) {
            const long long offset = static_cast<long long>(at);
            if (last.cohort < 0) {
                last.cohort = newCohort();
                cohorts[static_cast<size_t>(last.cohort)].push_back(
                    Member{last.start, last.count - offset});
            }
            cohorts[static_cast<size_t>(last.cohort)].push_back(Member{t.start, t.count - offset});
            return;
        }
    }
    list.push_back(t);
}

// goOnTogether(next, t, to): the cohort entry t has taken the byte before
// offset to; lists for to what its threads would list one by one, in
// O(1) besides the threads it drops. Those that may take no more than what
// the list already holds at the closure (the first ones), and all but the
// first of those that may take the whole run (the last ones), are dropped.
// The first thread left goes on by itself, with its way out of the
// closure; the rest follow it together, each allowed more than the one
// before, and their ways out, the same as the first one's, are taken
// already. Returns true when the first one's way out reaches a match.
template <bool Fold>
bool Lockstep<Fold>::goOnTogether(std::vector<Thread>& next, const Thread& t, size_t to) {
    const Element& e = elements[t.element];
    std::deque<Member>& m = cohorts[static_cast<size_t>(t.cohort)];
    const size_t run = runFrom(t.element, to);
    while (!m.empty() && roomAt[t.element] == to + 1 &&
           room[t.element] >= usableOf(e, m.front(), to, run))
        m.pop_front();
    while (m.size() >= 2 && static_cast<size_t>(usableOf(e, m[m.size() - 2], to, run)) >= run)
        m.pop_back();
    if (m.empty()) {
        release(t);
        return false;
    }
    const Member first = m.front();
    m.pop_front();
    const long firstCount = static_cast<long>(first.base + static_cast<long long>(to));
    if (add(next, Thread{t.element, firstCount, first.start}, to)) {
        release(t);
        return true;
    }
    if (m.empty()) {
        release(t);
        return false;
    }
    roomAt[t.element] = to + 1;
    room[t.element] = usableOf(e, m.back(), to, run);
    // When the first one's way out listed nothing, it stands last: it
    // rejoins the cohort.
    if (!next.empty() && next.back().cohort < 0 && next.back().element == t.element &&
        next.back().start == first.start && next.back().count == firstCount) {
        m.push_front(first);
        next.pop_back();
    }
    next.push_back(t);
    return false;
}

template <bool Fold>
int Lockstep<Fold>::search(const char* filter, bool everyStart, MatchSpan& span) {
    const unsigned char filterOp = filter ? baseOf(static_cast<unsigned char>(*filter)) : 0;
    std::vector<Thread> current;
    std::vector<Thread> next;
    for (size_t at = 0;; ++at) {
        if (current.empty()) {
            if (matched || (!everyStart && at > 0)) break;
            // Nothing is under way: pass the offsets where no match starts.
            if (filter && everyStart) {
                while (at < n && !matchesOne(filterOp, filter + 1, byteAt<Fold>(s + at)))
                    ++at;
                if (at == n) break;  // the first element needs a byte
            }
        }
        // A new start is tried last of all, and only while no match is
        // recorded: every match found from it would come after that one.
        if (!matched && (everyStart || at == 0)) add(current, Thread{0, 0, at}, at);
        if (at == n || current.empty()) {
            if (at == n) break;
            continue;
        }
        const unsigned b = byteAt<Fold>(s + at);
        next.clear();
        for (size_t i = 0; i < current.size(); ++i) {
            const Thread& t = current[i];
            const Element& e = elements[t.element];
            bool cut = false;
            if (!matchesOne(e.base, e.operands, b)) {
                release(t);
            } else if (t.cohort >= 0) {
                cut = goOnTogether(next, t, at + 1);
            } else {
                Thread moved = t;
                if (e.kind == Kind::one)
                    ++moved.element;
                else if (e.extra >= 0)
                    ++moved.count;  // a star's occurrences need no count
                cut = add(next, moved, at + 1);
            }
            if (cut) {  // the threads after it are dropped
                for (size_t j = i + 1; j < current.size(); ++j)
                    release(current[j]);
                break;
            }
        }
        current.swap(next);
    }
    if (!matched) return 0;
    if (everyStart) span.start = s + matchStart;
    span.end = s + matchEnd;
    return 1;
}

}  // namespace

int lockstepSearch(const char* subject, size_t length, const char* prog, bool fold,
                   const char* filter, bool everyStart, MatchSpan& span) {
    size_t places = 0;
    const std::vector<Element> elements = elementsOf(prog, places);
    if (fold) return Lockstep<true>(subject, length, elements, places).search(filter, everyStart, span);
    return Lockstep<false>(subject, length, elements, places).search(filter, everyStart, span);
}

}  // namespace detail

}  // namespace tessel
