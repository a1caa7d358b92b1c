#include "ui/mix_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/captions.h"
#include "text/mix_area_limit.h"
#include "text/surface_mix_text.h"
#include "ui/comma_to_full_stop.h"
#include "ui/marked_box.h"
#include "ui/sans_font.h"

namespace stormflow::ui {

namespace {

MixPart PartAt(int index) { return static_cast<MixPart>(index + 1); }
QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

const QColor kReasonText(0xa0, 0x00, 0x00);
// The names' column: the longest name takes two lines.
constexpr int kNameWidth = 260;
// The reasons' column, and the room around an area box's text.
constexpr int kReasonWidth = 300;
constexpr int kBoxPadding = 8;

}  // namespace

MixDialog::MixDialog(const MixAreaTexts& areaTexts, const std::optional<MixAreaTexts>& endedMixTexts,
                     std::optional<double> A, std::function<void()> showHelp, QWidget* parent)
    : QDialog(parent), A_(A), showHelp_(std::move(showHelp)) {
    setObjectName(QStringLiteral("MixDialog"));
    setWindowTitle(QString::fromUtf8(kMixDialogTitle));
    // A size up from the main window's text: a dialog is read, not scanned.
    setFont(SansFont(12));
    // Blocks the main window only: the help stays readable beside it.
    setWindowModality(Qt::WindowModal);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Вид поверхности"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Z"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Площадь, га"), this), 0, 2);
    for (int i = 0; i < kMixPartCount; ++i) {
        const MixPart part = PartAt(i);
        // Every name whole, on two lines at most.
        auto* name = new QLabel(FromUtf8(PartName(part)), this);
        name->setWordWrap(true);
        name->setFixedWidth(kNameWidth);
        name->setMinimumHeight(name->heightForWidth(kNameWidth));
        auto* z = new QLabel(FromUtf8(MixKindZText(KindOf(part), A_)), this);
        auto* box = new QLineEdit(areaTexts[static_cast<std::size_t>(i)], this);
        box->setObjectName(QStringLiteral("area%1").arg(i + 1));
        box->setValidator(new CommaToFullStop(box));
        box->setAccessibleName(FromUtf8(PartName(part)) + QStringLiteral(", площадь, га"));
        // Wide enough for eight digits and four decimals, and that wide whatever the reasons beside it say.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000000.0000")) + 2 * kBoxPadding);
        name->setBuddy(box);
        auto* reason = new QLabel(this);
        reason->setObjectName(QStringLiteral("reason%1").arg(i + 1));
        // A long reason takes a second line rather than widening the dialog.
        reason->setWordWrap(true);
        reason->setFixedWidth(kReasonWidth);
        QPalette palette = reason->palette();
        palette.setColor(QPalette::WindowText, kReasonText);
        reason->setPalette(palette);
        grid->addWidget(name, i + 1, 0);
        grid->addWidget(z, i + 1, 1);
        grid->addWidget(box, i + 1, 2);
        grid->addWidget(reason, i + 1, 3);
        boxes_[static_cast<std::size_t>(i)] = box;
        reasons_[static_cast<std::size_t>(i)] = reason;
        connect(box, &QLineEdit::textChanged, this, &MixDialog::Update);
    }
    grid->setColumnStretch(3, 1);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* roofNote = new QLabel(FromUtf8(MixRoofNote(A_)), this);
    roofNote->setObjectName(QStringLiteral("roofNote"));
    roofNote->setWordWrap(true);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    buttons_->button(QDialogButtonBox::Help)->setText(QStringLiteral("Справка"));
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons_, &QDialogButtonBox::helpRequested, this, [this] { showHelp_(); });
    if (endedMixTexts) {
        // The areas that choosing one surface ended: typed once, never lost to a click.
        auto* restore = buttons_->addButton(QString::fromUtf8(kMixRestoreButton), QDialogButtonBox::ResetRole);
        restore->setObjectName(QStringLiteral("restoreMix"));
        restore->setAutoDefault(false);
        restore->setToolTip(QString::fromUtf8(kMixRestoreNote));
        restore->setAccessibleDescription(QString::fromUtf8(kMixRestoreNote));
        connect(restore, &QPushButton::clicked, this, [this, texts = *endedMixTexts] {
            for (int i = 0; i < kMixPartCount; ++i) boxes_[static_cast<std::size_t>(i)]->setText(texts[static_cast<std::size_t>(i)]);
            boxes_.front()->setFocus();
        });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(summary_);
    layout->addWidget(roofNote);
    layout->addWidget(buttons_);

    // The boxes first, in the rows' order, then the buttons.
    for (int i = 1; i < kMixPartCount; ++i) setTabOrder(boxes_[static_cast<std::size_t>(i - 1)], boxes_[static_cast<std::size_t>(i)]);
    setTabOrder(boxes_.back(), buttons_);
    boxes_.front()->setFocus();
    Update();
}

QLineEdit* MixDialog::AreaBox(MixPart part) const { return boxes_.at(static_cast<std::size_t>(part) - 1); }

void MixDialog::Update() {
    std::array<std::string, kMixPartCount> reasons;
    SurfaceMix read;
    for (int i = 0; i < kMixPartCount; ++i) {
        const AreaEntry entry = ReadMixArea(boxes_[static_cast<std::size_t>(i)]->text().toStdString());
        read.SetArea(PartAt(i), entry.area.value_or(0.0));
        reasons[static_cast<std::size_t>(i)] = entry.reason;
    }
    // An area is judged beside all the others that read; a refused one is left out of the total.
    mix_ = read;
    for (int i = 0; i < kMixPartCount; ++i) {
        if (std::optional<std::string> refusal = KindAreaRefusal(read, PartAt(i))) {
            reasons[static_cast<std::size_t>(i)] = *refusal;
            mix_.SetArea(PartAt(i), 0.0);
        }
    }
    bool marked = false;
    for (int i = 0; i < kMixPartCount; ++i) {
        QLineEdit* box = boxes_[static_cast<std::size_t>(i)];
        const bool refused = !reasons[static_cast<std::size_t>(i)].empty();
        marked |= refused;
        const QString reason = FromUtf8(reasons[static_cast<std::size_t>(i)]);
        reasons_[static_cast<std::size_t>(i)]->setText(reason);
        ShowMark(box, reason);
    }
    summary_->setText(FromUtf8(MixSummary(mix_, A_, marked)));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!marked && MixCanBeTaken(mix_));
}

void MixDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp_();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace stormflow::ui
