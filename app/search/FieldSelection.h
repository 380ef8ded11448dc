#pragma once
// Clicking, typing into and leaving the fields of the record mask (Text2(1 .. 200)): the
// click adds the field to the list of the active mode - search fields, print matrix, merge
// fields, sum fields - and colours it so that the user sees what was picked; the first text
// typed fixes the first merge or sum group; a field left turns light yellow and locks. Also
// the merge option "unisci campi rekord" (unirek_Click). The rules on the lists are the
// core's (FieldSelectionRules); this class reads the check marks and paints.
//
// Clicks on a locked (disabled) field do nothing, as for any disabled box. Nothing here
// reports a failure. Owned by the SearchController; borrows the window.

#include "search/FieldSelectionRules.h"

#include <QObject>

namespace selvio::app {

class FileOpening;
class Formstart;

class FieldSelection final : public QObject {
    Q_OBJECT
public:
    FieldSelection(Formstart& window, FileOpening& opening);

    void Text2_Click(int index);
    void Text2_Change(int index);
    void Text2_LostFocus(int index);
    void unirek_Click();

    search::ClickModes clickModes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void colourCountingWindow(const QColor& colour);

    Formstart& m_window;
    FileOpening& m_opening;
};

}  // namespace selvio::app
