// SPDX-License-Identifier: MIT
// The six comparison operators of a value class, written once over a
// three-way comparison.
#ifndef TESSEL_STRINGS_RELATIONS_H
#define TESSEL_STRINGS_RELATIONS_H

namespace tessel {

namespace detail {

// threeWay(a, b): -1, 0 or 1 as a is below, equal to or above b. Never a
// difference, so no pair of values can overflow it.
template <class T>
int threeWay(T a, T b) {
    return (a > b) - (a < b);
}

}  // namespace detail

// TESSEL_DEFINE_RELATIONS(Class, Other, order) defines the operators ==, !=,
// <, >, <= and >= that Class declares, each const and taking an Other: the
// int 1 when order(*this, other), a negative, zero or positive int, stands
// in the operator's relation to 0, else 0. C++17 has no defaulted
// comparisons, so this is where each relation is written once.
#define TESSEL_DEFINE_RELATION(Class, Other, order, op) \
    int Class::operator op(Other other) const {         \
        return order(*this, other) op 0;                \
    }
#define TESSEL_DEFINE_RELATIONS(Class, Other, order) \
    TESSEL_DEFINE_RELATION(Class, Other, order, ==)  \
    TESSEL_DEFINE_RELATION(Class, Other, order, !=)  \
    TESSEL_DEFINE_RELATION(Class, Other, order, <)   \
    TESSEL_DEFINE_RELATION(Class, Other, order, >)   \
    TESSEL_DEFINE_RELATION(Class, Other, order, <=)  \
    TESSEL_DEFINE_RELATION(Class, Other, order, >=)

}  // namespace tessel

#endif  // TESSEL_STRINGS_RELATIONS_H
