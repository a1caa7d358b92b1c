#include "ui/collector/window.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QSaveFile>
#include <QStandardPaths>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "text/calculation_sheet.h"
#include "text/collector/file.h"
#include "text/number_text.h"
#include "text/pasted_text.h"
#include "text/collector/reader.h"
#include "text/captions.h"
#include "text/collector/section_text.h"
#include "text/help_text.h"
#include "text/mix_area_limit.h"
#include "text/collector/blocks.h"
#include "text/collector/sheet.h"
#include "ui/check_message.h"
#include "ui/clipboard_sheet.h"
#include "ui/comma_to_full_stop.h"
#include "ui/marked_box.h"
#include "ui/sans_font.h"

namespace stormflow::ui {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
QKeySequence Keys(const char* keys) { return QKeySequence::fromString(QString::fromLatin1(keys)); }

// The table's columns: typed first, then worked out.
enum Column : int {
    kName = kNameColumn,
    kLength = kLengthColumn,
    kVelocity = kVelocityColumn,
    kSlope = kSlopeColumn,
    kFirstArea = kFirstAreaColumn,
    kHeadTcon = kHeadTconColumn,
    kHeadLcan = kHeadLcanColumn,
    kHeadVcan = kHeadVcanColumn,
    kPipeSlope = kPipeSlopeColumn,
    kRoughness = kRoughnessColumn,
    kDiameter = kDiameterColumn,
    kTp = kTypedColumnCount,
    kTr,
    kF,
    kZmid,
    kQr,
    kQcal,
    kPipeD,
    kPipeV,
    kPipeQ,
    kFall,
    kGroundStart = kGroundStartColumn,
    kGroundEnd = kGroundEndColumn,
    kTakenSlope = kFall + 1,
    kInvertStart,
    kInvertEnd,
    kDepthStart,
    kDepthEnd,
    kColumnCount
};

bool Typed(int column) { return column < kTp; }

// Where a first file is looked for and saved: the user's documents, or the
// home folder where there is no such folder (never the folder the program
// was started in).
QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Why a file could not be read or written, as a user can act on it; the
// system's own words where none of these is the cause.
QString FileProblem(const QFileDevice& file, const QString& path, bool writing) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.exists()) return QStringLiteral("папки «%1» нет").arg(folderName);
    if (info.isDir()) return QStringLiteral("это папка, а не файл");
    if (!writing && !info.exists()) return QStringLiteral("такого файла нет");
    if (!writing && !info.isReadable()) return QStringLiteral("нет права чтения файла");
    if (writing && info.exists() && !info.isWritable()) return QStringLiteral("файл только для чтения");
    if (writing && !folder.isWritable()) return QStringLiteral("нет права записи в папку «%1»").arg(folderName);
    return file.errorString();
}

// The worked-out columns, and the cell of a sheet's row each shows.
struct WorkedColumn {
    int column;
    const char* head;
    std::size_t sheetCell;
    const char* meaning;
};
constexpr WorkedColumn kWorked[] = {
    {kTp, "tp, мин", section_cell::kTp, "Время протекания по трубам участка: 0,017 · lp / vp, мин"},
    {kTr, "tr, мин", section_cell::kTr, "Расчетная продолжительность дождя в конце участка, мин"},
    {kF, "F, га", section_cell::kF, "Площадь стока к концу участка: его собственная и всех участков выше него, га"},
    {kZmid, "Zmid", section_cell::kZmid, "Среднее значение коэффициента, характеризующего поверхность бассейна стока"},
    {kQr, "qr, л/с", section_cell::kQr, "Расход дождевых вод участка, л/с"},
    {kQcal, "qcal, л/с", section_cell::kQcal,
     "Расчетный расход, принятый для участка, л/с: по уклону местности от наибольшего qr участка и участков выше, "
     "и не меньше, чем у впадающих участков"},
    {kPipeD, "d, мм", section_cell::kDiameter,
     "Диаметр трубы, мм: наименьший из ряда, пропускающий расход полным сечением, не меньше dmin и труб выше"},
    {kPipeV, "v, м/с", section_cell::kPipeVelocity, "Скорость в трубе полным сечением (Шези, Павловский), м/с: она же vp для tp"},
    {kPipeQ, "Q, л/с", section_cell::kCapacity, "Расход трубы полным сечением, л/с"},
    {kFall, "i · lp, м", section_cell::kFall, "Падение трубы на участке, м"},
    {kTakenSlope, "i прин.", section_cell::kLevelSlope,
     "Уклон трубы, принятый: введенный или, где он не введен, предложенный по отметкам земли — больший из уклона земли "
     "и наименьшего уклона для vmin, оба округлены вверх до 0,0001"},
    {kInvertStart, "Лоток нач., м", section_cell::kInvertStart,
     "Отметка лотка в начале участка, м: у головного — земля минус Hmin; ниже — по шелыгам с трубами выше, но не выше земли минус Hmin"},
    {kInvertEnd, "Лоток кон., м", section_cell::kInvertEnd, "Отметка лотка в конце участка: в начале минус i · lp, м"},
    {kDepthStart, "H нач., м", section_cell::kDepthStart, "Глубина заложения в начале участка: земля минус лоток, м"},
    {kDepthEnd, "H кон., м", section_cell::kDepthEnd, "Глубина заложения в конце участка: земля минус лоток, м"},
};
// The ground levels' typed cells: heads and meanings.
constexpr const char* kGroundHeads[] = {"Земля нач., м", "Земля кон., м"};
constexpr const char* kGroundMeanings[] = {
    "Отметка земли у верхнего колодца участка, м: у каждого колодца вводится один раз — у участка, который из него выходит",
    "Отметка земли у нижнего колодца, м: только у последнего участка (выпуск); у остальных она — в начале следующего участка"};
// The pipe's typed cells: heads and meanings.
constexpr const char* kPipeHeads[] = {"i трубы", "n трубы", "d задан, мм"};
constexpr const char* kPipeMeanings[] = {
    "Уклон трубы: 0,005 или 5‰; с ним программа подбирает трубу, и vp не нужна; пусто — без трубы, по vp",
    "Свой коэффициент шероховатости трубы; пусто — как у коллектора",
    "Диаметр, заданный инженером, мм: программа его проверяет; пусто — подбирает сама"};
// The typed columns' meanings, for their heads.
constexpr const char* kTypedMeanings[] = {"Участок между двумя колодцами: их узлы через тире, верхний первым, например 1–2",
                                          "Длина участка, м", "Скорость течения в трубе участка, м/с",
                                          "Уклон местности: 1 — менее 0,01, 2 — от 0,01 до 0,03, 3 — более 0,03"};

// What a new collector starts from: tcon, lcan and vcan (q20 and P are the
// main window's), and a first section to type into.
constexpr const char* kStartingTimes[] = {"5", "0", ""};
SectionTexts FirstSection() { return SectionTexts{"1–2", "", "", SlopeClass::Below001, {}}; }

// A head's own times: their heads and meanings.
constexpr const char* kHeadTimeHeads[] = {"tcon, мин", "lcan, м", "vcan, м/с"};
constexpr const char* kHeadTimeMeanings[] = {
    "Только для головного участка: свое время поверхностной концентрации, мин; пусто — как у коллектора",
    "Только для головного участка: своя длина пути по лоткам, м; пусто — как у коллектора",
    "Только для головного участка: своя скорость в лотках, м/с; пусто — как у коллектора"};

// The collector's inputs at the top: each with its symbol, unit and meaning.
struct InputField {
    const char* name;
    const char* label;
    const char* meaning;
};
constexpr InputField kInputFields[] = {
    {"q20", "q20, л/(с·га)", "Интенсивность дождя продолжительностью 20 мин при P = 1 год"},
    {"P", "P, лет", "Период однократного превышения расчетной интенсивности дождя"},
    {"tcon", "tcon, мин", "Время поверхностной концентрации: 5–10 мин без закрытой дождевой сети в кварталах, 3–5 мин с ней"},
    {"lcan", "lcan, м", "Длина пути по уличным лоткам до первого дождеприемника; 0 — вода поступает в трубы сразу"},
    {"vcan", "vcan, м/с", "Скорость течения в лотках"},
    {"pipeRoughness", "n труб", "Коэффициент шероховатости труб: 0,014 — бетонные, железобетонные и керамические"},
    {"leastDiameter", "dmin, мм", "Наименьший диаметр труб, мм: 250 — для уличной сети"},
    {"leastVelocity", "vmin, м/с", "Наименьшая скорость в трубе полным сечением, м/с"},
    {"greatestVelocity", "vmax, м/с", "Наибольшая скорость в трубе полным сечением, м/с"},
    {"leastDepth", "Hmin, м",
     "Наименьшая глубина заложения трубы до лотка у головных участков, м: по глубине промерзания и нагрузке на трубу; "
     "задает инженер, без нее отметки лотка не рассчитываются"},
    {"greatestDepth", "Hmax, м", "Наибольшая глубина заложения, м: глубже участок отмечается; пусто — без проверки"},
};

// The texts of the collector's inputs, in the order of the boxes.
template <class Texts>  // CollectorTexts or const CollectorTexts
auto InputTextsOf(Texts& texts) {
    return std::array{&texts.q20,      &texts.P,        &texts.tcon,     &texts.lcan,      &texts.vcan,     &texts.pipes[0],
                      &texts.pipes[1], &texts.pipes[2], &texts.pipes[3], &texts.depths[0], &texts.depths[1]};
}
static_assert(std::tuple_size_v<decltype(InputTextsOf(std::declval<CollectorTexts&>()))> == kCollectorInputCount);

const QColor kMarkedCell(0xff, 0xd0, 0xd0);
const QColor kMarkFrame(0xb0, 0x00, 0x00);
const QColor kWorkedCell(0xf2, 0xf2, 0xf2);

// Comma to full stop in every cell typed, as in every box of the program.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // What Ctrl+V in an open cell does where the clipboard holds a block of
    // cells, not one: true where it pasted it over the table instead.
    std::function<bool()> pasteBlock;

    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(editor, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste) && pasteBlock && pasteBlock()) return true;
        // Enter in an open cell moves on as Tab does, committed and closed
        // here and now. Qt's own commit of Enter is queued: the table, which
        // takes the Enter the line edit passes on, has closed the editor by
        // then, and the queued commit would reach it as one not its own.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && box && box->hasAcceptableInput()) {
            emit commitData(box);
            emit closeEditor(box, QAbstractItemDelegate::EditNextItem);
            return true;
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Numbers with a decimal comma; names as typed (a node may hold a full stop).
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (box && index.column() != kName) box->setValidator(new FullStopToComma(box));
        return editor;
    }

    // A marked cell is framed too, so that its mark stays in sight while it
    // is current and painted as selected.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant background = index.data(Qt::BackgroundRole);
        if (!background.canConvert<QBrush>() || background.value<QBrush>().color() != kMarkedCell) return;
        painter->save();
        painter->setPen(QPen(kMarkFrame, 2));
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
};

}  // namespace

// Tab, Shift+Tab and Enter move between the typed cells only.
class SectionTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    // What moving on past the last typed cell of the last row does: adds a
    // row and gives its first cell to type, so that Tab and Enter never
    // leave the table.
    std::function<QModelIndex()> pastTheEnd;
    // Whether any row has a pipe: Tab then stops at the pipe's i too.
    std::function<bool()> anyPipe = [] { return false; };
    // Whether any row has a ground level: Tab then stops at the level at a section's start too.
    std::function<bool()> anyLevel = [] { return false; };

    // A cell being typed into keeps what was typed before rows come or go.
    void CommitOpenEditor() {
        QWidget* editor = OpenEditor();
        if (!editor) return;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // A cell being typed into closed as it was, what was typed dropped.
    void DropOpenEditor() {
        if (QWidget* editor = OpenEditor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    QWidget* OpenEditor() const {
        QWidget* editor = QApplication::focusWidget();
        // An editor closed is hidden before it is deleted, and may still hold the focus meanwhile.
        return state() == EditingState && editor && editor->parentWidget() == viewport() && editor->isVisible() ? editor : nullptr;
    }

protected:
    // A cell the program makes current (after Insert, Ctrl+Z, a paste) is
    // selected alone, whatever keys are still held: Ctrl would otherwise
    // toggle it into the block selected before.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
        if (!event) return QItemSelectionModel::ClearAndSelect;
        return QTableWidget::selectionCommand(index, event);
    }

    // F2 opens a cell as a spreadsheet does: the cursor after its text, not
    // over it, so that what is typed goes on after it. Typing on a cell still
    // replaces it.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        const bool opened = QTableWidget::edit(index, trigger, event);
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

    // Tab or Enter in an open cell moves on as a spreadsheet does: the next
    // cell becomes current, not open, so that the arrows, Home and typing
    // work on cells there.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
            return QTableWidget::closeEditor(editor, hint);
        }
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (next.isValid()) setCurrentIndex(next);
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action != MoveNext && action != MovePrevious) return QTableWidget::moveCursor(action, modifiers);
        const QModelIndex at = currentIndex();
        if (!at.isValid()) return QTableWidget::moveCursor(action, modifiers);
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
};

CollectorWindow::CollectorWindow(const std::string& q20, const std::string& P,
                                 std::function<void(const SectionForMainWindow&)> toMainWindow, std::function<void()> showHelp,
                                 QWidget* owner)
    : QWidget(owner, Qt::Window), toMainWindow_(std::move(toMainWindow)), showHelp_(std::move(showHelp)) {
    setObjectName(QStringLiteral("CollectorWindow"));
    setFont(SansFont(11));

    auto* top = new QGridLayout;
    // The pipes' rules a collector starts with, and no depths.
    const CollectorTexts startTexts{q20, P, kStartingTimes[0], kStartingTimes[1], kStartingTimes[2]};
    const auto starts = InputTextsOf(startTexts);
    static_assert(std::size(kInputFields) == kInputCount);
    for (std::size_t i = 0; i < std::size(kInputFields); ++i) {
        const InputField& field = kInputFields[i];
        auto* label = new QLabel(QString::fromUtf8(field.label), this);
        auto* box = new QLineEdit(FromUtf8(*starts[i]), this);
        box->setObjectName(QString::fromLatin1(field.name));
        box->setValidator(new CommaToFullStop(box));
        box->setAccessibleName(QString::fromUtf8(field.label));
        box->setToolTip(QString::fromUtf8(field.meaning));
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000.00")) + 16);
        label->setBuddy(box);
        label->setToolTip(QString::fromUtf8(field.meaning));
        auto* reason = new QLabel(this);
        reason->setWordWrap(true);
        QPalette palette = reason->palette();
        palette.setColor(QPalette::WindowText, QColor(0xa0, 0x00, 0x00));
        reason->setPalette(palette);
        const int column = static_cast<int>(i) * 2;
        top->addWidget(label, 0, column);
        top->addWidget(box, 1, column);
        top->addWidget(reason, 2, column, 1, 2);
        inputs_[i] = box;
        inputReasons_[i] = reason;
        connect(box, &QLineEdit::editingFinished, this, [this] {
            RememberInputs();
            Recalculate();
        });
        // A collector's input typed is a change of every section, as a cell is.
        connect(box, &QLineEdit::textEdited, this, [this, i] {
            MarkChanged();
            if (i < typedHere_.size()) typedHere_[i] = true;
        });
    }
    top->setColumnStretch(static_cast<int>(std::size(kInputFields)) * 2, 1);

    table_ = new SectionTable(0, kColumnCount, this);
    table_->setObjectName(QStringLiteral("sections"));
    table_->setAccessibleName(QStringLiteral("Участки коллектора"));
    auto* delegate = new CellDelegate(table_);
    delegate->pasteBlock = [this] {
        const BlockReading reading = ReadClipboardBlock();
        const bool block = reading.block && (reading.block->size() > 1 || reading.block->front().size() > 1);
        if (!block) return false;
        table_->DropOpenEditor();  // the block goes over the table from this cell, not into it
        PasteBlock(reading);
        return true;
    };
    table_->setItemDelegate(delegate);
    table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Blocks of cells, as in a spreadsheet: by Shift and the arrows, the mouse, the heads, Ctrl+A.
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setTabKeyNavigation(true);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    QStringList heads{QStringLiteral("Участок"), QStringLiteral("lp, м"), QStringLiteral("vp, м/с"), QStringLiteral("Уклон местности")};
    for (int k = 1; k <= kMixPartCount; ++k) heads << FromUtf8(PartColumnHead(static_cast<MixPart>(k))) + QStringLiteral(", га");
    for (const char* head : kHeadTimeHeads) heads << QString::fromUtf8(head);
    for (const char* head : kPipeHeads) heads << QString::fromUtf8(head);
    for (const char* head : kGroundHeads) heads << QString::fromUtf8(head);
    for (const WorkedColumn& worked : kWorked) heads << QString::fromUtf8(worked.head);
    table_->setHorizontalHeaderLabels(heads);
    for (int k = 1; k <= kMixPartCount; ++k) {
        table_->horizontalHeaderItem(kFirstArea + k - 1)->setToolTip(FromUtf8(PartName(static_cast<MixPart>(k))) + QStringLiteral(", площадь участка, га"));
    }
    // Every head says what its column is, with its unit.
    for (int column = kName; column <= kSlope; ++column) {
        table_->horizontalHeaderItem(column)->setToolTip(QString::fromUtf8(kTypedMeanings[column]));
    }
    for (int k = 0; k < 3; ++k) table_->horizontalHeaderItem(kHeadTcon + k)->setToolTip(QString::fromUtf8(kHeadTimeMeanings[k]));
    for (int k = 0; k < 3; ++k) table_->horizontalHeaderItem(kPipeSlope + k)->setToolTip(QString::fromUtf8(kPipeMeanings[k]));
    for (int k = 0; k < 2; ++k) table_->horizontalHeaderItem(kGroundStart + k)->setToolTip(QString::fromUtf8(kGroundMeanings[k]));
    for (const WorkedColumn& worked : kWorked) table_->horizontalHeaderItem(worked.column)->setToolTip(QString::fromUtf8(worked.meaning));
    // Widths are fitted once a change is filled in (FitColumns), never cell by cell.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->installEventFilter(this);
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || !Typed(item->column())) return;
        // Typed here, the cell shows what was typed: its row is filled again whatever it reads to.
        if (static_cast<std::size_t>(item->row()) < filledRows_.size()) filledRows_[static_cast<std::size_t>(item->row())].clear();
        Remember();
        SectionTexts& row = rows_.at(static_cast<std::size_t>(item->row()));
        const std::string text = item->text().toStdString();
        if (std::string* cell = TypedCellText(row, item->column())) *cell = item->column() == kName ? ShownSectionName(text) : KeptCellNumber(text);
        MarkChanged();
        Recalculate();
    });
    // The status line says why of the current cell, or of its row, where anything; else the verdict.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int column) { ShowStatus(row, column); });
    table_->anyPipe = [this] {
        return std::any_of(rows_.begin(), rows_.end(), [](const SectionTexts& row) { return !TrimmedText(row.pipeSlope).empty(); });
    };
    table_->anyLevel = [this] {
        return std::any_of(rows_.begin(), rows_.end(), [](const SectionTexts& row) {
            return !TrimmedText(row.groundStart).empty() || !TrimmedText(row.groundEnd).empty();
        });
    };
    table_->pastTheEnd = [this] {
        Remember();
        const std::size_t last = rows_.empty() ? 0 : rows_.size() - 1;
        SectionTexts row;
        row.name = rows_.empty() ? "" : NextSectionName(rows_, last);
        rows_.push_back(row);
        MarkChanged();
        Recalculate();
        return table_->model()->index(table_->rowCount() - 1, row.name.empty() ? kName : kLength);
    };
    connect(table_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowRowMenu(table_->viewport()->mapToGlobal(at)); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    auto* layout = new QVBoxLayout(this);
    // The collector as a file: the window's own menu.
    auto* menus = new QMenuBar(this);
    QMenu* fileMenu = menus->addMenu(QStringLiteral("&Файл"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    const struct {
        const char* name;
        const char* text;
        QKeySequence::StandardKey keys;
        std::function<void()> command;
    } fileCommands[] = {
        {"newCollector", "&Новый", QKeySequence::New, [this] { NewCollector(); }},
        {"openCollector", "&Открыть…", QKeySequence::Open, [this] { OpenWithDialog(); }},
        {"saveCollector", "&Сохранить", QKeySequence::Save, [this] { Save(); }},
        {"saveCollectorAs", "Сохранить &как…", QKeySequence::SaveAs, [this] { SaveAs(); }},
    };
    for (const auto& command : fileCommands) {
        QAction* action = fileMenu->addAction(QString::fromUtf8(command.text));
        action->setObjectName(QString::fromLatin1(command.name));
        action->setShortcuts(command.keys);
        // Ctrl+Shift+S where the system names no keys for «save as» (Windows).
        if (command.keys == QKeySequence::SaveAs && action->shortcuts().isEmpty()) action->setShortcut(Keys("Ctrl+Shift+S"));
        connect(action, &QAction::triggered, this, command.command);
    }
    // How the collector is worked out, beside its inputs: K for large areas.
    QMenu* calculationMenu = menus->addMenu(QStringLiteral("&Расчет"));
    calculationMenu->setObjectName(QStringLiteral("calculationMenu"));
    unevenRain_ = calculationMenu->addAction(QString::fromUtf8(kUnevenRainCommand));
    unevenRain_->setObjectName(QStringLiteral("unevenRain"));
    unevenRain_->setCheckable(true);
    unevenRain_->setChecked(true);
    connect(unevenRain_, &QAction::triggered, this, [this](bool applied) { SetUnevenRain(applied); });
    layout->setMenuBar(menus);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);

    const struct {
        const char* keys;
        void (CollectorWindow::*command)();
    } shortcuts[] = {{kCopyCalculationKeys, &CollectorWindow::CopySheet}, {kPasteCalculationKeys, &CollectorWindow::PasteSheet},
                     {kToMainWindowKeys, &CollectorWindow::SendToMainWindow},
                     {"Ctrl+Enter", &CollectorWindow::SendToMainWindow}, {"Ctrl+Z", &CollectorWindow::Undo},
                     {"Ctrl+Y", &CollectorWindow::Redo}, {"Ctrl+Shift+Z", &CollectorWindow::Redo},
                     {"Ctrl+-", &CollectorWindow::RemoveRow}, {"Ctrl++", &CollectorWindow::InsertRow},
                     {"Ctrl+=", &CollectorWindow::InsertRow}};
    for (const auto& shortcut : shortcuts) connect(new QShortcut(Keys(shortcut.keys), this), &QShortcut::activated, this, shortcut.command);
    connect(new QShortcut(Keys(kHelpKeys), this), &QShortcut::activated, this, [this] { showHelp_(); });

    // A first section to type into.
    rows_.push_back(FirstSection());
    uncopied_ = false;
    ShowFileInTitle();
    Recalculate();
    MakeCurrent(0, kLength);
    // The keys go to the table from the start: the first thing typed is a section's l, never q20.
    table_->setFocus();
    // Every column in sight where the screen has room for it.
    const QRect screen = owner ? owner->screen()->availableGeometry() : QRect(0, 0, 1180, 460);
    resize(std::min(1180, screen.width() - 40), std::min(460, screen.height() - 80));
}

CollectorWindow::~CollectorWindow() {
    // Its boxes and cells lose the focus as they go, after its own members
    // have gone: what they would say then is heard by no one.
    for (QLineEdit* box : inputs_) disconnect(box, nullptr, this, nullptr);
    disconnect(table_, nullptr, this, nullptr);
    table_->pastTheEnd = nullptr;
    table_->anyPipe = [] { return false; };
    table_->anyLevel = [] { return false; };
    if (auto* delegate = dynamic_cast<CellDelegate*>(table_->itemDelegate())) delegate->pasteBlock = nullptr;
    table_->removeEventFilter(this);
}

QTableWidget* CollectorWindow::Table() const { return table_; }

void CollectorWindow::FollowMainWindow(const std::string& q20, const std::string& P) {
    bool changed = false;
    const std::string* texts[] = {&q20, &P};
    for (std::size_t i = 0; i < typedHere_.size(); ++i) {
        if (typedHere_[i] || inputs_[i]->text().toStdString() == *texts[i]) continue;
        inputs_[i]->setText(FromUtf8(*texts[i]));
        changed = true;
    }
    if (changed) Recalculate();
}

CollectorTexts CollectorWindow::InputTexts() const {
    CollectorTexts texts;
    const auto into = InputTextsOf(texts);
    for (std::size_t i = 0; i < inputs_.size(); ++i) *into[i] = inputs_[i]->text().toStdString();
    texts.unevenRain = unevenRain_->isChecked();
    return texts;
}

void CollectorWindow::SetUnevenRain(bool applied) {
    table_->CommitOpenEditor();
    RememberInputs();
    // The menu has already turned it: what Ctrl+Z goes back to is the other.
    State before = Current();
    before.inputs = recalculatedInputs_;
    before.unevenRain = !applied;
    history_.Remember(std::move(before));
    unevenRain_->setChecked(applied);
    MarkChanged();
    Recalculate();
}

bool CollectorWindow::InputsTypedSinceCalculation() const {
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        if (inputs_[i]->text().toStdString() != recalculatedInputs_[i]) return true;
    }
    return false;
}

std::optional<std::size_t> CollectorWindow::HeadTimeNotTaken() const {
    const auto notTaken = std::find_if(result_.sections.begin(), result_.sections.end(), [](const SectionResult& s) { return s.headTimeNotTaken; });
    if (notTaken == result_.sections.end()) return std::nullopt;
    return static_cast<std::size_t>(notTaken - result_.sections.begin());
}

void CollectorWindow::Recalculate() {
    const CollectorTexts texts = InputTexts();
    for (std::size_t i = 0; i < inputs_.size(); ++i) recalculatedInputs_[i] = inputs_[i]->text().toStdString();
    begun_ = RowsBegun(rows_);
    read_ = ReadCollectorTable(texts, std::vector<SectionTexts>(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(begun_)));
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        const std::size_t pipe = i - read_.inputReasons.size(), depth = pipe - read_.pipeReasons.size();
        const QString reason = FromUtf8(i < read_.inputReasons.size() ? read_.inputReasons[i]
                                        : pipe < read_.pipeReasons.size() ? read_.pipeReasons[pipe]
                                                                          : read_.depthReasons.at(depth));
        inputReasons_[i]->setText(reason);
        // No room taken while there is no reason.
        inputReasons_[i]->setVisible(!reason.isEmpty());
        ShowMark(inputs_[i], reason);
    }
    result_ = read_.InputsRead() ? ComputeCollector(read_.inputs, read_.rows) : CollectorResult{};
    sheet_.reset();
    sheetRows_.clear();
    try {
        if (read_.InputsRead() && !read_.rows.empty()) {
            sheet_ = WriteCollector(read_.inputs, read_.rows, result_);
            sheetRows_ = SectionRows(*sheet_);
        }
    } catch (const std::invalid_argument&) {
        // Nothing calculates: every row says why.
    }
    verdict_ = CollectorVerdict(read_, result_, begun_, rows_.size());
    filling_ = true;
    if (table_->rowCount() != static_cast<int>(rows_.size())) table_->setRowCount(static_cast<int>(rows_.size()));
    filledRows_.resize(rows_.size());
    widest_.assign(kColumnCount, 0);
    for (int row = 0; row < table_->rowCount(); ++row) {
        // Only a row whose cells would show anything else.
        std::string filled = RowContent(row);
        if (filled == filledRows_[static_cast<std::size_t>(row)]) continue;
        FillRow(row);
        filledRows_[static_cast<std::size_t>(row)] = std::move(filled);
    }
    filling_ = false;
    ShowNamesBesideRows();
    FitColumns();
    ShowStatus(table_->currentRow(), table_->currentColumn());
}

void CollectorWindow::ShowStatus(int row, int column) {
    const QTableWidgetItem* item = row >= 0 && column >= 0 ? table_->item(row, column) : nullptr;
    const QTableWidgetItem* name = row >= 0 ? table_->item(row, kName) : nullptr;
    QString why = item ? item->toolTip() : QString();
    if (why.isEmpty() && row >= 0 && static_cast<std::size_t>(row) < begun_) why = FromUtf8(RowFaultReason(read_, result_, static_cast<std::size_t>(row)));
    // The worked-out qcal's tip is its note, not a reason.
    if (column == kQcal && row >= 0 && static_cast<std::size_t>(row) < result_.sections.size() && result_.sections[row].Calculated()) why.clear();
    status_->setText(why.isEmpty() ? FromUtf8(verdict_) : (name ? name->text() + QStringLiteral(": ") : QString()) + why);
}

void CollectorWindow::ShowNamesBesideRows() {
    // The row heads carry the sections' names, so that a name stays in sight
    // while the table scrolls sideways to its last columns.
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QString head = QString::number(row + 1) + QStringLiteral("  ") + FromUtf8(rows_.at(static_cast<std::size_t>(row)).name);
        QTableWidgetItem* item = table_->verticalHeaderItem(row);
        if (item && item->text() == head) continue;
        if (!item) {
            item = new QTableWidgetItem;
            table_->setVerticalHeaderItem(row, item);
        }
        item->setText(head);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void CollectorWindow::FitColumns() {
    // Columns widen to the widest text a change brought; they do not narrow
    // under the typing hand.
    const QFontMetrics headMetrics(table_->horizontalHeader()->font());
    const int padding = 2 * table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 12;
    for (int column = 0; column < kColumnCount; ++column) {
        const QTableWidgetItem* head = table_->horizontalHeaderItem(column);
        const int wanted = std::max(widest_.at(static_cast<std::size_t>(column)), head ? headMetrics.horizontalAdvance(head->text()) : 0) + padding;
        if (table_->columnWidth(column) < wanted) table_->setColumnWidth(column, wanted);
    }
}

void CollectorWindow::SetCell(int row, int column, const QString& text, const QString& reason, bool typed) {
    QTableWidgetItem* item = table_->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table_->setItem(row, column, item);
    }
    // Each property set only where it changes: every change is a signal the view answers.
    if (item->text() != text) {
        item->setText(text);
        int& widest = widest_.at(static_cast<std::size_t>(column));
        widest = std::max(widest, table_->fontMetrics().horizontalAdvance(text));
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The slope is chosen by 1, 2, 3 or Space, not typed as text.
    if (typed && column != kSlope) flags |= Qt::ItemIsEditable;
    if (item->flags() != flags) item->setFlags(flags);
    const Qt::Alignment alignment = column == kName || column == kSlope ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
    if (item->textAlignment() != static_cast<int>(alignment)) item->setTextAlignment(alignment);
    if (item->toolTip() != reason) {
        item->setToolTip(reason);
        item->setData(Qt::AccessibleDescriptionRole, reason);
    }
    const QBrush background = !reason.isEmpty() && typed ? QBrush(kMarkedCell) : typed ? QBrush() : QBrush(kWorkedCell);
    if (item->background() != background) item->setBackground(background);
}

std::string CollectorWindow::RowContent(int row) const {
    const auto at = static_cast<std::size_t>(row);
    const SectionTexts& texts = rows_.at(at);
    std::string content;
    const auto add = [&content](const std::string& text) {
        content += text;
        content += '\x1f';
    };
    add(at < begun_ ? "begun" : "blank");
    for (int column = 0; column < kTp; ++column) {
        const std::string* text = TypedCellText(texts, column);
        add(text ? *text : std::to_string(static_cast<int>(texts.slope)));
    }
    if (at >= begun_) return content;
    const SectionReasons& reasons = read_.reasons.at(at);
    for (const std::string* reason : {&reasons.name, &reasons.length, &reasons.velocity, &reasons.tcon, &reasons.lcan, &reasons.vcan,
                                      &reasons.pipeSlope, &reasons.roughness, &reasons.diameter, &reasons.groundStart, &reasons.groundEnd,
                                      &reasons.missing}) {
        add(*reason);
    }
    for (const std::string& area : reasons.areas) add(area);
    add(RowFaultReason(read_, result_, at));
    if (at < result_.sections.size()) {
        const SectionResult& section = result_.sections[at];
        add(std::to_string(static_cast<int>(section.network)) + (section.headTimeNotTaken ? "n" : "") + (section.takenFrom || section.qrFrom ? "t" : "") +
            (section.pipe && section.pipe->Marked() ? "m" : "") + (section.Calculated() ? "c" : "") +
            (section.levels.groundStartTwice ? "s" : "") + (section.levels.groundEndTwice ? "e" : ""));
    }
    if (at < sheetRows_.size()) {
        for (const WrittenCell& cell : sheetRows_[at].cells) add(cell.value);
    }
    return content;
}

void CollectorWindow::FillRow(int row) {
    const SectionTexts& texts = rows_.at(static_cast<std::size_t>(row));
    if (static_cast<std::size_t>(row) >= begun_) {
        // A blank row at the end: its name, nothing worked out, nothing to say.
        SetCell(row, kName, FromUtf8(texts.name), QString(), true);
        for (int column = kLength; column < kTp; ++column) SetCell(row, column, column == kSlope ? FromUtf8(SlopeText(texts.slope)) : QString(), QString(), true);
        for (const WorkedColumn& worked : kWorked) SetCell(row, worked.column, QString(), QString(), false);
        return;
    }
    const SectionReasons& reasons = read_.reasons.at(static_cast<std::size_t>(row));
    // Every row is read, in the table's order: its result, where there is one, stands at its own place.
    const auto at = static_cast<std::size_t>(row);
    const bool worked = at < result_.sections.size();
    const QString why = FromUtf8(RowFaultReason(read_, result_, at));
    // The network's reason is the name's: marked there.
    const NetworkFault network = worked ? result_.sections.at(at).network : NetworkFault::None;
    const bool ofTheName = network != NetworkFault::None && network != NetworkFault::UpstreamFault && network != NetworkFault::Incomplete;
    SetCell(row, kName, FromUtf8(texts.name), !reasons.name.empty() ? FromUtf8(reasons.name) : ofTheName ? why : QString(), true);
    SetCell(row, kLength, FromUtf8(ShownCellNumber(texts.length)), FromUtf8(reasons.length), true);
    SetCell(row, kVelocity, FromUtf8(ShownCellNumber(texts.velocity)), FromUtf8(reasons.velocity), true);
    SetCell(row, kSlope, FromUtf8(SlopeText(texts.slope)), QString(), true);
    for (int k = 0; k < kMixPartCount; ++k) {
        SetCell(row, kFirstArea + k, FromUtf8(ShownCellNumber(texts.areas[static_cast<std::size_t>(k)])),
                FromUtf8(reasons.areas[static_cast<std::size_t>(k)]), true);
    }
    // A time of its own that a section others flow into cannot take is marked where it is typed.
    const bool notTaken = worked && result_.sections.at(at).headTimeNotTaken;
    const std::pair<const std::string*, const std::string*> own[] = {
        {&texts.tcon, &reasons.tcon}, {&texts.lcan, &reasons.lcan}, {&texts.vcan, &reasons.vcan}};
    for (int k = 0; k < 3; ++k) {
        const auto& [text, reason] = own[k];
        const std::string why = !reason->empty() ? *reason : notTaken && !TrimmedText(*text).empty() ? kHeadTimeNotTaken : "";
        SetCell(row, kHeadTcon + k, FromUtf8(ShownCellNumber(*text)), FromUtf8(why), true);
    }
    const std::pair<const std::string*, const std::string*> pipe[] = {
        {&texts.pipeSlope, &reasons.pipeSlope}, {&texts.roughness, &reasons.roughness}, {&texts.diameter, &reasons.diameter}};
    for (int k = 0; k < 3; ++k) SetCell(row, kPipeSlope + k, FromUtf8(ShownCellNumber(*pipe[k].first)), FromUtf8(*pipe[k].second), true);
    // A ground level typed differently for the same well elsewhere is marked where it is typed.
    const SectionLevels* levels = worked ? &result_.sections.at(at).levels : nullptr;
    const std::tuple<const std::string*, const std::string*, bool> ground[] = {
        {&texts.groundStart, &reasons.groundStart, levels && levels->groundStartTwice},
        {&texts.groundEnd, &reasons.groundEnd, levels && levels->groundEndTwice}};
    for (int k = 0; k < 2; ++k) {
        const auto& [text, reason, twice] = ground[k];
        SetCell(row, kGroundStart + k, FromUtf8(ShownCellNumber(*text)), FromUtf8(!reason->empty() ? *reason : twice ? kGroundTypedTwice : ""), true);
    }
    // The sheet's own cells, so that the window and the sheet never differ; none where the row is not calculated.
    const WrittenTableRow* written = worked && at < sheetRows_.size() && result_.sections.at(at).Calculated() ? &sheetRows_[at] : nullptr;
    for (const WorkedColumn& worked : kWorked) {
        const QString value = written ? FromUtf8(written->cells.at(worked.sheetCell).value) : QStringLiteral("—");
        QString tip = written ? QString() : why;
        if (written && worked.column == kQcal) tip = FromUtf8(written->cells.at(section_cell::kNote).value);
        // The pipe's cells say what is wrong with it, as its sheet's note does.
        if (written && worked.column >= kPipeD && worked.column <= kFall) tip = FromUtf8(written->cells.at(section_cell::kPipeNote).value);
        // The levels' cells, as the levels' note does.
        if (written && worked.column >= kInvertStart) tip = FromUtf8(written->cells.at(section_cell::kLevelNote).value);
        SetCell(row, worked.column, value, tip, false);
    }
    // A depth less than Hmin or beyond Hmax is marked in its cell.
    const DepthRules& depths = read_.inputs.depths;
    const std::pair<int, std::optional<double>> depthCells[] = {{kDepthStart, levels ? levels->depthStart : std::nullopt},
                                                                {kDepthEnd, levels ? levels->depthEnd : std::nullopt}};
    for (const auto& [column, depth] : depthCells) {
        const bool beyond = written && depth && (depths.Shallow(*depth) || depths.Deep(*depth));
        const QBrush mark = beyond ? QBrush(kMarkedCell) : QBrush(kWorkedCell);
        if (QTableWidgetItem* cell = table_->item(row, column); cell && cell->background() != mark) cell->setBackground(mark);
    }
    // A pipe that is too slow or too fast, or does not carry its flow, is marked on its d, as a cell that cannot be read is.
    const bool pipeMarked = written && result_.sections.at(at).pipe && result_.sections.at(at).pipe->Marked();
    const QBrush pipeMark = pipeMarked ? QBrush(kMarkedCell) : QBrush(kWorkedCell);
    if (QTableWidgetItem* d = table_->item(row, kPipeD); d && d->background() != pipeMark) d->setBackground(pipeMark);
    // A flow taken from a section above is marked in its cell: in italics, its note as tooltip and description.
    QTableWidgetItem* qcal = table_->item(row, kQcal);
    const bool taken = written && (result_.sections.at(at).takenFrom || result_.sections.at(at).qrFrom);
    if (qcal->font().italic() != taken) {
        QFont font = qcal->font();
        font.setItalic(taken);
        qcal->setFont(font);
    }
}

void CollectorWindow::TypeSlope(int row, SlopeClass slope) {
    Remember();
    rows_.at(static_cast<std::size_t>(row)).slope = slope;
    MarkChanged();
    Recalculate();
}

void CollectorWindow::InsertRow() {
    table_->CommitOpenEditor();
    Remember();
    const int at = std::max(table_->currentRow(), -1);
    SectionTexts row;
    row.name = at >= 0 ? NextSectionName(rows_, static_cast<std::size_t>(at)) : "";
    rows_.insert(rows_.begin() + (at + 1), row);
    MarkChanged();
    Recalculate();
    MakeCurrent(at + 1, row.name.empty() ? kName : kLength);
}

void CollectorWindow::RemoveRow() {
    table_->CommitOpenEditor();
    const int at = table_->currentRow();
    if (at < 0 || at >= static_cast<int>(rows_.size())) return;
    Remember();
    rows_.erase(rows_.begin() + at);
    MarkChanged();
    Recalculate();
    if (!rows_.empty()) MakeCurrent(std::min(at, static_cast<int>(rows_.size()) - 1), table_->currentColumn());
}

void CollectorWindow::MakeCurrent(int row, int column) {
    // As a click makes it: the cell alone selected, and where Shift and the arrows extend a block from.
    table_->setCurrentIndex(table_->model()->index(row, column));
}

QTableWidgetSelectionRange CollectorWindow::SelectedBlock() const {
    // One block at a time; its selection may come in pieces, as Shift and the arrows extend it.
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (!ranges.isEmpty()) {
        int top = ranges.front().topRow(), bottom = ranges.front().bottomRow();
        int left = ranges.front().leftColumn(), right = ranges.front().rightColumn();
        for (const QTableWidgetSelectionRange& range : ranges) {
            top = std::min(top, range.topRow());
            bottom = std::max(bottom, range.bottomRow());
            left = std::min(left, range.leftColumn());
            right = std::max(right, range.rightColumn());
        }
        return QTableWidgetSelectionRange(top, left, bottom, right);
    }
    const int row = table_->currentRow(), column = table_->currentColumn();
    return row >= 0 && column >= 0 ? QTableWidgetSelectionRange(row, column, row, column) : QTableWidgetSelectionRange();
}

void CollectorWindow::ClearCells() {
    table_->CommitOpenEditor();
    const QTableWidgetSelectionRange block = SelectedBlock();
    if (block.rowCount() <= 0) return;
    // One cell that takes no typing says why; a block clears what it holds of typed cells.
    if (block.rowCount() == 1 && block.columnCount() == 1 && (!Typed(block.leftColumn()) || block.leftColumn() == kSlope)) {
        return SayWhyNotTyped(block.leftColumn());
    }
    std::vector<SectionTexts> rows = rows_;
    ClearCellBlock(rows, static_cast<std::size_t>(block.topRow()), static_cast<std::size_t>(block.bottomRow()), block.leftColumn(), block.rightColumn());
    if (rows == rows_) return;
    Remember();
    rows_ = std::move(rows);
    MarkChanged();
    Recalculate();
}

void CollectorWindow::CopyCells() {
    table_->CommitOpenEditor();
    const QTableWidgetSelectionRange block = SelectedBlock();
    if (block.rowCount() <= 0) return;
    // The cells as the table shows them: numbers with a decimal comma, as a Russian spreadsheet reads them.
    CellBlock cells;
    for (int row = block.topRow(); row <= block.bottomRow(); ++row) {
        std::vector<std::string>& line = cells.emplace_back();
        for (int column = block.leftColumn(); column <= block.rightColumn(); ++column) {
            const QTableWidgetItem* item = table_->item(row, column);
            line.push_back(item ? item->text().toStdString() : std::string());
        }
    }
    PutBlockOnClipboard(cells);
}

void CollectorWindow::PasteCells() {
    table_->CommitOpenEditor();
    PasteBlock(ReadClipboardBlock());
}

void CollectorWindow::PasteBlock(const BlockReading& reading) {
    const QString title = QStringLiteral("Вставить ячейки");
    if (!reading.block) {
        status_->setText(FromUtf8(reading.reason));
        return;
    }
    // A collector's sheet is no block of cells: it has a command of its own.
    if (ClipboardHoldsCollector()) {
        QMessageBox::information(this, title,
                                 QStringLiteral("В буфере обмена расчет коллектора: вставьте его командой «Вставить расчет» (%1).")
                                     .arg(Keys(kPasteCalculationKeys).toString(QKeySequence::NativeText)));
        return;
    }
    const QTableWidgetSelectionRange at = SelectedBlock();
    const int row = std::max(at.topRow(), 0), column = std::max(at.leftColumn(), 0);
    if (column >= kTp) {
        status_->setText(QString::fromUtf8(kWorkedOutCell));
        return;
    }
    const CellBlock block = FilledSelection(*reading.block, static_cast<std::size_t>(std::max(at.rowCount(), 1)),
                                            static_cast<std::size_t>(std::min<int>(std::max(at.columnCount(), 1), kTp - column)));
    PastedBlock pasted = PasteCellBlock(rows_, static_cast<std::size_t>(row), column, block);
    // One Ctrl+Z takes the paste back whole.
    Remember();
    rows_ = std::move(pasted.rows);
    MarkChanged();
    Recalculate();
    // What was pasted stays selected, the keys in the table.
    const int width = static_cast<int>(std::max_element(block.begin(), block.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); })->size());
    MakeCurrent(row, column);
    table_->clearSelection();
    table_->setRangeSelected(QTableWidgetSelectionRange(row, column, row + static_cast<int>(block.size()) - 1,
                                                        std::min<int>(column + width, kColumnCount) - 1), true);
    table_->setFocus();
    status_->setText(FromUtf8(pasted.report));
}

void CollectorWindow::SayWhyNotTyped(int column) {
    if (column == kSlope) {
        status_->setText(QStringLiteral("Уклон местности выбирают клавишами 1, 2, 3 или пробелом"));
    } else if (column >= kTp) {
        status_->setText(QString::fromUtf8(kWorkedOutCell));
    }
}

CollectorWindow::State CollectorWindow::Current() const {
    State state;
    for (std::size_t i = 0; i < inputs_.size(); ++i) state.inputs[i] = inputs_[i]->text().toStdString();
    state.unevenRain = unevenRain_->isChecked();
    state.rows = rows_;
    state.row = table_->currentRow();
    state.column = table_->currentColumn();
    return state;
}

void CollectorWindow::Remember() {
    State before = Current();
    before.inputs = recalculatedInputs_;
    history_.Remember(std::move(before));
}

void CollectorWindow::RememberInputs() {
    if (!InputsTypedSinceCalculation()) return;
    State now = Current();
    now.inputs = recalculatedInputs_;
    history_.Remember(std::move(now));
    MarkChanged();
}

void CollectorWindow::Restore(const State& state) {
    for (std::size_t i = 0; i < inputs_.size(); ++i) inputs_[i]->setText(FromUtf8(state.inputs[i]));
    unevenRain_->setChecked(state.unevenRain);
    rows_ = state.rows;
    MarkChanged();
    Recalculate();
    if (state.row >= 0 && state.row < table_->rowCount()) MakeCurrent(state.row, std::max(state.column, 0));
}

void CollectorWindow::Undo() {
    table_->CommitOpenEditor();
    RememberInputs();
    if (std::optional<State> state = history_.Undo(Current())) Restore(*state);
}

void CollectorWindow::Redo() {
    table_->CommitOpenEditor();
    if (std::optional<State> state = history_.Redo(Current())) Restore(*state);
}

void CollectorWindow::CopySheet() {
    table_->CommitOpenEditor();
    // A sheet is a record: not of a table with cells that say something else than was read.
    if (!read_.AllRowsWhole()) {
        QMessageBox::information(this, QStringLiteral("Копировать расчет"),
                                 QStringLiteral("В таблице есть выделенные или незаполненные ячейки (lp, vp): исправьте и "
                                                "заполните их, и расчет можно будет скопировать. Первая из них — %1.")
                                     .arg(FromUtf8(FirstUnwholeCell(read_, rows_))));
        return;
    }
    if (const std::optional<std::size_t> row = HeadTimeNotTaken()) {
        QMessageBox::information(this, QStringLiteral("Копировать расчет"),
                                 QStringLiteral("Участок «%1»: %2. Очистите его tcon, lcan и vcan, и расчет можно будет скопировать.")
                                     .arg(FromUtf8(rows_.at(*row).name), QString::fromUtf8(kHeadTimeNotTaken)));
        return;
    }
    if (!sheet_) {
        QMessageBox::information(this, QStringLiteral("Копировать расчет"),
                                 FromUtf8(verdict_) + QStringLiteral(": копировать нечего."));
        return;
    }
    auto* data = new QMimeData;
    data->setText(FromUtf8(SheetText(*sheet_)));
    data->setHtml(FromUtf8(SheetHtml(*sheet_)));
    QApplication::clipboard()->setMimeData(data);
    uncopied_ = false;
}

void CollectorWindow::PasteSheet() {
    table_->CommitOpenEditor();
    const QString title = QStringLiteral("Вставить расчет");
    const CollectorReading reading = ReadClipboardCollector();
    if (!reading.sheet) {
        QMessageBox::warning(this, title, FromUtf8(reading.reason));
        return;
    }
    if (uncopied_ && QMessageBox::question(this, title,
                                           QStringLiteral("Заменить таблицу расчетом из буфера обмена? Изменения таблицы, "
                                                          "не скопированные и не сохраненные в файл, будут потеряны."),
                                           QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Yes) {
        return;
    }
    const PastedCollector& sheet = *reading.sheet;
    TakeTable(sheet.inputs, sheet.rows);
    // The table is now that of a sheet the user holds; not of its file.
    uncopied_ = false;
    setWindowModified(true);
    ShowCheckMessage(this, title, CheckCollectorSheet(sheet));
}

void CollectorWindow::TakeTable(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows) {
    // One Ctrl+Z takes it back whole.
    Remember();
    const auto texts = InputTextsOf(inputs);
    for (std::size_t i = 0; i < inputs_.size(); ++i) inputs_[i]->setText(FromUtf8(*texts[i]));
    unevenRain_->setChecked(inputs.unevenRain);
    typedHere_ = {true, true};  // the table's own rain
    rows_ = rows;
    Recalculate();
    // The keys go on in the table.
    if (!rows_.empty()) MakeCurrent(0, kLength);
    table_->setFocus();
}

void CollectorWindow::MarkChanged() {
    uncopied_ = true;
    setWindowModified(true);
}

void CollectorWindow::ShowFileInTitle() {
    // The file's name first, as desktop programs write it; the mark while it is not saved.
    const QString title = QString::fromUtf8(kCollectorWindowTitle);
    setWindowTitle(path_.isEmpty() ? title + QStringLiteral("[*]") : QFileInfo(path_).fileName() + QStringLiteral("[*] — ") + title);
}

void CollectorWindow::CalculateTypedInputs() {
    // An input typed and not yet left is a change, kept and calculated as leaving its box would.
    if (!InputsTypedSinceCalculation()) return;
    RememberInputs();
    Recalculate();
}

bool CollectorWindow::MayReplaceUnsaved(const QString& title) {
    table_->CommitOpenEditor();
    CalculateTypedInputs();
    if (!isWindowModified()) return true;
    const auto answer = QMessageBox::question(
        this, title, QStringLiteral("Таблица коллектора изменена и не сохранена в файл. Сохранить изменения?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return Save();
    return answer == QMessageBox::Discard;
}

bool CollectorWindow::MayClose() {
    if (!isWindowModified()) return true;
    show();
    raise();
    activateWindow();
    return MayReplaceUnsaved(QString::fromUtf8(kCollectorWindowTitle));
}

void CollectorWindow::NewCollector() {
    if (!MayReplaceUnsaved(QStringLiteral("Новый коллектор"))) return;
    TakeTable({inputs_[0]->text().toStdString(), inputs_[1]->text().toStdString(), kStartingTimes[0], kStartingTimes[1], kStartingTimes[2]},
              {FirstSection()});
    typedHere_ = {};  // the main window's rain again
    path_.clear();
    uncopied_ = false;
    setWindowModified(false);
    ShowFileInTitle();
}

void CollectorWindow::OpenWithDialog() {
    const QString title = QStringLiteral("Открыть расчет коллектора");
    if (!MayReplaceUnsaved(title)) return;
    const QString start = path_.isEmpty() ? DocumentsFolder() : QFileInfo(path_).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, title, start, QString::fromUtf8(kCollectorFileFilter));
    if (!path.isEmpty()) OpenFile(path);
}

bool CollectorWindow::OpenFile(const QString& path) {
    const QString title = QStringLiteral("Открыть расчет коллектора");
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, title, QStringLiteral("Не удалось открыть файл «%1»: %2.").arg(name, FileProblem(file, path, false)));
        return false;
    }
    // Never more than a collector's file can be: a longer one is refused as such.
    const QByteArray bytes = file.read(static_cast<qint64>(kPastedTextLimit) + 1);
    const CollectorFileReading reading = ReadCollectorFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!reading.file) {
        QMessageBox::warning(this, title, QStringLiteral("Файл «%1» не открыт: %2.").arg(name, FromUtf8(reading.reason)));
        return false;
    }
    TakeTable(reading.file->inputs, reading.file->rows);
    path_ = QFileInfo(path).absoluteFilePath();
    uncopied_ = false;
    setWindowModified(false);
    ShowFileInTitle();
    if (reading.file->sheet) {
        SheetCheck check = CheckCollectorSheet(*reading.file->sheet);
        if (!reading.file->note.empty()) check.notes.insert(check.notes.begin(), reading.file->note);
        ShowCheckMessage(this, title, check);
    }
    return true;
}

bool CollectorWindow::Save() { return path_.isEmpty() ? SaveAs() : SaveTo(path_); }

bool CollectorWindow::SaveAs() {
    table_->CommitOpenEditor();
    const QString start = path_.isEmpty() ? QDir(DocumentsFolder()).filePath(QStringLiteral("Коллектор.html")) : path_;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить расчет коллектора"), start, QString::fromUtf8(kCollectorFileFilter));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".") + QString::fromLatin1(kCollectorFileSuffix);
    return SaveTo(path);
}

bool CollectorWindow::SaveTo(const QString& path) {
    table_->CommitOpenEditor();
    CalculateTypedInputs();
    const QString title = QStringLiteral("Сохранить расчет коллектора");
    const QString name = QFileInfo(path).fileName();
    // The sheet where it is a record, as it is copied; else the cells as typed.
    const bool record = sheet_ && IsCollectorRecord(read_, result_);
    const std::string html = CollectorFileHtml(InputTexts(), rows_, record ? &*sheet_ : nullptr, verdict_);
    // Written beside the file and put in its place whole: a failed save leaves the file as it was.
    QSaveFile file(path);
    // Unbuffered: a write the disk refuses is seen by the write itself. A
    // buffered one would fail only as commit() closes the file, which does
    // not count it, and would put the cut file in the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        QMessageBox::warning(this, title, QStringLiteral("Не удалось сохранить файл «%1»: %2. Таблица осталась в окне.").arg(name, FileProblem(file, path, true)));
        return false;
    }
    const qint64 written = file.write(html.data(), static_cast<qint64>(html.size()));
    if (written != static_cast<qint64>(html.size()) || file.error() != QFileDevice::NoError || !file.commit()) {
        QMessageBox::warning(this, title,
                             QStringLiteral("Не удалось сохранить файл «%1»: запись не закончена — возможно, на диске нет места (%2). "
                                            "Прежний файл не изменен, таблица осталась в окне.")
                                 .arg(name, file.errorString()));
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    uncopied_ = false;
    setWindowModified(false);
    ShowFileInTitle();
    return true;
}

void CollectorWindow::SendToMainWindow() {
    table_->CommitOpenEditor();
    const int row = table_->currentRow();
    const auto at = static_cast<std::size_t>(std::max(row, 0));
    const bool worked = row >= 0 && at < result_.sections.size();
    const QString title = QString::fromUtf8(kToMainWindowCommand);
    if (!sheet_ || !worked || !result_.sections.at(at).Calculated()) {
        const std::string why = row < 0 ? verdict_ : at >= begun_ ? kRowNotBegun : RowFaultReason(read_, result_, at);
        QMessageBox::information(this, title, QStringLiteral("Участок не рассчитан: %1.").arg(FromUtf8(why)));
        return;
    }
    const SurfaceMix area = DrainedArea(read_.rows, result_, at);
    if (!(MixArea(area) > 0.0)) {
        QMessageBox::information(this, title, QStringLiteral("К этому участку еще не стекает вода ни с одной площади."));
        return;
    }
    if (const std::optional<std::string> refusal = MixAreaRefusal(area)) {
        QMessageBox::information(this, title, FromUtf8(*refusal));
        return;
    }
    const WrittenTableRow* written = &sheetRows_.at(at);
    toMainWindow_({inputs_[0]->text().toStdString(), inputs_[1]->text().toStdString(), written->cells.at(section_cell::kTr).plain, area,
                   SentSectionNote(*written, result_.A)});
}

void CollectorWindow::ShowRowMenu(const QPoint& globalPos) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const struct {
        const char* name;
        QString text;
        const char* keys;
        void (CollectorWindow::*command)();
    } commands[] = {
        {"toMainWindow", QString::fromUtf8(kToMainWindowCommand), kToMainWindowKeys, &CollectorWindow::SendToMainWindow},
        {"insertRow", QStringLiteral("Добавить участок ниже"), "Ins", &CollectorWindow::InsertRow},
        {"removeRow", QStringLiteral("Удалить участок"), "Ctrl+-", &CollectorWindow::RemoveRow},
        {"undo", QStringLiteral("Отменить"), "Ctrl+Z", &CollectorWindow::Undo},
        {"redo", QStringLiteral("Повторить"), "Ctrl+Y", &CollectorWindow::Redo},
        {"copySheet", QStringLiteral("Копировать расчет"), kCopyCalculationKeys, &CollectorWindow::CopySheet},
        {"pasteSheet", QStringLiteral("Вставить расчет"), kPasteCalculationKeys, &CollectorWindow::PasteSheet},
    };
    for (const auto& command : commands) {
        QAction* action = menu->addAction(command.text + QLatin1Char('\t') + Keys(command.keys).toString(QKeySequence::NativeText));
        action->setObjectName(QString::fromLatin1(command.name));
        connect(action, &QAction::triggered, this, command.command);
    }
    menu->findChild<QAction*>(QStringLiteral("undo"))->setEnabled(history_.CanUndo() || Current().inputs != recalculatedInputs_);
    menu->findChild<QAction*>(QStringLiteral("redo"))->setEnabled(history_.CanRedo());
    QAction* help = menu->addAction(QStringLiteral("Справка\tF1"));
    connect(help, &QAction::triggered, this, [this] { showHelp_(); });
    menu->popup(globalPos);
}

bool CollectorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != table_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int row = table_->currentRow(), column = table_->currentColumn();
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Blocks in and out as spreadsheets take them; Shift+Insert and Ctrl+Insert too where the system has them.
    if (key->matches(QKeySequence::Copy)) {
        CopyCells();
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        PasteCells();
        return true;
    }
    if (modifiers == Qt::NoModifier) {
        switch (key->key()) {
        case Qt::Key_Insert: InsertRow(); return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace: ClearCells(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter goes on to the next typed cell, as Tab does.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(table_, &tab);
            return true;
        }
        default: break;
        }
        if (column == kSlope && row >= 0) {
            const QString text = key->text();
            if (text == QLatin1String("1") || text == QLatin1String("2") || text == QLatin1String("3")) {
                TypeSlope(row, static_cast<SlopeClass>(text.toInt() - 1));
                return true;
            }
            if (key->key() == Qt::Key_Space) {
                TypeSlope(row, static_cast<SlopeClass>((static_cast<int>(rows_.at(static_cast<std::size_t>(row)).slope) + 1) % 3));
                return true;
            }
        }
        // Any other typing on a cell that takes none keeps it current and says why.
        if (row >= 0 && (column >= kTp || column == kSlope) && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            SayWhyNotTyped(column);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace stormflow::ui
