/*
 * Builds the collector's own window around one document: input boxes at the top, the table of
 * sections with a profile under it, and a status line. Boxes, menus and keys change the document,
 * and its signals come back to refresh the boxes, their reasons, the column widths and the status
 * line. The row commands here first commit the open cell editor, so that typed text reaches its
 * own row before rows shift. Some keys are shortcuts of the whole window; others are caught by an
 * event filter only while the table has the focus.
 */
#include "ui/collector/window.h"

#include <algorithm>
#include <tuple>

#include <QActionGroup>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "text/captions.h"
#include "text/help_text.h"
#include "text/collector/section_text.h"
#include "ui/collector/cell_delegate.h"
#include "ui/collector/columns.h"
#include "ui/collector/profile_panel.h"
#include "ui/collector/keys.h"
#include "ui/collector/table_model.h"
#include "ui/clipboard_sheet.h"
#include "ui/comma_to_full_stop.h"
#include "ui/marked_box.h"
#include "ui/sans_font.h"

namespace stormflow::ui {

namespace {

// The collector's inputs at the top: each with its symbol, unit and meaning.
struct InputField {
    // Becomes the box's object name, by which it can be found as a child of the window.
    const char* name;
    // Shown over the box and also given to screen readers as the box's name.
    const char* label;
    // The tooltip of both the label and the box.
    const char* meaning;
};
// The order matters: box i is paired by position with the i-th text of CollectorInputTexts, and
// with the i-th reason when the input, pipe and depth reasons are laid end to end. An entry moved
// here alone would put a value or a reason under the wrong label.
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
     "Наименьшая глубина заложения трубы до лотка, м, по опыту эксплуатации сетей района: одна для всех диаметров; "
     "пусто — по hпр; без обеих отметки лотка не рассчитываются"},
    {"greatestDepth", "Hmax, м", "Наибольшая глубина заложения, м: глубже участок отмечается; пусто — без проверки"},
    {"freezingDepth", "hпр, м",
     "Глубина промерзания грунта, м: где Hmin не задана, Hmin трубы — hпр − 0,3 м при d до 500 мм и hпр − 0,5 м при большем d, "
     "но не меньше 0,7 м над шелыгой (СНиП 2.04.03-85); заданная Hmin — по опыту района — берется для всех диаметров"},
    {"greatestDrop", "hпер, м",
     "Наибольший перепад в колодце без перепадного колодца, м; пусто — 0,5 м. Больший перепад отмечается: нужен перепадный колодец"},
};

}  // namespace

// The order of the steps counts: the document comes first, then the widgets that read it, then the
// connections, and only then the first showing, which needs the status line, the menu actions and
// the width tables to exist. Widgets are children of the window and are deleted with it by Qt.
CollectorWindow::CollectorWindow(const std::string& q20, const std::string& P,
                                 std::function<void(const SectionForMainWindow&)> toMainWindow, std::function<void()> showHelp,
                                 QWidget* owner)
    : QWidget(owner, Qt::Window), toMainWindow_(std::move(toMainWindow)), showHelp_(std::move(showHelp)) {
    setObjectName(QStringLiteral("CollectorWindow"));
    setFont(SansFont(11));
    document_ = new CollectorDocument(StartingInputs(q20, P), {FirstSection()}, this);

    auto* top = new QGridLayout;
    // Compares the counts only; a swapped pair of entries would still compile.
    static_assert(std::size(kInputFields) == kInputCount);
    for (std::size_t i = 0; i < std::size(kInputFields); ++i) {
        const InputField& field = kInputFields[i];
        auto* label = new QLabel(QString::fromUtf8(field.label), this);
        auto* box = new QLineEdit(this);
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
        // Each input takes two grid columns, with its label and box in the first and its reason
        // spanning both, so that a long reason has more room than the narrow box. The third input,
        // i = 2, stands in column 4 and its reason covers 4 and 5.
        const int column = static_cast<int>(i) * 2;
        top->addWidget(label, 0, column);
        top->addWidget(box, 1, column);
        top->addWidget(reason, 2, column, 1, 2);
        inputs_[i] = box;
        inputReasons_[i] = reason;
        // The calculation waits until the box is left or Enter is pressed. The textEdited signal
        // below comes at each keystroke, but only from the user's typing, so a setText from
        // ShowInputs does not count as a change.
        connect(box, &QLineEdit::editingFinished, this, &CollectorWindow::CalculateTypedInputs);
        // A collector's input typed is a change of every section, as a cell is.
        connect(box, &QLineEdit::textEdited, this, [this, i] {
            uncopied_ = true;
            setWindowModified(true);
            // The flags may cover fewer inputs than there are boxes, so the index is checked
            // first.
            if (i < typedHere_.size()) typedHere_[i] = true;
        });
    }
    // The empty column after the last input takes the spare width and keeps the boxes together at
    // the left. With 13 inputs it is column 26.
    top->setColumnStretch(static_cast<int>(std::size(kInputFields)) * 2, 1);

    table_ = new SectionTable(this);
    // The model connects itself to the document's recalculated signal here, before the window does
    // so below. Qt calls slots in the order they were connected, so the model has already told the
    // table of added or removed rows when ShowCalculation reads the row count and the cells.
    model_ = new CollectorTableModel(document_, table_);
    table_->setModel(model_);
    table_->setObjectName(QStringLiteral("sections"));
    table_->setAccessibleName(QStringLiteral("Участки коллектора"));
    auto* delegate = new CellDelegate(table_);
    // Tells the cell's editor whether the paste was taken over. One cell on the clipboard gives
    // false and leaves the paste to the editor; two cells in a row or in a column make a block,
    // which is spread over the table, and give true.
    delegate->pasteBlock = [this] {
        const BlockReading reading = ReadClipboardBlock();
        const bool block = reading.block && (reading.block->size() > 1 || reading.block->front().size() > 1);
        if (!block) return false;
        table_->DropOpenEditor();  // the block goes over the table from this cell, not into it
        PasteBlock(reading);
        return true;
    };
    table_->setItemDelegate(delegate);
    // Typing opens an editor only where the model's flags allow editing, so the slope and the
    // worked-out cells never open one.
    table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Blocks of cells, as in a spreadsheet: by Shift and the arrows, the mouse, the heads, Ctrl+A.
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setTabKeyNavigation(true);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->setWordWrap(false);
    // Widths are fitted once a change is shown (FitColumns), never cell by cell.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The window sees the table's keys before the table does; see eventFilter.
    table_->installEventFilter(this);
    // The status line says why of the current cell, or of its row, where anything; else the verdict.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& at) { ShowStatus(at.row(), at.column()); });
    // Appends a row after the last one and returns the cell to go on to: the wanted column, or the
    // name where no name could be proposed. The index is asked for only after ReplaceRows, because
    // the model gives an invalid index for a row it has not yet been told of.
    table_->pastTheEnd = [this](int wanted) {
        const std::vector<SectionTexts>& rows = document_->Rows();
        SectionTexts row;
        row.name = rows.empty() ? "" : NextSectionName(rows, rows.size() - 1);
        const int added = static_cast<int>(rows.size());
        const int column = row.name.empty() ? kName : wanted;
        document_->ReplaceRows(rows.size(), 0, {row}, Place(), {added, column});
        return model_->index(added, column);
    };
    connect(table_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowRowMenu(table_->viewport()->mapToGlobal(at)); });

    // Has to stay after the model's creation, for the order of slots described there.
    connect(document_, &CollectorDocument::recalculated, this, [this](int first, int last, int) { ShowCalculation(first, last); });
    connect(document_, &CollectorDocument::inputsReplaced, this, &CollectorWindow::ShowInputs);
    // A restored place can lie outside the rows there are now, and is then ignored; a missing
    // column, -1, becomes the first.
    connect(document_, &CollectorDocument::placeRestored, this, [this](int row, int column) {
        if (row >= 0 && row < table_->rowCount()) MakeCurrent(row, std::max(column, 0));
    });
    connect(document_, &CollectorDocument::savedChanged, this, &CollectorWindow::ShowFileInTitle);
    // Any step, done or undone, is a change not yet copied.
    connect(document_->History(), &EditHistory::changed, this, [this] { uncopied_ = true; });

    // Has to exist before ShowCalculation and MakeCurrent are called below, as both end by writing
    // to it.
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    auto* layout = new QVBoxLayout(this);
    // The collector as a file: the window's own menu.
    auto* menus = new QMenuBar(this);
    QMenu* fileMenu = menus->addMenu(QStringLiteral("&Файл"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    // These commands are kept as functions, not member pointers, because some of them pass an
    // argument. Their keys are bound by the actions themselves, unlike those of the edit menu;
    // UnknownKey binds none.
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
        {"profileToPdf", "Профиль в &PDF…", QKeySequence::UnknownKey, [this] { SaveProfileWithDialog("pdf"); }},
        {"profileToDxf", "Профиль в &DXF…", QKeySequence::UnknownKey, [this] { SaveProfileWithDialog("dxf"); }},
        {"profileToSvg", "Профиль в &SVG…", QKeySequence::UnknownKey, [this] { SaveProfileWithDialog("svg"); }},
    };
    for (const auto& command : fileCommands) {
        QAction* action = fileMenu->addAction(QString::fromUtf8(command.text));
        action->setObjectName(QString::fromLatin1(command.name));
        action->setShortcuts(command.keys);
        // Ctrl+Shift+S where the system names no keys for «save as» (Windows).
        if (command.keys == QKeySequence::SaveAs && action->shortcuts().isEmpty()) action->setShortcut(Keys("Ctrl+Shift+S"));
        connect(action, &QAction::triggered, this, command.command);
    }
    // The table's commands, as every office program has them, with their keys.
    QMenu* editMenu = menus->addMenu(QStringLiteral("&Правка"));
    editMenu->setObjectName(QStringLiteral("editMenu"));
    const struct {
        const char* name;
        const char* text;
        const char* keys;
        // A row of null pointers stands for a separator, so the name is tested before anything
        // else is read.
        void (CollectorWindow::*command)();
    } editCommands[] = {
        {"undo", "Отменить", "Ctrl+Z", &CollectorWindow::Undo},
        {"redo", "Повторить", "Ctrl+Y", &CollectorWindow::Redo},
        {nullptr, nullptr, nullptr, nullptr},
        {"cutCells", "Вырезать ячейки", "Ctrl+X", &CollectorWindow::CutCells},
        {"copyCells", "Копировать ячейки", "Ctrl+C", &CollectorWindow::CopyCells},
        {"copyWithHeads", "Копировать с заголовками", kCopyWithHeadsKeys, &CollectorWindow::CopyCellsWithHeads},
        {"pasteCells", "Вставить ячейки", "Ctrl+V", &CollectorWindow::PasteCells},
        {"clearCells", "Очистить ячейки", "Del", &CollectorWindow::ClearCells},
        {nullptr, nullptr, nullptr, nullptr},
        {"insertRow", "Вставить участок выше", "Ins", &CollectorWindow::InsertRow},
        {"insertWell", "Вставить колодец", kInsertWellKeys, &CollectorWindow::InsertWell},
        {"removeRow", "Удалить участок", "Ctrl+-", &CollectorWindow::RemoveRow},
        {nullptr, nullptr, nullptr, nullptr},
        {"nextMark", "Следующая отметка", "F8", &CollectorWindow::GoToNextMark},
        {"previousMark", "Предыдущая отметка", "Shift+F8", &CollectorWindow::GoToPreviousMark},
    };
    for (const auto& command : editCommands) {
        if (!command.name) {
            editMenu->addSeparator();
            continue;
        }
        // The keys are the table's and the window's own: named here, not taken twice.
        QAction* action = editMenu->addAction(QString::fromUtf8(command.text) + QLatin1Char('\t') + Keys(command.keys).toString(QKeySequence::NativeText));
        action->setObjectName(QString::fromLatin1(command.name));
        // The member pointer is copied into the lambda: the array it comes from is local to the
        // constructor and gone by the time the menu is used.
        connect(action, &QAction::triggered, this, [this, command = command.command] {
            (this->*command)();
            table_->setFocus();
        });
    }
    // How the collector is worked out, beside its inputs: K for large areas.
    QMenu* calculationMenu = menus->addMenu(QStringLiteral("&Расчет"));
    calculationMenu->setObjectName(QStringLiteral("calculationMenu"));
    unevenRain_ = calculationMenu->addAction(QString::fromUtf8(kUnevenRainCommand));
    unevenRain_->setObjectName(QStringLiteral("unevenRain"));
    unevenRain_->setCheckable(true);
    // The triggered signal comes from the user's choice and not from setChecked, so ShowInputs can
    // set the tick without starting another change of the inputs. The rules and the forms below
    // rely on the same.
    connect(unevenRain_, &QAction::triggered, this, [this](bool applied) { ChangeInputs([applied](CollectorTexts& texts) { texts.unevenRain = applied; }); });
    // The rule of the slopes proposed from the levels: one of two.
    calculationMenu->addSeparator();
    // An action group lets one action be checked at a time, so ShowInputs only has to check the
    // right one and the others lose their ticks.
    auto* rules = new QActionGroup(this);
    for (const auto& [rule, text, name] : {std::tuple{SlopeRule::LeastDepth, kLeastDepthSlopesCommand, "leastDepthSlopes"},
                                           std::tuple{SlopeRule::SmallestWithinHmax, kWithinHmaxSlopesCommand, "withinHmaxSlopes"}}) {
        QAction* action = calculationMenu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        rules->addAction(action);
        // Place 0 is LeastDepth and place 1 the other rule; ShowInputs picks its action by the
        // same test, so the two must change together.
        slopeRules_[rule == SlopeRule::LeastDepth ? 0 : 1] = action;
        connect(action, &QAction::triggered, this, [this, rule = rule] { ChangeInputs([rule](CollectorTexts& texts) { texts.slopes = rule; }); });
    }
    // The sheet's form, which it copies and the file keeps: the hydraulic table on landscape pages, or 1.6.0's portrait tables.
    calculationMenu->addSeparator();
    auto* forms = new QActionGroup(this);
    for (const auto& [form, text, name] : {std::tuple{SheetForm::HydraulicTableA4, kHydraulicA4Command, "hydraulicA4"},
                                           std::tuple{SheetForm::HydraulicTableA3, kHydraulicA3Command, "hydraulicA3"},
                                           std::tuple{SheetForm::PortraitTables, kPortraitTablesCommand, "portraitTables"}}) {
        QAction* action = calculationMenu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        forms->addAction(action);
        // The enumerator's own value is the index, here and in ShowInputs, so a new form needs
        // both an entry in this list and room in the array.
        sheetForms_[static_cast<std::size_t>(form)] = action;
        connect(action, &QAction::triggered, this, [this, form = form] { ChangeInputs([form](CollectorTexts& texts) { texts.sheetForm = form; }); });
    }
    // The profile of a path below the table, following its calculation; its share of the height the user's to move.
    profile_ = new ProfilePanel(document_, this);
    profile_->setObjectName(QStringLiteral("profile"));
    // A click in the profile keeps the table's current column and changes only the row, with the
    // first column where no cell is current.
    profile_->rowClicked = [this](int row) {
        MakeCurrent(row, std::max(table_->currentColumn(), 0));
        table_->setFocus();
    };
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("tableAndProfile"));
    split->addWidget(table_);
    split->addWidget(profile_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(true);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, profile_,
            [this](const QModelIndex& at) { profile_->ShowCurrentRow(at.row()); });
    layout->setMenuBar(menus);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addWidget(status_);

    // Ins, Del and the clipboard's plain keys are not in this list: eventFilter handles them only
    // for the table, so that in an input box they keep their usual work on text. A key listed here
    // must not also be bound to a menu action, since Qt treats a key bound twice as ambiguous and
    // runs neither command.
    const struct {
        const char* keys;
        void (CollectorWindow::*command)();
    } shortcuts[] = {{kCopyCalculationKeys, &CollectorWindow::CopySheet}, {kPasteCalculationKeys, &CollectorWindow::PasteSheet},
                     {kToMainWindowKeys, &CollectorWindow::SendToMainWindow},
                     {"Ctrl+Enter", &CollectorWindow::SendToMainWindow}, {"Ctrl+Z", &CollectorWindow::Undo},
                     {"Ctrl+Y", &CollectorWindow::Redo}, {"Ctrl+Shift+Z", &CollectorWindow::Redo},
                     {"Ctrl+-", &CollectorWindow::RemoveRow}, {"Ctrl++", &CollectorWindow::InsertRow},
                     {"Ctrl+=", &CollectorWindow::InsertRow}, {kInsertWellKeys, &CollectorWindow::InsertWell},
                     {kCopyWithHeadsKeys, &CollectorWindow::CopyCellsWithHeads},
                     {"F8", &CollectorWindow::GoToNextMark},
                     {"Shift+F8", &CollectorWindow::GoToPreviousMark}};
    for (const auto& shortcut : shortcuts) connect(new QShortcut(Keys(shortcut.keys), this), &QShortcut::activated, this, shortcut.command);
    connect(new QShortcut(Keys(kHelpKeys), this), &QShortcut::activated, this, [this] { showHelp_(); });

    // Sized before the first ShowCalculation, because FitColumns indexes both by column.
    widest_.assign(kColumnCount, 0);
    measured_.resize(kColumnCount);
    // The document was built before anything was connected to it, so its first state is shown by
    // direct calls.
    ShowInputs();
    ShowCalculation(0, table_->rowCount() - 1);
    uncopied_ = false;
    ShowFileInTitle();
    MakeCurrent(0, kLength);
    // The keys go to the table from the start: the first thing typed is a section's l, never q20.
    table_->setFocus();
    // As large as the screen has room for, or as wide as the columns need: a long table's rows in sight.
    const QRect screen = owner ? owner->screen()->availableGeometry() : QRect(0, 0, 1180, 460);
    // The width around the columns: the table's frame on both sides, the row heads, a vertical
    // scroll bar and the layout's margins.
    const int frame = 2 * table_->frameWidth() + table_->verticalHeader()->sizeHint().width() + table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      layout->contentsMargins().left() + layout->contentsMargins().right();
    // The header's length is the sum of the column widths, so it is right only after
    // ShowCalculation above has fitted them.
    const int wanted = std::max(table_->horizontalHeader()->length() + frame, minimumSizeHint().width());
    // The window system's title and frame take some of the height.
    resize(std::min(wanted, screen.width()), std::max(screen.height() - 60, 200));
    // Centred across the screen and set at its top: on a screen 1180 wide, a window 1000 wide
    // starts 90 from the left. A window wider than the screen starts at the left edge instead of
    // beyond it.
    move(screen.left() + std::max(0, (screen.width() - width()) / 2), screen.top());
}

CollectorWindow::~CollectorWindow() {
    // Its boxes and cells lose the focus as they go, after its own members
    // have gone: what they would say then is heard by no one.
    for (QLineEdit* box : inputs_) disconnect(box, nullptr, this, nullptr);
    // Cuts only the links from the selection model to this window, leaving the table's own in
    // place.
    disconnect(table_->selectionModel(), nullptr, this, nullptr);
    disconnect(document_, nullptr, this, nullptr);
    disconnect(document_->History(), nullptr, this, nullptr);
    // These are plain callbacks holding the window's pointer, not signals, so disconnect does not
    // reach them and they are emptied by hand.
    table_->pastTheEnd = nullptr;
    if (auto* delegate = dynamic_cast<CellDelegate*>(table_->itemDelegate())) delegate->pasteBlock = nullptr;
    table_->removeEventFilter(this);
}

// Starts from a copy of the document's inputs and writes the boxes' texts over it through the
// pointers CollectorInputTexts gives into that copy. What has no box, such as the uneven rain, the
// slope rule and the sheet's form, thus keeps the document's value.
CollectorTexts CollectorWindow::InputTexts() const {
    CollectorTexts texts = document_->Inputs();
    const auto into = CollectorInputTexts(texts);
    for (std::size_t i = 0; i < inputs_.size(); ++i) *into[i] = inputs_[i]->text().toStdString();
    return texts;
}

void CollectorWindow::ShowInputs() {
    const auto texts = CollectorInputTexts(document_->Inputs());
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        const QString text = QString::fromStdString(*texts[i]);
        // Setting a text, even the same one, moves the cursor to the end and clears the box's own
        // undo, so a box that already agrees is left alone.
        if (inputs_[i]->text() != text) inputs_[i]->setText(text);
    }
    unevenRain_->setChecked(document_->Inputs().unevenRain);
    slopeRules_[document_->Inputs().slopes == SlopeRule::LeastDepth ? 0 : 1]->setChecked(true);
    sheetForms_[static_cast<std::size_t>(document_->Inputs().sheetForm)]->setChecked(true);
}

// Only the boxes can make the two differ, as InputTexts takes the rest from the document itself.
bool CollectorWindow::InputsTypedSinceCalculation() const { return InputTexts() != document_->Inputs(); }

// Called on leaving a box and also before commands that need the inputs up to date. A box may be
// left with nothing changed, and then the document is not touched.
void CollectorWindow::CalculateTypedInputs() {
    // An input typed and not yet left is a change, kept and calculated as leaving its box would.
    if (!InputsTypedSinceCalculation()) return;
    document_->SetInputs(InputTexts(), Place());
}

// The way the calculation menu changes an input that has no box: the caller's function edits a
// copy of the texts, and the copy is set as one change.
void CollectorWindow::ChangeInputs(const std::function<void(CollectorTexts&)>& change) {
    table_->CommitOpenEditor();
    CalculateTypedInputs();
    // Copied only after the typed cell and boxes have been taken in; a copy made earlier would
    // carry the old texts and undo that typing when it is set.
    CollectorTexts texts = document_->Inputs();
    change(texts);
    document_->SetInputs(texts, Place());
}

// The row, counted from 0, of the first section whose own head time was not taken, or nothing
// where there is none.
std::optional<std::size_t> CollectorWindow::HeadTimeNotTaken() const {
    const std::vector<SectionResult>& sections = document_->Calculated().result.sections;
    const auto notTaken = std::find_if(sections.begin(), sections.end(), [](const SectionResult& s) { return s.headTimeNotTaken; });
    if (notTaken == sections.end()) return std::nullopt;
    return static_cast<std::size_t>(notTaken - sections.begin());
}

// Runs after each recalculation with the range of rows that changed. The input reasons are gone
// through in full, while the columns are fitted for that range only.
void CollectorWindow::ShowCalculation(int firstChanged, int lastChanged) {
    const ReadCollector& read = document_->Calculated().read;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        // The three lists of reasons are read as one. If the first two held 5 and 4, box 6 would
        // give pipe = 1 and take the second pipe reason. The subtractions are unsigned and wrap to
        // huge values for earlier boxes, which is harmless only because the lists are tested in
        // this order.
        const std::size_t pipe = i - read.inputReasons.size(), depth = pipe - read.pipeReasons.size();
        const QString reason = QString::fromStdString(i < read.inputReasons.size() ? read.inputReasons[i]
                                                      : pipe < read.pipeReasons.size() ? read.pipeReasons[pipe]
                                                                                        : read.depthReasons.at(depth));
        if (inputReasons_[i]->text() != reason) inputReasons_[i]->setText(reason);
        // No room taken while there is no reason.
        inputReasons_[i]->setVisible(!reason.isEmpty());
        ShowMark(inputs_[i], reason);
    }
    FitColumns(firstChanged, lastChanged);
    ShowStatus(table_->currentRow(), table_->currentColumn());
}

// Looks for something to say in steps: the cell's own reason, then that of the row's first marked
// cell, then the row's fault, and last the verdict on the whole collector. A row of -1, where no
// cell is current, goes straight to the verdict, and so does a row not begun.
void CollectorWindow::ShowStatus(int row, int column) {
    const CollectorDocument::Calculation& calculation = document_->Calculated();
    QString why = row >= 0 && column >= 0 ? model_->CellReason(row, column) : QString();
    // Any cell of a marked row says what its mark is; of a row not calculated, why.
    if (why.isEmpty() && row >= 0 && static_cast<std::size_t>(row) < calculation.begun && RowMarked(calculation.read, calculation.result, static_cast<std::size_t>(row))) {
        // A cell with no reason of its own borrows that of the marked one. This may still come
        // back empty, and the row's fault is then tried next.
        why = model_->CellReason(row, FirstMarkedColumn(row));
    }
    if (why.isEmpty() && row >= 0 && static_cast<std::size_t>(row) < calculation.begun) {
        why = QString::fromStdString(RowFaultReason(calculation.read, calculation.result, static_cast<std::size_t>(row)));
    }
    // The worked-out qcal's tip is its note, not a reason.
    const auto at = static_cast<std::size_t>(row);
    if (column == kQcal && row >= 0 && at < calculation.result.sections.size() && calculation.result.sections[at].Calculated()) why.clear();
    const QString name = row >= 0 ? model_->CellText(row, kName) : QString();
    // A reason is led by the section's name, as in «3–4: …»; the verdict concerns the whole table
    // and has no name before it.
    status_->setText(why.isEmpty() ? QString::fromStdString(calculation.verdict) : (row >= 0 ? name + QStringLiteral(": ") : QString()) + why);
}

// Both widest_ and measured_ last from call to call, so a width reflects texts measured earlier
// and not only the rows given now. The range may run past either end of the table; the loop keeps
// to rows that exist.
void CollectorWindow::FitColumns(int firstRow, int lastRow) {
    // Columns widen to the widest text a change brought; they do not narrow
    // under the typing hand.
    const QFontMetrics cellMetrics(table_->font()), headMetrics(table_->horizontalHeader()->font());
    const int padding = 2 * table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 12;
    // Only a text of a shape not yet measured in its column: the digits are
    // of one width, and shaping every cell of a long table is slow.
    for (int row = std::max(firstRow, 0); row <= lastRow && row < table_->rowCount(); ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            std::string shape = model_->CellShape(row, column);
            if (shape.empty()) continue;
            const auto at = static_cast<std::size_t>(column);
            // 12,5 and 37,4 share the shape 00,0, so the second is not measured. The insertion
            // reports whether the shape is new to this column, which makes the test and the record
            // one step.
            if (!measured_[at].insert(std::move(shape)).second) continue;
            // The text as shown is measured, not its shape, since the two can be written
            // differently.
            widest_[at] = std::max(widest_[at], cellMetrics.horizontalAdvance(model_->CellText(row, column)));
        }
    }
    for (int column = 0; column < kColumnCount; ++column) {
        const int head = headMetrics.horizontalAdvance(QString::fromUtf8(ColumnHead(column)));
        const int wanted = std::max(widest_[static_cast<std::size_t>(column)], head) + padding;
        // Only widens. A column the user has made wider stays so, while one made narrower than its
        // widest text grows back at the next fit.
        if (table_->columnWidth(column) < wanted) table_->setColumnWidth(column, wanted);
    }
}

TablePlace CollectorWindow::Place() const { return {table_->currentRow(), table_->currentColumn()}; }

void CollectorWindow::MakeCurrent(int row, int column) {
    // As a click makes it: the cell alone selected, and where Shift and the arrows extend a block from.
    table_->setCurrentIndex(model_->index(row, column));
}

// With no current row the new one goes to the top. It takes the current row's number: inserted at
// 2, it becomes row 2 and the old row 2 becomes row 3. The cursor goes to the length, or to the
// name where none could be proposed.
void CollectorWindow::InsertRow() {
    table_->CommitOpenEditor();
    // Above the current row, as a spreadsheet inserts: its cells empty, its name proposed.
    const int at = std::max(table_->currentRow(), 0);
    const SectionTexts row = RowInsertedAbove(document_->Rows(), static_cast<std::size_t>(at));
    const int column = row.name.empty() ? kName : kLength;
    document_->ReplaceRows(static_cast<std::size_t>(std::min<int>(at, static_cast<int>(document_->Rows().size()))), 0, {row}, Place(),
                           {at, column});
    MakeCurrent(at, column);
}

void CollectorWindow::InsertWell() {
    table_->CommitOpenEditor();
    const int at = table_->currentRow();
    if (at < 0 || at >= static_cast<int>(document_->Rows().size())) return;
    const std::optional<std::array<SectionTexts, 2>> split = SplitByNewWell(document_->Rows(), static_cast<std::size_t>(at));
    if (!split) {
        status_->setText(QStringLiteral("Колодец ставят в участок с именем из двух узлов, например 3–4"));
        return;
    }
    // One row is replaced by two in a single call. The new well is the end of the first part and
    // the start of the second, so its ground level is typed in the start column of row at + 1.
    document_->ReplaceRows(static_cast<std::size_t>(at), 1, {(*split)[0], (*split)[1]}, Place(), {at + 1, kGroundStart});
    // The new well's ground is what is left to type.
    MakeCurrent(at + 1, kGroundStart);
    // Written after MakeCurrent, which changes the current cell and so lets ShowStatus overwrite
    // the line.
    status_->setText(QStringLiteral("Участок разделен колодцем: %1 и %2; lp — пополам, уточните; введите отметку земли у нового колодца")
                         .arg(QString::fromStdString((*split)[0].name), QString::fromStdString((*split)[1].name)));
}

void CollectorWindow::RemoveRow() {
    table_->CommitOpenEditor();
    const int at = table_->currentRow();
    const int rows = static_cast<int>(document_->Rows().size());
    if (at < 0 || at >= rows) return;
    const int column = table_->currentColumn();
    // The cursor stays at the same number, now the next section, or moves up from the end: of 5
    // rows, removing row 2 leaves it at 2 and removing row 4 puts it at 3. With a single row the
    // place is -1 and no cell is made current.
    document_->ReplaceRows(static_cast<std::size_t>(at), 1, {}, Place(), {std::min(at, rows - 2), column});
    if (rows > 1) MakeCurrent(std::min(at, rows - 2), column);
}

// Text still being typed in a cell or a box is first made a change of the document, so that
// undoing starts from what the user sees.
void CollectorWindow::Undo() {
    table_->CommitOpenEditor();
    CalculateTypedInputs();
    document_->History()->Undo();
}

void CollectorWindow::Redo() {
    table_->CommitOpenEditor();
    document_->History()->Redo();
}

// The menu is opened with popup, which returns at once, so it is made on the heap and deletes
// itself on closing. The keys after the tab are only shown; they are bound elsewhere.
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
        {"insertRow", QStringLiteral("Вставить участок выше"), "Ins", &CollectorWindow::InsertRow},
        {"insertWell", QStringLiteral("Вставить колодец"), kInsertWellKeys, &CollectorWindow::InsertWell},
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
    // Undo is also offered when only a box has been typed in, because Undo takes that typing in as
    // a change first. The actions are found by the names given in the list above, which must stay
    // the same.
    menu->findChild<QAction*>(QStringLiteral("undo"))->setEnabled(document_->History()->CanUndo() || InputsTypedSinceCalculation());
    menu->findChild<QAction*>(QStringLiteral("redo"))->setEnabled(document_->History()->CanRedo());
    QAction* help = menu->addAction(QStringLiteral("Справка\tF1"));
    connect(help, &QAction::triggered, this, [this] { showHelp_(); });
    menu->popup(globalPos);
}

// Takes key presses sent to the table itself; returning true keeps a key from reaching it.
bool CollectorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != table_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int row = table_->currentRow(), column = table_->currentColumn();
    // Keys of the numeric pad carry a modifier of their own; without it, its Enter and digits
    // count as plain keys below.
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
    if (key->matches(QKeySequence::Cut)) {
        CutCells();
        return true;
    }
    if (modifiers == Qt::NoModifier) {
        switch (key->key()) {
        case Qt::Key_Insert: InsertRow(); return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace: ClearCells(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: table_->MoveByEnter(); return true;
        default: break;
        }
        if (column == kSlope && row >= 0) {
            const QString text = key->text();
            if (text == QLatin1String("1") || text == QLatin1String("2") || text == QLatin1String("3")) {
                // The keys 1 to 3 stand for classes 0 to 2, so key 2 gives class 1.
                document_->SetSlope(row, static_cast<SlopeClass>(text.toInt() - 1));
                return true;
            }
            if (key->key() == Qt::Key_Space) {
                const SlopeClass now = document_->Rows().at(static_cast<std::size_t>(row)).slope;
                // Space steps through the three classes in a circle: 0, 1, 2, and from 2 back to
                // 0, as 3 % 3 is 0.
                document_->SetSlope(row, static_cast<SlopeClass>((static_cast<int>(now) + 1) % 3));
                return true;
            }
        }
        // Any other typing on a cell that takes none keeps it current and says why.
        if (row >= 0 && (column >= kTp || column == kSlope) && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            // Stopping the key here also matters because Qt's item views take typing on a cell
            // that cannot be edited as a search, and would move the current cell.
            SayWhyNotTyped(column);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CollectorWindow::GoToNextMark() { GoToMark(true); }
void CollectorWindow::GoToPreviousMark() { GoToMark(false); }

// Goes round the begun rows from the current one, either way, to the nearest marked row. The
// calculation is read after the open editor is committed, as that can change which rows are
// marked.
void CollectorWindow::GoToMark(bool forward) {
    table_->CommitOpenEditor();
    const CollectorDocument::Calculation& calculation = document_->Calculated();
    const int rows = static_cast<int>(calculation.begun), now = table_->currentRow();
    // When the current row is not among the begun ones, the start is chosen so that the first row
    // tried is row 0 going forward, or the last begun row going back.
    const int from = now >= 0 && now < rows ? now : forward ? rows - 1 : 0;
    // The last step comes back to the starting row, so a single marked row is found even from
    // itself. With no rows begun the loop does not run, and nothing is divided by zero.
    for (int k = 1; k <= rows; ++k) {
        // Adding rows before the second remainder keeps the result from being negative: of 5 rows,
        // 3 steps back from row 1 give -2, and then 3.
        const int row = ((from + (forward ? k : -k)) % rows + rows) % rows;
        if (!RowMarked(calculation.read, calculation.result, static_cast<std::size_t>(row))) continue;
        MakeCurrent(row, FirstMarkedColumn(row));
        table_->setFocus();
        return;
    }
    status_->setText(QStringLiteral("Отмеченных участков нет"));
}

// Finds the mark by the background colour the model gives, so it agrees with what the table shows
// and depends on kMarkedCell being used for marks alone. Where no cell of the row has that colour,
// the current column is kept.
int CollectorWindow::FirstMarkedColumn(int row) const {
    for (int column = 0; column < kColumnCount; ++column) {
        const QVariant background = model_->index(row, column).data(Qt::BackgroundRole);
        if (background.canConvert<QBrush>() && background.value<QBrush>().color() == kMarkedCell) return column;
    }
    return std::max(table_->currentColumn(), 0);
}

// A column that is neither the slope nor worked out leaves the status line as it was.
void CollectorWindow::SayWhyNotTyped(int column) {
    if (column == kSlope) {
        status_->setText(QStringLiteral("Уклон местности выбирают клавишами 1, 2, 3 или пробелом"));
    } else if (column >= kTp) {
        status_->setText(QString::fromUtf8(kWorkedOutCell));
    }
}

}  // namespace stormflow::ui
