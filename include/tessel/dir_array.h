// SPDX-License-Identifier: MIT
// Member definitions of the entry array templates, included by dir.h.
//
// The library instantiates Array<Dirent> and SortableArray<Dirent> once and
// exports them; other element types instantiate these definitions in the
// caller's own code.
#ifndef TESSEL_DIR_ARRAY_H
#define TESSEL_DIR_ARRAY_H

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tessel {

namespace detail {

// tableSlots(count): the slots a table of count elements has: the smallest
// power of two that holds them, so that an array growing one index at a
// time enlarges its table only at every doubling; 0 when the table could
// not be addressed.
inline size_t tableSlots(long long count, size_t slotSize) {
    int bits = 0;  // of count - 1: the power of two that holds count
    if (count > 1) {
        const unsigned long long above = static_cast<unsigned long long>(count - 1);
#if defined(__GNUC__)
        bits = 64 - __builtin_clzll(above);
#else
        while ((above >> bits) != 0)
            ++bits;
#endif
    }
    if (bits >= static_cast<int>(sizeof(size_t) * CHAR_BIT) - 1) return 0;
    const size_t slots = static_cast<size_t>(1) << bits;
    return slots > SIZE_MAX / slotSize ? 0 : slots;
}

// PivotInPlace<T>: whether a default sort (by T::operator<) may compare
// against the pivot element where it lies instead of against a copy of it:
// true for types whose operator< reads values alone, so that the answers,
// and with them the order made, are the same.
template <class T>
struct PivotInPlace {
    static constexpr bool value = false;
};

// A Dirent compares by its name alone (dir.h defines it before this file).
template <>
struct PivotInPlace<Dirent> {
    static constexpr bool value = true;
};

// sortByName(table, count): the default sort of entries inside the library:
// the same partitions around the same random pivots as QSort, with each
// name's first bytes, folded, read once into a key beside its pointer, so
// that most comparisons touch neither the entry nor its name.
TESSEL_LOCAL void sortByName(Dirent** table, int count);

}  // namespace detail

template <class T>
Array<T>::Array(int low, int high, int dynamicFlag)
    : lowIndex(low), highIndex(high), dynamic(dynamicFlag), slots(nullptr) {
    Init();
}

template <class T>
Array<T>::~Array() {
    Erase();
}

// CIndex wraps around like two's complement for an index so far outside the
// bounds that the difference does not fit an int, instead of overflowing.
template <class T>
int Array<T>::CIndex(int i) const {
    return static_cast<int>(static_cast<unsigned int>(i) - static_cast<unsigned int>(lowIndex));
}

template <class T>
int Array<T>::Size() const {
    return highIndex - lowIndex + 1;
}

template <class T>
int Array<T>::LowerBound() const {
    return lowIndex;
}

template <class T>
int Array<T>::UpperBound() const {
    return highIndex;
}

template <class T>
void Array<T>::SetDynamic(int flag) {
    dynamic = flag != 0 ? 1 : 0;
}

template <class T>
T& Array<T>::spare() {
    static T element;
    element = T();
    return element;
}

// Init: upper bound below the lower minus one counts as empty (upper bound
// = lower bound - 1). A table that cannot be made leaves the array empty;
// a lower bound of INT_MIN then becomes 0, so that the upper bound, one
// below it, exists.
template <class T>
void Array<T>::Init() {
    if (slots != nullptr) return;
    if (highIndex < lowIndex) {
        highIndex = lowIndex - 1;  // lowIndex is above INT_MIN here
        return;
    }
    const long long count = static_cast<long long>(highIndex) - lowIndex + 1;
    const size_t table = count > INT_MAX / static_cast<long long>(sizeof(T*))
                             ? 0
                             : detail::tableSlots(count, sizeof(T*));
    if (table != 0) slots = static_cast<T**>(std::calloc(table, sizeof(T*)));
    if (slots == nullptr) {
        // No table: the array stays empty rather than claim elements it lacks.
        if (lowIndex == INT_MIN) lowIndex = 0;
        highIndex = lowIndex - 1;
        return;
    }
    for (long long k = 0; k < count; ++k)
        slots[k] = new (std::nothrow) T();
}

// reserve(count): a table with room for count elements, the same one while
// its power of two suffices; false when it cannot be had.
template <class T>
bool Array<T>::reserve(long long count) {
    if (count > INT_MAX / static_cast<long long>(sizeof(T*))) return false;
    const size_t needed = detail::tableSlots(count, sizeof(T*));
    if (needed == 0) return false;
    if (slots != nullptr && needed == detail::tableSlots(Size(), sizeof(T*))) return true;
    T** table = static_cast<T**>(std::realloc(slots, needed * sizeof(T*)));
    if (table == nullptr) return false;
    slots = table;
    return true;
}

template <class T>
bool Array<T>::grow(int i) {
    Init();
    const long long size = Size();
    if (i < lowIndex) {
        const long long shift = static_cast<long long>(lowIndex) - i;
        if (!reserve(size + shift)) return false;
        // Move every element up so that it keeps its index under the new
        // lower bound, highest first.
        for (long long k = size - 1; k >= 0; --k)
            slots[k + shift] = slots[k];
        for (long long k = 0; k < shift; ++k)
            slots[k] = new (std::nothrow) T();
        lowIndex = i;
    } else if (i > highIndex) {
        const long long count = size + (static_cast<long long>(i) - highIndex);
        if (!reserve(count)) return false;
        for (long long k = size; k < count; ++k)
            slots[k] = new (std::nothrow) T();
        highIndex = i;
    }
    return true;
}

template <class T>
T& Array<T>::operator[](int i) {
    if (i < lowIndex || i > highIndex) {
        if (!dynamic || !grow(i)) return spare();
    }
    T* element = slots[i - lowIndex];
    return element != nullptr ? *element : spare();
}

template <class T>
const T& Array<T>::operator[](int i) const {
    if (i < lowIndex || i > highIndex || slots == nullptr) return spare();
    const T* element = slots[i - lowIndex];
    return element != nullptr ? *element : spare();
}

template <class T>
void Array<T>::Erase() {
    if (slots == nullptr) return;
    const int count = Size();
    for (int k = 0; k < count; ++k)
        delete slots[k];
    std::free(slots);
    slots = nullptr;
    lowIndex = 0;
    highIndex = -1;
}

template <class T>
Array<T>& Array<T>::operator=(Array<T>& other) {
    if (&other == this) return *this;
    Erase();
    lowIndex = 0;
    highIndex = -1;
    dynamic = 1;
    const Array<T>& source = other;
    // The index runs in long long: an upper bound of INT_MAX ends the loop.
    for (long long i = source.lowIndex; i <= source.highIndex; ++i)
        (*this)[static_cast<int>(i)] = source[static_cast<int>(i)];
    dynamic = 0;
    return *this;
}

template <class T>
SortableArray<T>::SortableArray(int low, int high, int dynamicFlag)
    : Array<T>(low, high, dynamicFlag) {}

template <class T>
SortableArray<T>::~SortableArray() {}

template <class T>
SortableArray<T>& SortableArray<T>::operator=(SortableArray<T>& other) {
    Array<T>::operator=(other);
    return *this;
}

template <class T>
void SortableArray<T>::sort(int (*f)(const T*, const T*)) {
    if (this->Size() < 2 || this->slots == nullptr) return;
    if constexpr (detail::PivotInPlace<T>::value) {
        if (f == nullptr) {
            detail::sortByName(this->slots, this->Size());
            return;
        }
    }
    QSort(this->slots, 0, this->Size() - 1, f);
}

template <class T>
bool SortableArray<T>::Before(T* a, T* b, int (*f)(const T*, const T*)) {
    return f != nullptr ? f(a, b) < 0 : (*a < *b) != 0;
}

// QSort runs its positions in long long, so that no step past either end of
// the range can overflow whatever ints the caller passes.
template <class T>
void SortableArray<T>::QSort(T** table, int start, int end, int (*f)(const T*, const T*)) {
    // The one pivot of every sort: made on the first sort, destroyed at
    // unload. Comparisons are made against this copy.
    static T pivot;
    const long long first = start;
    const long long last = end;
    const long long position = last > first ? first + std::rand() % (last - first) : first;
    // Partitioning moves only pointers, so the element stays where it is and
    // unchanged while it serves as the pivot.
    T* p = table[position];
    if (f != nullptr || !detail::PivotInPlace<T>::value) {
        pivot = *p;
        p = &pivot;
    }
    long long i = first;
    long long j = last;
    for (;;) {
        // The bounds tests matter only for a comparison that is not a
        // consistent order; they keep the scans inside the range.
        while (i < last && Before(table[i], p, f))
            ++i;
        while (j > first && Before(p, table[j], f))
            --j;
        if (i > j) break;
        if (i != j) {
            T* swap = table[i];
            table[i] = table[j];
            table[j] = swap;
        }
        ++i;
        --j;
        if (i > j) break;
    }
    if (first < j) QSort(table, start, static_cast<int>(j), f);
    if (i < last) QSort(table, static_cast<int>(i), end, f);
}

}  // namespace tessel

#endif  // TESSEL_DIR_ARRAY_H
