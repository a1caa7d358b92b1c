#include "ui/help_window.h"

#include <QFile>
#include <QKeySequence>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "text/help_text.h"

namespace stormflow::ui {

namespace {

constexpr int kHelpPointSize = 10;

// A program that carries Qt and its libraries holds their notices, and has
// its licence beside it; an installed one has it where the package put it.
HelpOptions BuiltInOptions() {
    HelpOptions options;
    options.textPointSize = kHelpPointSize;
    options.licencePlace = STORMFLOW_LICENCE_PLACE;
    QFile notices(QStringLiteral(":/notices/THIRD-PARTY.txt"));
    if (notices.open(QIODevice::ReadOnly)) {
        options.bundlesQt = true;
        options.thirdPartyNotices = notices.readAll().toStdString();
    }
    return options;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QString::fromUtf8(kHelpTitle));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setAccessibleName(QString::fromUtf8(kHelpTitle));
    browser_->setOpenLinks(false);
    // The window's faces, a little larger for reading: the same look on
    // every system.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(kHelpPointSize);
    browser_->setFont(font);
    browser_->setHtml(QString::fromStdString(HelpHtml(BuiltInOptions())));
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.toString() == QLatin1String(kAboutQtLink)) {
            QMessageBox::aboutQt(this, QStringLiteral("О Qt"));
        } else if (url.hasFragment()) {
            browser_->scrollToAnchor(url.fragment());
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::ShowInFront() {
    if (!placed_) PlaceBesideOwner();
    show();
    raise();
    activateWindow();
}

// Wide enough for the tables and the formulas, as tall as the screen
// allows, inside the owner's screen: beside the owner where there is room
// for it, so that both can be seen; else against the screen's left edge,
// leaving the owner's input boxes (its right column) in sight.
void HelpWindow::PlaceBesideOwner() {
    placed_ = true;
    QWidget* owner = parentWidget();
    QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
    const QRect room = screen->availableGeometry();
    const int gap = 12;
    const int unit = fontMetrics().averageCharWidth();
    QSize size(qMin(110 * unit, room.width()), qMin(room.height() * 4 / 5, 60 * fontMetrics().height()));
    const QRect ownerFrame = owner ? owner->frameGeometry() : QRect(room.center(), QSize());
    const int rightRoom = room.right() - ownerFrame.right() - gap;
    const int leftRoom = ownerFrame.left() - room.left() - gap;
    QRect frame(QPoint(room.left(), ownerFrame.top()), size);
    if (qMax(rightRoom, leftRoom) >= 64 * unit) {
        const bool right = rightRoom >= size.width() || rightRoom >= leftRoom;
        size.setWidth(qMin(size.width(), right ? rightRoom : leftRoom));
        frame = QRect(QPoint(right ? ownerFrame.right() + gap : ownerFrame.left() - gap - size.width(), ownerFrame.top()),
                      size);
    }
    frame.moveLeft(qBound(room.left(), frame.left(), room.right() - frame.width()));
    frame.moveTop(qBound(room.top(), frame.top(), room.bottom() - frame.height()));
    setScreen(screen);
    setGeometry(frame);
}

}  // namespace stormflow::ui
