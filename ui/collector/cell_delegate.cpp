#include "ui/collector/cell_delegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "ui/collector/columns.h"
#include "ui/collector/section_table.h"
#include "ui/collector/table_model.h"
#include "ui/comma_to_full_stop.h"

namespace stormflow::ui {

bool CellDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(editor, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste) && pasteBlock && pasteBlock()) return true;
    // Enter in an open cell moves on as Tab does, committed and closed
    // here and now. Qt's own commit of Enter is queued: the table, which
    // takes the Enter the line edit passes on, has closed the editor by
    // then, and the queued commit would reach it as one not its own.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto* box = qobject_cast<QLineEdit*>(editor);
    auto* table = dynamic_cast<SectionTable*>(parent());
    if (!box || !table || !plain || !box->hasAcceptableInput()) return QStyledItemDelegate::eventFilter(editor, event);
    if (enter) {
        emit commitData(box);
        emit closeEditor(box, QAbstractItemDelegate::NoHint);
        table->MoveByEnter();
        return true;
    }
    if (arrow && box->property(kArrowsLeaveProperty).toBool()) {
        // Typed into, the cell is left by the arrow, which moves on in the table.
        emit commitData(box);
        emit closeEditor(box, QAbstractItemDelegate::NoHint);
        QKeyEvent move(QEvent::KeyPress, key->key(), Qt::NoModifier);
        QApplication::sendEvent(table, &move);
        return true;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Numbers with a decimal comma; names as typed (a node may hold a full stop).
    auto* box = qobject_cast<QLineEdit*>(editor);
    if (box && index.column() != kName) box->setValidator(new FullStopToComma(box));
    return editor;
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant background = index.data(Qt::BackgroundRole);
    if (!background.canConvert<QBrush>() || background.value<QBrush>().color() != kMarkedCell) return;
    painter->save();
    painter->setPen(QPen(kMarkFrame, 2));
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

}  // namespace stormflow::ui
