#pragma once

// How a cell of the collector's table is typed and painted: a decimal comma
// as a full stop (as in every box of the program), Enter and the arrows
// leaving it as a spreadsheet's do, a block pasted over the table, and a
// marked cell framed.

#include <QStyledItemDelegate>
#include <functional>

namespace stormflow::ui {

// The property of a cell's editor opened by typing on the cell: the arrows
// then leave it, as in a spreadsheet, where in one opened by F2 or a double
// click they move the text cursor.
inline constexpr const char* kArrowsLeaveProperty = "arrowsLeave";

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // What Ctrl+V in an open cell does where the clipboard holds a block of
    // cells, not one: true where it pasted it over the table instead.
    std::function<bool()> pasteBlock;

    bool eventFilter(QObject* editor, QEvent* event) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A marked cell is framed too, so that its mark stays in sight while it
    // is current and painted as selected.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace stormflow::ui
