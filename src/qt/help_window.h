#pragma once
// The help viewer: a list of topics on the left, the chosen page on the right.
#include <string>

#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace kobanu {

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(const std::string& helpDir);
    // Shows the topics page, as the help command asks.
    void ShowTopics();
    QListWidget* Topics() const { return topics_; }
    QTextBrowser* Page() const { return page_; }

private:
    void Load();
    QString dir_;
    bool placed_ = false;
    QListWidget* topics_ = nullptr;
    QTextBrowser* page_ = nullptr;
};

} // namespace kobanu
