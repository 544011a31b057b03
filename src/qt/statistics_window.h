#pragma once
// The statistics window's widgets: StatisticsDialog decides every text, row
// and the chart's pixels; this window mirrors them (Sync) and reports its
// close button to GameWindow.
#include <QCoreApplication>

#include "qt/main_window.h"
#include "qt/small_dialogs.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace kobanu {

class PictureView;
struct TableState;

class StatisticsWindow : public FixedDialog, public DialogMirror {
    Q_DECLARE_TR_FUNCTIONS(StatisticsWindow)

public:
    explicit StatisticsWindow(MainWindow& main);

    void Sync(GameWindow& gameWindow) override;
    void StorePlace(GameWindow& gameWindow) override;
    void HideForQuit() override;

    QLabel* totalsLabel = nullptr;
    QLabel* streakLabel = nullptr;
    QLabel* noteLabel = nullptr;
    QTableWidget* levelTable = nullptr;
    QLabel* recentCaption = nullptr;
    QTableWidget* recentTable = nullptr;
    QLabel* chartCaption = nullptr;
    PictureView* chart = nullptr;
    QPushButton* closeButton = nullptr;

private:
    static void SyncTable(QTableWidget* table, const TableState& state);

    MainWindow& main_;
};

} // namespace kobanu
