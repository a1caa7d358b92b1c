#pragma once

// The view of the collector's table: its keys as a spreadsheet's. Tab and
// Shift+Tab go along one route in every row (kTabRoute), past the last row
// adding one; Enter goes down, or after a run of Tabs to the next row where
// the run began; the arrows leave a cell being typed into, where F2 or a
// double click opens it to edit in place, the cursor after its text.

#include <QTableView>
#include <functional>

namespace stormflow::ui {

class SectionTable : public QTableView {
public:
    using QTableView::QTableView;

    // Where the keys are, as a spreadsheet names its cells.
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setCurrentCell(int row, int column) { setCurrentIndex(model()->index(row, column)); }
    int rowCount() const { return model()->rowCount(); }
    int columnCount() const { return model()->columnCount(); }
    // The block selected, or the current cell alone; one block at a time,
    // its selection in pieces as Shift and the arrows extend it.
    struct Block {
        int top = -1, left = -1, bottom = -2, right = -2;
        int RowCount() const { return bottom - top + 1; }
        int ColumnCount() const { return right - left + 1; }
    };
    Block SelectedBlock() const;

    // What moving on past the last row does: adds a row and gives its cell
    // of this column to type, so that Tab and Enter never leave the table.
    std::function<QModelIndex(int column)> pastTheEnd;

    // Enter, in a cell or an open one: down, or back to the run of Tabs' first column.
    void MoveByEnter();

    // A cell being typed into keeps what was typed before rows come or go.
    void CommitOpenEditor();
    // A cell being typed into closed as it was, what was typed dropped.
    void DropOpenEditor();
    QWidget* OpenEditor() const;

protected:
    // A cell the program makes current (after Insert, Ctrl+Z, a paste) is
    // selected alone, whatever keys are still held: Ctrl would otherwise
    // toggle it into the block selected before.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

    // F2 opens a cell as a spreadsheet does: the cursor after its text, not
    // over it, so that what is typed goes on after it. Typing on a cell still
    // replaces it.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

    // Tab or Enter in an open cell moves on as a spreadsheet does: the next
    // cell becomes current, not open, so that the arrows, Home and typing
    // work on cells there.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

    // Any move but Tab's, Shift+Tab's and Enter's ends a run of Tabs.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The column where the run of Tabs began, while one goes on, and the
    // cell its last Tab went to.
    int runStart_ = -1;
    QPersistentModelIndex movedByKeys_;
};

}  // namespace stormflow::ui
