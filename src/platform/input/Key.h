#pragma once
// The keys of a keyboard by where they are, named after what they show on a US keyboard:
// Key::A is the key right of Caps Lock whatever its cap says (Q on a French one), so the
// game's keys keep their places on any layout. Scripts and game code use the names ("Space",
// "LeftShift", "C"); a player is shown the cap's own label (KeyLabel).
#include <cstdint>
#include <optional>
#include <string_view>

#define ROTORHAWK_KEYS(X)                                                                        \
  X(A, "A") X(B, "B") X(C, "C") X(D, "D") X(E, "E") X(F, "F") X(G, "G") X(H, "H") X(I, "I")     \
  X(J, "J") X(K, "K") X(L, "L") X(M, "M") X(N, "N") X(O, "O") X(P, "P") X(Q, "Q") X(R, "R")     \
  X(S, "S") X(T, "T") X(U, "U") X(V, "V") X(W, "W") X(X, "X") X(Y, "Y") X(Z, "Z")               \
  X(Alpha0, "0") X(Alpha1, "1") X(Alpha2, "2") X(Alpha3, "3") X(Alpha4, "4") X(Alpha5, "5")     \
  X(Alpha6, "6") X(Alpha7, "7") X(Alpha8, "8") X(Alpha9, "9")                                   \
  X(Space, "Space") X(Return, "Return") X(Escape, "Escape") X(Tab, "Tab")                       \
  X(Backspace, "Backspace") X(Delete, "Delete") X(Insert, "Insert") X(Home, "Home")             \
  X(End, "End") X(PageUp, "PageUp") X(PageDown, "PageDown")                                     \
  X(LeftShift, "LeftShift") X(RightShift, "RightShift") X(LeftControl, "LeftControl")           \
  X(RightControl, "RightControl") X(LeftAlt, "LeftAlt") X(RightAlt, "RightAlt")                 \
  X(Left, "Left") X(Right, "Right") X(Up, "Up") X(Down, "Down")                                 \
  X(F1, "F1") X(F2, "F2") X(F3, "F3") X(F4, "F4") X(F5, "F5") X(F6, "F6") X(F7, "F7")           \
  X(F8, "F8") X(F9, "F9") X(F10, "F10") X(F11, "F11") X(F12, "F12")                             \
  X(Semicolon, "Semicolon") X(Apostrophe, "Apostrophe") X(Comma, "Comma") X(Period, "Period")   \
  X(Slash, "Slash") X(LeftBracket, "LeftBracket") X(RightBracket, "RightBracket")

enum class Key : uint8_t {
#define ROTORHAWK_KEY_ENUM(id, name) id,
  ROTORHAWK_KEYS(ROTORHAWK_KEY_ENUM)
#undef ROTORHAWK_KEY_ENUM
};

// Each entry expands to +1, so the list adds up to 69 and the key bitsets grow with it.
inline constexpr int kKeyCount = 0
#define ROTORHAWK_KEY_COUNT(id, name) +1
    ROTORHAWK_KEYS(ROTORHAWK_KEY_COUNT)
#undef ROTORHAWK_KEY_COUNT
    ;

// nullopt for a name that is no key; names are case-sensitive.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key k);
