#pragma once

// The view of the collector's table: its keys as a spreadsheet's. Tab,
// Shift+Tab and Enter move between the typed cells only, past the last row
// adding one; F2 opens a cell with the cursor after its text.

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

    // What moving on past the last typed cell of the last row does: adds a
    // row and gives its first cell to type, so that Tab and Enter never
    // leave the table.
    std::function<QModelIndex()> pastTheEnd;
    // Whether any row has a pipe: Tab then stops at the pipe's i too.
    std::function<bool()> anyPipe = [] { return false; };
    // Whether any row has a ground level: Tab then stops at the level at a section's start too.
    std::function<bool()> anyLevel = [] { return false; };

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
};

}  // namespace stormflow::ui
