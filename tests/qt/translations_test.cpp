// The catalogues of translations/: every message finished, with a
// translation that takes the same values, and each one builds into a
// catalogue the game can load.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "qt/session.h"
#include "qt_fixture.h"

namespace kobanu::qttest {
namespace {

struct Message {
    QString context, source, translation, type;
    bool hasTranslation = false;
};

// Streams the .ts XML in order: each name element sets the context for the messages after it, and
// a message start resets m with that context. A message is recorded only when its translation
// element is read, so one without a translation element is never returned. An unreadable file
// records a failure and gives an empty list.
std::vector<Message> ReadCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Resetting here keeps a source or type from the previous message out of this one.
            m = Message{context, {}, {}, {}, false};
        } else if (xml.name() == u"source") {
            m.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            m.type = xml.attributes().value(QStringLiteral("type")).toString();
            m.translation = xml.readElementText();
            m.hasTranslation = true;
            messages.push_back(m);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// Collects the %1 to %9 markers as a set, so order and repeats do not count: "%2 of %1" and "%1,
// %1 and %2" both give {%1, %2}. A marker such as %10 is taken as %1.
QSet<QString> Places(const QString& text) {
    static const QRegularExpression place(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (auto it = place.globalMatch(text); it.hasNext();) found.insert(it.next().captured());
    return found;
}

TEST(Translations, NoMessageIsLeftUnfinished) {
    const QDir dir(QStringLiteral(KOBANU_SOURCE_DIR "/translations"));
    const QStringList catalogues = dir.entryList({QStringLiteral("*.ts")}, QDir::Files);
    ASSERT_FALSE(catalogues.isEmpty());
    for (const QString& name : catalogues) {
        const std::vector<Message> messages = ReadCatalogue(dir.filePath(name));
        EXPECT_FALSE(messages.empty()) << name.toStdString();
        for (const Message& m : messages) {
            const std::string where = name.toStdString() + ": " + m.context.toStdString() + ": \"" +
                                      m.source.toStdString() + "\"";
            EXPECT_NE(m.type, QStringLiteral("unfinished")) << where << " is unfinished";
            // Any type attribute at all fails here, not only "unfinished".
            EXPECT_TRUE(m.type.isEmpty()) << where << " is " << m.type.toStdString() << " (run update_translations)";
            EXPECT_FALSE(m.translation.trimmed().isEmpty()) << where << " has no translation";
            // Both sides must take exactly the same markers; a marker dropped or added in the
            // translation fails.
            EXPECT_EQ(Places(m.source), Places(m.translation)) << where << " takes other values in translation";
        }
    }
}

TEST(Translations, TheBuiltEnglishCatalogueLoads) {
    const QString path = TranslationFile(Language::English, Assets());
    ASSERT_FALSE(path.isEmpty());
    QTranslator english;
    ASSERT_TRUE(english.load(path));
    // The lookup uses the built catalogue with the MainWindow context, so it fails if the file
    // loads but holds no entries for that context.
    EXPECT_EQ(english.translate("MainWindow", "新ゲーム開始"), QStringLiteral("New Game"));
    EXPECT_TRUE(TranslationFile(Language::Japanese, Assets()).isEmpty()); // the texts are written in it
}

} // namespace
} // namespace kobanu::qttest
