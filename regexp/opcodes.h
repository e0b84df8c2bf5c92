// SPDX-License-Identifier: MIT
// Opcodes and layout of the compiled byte program, shared by the compiler,
// the matcher and the object.
#ifndef TESSEL_REGEXP_OPCODES_H
#define TESSEL_REGEXP_OPCODES_H

namespace tessel {

namespace detail {

// Element opcodes. Each is followed by its operands:
enum : unsigned char {
    RE_GROUP_START = 2,  // group number 0 to 8
    RE_CHAR = 4,         // the character
    RE_ANY = 8,          // none
    RE_CLASS = 12,       // 16 set bytes, codes 0 to 127
    RE_WIDE_CLASS = 16,  // 32 set bytes, codes 0 to 255
    RE_END_ANCHOR = 20,  // none
    RE_END = 22,         // none; the program ends here
    RE_GROUP_END = 24,   // group number 0 to 8
    RE_BACKREF = 36,     // group number 0 to 8
    RE_NEG_CLASS = 40,   // 16 set bytes, the bit of NUL set
};

// Flags or-ed into the opcode of the element they modify. RE_COUNT holds the
// bit of RE_STAR; a counted element is followed, after its operands, by the
// minimum and the maximum (255: no upper bound).
enum : unsigned char {
    RE_STAR = 1,
    RE_COUNT = 3,
};

const int maxGroups = 9;
// Occurrences a count with no upper bound allows beyond its minimum.
const int openCountExtra = 20000;
// Count bytes after a counted element's operands: minimum, maximum.
const int countBytes = 2;

// The one table of operand sizes: operandTable[op] is the number of operand
// bytes after opcode op, count bytes included, for every opcode (flags
// included) that the compiler writes; -1 for RE_END, which ends the program,
// and for every byte that is no opcode. Compiler, copier and matcher all
// step over elements with it.
struct OperandTable {
    signed char size[256];
    constexpr OperandTable() : size() {
        for (int i = 0; i < 256; ++i)
            size[i] = -1;
        const struct {
            unsigned char op;
            signed char operands;
        } bases[] = {{RE_CHAR, 1}, {RE_ANY, 0},         {RE_CLASS, 16},
                     {RE_NEG_CLASS, 16}, {RE_WIDE_CLASS, 32}};
        for (const auto& b : bases) {
            size[b.op] = b.operands;
            size[b.op | RE_STAR] = b.operands;
            size[b.op | RE_COUNT] = static_cast<signed char>(b.operands + countBytes);
        }
        size[RE_END_ANCHOR] = 0;
        size[RE_GROUP_START] = 1;
        size[RE_GROUP_END] = 1;
        size[RE_BACKREF] = 1;
        size[RE_BACKREF | RE_STAR] = 1;
    }
};
constexpr OperandTable operandTable{};

// operandBytes(op): the table's entry for op.
inline int operandBytes(unsigned char op) {
    return operandTable.size[op];
}

// The element (without its flags) of a one-character opcode: RE_CHAR, RE_ANY,
// RE_CLASS, RE_NEG_CLASS or RE_WIDE_CLASS, starred or counted.
inline unsigned char baseOf(unsigned char op) {
    return static_cast<unsigned char>(op & ~RE_COUNT);
}

// Operand bytes of a one-character element, count bytes excluded.
inline int elementOperands(unsigned char op) {
    return operandBytes(baseOf(op));
}

// True for the five one-character elements, plain, starred or counted.
inline bool isOneCharacter(unsigned char op) {
    const unsigned char base = baseOf(op);
    return base == RE_CHAR || base == RE_ANY || base == RE_CLASS || base == RE_NEG_CLASS ||
           base == RE_WIDE_CLASS;
}

// The bit of code c within its byte of a set.
inline unsigned char setBit(unsigned c) {
    return static_cast<unsigned char>(1u << (c & 7u));
}

// inSet(set, c): 1 when code c (0 to 255, below 128 for a narrow set) is a
// member of the set.
inline bool inSet(const char* set, unsigned c) {
    return (static_cast<unsigned char>(set[c >> 3]) & setBit(c)) != 0;
}

// programLength(program): bytes from the first opcode through RE_END. The
// program must come from a successful compile.
int programLength(const char* program);

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_REGEXP_OPCODES_H
