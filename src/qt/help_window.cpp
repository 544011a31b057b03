/*
 * Finds the help folder for a language and shows its pages in a window split into a topic list and
 * a browser. Load reads index.html, lists it first, and adds one topic for each existing local
 * .html page the index links to. Choosing a topic loads that file into the browser. ShowTopics
 * reselects the first topic and centres the window on its first showing only.
 */
#include "qt/help_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

namespace kobanu {

namespace {
constexpr const char* IndexPage = "index.html";
}

std::string HelpDir(const std::string& assetDir, Language language) {
    const std::filesystem::path help = std::filesystem::path(assetDir) / "help";
    // For example, asset folder "/opt/k" gives "/opt/k/help/en" for English and "/opt/k/help" for
    // any other language.
    return (language == Language::English ? help / "en" : help).string();
}

HelpWindow::HelpWindow(const std::string& helpDir) : QWidget(nullptr, Qt::Window) {
    setObjectName("helpWindow");
    setWindowTitle(tr("Kobanu ヘルプ"));
    dir_ = QFile::decodeName(helpDir.c_str());
    auto* split = new QSplitter(this);
    topics_ = new QListWidget(split);
    page_ = new QTextBrowser(split);
    page_->setOpenExternalLinks(true);
    // Relative links and images in a page resolve against the help folder.
    page_->setSearchPaths({dir_});
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 520});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    resize(720, 520);
    // UserRole holds the page's file name relative to dir_. A null item, as when the list is
    // cleared, loads nothing.
    connect(topics_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) page_->setSource(QUrl::fromLocalFile(QDir(dir_).filePath(item->data(Qt::UserRole).toString())));
    });
    Load();
}

// The topics are the pages the index links to, in the index's order.
void HelpWindow::Load() {
    topics_->clear();
    QFile index(QDir(dir_).filePath(IndexPage));
    // Without an index, the browser shows the folder, HTML-escaped, and the list stays empty.
    if (!index.open(QIODevice::ReadOnly)) {
        page_->setHtml(tr("<p>ヘルプファイルが見つかりません: %1</p>").arg(dir_.toHtmlEscaped()));
        return;
    }
    const QString html = QString::fromUtf8(index.readAll());
    auto* top = new QListWidgetItem(tr("目次"), topics_);
    top->setData(Qt::UserRole, QString::fromLatin1(IndexPage));
    // Only hrefs that end in .html and contain no '#', ':' or quote are taken, which leaves out
    // anchors and URLs with a scheme. For example, <a href="rules.html"><b>Rules</b></a> gives
    // "rules.html", with the title "Rules" once its tags are removed.
    static const QRegularExpression link(QStringLiteral("<a\\s+[^>]*href=\"([^\"#:]+\\.html)\"[^>]*>(.*?)</a>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QStringList seen;
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString file = m.captured(1);
        // Repeated links and links to missing files are skipped; the first link to a page sets its
        // title.
        if (seen.contains(file) || !QFileInfo::exists(QDir(dir_).filePath(file))) continue;
        seen << file;
        QString title = m.captured(2);
        title.remove(tags);
        auto* item = new QListWidgetItem(title.simplified(), topics_);
        item->setData(Qt::UserRole, file);
    }
}

void HelpWindow::ShowTopics() {
    if (topics_->count() > 0) {
        // Going through -1 makes currentItemChanged fire even when row 0 was already current, so
        // the index page reloads.
        topics_->setCurrentRow(-1);
        topics_->setCurrentRow(0);
    }
    if (!placed_) {
        // The first time in the middle of the screen; later where the player left it.
        placed_ = true;
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            move(r.center().x() - width() / 2, r.center().y() - height() / 2);
        }
    }
    show();
    raise();
    activateWindow();
}

} // namespace kobanu
