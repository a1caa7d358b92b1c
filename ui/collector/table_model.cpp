#include "ui/collector/table_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "calc/collector/levels.h"
#include "text/collector/blocks.h"
#include "text/collector/section_text.h"
#include "text/collector/sheet.h"
#include "text/number_text.h"
#include "ui/collector/columns.h"
#include "ui/collector/document.h"

namespace stormflow::ui {

const QColor kMarkedCell(0xff, 0xd0, 0xd0);
const QColor kMarkFrame(0xb0, 0x00, 0x00);
const QColor kWorkedCell(0xf2, 0xf2, 0xf2);

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// What a row is, as its cells show it: blank (nothing typed but its name),
// or begun, with its reasons, its result and its sheet's cells where it is calculated.
struct RowAt {
    const SectionTexts& texts;
    const CollectorDocument::Calculation& calculation;
    std::size_t at;
    bool Begun() const { return at < calculation.begun; }
    const SectionResult* Result() const { return at < calculation.result.sections.size() ? &calculation.result.sections[at] : nullptr; }
    const WrittenTableRow* Written() const {
        const SectionResult* result = Result();
        return result && result->Calculated() && at < calculation.sheetRows.size() ? &calculation.sheetRows[at] : nullptr;
    }
};

// A worked-out cell's text: the sheet's own, so that the window and the
// sheet never differ; of the levels, what the sheet's note names; a dash
// where the row is not calculated or has none.
std::string WorkedText(const RowAt& row, int column) {
    const WrittenTableRow* written = row.Written();
    if (!written) return "—";
    if (WorkedSheetCell(column) != kNotOnSheet) return written->cells.at(WorkedSheetCell(column)).value;
    const SectionLevels& levels = row.Result()->levels;
    if (column == kLeastDepthOfPipe) return levels.invertStart && levels.leastDepth ? TableDocumentNumber(*levels.leastDepth, kLevelDecimals).text : "—";
    if (column == kDrop) return levels.drop ? TableDocumentNumber(*levels.drop, kLevelDecimals).text : "—";
    return levels.wellsNeeded > 0 ? std::to_string(levels.wellsNeeded) : "—";
}

std::string TypedReason(const RowAt& row, int column) {
    const SectionReasons& reasons = row.calculation.read.reasons.at(row.at);
    const SectionResult* result = row.Result();
    switch (column) {
    case kName: {
        if (!reasons.name.empty()) return reasons.name;
        // The network's reason is the name's: marked there.
        const NetworkFault network = result ? result->network : NetworkFault::None;
        const bool ofTheName = network != NetworkFault::None && network != NetworkFault::UpstreamFault && network != NetworkFault::Incomplete;
        return ofTheName ? RowFaultReason(row.calculation.read, row.calculation.result, row.at) : "";
    }
    case kLength: {
        // A section longer than the distance between wells its pipe allows says how many it needs.
        if (!reasons.length.empty()) return reasons.length;
        const bool long_ = row.Written() && result->levels.wellsNeeded > 0;
        return long_ ? WellsNeededText(row.calculation.read.rows.at(row.at).length, result->levels.wellsNeeded) : "";
    }
    case kVelocity: return !reasons.velocity.empty() ? reasons.velocity : row.calculation.read.warnings.at(row.at).velocity;
    case kSlope:
        // A typed class the levels disagree with: marked, and the typed one taken.
        return row.Written() && result->levels.classDiffers && result->levels.groundClass
                   ? GroundClassText(*result->levels.groundClass) + ", введен — " + SlopeText(row.texts.slope) + ": взят введенный"
                   : "";
    case kHeadTcon:
    case kHeadLcan:
    case kHeadVcan: {
        const std::string* reason[] = {&reasons.tcon, &reasons.lcan, &reasons.vcan};
        const std::string& own = *reason[column - kHeadTcon];
        if (!own.empty()) return own;
        // A time of its own that a section others flow into cannot take is marked where it is typed.
        const bool notTaken = result && result->headTimeNotTaken;
        return notTaken && !TrimmedText(*TypedCellText(row.texts, column)).empty() ? kHeadTimeNotTaken : "";
    }
    case kPipeSlope: return reasons.pipeSlope;
    case kRoughness: return reasons.roughness;
    case kDiameter: {
        // A fixed d that does not carry its flow, or narrows below a pipe above, is marked where it is typed too.
        if (!reasons.diameter.empty()) return reasons.diameter;
        const bool fixedFault = row.Written() && result->pipe && (result->pipe->fixedTooSmall || result->pipe->fixedNarrower);
        return fixedFault ? row.Written()->cells.at(section_cell::kPipeNote).value : "";
    }
    case kGroundStart:
    case kGroundEnd: {
        const std::string& reason = column == kGroundStart ? reasons.groundStart : reasons.groundEnd;
        if (!reason.empty()) return reason;
        // A ground level typed differently for the same well elsewhere is marked where it is typed, naming the other.
        const bool twice = result && (column == kGroundStart ? result->levels.groundStartTwice : result->levels.groundEndTwice);
        if (twice) return GroundTypedTwiceReason(row.calculation.read, row.at, column == kGroundStart);
        const SectionWarnings& warning = row.calculation.read.warnings.at(row.at);
        return column == kGroundStart ? warning.groundStart : warning.groundEnd;
    }
    default: return reasons.areas.at(static_cast<std::size_t>(column - kFirstArea));
    }
}

std::string WorkedReason(const RowAt& row, int column) {
    const WrittenTableRow* written = row.Written();
    if (!written) return RowFaultReason(row.calculation.read, row.calculation.result, row.at);
    if (column == kQcal) return written->cells.at(section_cell::kNote).value;
    // The pipe's cells say what is wrong with it, as its sheet's note does; the levels' cells, as the levels' note does.
    if (column >= kPipeD && column <= kFall) return written->cells.at(section_cell::kPipeNote).value;
    if (column >= kInvertStart) return written->cells.at(section_cell::kLevelNote).value;
    return "";
}

// A worked-out cell marked: a depth less than Hmin or beyond Hmax in its
// cell; a pipe too slow or too fast, or that does not carry its flow, on its d.
bool WorkedMarked(const RowAt& row, int column) {
    if (!row.Written()) return false;
    const SectionResult& section = *row.Result();
    if (column == kPipeD) return section.pipe && section.pipe->Marked();
    if (column == kInvertStart || column == kDrop) return section.levels.dropWell;
    if (column == kWellsBetween) return section.levels.wellsNeeded > 0;
    if (column == kTakenSlope) return section.levels.hmaxLeastSlope;
    if (column != kDepthStart && column != kDepthEnd) return false;
    const std::optional<double>& depth = column == kDepthStart ? section.levels.depthStart : section.levels.depthEnd;
    return depth && section.pipe && section.levels.leastDepth &&
           DepthMarksOf(row.calculation.read.inputs, *section.levels.leastDepth, section.pipe->diameter, *depth).Any();
}

}  // namespace

CollectorTableModel::CollectorTableModel(CollectorDocument* document, QObject* parent)
    : QAbstractTableModel(parent), document_(document), rows_(static_cast<int>(document->Rows().size())) {
    for (const SectionTexts& row : document_->Rows()) names_.push_back(row.name);
    connect(document_, &CollectorDocument::recalculated, this, &CollectorTableModel::Follow);
}

int CollectorTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int CollectorTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString CollectorTableModel::CellText(int row, int column) const {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || at >= document_->Rows().size()) return {};
    const RowAt shown{document_->Rows()[at], document_->Calculated(), at};
    if (column == kName) return FromUtf8(shown.texts.name);
    if (column == kSlope) return FromUtf8(SlopeText(shown.texts.slope));
    if (Typed(column)) return FromUtf8(ShownCellNumber(*TypedCellText(shown.texts, column)));
    if (!shown.Begun()) return {};
    // The sheet's own cells, so that the window and the sheet never differ; none where the row is not calculated.
    return FromUtf8(WorkedText(shown, column));
}

std::string CollectorTableModel::CellShape(int row, int column) const {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || at >= document_->Rows().size()) return {};
    const RowAt shown{document_->Rows()[at], document_->Calculated(), at};
    std::string text;
    if (column == kName) {
        text = shown.texts.name;
    } else if (column == kSlope) {
        text = SlopeText(shown.texts.slope);
    } else if (Typed(column)) {
        text = *TypedCellText(shown.texts, column);
    } else if (shown.Begun()) {
        text = WorkedText(shown, column);
    }
    for (char& c : text) {
        if (c >= '0' && c <= '9') c = '0';
        if (c == '.') c = ',';
    }
    return text;
}

QString CollectorTableModel::CellReason(int row, int column) const {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || at >= document_->Rows().size()) return {};
    const RowAt shown{document_->Rows()[at], document_->Calculated(), at};
    if (!shown.Begun()) return {};
    return FromUtf8(Typed(column) ? TypedReason(shown, column) : WorkedReason(shown, column));
}

QVariant CollectorTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return CellText(row, column);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        const QString reason = CellReason(row, column);
        return reason.isEmpty() ? QVariant() : QVariant(reason);
    }
    case Qt::BackgroundRole: {
        if (!Typed(column)) {
            const auto at = static_cast<std::size_t>(row);
            const bool marked = at < document_->Rows().size() && WorkedMarked({document_->Rows()[at], document_->Calculated(), at}, column);
            return QBrush(marked ? kMarkedCell : kWorkedCell);
        }
        return CellReason(row, column).isEmpty() ? QVariant() : QVariant(QBrush(kMarkedCell));
    }
    case Qt::FontRole: {
        // A flow taken from a section above is in italics, its note its tooltip and description.
        if (column != kQcal) return {};
        const auto at = static_cast<std::size_t>(row);
        if (at >= document_->Rows().size()) return {};
        const RowAt shown{document_->Rows()[at], document_->Calculated(), at};
        if (!shown.Written() || !(shown.Result()->takenFrom || shown.Result()->qrFrom)) return {};
        QFont font;
        font.setItalic(true);
        return font;
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(column == kName || column == kSlope ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant CollectorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= kColumnCount) return {};
        if (role == Qt::DisplayRole) return QString::fromUtf8(ColumnHead(section));
        // Every head says what its column is, with its unit.
        if (role == Qt::ToolTipRole) return QString::fromUtf8(ColumnMeaning(section));
        return {};
    }
    // The row heads carry the sections' names, so that a name stays in sight
    // while the table scrolls sideways to its last columns.
    const auto at = static_cast<std::size_t>(section);
    if (section < 0 || at >= document_->Rows().size()) return {};
    if (role == Qt::DisplayRole) return QString::number(section + 1) + QStringLiteral("  ") + FromUtf8(document_->Rows()[at].name);
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags CollectorTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The slope is chosen by 1, 2, 3 or Space, not typed as text.
    if (Typed(index.column()) && index.column() != kSlope) flags |= Qt::ItemIsEditable;
    return flags;
}

bool CollectorTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
    const std::string text = value.toString().toStdString();
    document_->SetCell(index.row(), index.column(), index.column() == kName ? ShownSectionName(text) : KeptCellNumber(text));
    return true;
}

void CollectorTableModel::Follow(int firstChanged, int lastChanged, int /*rowsBefore*/) {
    const int now = static_cast<int>(document_->Rows().size());
    if (now > rows_) {
        beginInsertRows({}, rows_, now - 1);
        rows_ = now;
        endInsertRows();
    } else if (now < rows_) {
        beginRemoveRows({}, now, rows_ - 1);
        rows_ = now;
        endRemoveRows();
    }
    lastChanged = std::min(lastChanged, rows_ - 1);
    if (firstChanged > lastChanged) return;
    emit dataChanged(index(firstChanged, 0), index(lastChanged, kColumnCount - 1));
    // The row heads only where a name changed: the view measures its heads again on each.
    const std::vector<SectionTexts>& rows = document_->Rows();
    names_.resize(rows.size());
    int firstName = rows_, lastName = -1;
    for (int row = firstChanged; row <= lastChanged; ++row) {
        std::string& name = names_[static_cast<std::size_t>(row)];
        if (name == rows[static_cast<std::size_t>(row)].name) continue;
        name = rows[static_cast<std::size_t>(row)].name;
        firstName = std::min(firstName, row);
        lastName = row;
    }
    if (firstName <= lastName) emit headerDataChanged(Qt::Vertical, firstName, lastName);
}

}  // namespace stormflow::ui
