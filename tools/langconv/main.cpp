// Build step: converts a language file kept as UTF-8 in the repository into the form the program
// reads beside its executable: code page 1250 with CR LF line ends. A character the code page
// cannot hold fails the build instead of turning into "?".
#include "core/Cp1250.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: langconv <source.txt> <target.txt>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "langconv: cannot read %s\n", argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    int line = 1;
    for (const QChar ch : std::as_const(text)) {
        if (ch == u'\n') {
            ++line;
            continue;
        }
        if (!velmo::cp1250::canEncode(ch.unicode())) {
            std::fprintf(stderr, "%s:%d: character U+%04X has no byte in code page 1250\n", argv[1], line,
                         ch.unicode());
            return 1;
        }
    }
    text.replace(u'\n', QStringLiteral("\r\n"));
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(velmo::cp1250::fromUnicode(text)) < 0 || !out.commit()) {
        std::fprintf(stderr, "langconv: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
