/*
 * Runs the main runoff calculator window, from its controls to copying and pasting whole
 * calculations. The constructor builds the controls from the FormControls() table; text_ holds the
 * input boxes at 1 to 4 and the result lines from 5 on. Calculate wraps Command1_Click, which
 * reads the boxes, computes, writes the lines and keeps a snapshot of what it used. Tips, picture
 * descriptions and the copied sheet come from that snapshot through Written(), while
 * MarkResultsOutOfDate compares it with the present inputs. Pasted sheets, the mix dialog and
 * sections from the collector window fill the same controls; pasted sheets and sent sections are
 * then calculated through Calculate.
 */
#include "ui/form1.h"

#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>

#include "text/calculation_sheet.h"
#include "text/captions.h"
#include "text/collector/table.h"
#include "text/formula_text.h"
#include "text/help_text.h"
#include "text/input_note.h"
#include "text/number_text.h"
#include "text/sheet_check.h"
#include "text/surface_mix_text.h"
#include "ui/check_message.h"
#include "ui/clipboard_sheet.h"
#include "ui/collector/window.h"
#include "ui/comma_to_full_stop.h"
#include "ui/fault_report.h"
#include "ui/form_layout.h"
#include "ui/formula_picture.h"
#include "ui/help_window.h"
#include "ui/marked_box.h"
#include "ui/mix_dialog.h"
#include "ui/option_button.h"
#include "ui/result_box.h"
#include "ui/sans_font.h"

namespace stormflow::ui {

namespace {

constexpr int kComma = 44;
constexpr int kFullStop = 46;
// What the result lines say of themselves while the inputs differ from theirs.
const char* const kOutOfDateNote =
    "Исходные данные изменены после расчета: строки показывают прежний расчет. Нажмите Enter, чтобы пересчитать.";
// Said, briefly and without a box, when the sheet is copied while the lines are out of date.
const char* const kCopiedOutOfDateNote = "Скопирован прежний расчет, а не тот, что в полях сейчас.";
// Reads the key constants as portable text; menus and tips turn the same sequence into native text
// for display.
QKeySequence Keys(const char* keys) { return QKeySequence::fromString(QString::fromLatin1(keys)); }

// A mix's areas as the dialog's boxes show them, with full stops; empty where a kind has none.
MixAreaTexts AreaTexts(const SurfaceMix& mix) {
    MixAreaTexts texts;
    // Parts are numbered from 1 and the texts from 0, so part 1 lands in texts[0]. A zero area
    // stays an empty string instead of being shown as "0".
    for (int k = 1; k <= kMixPartCount; ++k) {
        const double area = mix.AreaOf(static_cast<MixPart>(k));
        if (area != 0.0) texts[static_cast<std::size_t>(k - 1)] = QString::fromStdString(ExactDocumentNumber(area).plain);
    }
    return texts;
}

QFont WindowFont() { return SansFont(11); }

// MS Sans Serif at 12 points (16 pixels at 96 dpi), or a sans face with
// Cyrillic glyphs like it; pixels keep it inside its box at any font DPI.
QFont InputBoxFont() {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    return font;
}

// Every size built in; each file is decoded only when the window system asks.
QIcon WindowIcon() {
    QIcon icon;
    for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
        icon.addFile(file.filePath());
    }
    return icon;
}

// A comma, code 44, comes back as 46; any other code comes back as it was, which is how
// eventFilter knows that there is nothing to replace.
int CommaToFullStopCode(int keyAscii) { return keyAscii == kComma ? kFullStop : keyAscii; }

QRect ToPixelRect(const TwipsRect& r) {
    return {ToPixels(r.left), ToPixels(r.top), ToPixels(r.width), ToPixels(r.height)};
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The controls are placed by fixed rectangles with no layout to move them, so the window
    // cannot be resized.
    setFixedSize(ToPixels(kClientWidthTwips), ToPixels(kClientHeightTwips));
    setFont(WindowFont());
    // The icon is decoded once the window is on its way to the screen.
    QTimer::singleShot(0, this, [this] { setWindowIcon(WindowIcon()); });

    // The tab order follows the table: a control that takes the focus is chained to the last such
    // control before it, and the others are passed over. Reordering the table therefore changes
    // how Tab moves.
    QWidget* previous = nullptr;
    for (const ControlEntry& entry : FormControls()) {
        QWidget* control = CreateControl(entry);
        control->setObjectName(QString::fromLatin1(ControlNamePrefix(entry.kind)) + QString::number(entry.number));
        control->setGeometry(ToPixelRect(entry.rect));
        if (control->focusPolicy() != Qt::NoFocus) {
            if (previous) setTabOrder(previous, control);
            previous = control;
        }
    }
    // Chosen before the toggled handlers are connected below, so setting the default runs none of
    // them. The boxes likewise get their first texts in CreateControl, before textChanged is
    // connected.
    option_[7]->setChecked(true);
    // The one box the user must fill: typing the area and Enter calculates.
    text_[4]->setFocus();
    // textChanged comes from setText as well as from typing, so a pasted sheet, a mix or a sent
    // section passes through the same marking and notes as input by hand.
    for (int box = 1; box <= 4; ++box) {
        connect(text_[box], &QLineEdit::textChanged, this, &Form1::MarkResultsOutOfDate);
        connect(text_[box], &QLineEdit::textChanged, this, [this, box] { ShowInputNote(box); });
    }
    for (int k = 1; k <= kSurfaceKindCount; ++k) {
        // Changing from one option to another fires this for both, off and on. Testing checked
        // matters for ApplyMix: it sets mix_ and then unchecks the chosen option, and without the
        // test that unchecking would end the mix just set.
        connect(option_[k], &QAbstractButton::toggled, this, [this](bool checked) {
            // Choosing an option ends a mix.
            if (checked && mix_) EndMix();
            MarkResultsOutOfDate();
        });
        option_[k]->installEventFilter(this);  // its context menu
    }
    connect(new QShortcut(Keys(kMixKeys), this), &QShortcut::activated, this, &Form1::ShowMixDialog);
    connect(new QShortcut(Keys(kCollectorKeys), this), &QShortcut::activated, this, &Form1::ShowCollector);
    // The collector's q20 and P follow these until they are typed there.
    for (const int box : {1, 2}) connect(text_[box], &QLineEdit::textChanged, this, &Form1::FollowedByCollector);
    connect(new QShortcut(Keys(kPasteCalculationKeys), this), &QShortcut::activated, this, &Form1::PasteCalculation);
    connect(new QShortcut(Keys(kCopyCalculationKeys), this), &QShortcut::activated, this, &Form1::CopyCalculation);
    connect(new QShortcut(Keys(kHelpKeys), this), &QShortcut::activated, this, &Form1::ShowHelp);
}

// Creates one control and files its pointer under the entry's number, by which the rest of the
// class finds it. The window is the parent and so the owner. Result boxes share text_ with the
// input boxes: box 5 is result row 1, hence the 4 + row used elsewhere and the number - 4 in the
// accessible name.
QWidget* Form1::CreateControl(const ControlEntry& entry) {
    const QString text = entry.text ? QString::fromUtf8(entry.text) : QString();
    switch (entry.kind) {
    case ControlKind::Picture: {
        auto* picture = new FormulaPicture(static_cast<Formula>(entry.number), this);
        // The picture gets a function and not a fixed text, because the description changes with
        // the state: the meaning of the symbols before a calculation, the written line after it.
        // Calculate emits descriptionChanged for this reason.
        picture->setDescriber([this](Formula formula) { return FormulaDescription(formula); });
        picture_[entry.number] = picture;
        return picture;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_[entry.number] = label;
        return label;
    }
    case ControlKind::InputBox: {
        auto* box = new QLineEdit(text, this);
        SetUpInputBox(box, entry);
        text_[entry.number] = box;
        return box;
    }
    case ControlKind::ResultBox: {
        auto* box = new ResultBox(this);
        box->setText(text);
        box->setAccessibleName(QStringLiteral("Результат %1").arg(entry.number - 4));
        box->installEventFilter(this);  // its tooltip and context menu
        text_[entry.number] = box;
        return box;
    }
    case ControlKind::Option: {
        auto* option = new OptionButton(QString::fromStdString(SurfaceCaption(static_cast<SurfaceKind>(entry.number))), this);
        option_[entry.number] = option;
        return option;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(text, this);
        command_[entry.number] = button;
        if (entry.number == 1) {
            button->setDefault(true);
            connect(button, &QPushButton::clicked, this, &Form1::Calculate);
        } else {
            button->setAutoDefault(true);  // Enter presses it while it has the focus
            connect(button, &QPushButton::clicked, this, &Form1::Command2_Click);
        }
        return button;
    }
    }
    return nullptr;
}

void Form1::SetUpInputBox(QLineEdit* box, const ControlEntry& entry) {
    box->setFont(InputBoxFont());
    box->setAlignment(Qt::AlignCenter);
    // Covers commas that arrive without a key press, such as pasted text; a typed comma is already
    // swapped in eventFilter. The validator accepts any text, so unreadable input stays in the box
    // and is dealt with by ShowInputNote and by the calculation.
    box->setValidator(new CommaToFullStop(box));
    box->installEventFilter(this);
    // The table puts each naming label before its box.
    QLabel* caption = label_[entry.captionLabel];
    caption->setBuddy(box);
    box->setAccessibleName(caption->text());
}

// The entry point for a calculation, from the button, a pasted sheet or a sent section.
// Command1_Click clears hasCalculation_ before it reads anything and sets it again only after the
// result lines are written, so a fault at any step between leaves the window without a calculation
// to copy or describe.
void Form1::Calculate() {
    try {
        Command1_Click();
    } catch (const ArithmeticFault& fault) {
        ReportFault(fault.kind(), this);
    }
    // The pictures now describe this calculation, or after a fault the symbols.
    for (int n = 1; n <= 3; ++n) emit picture_[n]->descriptionChanged();
}

double Form1::ReadInput(int box) const { return ParseInputNumber(text_[box]->text().toStdString()); }

// With no option checked, as while a mix is in force, this gives RoofOrAsphalt. That is not a
// choice of the user's, so callers look at mix_ first.
SurfaceKind Form1::SelectedSurface() const {
    int selected = static_cast<int>(SurfaceKind::RoofOrAsphalt);
    for (int k = 1; k <= kSurfaceKindCount; ++k) {
        if (option_[k]->isChecked()) selected = k;
    }
    return static_cast<SurfaceKind>(selected);
}

void Form1::Command1_Click() {
    hasCalculation_ = false;
    written_.reset();
    // Only the calculation of a section just sent is the collector's section.
    sentNote_ = std::exchange(pendingSentNote_, {});
    // With hasCalculation_ already false this counts as unchanged, so the grey and its note are
    // taken off the lines before they are cleared. The second call, at the end, compares the boxes
    // with the new snapshot.
    MarkResultsOutOfDate();
    // All five rows, so that no result of earlier inputs stands beside new ones.
    for (int row = 1; row <= kResultRowCount; ++row) text_[4 + row]->clear();
    const double q20 = ReadInput(1);
    const double P = ReadInput(2);
    const double tr = ReadInput(3);
    // With a mix the F box is not parsed and the surface in inputs_ is a mere filler, since
    // ComputeRunoff is given the mix itself. Without one, F comes from the box and the surface
    // from the options.
    if (mix_) {
        // F is the kinds' total; the box shows it as the sheet writes it.
        inputs_ = {q20, P, tr, MixArea(*mix_), SurfaceKind::RoofOrAsphalt};
        results_ = ComputeRunoff(inputs_, *mix_);
    } else {
        const double F = ReadInput(4);
        inputs_ = {q20, P, tr, F, SelectedSurface()};
        results_ = ComputeRunoff(inputs_);
    }
    WriteResultReport(results_, *this);
    hasCalculation_ = true;
    // The snapshot keeps the texts, not the numbers. With a mix, calculatedSurface_ receives the
    // filler value, which does no harm: MarkResultsOutOfDate compares mixes first and looks at the
    // surface only where no mix is in force.
    for (int box = 1; box <= 4; ++box) calculatedTexts_[box] = text_[box]->text();
    calculatedSurface_ = inputs_.surface;
    calculatedMix_ = mix_;
    MarkResultsOutOfDate();
}

void Form1::ShowInputNote(int box) {
    // While a mix is in force, F shows its total and says why it takes no typing.
    if (box == 4 && mix_) return;
    const QString note = QString::fromStdString(InputBoxNote(text_[box]->text().toStdString(), box == 4));
    ShowMark(text_[box], note);
    text_[box]->setToolTip(note);
}

// Compares by text, so after a calculation with "1.5" typing "1.50" marks the lines out of date,
// and typing "1.5" again brings them back without calculating. The remark about a copied old
// calculation is dropped once the inputs agree again. The lines are restyled only when the state
// flips, not at each keystroke.
void Form1::MarkResultsOutOfDate() {
    bool changed = false;
    if (hasCalculation_) {
        for (int box = 1; box <= 4; ++box) changed |= text_[box]->text() != calculatedTexts_[box];
        changed |= mix_ != calculatedMix_ || (!mix_ && SelectedSurface() != calculatedSurface_);
    }
    if (!changed) copiedOutOfDate_ = false;
    if (changed == outOfDate_) return;
    outOfDate_ = changed;
    ShowOutOfDateNote();
}

QString Form1::OutOfDateNote() const {
    if (!outOfDate_) return QString();
    QString note = QString::fromUtf8(kOutOfDateNote);
    if (copiedOutOfDate_) note += QLatin1Char(' ') + QString::fromUtf8(kCopiedOutOfDateNote);
    return note;
}

// Greys the lines without disabling the boxes: the palette's disabled text colour is put into its
// active and inactive groups. A default palette undoes this, as the box then takes its colours
// from the window again.
void Form1::ShowOutOfDateNote() {
    for (int row = 1; row <= kResultRowCount; ++row) {
        QLineEdit* box = text_[4 + row];
        QPalette palette;  // the window's own, for lines that are up to date
        if (outOfDate_) {
            palette = box->palette();
            const QColor grey = palette.color(QPalette::Disabled, QPalette::Text);
            palette.setColor(QPalette::Active, QPalette::Text, grey);
            palette.setColor(QPalette::Inactive, QPalette::Text, grey);
        }
        box->setPalette(palette);
        box->setAccessibleDescription(OutOfDateNote());
    }
}

// Written on first demand and kept until Command1_Click resets it, so tips, descriptions and the
// copied sheet share one text. It needs hasCalculation_, which callers check first. It uses
// calculatedMix_ and not mix_, so edits made since the calculation do not leak into it. The
// reference is good until the next calculation.
const WrittenCalculation& Form1::Written() const {
    if (!written_) {
        written_ = WriteCalculation(inputs_, results_, calculatedMix_);
        if (!sentNote_.empty()) written_->notes.insert(written_->notes.begin(), sentNote_);
    }
    return *written_;
}

// Copies the last calculation, not what the boxes hold now. The clipboard takes ownership of the
// data; text and HTML are offered together, and the program pasted into picks one.
void Form1::CopyCalculation() {
    if (!hasCalculation_) return;
    const WrittenCalculation& sheet = Written();
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(SheetText(sheet)));
    data->setHtml(QString::fromStdString(SheetHtml(sheet)));
    QGuiApplication::clipboard()->setMimeData(data);
    if (!outOfDate_) return;
    // Not the calculation the boxes hold now: said beside the first line, and in what a screen reader hears.
    copiedOutOfDate_ = true;
    // Called directly because the lines were already out of date: MarkResultsOutOfDate would see
    // no flip and return early. The flag has to be set first, since OutOfDateNote reads it.
    ShowOutOfDateNote();
    QToolTip::showText(text_[5]->mapToGlobal(QPoint(0, text_[5]->height())), QString::fromUtf8(kCopiedOutOfDateNote), text_[5]);
}

void Form1::PasteCalculation() {
    // A collector's sheet goes to the collector's window.
    if (ClipboardHoldsCollector()) {
        ShowCollector();
        collector_->PasteSheet();
        return;
    }
    const QString title = QStringLiteral("Вставить расчет");
    const SheetReading reading = ReadClipboardSheet();
    if (!reading.sheet) {
        QMessageBox::warning(this, title, QString::fromStdString(reading.reason));
        return;
    }
    const PastedSheet& sheet = *reading.sheet;
    RunoffInputs inputs;
    RunoffResults results;
    // A trial run on local values: nothing in the window is touched until the inputs, the results
    // and the result rows have been worked out without a fault. The row values are thrown away;
    // the calls are there for the fault they may raise.
    try {
        inputs = PastedInputs(sheet);
        results = PastedResults(sheet, inputs);
        // Every line the window will show, before it shows any: the volume's row may still overflow.
        for (int row = 1; row <= kResultRowCount; ++row) ResultRowValue(row, results, inputs.tr);
    } catch (const ArithmeticFault& fault) {
        // The fault is the pasted sheet's, not the window's: said so, with its line; the window stays as it was.
        QMessageBox::warning(this, title, QString::fromStdString(PastedFaultMessage(sheet, fault.kind())));
        return;
    }
    for (int box = 1; box <= 3; ++box) text_[box]->setText(QString::fromStdString(sheet.inputTexts[box - 1]));
    if (sheet.mix) {
        ApplyMix(*sheet.mix);
    } else {
        ApplySurface(sheet.surface, sheet.inputTexts[3]);
    }
    // Calculates afresh from the boxes just filled, as if they had been typed. The trial results
    // serve only for the comparison with what the sheet says, shown afterwards.
    Calculate();
    ShowCheckMessage(this, title, CheckSheet(sheet, inputs, results));
}

QString Form1::FormulaDescription(Formula formula) const {
    if (!hasCalculation_) return QString::fromStdString(FormulaMeaning(formula));
    // A mix's Zmid comes before the flow that it goes into.
    const std::optional<WrittenLine>& zmid = Written().mixZmid;
    const QString before = formula == Formula::Flow && zmid ? QString::fromStdString(PlainLine(*zmid)) + QLatin1Char('\n') : QString();
    return before + QString::fromStdString(PlainLine(Written().formulas[static_cast<int>(formula)]));
}

// Built in order: the out-of-date note if there is one, the row's line, the remarks, then the copy
// key. Row 1 goes through FormulaDescription, so with a mix it also shows the Zmid line above the
// flow.
QString Form1::ResultRowTip(int row) const {
    const QString keys = Keys(kCopyCalculationKeys).toString(QKeySequence::NativeText);
    if (!hasCalculation_) {
        const Markup symbols = row == 1 ? FormulaSymbols(Formula::Flow) : ResultRowSymbols(row);
        return QString::fromStdString(symbols.Plain()) +
               QStringLiteral("\nПосле расчета %1 копирует весь расчет.").arg(keys);
    }
    // The flow's line shows how qr comes about; the other rows how they come from qr.
    const QString note = outOfDate_ ? OutOfDateNote() + QLatin1Char('\n') : QString();
    QString tip = note + (row == 1 ? FormulaDescription(Formula::Flow) : QString::fromStdString(PlainLine(Written().results[row])));
    for (const std::string& remark : Written().notes) tip += QLatin1Char('\n') + QString::fromStdString(remark);
    return tip + QStringLiteral("\n%1 копирует весь расчет.").arg(keys);
}

// popup returns at once, so the menu has to outlive this call; it is made on the heap and deletes
// itself when closed. Copying is offered on the result boxes only, and the mix command on the F
// box only.
void Form1::ShowBoxMenu(QLineEdit* box, const QPoint& globalPos, bool withCopy) {
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    auto add = [&](const char* name, const QString& text, const char* keys, void (Form1::*command)()) {
        return AddCommand(menu, name, text, keys, command);
    };
    if (withCopy) {
        add("copyCalculation", QStringLiteral("Копировать расчет"), kCopyCalculationKeys, &Form1::CopyCalculation)
            ->setEnabled(hasCalculation_);
    }
    add("pasteCalculation", QStringLiteral("Вставить расчет"), kPasteCalculationKeys, &Form1::PasteCalculation);
    if (box == text_[4]) add("showMix", QString::fromUtf8(kMixCommand), kMixKeys, &Form1::ShowMixDialog);
    add("showCollector", QString::fromUtf8(kCollectorCommand), kCollectorKeys, &Form1::ShowCollector);
    add("showHelp", QStringLiteral("Справка"), kHelpKeys, &Form1::ShowHelp);
    menu->popup(globalPos);
}

void Form1::ShowOptionMenu(const QPoint& globalPos) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    AddCommand(menu, "showMix", QString::fromUtf8(kMixCommand), kMixKeys, &Form1::ShowMixDialog);
    AddCommand(menu, "showCollector", QString::fromUtf8(kCollectorCommand), kCollectorKeys, &Form1::ShowCollector);
    AddCommand(menu, "showHelp", QStringLiteral("Справка"), kHelpKeys, &Form1::ShowHelp);
    menu->popup(globalPos);
}

QAction* Form1::AddCommand(QMenu* menu, const char* name, const QString& text, const char* keys,
                           void (Form1::*command)()) {
    // The tab sets the key apart in the menu's shortcut column. It is only displayed there: the
    // action gets no shortcut of its own, and the QShortcut objects made in the constructor answer
    // the key.
    QAction* action = menu->addAction(text + QLatin1Char('\t') + Keys(keys).toString(QKeySequence::NativeText));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, command);
    return action;
}

void Form1::ShowMixDialog() {
    MixAreaTexts texts;
    if (mix_) texts = AreaTexts(*mix_);
    // Without a mix, the dialog starts with the F box's text as typed, put in the slot of the
    // chosen surface's part; parts count from 1 and slots from 0.
    if (!mix_) texts[static_cast<std::size_t>(PartOf(SelectedSurface())) - 1] = text_[4]->text();
    // Roofs and asphalt take Zmid by the A of the q20 and P in the window.
    const std::optional<double> A = RoofRainParameter(text_[1]->text().toStdString(), text_[2]->text().toStdString());
    // The help callback is handed to the dialog's constructor, so it cannot name the dialog yet.
    // It reads this pointer instead, which is filled in right after construction and tested for
    // null until then.
    MixDialog* shown = nullptr;
    // Once one surface has ended a mix, its areas can come back in one press.
    std::optional<MixAreaTexts> ended;
    if (!mix_ && endedMix_) ended = AreaTexts(*endedMix_);
    MixDialog dialog(texts, ended, A, [this, &shown] {
        ShowHelpAt(kMixHelpAnchor);
        // Neither the help nor the dialog covers the other where the screen has room.
        if (shown) help_->PlaceClearOf(shown);
    }, this);
    shown = &dialog;
    if (dialog.exec() != QDialog::Accepted) return;
    const SurfaceMix mix = dialog.Mix();
    // One area is one surface; roofs and asphalt both typed stay two rows.
    if (const std::optional<MixPart> single = SinglePartOf(mix)) {
        ApplySurface(KindOf(*single), ExactDocumentNumber(mix.AreaOf(*single)).plain);
        return;
    }
    ApplyMix(mix);
}

// Ends a mix before checking the option, so the toggled handler finds none left and EndMix runs
// once. F is also editable, with its ordinary notes back, by the time the new area is written.
void Form1::ApplySurface(SurfaceKind surface, const std::string& area) {
    if (mix_) EndMix();
    option_[static_cast<int>(surface)]->setChecked(true);
    text_[4]->setText(QString::fromStdString(area));
}

// mix_ is set first because the handlers fired below depend on it: when F's text changes,
// ShowInputNote must find the mix and leave the box's tooltip alone. Read-only stops typing in F,
// while setText still works.
void Form1::ApplyMix(const SurfaceMix& mix) {
    mix_ = mix;
    for (int k = 1; k <= kSurfaceKindCount; ++k) {
        OptionButton* option = option_[k];
        // None of the options is chosen: the mix is none of them.
        option->setAutoExclusive(false);
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so the option is
        // taken out of the group for this one call.
        option->setChecked(false);
        option->setAutoExclusive(true);
        option->setText(QString::fromStdString(MixOptionCaption(static_cast<SurfaceKind>(k), mix)));
        const QString note = QString::fromStdString(MixOptionNote(static_cast<SurfaceKind>(k), mix));
        option->setToolTip(note);
        option->setAccessibleDescription(note);
    }
    SetOptionTabStop();
    label_[3]->setText(QString::fromUtf8(kMixHeading));
    const QString note = QString::fromStdString(MixAreaBoxNote());
    ShowMark(text_[4], QString());  // F now shows the total, read as it shows
    text_[4]->setReadOnly(true);
    text_[4]->setToolTip(note);
    text_[4]->setAccessibleDescription(note);
    text_[4]->setText(QString::fromStdString(MixAreaText(mix)));
    // Needed besides the handlers: replacing a mix of 1 and 2 with one of 2 and 1 leaves the total
    // at 3, so F's text does not change and no signal comes, yet the results are out of date.
    MarkResultsOutOfDate();
}

// Call only with a mix in force, or endedMix_ would lose the areas that ShowMixDialog offers to
// bring back. mix_ is reset before the calls below because SetOptionTabStop and ShowInputNote both
// test it. F keeps the total as its text, now open to editing.
void Form1::EndMix() {
    endedMix_ = mix_;
    mix_.reset();
    for (int k = 1; k <= kSurfaceKindCount; ++k) {
        option_[k]->setText(QString::fromStdString(SurfaceCaption(static_cast<SurfaceKind>(k))));
        option_[k]->setToolTip(QString());
        option_[k]->setAccessibleDescription(QString());
    }
    SetOptionTabStop();
    label_[3]->setText(QString::fromUtf8(ControlText(ControlKind::Label, 3)));
    text_[4]->setReadOnly(false);
    ShowInputNote(4);
    MarkResultsOutOfDate();
}

// Tab stops at the checked option, or at the first one while a mix leaves none checked; without
// that exception the keyboard could not reach the options during a mix. The others take the focus
// by a click.
void Form1::SetOptionTabStop() {
    for (int k = 1; k <= kSurfaceKindCount; ++k) {
        const bool stop = option_[k]->isChecked() || (mix_ && k == 1);
        option_[k]->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void Form1::ShowHelp() {
    if (!help_) help_ = new HelpWindow(this);
    help_->ShowInFront(InputColumn());
}

// ShowHelp comes first because it creates help_ on first use.
void Form1::ShowHelpAt(const char* anchor) {
    ShowHelp();
    help_->ShowSection(QString::fromLatin1(anchor));
}

// The rectangle around the controls listed, in screen coordinates. It starts as a null rectangle,
// which a union ignores, so the first control sets it.
QRect Form1::InputColumn() const {
    QRect column;
    for (QWidget* control : std::initializer_list<QWidget*>{label_[1], option_[1], text_[1], text_[4], command_[2]}) {
        column |= control->geometry();
    }
    return QRect(mapToGlobal(column.topLeft()), column.size());
}

void Form1::Command2_Click() { close(); }

void Form1::ShowCollector() {
    // Made on first use and then reused. It starts from the q20 and P texts of that moment; later
    // changes reach it through FollowedByCollector, which does nothing until the window exists.
    if (!collector_) {
        collector_ = new CollectorWindow(
            text_[1]->text().toStdString(), text_[2]->text().toStdString(),
            [this](const SectionForMainWindow& section) { TakeSection(section); },
            [this] {
                ShowHelpAt(kCollectorHelpAnchor);
                help_->PlaceClearOf(collector_);
            },
            this);
    }
    collector_->show();
    collector_->raise();
    collector_->activateWindow();
}

void Form1::FollowedByCollector() {
    if (collector_) collector_->FollowMainWindow(text_[1]->text().toStdString(), text_[2]->text().toStdString());
}

void Form1::TakeSection(const SectionForMainWindow& section) {
    // Worked out before the boxes are overwritten, as it compares their old q20 and P with the
    // section's. It is shown at the very end, since the message is modal and the results should
    // already stand behind it.
    const std::string change = MainWindowInputsChange(text_[1]->text().toStdString(), section.q20, text_[2]->text().toStdString(), section.P);
    text_[1]->setText(QString::fromStdString(section.q20));
    text_[2]->setText(QString::fromStdString(section.P));
    text_[3]->setText(QString::fromStdString(section.tr));
    if (const std::optional<MixPart> single = SinglePartOf(section.area)) {
        ApplySurface(KindOf(*single), ExactDocumentNumber(section.area.AreaOf(*single)).plain);
    } else {
        ApplyMix(section.area);
    }
    // Handed over through a member because Calculate takes no arguments. Command1_Click moves it
    // into sentNote_, from where Written() puts it first among the notes; the next calculation
    // finds it empty.
    pendingSentNote_ = section.note;
    Calculate();
    pendingSentNote_.clear();
    raise();
    activateWindow();
    if (!change.empty()) QMessageBox::information(this, QString::fromUtf8(kToMainWindowCommand), QString::fromStdString(change));
}

void Form1::closeEvent(QCloseEvent* event) {
    // The collector's table, not saved to its file, is not lost unasked.
    if (collector_ && !collector_->MayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

int Form1::Text1_KeyPress(int keyAscii) { return CommaToFullStopCode(keyAscii); }
int Form1::Text2_KeyPress(int keyAscii) { return CommaToFullStopCode(keyAscii); }
int Form1::Text3_KeyPress(int keyAscii) { return CommaToFullStopCode(keyAscii); }
int Form1::Text4_KeyPress(int keyAscii) { return CommaToFullStopCode(keyAscii); }

// Gives the character code that the box should receive; an unchanged code means the key press goes
// through as it came.
int Form1::KeyPress(int box, int keyAscii) {
    switch (box) {
    case 1: return Text1_KeyPress(keyAscii);
    case 2: return Text2_KeyPress(keyAscii);
    case 3: return Text3_KeyPress(keyAscii);
    default: return Text4_KeyPress(keyAscii);
    }
}

void Form1::SetResultLine(int row, const std::string& text) {
    QLineEdit* box = text_[4 + row];
    box->setText(QString::fromStdString(text));
    // setText leaves the cursor at the end, which would scroll a long line and hide its beginning.
    box->setCursorPosition(0);
}

std::string Form1::ReadDurationText() const { return text_[3]->text().toStdString(); }

// Serves the result boxes, the options and the input boxes. Result boxes are settled in the first
// loop and never reach the key replacement below. Their tips are built when asked for, so they
// match the state of that moment.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    for (int row = 1; row <= kResultRowCount; ++row) {
        QLineEdit* box = text_[4 + row];
        if (watched != box) continue;
        if (event->type() == QEvent::ToolTip) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ResultRowTip(row), box);
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            ShowBoxMenu(box, static_cast<QContextMenuEvent*>(event)->globalPos(), true);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ContextMenu) {
        for (int k = 1; k <= kSurfaceKindCount; ++k) {
            if (watched != option_[k]) continue;
            ShowOptionMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        for (int box = 1; box <= 4; ++box) {
            if (watched != text_[box]) continue;
            ShowBoxMenu(text_[box], static_cast<QContextMenuEvent*>(event)->globalPos(), false);
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    for (int box = 1; box <= 4; ++box) {
        // Keys without a single character of text, such as the arrows, are left alone.
        if (watched != text_[box] || key->text().size() != 1) continue;
        const int code = key->text().at(0).unicode();
        const int replaced = KeyPress(box, code);
        if (replaced == code) break;
        // Printable ASCII characters share their code with their Qt key.
        QKeyEvent swapped(QEvent::KeyPress, replaced, key->modifiers(), QString(QChar(replaced)),
                          key->isAutoRepeat(), key->count());
        // The replacement passes through this same filter: a comma, 44, is sent again as 46, which
        // KeyPress leaves unchanged, so it goes on to the box and the recursion stops after one
        // step. Returning true swallows the original comma.
        QCoreApplication::sendEvent(watched, &swapped);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // Qt's own handling of Enter and Escape for default and cancel buttons belongs to QDialog, and
    // this is a plain QWidget, so it is done here for keys the focused control did not take. The
    // keypad flag is masked out so that the keypad's Enter counts as unmodified; with Ctrl or
    // Shift the key is passed on.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        // The default and cancel buttons of the window.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            command_[1]->click();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            command_[2]->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace stormflow::ui
