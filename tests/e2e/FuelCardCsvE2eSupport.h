#pragma once
// A fuel card's monthly statement as its supplier sends it, written from the simulation's
// invoices (the same refuels the emulator bills), and the column mapping that reads it in
// "Import tankowań z pliku CSV".
//
// The supplier's layout: cp1250, CR LF, ";" between the fields, a heading row, then one row per
// transaction in time order:
//   Nr karty;Data;Godzina;Pojazd;Stacja;Produkt;Ilość [l];Cena jedn.;Wartość brutto;Waluta;
//   Przebieg [km];Do pełna
// with dates as "dd.mm.rrrr", times as "hh:mm:ss", amounts with a decimal comma and the value with
// a space between thousands ("2 676,15"), the full-tank column "TAK" or "NIE".

#include "core/Cp1250.h"
#include "costs/FakturyTankowan_ImportCSVLogika.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace velmo::test {

struct FuelCardStatement
{
    QByteArray bytes;                         // the file as the supplier writes it
    std::vector<fleetsim::InvoiceTruth> rows; // its transactions, in the file's order
};

namespace fuelcard {

// "1234,56" from hundredths; with `thousands` a space between each three digits of the whole part.
inline QString amount(std::int64_t hundredths, bool thousands)
{
    const bool negative = hundredths < 0;
    const std::int64_t a = std::llabs(hundredths);
    QString whole = QString::number(a / 100);
    if (thousands)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u' ');
    return (negative ? QStringLiteral("-") : QString()) + whole + u','
           + QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
}

inline QString stationOf(const fleetsim::InvoiceTruth &inv)
{
    static const char *const kStations[]
            = {"Orlen Stacja nr 412", "BP Łódź Północ", "Shell Gdańsk Oliwa", "Circle K Wrocław"};
    static const char *const kAbroad[]
            = {"Aral Dresden-Nord", "Benzina Praha 4", "Slovnaft Žilina"};
    const std::size_t k = std::size_t(inv.sn) + std::size_t(fleetsim::dayNumber(inv.time));
    return QString::fromUtf8(inv.abroad ? kAbroad[k % 3] : kStations[k % 4]);
}

} // namespace fuelcard

// The statement of the month (year, month) of the given vehicles: every invoice of the
// simulation dated in that month up to `now`.
inline FuelCardStatement fuelCardStatement(const fleetsim::FleetModel &fleet,
                                           const std::vector<int> &vehicles, int year, int month,
                                           double now)
{
    const double from = fleetsim::dateTimeFrom(year, month, 1);
    const double to = (month == 12 ? fleetsim::dateTimeFrom(year + 1, 1, 1)
                                   : fleetsim::dateTimeFrom(year, month + 1, 1))
                      - fleetsim::kSecond;
    std::vector<fleetsim::InvoiceTruth> rows
            = fleetsim::simulatedInvoices(fleet, vehicles, from, to, now);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const fleetsim::InvoiceTruth &a, const fleetsim::InvoiceTruth &b) {
                         return a.time < b.time;
                     });
    QString text = QStringLiteral("Nr karty;Data;Godzina;Pojazd;Stacja;Produkt;Ilość [l];"
                                  "Cena jedn.;Wartość brutto;Waluta;Przebieg [km];Do pełna\r\n");
    for (const fleetsim::InvoiceTruth &inv : rows) {
        const fleetsim::VehicleSpec &v = fleet.vehicles()[std::size_t(inv.vehicleIndex)];
        // the moment as the table's date text has it: "yyyy-mm-dd hh:mm:ss"
        const QString at = QString::fromStdString(fleetsim::tableDate(inv.time));
        const std::int64_t litres = std::llround(inv.litres * 100);
        const std::int64_t price = inv.abroad ? fleetsim::kPriceEur : fleetsim::kPricePln;
        QStringList f;
        f << QStringLiteral("7083 0041 %1").arg(inv.sn, 8, 10, QChar(u'0'))
          << at.mid(8, 2) + u'.' + at.mid(5, 2) + u'.' + at.left(4) << at.mid(11, 8)
          << QString::fromStdString(v.name) << fuelcard::stationOf(inv) << QStringLiteral("ON")
          << fuelcard::amount(litres, false) << fuelcard::amount(price, false)
          << fuelcard::amount(inv.costHundredths, true) << QString::fromStdString(inv.currency)
          << QString::number(inv.odometerKm)
          << (inv.full ? QStringLiteral("TAK") : QStringLiteral("NIE"));
        text += f.join(u';') + QStringLiteral("\r\n");
    }
    return {toCp1250(text), std::move(rows)};
}

// The mapping of that layout: the vehicle by its name, from the second row.
inline TMapowanieFakturCSV fuelCardMapping()
{
    TMapowanieFakturCSV m;
    m.cbData = m.cbCzas = m.cbNazwa = m.cbLitry = m.cbPrzebieg = m.cbAdres = m.cbDoPelna = m.cbKoszt
            = m.cbWaluta = true;
    m.eKData = QStringLiteral("2");
    m.eFData = QStringLiteral("dd.mm.rrrr");
    m.eKCzas = QStringLiteral("3");
    m.eFCzas = QStringLiteral("hh:mm:ss");
    m.eKNazwa = QStringLiteral("4");
    m.eKAdres = QStringLiteral("5");
    m.eKLitry = QStringLiteral("7");
    m.eKKoszt = QStringLiteral("9");
    m.eKWaluta = QStringLiteral("10");
    m.eKPrzebieg = QStringLiteral("11");
    m.eKDoPelna = QStringLiteral("12");
    m.eFDoPelna = QStringLiteral("TAK");
    m.eWierszPocz = QStringLiteral("2");
    return m;
}

} // namespace velmo::test
