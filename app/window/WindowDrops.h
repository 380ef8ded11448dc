#pragma once
// What the window does with a drop on its client area: a control dragged with
// ControlDragging lands with its top left corner at the drop point (Form_DragDrop); a data
// file dragged from the desktop is opened as "apri file" opens a chosen file (the first
// local file when several come). Other drags are refused. Watches the client area, which
// the window owns.

#include <QObject>
#include <QPoint>

#include <optional>
#include <string>

class QMimeData;
class QWidget;

namespace selvio::app {

class FileOpening;
class MaskArea;

class WindowDrops final : public QObject {
    Q_OBJECT
public:
    // Watches `area`, the window's client area.
    WindowDrops(MaskArea& area, FileOpening& opening);

    // `at` is the drop point on the client area.
    void Form_DragDrop(QWidget& control, QPoint at);

    // Whether a drag with this content may be dropped on the client area.
    bool accepts(const QMimeData& mime) const;
    // Takes a drop at `at` on the client area; false when it was refused.
    bool drop(const QMimeData& mime, QPoint at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* draggedControl(const QMimeData& mime) const;
    static std::optional<std::string> droppedFile(const QMimeData& mime);

    MaskArea& m_area;
    FileOpening& m_opening;
};

}  // namespace selvio::app
