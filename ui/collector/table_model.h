#pragma once

// The collector's table as a model its view reads: a row for each section,
// each cell's text, its reason (tooltip, and the description a screen
// reader reads), its mark and its font, all from the document; typing into
// a cell is a change of the document. The document says which rows changed,
// and the model tells the view of those alone.

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

namespace stormflow::ui {

class CollectorDocument;

// The colours of a typed cell marked with its reason, of its frame, and of a worked-out cell.
extern const QColor kMarkedCell;
extern const QColor kMarkFrame;
extern const QColor kWorkedCell;

class CollectorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CollectorTableModel(CollectorDocument* document, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The text of a cell, and why it is marked or what it says (empty where nothing).
    QString CellText(int row, int column) const;
    QString CellReason(int row, int column) const;
    // The shape of a cell's text: as shown, every digit a 0. Texts of one
    // shape are as wide, so that a column's width is measured once a shape.
    std::string CellShape(int row, int column) const;

private:
    void Follow(int firstChanged, int lastChanged, int rowsBefore);

    CollectorDocument* document_;
    int rows_ = 0;  // the rows the view has been told of
    std::vector<std::string> names_;  // and the names their heads show
};

}  // namespace stormflow::ui
