#pragma once
// The terminal conversation's line breaking as its rule reads, for comparing the breaking with.
#include "messaging/KomRQ2_Rozmowa.h"

#include <QString>
#include <QStringList>

namespace velmo::test {

// The breaking rule as it reads, measuring the line and the next word whole at every blank.
inline QStringList wzorzecLamania(QStringView t, int w, const KomRQ2::TMiara &m)
{
    QStringList out;
    QString line;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'\n')
            continue;
        if (c == u'\r' || c == u'|') {
            out.append(line);
            line.clear();
        } else if (c == u' ') {
            line += c;
            QString word;
            for (qsizetype j = i + 1; j < t.size() && t[j] != u' '; ++j)
                if (t[j] != u'\r' && t[j] != u'\n' && t[j] != u'|')
                    word += t[j];
            if (m(QString(line + word)) > w) {
                out.append(line);
                line.clear();
            }
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        out.append(line);
    return out;
}

} // namespace velmo::test
