#pragma once
// A person's gestures on the window: a click lands on whatever widget is on top at the
// point a person would aim at, and a key goes to the focused widget. Each gesture fails
// (and sends nothing) when the control is hidden, disabled, outside its window, covered by
// another widget, or behind a modal dialog, so a test cannot "click" a button the user
// cannot reach. Test code only.

#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

class QWidget;

namespace selvio::test {

// The widget on top at the middle of `target` (or at `at`, in target's coordinates), as the
// window would deliver a click there; nullptr when the point is outside every window.
QWidget* widgetOnTopOf(QWidget* target, QPoint at = QPoint(-1, -1));

// A left click (or a double click) where a person would click `target`: fails unless the
// widget on top there is `target` or one of its children.
::testing::AssertionResult clickVisible(QWidget* target, QPoint at = QPoint(-1, -1));
::testing::AssertionResult doubleClickVisible(QWidget* target, QPoint at = QPoint(-1, -1));

// Scrolls every scroll area holding `target` until the target (and the point `at` of it,
// when given) is in sight, as a person moves the scroll bars; fails when a bar that must move
// is hidden or disabled, or when the target stays out of sight.
::testing::AssertionResult scrollIntoSight(QWidget* target, QPoint at = QPoint(-1, -1));

// Clicks `target` visibly, then types `text` into the widget that has the focus.
::testing::AssertionResult typeVisible(QWidget* target, const QString& text);

// A key as the keyboard sends it: to the focused widget of the active window.
::testing::AssertionResult pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace selvio::test
