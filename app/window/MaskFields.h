#pragma once
// The record mask's widgets: the two arrays Label2 (the fields' questions) and Text2 (their
// entry boxes) of 201 entries; index 0 exists and is never shown. The widgets belong to the
// window's client area; this only points at them.

#include <QtGlobal>

#include <array>
#include <cstddef>

class QLabel;
class QLineEdit;

namespace selvio::app {

inline constexpr int kMaskSlots = 201;  // Label2 / Text2 indexes 0 .. 200

// The slot of mask index `i`. An index outside 0 .. 200 is a fault of the caller: it stops a
// debug build and gets the spare slot 0, which is never shown, in a release build.
inline std::size_t maskSlot(int i)
{
    const bool inMask = i >= 0 && i < kMaskSlots;
    Q_ASSERT_X(inMask, "maskSlot", "mask index outside 0 .. 200");
    return inMask ? static_cast<std::size_t>(i) : 0;
}

struct MaskFields {
    std::array<QLabel*, kMaskSlots> Label2{};
    std::array<QLineEdit*, kMaskSlots> Text2{};
    // Label2(i) and Text2(i), through the checked slot lookup.
    QLabel* label2(int i) const { return Label2[maskSlot(i)]; }
    QLineEdit* text2(int i) const { return Text2[maskSlot(i)]; }
};

}  // namespace selvio::app
