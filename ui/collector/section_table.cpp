/*
 * Gives a table view a spreadsheet's keys. moveCursor picks the cell Tab goes to along kTabRoute,
 * closeEditor sends a Tab from an open cell the same way, and MoveByEnter goes down. runStart_ and
 * movedByKeys_ carry a run of Tabs between these calls: moveCursor notes the cell it chose, and
 * currentChanged ends the run when the cursor arrives at another one.
 */
#include "ui/collector/section_table.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "ui/collector/cell_delegate.h"
#include "ui/collector/columns.h"

namespace stormflow::ui {

void SectionTable::CommitOpenEditor() {
    QWidget* editor = OpenEditor();
    if (!editor) return;
    // Committed first, while the editor still holds the text; closing with NoHint then moves
    // nowhere.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SectionTable::DropOpenEditor() {
    if (QWidget* editor = OpenEditor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QWidget* SectionTable::OpenEditor() const {
    // The editor is found by the focus: it must be a direct child of the viewport, so with the
    // focus elsewhere there is none.
    QWidget* editor = QApplication::focusWidget();
    // An editor closed is hidden before it is deleted, and may still hold the focus meanwhile.
    return state() == EditingState && editor && editor->parentWidget() == viewport() && editor->isVisible() ? editor : nullptr;
}

QItemSelectionModel::SelectionFlags SectionTable::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    if (!event) return QItemSelectionModel::ClearAndSelect;
    return QTableView::selectionCommand(index, event);
}

bool SectionTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableView::edit(index, trigger, event);
    if (!opened || (trigger != EditKeyPressed && trigger != AnyKeyPressed && trigger != DoubleClicked)) return opened;
    // The editor just opened: the viewport's line edit in sight (one closed may wait to be deleted).
    for (QLineEdit* box : viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!box->isVisible()) continue;
        // A cell entered by typing is left by the arrows; one opened to edit keeps them for its text.
        box->setProperty(kArrowsLeaveProperty, trigger == AnyKeyPressed);
        if (trigger != EditKeyPressed) continue;
        box->deselect();
        box->end(false);
    }
    return opened;
}

void SectionTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        return QTableView::closeEditor(editor, hint);
    }
    // Closed with NoHint because the base class, given the hint itself, would open the next cell.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
    if (next.isValid()) setCurrentIndex(next);
}

QModelIndex SectionTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action != MoveNext && action != MovePrevious) return QTableView::moveCursor(action, modifiers);
    const QModelIndex at = currentIndex();
    if (!at.isValid()) return QTableView::moveCursor(action, modifiers);
    int row = at.row();
    const int column = at.column();
    const int* const first = std::begin(kTabRoute);
    const int* const last = std::end(kTabRoute);
    int next = -1;
    if (action == MoveNext) {
        // Both searches need kTabRoute in ascending order, and work from a column off the route
        // too. With a route of 2, 3, 5, Tab goes from 3 or 4 to 5, and from 5 to 2 in the next
        // row; Shift+Tab from 2 goes to 5 in the row above.
        const int* const after = std::upper_bound(first, last, column);
        if (after != last) next = *after;
        else next = *first, ++row;
    } else {
        const int* const before = std::lower_bound(first, last, column);
        if (before != first) next = *(before - 1);
        else next = *(last - 1), --row;
    }
    // A run of Tabs goes on within its row; one that wraps begins anew in the next.
    runStart_ = row != at.row() ? -1 : runStart_ < 0 ? column : runStart_;
    // Kept aside because pastTheEnd may change the current cell, and currentChanged would then
    // forget the run.
    const int runStart = runStart_;
    QModelIndex to;
    if (row >= rowCount() && pastTheEnd) to = pastTheEnd(next);  // the row added may move the cursor meanwhile
    else if (row < 0 || row >= rowCount()) to = at;
    else to = model()->index(row, next);
    runStart_ = runStart;
    // Noted last, as currentChanged clears it at each change; persistent, so it follows its cell
    // if rows are inserted.
    movedByKeys_ = to;
    return to;
}

void SectionTable::MoveByEnter() {
    const QModelIndex at = currentIndex();
    if (!at.isValid()) return;
    // As a spreadsheet: back under where the Tabs began, or straight down.
    const int column = runStart_ >= 0 ? runStart_ : at.column();
    runStart_ = -1;
    const int row = at.row() + 1;
    // Past the last row with no pastTheEnd set the index is invalid, and the cursor stays. A run
    // begun in column 2 of row 4 otherwise lands in column 2 of row 5.
    const QModelIndex to = row < rowCount() ? model()->index(row, column) : pastTheEnd ? pastTheEnd(column) : QModelIndex();
    if (!to.isValid()) return;
    movedByKeys_ = QPersistentModelIndex();
    setCurrentIndex(to);
}

void SectionTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The cell moveCursor chose keeps the run going; it is then forgotten, so one Tab excuses one
    // move only.
    if (!movedByKeys_.isValid() || current != QModelIndex(movedByKeys_)) runStart_ = -1;
    movedByKeys_ = QPersistentModelIndex();
}

SectionTable::Block SectionTable::SelectedBlock() const {
    // There is no selection model until the view has a model.
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (!selected.isEmpty()) {
        // Grown to the rectangle around all the selected cells: row 1, column 2 with row 3, column
        // 4 gives three rows by three columns, the cells between included.
        Block block{selected.front().row(), selected.front().column(), selected.front().row(), selected.front().column()};
        for (const QModelIndex& index : selected) {
            block.top = std::min(block.top, index.row());
            block.bottom = std::max(block.bottom, index.row());
            block.left = std::min(block.left, index.column());
            block.right = std::max(block.right, index.column());
        }
        return block;
    }
    const QModelIndex at = currentIndex();
    // With no current cell either, the default block counts zero rows and zero columns: -2 - (-1)
    // + 1 = 0.
    return at.isValid() ? Block{at.row(), at.column(), at.row(), at.column()} : Block{};
}

}  // namespace stormflow::ui
