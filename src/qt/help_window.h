#pragma once
// The help viewer: a list of topics on the left, the chosen page on the right.
#include <string>

#include <QCoreApplication>
#include <QWidget>

#include "text/texts.h"

class QListWidget;
class QTextBrowser;

namespace kobanu {

// The help pages in a language: the Japanese ones in help/, the others in
// help/LANG/ beside them.
std::string HelpDir(const std::string& assetDir, Language language);

class HelpWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(HelpWindow)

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
