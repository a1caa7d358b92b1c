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

// The Windows program carries Qt and its libraries, whose notices it holds.
HelpOptions BuiltInOptions() {
    HelpOptions options;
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
    setAttribute(Qt::WA_DeleteOnClose, false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setAccessibleName(QString::fromUtf8(kHelpTitle));
    browser_->setOpenLinks(false);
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
// allows, inside the owner's screen: beside the owner where there is room,
// so that both can be seen, else over it.
void HelpWindow::PlaceBesideOwner() {
    placed_ = true;
    QWidget* owner = parentWidget();
    QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
    const QRect room = screen->availableGeometry();
    const QSize size(qMin(110 * fontMetrics().averageCharWidth(), room.width() - 40),
                     qMin(room.height() * 4 / 5, 60 * fontMetrics().height()));
    QRect frame(QPoint(0, 0), size);
    const QRect ownerFrame = owner ? owner->frameGeometry() : QRect(room.center(), QSize());
    if (ownerFrame.right() + 12 + size.width() <= room.right()) {
        frame.moveTopLeft(QPoint(ownerFrame.right() + 12, ownerFrame.top()));
    } else {
        frame.moveCenter(ownerFrame.center());
    }
    frame.moveLeft(qBound(room.left(), frame.left(), room.right() - frame.width()));
    frame.moveTop(qBound(room.top(), frame.top(), room.bottom() - frame.height()));
    setScreen(screen);
    setGeometry(frame);
}

}  // namespace stormflow::ui
