/*
 * Stands in for the message panel and keeps what it is told for a test to compare. Showing,
 * choosing a vehicle, title, text, points and routes each add a line to one list, which keeps
 * their order; attachments live in a list of their own and leave no line there.
 */
#pragma once

// A terminal message panel that records what the windows hand it, in the order they do.
#include "tracking/NW_OknaZewnetrzne.h"

#include <QStringList>

#include <vector>

namespace velmo::test {

struct PanelRQNagrywajacy : velmo::sledzenie::IPanelKomunikacjiRQ
{
    using TPunktXY = velmo::sledzenie::TPunktXY;

    QStringList zdarzenia; // "pokaz", "sn <n>", "punkt <lat> <lon>", "trasa <lat>,<lon>
                           // <lat>,<lon>", ...
    QStringList zalaczniki;
    std::vector<TPunktXY> trasa, posrednie;

    void Pokaz() override { zdarzenia << QStringLiteral("pokaz"); }
    void WybierzPojazd(std::int32_t sn) override { zdarzenia << QStringLiteral("sn %1").arg(sn); }
    int LiczbaZalacznikow() const override { return int(zalaczniki.size()); }
    void WyczyscZalaczniki() override { zalaczniki.clear(); }
    void DodajZalacznik(const QString &p) override { zalaczniki << p; }
    void UstawTytul(const QString &t) override { zdarzenia << QStringLiteral("tytul ") + t; }
    void UstawTekst(const QString &t) override { zdarzenia << QStringLiteral("tekst ") + t; }
    void WstawPunkt(double szer, double dl) override
    {
        // Numbers are written with at most six significant digits, so 52.229676 reads "52.2297" in
        // an expected line.
        zdarzenia << QStringLiteral("punkt %1 %2").arg(szer).arg(dl);
    }
    void WstawTrase(const TPunktXY &s, const TPunktXY &k, const std::vector<TPunktXY> &t,
                    const std::vector<TPunktXY> &p) override
    {
        // Latitude (Y) goes before longitude (X), as in the point line. The line names only the
        // two ends; the vectors hold the points of the latest route.
        zdarzenia << QStringLiteral("trasa %1,%2 %3,%4").arg(s.Y).arg(s.X).arg(k.Y).arg(k.X);
        trasa = t;
        posrednie = p;
    }
};

} // namespace velmo::test
