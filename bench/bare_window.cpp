// The yardstick of the game's start-up: a bare Qt window with what the
// game's window shows at its first frame in Qt's plainest form (a menu bar,
// a tool bar and a 622 x 504 picture), reporting its first frame as the
// game does under KOBANU_EXIT_AFTER_FIRST_FRAME=1. bench/startup_time.sh
// times the two in turn.
//   bare_window [picture file]   (without one, a picture drawn here)
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "qt/first_frame_report.h"

namespace {

constexpr int PictureWidth = 622;
constexpr int PictureHeight = 504;

class PictureView : public QWidget {
public:
    PictureView(QImage picture, bool exitAfterFirstFrame)
        : picture_(std::move(picture)), exitAfterFirstFrame_(exitAfterFirstFrame) {
        setFixedSize(PictureWidth, PictureHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(0, 0, picture_);
        if (!exitAfterFirstFrame_) return;
        exitAfterFirstFrame_ = false;
        kobanu::PrintFirstFrameReport();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }

private:
    QImage picture_;
    bool exitAfterFirstFrame_;
};

QImage Picture(const char* file) {
    QImage image;
    if (file && image.load(QString::fromLocal8Bit(file))) return image.copy(0, 0, PictureWidth, PictureHeight);
    image = QImage(PictureWidth, PictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < PictureHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < PictureWidth; ++x) row[x] = qRgb(x * 255 / PictureWidth, 0x96, y * 255 / PictureHeight);
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"));
    file->addAction(QStringLiteral("&Undo"));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), &app, &QCoreApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));

    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    tools->setMovable(false);
    QStyle* style = app.style();
    for (QStyle::StandardPixmap icon : {QStyle::SP_FileIcon, QStyle::SP_ArrowBack, QStyle::SP_BrowserReload,
                                        QStyle::SP_MediaPlay, QStyle::SP_MediaStop, QStyle::SP_DialogHelpButton})
        tools->addAction(style->standardIcon(icon), QString());

    window.setCentralWidget(new PictureView(Picture(argc > 1 ? argv[1] : nullptr),
                                            std::getenv("KOBANU_EXIT_AFTER_FIRST_FRAME") != nullptr));
    window.show();
    return app.exec();
}
