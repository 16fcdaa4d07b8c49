#pragma once
// The emulator's national-bank tables as the tests read them back: table A of a day as the
// emulator publishes it, the factor and average rate of every currency code.

#include "fleetsim/KursyNBP.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace velmo::test {

inline std::map<QString, std::pair<int, double>> tabelaKursowNBP(fleetsim::Dzien d)
{
    const QString indeks = QString::fromStdString(fleetsim::KursyNBP::index(d.y, d));
    const QString dzien = QStringLiteral("%1%2%3")
                                  .arg(d.y % 100, 2, 10, QLatin1Char('0'))
                                  .arg(d.m, 2, 10, QLatin1Char('0'))
                                  .arg(d.d, 2, 10, QLatin1Char('0'));
    const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("a(\\d{3})z") + dzien).match(indeks);
    EXPECT_TRUE(m.hasMatch()) << dzien.toStdString();
    const QString xml
            = QString::fromLatin1(fleetsim::KursyNBP::tableA(d, m.captured(1).toInt(), false));
    std::map<QString, std::pair<int, double>> r;
    const QRegularExpression poz(QStringLiteral(
            "<przelicznik>(\\d+)</przelicznik>\\s*<kod_waluty>(\\w+)</kod_waluty>\\s*"
            "<kurs_sredni>([0-9,]+)</kurs_sredni>"));
    for (auto it = poz.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch p = it.next();
        r[p.captured(2)] = {p.captured(1).toInt(),
                            QString(p.captured(3)).replace(u',', u'.').toDouble()};
    }
    return r;
}

} // namespace velmo::test
