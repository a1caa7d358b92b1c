#include "ui/collector/section_table.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "ui/collector/columns.h"

namespace stormflow::ui {

void SectionTable::CommitOpenEditor() {
    QWidget* editor = OpenEditor();
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SectionTable::DropOpenEditor() {
    if (QWidget* editor = OpenEditor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QWidget* SectionTable::OpenEditor() const {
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
    if (opened && trigger == EditKeyPressed) {
        // The editor just opened: the viewport's line edit in sight (one closed may wait to be deleted).
        for (QLineEdit* box : viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!box->isVisible()) continue;
            box->deselect();
            box->end(false);
        }
    }
    return opened;
}

void SectionTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        return QTableView::closeEditor(editor, hint);
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
    if (next.isValid()) setCurrentIndex(next);
}

QModelIndex SectionTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action != MoveNext && action != MovePrevious) return QTableView::moveCursor(action, modifiers);
    const QModelIndex at = currentIndex();
    if (!at.isValid()) return QTableView::moveCursor(action, modifiers);
    int row = at.row(), column = at.column();
    const int step = action == MoveNext ? 1 : -1;
    // A head's own times are stepped over, as few rows have them, but
    // Tab goes on through them once one is current.
    const auto ownTime = [](int c) { return c >= kHeadTcon && c <= kHeadVcan; };
    const auto ownPipe = [](int c) { return c == kRoughness || c == kDiameter; };
    const bool inOwnTime = ownTime(column), inOwnPipe = ownPipe(column), inGroundEnd = column == kGroundEnd;
    // The pipe's i once any row has a pipe, or from one of the pipe's cells;
    // the ground at the start once any row has a level; its end, which only the outlet has, from itself.
    const bool pipes = inOwnPipe || column == kPipeSlope || anyPipe();
    const bool levels = inGroundEnd || column == kGroundStart || anyLevel();
    const auto stop = [&](int c) {
        return Typed(c) && (inOwnTime || !ownTime(c)) && (inOwnPipe || !ownPipe(c)) && (pipes || c != kPipeSlope) &&
               (levels || c != kGroundStart) && (inGroundEnd || c != kGroundEnd);
    };
    do {
        column += step;
        if (column >= kTp && step > 0) {
            column = 0;
            ++row;
        } else if (column >= kTp) {
            column = kTp - 1;  // back from a worked-out cell: the row's last typed one
        } else if (column < 0) {
            column = kTp - 1;
            --row;
        }
    } while (!stop(column));
    if (row >= rowCount() && pastTheEnd) return pastTheEnd();
    if (row < 0 || row >= rowCount()) return at;
    return model()->index(row, column);
}

SectionTable::Block SectionTable::SelectedBlock() const {
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (!selected.isEmpty()) {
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
    return at.isValid() ? Block{at.row(), at.column(), at.row(), at.column()} : Block{};
}

}  // namespace stormflow::ui
