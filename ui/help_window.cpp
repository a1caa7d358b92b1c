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
    // The help is always longer than its window. With the bar shown from the
    // start, Qt never lays the page out for a viewport without it, which at
    // some widths left a sideways scroll of the bar's width behind.
    browser_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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

void HelpWindow::ShowSection(const QString& anchor) { browser_->scrollToAnchor(anchor); }

void HelpWindow::ShowInFront(const QRect& keepInSight) {
    if (!placed_) PlaceBesideOwner(keepInSight);
    show();
    raise();
    activateWindow();
}

void HelpWindow::PlaceClearOf(QWidget* other) {
    QScreen* screen = other->screen() ? other->screen() : this->screen();
    const QRect room = screen->availableGeometry();
    const int gap = 12;
    const int unit = fontMetrics().averageCharWidth();
    const int readable = 40 * unit;
    QRect help = frameGeometry();
    const QRect otherFrame = other->frameGeometry();
    if (!help.intersects(otherFrame)) return;
    const int left = room.width() - otherFrame.width() - gap;
    if (left < readable) return;  // no room for both: the help stays in front, as it came
    // The other at the edge away from the help, the help beside it, no wider than it was.
    const bool helpRight = help.center().x() >= otherFrame.center().x();
    const int width = qMin(help.width(), left);
    QRect moved = otherFrame;
    moved.moveLeft(helpRight ? room.left() : room.right() - otherFrame.width() + 1);
    help.setWidth(width);
    help.moveLeft(helpRight ? moved.right() + gap : moved.left() - gap - width);
    help.moveTop(qBound(room.top(), help.top(), room.bottom() - help.height() + 1));
    const QMargins margins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                           frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    other->move(moved.topLeft());
    setGeometry(help.marginsRemoved(margins));
}

// Wide enough for the tables and the formulas, as tall as the screen
// allows, inside the owner's screen. Where it goes, best first: beside the
// owner, so that both can be seen whole; else beside the owner's input
// column, over its pictures and results if need be, so that the user still
// types while reading; else against the screen's left edge. The right of a
// window comes before its left.
void HelpWindow::PlaceBesideOwner(const QRect& keepInSight) {
    placed_ = true;
    QWidget* owner = parentWidget();
    QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
    const QRect room = screen->availableGeometry();
    const int gap = 12;
    const int unit = fontMetrics().averageCharWidth();
    QSize size(qMin(110 * unit, room.width()), qMin(room.height() * 4 / 5, 60 * fontMetrics().height()));
    const QRect ownerFrame = owner ? owner->frameGeometry() : QRect(room.center(), QSize());
    const QRect column = keepInSight.isValid() ? keepInSight : ownerFrame;
    // A stretch of the screen's width, and whether the help stands at its right end.
    struct Span {
        int left, right, least;
        bool atRightEnd;
    };
    // 64 average characters keep the tables from scrolling sideways; where
    // no place is that wide, the wider beside the input column serves if the
    // help can still be read there.
    const int least = 64 * unit, readable = 40 * unit;
    const int leftOfColumn = column.left() - gap - room.left() + 1;
    const Span spans[] = {
        {ownerFrame.right() + gap, room.right(), least, false},
        {room.left(), ownerFrame.left() - gap, least, true},
        {column.right() + gap, room.right(), least, false},
        {room.left(), column.left() - gap, least, true},
        {column.right() + gap, room.right(), qMax(readable, leftOfColumn + 1), false},
        {room.left(), column.left() - gap, readable, true},
    };
    QRect frame(QPoint(room.left(), ownerFrame.top()), size);
    for (const Span& span : spans) {
        const int width = span.right - span.left + 1;
        if (width < span.least) continue;
        size.setWidth(qMin(size.width(), width));
        frame = QRect(QPoint(span.atRightEnd ? span.right - size.width() + 1 : span.left, ownerFrame.top()), size);
        break;
    }
    frame.moveLeft(qBound(room.left(), frame.left(), room.right() - frame.width() + 1));
    frame.moveTop(qBound(room.top(), frame.top(), room.bottom() - frame.height() + 1));
    // The window system's frame, taken to be the owner's, goes round the help too.
    QMargins margins;
    if (owner) {
        const QRect inner = owner->geometry();
        margins = QMargins(inner.left() - ownerFrame.left(), inner.top() - ownerFrame.top(),
                           ownerFrame.right() - inner.right(), ownerFrame.bottom() - inner.bottom());
    }
    setScreen(screen);
    setGeometry(frame.marginsRemoved(margins));
}

}  // namespace stormflow::ui
