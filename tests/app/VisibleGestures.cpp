/*
 * Turns gestures into QTest mouse and key events, sent only after a reachability check or a focus
 * lookup succeeds. Both click forms share one path: the aim point is mapped into the top-level
 * window, the widget found there is compared with the target, and the event goes to that widget.
 * Clicking never scrolls, so a target inside a scroll area has to be brought into sight first.
 * Keys depend on the application's current focus, which an earlier click usually sets. Failures
 * come back as assertion results with a reason, leaving the caller to stop or go on.
 */
#include "VisibleGestures.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

namespace selvio::test {

namespace {

// The point (-1, -1) stands for "no point given" and becomes the centre: a target of 80 by 20 is
// aimed at (39, 9).
QPoint aimPoint(const QWidget* target, QPoint at)
{
    return at == QPoint(-1, -1) ? target->rect().center() : at;
}

QString describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QStringLiteral(" \"") + w->objectName() + QStringLiteral("\"");
    return name;
}

// Climbs from `w` through its parents, so a null `w` gives false.
bool isOrHolds(const QWidget* ancestor, const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

// Why a person could not reach `target` at `at`, or an empty text when they could; the
// widget that would receive the click comes back in `hit`.
QString unreachable(QWidget* target, QPoint at, QWidget*& hit)
{
    hit = nullptr;
    if (!target)
        return QStringLiteral("no widget");
    if (!target->isVisible())
        return describe(target) + QStringLiteral(" is not visible");
    if (!target->isEnabled())
        return describe(target) + QStringLiteral(" is disabled");
    QWidget* top = target->window();
    // The hit test below looks only inside the target's own window, so a modal dialog in another
    // window has to be checked for here.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !isOrHolds(modal, target))
        return describe(target) + QStringLiteral(" is behind the modal ") + describe(modal);
    const QPoint inTop = target->mapTo(top, aimPoint(target, at));
    if (!top->rect().contains(inTop))
        return describe(target) + QStringLiteral(" lies outside its window");
    hit = widgetOnTopOf(target, at);
    // A hit on an inner child counts as the target. A target scrolled out of its viewport, but
    // still within the window's bounds, also ends here, reported as covered by whatever lies at
    // that point.
    if (!isOrHolds(target, hit))
        return describe(target) + QStringLiteral(" is covered by ") + describe(hit);
    return {};
}

::testing::AssertionResult click(QWidget* target, QPoint at, bool twice)
{
    QWidget* hit = nullptr;
    if (const QString why = unreachable(target, at, hit); !why.isEmpty())
        return ::testing::AssertionFailure() << why.toStdString();
    // The event needs coordinates of the widget hit: with a child at (10, 5) in the target, the
    // aim point (30, 12) becomes (20, 7).
    const QPoint inHit = hit->mapFrom(target->window(), target->mapTo(target->window(), aimPoint(target, at)));
    if (twice)
        QTest::mouseDClick(hit, Qt::LeftButton, Qt::NoModifier, inHit);
    else
        QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, inHit);
    return ::testing::AssertionSuccess();
}

}  // namespace

QWidget* widgetOnTopOf(QWidget* target, QPoint at)
{
    QWidget* top = target->window();
    const QPoint inTop = target->mapTo(top, aimPoint(target, at));
    if (QWidget* child = top->childAt(inTop))
        return child;
    // No child at the point means the window's own surface would take the click.
    return top->rect().contains(inTop) ? top : nullptr;
}

::testing::AssertionResult clickVisible(QWidget* target, QPoint at)
{
    return click(target, at, false);
}

::testing::AssertionResult doubleClickVisible(QWidget* target, QPoint at)
{
    return click(target, at, true);
}

::testing::AssertionResult scrollIntoSight(QWidget* target, QPoint at)
{
    if (!target)
        return ::testing::AssertionFailure() << "no widget";
    // Works from the innermost area outwards, since scrolling an inner area changes where the
    // target lies in the outer ones.
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget())
            continue;
        const int beforeX = area->horizontalScrollBar()->value();
        const int beforeY = area->verticalScrollBar()->value();
        area->ensureWidgetVisible(target, 0, 0);
        // A target larger than the viewport may be in sight while `at` is not, so the point is
        // brought in separately, with a margin of 4 pixels.
        if (at != QPoint(-1, -1)) {
            const QPoint inForm = target->mapTo(area->widget(), at);
            area->ensureVisible(inForm.x(), inForm.y(), 4, 4);
        }
        for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            const bool moved = bar == area->horizontalScrollBar() ? bar->value() != beforeX : bar->value() != beforeY;
            // Qt can move a scroll bar's value even while the bar is hidden, so a changed value
            // alone does not prove that a person could scroll there.
            if (moved && (!bar->isVisible() || !bar->isEnabled()))
                return ::testing::AssertionFailure() << describe(target).toStdString()
                                                     << " is reached only through a hidden scroll bar";
        }
        // Partial overlap is enough here; whether the exact point can be clicked is left to the
        // click's own check.
        const QRect inViewport(target->mapTo(area->viewport(), QPoint(0, 0)), target->size());
        if (!area->viewport()->rect().intersects(inViewport))
            return ::testing::AssertionFailure() << describe(target).toStdString() << " stays out of sight";
    }
    QApplication::processEvents();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult typeVisible(QWidget* target, const QString& text)
{
    if (auto clicked = clickVisible(target); !clicked)
        return clicked;
    QWidget* focus = QApplication::focusWidget();
    // A click on a widget that takes no focus can leave the application without a focus widget.
    if (!focus)
        return ::testing::AssertionFailure() << "no widget has the focus after the click";
    QTest::keyClicks(focus, text);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return ::testing::AssertionFailure() << "no widget has the focus";
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    return ::testing::AssertionSuccess();
}

}  // namespace selvio::test
