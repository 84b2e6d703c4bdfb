// Named indexes of the opcode and mode table entries that construction and the draws use.
// Where an opcode text occurs twice in the opcode table the lower entry is named, unless noted.
#pragma once

namespace tessaro::entry {

// Opcode table entries.
inline constexpr int splB = 1;
inline constexpr int movI = 2;  // the near mov.i
inline constexpr int addF = 3;
inline constexpr int sneI = 4;
inline constexpr int seqI = 5;
inline constexpr int djnF = 6;
inline constexpr int djnB = 7;
inline constexpr int jmnF = 8;
inline constexpr int jmpB = 9;
inline constexpr int datF = 10;
inline constexpr int movIFar = 11;  // the far mov.i
inline constexpr int jmzF = 12;
inline constexpr int addAB = 13;
inline constexpr int jmzA = 14;
inline constexpr int movB = 15;
inline constexpr int addA = 16;
inline constexpr int jmnA = 22;
inline constexpr int movX = 24;
inline constexpr int movAB = 26;
inline constexpr int addFSecondEntry = 44;  // the second add.f entry, named explicitly by some shapes
inline constexpr int subX = 45;
inline constexpr int jmn = 50;  // "jmn   ", no modifier
inline constexpr int jmz = 51;  // "jmz   ", no modifier

// Mode table entries.
inline constexpr int direct = 1;     // $
inline constexpr int indirectB = 2;  // @
inline constexpr int immediate = 3;  // #
inline constexpr int predecB = 4;    // <
inline constexpr int postincB = 5;   // >
inline constexpr int predecA = 6;    // {
inline constexpr int postincA = 7;   // }
inline constexpr int indirectA = 8;  // *

}  // namespace tessaro::entry
