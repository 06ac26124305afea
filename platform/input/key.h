#pragma once

namespace platform {

// clang-format off
#define KALDER_KEYS(KEY)                                                                                               \
    KEY(None)                                                                                                          \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M)                         \
    KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)                         \
    KEY(Digit1) KEY(Digit2) KEY(Digit3) KEY(Digit4) KEY(Digit5)                                                        \
    KEY(Digit6) KEY(Digit7) KEY(Digit8) KEY(Digit9) KEY(Digit0)                                                        \
    KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5)                                                   \
    KEY(Keypad6) KEY(Keypad7) KEY(Keypad8) KEY(Keypad9) KEY(Keypad0)                                                   \
    KEY(Left) KEY(Right) KEY(Up) KEY(Down) KEY(Home) KEY(End) KEY(PageUp) KEY(PageDown)                                \
    KEY(Escape) KEY(Menu) KEY(Return) KEY(Space) KEY(Tab) KEY(Backspace) KEY(Delete)                                   \
    KEY(Shift) KEY(Control) KEY(Alt)                                                                                   \
    KEY(MouseLeft) KEY(MouseRight) KEY(MouseMiddle)                                                                    \
    KEY(PadButton0) KEY(PadButton1) KEY(PadButton2) KEY(PadButton3) KEY(PadButton4) KEY(PadButton5)                    \
    KEY(PadButton6) KEY(PadButton7) KEY(PadButton8) KEY(PadButton9) KEY(PadButton10)
// clang-format on

/// Whatever is either up or down: a key (`Escape` is the phone's back key), a mouse button, or a numbered button of any
/// real pad (0 to 3 the actions, 4 and 5 the bumpers, 6 and 7 the triggers, 8 and 9 the sticks, 10 the command button).
enum class Key {
#define KALDER_KEY(name) name,
    KALDER_KEYS(KALDER_KEY)
#undef KALDER_KEY
};

constexpr int kKeyCount = static_cast<int>(Key::PadButton10) + 1;

/// A key going down or up.
struct KeyChange {
    Key key = Key::None;
    bool down = false;
};

}  // namespace platform
