// The areas of src/ call downward only: a file may include the headers of its own area and of the
// areas below it. A lower area reaches a higher one through what the start-up installs (the
// command table, window factories, small service interfaces), never through a header.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The order of the areas, lowest first. An area of src/ not named here is itself a fault: a new
// area takes its place in this list before its first file lands.
const QStringList kAreas = {
        QStringLiteral("platform"), QStringLiteral("core"),     QStringLiteral("tables"),
        QStringLiteral("server"),   QStringLiteral("events"),   QStringLiteral("orders"),
        QStringLiteral("maps"),     QStringLiteral("shell"),    QStringLiteral("reporting"),
        QStringLiteral("ecodriving"), QStringLiteral("tacho"),  QStringLiteral("agriculture"),
        QStringLiteral("tracking"),
        QStringLiteral("messaging"), QStringLiteral("planning"), QStringLiteral("costs"),
        QStringLiteral("fleet"),    QStringLiteral("app"),
};

struct Violation
{
    QString file; // relative to the source root, e.g. "src/core/Oglowny.cpp"
    int line = 0;
    QString text;
    QString reason;
};

// Reads every .h and .cpp under root/src and reports each include of an area above the file's
// own, and each file that lies in no known area.
std::vector<Violation> checkIncludes(const QString &root)
{
    std::vector<Violation> found;
    const QDir src(root + QStringLiteral("/src"));
    static const QRegularExpression include(
        QStringLiteral(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/)"));
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        const QString area = rel.section(u'/', 0, 0);
        const QString shown = QStringLiteral("src/") + rel;
        const qsizetype own = kAreas.indexOf(area);
        if (!rel.contains(u'/') || own < 0) {
            found.push_back({shown, 0, QString(),
                             QStringLiteral("lies in no area of the order")});
            continue;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            found.push_back({shown, 0, QString(), QStringLiteral("cannot be read")});
            continue;
        }
        int n = 0;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            ++n;
            const QRegularExpressionMatch m = include.match(line);
            if (!m.hasMatch())
                continue;
            const qsizetype target = kAreas.indexOf(m.captured(1));
            if (target > own)
                found.push_back({shown, n, line,
                                 QStringLiteral("%1 includes %2, an area above it")
                                     .arg(area, m.captured(1))});
        }
    }
    std::sort(found.begin(), found.end(), [](const Violation &a, const Violation &b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

std::string describe(const std::vector<Violation> &found)
{
    std::string out;
    for (const Violation &v : found)
        out += QStringLiteral("%1:%2: %3 (%4)\n")
                   .arg(v.file)
                   .arg(v.line)
                   .arg(v.text, v.reason)
                   .toStdString();
    return out;
}

bool write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

TEST(IncludeOrder, NoAreaIncludesAnAreaAboveIt)
{
    const std::vector<Violation> found = checkIncludes(QStringLiteral(VELMO_SOURCE_DIR));
    EXPECT_TRUE(found.empty()) << describe(found);
}

TEST(IncludeOrder, APlantedWrongIncludeIsReportedWithItsLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(write(root + "/src/core/Good.cpp",
                      "#include \"core/Good.h\"\n#include \"platform/UiServices.h\"\n"
                      "#include <QString>\n"));
    ASSERT_TRUE(write(root + "/src/core/ui/Bad.cpp",
                      "#include \"core/ui/Bad.h\"\n\n  #  include \"server/DostepXML.h\"\n"));
    ASSERT_TRUE(write(root + "/src/reporting/Fine.h",
                      "#pragma once\n#include \"shell/SzablonyOpcji.h\"\n#include \"maps/X.h\"\n"));
    ASSERT_TRUE(write(root + "/src/tables/Up.h", "#include \"events/Zdarzenia.h\"\n"));
    ASSERT_TRUE(write(root + "/src/nowhere/Lost.cpp", "int x;\n"));

    const std::vector<Violation> found = checkIncludes(root);
    ASSERT_EQ(found.size(), 3u) << describe(found);
    EXPECT_EQ(found[0].file, QStringLiteral("src/core/ui/Bad.cpp"));
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].text, QStringLiteral("#  include \"server/DostepXML.h\""));
    EXPECT_EQ(found[0].reason, QStringLiteral("core includes server, an area above it"));
    EXPECT_EQ(found[1].file, QStringLiteral("src/nowhere/Lost.cpp"));
    EXPECT_EQ(found[2].file, QStringLiteral("src/tables/Up.h"));
    EXPECT_EQ(found[2].line, 1);
}
